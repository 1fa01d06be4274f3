// The exponential-smoothing details: the event line, the line on how the confidence limits
// scale and, at the detailed levels, the weight table, the seasonal indexes (three or four
// per row with their period labels) and the event indexes of the fitted model.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/core/items/component_model.h"
#include "app/core/items/item.h"
#include "app/core/items/model_exsm.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/values/formula_value.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

// Writes the detail rows of a smoothing model. FillExSmDetails packs the model, the item and three
// flags into one view and passes it to the writers in sheet order, each moving the shared row
// cursor past what it wrote. Reports below the detailed levels stop after the two description
// lines. Seasonal indexes are first collected by cycle position and then laid out as a grid by
// WriteIndexBlock, which stands outside the unnamed namespace and works from a plain position map.
constexpr int kMonthly = 12;

// Holds references, so it lives no longer than the FillExSmDetails call that builds it. The
// simplified flag comes from the item's smoothing state, not from the model; it changes how nXsi
// is read and suppresses the event table.
struct ExSmView {
  const CModelExSm& model;
  const CItem& item;
  bool usesEvents;
  bool simplified;
  bool seasonal;
};

void WriteEventLine(ReportSheetPen& pen, int& row, int column, const ExSmView& v) {
  if (!v.usesEvents) return;
  const std::string& schedule = v.item.line.options.szEvents;
  std::string text =
      Text(v.model.xseasonal == 1 ? ids::kIdsAdditiveEventsIn : ids::kIdsMultiplicativeEventsIn);
  text += " " + schedule;
  // A schedule counts as found from index 1 up; otherwise the name is still written, with a note
  // in brackets and no link.
  const bool found = FindHelperIndex(pen.Doc(), schedule) > 0;
  if (!found) text += " (" + Text(ids::kIdsNotFoundWord) + ")";
  pen.Text(row, column, CellText(text), ReportValueLook());
  // The link has to be set before the cursor moves, so that it lands on the row just written.
  if (found) LinkRowToHelper(pen, row, schedule);
  ++row;
}

void WriteLimitsLine(ReportSheetPen& pen, int& row, int column, const ExSmView& v) {
  int id = 0;
  // An iVariance of 1 has a sentence only for a seasonal model, 2 has one either way, and other
  // values leave the id at 0 and the row unused.
  if (v.model.iVariance == 1 && v.seasonal) id = ids::kIdsLimitsByIndexes;
  if (v.model.iVariance == 2) id = v.seasonal ? ids::kIdsLimitsByIndexesAndLevel : ids::kIdsLimitsByLevel;
  std::string text = id != 0 ? Text(id) : std::string();
  // Line breaks go before the emptiness test, so a text made of breaks alone takes no row.
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  if (!text.empty()) {
    pen.Text(row, column, text, ReportValueLook());
    ++row;
  }
}

void WriteWeightTable(ReportSheetPen& pen, int& row, int column, const ExSmView& v) {
  const int digits = ModelPrecision(pen.Doc());
  pen.Text(row, kReportLabelCol, Text(ids::kIdsComponentHeading), ReportTitleLook());
  pen.Text(row, 4, Text(ids::kIdsSmoothingWeights), ReportHeadingLook());
  pen.Text(row, 8, Text(ids::kIdsFinalValue), ReportHeadingLook());
  ++row;
  // The weight stands two columns right of the label and the final value six; a null pointer
  // leaves the final value blank for components that have none to show.
  const auto weightRow = [&](int label, double weight, const double* final) {
    pen.Text(row, column, Text(label), ReportValueLook());
    pen.Significant(row, column + 2, weight, digits);
    if (final != nullptr) pen.Significant(row, column + 6, *final, digits);
    ++row;
  };
  const exsm& m = v.model;
  weightRow(ids::kIdsLevelWord, m.a, &v.item.smState.level);
  if (m.trend != 0) weightRow(ids::kIdsTrendWord, m.b, &v.item.smState.trend);
  // The weight d has two roles chosen by the trend type: damping for 2, growth for 3. A trend of 1
  // shows the trend weight alone.
  if (m.trend == 2) weightRow(ids::kIdsDampingWord, m.d, nullptr);
  if (m.trend == 3) weightRow(ids::kIdsGrowthWord, m.d, nullptr);
  if (v.seasonal && !v.simplified) weightRow(ids::kIdsSeasonalWord, m.c, nullptr);
  // The weight cx feeds this row and the events row below; both appear when the seasonality is
  // simplified and a schedule is in use.
  if (v.simplified && m.xseasonal != 0) weightRow(ids::kIdsSimplifiedSeasonal, m.cx, nullptr);
  if (v.usesEvents && m.xseasonal != 0) weightRow(ids::kIdsEventsWord, m.cx, nullptr);
}

