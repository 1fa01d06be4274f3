#include "app/document/output/numeric_output_writer.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_decomposition.h"
#include "app/core/items/model.h"
#include "app/core/items/row_kinds.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/year_index.h"
#include "app/data/project_db/output/zelt_numeric_rows.h"
#include "app/data/report_table/report_sort.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/items/fit_statistic_table.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/reports/numeric_output_item.h"
#include "app/document/document/reports/report_finishing.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/document/reports/report_row_cells.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/output/collaboration_membership.h"
#include "app/document/output/numeric_output_row_types.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/worker_threads.h"

namespace vantrel {

namespace {

namespace nout = data::numeric_output;
using Field = std::int32_t ReportOptions::*;

constexpr double kMissing = -9999.0;
constexpr int kOrientationVertical = 0;
constexpr int kExportItemsFinished = 10;
constexpr int kFirstRow = 1;
constexpr int kFirstColumn = 1;
// The items whose values one worker prepares before their rows are written.
constexpr std::size_t kItemsPerThread = 32;
constexpr int kOutputModeOdbc = 13;           // an ODBC database output
constexpr int kOutputModeSqlite = 18;         // a SQLite database output
constexpr Colour kCorrectedColour = 0x2016CE; // the text colour of a corrected outlier

std::string Text(int id) { return platform::GetResourceString(id); }

// The year-total heading: the text's one placeholder is the year.
std::string YearTotalHeading(int year) {
  std::string text = Text(platform::kIdsYearTotal);
  if (const auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(year));
  return text;
}

// The series an item can show, in the order of the series-row layout.
enum class Series {
  Forecast,
  HistoryPlus,
  HistoryOnly,
  ForecastHistory,
  CorrectedHistory,
  FittedPlus,
  Lower,
  Upper,
  Stock,
  Statistical,
  Baseline,
  Seasonal,
  TrendCycle,
  Irregular,
  RowType, // one row type of the view; its label is the type's code
};

struct SeriesEntry {
  Series series;
  int rowLabel; // the row's label (name suffix and record type)
  int heading;  // the period-column heading
  Field width;
  Field precision;
};

// Series-row order.
constexpr SeriesEntry kSeriesRows[] = {
    {Series::Forecast, platform::kIdsPointForecast, platform::kIdsRowFinalForecast,
     &ReportOptions::ColsForecast, &ReportOptions::PrecisionForecast},
    {Series::HistoryPlus, platform::kIdsWordHistPlusForecast, platform::kIdsWordHistory,
     &ReportOptions::ColsHistoryPlus, &ReportOptions::PrecisionHistoryPlus},
    {Series::HistoryOnly, platform::kIdsWordHistoryRow, platform::kIdsWordHistory,
     &ReportOptions::ColsHistoryOnly, &ReportOptions::PrecisionHistoryOnly},
    {Series::ForecastHistory, platform::kIdsRowForecastHistory, platform::kIdsRowForecastHistory,
     &ReportOptions::ColsForecastHist, &ReportOptions::PrecisionForecastHist},
    {Series::CorrectedHistory, platform::kIdsCorrectedHistory, platform::kIdsCorrectedHistory,
     &ReportOptions::ColsCorrectedHist, &ReportOptions::PrecisionCorrectedHist},
    {Series::FittedPlus, platform::kIdsFittedPlusForecast, platform::kIdsWordFittedValues,
     &ReportOptions::ColsFittedPlus, &ReportOptions::PrecisionFittedPlus},
    {Series::Lower, platform::kIdsLowerConfidenceLimit, platform::kIdsRowLower, &ReportOptions::ColsLower,
     &ReportOptions::PrecisionLower},
    {Series::Upper, platform::kIdsUpperConfidenceLimit, platform::kIdsRowUpper, &ReportOptions::ColsUpper,
     &ReportOptions::PrecisionUpper},
    {Series::Stock, platform::kIdsSafetyStock, platform::kIdsWordSafety, &ReportOptions::ColsStock,
     &ReportOptions::PrecisionStock},
    {Series::Statistical, platform::kIdsStatisticalForecast, platform::kIdsWordStatForecast,
     &ReportOptions::ColsStatForecast, &ReportOptions::PrecisionStatForecast},
    {Series::Baseline, platform::kIdsRowBaseline, platform::kIdsWordBaseForecast,
     &ReportOptions::ColsBaselineForecast, &ReportOptions::PrecisionBaselineForecast},
    {Series::Seasonal, platform::kIdsWordSeasonalIndices, platform::kIdsWordSeasonalIndices,
     &ReportOptions::ColsSeasIndexes, &ReportOptions::PrecisionSeasIndexes},
    {Series::TrendCycle, platform::kIdsTrendCycle, platform::kIdsTrendCycle,
     &ReportOptions::ColsTrendCycleComp, &ReportOptions::PrecisionTrendCycleComp},
    {Series::Irregular, platform::kIdsIrregular, platform::kIdsIrregular, &ReportOptions::ColsIrregularComp,
     &ReportOptions::PrecisionIrregularComp},
};

// The rows of the view's row types share one entry; their labels are their codes.
constexpr SeriesEntry kRowTypeEntry{Series::RowType, 0, 0, &ReportOptions::ColsExtType,
                                    &ReportOptions::PrecisionExtType};

// Period-column order: the history-range series first, then the forecast-range ones.
constexpr Series kPeriodColumnOrder[] = {
    Series::HistoryPlus, Series::HistoryOnly, Series::ForecastHistory, Series::CorrectedHistory,
    Series::FittedPlus,  Series::Lower,       Series::Forecast,        Series::Upper,
    Series::Stock,       Series::Statistical, Series::Baseline,        Series::Seasonal,
    Series::TrendCycle,  Series::Irregular,
};

const SeriesEntry& EntryOf(Series series) {
  for (const SeriesEntry& entry : kSeriesRows)
    if (entry.series == series) return entry;
  return kSeriesRows[0];
}

bool On(const ReportOptions& options, Field field) { return IsColumnShown(options.*field); }

// The forecast series is chosen on its own switch, and in period columns also through the
// history-plus-forecast and fitted-plus-forecast series, whose forecast part it carries there.
// The corrected history is chosen on its own switch, and under the debug keys also with the
// forecast history.
bool IsChosen(const ReportOptions& options, Series series, bool seriesRows, bool debugKeys) {
  if (series == Series::CorrectedHistory)
    return On(options, &ReportOptions::ColsCorrectedHist) ||
           (debugKeys && On(options, &ReportOptions::ColsForecastHist));
  if (series == Series::Forecast)
    return On(options, &ReportOptions::ColsForecast) ||
           (!seriesRows &&
            (On(options, &ReportOptions::ColsHistoryPlus) || On(options, &ReportOptions::ColsFittedPlus)));
  return On(options, EntryOf(series).width);
}

bool InHistoryRange(Series series) {
  return series == Series::HistoryPlus || series == Series::HistoryOnly ||
         series == Series::ForecastHistory || series == Series::CorrectedHistory ||
         series == Series::FittedPlus;
}

// Seasonal indices and the components of the decomposition run over the season range.
bool InSeasonRange(Series series) {
  return series == Series::Seasonal || series == Series::TrendCycle || series == Series::Irregular;
}

// The width and decimals of a series: the corrected history takes its own only from a width
// of 1 on, else those of the forecast history.
std::pair<int, int> WidthAndDecimals(const ReportOptions& options, const SeriesEntry& entry) {
  if (entry.series == Series::CorrectedHistory && options.ColsCorrectedHist < 1)
    return {options.ColsForecastHist, options.PrecisionForecastHist};
  if (entry.series == Series::RowType) return {ColumnWidth(options.ColsExtType), options.PrecisionExtType};
  return {options.*entry.width, options.*entry.precision};
}

// Rows whose values the year and item totals sum.
bool IsSummed(Series series) {
  return series != Series::Lower && series != Series::Upper && series != Series::Stock &&
         !InSeasonRange(series);
}

struct PeriodMarks {
  int first = 0;
  int last = 0;
  int firstForecast = 0;
  int lastHistoric = 0;
  int historyEnd = 0; // the last period of the history-range series
  int lastFitted = 0;
  int seasonFrom = 0;
  int seasonTo = 0;
};

// The first and last period a series row shows: fitted values over the fit, history-based
// series over the history, seasonal indices over one season, the rest over the forecast.
std::pair<int, int> PeriodRangeOf(Series series, const PeriodMarks& marks) {
  if (series == Series::FittedPlus) return {marks.first, std::min(marks.lastFitted, marks.last)};
  if (InHistoryRange(series)) return {marks.first, marks.historyEnd};
  if (InSeasonRange(series)) return {marks.seasonFrom, marks.seasonTo};
  return {marks.firstForecast, marks.last};
}

using R = ReportOptions;

// The period values of every series, the forecast history only when it is asked for (its
// history map is built for it alone).
nout::PresentColumns EverySeries(bool forecastHistory) {
  data::NumericOutputDesign design;
  design.histPlusForecastWidth = design.historyWidth = design.fittedWidth = design.forecastWidth = 0;
  design.statForecastWidth = design.baseForecastWidth = design.lowerLimitWidth = design.upperLimitWidth = 0;
  design.safetyWidth = design.seasonalIndicesWidth = 0;
  design.forecastHistoryWidth = forecastHistory ? 0 : -1;
  return nout::PresentColumns(design);
}

// An item's record and the values of every series at each period of the output, computed
// once for all of the item's rows.
struct ItemValues {
  data::ZeltOutputItem record;
  std::vector<nout::PeriodValues> periods; // from the first period of the output on
  int itemEnd = 0;
  std::map<int, double> corrected;  // the corrected history, where the item has history
  std::set<int> outlierCorrected;   // periods whose corrected value replaces an outlier
  bool decomposed = false;          // the item's model yields a decomposition
  std::map<int, double> trendCycle; // the decomposition's trend cycle and irregular parts
  std::map<int, double> irregular;
  std::vector<std::map<int, double>> rowTypes; // per kept row type, its values
  bool found = false;                          // the index names an item
};

// One column of the item part: its heading and the cell of one row.
struct RowContext {
  const CItem* item = nullptr;
  int index = -1;
  int blockRow = 0;                   // the row's position in the item's block
  const SeriesEntry* entry = nullptr; // the row's series (series-row layout)
  int rowType = -1;                   // the row's row type, an index into the kept ones
  bool statistics = false;
  bool fit = false;
};

class Writer {
 public:
  Writer(CScriptDoc& doc, const CViewSlot& view, app::CSheetTable& table, app::OutputColumnWidths& widths,
         const NumericOutputCall& call)
      : doc_(doc),
        table_(table),
        widths_(widths),
        call_(call),
        kind_(call.itemReport ? kViewKindItemReport : kViewKindNumericOutput),
        view_(ViewOfKind(view, kind_, ownView_)),
        options_(call.itemReport ? doc.Options().ItemReportSettings : doc.Options().NumericOutputSettings),
        columnOptions_(call.itemReport ? doc.Options().ItemReportColumns
                                       : doc.Options().NumericOutputColumns),
        seriesRows_(UsesSeriesRows(doc, call.itemReport)),
        defaultUnits_(!call.itemReport && doc.Options().OutputDefaultUnits != 0 &&
                      doc.ProjectSettings().UnitsIndex != 0) {}

