// The forecast report of the active item as a sheet: the header, one message instead of the
// sections where one applies, and the history and forecast sections with their totals,
// summary rows, marks and footnotes; then its bands. The sections of the model details,
// statistics and evaluations are written by their own fills.
#include "app/document/reports/forecast_report_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_path.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/item_regression_battery.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/items/item_data_errors.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/view_registry.h"
#include "app/document/navigation/item_navigation.h"
#include "app/document/reports/analysis_block_fill.h"
#include "app/document/reports/detail_sections_fill.h"
#include "app/document/reports/expert_analysis_fill.h"
#include "app/document/reports/helper_series_fill.h"
#include "app/document/reports/holdout_tables.h"
#include "app/document/reports/model_detail_fills.h"
#include "app/document/reports/model_details_fill.h"
#include "app/document/reports/outliers_section_fill.h"
#include "app/document/reports/overrides_section_fill.h"
#include "app/document/reports/report_sheet_pen.h"
#include "platform/strings/grid_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Builds the report in three steps: a sheet is sized from the options, one ForecastReportWriter
// fills it, and the banding colours the finished rows by which columns hold values. The writer
// puts down the header, then either a message that ends the report or the sections. The blocks
// share one row cursor passed by reference and the pen's last written row, from which Separate
// works out blank rows, so they have to be called in sheet order. Styles 1 to 4 are fixed
// selections of sections; style 5 reads the individual switches.
constexpr double kMissing = -9999.0;
constexpr std::size_t kLongestShownText = 1000; // longer descriptions are cut with "…"
constexpr int kDiagnosticDigits = 6;            // significant digits of the side-data values

std::string Text(int id) { return platform::GetResourceString(id); }

// One replacement only, so a "%s" inside the name itself stays as typed.
std::string WithName(int id, const std::string& name) { return app::ReplaceFirst(Text(id), "%s", name); }

// Tabs and line breaks become blanks; a text longer than the report shows is cut.
std::string ShownText(const std::string& text) {
  // One byte beyond the limit is kept, which lets the test below tell a longer text from one of
  // exactly 1000 bytes.
  std::string shown = text.substr(0, std::min(text.size(), kLongestShownText + 1));
  for (char& c : shown) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  if (shown.size() > kLongestShownText) {
    // The limit counts bytes, so the cut may fall inside a UTF-8 character. Continuation bytes are
    // stepped over backwards: for a two-byte character at offsets 999 and 1000, the end moves to
    // 999 and the whole character is dropped.
    std::size_t end = kLongestShownText;
    while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) --end;
    shown = shown.substr(0, end) + "\xE2\x80\xA6";
  }
  return shown;
}

// Position of an absolute period in its year.
int PositionInYear(int period, int periodsPerYear) {
  if (periodsPerYear <= 1) return 1;
  // The second modulo keeps the result positive for periods at or before 0. With 12 periods a
  // year, period 13 is position 1, period 0 is position 12 and period -1 is position 11.
  return ((period - 1) % periodsPerYear + periodsPerYear) % periodsPerYear + 1;
}

bool EndsQuarter(int period, int periodsPerYear) {
  // 12 periods give a step of 3 and quarter ends at 3, 6, 9 and 12; 52 give 13. With fewer than
  // eight the step is 1 and each period ends a quarter.
  const int step = std::max(periodsPerYear / 4, 1);
  return PositionInYear(period, periodsPerYear) % step == 0;
}

bool EndsYear(int period, int periodsPerYear) {
  // The lower bound of 1 prevents a modulo by zero; with one period a year each period closes its
  // year.
  return PositionInYear(period, periodsPerYear) % std::max(periodsPerYear, 1) == 0;
}

// Sum, count, minimum and maximum of a column.
struct ColumnSummary {
  double sum = 0;
  int count = 0;
  // The extremes start reversed so that the first value replaces both. For the maximum this has to
  // be lowest(), since min() is the smallest positive double and would win over a column of
  // negative values.
  double minimum = std::numeric_limits<double>::max();
  double maximum = std::numeric_limits<double>::lowest();
  void Add(double value) {
    sum += value;
    ++count;
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
  }
  // An empty column averages 0 while its minimum and maximum are missing; the forecast section
  // tests the count itself to get "NA" for the average too.
  double Average() const { return count == 0 ? 0.0 : sum / count; }
  double Minimum() const { return count == 0 ? kMissing : minimum; }
  double Maximum() const { return count == 0 ? kMissing : maximum; }
};

// Any non-zero value switches a part on; IncludeModelDetails, for one, stores 2.
bool Shown(int value) { return value != 0; }

// The expert's reasoning is written for an item whose family no modifier or event schedule
// decided, with a model or without history.
bool ShowsExpertAnalysis(const CItem& item, bool hasHistory) {
  return !item.line.options.bEvents && item.GetEventScheduleItem() == nullptr &&
         item.line.options.GetModelType() == kModelBase && (item.line.pModel != nullptr || !hasHistory);
}

// The decimals that show the value to its significant digits without trailing zeros.
int TrimmedDecimals(double value, int digits) {
  if (!std::isfinite(value)) return 0;
  const int most = std::clamp(DecimalsForSignificantDigits(value, digits), 0, 12);
  for (int d = 0; d < most; ++d) {
    // Returns the fewest decimals that reproduce the value within a relative tolerance of 1e-12,
    // which is absolute below 1. For 2.5, no decimals fail and one decimal matches, so the answer
    // is 1.
    if (std::fabs(RoundToDecimals(value, d) - value) <= 1e-12 * std::max(1.0, std::fabs(value))) return d;
  }
  return most;
}

// Text wins over the integer and the integer over the double. With none of them set the missing
// marker would be formatted as a number, so callers ask IsSet first.
std::string AttributeText(const AttributeValue& value) {
  if (!value.strValue.empty()) return value.strValue;
  if (value.nValue != -9999) return std::to_string(value.nValue);
  return FormatNumberTrimZeros(value.dValue, 10, false);
}

