/*
 * Lists the overrides stored for the roadmap steps that the report filter chooses. The entry
 * function gathers the scope, flags and source in a RepositoryContext, writes the headings, then
 * walks the roadmap: IsStepChosen picks a step, DescribeStep prepares its texts, and WriteStepRows
 * reads its items and their entries. A running row number is handed from step to step. Headings
 * and rows test the same filter and debug switches, so a change to one needs the same change in
 * the other.
 */
#include "app/document/reports/override_repository_report.h"

#include <set>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/seams/override_report_source.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/override_report_cells.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

using platform::GetResourceString;

// WriteItemCells skips this many cells when there is no item, so it must equal the number of
// columns the Pareto headings take.
constexpr int kParetoColumns = 4;

// Lives for one run of the report and holds references to the document, slot and options, so it
// must not outlive them. Its attribute list is empty until WriteHeadings has run.
struct RepositoryContext {
  CScriptDoc& doc;
  CViewSlot& slot;
  const OverrideReportFilterOptions& filter;
  OverrideReportSource* source = nullptr; // null without a database: no steps
  bool debug = false;
  bool filtered = false;
  // Filled only when filtered is set; otherwise it stays empty and is not consulted.
  std::set<int> scopeItems;
  std::vector<int> attributes;
};

// Prepared once per step, then used either in the step's header row or in the cells of its
// entries.
struct StepTexts {
  std::string origin, hierarchy, units, lastUpdate;
};

// Short state texts for the debug column. Codes without a case of their own share the baseline
// restored text.
std::string DebugStatusText(int status) {
  switch (status) {
    case data::kOverrideUninitialised:
      return "Uninit";
    case data::kOverrideSaved:
      return GetResourceString(platform::kIdsOverrideSaved);
    case data::kOverrideNotSaved:
      return GetResourceString(platform::kIdsOverrideNotSaved);
    case data::kOverrideDeletePending:
      return GetResourceString(platform::kIdsOverrideDeletePending);
    case data::kOverrideSoftDeletePending:
      return "Soft del. pend.";
    default:
      return GetResourceString(platform::kIdsOverrideBaselineRestored);
  }
}

void WriteHeadings(RepositoryContext& context, ReportRowTarget target) {
  CScriptDoc& doc = context.doc;
  const OverrideReportFilterOptions& filter = context.filter;
  for (const std::string& name : doc.ReadState().LevelNames()) PutTextCell(target, name);
  if (filter.OvrFiltInclDesc != 0) PutTextCell(target, GetResourceString(platform::kIdsWordDescription));
  WriteAttributeHeaders(doc, kViewKindOverrideReport, context.attributes, target);
  if (filter.OvrFiltInclPareto != 0) WriteParetoHeaders(target);
  std::vector<int> ids;
  // Origin, hierarchy and units get columns only when no header row carries them. WriteEntryRow
  // makes the same test.
  if (filter.OvrInclHeaderRows == 0)
    ids.insert(ids.end(),
               {platform::kIdsHeadingOrigin, platform::kIdsHeadingHierarchy, platform::kIdsWordUnits});
  if (context.debug) ids.push_back(platform::kIdsWordStatus);
  ids.insert(ids.end(), {platform::kIdsWordDate, platform::kIdsWordRow});
  if (context.debug) ids.push_back(platform::kIdsHeadingReference);
  ids.insert(ids.end(), {platform::kIdsRowBaseline, platform::kIdsWordFormula});
  for (const int id : ids) PutTextCell(target, GetResourceString(id));
  PutTextCell(target, OverrideValueHeading(doc));
  for (const int id : {platform::kIdsWordActual, platform::kIdsHeadingDeviation, platform::kIdsWordComment,
                       platform::kIdsWordLastUpdate, platform::kIdsWordUser})
    PutTextCell(target, GetResourceString(id));
}

// The ids passed in describe the current project state and are compared with those stored in the
// step. A layout other than 1, 2 or 3 chooses no step.
bool IsStepChosen(const RepositoryContext& context, const data::RoadmapStep& step, int origin, int project,
                  int hierarchy, int units) {
  const OverrideReportFilterOptions& filter = context.filter;
  switch (filter.OvrRepoLayout) {
    case 1:
      return step.originPeriod == origin && step.projectId == project;
    case 2:
      // The origin and the one before, of this project: another project's steps are not
      // this project's overrides.
      return (step.originPeriod == origin || step.originPeriod == origin - 1) && step.projectId == project;
    case 3:
      // Each filter that is switched off lets the step through, and those switched on must all
      // pass. The origin limits are inclusive: 10 to 12 accepts periods 10, 11 and 12.
      if (filter.OvrFiltByOrig != 0 &&
          (step.originPeriod < filter.OvrFiltOrigMin || step.originPeriod > filter.OvrFiltOrigMax))
        return false;
      if (filter.OvrFiltByProj != 0 && step.projectId != project) return false;
      // Compatible means that both the hierarchy and the units equal the current ones; one match
      // is not enough.
      return filter.OvrFiltByCompat == 0 || (step.hierarchyId == hierarchy && step.unitsId == units);
    default:
      return false;
  }
}

