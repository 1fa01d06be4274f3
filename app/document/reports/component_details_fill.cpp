// The component-model details: the definition's starting point, trend, seasonal indexes and
// event indexes, each by its mode, with the automatic estimates an exponential-smoothing fit
// of a working copy of the item gives, and the trend's basis.
#include <algorithm>
#include <map>
#include <string>

#include "app/core/items/item.h"
#include "app/core/items/item_component_estimates.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/series_numbers.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

constexpr int kModeCol = 5;
constexpr int kComponentValueCol = 7;
// Used by WriteEvents when the report options give no positive precision for the indexes.
constexpr int kDefaultIndexDecimals = 2;

// The row's value is left empty when it is kMissingValue (no estimate, no value given).
void ModeRow(ReportSheetPen& pen, int& row, int heading, int mode, double value = kMissingValue) {
  pen.Text(row, kReportLabelCol, Text(heading), ReportTitleLook());
  // A mode of 0 stands for no text, so the mode cell stays empty while the heading is still
  // written and the row still moves on.
  if (mode != 0) pen.Text(row, kModeCol, Text(mode), ReportValueLook());
  if (value != kMissingValue) pen.Significant(row, kComponentValueCol, value, ModelPrecision(pen.Doc()));
  ++row;
}

// Gives the string id for an event mode, or 0 for a mode it does not know; WriteEvents then leaves
// out the bracketed suffix instead of looking up a text for 0.
int EventModeText(int mode) {
  switch (mode) {
    case 0:
      return ids::kIdsNoneWord;
    case 1:
      return ids::kIdsWordAutomatic;
    case 2:
      return ids::kIdsWordUserDefined;
    case 3:
      return ids::kIdsUserAdditive;
    case 4:
      return ids::kIdsUserMultiplicative;
    default:
      return 0;
  }
}

// Writes one row whatever the starting point type is, so the trend that follows begins one row
// further down in every case. The value comes from the definition (type 0), from the automatic fit
// (type 1) or from the item's history (type 2); the remaining types show no value.
void WriteStartingPoint(ReportSheetPen& pen, int& row, const CompModelDef& def,
                        const ComponentEstimates& auto_, const CItem& item) {
  const int last = pen.Doc().Calendar().LastHistoricPeriod();
  switch (def.StartingPointType) {
    case 0:
      ModeRow(pen, row, ids::kIdsStartingPoint, ids::kIdsWordUserDefined, def.StartingPointValue);
      break;
    case 1:
      // The level exists only after a successful fit. Without one the missing marker is passed on,
      // and ModeRow then leaves the value cell empty.
      ModeRow(pen, row, ids::kIdsStartingPoint, ids::kIdsLevelWord,
              auto_.fitted ? auto_.level : kMissingValue);
      break;
    case 2:
      // The presence of a history value is tested before it is read, so an item without history in
      // the last historic period gets an empty cell.
      ModeRow(pen, row, ids::kIdsStartingPoint, ids::kIdsLastHistoricalValue,
              item.HasSeriesValue(kSeriesHistory, last) ? item.GetSeriesValue(kSeriesHistory, last, true)
                                                        : kMissingValue);
      break;
    case 3:
    case 4:
      ModeRow(pen, row, ids::kIdsStartingPoint, ids::kIdsLevelWord);
      break;
    default:
      ModeRow(pen, row, ids::kIdsStartingPoint, 0);
      break;
  }
}

// Writes the trend's mode and value, then up to two more rows for a curved trend. The automatic
// types take their value from the fit, the others from the definition.
void WriteTrend(ReportSheetPen& pen, int& row, const CompModelDef& def, const ComponentEstimates& auto_) {
  const double automatic = auto_.fitted ? auto_.trend : kMissingValue;
  switch (def.TrendType) {
    case 0:
      // No trend is a known value and not a missing one: 0.0 differs from the missing marker, so a
      // zero is printed.
      ModeRow(pen, row, ids::kIdsTrendWord, ids::kIdsNoneWord, 0.0);
      break;
    case 1:
      ModeRow(pen, row, ids::kIdsTrendWord, ids::kIdsLinearAutomatic, automatic);
      break;
    case 3:
      ModeRow(pen, row, ids::kIdsTrendWord, ids::kIdsCurvedAutomatic, automatic);
      break;
    case 2:
      ModeRow(pen, row, ids::kIdsTrendWord, ids::kIdsLinearUser, def.TrendValue);
      break;
    case 4:
      ModeRow(pen, row, ids::kIdsTrendWord, ids::kIdsCurvedUser, def.TrendValue);
      break;
    default:
      ModeRow(pen, row, ids::kIdsTrendWord, ids::kIdsWordUserDefined, def.TrendValue);
      break;
  }
  const bool curved = def.TrendType == 3 || def.TrendType == 4;
  // The percent and factor rows belong to the curved types 3 and 4 and are written only when a fit
  // was made; otherwise the row cursor stays right below the trend row.
  if (!curved || !auto_.fitted) return;
  // The definition holds a percentage and the sheet shows a ratio: 85 becomes 0.85 and is labelled
  // as damping, while 100 becomes 1.0 and is already labelled as growth.
  const double percent = def.TrendPercent / 100.0;
  pen.Text(row, kReportSubLabelCol, Text(ids::kIdsPercentWord), ReportValueLook());
  pen.Number(row, kModeCol, percent, pen.PercentDecimals());
  ++row;
  pen.Text(row, kReportSubLabelCol, Text(percent >= 1.0 ? ids::kIdsGrowthFactor : ids::kIdsDampingFactor),
           ReportValueLook());
  // The label was chosen from the percentage, but the number shown here is the definition's Phi.
  pen.Number(row, kModeCol, def.Phi, pen.PercentDecimals());
  ++row;
}