bool IsSet(const AttributeValue& value) {
  return value.nValue != -9999 || value.dValue != kMissing || !value.strValue.empty();
}

// The banding recognises a section title by a value in column 1 and a content row by one in column
// 2 or 3. Moving a text between these columns therefore changes the colour of its row.
constexpr int kTitleCol = 1;
constexpr int kLabelCol = 2;
constexpr int kSubLabelCol = 3;
constexpr int kNarrowColumnWidth = 10;
constexpr int kWideColumnWidth = 95;

SheetLook PlainLook() {
  SheetLook look;
  look.textColour = MakeColour(0, 0, 0);
  return look;
}

SheetLook WeightedLook(int weight) {
  SheetLook look = PlainLook();
  look.weight = weight;
  return look;
}

// A look of a text that belongs to the value column on its right.
SheetLook OfNextColumn(SheetLook look) {
  // The look is taken by value, so the base look it is derived from keeps its own setting.
  look.ofNextColumn = true;
  return look;
}

// These constants are initialised in the order they stand; kHeading and kMark copy kTitle and
// kPlain and have to follow them.
const SheetLook kPlain = PlainLook();
const SheetLook kTitle = WeightedLook(700);
const SheetLook kValue = WeightedLook(400);
// A period table's column heading, one column left of its values, and a value's mark there.
const SheetLook kHeading = OfNextColumn(kTitle);
const SheetLook kMark = OfNextColumn(kPlain);

// Writes the report into the sheet: the row cursor moves as the fill goes, the last written
// row decides where the blank rows between blocks go.
class ForecastReportWriter {
 public:
  // The decimals go to the pen and are also kept here, because the period tables pass them with
  // each number.
  ForecastReportWriter(CScriptDoc& doc, ReportSheet& sheet, int decimals, int percentDecimals)
      : doc_(doc), pen_(doc, sheet, decimals, percentDecimals), decimals_(decimals) {}

  void FillForecastReport(int& row);

 private:
  void WriteText(int row, int column, const std::string& text, const SheetLook& look) {
    pen_.Text(row, column, text, look);
  }
  // A number that cannot be shown (missing, not finite or too large) is written as "NA".
  void WriteNumberCell(int row, int column, double number, int decimals) {
    pen_.Number(row, column, number, decimals);
  }
  // The blank-row rule: one blank row before a block when the row above was written.
  void Separate(int& row) const { pen_.Separate(row); }
  void FillReportHeader(int& row, int index, const CItem& item);
  // With the debug keys on: the item's attributes, conversion factors, definitions,
  // external data and explanatory variables.
  void FillDiagnosticBlocks(int& row, const CItem& item);
  // One message instead of the sections; true when one was written (or nothing may follow).
  bool FillReportMessage(int& row, int index, const CItem& item);
  void FillReportSections(int& row, int index, const CItem& item);
  void FillHistorySection(int& row, int index, const CItem& item);
  // The rolling evaluation of the item, or of the group, then the static one.
  void FillHoldoutEvaluation(int& row, int index, const CItem& item);
  void FillForecastSection(int& row, int index, const CItem& item);

  CScriptDoc& doc_;
  ReportSheetPen pen_;
  int decimals_;
};

} // namespace

void ForecastReportWriter::FillForecastReport(int& row) {
  const int index = doc_.GetActiveIndex();
  const int mainCount = doc_.GetMainItemCount();
  // Helper items come after the main ones in the index range: with 10 main items and 2 helpers, 10
  // and 11 are helpers and 12 is rejected below.
  const bool helper = index >= mainCount && index < mainCount + doc_.GetHelperItemCount();
  // The early returns leave the cursor untouched, so the sheet keeps its single empty row.
  if (index < 0 || (!helper && index >= mainCount)) return;
  const CItem* item = doc_.GetItem(index);
  if (item == nullptr) return;
  const int kind = item->line.nKind;
  if (!(kind == kLineItem || kind == kLineGroup || IsNonForecastKind(kind))) return;
  FillReportHeader(row, index, *item);
  // The helper series and the read-only collaboration project have fills of their own.
  if (helper) {
    details::FillHelperSeries(pen_, row, *item);
    return;
  }
  // The header is already on the sheet at this point, so a message stands below the item's name
  // and status.
  if (FillReportMessage(row, index, *item)) return;
  FillReportSections(row, index, *item);
}

void ForecastReportWriter::FillReportHeader(int& row, int index, const CItem& item) {
  WriteText(row, kTitleCol, WithName(platform::kIdsReportTitleForItem, ShownText(item.line.szName)), kTitle);
  row += 2;
  if (!item.strDescription.empty()) {
    WriteText(row, kLabelCol, ShownText(item.strDescription), kValue);
    ++row;
  }
  // A helper has no place in the main hierarchy, so its name stands in for the path.
  const std::string path =
      index < doc_.GetMainItemCount() ? doc_.MainHierarchy().GetItemPathText(index, -1) : item.line.szName;
  WriteText(row, kLabelCol, ShownText(path), kValue);
  ++row;
  // The path the end item had in the input, before the levels were reordered.
  if (doc_.RunSession().DebugKeys() && item.IsDefinedEndItem() && !item.dataPath.empty()) {
    ++row;
    // Adds a second blank row when exactly one lies above the cursor. With the path on row 5 the
    // cursor is at 7 here and moves to 8, which leaves rows 6 and 7 blank.
    if (pen_.LastRow() + 1 == row - 1) ++row;
    WriteText(row, kLabelCol,
              WithName(platform::kIdsOriginalHierarchy, ShownText(JoinStrings(item.dataPath, " > "))),
              kTitle);
    ++row;
  }
  Separate(row);
  WriteText(row, kLabelCol, Text(platform::kIdsWordStatus), kTitle);
  WriteText(row, kLabelCol + 2, item.GetStatusName(), kValue);
  ++row;
  if (doc_.Definition().HasFilterTypes()) {
    Separate(row);
    for (std::size_t slot = 0; slot < doc_.Definition().FilterTypes().size(); ++slot) {
      const AttributeValue value = item.GetFilterValue(static_cast<int>(slot));
      // Unset filter values take no row.
      if (!IsSet(value)) continue;
      WriteText(row, kLabelCol, ShownText(doc_.Definition().FilterTypes()[slot]), kPlain);
      WriteText(row, kLabelCol + 2, ShownText(AttributeText(value)), kValue);
      ++row;
    }
  }
  ++row;
  // Gives two blank rows below the header, also when the filter block had nothing to write. With
  // the status on row 8 and no filter types, the cursor is at 10 and moves to 11; with filter
  // types but no values, Separate has already taken a row, the cursor stands at 11 and the test
  // fails.
  if (pen_.LastRow() + 1 == row - 1) ++row;
  if (doc_.RunSession().DebugKeys()) {
    FillDiagnosticBlocks(row, item);
    Separate(row);
    details::FillAnalysisBlock(pen_, row, index, item);
  }
}

