/*
 * Edits the override report's format on two levels. Mode, filters and origins go straight into the
 * project's record, while ticks on the components stay in a list of their own until OnApply writes
 * them to the record and the report's view slot. OnInitDialog has to run first, since it builds
 * that list and lets UpdateControls work. Each setter ends in UpdateControls, whose flags in turn
 * decide whether the next setter may change its value. Cancel puts back the record as it was
 * copied on construction.
 */
#include "app/commands/archive/override_report_format.h"

#include <algorithm>

#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// The components before the attributes: description, the five item-status columns, Pareto.
constexpr std::size_t kDescription = 0;
constexpr std::size_t kFirstStatus = 1;
constexpr std::size_t kStatusColumns = 5;
// The positions follow from each other: status columns at 1 to 5, Pareto at 1 + 5 = 6, the first
// attribute at 7. OnInitDialog must add the components in this order, because OnApply reads them
// back by position.
constexpr std::size_t kPareto = kFirstStatus + kStatusColumns;
constexpr std::size_t kFirstAttribute = kPareto + 1;

// The slot's five item-status switches, in the components' order.
int CViewSlot::*const kStatusSwitches[kStatusColumns] = {
    &CViewSlot::inclStatus, &CViewSlot::itemStatusUser, &CViewSlot::itemStatusDate,
    &CViewSlot::itemStatusViewer, &CViewSlot::itemStatusViewDate};

} // namespace

CZELTOverrideFilterDlg::CZELTOverrideFilterDlg(CScriptDoc& doc, OverrideReportFilterOptions& project,
                                               OverrideReportFilterOptions& defaults)
    : doc_(doc),
      project_(project),
      defaults_(defaults),
      saved_(project),
      firstPeriod_(doc.Calendar().FirstHistoricPeriod()),
      lastPeriod_(doc.Calendar().LastHistoricPeriod()) {
  // saved_ was copied in the initializer list, before the origins are overwritten here, so Cancel
  // brings back the earlier origins too.
  const int origin = GetForecastOriginPeriod(doc);
  project_.OvrFiltOrigMin = origin;
  project_.OvrFiltOrigMax = origin;
}

CViewSlot& CZELTOverrideFilterDlg::ReportSettings() { return ReportSlot(doc_, kViewKindOverrideReport); }

void CZELTOverrideFilterDlg::OnInitDialog() {
  const CViewSlot& report = ReportSettings();
  // Emptied first, so that a second call does not list the components twice.
  components_.clear();
  components_.push_back(
      {platform::GetResourceString(platform::kIdsWordDescription), project_.OvrFiltInclDesc != 0});
  const int statusTexts[kStatusColumns] = {platform::kIdsWordStatus, platform::kIdsStatusAssignedBy,
                                           platform::kIdsStatusAssignedDate, platform::kIdsLastViewedBy,
                                           platform::kIdsLastViewedDate};
  // The texts and the switches share one index, so both arrays must keep the same order.
  for (std::size_t n = 0; n < kStatusColumns; ++n)
    components_.push_back({platform::GetResourceString(statusTexts[n]), report.*kStatusSwitches[n] != 0});
  components_.push_back({"Pareto statistics", project_.OvrFiltInclPareto != 0});
  for (const std::string& attribute : doc_.Definition().FilterTypes())
    components_.push_back({attribute, report.attrFilterTypes.contains(attribute)});
  // Set only once the list is complete; until then UpdateControls returns at once and the controls
  // stay unoffered.
  ready_ = true;
  UpdateControls();
}

void CZELTOverrideFilterDlg::UpdateControls() {
  if (!ready_) return;
  const bool custom = project_.OvrRepoLayout == kCustom;
  controls_.includeLabel = project_.OvrRepoLayout == kCurrent;
  controls_.customFilters = custom;
  controls_.summaryHeader = project_.OvrRepoLayout != kCurrent;
  // Headers only makes sense with header rows, so it is offered in custom mode while the summary
  // header is on.
  controls_.headersOnly = custom && project_.OvrInclHeaderRows != 0;
  controls_.originRange = custom && project_.OvrFiltByOrig != 0;
  // Compares the whole record, so even a moved origin makes Set as Default available.
  controls_.setDefault = !(project_ == defaults_);
}

