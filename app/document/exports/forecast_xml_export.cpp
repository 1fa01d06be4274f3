/*
 * Turns chosen items of a document into one XML stream and writes it atomically.
 * WriteForecastXmlFile filters the list; for each item ForecastXmlWriter fills a small pugixml
 * tree, which is serialised into PieceBuffer and then discarded, so the root element's tags are
 * added by hand around the items. WriteItem has to run first for an item, because it loads the
 * pointer, index, period limits and display flag that the other writer methods read. Report
 * options decide which elements and attributes appear. Text attributes pass through
 * MakeXmlSafeText, which adds to one shared count of replaced characters.
 */
#include "app/document/exports/forecast_xml_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <pugixml.hpp>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/model.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/report_options.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/year_index.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/output/numeric_output_row_types.h"
#include "platform/files/atomic_write.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/utf.h"

namespace vantrel {

namespace {

// The file's element and attribute names (file_format_texts.h).
namespace fx = app::forecast_xml;

// Marks a missing value. It is recognised by exact equality, so test for it before any rounding or
// arithmetic changes it.
constexpr double kMissing = -9999.0;
constexpr int kFullDecimals = 10;
constexpr char32_t kReplacement = 0xFFFD;

using Field = std::int32_t ReportOptions::*;
using R = ReportOptions;
using FitStatistics = decltype(CItem::stat);

bool Positive(std::int32_t option) { return option > 0; }
// Not interchangeable with Positive: an option of 0 counts as chosen here and as off there.
bool NotNegative(std::int32_t option) { return option >= 0; }

// The characters of the XML 1.0 Char production.
bool IsXmlChar(char32_t c) {
  // The gaps between the ranges are the surrogates D800 to DFFF and the noncharacters FFFE and
  // FFFF.
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

std::string Text(int id) { return platform::GetResourceString(id); }

// Raw format adds no indentation or line breaks. The second flag stops pugixml from putting a
// default declaration before each item piece; a declaration node placed in the tree by hand is
// still written.
constexpr unsigned kSaveFlags = pugi::format_raw | pugi::format_no_declaration;

// The UTF-16 LE bytes of the document, handed to the file in pieces of about 1 MiB.
class PieceBuffer : public pugi::xml_writer {
 public:
  explicit PieceBuffer(const platform::FilePieceWriter& write) : write_(write) {}
  // pugixml delivers bytes already encoded as UTF-16 LE, possibly in several calls per save, so
  // they are appended unchanged.
  void write(const void* data, std::size_t size) override {
    bytes_.append(static_cast<const char*>(data), size);
  }
  // Gives each character a zero high byte, so "<" becomes 3C 00. This is valid UTF-16 LE for ASCII
  // text and for nothing else.
  void AppendAscii(std::string_view text) {
    for (const char c : text) {
      bytes_.push_back(c);
      bytes_.push_back('\0');
    }
  }
  // True also when there was nothing to do; false means a write failed. It is called after a whole
  // item, so a piece can be larger than the limit.
  bool FlushWhenFull() { return bytes_.size() < kPieceBytes || Flush(); }
  bool Flush() {
    const bool written = write_(bytes_);
    // The bytes are dropped even after a failed write, so a flush cannot be repeated and the
    // caller has to give up.
    bytes_.clear();
    return written;
  }

 private:
  static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
  // Held by reference: the piece writer must outlive the buffer.
  const platform::FilePieceWriter& write_;
  std::string bytes_;
};

// A row type of the view with the decimals its values are written with.
struct KeptRowType {
  RowDefinition row;
  int decimals = 0;
};

// The view's chosen row types in catalogue order, each with its own precision.
std::vector<KeptRowType> ChosenRowTypes(const CScriptDoc& doc) {
  std::vector<KeptRowType> kept;
  const auto& slot = doc.ProjectSettings().views;
  const auto view = slot.find(kViewKindNumericOutput);
  // Without a numeric output view the list stays empty, and WriteItem then leaves out the extra
  // rows element.
  if (view == slot.end()) return kept;
  for (RowDefinition& row : KeptRowTypes(doc, view->second.rowNames)) {
    int decimals = 0;
    // The precision is found by the row's kind and then its index. An unknown kind or an index
    // outside the list leaves 0 decimals. This has to happen before the row is moved into the
    // result.
    if (const auto list = doc.ProjectSettings().RowLists().find(row.kind);
        list != doc.ProjectSettings().RowLists().end() && row.index >= 0 &&
        static_cast<std::size_t>(row.index) < list->second.rows.size())
      decimals = list->second.rows[static_cast<std::size_t>(row.index)].Precision;
    kept.push_back({std::move(row), decimals});
  }
  return kept;
}

class ForecastXmlWriter {
 public:
  // The row types are resolved once and reused for each item, so a later change of the view has no
  // effect on this writer. The document, its options and the counter are held by reference and
  // must outlive it; the counter is added to, not reset.
  ForecastXmlWriter(CScriptDoc& doc, int& replaced)
      : doc_(doc),
        o_(doc.Options().NumericOutputSettings),
        rowTypes_(ChosenRowTypes(doc)),
        replaced_(replaced) {}

  // Appends the item's element to `parent`.
  void WriteItem(pugi::xml_node parent, int index);

 private:
  void SetText(pugi::xml_node node, const char* name, std::string_view text) {
    // pugixml copies the string on assignment, so a temporary's c_str() will do, and it escapes
    // markup characters when saving. A NUL in the text has already become U+FFFD, so it does not
    // cut the text short.
    node.append_attribute(name) = MakeXmlSafeText(text, replaced_).c_str();
  }
  static void SetInteger(pugi::xml_node node, const char* name, long long value) {
    node.append_attribute(name) = std::to_string(value).c_str();
  }
  static void SetRounded(pugi::xml_node node, const char* name, double value, int decimals) {
    node.append_attribute(name) = FormatRoundedXmlNumber(value, decimals).c_str();
  }
  static void SetFull(pugi::xml_node node, const char* name, double value) {
    node.append_attribute(name) = FormatNumberInvariant(value, kFullDecimals).c_str();
  }
  void SetPeriod(pugi::xml_node node, int period) {
    const auto [year, periodOfYear] = YearAndPeriod(period, item_->nPpy);
    SetInteger(node, fx::kYear, year);
    SetInteger(node, fx::kPeriod, periodOfYear);
  }
  std::string DateOf(int period) const {
    // GetPeriodDate is given a position counted from 1 at the item's origin: with origin 25,
    // period 30 is position 6.
    return app::FormatIsoDateTime(item_->GetPeriodDate(period - item_->GetOrigin() + 1), false);
  }
  std::string LabelOf(int period) const {
    // A period before 1 or an item without periods per year gives an empty label.
    return period < 1 || item_->nPpy <= 0 ? std::string()
                                          : app::FormatPeriodLabel(period, item_->nPpy, doc_.LabelStyle());
  }

  void WriteItemAttributes(pugi::xml_node node);
  void WriteSeries(pugi::xml_node node);
  void WriteValues(pugi::xml_node series, const char* group, const char* element, int n, int first, int last,
                   int decimals);
  void WriteForecastHistory(pugi::xml_node series);
  void WriteExtRows(pugi::xml_node item);
  void WriteStatistics(pugi::xml_node item);
  void WriteModelDescription(pugi::xml_node item);
  void WriteEvents(pugi::xml_node node, const CModel& model);
  // One value a period from the map's first value to its last period; -9999 where it has none.
  void WritePeriodRun(pugi::xml_node node, const char* element, const PeriodMap& values, int decimals);

  CScriptDoc& doc_;
  const ReportOptions& o_;
  const std::vector<KeptRowType> rowTypes_;
  int& replaced_;
  const CItem* item_ = nullptr;
  int index_ = -1;
  // Whether model-based figures are written; when false, kNotAvailable takes their place.
  bool shown_ = false;
  int firstForecast_ = 0;
  int lastForecast_ = 0;
  // -1 stands for no fitted range; WriteValues writes no values for a start below 1.
  int firstFitted_ = -1;
};

void ForecastXmlWriter::WriteItem(pugi::xml_node parent, int index) {
  // Everything from here to firstFitted_ is state of the current item and is replaced on each
  // call. It has to be complete before the first helper runs. A null item adds nothing to the
  // tree.
  item_ = doc_.GetItem(index);
  if (item_ == nullptr) return;
  index_ = index;
  CItemHierarchy& hierarchy = doc_.MainHierarchy();
  const bool activeEndItem = item_->line.nKind == kLineItem && !item_->bInactive;
  // In the default hierarchy and units each item shows its figures. Otherwise only an active end
  // item with a data path does: a group then gets kNotAvailable for its statistics, while its
  // history and point forecasts are still written as numbers.
  shown_ = IsDefaultHierarchyAndUnits(doc_) || (activeEndItem && !item_->dataPath.empty());
  firstForecast_ = item_->GetFirstForecastPeriod();
  lastForecast_ = hierarchy.GetLastForecastPeriod(index);
  // The hierarchy is asked for a fitted period only for active items and groups that are not
  // excluded; the rest keep -1.
  const bool fittable = (item_->line.nKind == kLineItem || item_->line.nKind == kLineGroup) &&
                        !item_->bInactive && item_->nExclusion == 0;
  firstFitted_ = fittable ? hierarchy.GetFirstFittedPeriod(index) : -1;

  pugi::xml_node node = parent.append_child(fx::kItem);
  WriteItemAttributes(node);
  // Keep this list in step with WriteSeries: an option tested there but absent here produces
  // nothing when it is the only one on. ColsUnits is such a case, so units alone do not create the
  // element.
  const std::int32_t series[] = {o_.ColsForecast, o_.ColsHistoryPlus, o_.ColsFittedPlus, o_.ColsForecastHist,
                                 o_.ColsLower,    o_.ColsUpper,       o_.ColsStock,      o_.ColsSeasIndexes};
  if (std::any_of(std::begin(series), std::end(series), Positive)) WriteSeries(node);
  if (!rowTypes_.empty()) WriteExtRows(node);
  const std::int32_t statistics[] = {o_.ColsN,     o_.ColsNumParms, o_.ColsMean, o_.ColsStdDev,
                                     o_.ColsRSqr,  o_.ColsAdjRSqr,  o_.ColsDW,   o_.ColsLB,
                                     o_.LBDeg,     o_.ColsFCError,  o_.ColsBIC,  o_.ColsMAPE,
                                     o_.ColsSMAPE, o_.ColsRMSE,     o_.ColsMAD,  o_.ColsMMR};
  if (std::any_of(std::begin(statistics), std::end(statistics), NotNegative)) WriteStatistics(node);
  if (Positive(o_.ColsModelSpec) || Positive(o_.ColsXform) || Positive(o_.ColsEventCode) ||
      Positive(o_.ColsEventFinalVal) || Positive(o_.ColsModelFamily) || o_.ColsModelTrended != 0 ||
      o_.ColsModelSeasonal != 0)
    WriteModelDescription(node);
}

void ForecastXmlWriter::WriteItemAttributes(pugi::xml_node node) {
  CItemHierarchy& hierarchy = doc_.MainHierarchy();
  const std::string& name = item_->line.szName;
  if (Positive(o_.ColsName))
    SetText(node, fx::kName,
            o_.InclNameAncestry != 0 ? hierarchy.GetItemPathText(index_, hierarchy.GetDepth(index_)) : name);
  // Writes one numbered attribute per level, with the item's own name last: two ancestors take
  // suffixes 0 and 1, the item suffix 2. The attribute without a number follows in any case.
  if (NotNegative(o_.ColsAttributes)) {
    std::vector<std::string> keys;
    hierarchy.GetAncestorNames(index_, keys);
    keys.push_back(name);
    for (std::size_t i = 0; i < keys.size(); ++i)
      SetText(node, (std::string(fx::kItemId) + std::to_string(i)).c_str(), keys[i]);
  }
  SetText(node, fx::kItemId, name);
  // The line id is the source file's name without folder and extension, so "data/east.txt" gives
  // "east". An item with no source line still gets the attribute, empty.
  const CScriptDoc::SourceLine* line = doc_.ReadState().FindSourceLine(item_->nLineIndex);
  SetText(node, fx::kLineId,
          line != nullptr ? std::filesystem::path(line->sourcePath).stem().string() : std::string());
  SetText(node, fx::kTypeId, ForecastXmlTypeId(*item_));
  SetInteger(node, fx::kPeriodsPerYear, item_->nPpy);
  SetInteger(node, fx::kPeriodsPerSeasonalCycle, item_->nPpc);
  if (Positive(o_.ColsDescription)) SetText(node, fx::kDescription, item_->strDescription);
  if (Positive(o_.ColsFirstHistDate)) {
    const auto [year, period] = YearAndPeriod(item_->GetFirstHistoryPeriod(false), item_->nPpy);
    SetInteger(node, fx::kStartingYearOfHistoricData, year);
    SetInteger(node, fx::kStartingPeriodOfHistoricData, period);
    SetInteger(node, fx::kLengthOfHistoricData, item_->GetHistorySpan(false));
  }
  if (Positive(o_.ColsFirstFcastDate)) {
    const auto [year, period] = YearAndPeriod(firstForecast_, item_->nPpy);
    SetInteger(node, fx::kStartingYearOfForecasts, year);
    SetInteger(node, fx::kStartingPeriodOfForecasts, period);
    // Both ends count: forecasts from period 61 to 72 have length 12.
    SetInteger(node, fx::kLengthOfForecasts, lastForecast_ - firstForecast_ + 1);
  }
  // A negative class means the item has no Pareto result, and all four attributes are left out
  // whatever the options say.
  if (item_->nParetoClass >= 0) {
    if (NotNegative(o_.ParetoList)) SetText(node, fx::kParetoList, item_->GetClassLetter());
    if (NotNegative(o_.ParetoRank)) SetInteger(node, fx::kParetoRank, item_->nParetoRank);
    if (NotNegative(o_.ColsParetoPercentage)) SetFull(node, fx::kParetoPercentage, item_->dParetoPercentage);
    if (NotNegative(o_.ColsParetoPercentile)) SetFull(node, fx::kParetoPercentile, item_->dParetoPercentile);
  }
}

void ForecastXmlWriter::WriteSeries(pugi::xml_node node) {
  pugi::xml_node series = node.append_child(fx::kSeries);
  if (Positive(o_.ColsUnits)) SetText(series, fx::kUnits, doc_.ProjectSettings().GetUnitsName());
  // History is limited to the overlap of the item's own range and the calendar's: an item with 5
  // to 40 in a calendar of 13 to 36 gives 13 to 36. Without an overlap first exceeds last, and the
  // element stays empty.
  const int historyFirst =
      std::max(item_->GetFirstHistoryPeriod(false), doc_.Calendar().FirstHistoricPeriod());
  const int historyLast = std::min(item_->GetLastHistoryPeriod(false), doc_.Calendar().LastHistoricPeriod());
  const int F = firstForecast_;
  const int L = lastForecast_;
  if (Positive(o_.ColsHistoryPlus))
    WriteValues(series, fx::kHistoricData, fx::kHistoricDatum, kSeriesHistory, historyFirst, historyLast,
                o_.PrecisionHistoryPlus);
  if (Positive(o_.ColsForecastHist)) WriteForecastHistory(series);
  if (Positive(o_.ColsFittedPlus))
    WriteValues(series, fx::kFittedValues, fx::kFittedValue, kSeriesAdjusted, firstFitted_, F - 1,
                o_.PrecisionFittedPlus);
  // The history and fitted options bring the forecast with them, so this element can appear with
  // ColsForecast off.
  if (Positive(o_.ColsForecast) || Positive(o_.ColsHistoryPlus) || Positive(o_.ColsFittedPlus))
    WriteValues(series, fx::kForecastValues, fx::kForecastValue, kSeriesAdjusted, F, L, o_.PrecisionForecast);
  if (Positive(o_.ColsLower))
    WriteValues(series, fx::kLowerConfidenceValues, fx::kLowerConfidenceValue, kSeriesLowerOffset, F, L,
                o_.PrecisionLower);
  if (Positive(o_.ColsUpper))
    WriteValues(series, fx::kUpperConfidenceValues, fx::kUpperConfidenceValue, kSeriesUpperOffset, F, L,
                o_.PrecisionUpper);
  if (Positive(o_.ColsStock))
    WriteValues(series, fx::kSafetyStocks, fx::kSafetyStock, kSeriesSafetyStock, F, L, o_.PrecisionStock);
  if (Positive(o_.ColsSeasIndexes)) {
    // With fitted values from 13 and forecasts 61 to 72, epoch 2 covers 61 to 72, epoch 1 covers
    // 13 to 60, and any other value covers 13 to 72.
    const int first = o_.SeasIndexesEpoch == 2 ? F : firstFitted_;
    const int last = o_.SeasIndexesEpoch == 1 ? F - 1 : L;
    WriteValues(series, fx::kSeasonalIndices, fx::kSeasonalIndex, kSeriesSeasonalIndexes, first, last,
                o_.PrecisionSeasIndexes);
  }
}

void ForecastXmlWriter::WriteValues(pugi::xml_node series, const char* group, const char* element, int n,
                                    int first, int last, int decimals) {
  // The group element is added before any check, so a chosen series without values still appears
  // as an empty element.
  pugi::xml_node node = series.append_child(group);
  if (o_.InclRecType != 0) {
    int label = platform::kIdsWordHistoryRow;
    switch (n) {
      case kSeriesAdjusted:
        // Adjusted values serve for both fit and forecast, so the label is derived from the range.
        // The whole forecast range is the point forecast, a range that starts elsewhere but ends
        // with the forecast is fitted plus forecast, and one that ends elsewhere, such as at F -
        // 1, is fitted values.
        label = first == firstForecast_ && last == lastForecast_ ? platform::kIdsPointForecast
                : last == lastForecast_                          ? platform::kIdsFittedPlusForecast
                                                                 : platform::kIdsFittedValuesRow;
        break;
      case kSeriesUpperOffset:
        label = platform::kIdsUpperConfidenceLimit;
        break;
      case kSeriesLowerOffset:
        label = platform::kIdsLowerConfidenceLimit;
        break;
      case kSeriesSafetyStock:
        label = platform::kIdsSafetyStock;
        break;
      case kSeriesSeasonalIndexes:
        label = platform::kIdsWordSeasonalIndices;
        break;
      default:
        break;
    }
    SetText(node, fx::kItemType, Text(label));
  }
  // Catches the -1 of an item without a fitted range. It comes after the label, so the empty group
  // keeps its record type.
  if (first < 1) return;
  int position = 0;
  for (int period = first; period <= last; ++period) {
    // Periods without a value are skipped and do not use up an index: values at periods 10 and 12
    // get indexes 0 and 1. A reader has to take the period from the year and period attributes,
    // not from the index.
    if (!item_->HasSeriesValue(n, period)) continue;
    pugi::xml_node value = node.append_child(element);
    SetInteger(value, fx::kIndex, position++);
    SetText(value, fx::kDate, DateOf(period));
    SetPeriod(value, period);
    // History and adjusted values are written as numbers even when shown_ is false; the series
    // below are not.
    if (n == kSeriesHistory || n == kSeriesAdjusted) {
      SetRounded(value, fx::kValue, item_->GetSeriesValue(n, period, true), decimals);
      continue;
    }
    if (!shown_) {
      SetText(value, fx::kValue, fx::kNotAvailable);
      continue;
    }
    // The two limits and the seasonal index come from their own getters, not from GetSeriesValue.
    // A seasonal index without a seasonal smoothing model is written as missing, not skipped.
    double v = kMissing;
    if (n == kSeriesLowerOffset)
      v = item_->GetLowerLimit(period, true);
    else if (n == kSeriesUpperOffset)
      v = item_->GetUpperLimit(period, true);
    else if (n == kSeriesSeasonalIndexes)
      v = item_->HasSeasonalExSmModel() ? item_->GetSeasonalIndex(index_, period) : kMissing;
    else
      v = item_->GetSeriesValue(n, period, true);
    SetRounded(value, fx::kValue, v, decimals);
  }
}

void ForecastXmlWriter::WriteForecastHistory(pugi::xml_node series) {
  pugi::xml_node node = series.append_child(fx::kForecastHistory);
  PeriodMap history;
  // The range runs beyond the historic periods to the item's last forecast period.
  item_->BuildHistoryMap(history, false, doc_.Calendar().FirstHistoricPeriod(), lastForecast_);
  WritePeriodRun(node, fx::kFH, history, o_.PrecisionForecastHist);
}

void ForecastXmlWriter::WritePeriodRun(pugi::xml_node node, const char* element, const PeriodMap& values,
                                       int decimals) {
  // Leading missing entries are dropped, while gaps and missing entries after the first value are
  // kept. A map with 5: -9999, 6: 10 and 8: 12 gives period 6 with 10, period 7 with -9999 and
  // period 8 with 12. An empty or wholly missing map writes nothing.
  const auto first =
      std::find_if(values.begin(), values.end(), [](const auto& entry) { return entry.second != kMissing; });
  if (first == values.end()) return;
  const int last = values.rbegin()->first;
  for (int period = first->first; period <= last; ++period) {
    pugi::xml_node value = node.append_child(element);
    // The date attribute holds a period label here, unlike the ISO date in WriteValues.
    SetText(value, fx::kDate, LabelOf(period));
    SetPeriod(value, period);
    const auto found = values.find(period);
    SetRounded(value, fx::kValue, found == values.end() ? kMissing : found->second, decimals);
  }
}

// Each chosen row type by name and kind, with its values for the item from the first period
// that has one.
void ForecastXmlWriter::WriteExtRows(pugi::xml_node item) {
  pugi::xml_node node = item.append_child(fx::kExtRows);
  for (const KeptRowType& type : rowTypes_) {
    pugi::xml_node row = node.append_child(fx::kExtRow);
    SetText(row, fx::kName, type.row.name);
    SetInteger(row, fx::kType, type.row.kind);
    PeriodMap values;
    // With no main items the map stays empty, and the row carries its name and kind alone.
    if (doc_.GetMainItemCount() > 0) doc_.MainHierarchy().GetRowValues(index_, type.row, values);
    WritePeriodRun(row, fx::kExtTypeValue, values, type.decimals);
  }
}

// One attribute of the within-sample statistics: its option, and either a rounded real, a
// whole number or a computed value.
struct StatisticAttribute {
  const char* name;
  Field option;
  Field precision; // null: a whole number
  // Each table row sets exactly one of real and whole and leaves the other null.
  double FitStatistics::*real;
  int FitStatistics::*whole;
};

// The order of the rows is the order of the attributes in the file. A new row must set real or
// whole, since WriteStatistics dereferences real whenever whole is null.
const StatisticAttribute kStatistics[] = {
    {fx::kSampleSize, &R::ColsN, nullptr, nullptr, &FitStatistics::n},
    {fx::kNumberOfParameters, &R::ColsNumParms, nullptr, &FitStatistics::complexity, nullptr},
    {fx::kHistoricMean, &R::ColsMean, &R::PrecisionMean, &FitStatistics::ymean, nullptr},
    {fx::kStandardDeviation, &R::ColsStdDev, &R::PrecisionStdDev, &FitStatistics::ysdev, nullptr},
    {fx::kRSquare, &R::ColsRSqr, &R::PrecisionRSqr, &FitStatistics::rsq, nullptr},
    {fx::kAdjustedRSquare, &R::ColsAdjRSqr, &R::PrecisionAdjRSqr, &FitStatistics::adjrsq, nullptr},
    {fx::kDurbinWatson, &R::ColsDW, &R::PrecisionDW, &FitStatistics::dw, nullptr},
    {fx::kLjungBoxStatistic, &R::ColsLB, &R::PrecisionLB, &FitStatistics::lbox, nullptr},
    {fx::kLjungBoxDegrees, &R::LBDeg, nullptr, nullptr, &FitStatistics::lbdf},
    {fx::kStandardForecastError, &R::ColsFCError, &R::PrecisionFCError, &FitStatistics::sigma, nullptr},
    {fx::kBIC, &R::ColsBIC, &R::PrecisionBIC, &FitStatistics::bic, nullptr},
    {fx::kMAPE, &R::ColsMAPE, &R::PrecisionMAPE, &FitStatistics::mape, nullptr},
    {fx::kSMAPE, &R::ColsSMAPE, &R::PrecisionSMAPE, &FitStatistics::smape, nullptr},
    {fx::kRMSError, &R::ColsRMSE, &R::PrecisionRMSE, &FitStatistics::rawerr, nullptr},
    {fx::kMAD, &R::ColsMAD, &R::PrecisionMAD, &FitStatistics::mad, nullptr},
    {fx::kMMR, &R::ColsMMR, &R::PrecisionMMR, &FitStatistics::madmeanrat, nullptr},
};

void ForecastXmlWriter::WriteStatistics(pugi::xml_node item) {
  pugi::xml_node node = item.append_child(fx::kWithinSampleStatistics);
  const FitStatistics& stat = item_->stat;
  // The whole member is tested first. A real member without a precision is cut towards zero, so
  // 2.9 would be written as 2.
  for (const StatisticAttribute& a : kStatistics) {
    if (!Positive(o_.*a.option)) continue;
    if (!shown_)
      SetText(node, a.name, fx::kNotAvailable);
    else if (a.whole != nullptr)
      SetInteger(node, a.name, stat.*a.whole);
    else if (a.precision == nullptr)
      SetInteger(node, a.name, static_cast<long long>(stat.*a.real));
    else
      SetRounded(node, a.name, stat.*a.real, o_.*a.precision);
  }
  // The model specification and the transform are also written by WriteModelDescription; a change
  // to their form belongs in both places.
  if (Positive(o_.ColsModelSpec))
    SetText(node, fx::kModelSpec, shown_ ? item_->GetModelDescription() : fx::kNotAvailable);
  if (Positive(o_.ColsPpc)) {
    if (shown_)
      SetInteger(node, fx::kPpc, item_->nPpc);
    else
      SetText(node, fx::kPpc, fx::kNotAvailable);
  }
  if (Positive(o_.ColsXform)) {
    if (shown_)
      SetRounded(node, fx::kTransform, item_->GetPower(), o_.PrecisionXform);
    else
      SetText(node, fx::kTransform, fx::kNotAvailable);
  }
  // The safety-stock figures are the item's own, shown whatever the hierarchy's order.
  const double demand = item_->GetLeadTimeDemand();
  // Demand and stock are read before their options are tested because the reorder point needs
  // both, even when neither is written itself.
  const double stock = item_->GetSafetyStockAtLeadTime();
  if (Positive(o_.ColsLeadTime)) SetFull(node, fx::kSsLead, item_->GetLeadTime());
  if (Positive(o_.ColsDDLT)) SetRounded(node, fx::kSsDdlt, demand, o_.PrecisionDDLT);
  if (Positive(o_.ColsSafetyStock)) SetRounded(node, fx::kSsValue, stock, o_.PrecisionSafetyStock);
  // Stock 40 and demand 120 give 160. If either is missing the sum must be missing too: -9999 +
  // 120 would be -9879 and pass for a real figure.
  if (Positive(o_.ColsReorderPoint))
    SetRounded(node, fx::kSsReorder, stock == kMissing || demand == kMissing ? kMissing : stock + demand,
               o_.PrecisionReorderPoint);
}

void ForecastXmlWriter::WriteModelDescription(pugi::xml_node item) {
  pugi::xml_node node = item.append_child(fx::kModelDescription);
  // When the zero-demand threshold is above 0, an item whose history ends in zeros gets no family,
  // trend or seasonality. A threshold of 0 or less turns this test off.
  const bool trending = doc_.Options().ZeroDemandThreshold <= 0 || !item_->HasTrailingZeroHistory();
  const CModel* model = item_->line.pModel.get();
  if (Positive(o_.ColsModelSpec))
    SetText(node, fx::kModelSpec, shown_ ? item_->GetModelDescription() : fx::kNotAvailable);
  if (Positive(o_.ColsXform)) {
    if (shown_)
      SetRounded(node, fx::kTransform, item_->GetPower(), o_.PrecisionXform);
    else
      SetText(node, fx::kTransform, fx::kNotAvailable);
  }
  // Family, trend, seasonality and events have no placeholder: without shown figures or a model
  // they are simply absent.
  if (!shown_ || model == nullptr) return;
  if (trending) {
    if (Positive(o_.ColsModelFamily)) SetText(node, fx::kModelFam, model->GetFamilyName());
    if (Positive(o_.ColsModelTrended)) SetText(node, fx::kTrend, item_->GetTrendDescription());
    if (Positive(o_.ColsModelSeasonal)) SetText(node, fx::kSeasonal, item_->GetSeasonalityDescription());
  }
  // Events do not depend on the trailing-zero test above.
  if (Positive(o_.ColsEventCode) || Positive(o_.ColsEventFinalVal)) WriteEvents(node, *model);
}

// The events of a smoothing model with extended seasonality kept as event indices: one element
// per event code after the "no event" index 0, with its code, description and final index.
void ForecastXmlWriter::WriteEvents(pugi::xml_node node, const CModel& model) {
  const auto* smoothing = dynamic_cast<const CModelExSm*>(&model);
  const smstate& state = item_->smState;
  // Both arrays are read at indexes 1 to nXsi - 1 below, so null pointers have to be ruled out
  // here. An nXsi of 4 gives three events; 1 or less gives none.
  if (smoothing == nullptr || smoothing->xseasonal == 0 || state.bSSEvents != 0 || state.nXsi <= 1 ||
      state.pfEventCodes == nullptr || state.xseas == nullptr)
    return;
  for (int c = 1; c < state.nXsi; ++c) {
    pugi::xml_node event = node.append_child(fx::kEvent);
    if (Positive(o_.ColsEventCode)) {
      const double code = state.pfEventCodes[c];
      SetRounded(event, fx::kEventCode, code, o_.PrecisionEventCode);
      // The description is looked up by the unrounded code, so the key must match exactly. A code
      // without a description gets no description attribute.
      const auto described = doc_.ProjectSettings().eventCodes.find(code);
      if (described != doc_.ProjectSettings().eventCodes.end() && !described->second.empty())
        SetText(event, fx::kEventDescription, described->second);
    }
    if (Positive(o_.ColsEventFinalVal)) {
      // A missing final index is written as kNotAvailable, not as the -9999 used in the value
      // elements.
      if (state.xseas[c] == kMissing)
        SetText(event, fx::kEventFinalValue, fx::kNotAvailable);
      else
        SetRounded(event, fx::kEventFinalValue, state.xseas[c], o_.PrecisionEventFinalVal);
    }
  }
}

} // namespace

std::string FormatRoundedXmlNumber(double value, int decimals) {
  // This has to come before the rounding: at -1 decimals, -9999 would round to -10000 and no
  // longer read as missing.
  if (value == kMissing) return fx::kMissingNumber;
  const int d = std::clamp(decimals, -12, 12);
  std::string text = FormatNumberInvariant(RoundToDecimals(value, d), kFullDecimals);
  // The cut can only shorten: "3.1400000000" at 2 decimals becomes "3.14", while "2.5" stays as it
  // is, without added zeros. At 0 or fewer decimals the point goes as well.
  if (const std::size_t point = text.find('.'); point != std::string::npos)
    text.resize(d <= 0 ? point : std::min(text.size(), point + 1 + static_cast<std::size_t>(d)));
  return text;
}

std::string MakeXmlSafeText(std::string_view text, int& replaced) {
  const bool wellFormed = platform::IsValidUtf8(text);
  // A byte test is enough to find text that can be returned unchanged. 0xEF leads every character
  // from U+F000 to U+FFFF, so harmless ones such as full-width letters also take the slow path and
  // come out the same.
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xEF; // 0xEF may start U+FFFE/U+FFFF
  });
  if (wellFormed && plain) return std::string(text);
  // The lenient decoding turns every ill-formed sequence (an encoded surrogate included) into
  // U+FFFD; in ill-formed text each U+FFFD is counted as replaced.
  std::string safe;
  safe.reserve(text.size());
  for (const char32_t c : platform::Utf8ToCodePoints(text)) {
    // In well-formed text a U+FFFD was there from the start, so it is kept without being counted.
    const bool bad = !IsXmlChar(c) || (!wellFormed && c == kReplacement);
    platform::AppendUtf8(safe, bad ? kReplacement : c);
    if (bad) ++replaced;
  }
  return safe;
}