  // Fills the table; the finishing pass's changes to the view's record come back, the
  // record itself is only read.
  std::optional<FinishedReport> Write(const std::vector<int>& items);

 private:
  // The record as the kind's own: a record made on lookup (kind -1 or 0) gets the kind in a
  // copy, so that the kind's status switches are read from the output's options.
  static const CViewSlot& ViewOfKind(const CViewSlot& view, int kind, std::optional<CViewSlot>& own) {
    if (view.kind == kind) return view;
    own = view;
    own->kind = kind;
    return *own;
  }

  using CellWriter = std::function<void(const RowContext&, int row, int& column)>;
  struct ItemColumn {
    std::string heading;
    int width = 0;
    CellWriter write;
    int span = 1;                                           // the columns it takes
    std::function<void(int row, int& column)> writeHeading; // several headings (keys, statuses)
    bool sameOnEveryRow = false; // the cell depends on the item alone, not on the row
  };

  // Notes the cell's width for its column; the widths gather in a vector by column while the
  // table fills (a lookup per cell in the width map would cost more than the cell) and go
  // into the width map in FoldWidths.
  app::SheetCell& Put(app::SheetCell& cell, int column, int width) {
    if (column < 0) {
      int& widest = widths_[column];
      widest = std::max(widest, width);
      return cell;
    }
    const auto at = static_cast<std::size_t>(column);
    if (at >= columnWidths_.size()) columnWidths_.resize(at + 1, kNoWidth);
    columnWidths_[at] = std::max(columnWidths_[at], width);
    return cell;
  }
  // Every width noted since the last fold, into the width map (the larger width wins).
  void FoldWidths() {
    for (std::size_t at = 0; at < columnWidths_.size(); ++at) {
      if (columnWidths_[at] == kNoWidth) continue;
      int& widest = widths_[static_cast<int>(at)];
      widest = std::max(widest, columnWidths_[at]);
    }
    columnWidths_.clear();
  }
  void PutText(int row, int& column, const std::string& text, int width) {
    Put(table_.SetText(row, column, text), column, width);
    ++column;
  }
  void PutNumber(int row, int& column, double value, int decimals, int width) {
    Put(table_.SetNumber(row, column, value, 0, decimals), column, width);
    ++column;
  }
  void PutInteger(int row, int& column, int value, int width) {
    Put(table_.SetInteger(row, column, value), column, width);
    ++column;
  }
  void PutMarked(int row, int& column, const std::string& text, int width, bool missing, bool null) {
    app::SheetCell& cell = Put(table_.SetText(row, column, text), column, width);
    cell.notAvailable = missing;
    cell.placeholder = null;
    ++column;
  }
  void PutNa(int row, int& column, int width) { PutMarked(row, column, "NA", width, true, false); }

  void PlanSeries();
  std::string RowLabel(const RowContext& context) const;
  int RowsPerItem() const {
    return seriesRows_ ? std::max<int>(1, static_cast<int>(chosen_.size() + rowTypes_.size())) : 1;
  }
  void PutRowTypeCell(const RowContext& context, const ItemValues& values, int row, int column, int period,
                      bool& summed, double& value);
  void PlanPeriods(const std::vector<int>& items);
  int FirstForecastColumn(const std::vector<int>& items, int origin) const;
  void PlanItemColumns();
  void AddColumn(std::string heading, int width, CellWriter write) {
    columns_.push_back(ItemColumn{std::move(heading), width, std::move(write), 1, {}});
  }
  // A column whose cell is the same on each of an item's rows: it is worked out on the
  // item's first row and copied to the others.
  void AddItemColumn(std::string heading, int width, CellWriter write) {
    columns_.push_back(ItemColumn{std::move(heading), width, std::move(write), 1, {}, true});
  }
  void AddStatistic(const FitStatisticEntry& statistic);
  void AddSourceAndCollaborationColumns();
  void AddRuzDateColumns();
  void AddOutOfSampleAndPercentileColumns();
  void WriteHeadings(int row);
  // Reads the document only: the worker threads prepare several items at once.
  ItemValues PrepareItem(int index) const;
  void WriteItem(int index, const ItemValues& values, int& row);
  unsigned PrepareThreads() const;
  void ComputeItemValues(int index, ItemValues& values) const;
  void WriteSeriesRow(const RowContext& context, const ItemValues& item, int row, int column);
  void WritePeriodColumns(const RowContext& context, const ItemValues& values, int row, int column);
  double ValueAt(Series series, const ItemValues& item, int period) const;
  void WriteTotalsAcrossItems();
  std::string Label(int period) const { return GetPeriodLabel(doc_, period); }