// The label of a row of seasonal indexes from `first` to `last` (1-based positions).
std::string IndexRowLabel(const CScriptDoc& doc, const CItem& item, int ppc, int first, int last) {
  // Monthly rows hold three positions, hence first + 2: the row that starts at 4 is labelled with
  // periods 4 and 6.
  if (ppc == kMonthly && doc.Options().GenericDates == 0)
    return app::FormatPeriodOfYearLabel(first, kMonthly, doc.LabelStyle()) + " - " +
           app::FormatPeriodOfYearLabel(first + 2, kMonthly, doc.LabelStyle());
  char range[64];
  if (ppc == kMonthly) {
    // The numbers are padded to the width of the periods per year, so with 12 of them the second
    // row reads 04-06.
    const char* form = item.nPpy < 10 ? " %d-%d" : item.nPpy < 100 ? " %.2d-%.2d" : " %.3d-%.3d";
    std::snprintf(range, sizeof(range), form, first, first + 2);
    return std::string(app::TrimWhiteSpace(Text(ids::kIdsPeriodsWord) + range));
  }
  std::string text = app::ReplaceFirst(Text(ids::kIdsIndexRange), "%d", std::to_string(first));
  // The end is held to the cycle length: with 7 periods per cycle the second row would run from 5
  // to 8 and is labelled 5 to 7.
  return std::string(app::TrimWhiteSpace(app::ReplaceFirst(text, "%d", std::to_string(std::min(last, ppc)))));
}

// The item's seasonal index per position in its cycle over one cycle of forecast periods.
std::map<int, double> SeasonalIndexesByPosition(const CScriptDoc& doc, int itemIndex, const ExSmView& v) {
  const CItem& item = v.item;
  std::map<int, double> indexes;
  // The first period after the fitted range.
  const int first = item.GetOrigin() + item.nFitOffset + item.nFitLength;
  const int last = GetForecastOriginPeriod(doc) + GetPeriodsPerCycle(doc);
  // At least 1, since the bucket size is a divisor below.
  const int bucket = std::max(v.model.nSeasSimpBucketSize, 1);
  for (int p = first; p <= last && p - first < kMaxTableRows; ++p) {
    // The position is shifted to start at 0 for the division and back afterwards. With a bucket of
    // 3, positions 1 to 3 share index 1 and position 4 opens index 2.
    const int inCycle = CyclePosition(p, item.nPpc) - 1;
    const int position = (v.simplified ? inCycle / bucket : inCycle) + 1;
    // A later period at the same position overwrites the earlier one, so the last period in the
    // range supplies the index.
    indexes[position] = item.GetSeasonalIndex(itemIndex, p);
  }
  return indexes;
}

void WriteSeasonalIndexes(ReportSheetPen& pen, int& row, int column, int itemIndex, const ExSmView& v) {
  CScriptDoc& doc = pen.Doc();
  const smstate& state = v.item.smState;
  pen.Text(row, kReportLabelCol, Text(ids::kIdsSeasonalIndexes), ReportTitleLook());
  ++row;
  const int ppc = state.ppc;
  // In the simplified state nXsi is one more than the number of indexes; otherwise there is one
  // index per cycle position. The clamp also turns a negative count into 0, which leaves the title
  // alone.
  const int count = std::clamp(v.simplified ? state.nXsi - 1 : ppc, 0, kMaxTableRows);
  if (count <= 0) return;
  WriteIndexBlock(pen, row, column, v.item, ppc, count, SeasonalIndexesByPosition(doc, itemIndex, v));
}