// The item's side data as the project holds it, one block per kind; "(*)" marks a name the
// parent project does not know (attributes, definitions) or that came from it (the marked
// conversions and external rows of a collaboration project).
void ForecastReportWriter::FillDiagnosticBlocks(int& row, const CItem& item) {
  const int valueCol = kSubLabelCol + 4;
  // Six significant digits, with trailing zeros trimmed; a missing value still reaches the pen and
  // becomes "NA".
  const auto number = [&](double value) {
    WriteNumberCell(row, valueCol, value, TrimmedDecimals(value, kDiagnosticDigits));
  };
  // Shared by entry and endBlock. The title is written with the first entry, so a kind without
  // data leaves nothing behind; each kind has to end with endBlock, or the next one would appear
  // under its title.
  bool titled = false;
  // Writes the name but leaves the cursor on that row, because the caller still puts the value
  // beside it before moving on.
  const auto entry = [&](int title, const std::string& name, bool marked) {
    if (!titled) {
      WriteText(row, kLabelCol, Text(title), kTitle);
      ++row;
      titled = true;
    }
    WriteText(row, kSubLabelCol, ShownText(marked ? name + "(*)" : name), kPlain);
  };
  const auto endBlock = [&] {
    if (titled) Separate(row);
    titled = false;
  };
  const bool collaboration = doc_.IsCollaborationProject();

  // A pass of its own, since the extra row below comes before the title and must not be added for
  // an item without any filter value.
  bool hasAttributes = false;
  for (std::size_t slot = 0; slot < doc_.Definition().FilterTypes().size(); ++slot)
    hasAttributes = hasAttributes || IsSet(item.GetFilterValue(static_cast<int>(slot)));
  if (hasAttributes) {
    ++row; // the filters' title stands one row below the cursor
    for (std::size_t slot = 0; slot < doc_.Definition().FilterTypes().size(); ++slot) {
      const AttributeValue value = item.GetFilterValue(static_cast<int>(slot));
      if (!IsSet(value)) continue;
      const std::string& name = doc_.Definition().FilterTypes()[slot];
      entry(platform::kIdsWordFilters, name, !doc_.Collaboration().IsParentFilterType(name));
      WriteText(row, valueCol, ShownText(AttributeText(value)), kValue);
      ++row;
    }
    endBlock();
  }

  const std::vector<ExtType>& units = doc_.ProjectSettings().Rows(kRowUnits).rows;
  // Row 0 of the units is not listed. The loop index is also the key into the item's conversion
  // rows.
  for (std::size_t u = 1; u < units.size(); ++u) {
    const auto found = item.conversionRows.Read().find(static_cast<int>(u));
    if (found == item.conversionRows.Read().end()) continue;
    const UnitConversion& conversion = found->second;
    // A row with neither a single factor nor a list of factors counts as absent. With the list
    // alone it is shown, and the missing single factor reads "NA".
    if (conversion.dFactor == kMissing && conversion.factors.empty()) continue;
    entry(platform::kIdsWordConversionFactors, doc_.ProjectSettings().GetUnitsName(static_cast<int>(u)),
          collaboration && units[u].Reserved);
    number(conversion.dFactor);
    ++row;
  }
  endBlock();

  const std::vector<std::string>& ancillaryTypes = doc_.Definition().AncillaryTypes();
  if (const std::vector<double>* ancillary = doc_.Definition().FindAncillaryValues(item.levelKeys)) {
    // Bounded by both lists, so an item that holds fewer values than there are types is not read
    // past its end.
    for (std::size_t a = 0; a < ancillaryTypes.size() && a < ancillary->size(); ++a) {
      const std::string& name = ancillaryTypes[a];
      entry(platform::kIdsWordDefinitions, name, !doc_.Collaboration().IsParentAncillaryType(name));
      number((*ancillary)[a]);
      ++row;
    }
  }
  endBlock();

  // The values at the first period the fit leaves out.
  const int reference = GetForecastOriginPeriod(doc_) + 1;
  // The values are keyed by row index and then by period. A row without any values is left out,
  // while one that merely lacks the reference period is listed with "NA".
  const auto rowBlock = [&](int category, int title, const RowValueMap& values) {
    for (const ExtType& type : doc_.ProjectSettings().Rows(category).rows) {
      const auto found = values.find(type.index);
      if (found == values.end() || found->second.empty()) continue;
      const auto value = found->second.find(reference);
      entry(title, type.name, collaboration && type.Reserved);
      number(value == found->second.end() ? kMissing : value->second);
      ++row;
    }
    endBlock();
  };
  rowBlock(kRowExternal, platform::kIdsWordExternalData, item.externalRows.Read());
  rowBlock(kRowExplanatory, platform::kIdsWordExplanatoryVariables, item.explanatoryRows.Read());
}

