/*
 * Turns the archive's contents into grid rows and keeps the panel's purge origins and comments
 * date. Opening the panel derives the origins from the forecast origin and the date from the
 * opening time, then reads the grid; a change of scope or of the view switch stores the flag and
 * reads the grid again. Rows go from the archive through ShownRow into display texts. Periods are
 * labelled with the project's calendar or, failing that, the archive's periods per year, so that
 * number has to be read before the rows are formatted.
 */
#include "app/commands/archive/archive_control_panel.h"

#include <algorithm>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/override_report_source.h"
#include "platform/strings/archive_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr double kCommentDaysBack = 30.0;

} // namespace

CZELTControlPanelDlg::CZELTControlPanelDlg(CScriptDoc& doc, platform::OleDate now) : doc_(doc), now_(now) {}

const std::vector<std::string>& CZELTControlPanelDlg::Headers() {
  // The texts are looked up on the first call and kept for the rest of the run.
  static const std::vector<std::string> headers{
      platform::GetResourceString(platform::kIdsHeadingTable),
      platform::GetResourceString(platform::kIdsHeadingRecordCount),
      platform::GetResourceString(platform::kIdsWordLastUpdate),
      platform::GetResourceString(platform::kIdsHeadingFirstPeriod),
      platform::GetResourceString(platform::kIdsHeadingNewestPeriod)};
  return headers;
}

bool CZELTControlPanelDlg::DataRead() const {
  // A project that was read but has no main items counts as not read, so its purge origins show
  // "NA".
  return doc_.GetProjectState() >= kStateDataRead && doc_.GetMainItemCount() > 0;
}

bool CZELTControlPanelDlg::CompactEnabled() const {
  return doc_.Database().Connection().DbmsKind() == static_cast<int>(data::DbmsKind::SQLite);
}

bool CZELTControlPanelDlg::PurgeItemsVisible() const { return doc_.IsDebugMode(); }

std::string CZELTControlPanelDlg::GroupCaption() const {
  OverrideReportSource* archive = doc_.Database().Overrides().OverrideReports();
  if (!doc_.Database().Connection().IsConnected() || archive == nullptr) return {};
  return FormatTextArguments(platform::GetResourceString(platform::kIdsDatabaseContents),
                             {app::GetPathFileName(archive->DatabaseFileName())});
}

bool CZELTControlPanelDlg::OnInitDialog() {
  // The origins start one year before the forecast origin; their range runs from the first
  // historical period to two horizons past the origin.
  const int origin = GetForecastOriginPeriod(doc_);
  // With 12 periods per year and a forecast origin of 36 this gives 25, so periods 25 to 36 make
  // up the last year, the origin included. Without data, -1 stands for no origin.
  const int start = DataRead() ? origin - doc_.Calendar().periodsPerYear + 1 : -1;
  for (PurgeOriginControl* control : {&forecastPurge_, &overridePurge_, &mappedHistoryPurge_}) {
    control->minimum = doc_.Calendar().FirstHistoricPeriod();
    // An origin of 36 and a horizon of 12 put the upper end at 60.
    control->maximum = origin + 2 * doc_.Options().Horizon;
    control->value = start;
    control->label = DataRead() ? RangeLabel(start) : "NA";
  }
  commentDate_ = platform::OleDate(now_.Value() - kCommentDaysBack);
  return FillContents();
}

void CZELTControlPanelDlg::SetOrigin(PurgeOriginControl& control, int period) const {
  // std::clamp needs an upper bound that is not below the lower one. The inner max keeps to that
  // when the range is empty: with a range of 1 to 0, any period becomes 1.
  control.value = std::clamp(period, control.minimum, std::max(control.minimum, control.maximum));
  control.label = DataRead() ? RangeLabel(control.value) : "NA";
}

void CZELTControlPanelDlg::SetCurrentProjectOnly(bool currentProject) {
  currentProject_ = currentProject;
  FillContents();
}

void CZELTControlPanelDlg::SetIncludeViews(bool include) {
  includeViews_ = include;
  FillContents();
}

// A period's label: "NA" for none (0 or below); with the project's calendar, else with the
// archive's periods per year when the grid read them; empty without either.
std::string CZELTControlPanelDlg::RangeLabel(int period) const {
  if (period < 1) return "NA";
  if (doc_.Calendar().periodsPerYear > 0) return GetPeriodLabel(doc_, period);
  return archivePeriodsPerYear_ > 0
             ? app::FormatPeriodLabel(period, archivePeriodsPerYear_, doc_.LabelStyle())
             : std::string();
}

ControlPanelRow CZELTControlPanelDlg::ShownRow(const data::ArchiveContentsRow& row) const {
  ControlPanelRow shown;
  shown.table = row.table;
  // A failure is settled before the count is looked at, so it reads "Error" and not "NA".
  if (row.failed) {
    shown.count = "Error";
    shown.blank = true;
    return shown;
  }
  if (!row.count) {
    shown.count = "NA";
    return shown;
  }
  shown.count = std::to_string(*row.count);
  // An empty table still shows its "0"; the early return leaves its update and period cells empty.
  if (*row.count < 1) {
    shown.blank = true;
    return shown;
  }
  shown.lastUpdate = row.lastUpdate;
  // Periods are shown only where the project or the archive gives their calendar.
  if (doc_.Calendar().periodsPerYear > 0 || archivePeriodsPerYear_ > 0) {
    if (row.firstPeriod) shown.first = RangeLabel(*row.firstPeriod);
    if (row.newestPeriod) shown.newest = RangeLabel(*row.newestPeriod);
  }
  return shown;
}

bool CZELTControlPanelDlg::FillContents() {
  grid_.clear();
  // The old rows are already gone here, so without a connection the grid is empty and not out of
  // date.
  if (!doc_.Database().Connection().IsConnected()) return false;
  // Has to precede the loop, because ShownRow and RangeLabel use it. It stays 0 when the project
  // has its own calendar, which takes precedence.
  archivePeriodsPerYear_ =
      doc_.Calendar().periodsPerYear > 0 ? 0 : doc_.Database().Archive().ReadArchivePeriodsPerYear();
  const data::ArchiveContentsRequest request{currentProject_, includeViews_,
                                             doc_.Options().OverrideMode83 != 0};
  for (const data::ArchiveContentsRow& row : doc_.Database().Archive().ReadArchiveContents(request))
    grid_.push_back(ShownRow(row));
  return true;
}

} // namespace vantrel