  CScriptDoc& doc_;
  app::CSheetTable& table_;
  app::OutputColumnWidths& widths_;
  static constexpr int kNoWidth = INT_MIN; // a column no cell of this writer has reached yet
  std::vector<int> columnWidths_;          // by column: the widest width noted, not yet folded
  const NumericOutputCall& call_;
  const int kind_;
  std::optional<CViewSlot> ownView_; // the record with its kind set, when the given one lacked it
  const CViewSlot& view_;
  const ReportOptions& options_;
  const OutputColumnOptions& columnOptions_;
  const bool seriesRows_;
  // The numeric output in the project's default units while it shows others: the values
  // stay in the base units and the units column names them.
  const bool defaultUnits_;
  bool recordType_ = false;
  std::vector<const SeriesEntry*> chosen_; // in the layout's order
  RowDefinitionTable rowTypes_;            // the view's row types, after the series
  PeriodMarks marks_;
  std::vector<int> periodColumns_;      // series rows: offset of each period from `first`
  std::map<int, int> yearTotalColumns_; // series rows: year-end period -> offset of its total
  int itemTotalOffset_ = -1;
  int periodSpan_ = 0;
  std::vector<ItemColumn> columns_;
  int pathItem_ = -1;             // the item whose path `path_` holds
  std::vector<std::string> path_; // the key column's texts for that item
  std::vector<int> attributeIndexes_;
  std::set<int> statusColumns_;
};

void Writer::PlanSeries() {
  const bool debugKeys = doc_.RunSession().DebugKeys();
  if (seriesRows_) {
    for (const SeriesEntry& entry : kSeriesRows)
      if (IsChosen(options_, entry.series, true, debugKeys)) chosen_.push_back(&entry);
  } else {
    for (const Series series : kPeriodColumnOrder)
      if (IsChosen(options_, series, false, debugKeys)) chosen_.push_back(&EntryOf(series));
  }
  rowTypes_ = KeptRowTypes(doc_, view_.rowNames);
  recordType_ = seriesRows_ && options_.InclRecType != 0 && (!chosen_.empty() || !rowTypes_.empty());
}

std::string Writer::RowLabel(const RowContext& context) const {
  if (context.rowType >= 0) return rowTypes_[static_cast<std::size_t>(context.rowType)].name;
  return Text(context.entry->rowLabel);
}

// Without history-range series the output starts with the forecasts: in a flat project
// that keeps its dead items, at the earliest first forecast of the items written (an item
// may end its history before the others), else after the forecast origin.
int Writer::FirstForecastColumn(const std::vector<int>& items, int origin) const {
  const bool flat = doc_.GetMainItemCount() > 0 && doc_.MainHierarchy().GetMaxDepth() == 0;
  if (!flat || doc_.Options().SkipDeadSKUs != 0) return origin + 1;
  const int earliest = GetEarliestForecastStart(doc_, items);
  return earliest == INT_MAX ? origin + 1 : earliest;
}

void Writer::PlanPeriods(const std::vector<int>& items) {
  const int origin = GetForecastOriginPeriod(doc_);
  marks_.lastHistoric = doc_.Calendar().LastHistoricPeriod();
  marks_.lastFitted = origin;
  marks_.firstForecast = origin + 1;
  bool history = false;
  bool forecast = false;
  for (const SeriesEntry* entry : chosen_) {
    history = history || InHistoryRange(entry->series) ||
              (entry->series == Series::Seasonal && options_.SeasIndexesEpoch != 2);
    forecast =
        forecast || (entry->series != Series::HistoryOnly && entry->series != Series::ForecastHistory &&
                     entry->series != Series::CorrectedHistory);
  }
  // Row types reach from the history into the forecast.
  history = history || !rowTypes_.empty();
  forecast = forecast || !rowTypes_.empty();
  marks_.first = history ? doc_.Calendar().FirstHistoricPeriod() : FirstForecastColumn(items, origin);
  marks_.last = forecast ? origin + doc_.Options().Horizon : marks_.lastHistoric;
  if (options_.DateRangeUse != 0) {
    const int from = nout::WindowPeriod(origin, columnOptions_.DateOffsetBegin);
    const int to = std::max(from, nout::WindowPeriod(origin, columnOptions_.DateOffsetEnd));
    for (int* mark : {&marks_.first, &marks_.last, &marks_.firstForecast, &marks_.lastFitted})
      *mark = std::clamp(*mark, from, to);
  }
  // History-range series stop at the last period shown, also when a window or a short
  // horizon ends the output before the last historic period: headings and values then
  // cover the same periods.
  marks_.historyEnd = std::min(marks_.lastHistoric, marks_.last);
  switch (options_.SeasIndexesEpoch) {
    case 1:
      marks_.seasonFrom = marks_.first, marks_.seasonTo = marks_.lastHistoric;
      break;
    case 3:
      marks_.seasonFrom = marks_.first, marks_.seasonTo = marks_.last;
      break;
    default:
      marks_.seasonFrom = marks_.firstForecast, marks_.seasonTo = marks_.last;
      break;
  }
  marks_.seasonFrom = std::max(marks_.seasonFrom, marks_.first);
  marks_.seasonTo = std::min(marks_.seasonTo, marks_.last);
  if (!seriesRows_) return;
  const int ppy = std::max(1, doc_.Calendar().periodsPerYear);
  int offset = 0;
  for (int period = marks_.first; period <= marks_.last; ++period) {
    periodColumns_.push_back(offset++);
    const bool yearEnd = ppy == 1 || doc_.Calendar().PeriodWithinYear(period) == ppy;
    if (options_.InclItemYearlyTotal != 0 && yearEnd) yearTotalColumns_[period] = offset++;
  }
  if (options_.InclItemTotal != 0) itemTotalOffset_ = offset++;
  periodSpan_ = offset;
}

void Writer::AddStatistic(const FitStatisticEntry& statistic) {
  if (!On(options_, statistic.column)) return;
  const int width = options_.*statistic.column;
  const int decimals = statistic.precision != nullptr ? options_.*statistic.precision : 0;
  AddItemColumn(Text(statistic.outputHeading), width,
                [this, width, decimals, &statistic](const RowContext& c, int row, int& column) {
                  const double v = FitStatisticValue(statistic, *c.item, c.index);
                  const bool none =
                      v == kMissing || !std::isfinite(v) || (statistic.minusOneIsNone && v == -1.0);
                  if (!c.statistics || (statistic.needsFit && !c.fit) || none) {
                    PutNa(row, column, width);
                  } else if (statistic.precision == nullptr) {
                    PutInteger(row, column, static_cast<int>(v), width);
                  } else {
                    Put(table_.SetNumber(row, column, v, 0, decimals), column, width).percent =
                        statistic.percent && call_.itemReport;
                    ++column;
                  }
                });
}

// An out-of-sample criterion is shown when it was computed: not -9999 and below the largest
// single-precision float, which stands for a candidate never tried; the machine-learning
// criterion also needs a magnitude above 1e-6.
bool IsShownCriterion(double value, bool machineLearning) {
  if (!std::isfinite(value) || value == kMissing || value >= static_cast<double>(FLT_MAX)) return false;
  return !machineLearning || std::fabs(value) > 1e-6;
}

// The best criterion over the candidates the selection tried; -9999 when none was.
double BestCriterion(const _expert& expert) {
  const bool tried = expert.nBjOOSTests != 0 || expert.nExSmOOSTests != 0 || expert.nSeasSimpOOSTests != 0 ||
                     expert.bConstLevelTried != 0 || expert.nMLOOSTests != 0 ||
                     expert.nCrostonOOSTests != 0 || expert.nDiscreteOOSTests != 0;
  return tried ? expert.GetBestCrit() : kMissing;
}

void Writer::AddOutOfSampleAndPercentileColumns() {
  using C = OutputColumnOptions;
  const auto criterion = [this](const char* heading, std::int32_t C::*field,
                                std::function<double(const _expert&)> value, bool machineLearning) {
    const int width = columnOptions_.*field;
    if (!IsColumnShown(width)) return;
    AddItemColumn(heading, width,
                  [this, width, value, machineLearning](const RowContext& c, int row, int& column) {
                    const double v = value(c.item->expert.Read());
                    if (IsShownCriterion(v, machineLearning))
                      PutNumber(row, column, v, 2, width);
                    else
                      PutText(row, column, "NA", width); // "NA" without the missing mark: not a statistic
                  });
  };
  criterion(
      "OOS Crit ExSm", &C::ColsOOSCritExSm, [](const _expert& e) { return e.dExSmCrit; }, false);
  criterion(
      "OOS Crit BoxJ", &C::ColsOOSCritBoxJ, [](const _expert& e) { return e.dBjCrit; }, false);
  criterion(
      "OOS Crit ML", &C::ColsOOSCritML, [](const _expert& e) { return e.dMLCrit; }, true);
  criterion(
      "OOS Crit Crost", &C::ColsOOSCritCrost, [](const _expert& e) { return e.dCrostonCrit; }, false);
  criterion("OOS Crit Best", &C::ColsOOSCritBest, BestCriterion, false);
  if (IsColumnShown(columnOptions_.ItemNum))
    AddItemColumn("Item Number", 0,
                  [this](const RowContext& c, int row, int& column) { PutInteger(row, column, c.index, 0); });
  if (IsColumnShown(columnOptions_.IRQ))
    AddItemColumn(Text(platform::kIdsIRQ), 0, [this](const RowContext& c, int row, int& column) {
      // The item's own IRQ attribute, else the project's setting.
      PutInteger(row, column, static_cast<int>(c.item->GetDefinitionValue("IRQ")), 0);
    });
  const auto percentile = [this](int heading, std::int32_t C::*field, double (CItem::*value)() const) {
    const int width = columnOptions_.*field;
    if (!IsColumnShown(width)) return;
    AddItemColumn(Text(heading), width, [this, width, value](const RowContext& c, int row, int& column) {
      PutNumber(row, column, (c.item->*value)(), 2, width);
    });
  };
  percentile(platform::kIdsRowLower, &C::LOWER, &CItem::GetLowerPercentile);
  percentile(platform::kIdsRowUpper, &C::UPPER, &CItem::GetUpperPercentile);
}

// The baseline source and the collaboration files, for active end items only: other items
// get an empty cell with the null mark.
void Writer::AddSourceAndCollaborationColumns() {
  const auto activeEndItem = [](const RowContext& c) {
    return c.item->IsDefinedEndItem() && !c.item->bInactive;
  };
  if (On(options_, &ReportOptions::ColsBaselineSource))
    AddItemColumn(Text(platform::kIdsBaselineSource), options_.ColsBaselineSource,
                  [this, activeEndItem](const RowContext& c, int row, int& column) {
                    if (!activeEndItem(c))
                      return PutMarked(row, column, std::string(), options_.ColsBaselineSource, false, true);
                    BaselineRowType source;
                    c.item->GetBaselineRowType(source);
                    // No source chosen anywhere: the baseline is the statistical forecast.
                    const int kind = source.nKind != 0 ? source.nKind : kRowKindStatForecast;
                    PutText(row, column, doc_.MainHierarchy().GetBaselineSourceName(kind, source.nIndex),
                            options_.ColsBaselineSource);
                  });
  const auto collaboration = [this, activeEndItem](int heading, std::int32_t width, bool childProjects) {
    if (!IsColumnShown(width)) return;
    auto files = std::make_shared<std::map<int, std::vector<std::string>>>(
        GetCollaborationMembership(doc_, childProjects));
    AddItemColumn(Text(heading), width,
                  [this, activeEndItem, width, files](const RowContext& c, int row, int& column) {
                    if (!activeEndItem(c)) return PutMarked(row, column, std::string(), width, false, true);
                    std::string names;
                    if (const auto found = files->find(c.index); found != files->end())
                      for (const std::string& name : found->second)
                        names += (names.empty() ? "" : ",") + name;
                    PutText(row, column, names, width);
                  });
  };
  collaboration(platform::kIdsProjectCollaboration, columnOptions_.ColsProjectCollab, true);
  collaboration(platform::kIdsExcelCollaboration, columnOptions_.ColsExcelCollab, false);
}

// The Ruz file's date columns: the year and period of the output's first period in the
// item's own calendar, the item's periods per year and per cycle.
void Writer::AddRuzDateColumns() {
  const int width = ColumnWidth(options_.ColsFirstFcastDate);
  const auto ruz = [this, width](int heading, std::function<int(const CItem&)> value) {
    AddItemColumn(Text(heading), width, [this, width, value](const RowContext& c, int row, int& column) {
      PutInteger(row, column, value(*c.item), width);
    });
  };
  const auto perYear = [](const CItem& item) { return std::max(1, item.nPpy); };
  ruz(platform::kIdsWordYear,
      [this, perYear](const CItem& item) { return YearIndexOfPeriod(perYear(item), marks_.first); });
  ruz(platform::kIdsPeriodWord, [this, perYear](const CItem& item) {
    return perYear(item) == 1 ? 1 : (marks_.first - 1) % perYear(item) + 1;
  });
  ruz(platform::kIdsHelperPeriodsPerYear, perYear);
  ruz(platform::kIdsHelperPeriodsPerCycle, [](const CItem& item) { return item.nPpc; });
}

void Writer::PlanItemColumns() {
  const ReportOptions& o = options_;
  const std::string& token = doc_.Options().NullOutputToken;
  const CViewSlot& slot = view_;
  if (On(o, &ReportOptions::ColsAttributes)) {
    const int levels = doc_.GetMainItemCount() > 0 ? doc_.MainHierarchy().GetMaxDepth() + 1 : 0;
    ItemColumn keys{{}, o.ColsAttributes, {}, levels, {}};
    keys.writeHeading = [this, levels](int row, int& column) {
      for (int level = 0; level < levels; ++level) {
        const auto at = static_cast<std::size_t>(level);
        const std::string name =
            at < doc_.ReadState().LevelNames().size() && !doc_.ReadState().LevelNames()[at].empty()
                ? doc_.ReadState().LevelNames()[at]
                : "ItemId" + std::to_string(level);
        PutText(row, column, name, options_.ColsAttributes);
      }
    };
    keys.write = [this, levels](const RowContext& c, int row, int& column) {
      // The path is the same on each of the item's rows: it is looked up once per item.
      if (pathItem_ != c.index) {
        pathItem_ = c.index;
        path_ = GetItemPathTexts(doc_, c.index);
      }
      WriteTextCells(doc_, ReportRowTarget{table_, widths_, row, column}, levels, path_);
    };
    columns_.push_back(std::move(keys));
  }
  GetSelectedAttributeIndexes(doc_, slot.attrFilterTypes).swap(attributeIndexes_);
  if (!attributeIndexes_.empty()) {
    ItemColumn attributes{{}, 0, {}, static_cast<int>(attributeIndexes_.size()), {}};
    attributes.writeHeading = [this](int row, int& column) {
      std::vector<int> indexes;
      WriteAttributeHeaders(doc_, view_, indexes, ReportRowTarget{table_, widths_, row, column});
    };
    attributes.write = [this](const RowContext& c, int row, int& column) {
      WriteAttributeValues(view_, attributeIndexes_, ReportRowTarget{table_, widths_, row, column}, c.item);
    };
    columns_.push_back(std::move(attributes));
  }
  if (On(o, &ReportOptions::ColsName)) {
    AddColumn(
        Text(platform::kIdsItemLevelName), o.ColsName, [this](const RowContext& c, int row, int& column) {
          std::string name =
              options_.InclNameAncestry != 0
                  ? doc_.MainHierarchy().GetItemPathText(c.index, doc_.MainHierarchy().GetDepth(c.index))
                  : c.item->line.szName;
          if (c.entry != nullptr && c.entry->series != Series::Forecast && options_.OmitNameSuffix == 0 &&
              !recordType_)
            name += "_" + RowLabel(c);
          PutText(row, column, name, options_.ColsName);
        });
  }
  const StatusSwitches statuses = GetStatusSwitches(doc_, slot);
  const int statusCount =
      statuses.status + statuses.assignedBy + statuses.assignedDate + statuses.viewedBy + statuses.viewedDate;
  if (statusCount > 0) {
    ItemColumn status{{}, 0, {}, statusCount, {}};
    status.writeHeading = [this, &slot](int row, int& column) {
      WriteStatusHeaders(doc_, slot, ReportRowTarget{table_, widths_, row, column});
    };
    status.write = [this, &slot](const RowContext& c, int row, int& column) {
      WriteStatusCells(doc_, slot, c.item, ReportRowTarget{table_, widths_, row, column}, statusColumns_);
    };
    columns_.push_back(std::move(status));
  }
  if (On(o, &ReportOptions::ColsDescription))
    AddItemColumn(Text(platform::kIdsWordDescription), o.ColsDescription,
                  [this](const RowContext& c, int row, int& column) {
                    PutText(row, column, c.item->strDescription, options_.ColsDescription);
                  });
  if (recordType_) {
    const int width = std::max(1, ColumnWidth(o.ColsAttributes));
    AddColumn(Text(platform::kIdsRecordTypeHeading), width,
              [this, width](const RowContext& c, int row, int& column) {
                PutText(row, column, RowLabel(c), width);
              });
  }
  const int paretoWidth = ColumnWidth(o.ColsAttributes);
  if (On(o, &ReportOptions::ParetoList))
    AddItemColumn(Text(kIdsPareto), paretoWidth,
                  [this, paretoWidth](const RowContext& c, int row, int& column) {
                    PutText(row, column, c.item->GetClassLetter(), paretoWidth);
                  });
  const auto paretoShare = [this, paretoWidth](double CItem::*member, Field precision) {
    return [this, paretoWidth, member, precision](const RowContext& c, int row, int& column) {
      if (c.item->nParetoClass < 0) {
        ++column;
        return;
      }
      Put(table_.SetNumber(row, column, c.item->*member / 100.0, 0, options_.*precision), column, paretoWidth)
          .percent = call_.itemReport;
      ++column;
    };
  };
  if (On(o, &ReportOptions::ColsParetoPercentage))
    AddItemColumn(Text(kIdsPercentOfTotal), paretoWidth,
                  paretoShare(&CItem::dParetoPercentage, &ReportOptions::PrecisionParetoPercentage));
  if (On(o, &ReportOptions::ParetoRank))
    AddItemColumn(Text(kIdsRank), paretoWidth,
                  [this, paretoWidth](const RowContext& c, int row, int& column) {
                    if (c.item->nParetoClass >= 0)
                      Put(table_.SetInteger(row, column, c.item->nParetoRank), column, paretoWidth);
                    ++column;
                  });
  if (On(o, &ReportOptions::ColsParetoPercentile))
    AddItemColumn(Text(kIdsCumulativePercent), paretoWidth,
                  paretoShare(&CItem::dParetoPercentile, &ReportOptions::PrecisionParetoPercentile));
  if (On(o, &ReportOptions::ItemCommentsYN))
    AddColumn(Text(platform::kIdsCommentsYesNo), o.ItemCommentsYN,
              [this](const RowContext& c, int row, int& column) {
                if (c.blockRow == 0)
                  PutText(row, column,
                          Text(c.item->comments.empty() ? platform::kIdsWordNo : platform::kIdsWordYes),
                          options_.ItemCommentsYN);
                else
                  ++column;
              });
  if (On(o, &ReportOptions::ItemComments))
    AddItemColumn(Text(platform::kIdsWordComments), 0, [this](const RowContext& c, int row, int& column) {
      app::SheetCell& cell = Put(
          table_.SetText(row, column,
                         c.item->comments.empty() ? std::string() : c.item->comments.front().GetShortText()),
          column, 0);
      cell.comment = true;
      ++column;
    });
  if (On(o, &ReportOptions::ColsUnits))
    AddColumn(Text(platform::kIdsWordUnits), o.ColsUnits, [this](const RowContext& c, int row, int& column) {
      // A converted-units row names its own units; external, explanatory and calculated
      // rows are in their own default units unless they follow the project's.
      if (c.rowType >= 0) {
        const RowDefinition& type = rowTypes_[static_cast<std::size_t>(c.rowType)];
        if (type.kind == kRowKindConverted) return PutText(row, column, type.name, 0);
        if ((type.kind == kRowKindExternal || type.kind == kRowKindExplanatory ||
             type.kind == kRowKindCalculated) &&
            !type.Converts)
          return PutText(row, column, Text(platform::kIdsWordDefault), 0);
      }
      PutText(row, column,
              doc_.ProjectSettings().GetUnitsName(defaultUnits_ ? 0 : doc_.ProjectSettings().UnitsIndex),
              options_.ColsUnits);
    });
  AddSourceAndCollaborationColumns();
  if (!call_.itemReport && doc_.Options().ReportDataMode == app::kOutputModeRuz) AddRuzDateColumns();
  if (seriesRows_) {
    if (On(o, &ReportOptions::ColsFirstHistDate))
      AddItemColumn(Text(platform::kIdsFirstHistoryPeriod), o.ColsFirstHistDate,
                    [this](const RowContext& c, int row, int& column) {
                      PutText(row, column, Label(c.item->GetFirstHistoryPeriod(false)),
                              options_.ColsFirstHistDate);
                    });
    if (On(o, &ReportOptions::ColsLastHistDate))
      AddItemColumn(Text(platform::kIdsLastHistoryPeriod), o.ColsLastHistDate,
                    [this](const RowContext& c, int row, int& column) {
                      PutText(row, column, Label(c.item->GetLastHistoryPeriod(false)),
                              options_.ColsLastHistDate);
                    });
    if (On(o, &ReportOptions::ColsFirstFcastDate))
      AddItemColumn(Text(platform::kIdsFirstForecastPeriod), o.ColsFirstFcastDate,
                    [this, token](const RowContext& c, int row, int& column) {
                      if (c.item->HasForecast())
                        PutText(row, column, Label(c.item->GetFirstForecastPeriod()),
                                options_.ColsFirstFcastDate);
                      else
                        PutMarked(row, column, token, options_.ColsFirstFcastDate, false, true);
                    });
  }
  for (const FitStatisticEntry& statistic : FitStatisticTable()) AddStatistic(statistic);
  if (On(o, &R::ColsModelSpec))
    AddItemColumn(Text(call_.itemReport ? platform::kIdsWordModel : platform::kIdsOutputModel),
                  o.ColsModelSpec, [this](const RowContext& c, int row, int& column) {
                    const std::string model = c.item->GetModelDescription();
                    if (c.statistics && c.fit && !model.empty())
                      PutText(row, column, model, options_.ColsModelSpec);
                    else
                      PutNa(row, column, options_.ColsModelSpec);
                  });
  if (On(o, &R::ColsModelFamily))
    AddItemColumn(Text(platform::kIdsModelFamily), o.ColsModelFamily,
                  [this](const RowContext& c, int row, int& column) {
                    const CModel* model = c.item->line.pModel.get();
                    if (c.statistics && c.fit && model != nullptr)
                      PutText(row, column, model->GetFamilyName(), options_.ColsModelFamily);
                    else
                      PutNa(row, column, options_.ColsModelFamily);
                  });
  // The model's trend and seasonality as yes or no, under the conditions of the model column.
  const auto modelTrait = [this](int heading, Field field, bool (CModel::*trait)() const) {
    if (!On(options_, field)) return;
    AddItemColumn(
        Text(heading), options_.*field, [this, field, trait](const RowContext& c, int row, int& column) {
          const CModel* model = c.item->line.pModel.get();
          if (c.statistics && c.fit && model != nullptr)
            PutText(row, column, Text((model->*trait)() ? platform::kIdsWordYes : platform::kIdsWordNo),
                    options_.*field);
          else
            PutNa(row, column, options_.*field);
        });
  };
  modelTrait(platform::kIdsWordTrend, &R::ColsModelTrended, &CModel::HasTrend);
  modelTrait(platform::kIdsWordSeasonality, &R::ColsModelSeasonal, &CModel::HasSeasonality);
  if (On(o, &R::ColsModelModifier))
    AddItemColumn(Text(platform::kIdsWordChanges), o.ColsModelModifier,
                  [this](const RowContext& c, int row, int& column) {
                    // The script line's model and option modifiers, as the line writer spells them.
                    std::string text;
                    if (c.statistics) {
                      CParsedLine line = c.item->line; // the text is built on a line of its own
                      text = line.GetModifierText(true, false);
                      while (!text.empty() && text.back() == ' ') text.pop_back();
                    }
                    PutText(row, column, text, options_.ColsModelModifier);
                  });
  if (On(o, &R::ColsModelEvent))
    AddItemColumn(Text(platform::kIdsEventHeading), o.ColsModelEvent,
                  [this](const RowContext& c, int row, int& column) {
                    const CItem* schedule = c.statistics ? c.item->GetEventScheduleItem() : nullptr;
                    PutText(row, column, schedule != nullptr ? schedule->line.szName : std::string(),
                            options_.ColsModelEvent);
                  });
  if (On(o, &R::ColsModelMappedHist))
    AddItemColumn(Text(platform::kIdsRowMappedHistory), o.ColsModelMappedHist,
                  [this](const RowContext& c, int row, int& column) {
                    PutText(row, column,
                            Text(c.item->HasMappedHistory() ? platform::kIdsWordYes : platform::kIdsWordNo),
                            options_.ColsModelMappedHist);
                  });
  AddOutOfSampleAndPercentileColumns();
  if (On(o, &R::ColsPpc))
    AddItemColumn(Text(platform::kIdsHelperPeriodsPerCycle), o.ColsPpc,
                  [this](const RowContext& c, int row, int& column) {
                    PutInteger(row, column, c.item->nPpc, options_.ColsPpc);
                  });
  const auto always = [this](int heading, Field field, Field precision,
                             std::function<double(const CItem&)> value, bool needsStatistics) {
    if (!On(options_, field)) return;
    const int width = options_.*field;
    AddItemColumn(
        Text(heading), width,
        [this, width, precision, value, needsStatistics](const RowContext& c, int row, int& column) {
          const double v = value(*c.item);
          if ((needsStatistics && !c.statistics) || v == kMissing || !std::isfinite(v))
            PutNa(row, column, width);
          else
            PutNumber(row, column, v, options_.*precision, width);
        });
  };
  always(
      platform::kIdsTransformation, &R::ColsXform, &R::PrecisionXform,
      [](const CItem& i) { return i.GetPower(); }, true);
  always(
      platform::kIdsLeadTime, &R::ColsLeadTime, &R::PrecisionLeadTime,
      [](const CItem& i) { return i.GetLeadTime(); }, false);
  always(
      platform::kIdsDDLT, &R::ColsDDLT, &R::PrecisionDDLT,
      [](const CItem& i) { return i.GetLeadTimeDemand(); }, false);
  always(
      platform::kIdsSafetyStock, &R::ColsSafetyStock, &R::PrecisionSafetyStock,
      [](const CItem& i) { return i.GetSafetyStockAtLeadTime(); }, true);
  always(
      platform::kIdsReorderPoint, &R::ColsReorderPoint, &R::PrecisionReorderPoint,
      [](const CItem& i) {
        const double stock = i.GetSafetyStockAtLeadTime();
        const double demand = i.GetLeadTimeDemand();
        return stock == kMissing || demand == kMissing ? kMissing : stock + demand;
      },
      true);
}

void Writer::WriteHeadings(int row) {
  int column = kFirstColumn;
  for (const ItemColumn& item : columns_) {
    if (item.writeHeading)
      item.writeHeading(row, column);
    else
      PutText(row, column, item.heading, item.width);
  }
  if (seriesRows_) {
    if (chosen_.empty() && rowTypes_.empty()) return;
    for (int period = marks_.first; period <= marks_.last; ++period) {
      app::SheetCell& cell =
          Put(table_.SetText(row, column + periodColumns_[period - marks_.first], Label(period)),
              column + periodColumns_[period - marks_.first], 0);
      cell.integer = period;
      if (const auto total = yearTotalColumns_.find(period); total != yearTotalColumns_.end()) {
        const std::string text =
            YearTotalHeading(YearIndexOfPeriod(std::max(1, doc_.Calendar().periodsPerYear), period));
        Put(table_.SetText(row, column + total->second, text), column + total->second, 0).emphasis = true;
      }
    }
    if (itemTotalOffset_ >= 0)
      Put(table_.SetText(row, column + itemTotalOffset_, Text(platform::kIdsWordTotal)),
          column + itemTotalOffset_, 0)
          .emphasis = true;
    return;
  }
  if (On(options_, &ReportOptions::ColsFirstHistDate))
    PutText(row, column, Text(platform::kIdsFirstHistoryPeriod), options_.ColsFirstHistDate);
  if (On(options_, &ReportOptions::ColsLastHistDate))
    PutText(row, column, Text(platform::kIdsLastHistoryPeriod), options_.ColsLastHistDate);
  bool firstForecastDate = On(options_, &ReportOptions::ColsFirstFcastDate);
  for (const SeriesEntry* entry : chosen_) {
    if (firstForecastDate && !InHistoryRange(entry->series)) {
      PutText(row, column, Text(platform::kIdsFirstForecastPeriod), options_.ColsFirstFcastDate);
      firstForecastDate = false;
    }
    const auto [from, to] = PeriodRangeOf(entry->series, marks_);
    const int width = entry->series == Series::Forecast
                          ? (On(options_, &ReportOptions::ColsForecast)      ? options_.ColsForecast
                             : On(options_, &ReportOptions::ColsHistoryPlus) ? options_.ColsHistoryPlus
                                                                             : options_.ColsFittedPlus)
                      : entry->series == Series::CorrectedHistory ? options_.ColsForecastHist
                                                                  : options_.*entry->width;
    for (int period = from; period <= to; ++period)
      PutText(row, column, Text(entry->heading) + " " + Label(period), width);
  }
  if (firstForecastDate)
    PutText(row, column, Text(platform::kIdsFirstForecastPeriod), options_.ColsFirstFcastDate);
  for (const RowDefinition& type : rowTypes_)
    for (int period = marks_.firstForecast; period <= marks_.last; ++period)
      PutText(row, column, type.name + " " + Label(period), ColumnWidth(options_.ColsExtType));
}

double Writer::ValueAt(Series series, const ItemValues& item, int period) const {
  const data::ZeltOutputItem& record = item.record;
  const nout::PeriodValues& v = item.periods[static_cast<std::size_t>(period - marks_.first)];
  const bool live = period <= item.itemEnd;
  const auto from = [period](const std::map<int, double>& values) {
    const auto found = values.find(period);
    return found == values.end() ? kMissing : found->second;
  };
  switch (series) {
    case Series::Forecast:
      return live ? v.forecast : kMissing;
    case Series::HistoryPlus:
      if (period <= marks_.lastHistoric) return v.history;
      return live && period >= record.firstFitPeriod + record.fitLength ? v.forecast : kMissing;
    case Series::HistoryOnly:
      return v.history;
    case Series::ForecastHistory:
      return v.forecastHistory;
    case Series::CorrectedHistory:
      return from(item.corrected);
    case Series::FittedPlus:
      return live ? v.fitted : kMissing;
    case Series::Lower:
      return live ? v.lowerLimit : kMissing;
    case Series::Upper:
      return live ? v.upperLimit : kMissing;
    case Series::Stock:
      return live ? v.safety : kMissing;
    case Series::Statistical:
      return live ? v.statForecast : kMissing;
    case Series::Baseline:
      return live ? v.baseline : kMissing;
    case Series::Seasonal:
      return live ? v.seasonalIndex : kMissing;
    case Series::TrendCycle:
      return live ? from(item.trendCycle) : kMissing;
    case Series::Irregular:
      return live ? from(item.irregular) : kMissing;
    case Series::RowType:
      return kMissing; // row types have cells of their own (PutRowTypeCell)
  }
  return kMissing;
}

// Shown as "NA" where the value exists but does not apply: limits and safety stock without
// the statistics condition, seasonal indices of a model without them, and the components of
// an item whose model yields no decomposition (every period of the season range).
bool ShowsNotApplicable(Series series, const RowContext& context, const ItemValues& item, int period,
                        const PeriodMarks& marks) {
  if (series == Series::Lower || series == Series::Upper || series == Series::Stock)
    return !context.statistics;
  const bool inSeason = marks.seasonFrom <= period && period <= marks.seasonTo;
  if (series == Series::Seasonal)
    return !item.record.seasonalExSmModel && item.record.seasonalIndex.contains(period) && inSeason;
  if (series == Series::TrendCycle || series == Series::Irregular) {
    const std::map<int, double>& values = series == Series::TrendCycle ? item.trendCycle : item.irregular;
    return inSeason && period <= item.itemEnd && !values.contains(period);
  }
  return false;
}

// The trend-cycle and irregular parts of the item's history from a working copy smoothed
// automatically; only exponential smoothing and component models have them.
void Decompose(const CScriptDoc& doc, const CItem& item, int index, ItemValues& values) {
  const CModel* model = item.line.pModel.get();
  if (model == nullptr || (model->GetType() != kModelExSm && model->GetType() != kModelComponent)) return;
  if (item.GetHistoryCount(false) <= 0) return;
  CItem copy(item, true);
  PeriodMap seasonal;
  PeriodMap event;
  ForecastExSmReference(copy, index, doc.Calendar().Holdout, values.trendCycle, seasonal, values.irregular,
                        event, true);
  for (std::map<int, double>* part : {&values.trendCycle, &values.irregular})
    std::erase_if(*part,
                  [](const auto& entry) { return entry.second == kMissing || !std::isfinite(entry.second); });
  values.decomposed = true;
}

void Writer::ComputeItemValues(int index, ItemValues& values) const {
  const CItem& item = *doc_.GetItem(index);
  const data::ZeltOutputItem& record = values.record;
  const nout::PresentColumns present = EverySeries(On(options_, &ReportOptions::ColsForecastHist));
  nout::ItemRange range;
  range.firstForecast = std::max(record.firstFitPeriod + record.fitLength, marks_.firstForecast);
  range.indexFrom = marks_.seasonFrom;
  range.indexTo = marks_.seasonTo;
  values.itemEnd = record.discontinued ? std::min(marks_.last, record.discontinuePeriod) : marks_.last;
  values.periods.clear();
  for (int period = marks_.first; period <= marks_.last; ++period)
    values.periods.push_back(nout::ComputePeriodValues(record, present, range, period, false));
  const auto chosen = [this](Series series) {
    return std::any_of(chosen_.begin(), chosen_.end(),
                       [series](const SeriesEntry* e) { return e->series == series; });
  };
  if (chosen(Series::CorrectedHistory)) {
    // The history with mapped history, an outlier's corrected value in its place.
    const CItemHierarchy& hierarchy = doc_.MainHierarchy();
    for (int period = marks_.first; period <= marks_.lastHistoric; ++period) {
      const double value = item.GetHistoryValueWithMapped(period);
      if (value == kMissing || !std::isfinite(value)) continue;
      if (hierarchy.IsOutlierCorrectedAt(index, period)) {
        const double corrected = hierarchy.GetCorrectedHistoryValue(index, period);
        if (corrected == kMissing || !std::isfinite(corrected)) continue;
        values.corrected.emplace(period, corrected);
        values.outlierCorrected.insert(period);
      } else {
        values.corrected.emplace(period, value);
      }
    }
  }
  if (chosen(Series::TrendCycle) || chosen(Series::Irregular)) Decompose(doc_, item, index, values);
  values.rowTypes.clear();
  for (const RowDefinition& type : rowTypes_) {
    PeriodMap typeValues;
    if (doc_.GetMainItemCount() > 0) doc_.MainHierarchy().GetRowValues(index, type, typeValues);
    values.rowTypes.push_back(std::move(typeValues));
  }
}

void Writer::PutRowTypeCell(const RowContext& context, const ItemValues& values, int row, int column,
                            int period, bool& summed, double& value) {
  const RowDefinition& type = rowTypes_[static_cast<std::size_t>(context.rowType)];
  const RowTypeCellFacts facts =
      RowTypeFactsAt(doc_, context.index, type, values.rowTypes[static_cast<std::size_t>(context.rowType)],
                     period, values.itemEnd);
  const int width = ColumnWidth(options_.ColsExtType);
  summed = false;
  switch (ClassifyRowTypeCell(facts)) {
    case RowTypeCellKind::Value:
      Put(table_.SetNumber(row, column, facts.value, 0, options_.PrecisionExtType), column, width);
      summed = true;
      value = facts.value;
      return;
    case RowTypeCellKind::NotApplicable:
      PutNa(row, column, width);
      return;
    case RowTypeCellKind::Placeholder:
      PutMarked(row, column, std::string(), width, false, true);
      return;
    case RowTypeCellKind::Error:
      Put(table_.SetText(row, column, "ERR"), column, width).error = true;
      return;
    case RowTypeCellKind::Empty:
      PutText(row, column, std::string(), width);
      return;
  }
}

void Writer::WriteSeriesRow(const RowContext& context, const ItemValues& item, int row, int column) {
  const SeriesEntry& entry = *context.entry;
  const auto [width, decimals] = WidthAndDecimals(options_, entry);
  double yearSum = 0.0;
  double itemSum = 0.0;
  int yearCount = 0;
  int itemCount = 0;
  bool valueAtYearEnd = false;
  for (int period = marks_.first; period <= marks_.last; ++period) {
    const int at = column + periodColumns_[period - marks_.first];
    valueAtYearEnd = false;
    if (entry.series == Series::RowType) {
      bool summed = false;
      double value = 0.0;
      PutRowTypeCell(context, item, row, at, period, summed, value);
      if (summed) yearSum += value, itemSum += value, ++yearCount, ++itemCount;
    } else if (const double value = ValueAt(entry.series, item, period); value != kMissing) {
      if (ShowsNotApplicable(entry.series, context, item, period, marks_)) {
        int put = at;
        PutNa(row, put, width);
      } else {
        app::SheetCell& cell = Put(table_.SetNumber(row, at, value, 0, decimals), at, width);
        if (entry.series == Series::CorrectedHistory && item.outlierCorrected.contains(period))
          cell.SetTextColour(kCorrectedColour);
        yearSum += value, itemSum += value;
        ++yearCount, ++itemCount;
      }
      valueAtYearEnd = true;
    } else if (ShowsNotApplicable(entry.series, context, item, period, marks_) &&
               InSeasonRange(entry.series)) {
      int put = at;
      PutNa(row, put, width);
    }
    const auto total = yearTotalColumns_.find(period);
    if (total == yearTotalColumns_.end()) continue;
    const int totalColumn = column + total->second;
    if (IsSummed(entry.series) && yearCount > 0)
      Put(table_.SetNumber(row, totalColumn, yearSum, 0, decimals), totalColumn, width).emphasis = true;
    else if ((entry.series == Series::Stock || entry.series == Series::Seasonal) && valueAtYearEnd) {
      int put = totalColumn;
      PutNa(row, put, width);
    }
    yearSum = 0.0;
    yearCount = 0;
  }
  if (itemTotalOffset_ >= 0 && IsSummed(entry.series) && itemCount > 0)
    Put(table_.SetNumber(row, column + itemTotalOffset_, itemSum, 0, decimals), column + itemTotalOffset_,
        width)
        .emphasis = true;
}

void Writer::WritePeriodColumns(const RowContext& context, const ItemValues& values, int row, int column) {
  const CItem& item = *context.item;
  if (On(options_, &ReportOptions::ColsFirstHistDate))
    PutText(row, column, Label(item.GetFirstHistoryPeriod(false)), options_.ColsFirstHistDate);
  if (On(options_, &ReportOptions::ColsLastHistDate))
    PutText(row, column, Label(item.GetLastHistoryPeriod(false)), options_.ColsLastHistDate);
  bool firstForecastDate = On(options_, &ReportOptions::ColsFirstFcastDate);
  const auto writeFirstForecastDate = [&] {
    if (item.HasForecast())
      PutText(row, column, Label(item.GetFirstForecastPeriod()), options_.ColsFirstFcastDate);
    else
      PutMarked(row, column, doc_.Options().NullOutputToken, options_.ColsFirstFcastDate, false, true);
  };
  for (const SeriesEntry* entry : chosen_) {
    if (firstForecastDate && !InHistoryRange(entry->series)) {
      writeFirstForecastDate();
      firstForecastDate = false;
    }
    const auto [from, to] = PeriodRangeOf(entry->series, marks_);
    // History plus forecast shows its history part here; its forecast part is the forecast series.
    const Series series = entry->series == Series::HistoryPlus ? Series::HistoryOnly : entry->series;
    const auto [width, decimals] = WidthAndDecimals(options_, *entry);
    for (int period = from; period <= to; ++period, ++column) {
      const double value = ValueAt(series, values, period);
      if (ShowsNotApplicable(series, context, values, period, marks_) &&
          (value != kMissing || InSeasonRange(series))) {
        int put = column;
        PutNa(row, put, width);
      } else if (value != kMissing) {
        app::SheetCell& cell = Put(table_.SetNumber(row, column, value, 0, decimals), column, width);
        if (series == Series::CorrectedHistory && values.outlierCorrected.contains(period))
          cell.SetTextColour(kCorrectedColour);
      }
    }
  }
  if (firstForecastDate) writeFirstForecastDate();
  RowContext typeContext = context;
  for (std::size_t n = 0; n < rowTypes_.size(); ++n) {
    typeContext.rowType = static_cast<int>(n);
    for (int period = marks_.firstForecast; period <= marks_.last; ++period, ++column) {
      bool summed = false;
      double value = 0.0;
      PutRowTypeCell(typeContext, values, row, column, period, summed, value);
    }
  }
}

ItemValues Writer::PrepareItem(int index) const {
  ItemValues values;
  const CItem* item = doc_.GetItem(index);
  if (item == nullptr) return values;
  values.found = true;
  FillNumericOutputItem(doc_, index, values.record, !defaultUnits_);
  if (On(options_, &ReportOptions::ColsForecastHist)) {
    PeriodMap history;
    item->BuildHistoryMap(history, false, marks_.first, marks_.lastHistoric);
    for (const auto& [period, value] : history)
      if (value != kMissing && std::isfinite(value)) values.record.historyMap.emplace(period, value);
  }
  ComputeItemValues(index, values);
  return values;
}

// The run's worker threads; row types keep to this thread, since their values may be
// worked out through the document's row services (calculated rows and their formulas).
unsigned Writer::PrepareThreads() const {
  if (!rowTypes_.empty()) return 1;
  return platform::WorkerThreadCount(doc_.Options().UseMultiThread != 0);
}

void Writer::WriteItem(int index, const ItemValues& values, int& row) {
  if (!values.found) return;
  const CItem* item = doc_.GetItem(index);
  RowContext context;
  context.item = item;
  context.index = index;
  const bool activeEndItem = item->IsDefinedEndItem() && !item->bInactive;
  context.statistics = IsDefaultHierarchyAndUnits(doc_) || (activeEndItem && !item->dataPath.empty());
  context.fit = doc_.Options().ZeroDemandThreshold < 1 || !item->HasTrailingZeroHistory();
  const int rows = RowsPerItem();
  const int firstRow = row;
  for (int block = 0; block < rows; ++block, ++row) {
    context.blockRow = block;
    context.entry = nullptr;
    context.rowType = -1;
    if (seriesRows_ && static_cast<std::size_t>(block) < chosen_.size()) {
      context.entry = chosen_[static_cast<std::size_t>(block)];
    } else if (seriesRows_ && !rowTypes_.empty()) {
      context.entry = &kRowTypeEntry;
      context.rowType = block - static_cast<int>(chosen_.size());
    }
    int column = kFirstColumn;
    for (const ItemColumn& itemColumn : columns_) {
      const int start = column;
      if (block > 0 && itemColumn.sameOnEveryRow) {
        const app::SheetCell* first = table_.FindCell(firstRow, start);
        if (first != nullptr) table_.PutCopy(row, start, *first);
      } else {
        itemColumn.write(context, row, column);
      }
      column = start + itemColumn.span; // every column takes its place, written or not
    }
    if (seriesRows_ && context.entry != nullptr)
      WriteSeriesRow(context, values, row, column);
    else if (!seriesRows_)
      WritePeriodColumns(context, values, row, column);
    if (call_.rowItems != nullptr) (*call_.rowItems)[row] = index;
  }
}

void Writer::WriteTotalsAcrossItems() {
  if (table_.IsEmpty()) return;
  const int headingRow = table_.GetFirstRow();
  const bool headings = doc_.Options().Headings != 0 || call_.itemReport;
  const int firstData = headings ? headingRow + 1 : headingRow;
  const std::optional<int> typeColumn = headings ? table_.FindTextInRow(headingRow, table_.GetFirstColumn(),
                                                                        Text(platform::kIdsRecordTypeHeading))
                                                 : std::nullopt;
  // Read out once: optimised, GCC cannot see that the optional's value is set where the loop
  // below reads it (-Wmaybe-uninitialized).
  const bool hasTypeColumn = typeColumn.has_value();
  const int typeColumnAt = typeColumn.value_or(0);
  struct Group {
    std::string text;
    std::map<int, std::pair<double, int>> sums;
  };
  std::vector<Group> groups;
  const int lastRow = table_.GetLastRow();
  int currentRow = INT_MIN;
  Group* current = nullptr;
  table_.ForEachCellInRows(firstData, lastRow, [&](int row, int column, const app::SheetCell* cell) {
    if (row != currentRow) {
      currentRow = row;
      current = nullptr;
      if (!table_.ExcludedRows().contains(row)) {
        std::string text;
        if (hasTypeColumn)
          if (const app::SheetCell* type = table_.FindCell(row, typeColumnAt); type != nullptr)
            text = type->text;
        const auto found =
            std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.text == text; });
        current = found != groups.end() ? &*found : &groups.emplace_back(Group{text, {}});
      }
    }
    if (current == nullptr || cell == nullptr || !cell->IsNumber() || cell->notAvailable ||
        cell->placeholder || cell->error)
      return;
    auto& [sum, count] = current->sums[column];
    sum += cell->kind == app::CellKind::Integer ? cell->integer : cell->number;
    ++count;
  });
  int row = lastRow;
  for (const Group& group : groups) {
    ++row;
    for (const auto& [column, total] : group.sums)
      if (total.second > 0)
        Put(table_.SetNumber(row, column, total.first, 0, options_.PrecisionForecast), column,
            ColumnWidth(options_.ColsForecast))
            .emphasis = true;
    table_.SetText(row, table_.GetFirstColumn(), Text(platform::kIdsWordTotal)).emphasis = true;
    if (hasTypeColumn) table_.SetText(row, typeColumnAt, group.text);
  }
}