void WriteEventIndexes(ReportSheetPen& pen, int& row, int column, const ExSmView& v) {
  const smstate& state = v.item.smState;
  if (v.model.xseasonal == 0 || state.nXsi <= 1 || v.simplified) return;
  if (state.xseas == nullptr || state.pfEventCodes == nullptr) return;
  ++row;
  pen.Text(row, kReportLabelCol, Text(ids::kIdsEventCode), ReportTitleLook());
  pen.Text(row, 6, Text(ids::kIdsIndexWord), ReportHeadingLook());
  ++row;
  // Slot 0 is not listed. With nXsi at 5 and nEvents at 3 the bound is 4, so slots 1 to 3 are
  // written.
  const int slots = std::min({state.nXsi, state.nEvents + 1, kMaxTableRows});
  for (int slot = 1; slot < slots; ++slot) {
    const double code = state.pfEventCodes[slot];
    std::string label = EventCodeLabel(pen.Doc(), code);
    // A code without a label is shown as its number.
    if (label.empty()) label = FormatNumberTrimZeros(code, 10, false);
    pen.Text(row, column, label, ReportValueLook());
    pen.Significant(row, column + 4, state.xseas[slot], ModelPrecision(pen.Doc()));
    ++row;
  }
}

} // namespace

void WriteIndexBlock(ReportSheetPen& pen, int& row, int column, const CItem& item, int ppc, int count,
                     const std::map<int, double>& indexes) {
  if (count <= 0) return;
  CScriptDoc& doc = pen.Doc();
  const int perRow = ppc == kMonthly ? 3 : 4;
  // Rounded up: 12 indexes at three a row take 4 rows, 7 at four a row take 2. The labels are
  // placed from the unmoved cursor first; the loop over the positions then moves it.
  const int rows = (count + perRow - 1) / perRow;
  for (int r = 0; r < rows; ++r) {
    const int first = r * perRow + 1;
    pen.Text(row + r, column, IndexRowLabel(doc, item, ppc, first, first + perRow - 1), ReportValueLook());
  }
  const int digits = ModelPrecision(doc);
  int at = 5;
  int inRow = 0;
  for (int position = 1; position <= count; ++position) {
    const auto found = indexes.find(position);
    // A position missing from the map keeps its cell in the grid, so the later indexes stay under
    // the right label.
    pen.Significant(row, at, found == indexes.end() ? kMissingValue : found->second, digits);
    at += 2;
    ++inRow;
    // The test on the count closes a last row that is not full: 7 indexes at four a row break
    // after 4 and 7, which leaves the cursor below the block.
    if (inRow == perRow || position == ppc || position == count) {
      ++row;
      at = 5;
      inRow = 0;
    }
  }
}

void FillExSmDetails(ReportSheetPen& pen, int& row, int& column, int itemIndex, const CItem& item) {
  // The cast also gives null for an item without a model, and then the cursor stays where it was.
  const auto* model = dynamic_cast<const CModelExSm*>(item.line.pModel.get());
  if (model == nullptr) return;
  const bool simplified = item.smState.bSSEvents != 0;
  const ExSmView v{*model, item, item.line.options.bEvents != 0 && !item.line.options.szEvents.empty(),
                   simplified, model->seasonal != 0};
  WriteEventLine(pen, row, column, v);
  WriteLimitsLine(pen, row, column, v);
  ++row;
  if (!ShowsFullDetails(pen.Doc().Options().ReportSettings)) return;
  if (simplified) {
    pen.Text(row, column, WithInteger(ids::kIdsSeasonalSimplification, model->nSeasSimpBucketSize),
             ReportValueLook());
    row += 2;
  }
  WriteWeightTable(pen, row, column, v);
  // The simplified state brings the index table even when the model's own seasonal type is 0.
  if (v.seasonal || simplified) WriteSeasonalIndexes(pen, row, column, itemIndex, v);
  WriteEventIndexes(pen, row, column, v);
}

} // namespace vantrel::details