void CZELTOverrideFilterDlg::SetMode(int mode) {
  // An unknown mode goes to the nearest known one: -2 becomes kCurrent and 7 becomes kCustom.
  project_.OvrRepoLayout = std::clamp(mode, static_cast<int>(kCurrent), static_cast<int>(kCustom));
  UpdateControls();
}

// A control that is not offered keeps its value: the window cannot change it.
void CZELTOverrideFilterDlg::SetFilterByOrigin(bool on) {
  if (controls_.customFilters) project_.OvrFiltByOrig = on ? 1 : 0;
  UpdateControls();
}

void CZELTOverrideFilterDlg::SetFilterByProject(bool on) {
  if (controls_.customFilters) project_.OvrFiltByProj = on ? 1 : 0;
  UpdateControls();
}

void CZELTOverrideFilterDlg::SetFilterBySimilarSeries(bool on) {
  if (controls_.customFilters) project_.OvrFiltByCompat = on ? 1 : 0;
  UpdateControls();
}

void CZELTOverrideFilterDlg::SetSummaryHeader(bool on) {
  if (controls_.summaryHeader) project_.OvrInclHeaderRows = on ? 1 : 0;
  UpdateControls();
}

void CZELTOverrideFilterDlg::SetHeadersOnly(bool on) {
  if (controls_.headersOnly) project_.OvrHeadersOnly = on ? 1 : 0;
  UpdateControls();
}

void CZELTOverrideFilterDlg::SetOriginRange(int from, int to) {
  if (controls_.originRange) {
    // Keeps the upper bound from falling below the lower one, which std::clamp requires, when the
    // history is empty.
    const int last = std::max(firstPeriod_, lastPeriod_);
    project_.OvrFiltOrigMin = std::clamp(from, firstPeriod_, last);
    project_.OvrFiltOrigMax = std::clamp(to, firstPeriod_, last);
  }
  UpdateControls();
}

void CZELTOverrideFilterDlg::SetComponent(std::size_t index, bool checked) {
  // Changes the tick only; the report keeps its columns until OnApply. An index past the end is
  // ignored.
  if (index < components_.size()) components_[index].checked = checked;
}

std::string CZELTOverrideFilterDlg::FromLabel() const {
  return GetPeriodLabel(doc_, project_.OvrFiltOrigMin);
}
std::string CZELTOverrideFilterDlg::ToLabel() const { return GetPeriodLabel(doc_, project_.OvrFiltOrigMax); }

void CZELTOverrideFilterDlg::OnSetDefault() {
  defaults_ = project_;
  UpdateControls();
}

void CZELTOverrideFilterDlg::OnApply() {
  CViewSlot& report = ReportSettings();
  // at() throws when the list was never built, so OnApply cannot run before OnInitDialog.
  project_.OvrFiltInclDesc = components_.at(kDescription).checked ? 1 : 0;
  project_.OvrFiltInclPareto = components_.at(kPareto).checked ? 1 : 0;
  for (std::size_t n = 0; n < kStatusColumns; ++n)
    report.*kStatusSwitches[n] = components_.at(kFirstStatus + n).checked ? 1 : 0;
  // The set is built anew from the ticks, which is how an unticked attribute leaves the report.
  report.attrFilterTypes.clear();
  for (std::size_t n = kFirstAttribute; n < components_.size(); ++n) {
    if (components_[n].checked) report.attrFilterTypes.insert(components_[n].name);
  }
  doc_.SetModified(true);
  doc_.UpdateViews({kViewKindOverrideReport}, 0);
  UpdateControls();
}

// Writes the copy back through the reference to the caller's record. OnApply does not renew that
// copy, so cancelling after an apply still returns to the record from before the dialog.
void CZELTOverrideFilterDlg::OnCancel() { project_ = saved_; }

} // namespace vantrel