std::optional<FinishedReport> Writer::Write(const std::vector<int>& items) {
  doc_.BeginProgressWithString(static_cast<int>(items.size()), platform::kIdsPreparingReport);
  PlanSeries();
  PlanPeriods(items);
  PlanItemColumns();
  int row = kFirstRow;
  if (doc_.Options().Headings != 0 || call_.itemReport) WriteHeadings(row++);
  // The items' values are prepared on the worker threads, a block at a time, and their rows
  // written here in the items' order, so the table is the same for any thread count.
  const std::function<ItemValues(std::size_t)> prepare = [this, &items](std::size_t n) {
    return PrepareItem(items[n]);
  };
  const std::function<bool(std::size_t, ItemValues&)> write = [this, &items, &row](std::size_t n,
                                                                                   ItemValues& values) {
    doc_.StepProgress(1);
    WriteItem(items[n], values, row);
    return true;
  };
  // Every write answers true: nothing here can end the rows early.
  [[maybe_unused]] const bool whole =
      platform::ComputeThenWriteInOrder(items.size(), PrepareThreads(), kItemsPerThread, prepare, write);
  FoldWidths();
  if (!call_.itemReport && doc_.Options().Orientation == kOrientationVertical &&
      doc_.Options().ReportDataMode != app::kOutputModeRuz && !table_.IsEmpty()) {
    // Items become columns; every column of the turned table takes the widest width, since
    // its cells come from every column of the rows.
    table_.Transpose();
    int widest = 0;
    for (const auto& [column, width] : widths_) widest = std::max(widest, width);
    widths_.clear();
    for (int column = table_.GetFirstColumn(); column <= table_.GetLastColumn(); ++column)
      widths_[column] = widest;
    // Row r became column r: the items are found by column now, and rows stand for no item.
    if (call_.rowItems != nullptr) {
      if (call_.columnItems != nullptr)
        call_.columnItems->insert(call_.rowItems->begin(), call_.rowItems->end());
      call_.rowItems->clear();
    }
  }
  std::optional<FinishedReport> finished;
  if (!call_.exportFlag || doc_.Options().ExportItems == kExportItemsFinished)
    finished =
        FinishReportTable(view_.columns, view_.applyFilter != 0, view_.rowItems, view_.rowPeriods, table_);
  if (options_.InclItemsTotal != 0) WriteTotalsAcrossItems();
  FoldWidths();
  if (view_.hideRedundancies) app::MarkRepeatedValues(table_, GetLevelCount(doc_));
  doc_.EndProgress();
  return finished;
}

} // namespace