// Needs a source, which the entry function ensures by returning before the roadmap loop when there
// is none. A step without a valid time gets an empty text.
StepTexts DescribeStep(RepositoryContext& context, const data::RoadmapStep& step) {
  return {GetPeriodLabel(context.doc, step.originPeriod), context.source->HierarchyText(step.hierarchyId),
          context.source->UnitsName(step.unitsId),
          step.lastTime.IsValid() ? app::FormatDateTimeLocale(step.lastTime) : std::string()};
}

// Puts the whole description into the first cell of the row. For an origin labelled "May" and step
// number 3, the part after the first heading reads "May (3)".
void WriteStepHeaderRow(const data::RoadmapStep& step, const StepTexts& texts, app::CSheetTable& table,
                        int row) {
  const std::string text = GetResourceString(platform::kIdsHeadingForecastOrigin) + ": " + texts.origin +
                           " (" + std::to_string(step.stepNumber) + ") | " +
                           GetResourceString(platform::kIdsHeadingHierarchy) + ": " + texts.hierarchy +
                           " | " + GetResourceString(platform::kIdsWordUnits) + ": " + texts.units + " | " +
                           GetResourceString(platform::kIdsWordLastUpdate) + ": " + texts.lastUpdate;
  app::SheetCell& cell = table.SetText(row, 1, text);
  cell.styled = true;
  cell.emphasis = true;
}

void WriteItemCells(RepositoryContext& context, const CItem* item, ReportRowTarget& target) {
  const OverrideReportFilterOptions& filter = context.filter;
  if (item == nullptr) {
    // Moves past the cells an item would have filled, so the following ones keep their columns.
    // With the description, two attributes and Pareto on, that is 1 + 2 + 4 = 7 cells.
    target.column += (filter.OvrFiltInclDesc != 0 ? 1 : 0) + static_cast<int>(context.attributes.size()) +
                     (filter.OvrFiltInclPareto != 0 ? kParetoColumns : 0);
    return;
  }
  if (filter.OvrFiltInclDesc != 0) PutTextCell(target, item->strDescription);
  WriteAttributeValues(context.doc, kViewKindOverrideReport, context.attributes, target, item);
  if (filter.OvrFiltInclPareto != 0) WriteParetoCells(context.doc, kViewKindOverrideReport, target, item);
}

// Actual history in the project's units and the override's deviation from it.
void WriteActualCells(const RepositoryContext& context, const CItem& item, const data::OverrideEntry& entry,
                      int decimals, ReportRowTarget& target) {
  // The period counts from the item's first one. With origin 10 and 24 history periods, periods 10
  // to 33 have an actual; period 34 gives offset 24 and two not applicable cells, one for the
  // actual and one for the deviation.
  const int offset = entry.nPeriod - item.GetOrigin();
  if (!item.HasCompleteCalendar() || offset < 0 || offset >= item.GetHistoryCount(false)) {
    PutNotApplicableCell(target);
    PutNotApplicableCell(target);
    return;
  }
  double actual = kMissingValue;
  item.GetSeriesValueInUnits(actual, kSeriesHistory, entry.nPeriod, true,
                             context.doc.ProjectSettings().UnitsIndex);
  PutOverrideValueCell(target, actual, decimals);
  // A deviation needs a formula and both values: an override of 120 against an actual of 100 shows
  // 20. When the project enters adjustments, the value is not comparable with the actual, so no
  // difference is formed.
  if (context.doc.Options().OverrideMode == 0 && !entry.strText1.empty() && entry.dValue != kMissingValue &&
      actual != kMissingValue)
    PutOverrideValueCell(target, entry.dValue - actual, decimals);
  else
    PutNotApplicableCell(target);
}