// Writes the seasonal heading with its mode, then the block of indexes. Mode 0 ends after the
// heading row.
void WriteSeasonal(ReportSheetPen& pen, int& row, const CItem& item, const CompModelDef& def,
                   const ComponentEstimates& auto_) {
  const int mode = def.SeasIndices;
  pen.Text(row, kReportLabelCol, Text(ids::kIdsSeasonalIndexes), ReportTitleLook());
  pen.Text(row, kModeCol,
           Text(mode == 0   ? ids::kIdsNoneWord
                : mode == 1 ? ids::kIdsWordAutomatic
                            : ids::kIdsWordUserDefined),
           ReportValueLook());
  ++row;
  if (mode == 0) return;
  // User-defined indexes (mode 2) come from the definition and automatic ones from the fit. The
  // reference avoids copying the map; both sources outlive this call.
  const std::map<int, double>& indexes = mode == 2 ? def.seasonalIndices : auto_.seasonal;
  // The item's periods per cycle set the length of the block. The clamp turns a negative count
  // into 0 and keeps a very large one within the table limit.
  const int count = std::clamp(item.nPpc, 0, kMaxTableRows);
  WriteIndexBlock(pen, row, kReportSubLabelCol, item, item.nPpc, count, indexes);
}

// Writes the event heading and one row per event code. Nothing is written, and the row does not
// move, when the definition names no event helper or the mode is 0.
void WriteEvents(ReportSheetPen& pen, int& row, const CompModelDef& def, const ComponentEstimates& auto_) {
  const int mode = def.EventIndices;
  if (def.EventName.empty() || mode == 0) return;
  // Only mode 3 is additive; automatic events (mode 1) share the multiplicative heading with modes
  // 2 and 4.
  std::string heading = Text(mode == 3 ? ids::kIdsAdditiveEventsIn : ids::kIdsMultiplicativeEventsIn);
  heading += " " + CellText(def.EventName);
  if (const int text = EventModeText(mode); text != 0) heading += " (" + Text(text) + ")";
  pen.Text(row, kReportLabelCol, heading, ReportTitleLook());
  // The link must be made before the row moves on, since it belongs to the heading that names the
  // helper.
  LinkRowToHelper(pen, row, def.EventName);
  ++row;
  // Modes 2 to 4 are the user's own indexes, kept in the definition; mode 1 takes those of the
  // fit.
  const std::map<double, double>& indexes = mode >= 2 && mode <= 4 ? def.eventIndices : auto_.events;
  const int decimals = pen.Doc().Options().ReportSettings.PrecisionSeasIndexes > 0
                           ? pen.Doc().Options().ReportSettings.PrecisionSeasIndexes
                           : kDefaultIndexDecimals;
  int written = 0;
  for (const auto& [code, index] : indexes) {
    // Code 0 gets no row. It is tested first, so it does not use up one of the kMaxTableRows
    // places either.
    if (code == 0.0 || ++written > kMaxTableRows) continue;
    pen.Text(row, kReportSubLabelCol, EventCodeLabel(pen.Doc(), code), ReportValueLook());
    pen.Number(row, kModeCol, index, decimals);
    ++row;
  }
  pen.Separate(row);
}

// Adds the figure the trend was based on, for trend types 2 to 4 only: the total of the forecasts
// when CustomTrendType is 3, the current year when it is 4. Any other basis adds no row.
void WriteTrendBasis(ReportSheetPen& pen, int& row, const CompModelDef& def) {
  if (def.TrendType < 2 || def.TrendType > 4) return;
  if (def.CustomTrendType == 3) {
    pen.Text(row, kReportLabelCol, Text(ids::kIdsSumOfForecasts), ReportTitleLook());
    pen.Number(row, kModeCol, def.TrendTotalForecast, pen.Decimals());
    ++row;
  } else if (def.CustomTrendType == 4) {
    pen.Text(row, kReportLabelCol, Text(ids::kIdsCurrentYear), ReportTitleLook());
    pen.Number(row, kModeCol, def.TrendCurrentYear, pen.Decimals());
    ++row;
  }
}

} // namespace

// Writes the title and the model description, then hands the row cursor from one section writer to
// the next. An item without a component definition leaves the sheet and both cursors untouched.
void FillComponentDetails(ReportSheetPen& pen, int& row, int& column, int itemIndex, const CItem& item) {
  const CompModelDef* def = item.GetComponentModelDef();
  if (def == nullptr) return;
  // The column cursor is moved for the title and description and put back at the end, so the
  // caller finds it where it was.
  const int saved = column;
  column = kReportLabelCol;
  pen.Text(row, column, Text(ids::kIdsFamilyComponent) + " - " + CellText(def->name), ReportTitleLook());
  ++row;
  column = kReportSubLabelCol;
  pen.Text(row, column, CellText(item.GetModelDescription()), ReportValueLook());
  ++row;
  ComponentEstimates automatic;
  const bool estimate = def->StartingPointType == 1 || def->TrendType == 1 || def->SeasIndices == 1 ||
                        (!def->EventName.empty() && def->EventIndices == 1);
  if (estimate)
    automatic = BuildExpertModels(item, itemIndex, pen.Doc().Calendar().Holdout, def->EventName,
                                  def->EventIndices == 3 ? 1 : 2);
  // Each section starts where the previous one left the row, so the order of these calls is the
  // order on the sheet.
  WriteStartingPoint(pen, row, *def, automatic, item);
  WriteTrend(pen, row, *def, automatic);
  WriteSeasonal(pen, row, item, *def, automatic);
  WriteEvents(pen, row, *def, automatic);
  WriteTrendBasis(pen, row, *def);
  column = saved;
}

} // namespace vantrel::details