bool UsesSeriesRows(const CScriptDoc& doc, bool itemReport) {
  return doc.Options().RecordBreakUp != 0 ||
         (!itemReport && doc.Options().ReportDataMode == app::kOutputModeRuz);
}

int CountRowsPerItem(const ReportOptions& options, bool seriesRows, int rowTypeCount, bool debugKeys) {
  if (!seriesRows) return 1;
  int rows = rowTypeCount;
  for (const SeriesEntry& entry : kSeriesRows)
    rows += IsChosen(options, entry.series, true, debugKeys) ? 1 : 0;
  return std::max(rows, 1);
}

int GetEarliestForecastStart(const CScriptDoc& doc, const std::vector<int>& items) {
  int earliest = INT_MAX;
  for (const int index : items)
    if (const CItem* item = doc.GetItem(index); item != nullptr && item->GetFitLength() > 0)
      earliest = std::min(earliest, item->GetFirstForecastPeriod());
  return earliest;
}

bool UsesTransactionLayout(const CScriptDoc& doc, const NumericOutputCall& call) {
  if (call.itemReport) return false;
  if (doc.Options().UseXactionLayout != 0) return true;
  const int mode = doc.Options().ReportDataMode;
  return !call.exportFlag && (mode == kOutputModeOdbc || mode == kOutputModeSqlite);
}

