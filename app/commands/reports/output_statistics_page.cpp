/*
 * Edits the statistics columns and model properties directly in the sheet's working copy, unlike a
 * page with a section of its own. Check rows are bound to the document and the working copy, while
 * the property list is carried by ReadModelProperties. This page's ReadCheckRows does both, so the
 * handlers call it before comparing or storing. OnRowsChanged then works out the enabling from the
 * rows, the property list and the document's output mode.
 */
#include "app/commands/reports/output_statistics_page.h"

#include <algorithm>
#include <array>

#include "app/commands/reports/output_include_page.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"

namespace vantrel {
namespace {

using R = ReportOptions;
using C = OutputColumnOptions;

inline constexpr int kIdsModel = 33605;

// The one table drives the binding, Set as Default and its comparison, so a row added here takes
// part in all three. A null third member means no decimals, and the loops test for it.
constexpr std::array kRows = {
    SectionRow{1771, &R::ColsN, nullptr},
    SectionRow{1772, &R::ColsNumParms, nullptr},
    SectionRow{1768, &R::ColsMean, &R::PrecisionMean},
    SectionRow{1781, &R::ColsStdDev, &R::PrecisionStdDev},
    SectionRow{1776, &R::ColsRSqr, &R::PrecisionRSqr},
    SectionRow{1753, &R::ColsAdjRSqr, &R::PrecisionAdjRSqr},
    SectionRow{1759, &R::ColsDW, &R::PrecisionDW},
    SectionRow{1762, &R::ColsLB, &R::PrecisionLB},
    SectionRow{1177, &R::LBDeg, nullptr},
    SectionRow{1760, &R::ColsFCError, &R::PrecisionFCError},
    SectionRow{1756, &R::ColsBIC, &R::PrecisionBIC},
    SectionRow{1766, &R::ColsMAPE, &R::PrecisionMAPE},
    SectionRow{1778, &R::ColsSMAPE, &R::PrecisionSMAPE},
    SectionRow{1775, &R::ColsRMSE, &R::PrecisionRMSE},
    SectionRow{1765, &R::ColsMAD, &R::PrecisionMAD},
    SectionRow{1770, &R::ColsMMR, &R::PrecisionMMR},
    SectionRow{1230, &R::ColsPpc, nullptr},
    SectionRow{1304, &R::ColsXform, &R::PrecisionXform},
    SectionRow{1763, &R::ColsLeadTime, &R::PrecisionLeadTime},
    SectionRow{1758, &R::ColsDDLT, &R::PrecisionDDLT},
    SectionRow{1777, &R::ColsSafetyStock, &R::PrecisionSafetyStock},
    SectionRow{1774, &R::ColsReorderPoint, &R::PrecisionReorderPoint},
};

// What Set as Default stores: every row's column and decimals, and the model properties the
// defaults keep (not the limits, baseline source, IRQ, item number, collaboration and
// out-of-sample columns).
constexpr std::array<std::int32_t R::*, 7> kDefaultProperties = {
    &R::ColsModelSpec,     &R::ColsModelFamily, &R::ColsModelSeasonal,   &R::ColsModelTrended,
    &R::ColsModelModifier, &R::ColsModelEvent,  &R::ColsModelMappedHist,
};

// Each entry sets one of the two member pointers: layout() for a report section field, columns()
// for an output column field. Entries with text id 0 carry their text themselves. The order here
// is the order of the list.
std::vector<ModelPropertyEntry> PropertyTable() {
  const auto layout = [](int id, std::int32_t R::*field, bool debugOnly = false) {
    return ModelPropertyEntry{id, {}, SectionField{field, nullptr}, debugOnly, false};
  };
  const auto columns = [](int id, std::string text, std::int32_t C::*field, bool debugOnly) {
    return ModelPropertyEntry{id, std::move(text), SectionField{nullptr, field}, debugOnly, false};
  };
  return {
      layout(kIdsModel, &R::ColsModelSpec),
      layout(platform::kIdsModelFamily, &R::ColsModelFamily),
      layout(platform::kIdsWordSeasonality, &R::ColsModelSeasonal),
      layout(platform::kIdsWordTrend, &R::ColsModelTrended),
      layout(platform::kIdsWordChanges, &R::ColsModelModifier),
      layout(platform::kIdsEventHeading, &R::ColsModelEvent),
      columns(platform::kIdsRowLower, {}, &C::LOWER, false),
      columns(platform::kIdsRowUpper, {}, &C::UPPER, false),
      layout(platform::kIdsBaselineSource, &R::ColsBaselineSource),
      columns(platform::kIdsProjectCollaboration, {}, &C::ColsProjectCollab, true),
      columns(platform::kIdsExcelCollaboration, {}, &C::ColsExcelCollab, true),
      layout(platform::kIdsRowMappedHistory, &R::ColsModelMappedHist),
      columns(platform::kIdsIRQ, {}, &C::IRQ, false),
      columns(0, "OOS Crit ExSm", &C::ColsOOSCritExSm, true),
      columns(0, "OOS Crit BoxJ", &C::ColsOOSCritBoxJ, true),
      columns(0, "OOS Crit ML", &C::ColsOOSCritML, true),
      columns(0, "OOS Crit Crost", &C::ColsOOSCritCrost, true),
      columns(0, "OOS Crit Best", &C::ColsOOSCritBest, true),
      columns(0, "Item Number", &C::ItemNum, true),
  };
}

} // namespace

COutputWSSTab::COutputWSSTab(OptionPageSheet& sheet, bool itemReport)
    : OutputPage(sheet, kStatisticsPageId, itemReport) {
  // Resets the mode shared by the sheet, so the rows are first read as decimals.
  Sheet().precisionMode = true;
}

bool COutputWSSTab::OnInitDialog() {
  controls.modeRadiosShown = !ItemReportMode();
  ReportOptions& working = WorkingSection();
  for (const SectionRow& row : kRows) AddSectionRow(row, working);
  const bool debugKeys = Document().RunSession().DebugKeys();
  controls.properties.clear();
  for (ModelPropertyEntry entry : PropertyTable()) {
    // A skipped entry never reaches controls.properties, so ReadModelProperties leaves its stored
    // column as it was.
    if (entry.debugOnly && !debugKeys) continue;
    entry.checked = IsColumnShown(entry.field.Of(Sheet().working, ItemReportMode()));
    controls.properties.push_back(std::move(entry));
  }
  // One width edit stands for the whole list and starts from ColsModelSpec. It must be set before
  // ReadCheckRows below, which writes this width to every listed property.
  controls.propertyWidth = std::clamp(ColumnWidth(working.ColsModelSpec), 0, kModelWidthMax);
  WriteCheckRows();
  // The working copy takes each row's state, so the enabling reads which columns are on.
  ReadCheckRows(Sheet().precisionMode);
  OnRowsChanged();
  NoteCreated();
  SetReady(true);
  OnPageModified();
  return true;
}

// Gives each listed property its own check but the same width. With 8 in the edit, and 8 within
// kModelWidthMax, two properties that held 6 and 12 both end with 8. The clamp keeps an entry
// above the maximum out of the options.
void COutputWSSTab::ReadModelProperties(_inivalex& target) const {
  const int width = std::clamp(ColumnWidth(controls.propertyWidth), 0, kModelWidthMax);
  for (const ModelPropertyEntry& entry : controls.properties)
    entry.field.Of(target, ItemReportMode()) = ColumnValue(entry.checked, width);
}

// The rows alone would leave the property list behind, so the properties are stored in the working
// copy right after them.
void COutputWSSTab::ReadCheckRows(bool precisionMode) {
  OptionPageConventions::ReadCheckRows(precisionMode);
  ReadModelProperties(Sheet().working);
}

// Rows 1770, 1230, 1304 and 1763 have no entry here; a row added to kRows gets a tip only if it is
// listed here as well.
std::vector<ControlTooltip> COutputWSSTab::Tooltips() const {
  return TooltipsOf({{1771, 34089},
                     {1772, 34090},
                     {1768, 34088},
                     {1781, 34093},
                     {1776, 34092},
                     {1753, 34080},
                     {1759, 34082},
                     {1762, 34084},
                     {1177, 34085},
                     {1760, 34083},
                     {1756, 34081},
                     {1766, 34087},
                     {1778, 34060},
                     {1775, 34091},
                     {1765, 34086},
                     {1758, 33425},
                     {1777, 33768},
                     {1774, 33728}});
}

// Looks at the document's options, not the working copy, so an output mode not yet applied has no
// effect. With data mode 13 the numeric output is locked, while the item report stays open.
bool COutputWSSTab::Locked() const {
  const _inivalex& options = Document().Options();
  return !ItemReportMode() && (options.UseXactionLayout != 0 || IsTableOutputMode(options.ReportDataMode));
}

void COutputWSSTab::OnRowsChanged() {
  const bool locked = Locked();
  for (CheckRow& row : Rows()) {
    row.controls.enabled = !locked;
    // A decimals or width edit needs both an unlocked page and its own row checked.
    row.controls.editEnabled = !locked && row.IsChecked();
  }
  controls.listEnabled = !locked;
  controls.selectAllEnabled = !locked;
  // The width has nothing to act on while no property is checked, so its edit is enabled only with
  // at least one.
  const bool anyProperty = std::any_of(controls.properties.begin(), controls.properties.end(),
                                       [](const ModelPropertyEntry& entry) { return entry.checked; });
  controls.propertyWidthShown = !ItemReportMode() && !Sheet().precisionMode;
  controls.propertyWidthEnabled = controls.propertyWidthShown && anyProperty;
  controls.precisionModeEnabled = !ItemReportMode() && !locked;
  controls.widthModeEnabled = !ItemReportMode() && !locked && IsFixedWidthTextOutput(Document().Options());
  controls.selectAllTextId = SelectAllTextId();
}

void COutputWSSTab::SetModifiedIfReady() {
  if (!Ready()) return;
  // Marks the page modified without comparing it with the document, so setting a value back by
  // hand does not clear the mark.
  SetModified(true);
  OnPageModified();
  ReadCheckRows(Sheet().precisionMode);
  OnRowsChanged();
}

void COutputWSSTab::OnSelectAll() {
  // A mixed state turns everything on: with one row of the table unchecked, the first call checks
  // it and only the second clears them all.
  CheckAllRows(!AreAllRowsChecked());
  SetModifiedIfReady();
}

bool COutputWSSTab::OnApply() {
  // Has to come before RefreshSavedCopies, which renews the saved options that the old column list
  // may be built from.
  const ColumnsBefore before = ColumnStateBefore();
  ReadCheckRows(Sheet().precisionMode);
  WriteBackCheckRows();
  // The properties are not check rows, so WriteBackCheckRows does not carry them; the same routine
  // that fills the working copy writes them to the document.
  ReadModelProperties(Document().Options());
  Sheet().RefreshSavedCopies();
  // Runs after both writes, because the new column list is built from the document's options.
  RemapWhenLast(before);
  SetModified(false);
  return true;
}

void COutputWSSTab::OnSetAsDefault() {
  // Picks up edits still in the controls, since the defaults are copied from the working section.
  ReadCheckRows(Sheet().precisionMode);
  ReportOptions& target = SectionOf(Sheet().AppDefaults(), ItemReportMode());
  const ReportOptions& working = WorkingSection();
  for (const SectionRow& row : kRows) {
    target.*row.field = working.*row.field;
    if (row.precision != nullptr) target.*row.precision = working.*row.precision;
  }
  for (const auto field : kDefaultProperties) target.*field = working.*field;
  OnPageModified();
}

void COutputWSSTab::OnPageModified() {
  ReadCheckRows(Sheet().precisionMode);
  const ReportOptions& target = SectionOf(Sheet().AppDefaults(), ItemReportMode());
  const ReportOptions& working = WorkingSection();
  bool differs = false;
  for (const SectionRow& row : kRows) {
    differs = differs || target.*row.field != working.*row.field;
    if (row.precision != nullptr) differs = differs || target.*row.precision != working.*row.precision;
  }
  // Properties outside this table do not count: checking only the LOWER entry leaves Set as
  // Default as it was. A changed width does count, as the stored values are compared whole.
  for (const auto field : kDefaultProperties) differs = differs || target.*field != working.*field;
  SetSetAsDefaultEnabled(differs);
}

} // namespace vantrel