bool ForecastReportWriter::FillReportMessage(int& row, int index, const CItem& item) {
  const std::string name = ShownText(item.line.szName);
  // Returns true so that a caller can write the message and end the report in one statement.
  const auto message = [&](const std::string& text, const SheetLook& style) {
    WriteText(row, kLabelCol, text, style);
    ++row;
    return true;
  };
  // The tests run from the strongest reason to the weakest and the first match wins: an excluded
  // item that is also discontinued shows the exclusion message.
  if (item.nExclusion != 0) return message(ItemDataErrorMessage(item.nExclusion, name), kValue);
  const int kind = item.line.nKind;
  if (!(item.bDefined && (kind == kLineItem || kind == kLineGroup)))
    return message(WithName(platform::kIdsNotForecastable, name), kValue);
  // An inactive item counts as dead here only while the option skips such items; the discontinued
  // test beside it applies regardless of that option.
  const bool deadSkipped = item.bInactive && doc_.Options().SkipDeadSKUs != 0;
  if (deadSkipped ||
      doc_.MainHierarchy().IsDiscontinuedBefore(index, doc_.Calendar().LastHistoricPeriod() + 1, false))
    return message(WithName(platform::kIdsItemDiscontinued, name), kTitle);
  // The only way on to the sections: a forecast exists and none is pending. The later tests can
  // rely on one of the two being otherwise.
  if (item.HasForecast() && !item.bForecastPending) return false;
  if (IsNonForecastKind(kind)) return true;
  // Reached when dead items are not skipped, which is why an inactive group was not caught by the
  // discontinued message above.
  if (kind == kLineGroup && item.bHasInactiveDescendant && item.bInactive && doc_.Options().SkipDeadSKUs == 0)
    return message(WithName(platform::kIdsDeadGroupNotForecast, name), kTitle);
  if (item.bForecastPending) return message(WithName(platform::kIdsForecastPending, name), kTitle);
  // No forecast and nothing pending: the report ends with the header alone.
  return true;
}

void ForecastReportWriter::FillReportSections(int& row, int index, const CItem& item) {
  const ReportOptions& r = doc_.Options().ReportSettings;
  const int level = r.Style;
  const bool custom = level == 5;
  const bool hasHistory = item.GetHistoryCount(false) > 0;
  // This note does not replace the sections; a new product's report goes on below it.
  if (doc_.Options().NewProductsForecasting != 0 && !hasHistory) {
    WriteText(row, kLabelCol, WithName(platform::kIdsNewProductNote, ShownText(item.line.szName)), kTitle);
    row += 2;
  }
  // Gates the expert, model, statistics, regression, evaluation and outlier sections together; the
  // history and forecast tables do not depend on it.
  const bool modelSections = CanShowStatistics(doc_);
  const bool fixed2to4 = level >= 2 && level <= 4;
  // The expert's reasoning, for an item whose family no modifier or event schedule decided.
  const bool expertLevel = level == 3 || level == 4 || (custom && Shown(r.InclExpertAnalysis));
  if (modelSections && expertLevel && ShowsExpertAnalysis(item, hasHistory))
    details::FillExpertAnalysis(pen_, row, item, false);
  // An item with history but no model has no details to show; one without history is let through,
  // as for a new product.
  if (modelSections && (item.line.pModel != nullptr || !hasHistory) &&
      (fixed2to4 || (custom && Shown(r.InclModelDetails))))
    details::FillModelDetails(pen_, row, index, item);
  // The compare-forecasts bar's copy of the item, while it holds one.
  const CItem* comparison = doc_.Services().dataSourcesUi->ComparisonItem();
  // The copy is judged by its own history and options, so its analysis may appear where the item's
  // does not, or the other way round.
  if (modelSections && expertLevel && comparison != nullptr &&
      ShowsExpertAnalysis(*comparison, comparison->GetHistoryCount(false) > 0))
    details::FillExpertAnalysis(pen_, row, *comparison, true);
  if (modelSections && hasHistory && (fixed2to4 || (custom && Shown(r.InclWithinSampleStats)))) {
    if (comparison != nullptr)
      details::FillFitStatisticsCompared(pen_, row, index, item, *comparison);
    else
      details::FillFitStatistics(pen_, row, index, item);
  }
  const DynRegrModelDef* regression = item.GetDynRegrModelDef();
  if (modelSections && regression != nullptr) {
    const bool fixed3to4 = level == 3 || level == 4;
    // The two flags decide which batteries are run as well as which are written. The dynamics are
    // left out when the regression definition has Optimize switched on, whatever the style.
    const bool variables = fixed3to4 || (custom && Shown(r.InclRegrBatteryVariables));
    const bool dynamics =
        (fixed3to4 || (custom && Shown(r.InclRegrBatteryDynamics))) && regression->Optimize == 0;
    RegressionBatteries batteries =
        RunRegressionBatteries(item, index, doc_.Calendar().Holdout, variables, dynamics);
    // Each result is moved into its fill, so neither member may be read again afterwards.
    if (variables) details::FillTestBattery(pen_, row, item, std::move(batteries.variables), false);
    if (dynamics) {
      details::FillTestBattery(pen_, row, item, std::move(batteries.dynamics), true);
    } else {
      ++row;
    }
    // The matrix fill takes an item it may change, while this method has a const one; the same
    // index is therefore looked up again in the document.
    CItem* mutableItem = doc_.GetItem(index);
    if (mutableItem != nullptr && (level == 4 || (custom && Shown(r.InclAdvDiagsCorrMatrix))))
      details::FillTermMatrix(pen_, row, *mutableItem, true);
    if (mutableItem != nullptr && (level == 4 || (custom && Shown(r.InclAdvDiagsCovarMatrix))))
      details::FillTermMatrix(pen_, row, *mutableItem, false);
  }
  // The full history table belongs to style 4 among the fixed styles, whereas the forecast table
  // starts at style 1.
  if ((level == 4 || (custom && Shown(r.InclHistorySection))) && hasHistory)
    FillHistorySection(row, index, item);
  if ((level >= 1 && level <= 4) || (custom && Shown(r.InclForecastSection)))
    FillForecastSection(row, index, item);
  if (level == 4 || (custom && Shown(r.InclConvForecastSection))) {
    Separate(row);
    details::WriteConvertedForecast(pen_, row, index, item);
  }
  if (level == 4 || (custom && Shown(r.InclExtTypesSection))) {
    Separate(row);
    details::WriteAdditionalRows(pen_, row, index, item);
  }
  // Safety stock needs real history and either a converted item or the project's default hierarchy
  // and units.
  const bool stockItem = item.nExclusion == 0 && hasHistory &&
                         (item.IsConverted() || doc_.ProjectSettings().IsDefaultHierarchyAndUnits());
  if ((level == 3 || level == 4 || (custom && Shown(r.InclStocksCalcs))) && stockItem) {
    Separate(row);
    details::WriteSafetyStock(pen_, row, index, item);
  }
  // Without stored rolling statistics both evaluations are left out, the static one included.
  if (modelSections && hasHistory && !item.rollStats.empty() &&
      (level == 3 || level == 4 || (custom && Shown(r.ShowRollStats))))
    FillHoldoutEvaluation(row, index, item);
  const CItemHierarchy& hierarchy = doc_.MainHierarchy();
  // Detection or correction, for this item, is enough; the section is not tied to an outlier
  // having been found.
  if (modelSections && hasHistory &&
      ((level >= 1 && level <= 4) || (custom && Shown(r.InclOutliersSection))) &&
      (hierarchy.UsesOutlierDetection(index) || hierarchy.UsesOutlierCorrection(index))) {
    Separate(row);
    details::FillOutliersSection(pen_, row, index, item, true);
  }
  // Overrides appear only while the database is connected, and only if the project has an override
  // mode or fixed override rows.
  if (doc_.Database().Connection().IsConnected() &&
      ((level >= 1 && level <= 4) || (custom && Shown(r.InclOverridesSection))) &&
      (doc_.Options().OverrideMode83 != 0 || GetFixedOverrideRowCount(doc_.Options()) > 0)) {
    Separate(row);
    details::FillOverridesSection(pen_, row, index, item, true);
  }
}