const char* ForecastXmlTypeId(const CItem& item) {
  const int kind = item.line.nKind;
  if (IsNonForecastKind(kind)) return fx::kTypeIdHelper;
  // An inactive group falls through to the item id.
  if (kind == kLineGroup && !item.bInactive) return item.nParent >= 0 ? fx::kTypeIdGroup : fx::kTypeIdTotal;
  return fx::kTypeIdItem;
}

bool IsWrittenToForecastXml(CScriptDoc& doc, int index) {
  const CItem* item = doc.GetItem(index);
  // SkipDeadSKUs selects the test: at 0 inactive items are dropped here; otherwise they pass on,
  // and the last line drops discontinued ones instead.
  if (item == nullptr || (item->bInactive && doc.Options().SkipDeadSKUs == 0)) return false;
  if (item->line.nKind != kLineItem && item->line.nKind != kLineGroup) return false;
  if (item->nExclusion != 0) return false;
  // An item without a fit still counts as forecast when new products are forecast and it has
  // overrides.
  const bool forecast =
      item->nFitLength > 0 || (doc.Options().NewProductsForecasting != 0 && item->bHasOverrides);
  if (!forecast) return false;
  return !(doc.Options().SkipDeadSKUs != 0 && doc.MainHierarchy().IsDiscontinued(index, false));
}