NumericOutputResult WriteNumericOutput(CScriptDoc& doc, const CViewSlot& view, const std::vector<int>& items,
                                       app::CSheetTable& table, app::OutputColumnWidths& widths,
                                       const NumericOutputCall& call) {
  NumericOutputResult result;
  if (!UsesTransactionLayout(doc, call)) {
    result.finished = Writer(doc, view, table, widths, call).Write(items);
    return result;
  }
  if (call.rowItems != nullptr) call.rowItems->clear();
  if (doc.Database().Exports().WriteNumericOutputRows(items, call.exportFlag, table, widths, call.rowItems))
    return result;
  doc.AddMessage(Text(platform::kIdsTitleNumericOutput) +
                     ": the transaction layout needs the project database, which this document does not have",
                 -1);
  result.status = -1;
  return result;
}

void RegisterNumericOutputWriter(ReportWriterTable& writers) {
  writers.Register("WriteNumericOutput", [](CScriptDoc& doc, const ReportWriterCall& call) {
    std::vector<int> items;
    if (call.items != nullptr) {
      items = *call.items;
    } else {
      std::vector<int> inScope;
      if (doc.GetMainItemCount() > 0) doc.MainHierarchy().CollectItemsInScope(inScope, call.scope, false, -1);
      FilterOutputItems(doc, inScope, items, kOutputItemsNumericOutput);
    }
    // The window's record keeps what its text outputs reserve, the row map and, for a window,
    // what finishing the output changed in its column settings and row order.
    CViewSlot& slot = doc.ProjectSettings().views[call.kind];
    slot.kind = call.kind;
    slot.outputWidths.clear();
    if (!call.exportFlag) call.rowItems.clear();
    NumericOutputResult result =
        WriteNumericOutput(doc, slot, items, call.table, slot.outputWidths,
                           NumericOutputCall{call.kind == kViewKindItemReport, call.exportFlag,
                                             call.exportFlag ? nullptr : &call.rowItems, nullptr});
    if (result.finished && !call.exportFlag) {
      slot.columns = std::move(result.finished->columns);
      slot.rowItems = std::move(result.finished->rowItems);
      slot.rowPeriods = std::move(result.finished->rowPeriods);
    }
  });
}

} // namespace vantrel