void ForecastReportWriter::FillHoldoutEvaluation(int& row, int index, const CItem& item) {
  Separate(row);
  const bool topDown = item.GetTopDown() || doc_.MainHierarchy().InheritsTopDown(index);
  // A group that is itself forecast top-down is evaluated like a single item, from its own
  // statistics; other groups get the group evaluation.
  if (item.bDefined && item.line.nKind == kLineGroup && !topDown) {
    details::FillGroupRollingEvaluation(pen_, row, index, item);
  } else {
    details::FillRollingEvaluation(pen_, row, item);
  }
  details::FillStaticEvaluation(pen_, row, item);
}

void ForecastReportWriter::FillHistorySection(int& row, int index, const CItem& item) {
  const ReportOptions& r = doc_.Options().ReportSettings;
  const int level = r.Style;
  const bool custom = level == 5 && Shown(r.InclHistorySection);
  const bool showH = Shown(r.ShowHistFitHistory);
  const bool showF = Shown(r.ShowHistFitFCHist);
  // Fitted values need a fitted range. With new-product forecasting on, an adjusted value in the
  // first forecast period is enough.
  const bool hasForecast =
      item.GetFitLength() > 0 || (doc_.Options().NewProductsForecasting != 0 &&
                                  item.HasSeriesValue(kSeriesAdjusted, item.GetFirstForecastPeriod()));
  const bool showT = Shown(r.ShowHistFitFitted) && hasForecast;
  // Quarterly and annual totals are built from the history values, so both columns depend on the
  // history column; quarters also need more than three periods a year.
  const bool showQ = showH && item.nPpy > 3 && (level == 4 || (custom && Shown(r.ShowHistFitQuart)));
  const bool showA = showH && Shown(r.ShowHistFitAnnual);
  // Outlier marks are limited to the default hierarchy and units, and to times when the forecasts
  // are not locked.
  const bool marks =
      doc_.ProjectSettings().IsDefaultHierarchyAndUnits() && !doc_.HierarchyEditing().ForecastsLocked();
  const bool converted = doc_.ProjectSettings().UnitsIndex != 0;

  Separate(row);
  WriteText(row, kTitleCol, Text(platform::kIdsHistoryDataTitle), kTitle);
  row += 2;
  // The title stays on the sheet even when no column is left to fill.
  if (!showH && !showT) return;

  int column = 4;
  int hColumn = 0;
  int qColumn = 0;
  int aColumn = 0;
  int fColumn = 0;
  int tColumn = 0;
  WriteText(row, kLabelCol, Text(platform::kIdsWordDate), kTitle);
  // Shown columns are packed from column 4 in pairs, heading first and values one to the right.
  // With history and fitted values only, the values land in columns 5 and 7. A hidden column keeps
  // index 0, so every write to it has to be guarded by the same flag as its heading.
  const auto heading = [&](bool on, int id, int& valueColumn) {
    if (!on) return;
    WriteText(row, column, Text(id), kHeading);
    valueColumn = column + 1;
    column += 2;
  };
  heading(showH, platform::kIdsWordHistory, hColumn);
  heading(showQ, platform::kIdsPeriodQuarterly, qColumn);
  heading(showA, platform::kIdsPeriodAnnual, aColumn);
  heading(showF, platform::kIdsRowForecastHistory, fColumn);
  heading(showT, platform::kIdsWordFittedValues, tColumn);
  ++row;

  const std::map<int, double>& forecastHistory = GetActiveItemHistoryMap(doc_);
  const int decimals = decimals_;
  const int firstFit = doc_.MainHierarchy().GetFirstFittedPeriod(index);
  const int fitStart = item.GetOrigin() + item.nFitOffset;
  const int fitEnd = item.GetLastFitPeriod();
  ColumnSummary history;
  ColumnSummary fcHistory;
  ColumnSummary fitted;
  double quarterSum = 0;
  double yearSum = 0;
  bool outlierMarked = false;
  for (int p = doc_.Calendar().FirstHistoricPeriod(); p <= doc_.Calendar().LastHistoricPeriod(); ++p) {
    const bool hasValue = item.HasSeriesValue(kSeriesHistory, p);
    const auto fh = forecastHistory.find(p);
    const bool hasFitted = showT && p >= fitStart && p <= fitEnd && item.HasSeriesValue(kSeriesAdjusted, p);
    // Periods with nothing to show take no row, so neighbouring rows need not be neighbouring
    // periods. An entry in the forecast history keeps its period in the table on its own.
    if (!((showH && hasValue) || fh != forecastHistory.end() || hasFitted)) continue;
    WriteText(row, kSubLabelCol, GetPeriodLabel(doc_, p), kValue);
    if (showH) {
      const double value = hasValue ? item.GetSeriesValue(kSeriesHistory, p, converted) : kMissing;
      if (marks && doc_.MainHierarchy().HasOutlierAt(index, p)) {
        WriteText(row, hColumn - 1, "*", kMark);
        outlierMarked = true;
      }
      const bool usable = value != kMissing && std::isfinite(value);
      // Missing or non-finite values stay out of the summaries and the running totals but still
      // show "NA" in their row.
      if (usable) {
        history.Add(value);
        quarterSum += value;
        yearSum += value;
      }
      WriteNumberCell(row, hColumn, usable ? value : kMissing, decimals);
      // Values of 10, 20 and 30 in the first three months put 60 beside the third and start the
      // next quarter from 0. The totals begin with the project's first historic period, so the
      // first one may cover part of a quarter.
      if (showQ && usable && EndsQuarter(p, item.nPpy)) {
        WriteNumberCell(row, qColumn, quarterSum, decimals);
        quarterSum = 0;
      }
      if (showA && usable && EndsYear(p, item.nPpy)) {
        WriteNumberCell(row, aColumn, yearSum, decimals);
        yearSum = 0;
      }
    }
    if (showF && fh != forecastHistory.end()) {
      fcHistory.Add(fh->second);
      WriteNumberCell(row, fColumn, fh->second, decimals);
    }
    // The row may exist because of a fitted value, yet the value is shown and counted only from
    // the hierarchy's first fitted period; earlier rows leave the cell blank.
    if (hasFitted && p >= firstFit) {
      const double value = item.GetSeriesValue(kSeriesAdjusted, p, converted);
      fitted.Add(value);
      WriteNumberCell(row, tColumn, value, decimals);
    }
    ++row;
  }

  // Pairs each switch with its label and the figure it takes from a column. The lambdas capture
  // nothing, which is what lets them convert to plain function pointers.
  const struct {
    int shown;
    int label;
    double (*pick)(const ColumnSummary&);
  } summaries[] = {
      {r.ShowHistFitTotal, platform::kIdsWordTotal, [](const ColumnSummary& s) { return s.sum; }},
      {r.ShowHistFitAvg, platform::kIdsWordAverage, [](const ColumnSummary& s) { return s.Average(); }},
      {r.ShowHistFitMin, platform::kIdsWordMinimum, [](const ColumnSummary& s) { return s.Minimum(); }},
      {r.ShowHistFitMax, platform::kIdsWordMaximum, [](const ColumnSummary& s) { return s.Maximum(); }},
  };
  bool first = true;
  for (const auto& summary : summaries) {
    if (!Shown(summary.shown)) continue;
    // Separates the block once, before the first summary that is switched on; with none on, no
    // blank row is added.
    if (first) Separate(row);
    first = false;
    WriteText(row, kLabelCol, Text(summary.label), kTitle);
    // The quarterly and annual columns get no summary, as their figures are sums already.
    if (showH) WriteNumberCell(row, hColumn, summary.pick(history), decimals);
    if (showF) WriteNumberCell(row, fColumn, summary.pick(fcHistory), decimals);
    if (showT) WriteNumberCell(row, tColumn, summary.pick(fitted), decimals);
    ++row;
  }
  // The footnote explains the asterisk, so it appears only if one was written.
  if (outlierMarked) {
    Separate(row);
    WriteText(row, kLabelCol, Text(platform::kIdsOutlierCorrectedNote), kValue);
    ++row;
  }
}