bool WriteForecastXmlFile(CScriptDoc& doc, const std::vector<int>& items, const std::filesystem::path& file,
                          int& replaced, std::error_code& error) {
  ForecastXmlWriter writer(doc, replaced);
  // Returning false from this callback reports that a piece could not be written.
  const auto produce = [&](const platform::FilePieceWriter& write) {
    PieceBuffer buffer(write);
    pugi::xml_document declaration;
    pugi::xml_node node = declaration.append_child(pugi::node_declaration);
    node.append_attribute("version") = "1.0";
    node.append_attribute("encoding") = "UTF-16";
    node.append_attribute("standalone") = "yes";
    // The byte-order mark belongs to this first save alone; repeated with an item it would put a
    // stray U+FEFF between elements.
    declaration.save(buffer, "", kSaveFlags | pugi::format_write_bom, pugi::encoding_utf16_le);
    // The root's start tag is left open until it is known whether an item follows. The first
    // written item closes it with ">"; with none, "/>" at the end makes an empty root element.
    buffer.AppendAscii(std::string("<") + fx::kRoot);
    bool any = false;
    pugi::xml_document piece;
    for (const int index : items) {
      if (!IsWrittenToForecastXml(doc, index)) continue;
      if (!any) buffer.AppendAscii(">");
      any = true;
      // One item at a time: the file never sits in memory whole.
      piece.reset();
      writer.WriteItem(piece, index);
      piece.save(buffer, "", kSaveFlags, pugi::encoding_utf16_le);
      if (!buffer.FlushWhenFull()) return false;
    }
    buffer.AppendAscii(any ? std::string("</") + fx::kRoot + ">" : std::string("/>"));
    // Sends whatever is left below the piece size; without it the end of the document would be
    // lost.
    return buffer.Flush();
  };
  return platform::WriteFileAtomicallyInPieces(file, produce, error);
}

} // namespace vantrel
