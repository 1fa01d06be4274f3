// The forecast report of a helper series: what it is, the items whose event schedule it is,
// its values period by period (with the event descriptions of a schedule) and, with the debug
// keys, the other helper series whose values it matches, contains or is contained in.
#include "app/document/reports/helper_series_fill.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_exchange.h"
#include "app/core/items/series_numbers.h"
#include "app/core/session/session.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/helper_report_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

constexpr int kExplanatoryKind = 12;
constexpr int kEventTextDecimals = 6;

// The first "%s" and the second replaced by the two texts.
std::string WithTwoTexts(int id, const std::string& first, const std::string& second) {
  // Each pass replaces the first "%s" still in the text, so the order of the arguments is the
  // order of the placeholders. A text with a single placeholder takes the first argument and drops
  // the second.
  std::string text = Text(id);
  for (const std::string* part : {&first, &second}) {
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) break;
    text.replace(at, 2, *part);
  }
  return text;
}

// Records which item a sheet row stands for, in the view slot of the forecast report; the row must
// be the one the text was written to, so callers link before they advance it.
void LinkRow(ReportSheetPen& pen, int row, int documentIndex) {
  GetOrInsertViewSlot(pen.Doc().ProjectSettings().views, kViewKindForecastReport).rowItems[row] =
      documentIndex;
}

// The description of an event code, else the code with six decimals.
std::string EventText(const CScriptDoc& doc, double code) {
  // The code has to match a key exactly, without tolerance. A code of 1.5 that has no description
  // is shown as "1.500000".
  const auto found = doc.ProjectSettings().eventCodes.find(code);
  if (found != doc.ProjectSettings().eventCodes.end()) return CellText(found->second);
  char text[64];
  std::snprintf(text, sizeof(text), "%.*f", kEventTextDecimals, code);
  return text;
}

// Every period of `part` has an equal value in `whole`.
bool HoldsAll(const std::map<int, double>& whole, const std::map<int, double>& part) {
  // Periods found only in `whole` do not matter: {1: 5, 2: 7} holds all of {1: 5}, but not the
  // reverse. An empty `part` would be held by everything, which is why both callers' records are
  // checked for values first.
  return std::all_of(part.begin(), part.end(), [&whole](const auto& entry) {
    const auto found = whole.find(entry.first);
    return found != whole.end() && found->second == entry.second;
  });
}

void WriteValues(ReportSheetPen& pen, int& row, const CItem& helper, bool eventSchedule) {
  CScriptDoc& doc = pen.Doc();
  pen.Text(row, kReportLabelCol, Text(ids::kIdsWordDate), ReportValueLook());
  pen.Text(row, kReportLabelCol + 2, Text(ids::kIdsHeadingValue), ReportValueLook());
  if (eventSchedule) pen.Text(row, kReportLabelCol + 4, Text(ids::kIdsWordDescription), ReportValueLook());
  ++row;
  // With the last historic period 36, a horizon of 12 and a holdout of 3 the table ends at period
  // 45.
  const int last = doc.Calendar().LastHistoricPeriod() + doc.Options().Horizon - doc.Calendar().Holdout;
  const int units = doc.ProjectSettings().UnitsIndex;
  int rows = 0;
  // The limit counts written rows, so periods without a value do not use it up.
  for (int p = helper.GetOrigin(); p <= last && rows < kMaxTableRows; ++p) {
    // History wins where a period has both; the adjusted series fills the periods without history.
    const bool history = helper.HasSeriesValue(kSeriesHistory, p);
    if (!history && !helper.HasSeriesValue(kSeriesAdjusted, p)) continue;
    double value = helper.GetSeriesValue(history ? kSeriesHistory : kSeriesAdjusted, p, false);
    const double factor = helper.GetUnitFactor(units, p);
    // The missing marker is an ordinary number, so it is tested before the multiplication; scaled,
    // it would no longer be recognised as missing.
    value = factor == kMissingValue || value == kMissingValue ? kMissingValue : value * factor;
    pen.Text(row, kReportSubLabelCol, GetPeriodLabel(doc, p), ReportValueLook());
    pen.Significant(row, kReportSubLabelCol + 2, value, ModelPrecision(doc));
    if (eventSchedule) pen.Text(row, kReportSubLabelCol + 4, EventText(doc, value), ReportValueLook());
    ++row;
    ++rows;
  }
}

void WriteLikeness(ReportSheetPen& pen, int& row, const CItem& helper, const ItemRecord& own) {
  CScriptDoc& doc = pen.Doc();
  const int helpers = doc.GetHelperItemCount();
  ++row;
  for (const auto& [name, index] : doc.SideTables().HelperNames()) {
    // Indexes start at 1 and the last two helper items are left out: of 10 helpers, 1 to 8 are
    // compared.
    if (index < 1 || index > helpers - 2) continue;
    // Helper items follow the main items in the document's numbering: with 200 main items, helper
    // 5 is item 205. The link below uses the same sum.
    const CItem* other = doc.GetItem(doc.GetMainItemCount() + index);
    if (other == nullptr || other == &helper) continue;
    ItemRecord record;
    other->GetItemRecord(record, true);
    if (record.values.empty()) continue;
    int id = 0;
    // Equality comes first because equal series also hold all of each other, and would otherwise
    // be reported as containing.
    if (record.values == own.values) {
      id = ids::kIdsHelperMatches;
    } else if (HoldsAll(own.values, record.values)) {
      id = ids::kIdsHelperContains;
    } else if (HoldsAll(record.values, own.values)) {
      id = ids::kIdsHelperIncorporated;
    }
    if (id == 0) continue;
    pen.Text(row, kReportSubLabelCol, CellText(WithTwoTexts(id, name, other->strDescription)),
             ReportPlainLook());
    LinkRow(pen, row, doc.GetMainItemCount() + index);
    ++row;
  }
}

} // namespace

void FillHelperSeries(ReportSheetPen& pen, int& row, const CItem& helper) {
  CScriptDoc& doc = pen.Doc();
  const int title = helper.line.nKind == kExplanatoryKind ? ids::kIdsExplanatoryVariableTitle
                                                          : ids::kIdsHelperVariableTitle;
  pen.Text(row, kReportTitleCol, CellText(WithText(title, helper.line.szName)), ReportTitleLook());
  ++row;
  pen.Text(row, kReportLabelCol, Text(ids::kIdsHeadingReference), ReportTitleLook());
  ++row;
  bool eventSchedule = false;
  // One reference is enough to make the series an event schedule, which adds the description
  // column in WriteValues. Names are compared without regard to case.
  for (const auto& [user, schedule] : doc.SideTables().EventScheduleReferences()) {
    if (!platform::EqualsNoCase(schedule, helper.line.szName)) continue;
    eventSchedule = true;
    pen.Text(row, kReportSubLabelCol, CellText(doc.MainHierarchy().GetItemPathText(user, -1)),
             ReportPlainLook());
    LinkRow(pen, row, user);
    ++row;
  }
  ++row;
  pen.Text(row, kReportLabelCol, Text(ids::kIdsHelperDetails), ReportTitleLook());
  ++row;
  ItemRecord own;
  helper.GetItemRecord(own, true);
  // Without values the report ends after its headings; this also keeps an empty record away from
  // the comparisons in WriteLikeness.
  if (own.values.empty()) return;
  WriteValues(pen, row, helper, eventSchedule);
  if (doc.RunSession().DebugKeys()) WriteLikeness(pen, row, helper, own);
}

} // namespace vantrel::details