void ForecastReportWriter::FillForecastSection(int& row, int index, const CItem& item) {
  const ReportOptions& r = doc_.Options().ReportSettings;
  const int s = r.Style;
  const bool custom = s == 5 && Shown(r.InclForecastSection);
  const bool fixed2to4 = s >= 2 && s <= 4;
  const bool fixed1to4 = s >= 1 && s <= 4;
  const bool limits = item.HasForecast();
  // Limits are drawn from style 2 up and only for an item with a forecast of its own.
  const bool showL = (fixed2to4 || (custom && Shown(r.ShowLower))) && limits;
  const bool showW = fixed1to4 || (custom && Shown(r.ShowForecast));
  const bool showU = (fixed2to4 || (custom && Shown(r.ShowUpper))) && limits;
  const bool showG = s == 4 || (custom && Shown(r.ShowStatForecast));
  const bool showB = s == 4 || (custom && Shown(r.ShowBaselineForecast));
  // Quarterly, annual and summary figures are made from the forecast column and disappear with it,
  // even in the custom style.
  const bool showQ = showW && item.nPpy > 3 && (fixed1to4 || (custom && Shown(r.ShowForecastQuart)));
  const bool showA = showW && (fixed1to4 || (custom && Shown(r.ShowForecastAnnual)));
  const bool total = showW && (fixed2to4 || (custom && Shown(r.ShowForecastTotal)));
  const bool average = showW && (fixed2to4 || (custom && Shown(r.ShowForecastAvg)));
  const bool minimum = showW && (fixed2to4 || (custom && Shown(r.ShowForecastMin)));
  const bool maximum = showW && (fixed2to4 || (custom && Shown(r.ShowForecastMax)));
  // Style 1 shows the quarterly and annual columns but no summary block.
  const bool summaries = s > 1 && (total || average || minimum || maximum || showQ || showA);
  const bool converted = doc_.ProjectSettings().UnitsIndex != 0;

  Separate(row);
  const std::string title = converted ? app::ReplaceFirst(Text(platform::kIdsForecastInUnitsTitle), "%s",
                                                          doc_.ProjectSettings().GetUnitsName())
                                      : Text(platform::kIdsForecastTitle);
  WriteText(row, kTitleCol, title, kTitle);
  row += 2;
  if (!showW && !showU && !showL && !showG && !showB) return;

  int column = 4;
  int lColumn = 0;
  int wColumn = 0;
  int qColumn = 0;
  int aColumn = 0;
  int uColumn = 0;
  int gColumn = 0;
  int bColumn = 0;
  WriteText(row, kLabelCol, Text(platform::kIdsWordDate), kTitle);
  const auto heading = [&](bool on, const std::string& text, int& valueColumn) {
    if (!on) return;
    WriteText(row, column, text, kHeading);
    valueColumn = column + 1;
    column += 2;
  };
  // The calls fix the column order. With all seven switched on, the pairs run from column 4 to 17,
  // which is where the larger number in ForecastReportColumnCount comes from.
  heading(showL, details::WithPercentile(platform::kIdsLowerLimitHeading, item.GetLowerPercentile()),
          lColumn);
  heading(showW, Text(platform::kIdsForecastHeading), wColumn);
  heading(showQ, Text(platform::kIdsPeriodQuarterly), qColumn);
  heading(showA, Text(platform::kIdsPeriodAnnual), aColumn);
  heading(showU, details::WithPercentile(platform::kIdsUpperLimitHeading, item.GetUpperPercentile()),
          uColumn);
  heading(showG, Text(platform::kIdsStatisticalForecastHeading), gColumn);
  heading(showB, Text(platform::kIdsBaselineHeading), bColumn);
  ++row;

  // The totals of the quarter and year the forecast starts in include their history.
  const int firstForecast = item.GetFirstForecastPeriod();
  double quarterSum = 0;
  double yearSum = 0;
  if (showQ || showA) {
    // Both sums restart at each quarter and year end, so what is left belongs to the open quarter
    // and year. With monthly data and a forecast from June, the quarter starts with April and May
    // and the year with January to May. Missing history adds 0.
    for (int p = item.GetOrigin(); p < firstForecast; ++p) {
      const double value =
          item.HasSeriesValue(kSeriesHistory, p) ? item.GetSeriesValue(kSeriesHistory, p, converted) : 0.0;
      const double usable = (value == kMissing || !std::isfinite(value)) ? 0.0 : value;
      quarterSum += usable;
      yearSum += usable;
      if (EndsQuarter(p, item.nPpy)) quarterSum = 0;
      if (EndsYear(p, item.nPpy)) yearSum = 0;
    }
  }

  const int decimals = decimals_;
  const int last = doc_.MainHierarchy().GetLastForecastPeriod(index);
  ColumnSummary forecast;
  bool marked = false;
  for (int p = firstForecast; p <= last; ++p) {
    // A period without an adjusted value takes no row and adds nothing, but does not end the
    // table.
    if (!item.HasSeriesValue(kSeriesAdjusted, p)) continue;
    const double t = item.GetSeriesValue(kSeriesAdjusted, p, converted);
    // An unusable value stays out of the totals and summaries; the pen still shows it as "NA".
    const bool usable = t != kMissing && std::isfinite(t);
    if (usable) {
      forecast.Add(t);
      quarterSum += t;
      yearSum += t;
    }
    WriteText(row, kSubLabelCol, GetPeriodLabel(doc_, p), kValue);
    if (showL) WriteNumberCell(row, lColumn, item.GetLowerLimit(p, true), decimals);
    if (showW) {
      WriteNumberCell(row, wColumn, t, decimals);
      // One mark per value, in this order: time fence, the item's own override, then an inherited
      // one. A fenced period that also has an override shows "t".
      const char* mark = doc_.MainHierarchy().IsInTimeFence(index, p) ? "t"
                         : item.HasOverride(p)                        ? "*"
                         : item.HasInheritedOverride(p)               ? "\xE2\x80\xA1"
                                                                      : nullptr;
      if (mark != nullptr) {
        WriteText(row, wColumn - 1, mark, kMark);
        marked = true;
      }
    }
    // The quarter closes by its position alone, whether or not this period's value was usable.
    if (showQ && EndsQuarter(p, item.nPpy)) {
      WriteNumberCell(row, qColumn, quarterSum, decimals);
      quarterSum = 0;
    }
    if (showA && EndsYear(p, item.nPpy)) {
      WriteNumberCell(row, aColumn, yearSum, decimals);
      yearSum = 0;
    }
    if (showU) WriteNumberCell(row, uColumn, item.GetUpperLimit(p, true), decimals);
    if (showG) {
      // The statistical forecast is read up to the item's last period; beyond it, or without a
      // value, the column shows 0 rather than "NA".
      const double g = p <= item.GetLastPeriod(true) && item.HasSeriesValue(kSeriesStatistical, p)
                           ? item.GetSeriesValue(kSeriesStatistical, p, converted)
                           : 0.0;
      WriteNumberCell(row, gColumn, g, decimals);
    }
    if (showB) {
      const double b =
          item.HasSeriesValue(kSeriesBaseline, p) ? item.GetSeriesValue(kSeriesBaseline, p, converted) : 0.0;
      WriteNumberCell(row, bColumn, b, decimals);
    }
    ++row;
  }

  if (summaries) {
    Separate(row);
    // Writes into the forecast column without a check. The four flags all require that column to
    // be shown, so its index is set whenever a row is on.
    const auto summaryRow = [&](bool on, int label, double value) {
      if (!on) return;
      WriteText(row, kLabelCol, Text(label), kTitle);
      WriteNumberCell(row, wColumn, value, decimals);
      ++row;
    };
    summaryRow(total, platform::kIdsWordTotal, forecast.sum);
    summaryRow(average, platform::kIdsWordAverage, forecast.count == 0 ? kMissing : forecast.Average());
    summaryRow(minimum, platform::kIdsWordMinimum, forecast.Minimum());
    summaryRow(maximum, platform::kIdsWordMaximum, forecast.Maximum());
  }
  // Any mark brings both override notes, and the time-fence note as well when the project uses
  // one, regardless of which marks were drawn.
  if (marked) {
    Separate(row);
    if (doc_.Options().UseTimeFence != 0) {
      WriteText(row, kLabelCol, Text(platform::kIdsTimeFencedNote), kValue);
      ++row;
    }
    WriteText(row, kLabelCol, Text(platform::kIdsDirectOverrideNote), kValue);
    ++row;
    WriteText(row, kLabelCol, Text(platform::kIdsRelatedOverrideNote), kValue);
    ++row;
  }
}

