/*
 * Serves the main hierarchy's override reconciliation, comment reads and archive reads from the
 * project database. Reads without a connection return empty results and writes are skipped
 * silently; a write that was tried and failed is reported as a message through ReportFailure. Some
 * database calls deliver their results through the view and not by return value, and ViewListScope
 * connects the receiving list to the view for just that call.
 */
#include "app/document/database/zelt_override_database.h"

#include <string>

#include "app/core/items/item.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/document/document_services.h"

namespace vantrel {
namespace {

// Sets a list on the view for the length of one database call.
template <typename List>
class ViewListScope {
 public:
  using Setter = void (DocumentZeltView::*)(List*);
  // The view keeps the address of the list, not a copy, so the list has to live longer than this
  // scope.
  ViewListScope(DocumentZeltView& view, Setter setter, List& list) : view_(view), setter_(setter) {
    (view_.*setter_)(&list);
  }
  // Runs on each way out of the calling method, so the view is never left with a pointer to a list
  // that is gone. It sets null and not the former list, so two scopes with the same setter must
  // not be nested.
  ~ViewListScope() { (view_.*setter_)(nullptr); }
  // A copy would clear the view's list when it ended, while the first scope was still in use.
  ViewListScope(const ViewListScope&) = delete;
  ViewListScope& operator=(const ViewListScope&) = delete;

 private:
  DocumentZeltView& view_;
  Setter setter_;
};

} // namespace

std::vector<OverrideRecord> ZeltOverrideDatabase::LoadItemOverrides(int index) {
  std::vector<OverrideRecord> records;
  // A negative index names no item and gives an empty result without a query.
  if (!database_.Connection().IsConnected() || index < 0) return records;
  std::vector<data::OverrideEntry> entries;
  db_.InPlaceOverrides().ReadItemIPOverrideRows(index, entries, db_.ProjectRows().GetProjectId(),
                                                db_.ProjectRows().GetHierarchyId());
  records.assign(entries.begin(), entries.end());
  // The records are given the index that was asked for, whatever item number the conversion from
  // the database's entries left in them.
  for (OverrideRecord& record : records) record.nItem = index;
  return records;
}

bool ZeltOverrideDatabase::HasChangedRows() const {
  return database_.Exports().IsPending(PendingExport::Overrides);
}

std::vector<OverrideRecord> ZeltOverrideDatabase::ApplyInProcessOverrides(
    CItemHierarchy& /*items*/, std::vector<std::pair<int, int>>& editedCells) {
  std::vector<OverrideRecord> records;
  if (!database_.Connection().IsConnected()) return records;
  // The changed rows come back through `changed`, but the edited cells arrive through the view, so
  // this scope has to be open before the refresh starts.
  const ViewListScope cells(view_, &DocumentZeltView::SetEditedCells, editedCells);
  int total = 0;
  std::vector<data::OverrideEntry> changed;
  db_.InPlaceOverrides().RefreshIPOverrideValues(false, total, changed);
  records.assign(changed.begin(), changed.end());
  return records;
}

void ZeltOverrideDatabase::UpdateInProcessOverrideValues(const std::vector<OverrideRecord>& rows) {
  if (rows.empty() || !database_.Connection().IsConnected()) return;
  const std::vector<data::OverrideEntry> entries(rows.begin(), rows.end());
  // Only a count of 0 is reported. If some of the rows were updated and others not, no message
  // appears.
  if (db_.InPlaceOverrides().UpdateIPOverrideValues(entries) == 0)
    ReportFailure("the refreshed override values", -1);
}

int ZeltOverrideDatabase::CountItemIPOverrides(int index, int period, int /*rowCount*/) {
  if (!database_.Connection().IsConnected()) return 0;
  return db_.InPlaceOverrides().CountItemIPOverridesAtPeriod(index, period, false);
}

// Nothing is returned, so the message is the only sign of failure. For period 5 it reads "The
// project database did not store the removal of the item's overrides at period 5."
void ZeltOverrideDatabase::DeleteIPOverrides(int index, int period) {
  if (!database_.Connection().IsConnected()) return;
  if (!db_.InPlaceOverrides().DeleteIPOverride(index, period, static_cast<int>(data::kMissingOverrideValue)))
    ReportFailure("the removal of the item's overrides at period " + std::to_string(period), index);
}

void ZeltOverrideDatabase::RejectOverrideRows(int index, int period) {
  if (!database_.Connection().IsConnected()) return;
  if (!db_.InPlaceOverrides().MarkCommittedOverrideDeleted(index, period))
    ReportFailure("the rejection of the item's overrides at period " + std::to_string(period), index);
}

std::vector<ArchivedForecastValue> ZeltOverrideDatabase::ReadArchivedForecastsAtOrigin(
    int origin, const std::set<int>& codes) {
  std::vector<ArchivedForecastValue> values;
  if (!database_.Connection().IsConnected()) return values;
  // `values` is declared before the scope and so is destroyed after it, which means the view has
  // dropped the pointer by then. The load's own result is not looked at: an empty vector can mean
  // no values or no successful read.
  const ViewListScope sink(view_, &DocumentZeltView::SetArchiveSink, values);
  db_.Archive().LoadArchivedForecastsAtOrigin(origin, codes);
  return values;
}

std::vector<ArchivedForecastValue> ZeltOverrideDatabase::ReadArchivedForecastsAtLag(
    int lag, const std::set<int>& codes) {
  std::vector<ArchivedForecastValue> values;
  if (!database_.Connection().IsConnected()) return values;
  // Same path as the read by origin, with the forecasts chosen by their lag.
  const ViewListScope sink(view_, &DocumentZeltView::SetArchiveSink, values);
  db_.Archive().LoadArchivedForecastsAtOffset(lag, codes);
  return values;
}

std::optional<std::map<int, std::vector<ItemComment>>> ZeltOverrideDatabase::ReadItemComments() {
  if (!database_.Connection().IsConnected()) return std::nullopt;
  std::map<int, std::vector<ItemComment>> comments;
  // A negative result means the read failed and gives nullopt. Zero is a success, so a project
  // without comments gives an empty map.
  if (db_.Maintenance().ReadItemComments(comments, true) < 0) return std::nullopt;
  return comments;
}

void ZeltOverrideDatabase::MarkStatusesChanged() {
  database_.Exports().SetPending(PendingExport::ItemStatuses);
}

// `what` is set into the middle of a sentence, so callers pass a noun phrase without a capital or
// a full stop.
void ZeltOverrideDatabase::ReportFailure(const std::string& what, int index) const {
  view_.Run().AddMessage(index, "The project database did not store " + what + ".");
}

} // namespace vantrel