void WriteEntryRow(RepositoryContext& context, const StepTexts& texts, const std::vector<std::string>& keys,
                   int index, const data::OverrideEntry& entry, bool firstOfItem, ReportRowTarget target) {
  CScriptDoc& doc = context.doc;
  const int decimals = context.slot.decimals;
  const int levels = GetLevelCount(doc);
  // With redundancies hidden, the keys appear on the item's first entry alone, and later rows step
  // over the level columns.
  if (firstOfItem || !context.slot.hideRedundancies)
    WriteTextCells(doc, target, levels, keys);
  else
    target.column += levels;
  const CItem* item = index >= 0 ? doc.GetItem(index) : nullptr;
  WriteItemCells(context, item, target);
  if (context.filter.OvrInclHeaderRows == 0)
    for (const std::string* text : {&texts.origin, &texts.hierarchy, &texts.units})
      PutTextCell(target, *text);
  if (context.debug) PutTextCell(target, DebugStatusText(entry.nState));
  PutTextCell(target, GetPeriodLabel(doc, entry.nPeriod));
  PutTextCell(target, OverrideRowCellLabel(doc, entry.nRow));
  if (context.debug) PutIntegerCell(target, entry.nRow);
  if (entry.dBase != kMissingValue)
    PutOverrideValueCell(target, entry.dBase, decimals);
  else
    PutTextCell(target, std::string());
  if (!data::IsConstantFormula(entry) || (!entry.strText1.empty() && entry.dValue == kMissingValue))
    PutTextCell(target, entry.strText1);
  else
    PutOverrideValueCell(target, entry.dValue, decimals);
  WriteOverrideValueCell(entry, decimals, target);
  // Without an item both cells stay blank, which sets them apart from the not applicable cells of
  // an item that has no actual for the period.
  if (item != nullptr)
    WriteActualCells(context, *item, entry, decimals, target);
  else
    target.column += 2;
  PutTextCell(target, entry.strComment);
  // A zero time is treated as not set, although it can be a valid OLE date; showing it would print
  // a date at the end of 1899. Other times are converted from UTC to local time.
  const bool timed = entry.created.IsValid() && entry.created.Value() != 0.0;
  PutTextCell(target,
              timed ? app::FormatDateTimeLocale(app::OleDateUtcToLocal(entry.created)) : std::string());
  PutTextCell(target, entry.strUser);
}

// The rows of one step from `row` on; the row after them.
int WriteStepRows(RepositoryContext& context, const data::RoadmapStep& step, const StepTexts& texts,
                  app::CSheetTable& table, int row) {
  const std::vector<int> itemIds = context.source->ListStepItems(step.stepId);
  // A step without items still uses up one row, which stays blank.
  if (itemIds.empty()) return row + 1;
  for (const int itemId : itemIds) {
    const int index = context.source->FindItemIndex(itemId);
    // An item the document does not know has a negative index. It is dropped under a limited scope
    // but listed when the scope is all items.
    if (context.filtered && (index < 0 || !context.scopeItems.contains(index))) continue;
    // The keys come from the source and not from a CItem, so rows of items unknown to the document
    // can be named too.
    const std::vector<std::string> keys = context.source->ReadItemKeys(itemId);
    const std::vector<data::OverrideEntry> entries =
        context.source->ReadStepItemOverrides(itemId, step.stepId);
    // An item without entries leaves a blank row. Starting at row 5, an item with two entries
    // takes rows 5 and 6, an item with none leaves 7 blank, and the result is 8.
    if (entries.empty()) ++row;
    for (std::size_t k = 0; k < entries.size(); ++k) {
      int column = 1;
      WriteEntryRow(context, texts, keys, index, entries[k], k == 0,
                    ReportRowTarget{table, context.slot.outputWidths, row, column});
      // Goes straight into the slot's map; a row whose item is unknown gets no mapping.
      if (index >= 0) context.slot.rowItems[row] = index;
      ++row;
    }
  }
  return row;
}

} // namespace

int WriteOverrideRepositoryReport(CScriptDoc& doc, int scope, app::CSheetTable& table, bool /*exportFlag*/) {
  CViewSlot& slot = ReportSlot(doc, kViewKindOverrideReport);
  OverrideReportSource* source =
      doc.Database().Connection().IsConnected() ? doc.Database().Overrides().OverrideReports() : nullptr;
  // One scope decides both the items collected and whether they filter the listing.
  if (scope == kScopeOfSlot) scope = slot.contentVariant;
  // The filter is bound by reference to the document's options. The two flags are set next, before
  // the headings, which already depend on the debug one.
  RepositoryContext context{doc, slot, doc.Options().OverrideReportFilter, source, false, false, {}, {}};
  context.debug = doc.RunSession().DebugKeys();
  context.filtered = scope != kScopeAllItems;
  if (context.filtered) {
    const std::vector<int> items = CollectReportItems(doc, slot, scope, -1);
    context.scopeItems.insert(items.begin(), items.end());
  }
  int column = 1;
  WriteHeadings(context, ReportRowTarget{table, slot.outputWidths, 1, column});
  if (source == nullptr) return 1; // without a database there are no steps: the heading row alone
  // The current ids and origin are read once, so the steps are judged against the same state.
  const int project = source->EnsureProjectId();
  const int hierarchy = source->CurrentHierarchyId();
  const int units = source->CurrentUnitsId();
  const int origin = GetForecastOriginPeriod(doc);
  int row = 2;
  for (const data::RoadmapStep& step : source->ListRoadmap()) {
    if (!IsStepChosen(context, step, origin, project, hierarchy, units)) continue;
    const StepTexts texts = DescribeStep(context, step);
    if (context.filter.OvrInclHeaderRows != 0) {
      WriteStepHeaderRow(step, texts, table, row++);
      // Headers alone apply only together with header rows; the header rows then follow each other
      // without a gap.
      if (context.filter.OvrHeadersOnly != 0) continue;
    }
    row = WriteStepRows(context, step, texts, table, row);
  }
  return 1;
}

} // namespace vantrel