int ForecastReportColumnCount(const ReportOptions& r) {
  // Compares the switches alone. If one of the seven column pairs is off, at most six are left,
  // and they end at column 15.
  const bool allForecastColumns = r.InclForecastSection != 0 && r.ShowForecast != 0 && r.ShowLower != 0 &&
                                  r.ShowUpper != 0 && r.ShowStatForecast != 0 &&
                                  r.ShowBaselineForecast != 0 && r.ShowForecastQuart != 0 &&
                                  r.ShowForecastAnnual != 0;
  return (r.Style == 4 || (r.Style == 5 && allForecastColumns)) ? 17 : 15;
}

ReportSheet MakeReportSheet(int columns) {
  ReportSheet sheet(columns);
  sheet.SetRowCount(1);
  // From column 3 on the odd columns are wide and the even ones narrow, matching the tables' pairs
  // of a narrow heading or mark column and a wide value column. Column 0 is left as it is.
  for (int c = 1; c < sheet.ColumnCount(); ++c)
    sheet.SetColumnWidth(c, (c >= 3 && c % 2 == 1) ? kWideColumnWidth : kNarrowColumnWidth);
  return sheet;
}

ReportSheet MakeForecastReportSheet(const CScriptDoc& doc) {
  return MakeReportSheet(ForecastReportColumnCount(doc.Options().ReportSettings));
}

void FillForecastReportSheet(CScriptDoc& doc, ReportSheet& sheet, int decimals) {
  // Rows are numbered from 1, and this cursor is the one passed down through all the fills.
  int row = 1;
  // The rows that show a helper series are the fill's to map again.
  GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindForecastReport).rowItems.clear();
  const int percentDecimals =
      GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindForecastReport).percentPrecision;
  ForecastReportWriter(doc, sheet, decimals, percentDecimals).FillForecastReport(row);
  // The cursor decides the final height, so a fill that moved it without writing still adds rows.
  sheet.SetRowCount(row);
}

// A band for every section title, alternating bands for the rows of each section, white
// rows between them.
void BandForecastReportSheet(ReportSheet& sheet) {
  const int last = sheet.ColumnCount();
  if (last == 0) return;
  // The look for everything that is not a title row; the alternating bands below are copies of it
  // with another colour.
  SheetLook plain;
  plain.interior = kReportWhite;
  plain.unbrokenBand = true;
  SheetLook header;
  header.interior = kReportHeaderColour;
  bool bandA = true;
  for (int row = 1; row <= sheet.RowCount(); ++row) {
    // Judged by the cells' contents, so the banding has to run after the fill. A row whose first
    // value stands right of column 3 counts as blank.
    const bool title = sheet.HasValue(row, kTitleCol);
    const bool label = sheet.HasValue(row, kLabelCol) || sheet.HasValue(row, kSubLabelCol);
    if (title) {
      sheet.ApplyLook(row, kTitleCol, last, header);
      bandA = true;
      continue;
    }
    if (!label) {
      sheet.ApplyLook(row, 0, last, plain);
      // Blank rows restart the alternation as titles do. A title, two rows, a blank and a further
      // row come out as header, A, B, white, A.
      bandA = true;
      continue;
    }
    // White goes over the whole row first and the band over it from column 2, which leaves the
    // title column as a white margin. The other order would wipe out the band.
    sheet.ApplyLook(row, kTitleCol, last, plain);
    SheetLook band = plain;
    band.interior = bandA ? kReportBandAColour : kReportBandBColour;
    sheet.ApplyLook(row, kLabelCol, last, band);
    bandA = !bandA;
  }
}

ReportSheet BuildForecastReportSheet(CScriptDoc& doc) {
  ReportSheet sheet = MakeForecastReportSheet(doc);
  // The sheet is sized before the fill because the number of columns depends on the report
  // options; the decimals come from the forecast report's own view slot.
  FillForecastReportSheet(doc, sheet,
                          GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindForecastReport).decimals);
  BandForecastReportSheet(sheet);
  return sheet;
}

void IncludeModelDetails(ReportOptions& report) {
  // Style 2 is the lowest fixed style with model details; styles 2 to 4 show them already and stay
  // as they are.
  if (report.Style == 1) report.Style = 2;
  // In the custom style the switch is set only if it was off, so a setting the user already has is
  // not overwritten.
  if (report.Style == 5 && report.InclModelDetails == 0) {
    report.InclModelDetails = 2;
    report.InclModelDetailsAny = 1;
  }
}

} // namespace vantrel
