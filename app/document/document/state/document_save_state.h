// What the last load and save of the project left in the document: whether it was saved
// or taken from an earlier run's work files, what the load found (a definition read, a
// converted project, no System element, the views to reopen, the active item) and owes
// (a save as modified), the snapshot's version, and the project database's side of the
// save: the last export saved, the start of the last export pass, the views the next pass
// rebuilds and a database file that follows the project to a new name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/document/document/view_state/view_options.h"
#include "platform/time/ole_date.h"

namespace vantrel {

inline constexpr int kSnapshotVersion = 108;

class DocumentSaveState {
 public:
  // --- The project was saved in this run, or restored from an earlier run's work files ----
  bool WasSavedOnce() const { return savedOnce_; }
  void MarkSaved() { savedOnce_ = true; }
  bool WasRestored() const { return restored_; }
  void MarkRestored() { restored_ = true; }

  // --- What the load found -----------------------------------------------------------------
  bool IsDefinitionLoaded() const { return definitionLoaded_; }
  void MarkDefinitionLoaded() { definitionLoaded_ = true; }
  // The load converted the project (another locale, an older version): it owes a forecast.
  bool WasConvertedOnLoad() const { return convertedOnLoad_; }
  // The definition file had no System element: the Data Sources command keeps the project.
  bool HadNoSystemSection() const { return noSystemSection_; }
  void RecordSystemSection(bool present) { noSystemSection_ = !present; }
  // The program version that loaded the project.
  const std::string& LoadedByVersion() const { return currentVersion_; }
  void RecordLoadingVersion(std::string version) { currentVersion_ = std::move(version); }
  // The active item the definition named, given back once the items are in.
  int SavedActiveItem() const { return savedActiveItem_; }
  void RememberActiveItem(int item) { savedActiveItem_ = item; }

  // --- Changed while loading: saved as modified after the sync -----------------------------
  bool IsModifiedAfterLoad() const { return modifiedAfterLoad_; }
  void ClearModifiedAfterLoad() { modifiedAfterLoad_ = false; }

  // --- The views to reopen after loading, with their placements ----------------------------
  const std::vector<OpenViewEntry>& ViewsToReopen() const { return openViews_; }
  void AddViewToReopen(OpenViewEntry view) { openViews_.push_back(std::move(view)); }
  void ForgetViewsToReopen() { openViews_.clear(); }

  // --- The snapshot's version: as read, and the one the document works in ------------------
  int SnapshotVersion() const { return snapshotVersion_; }
  int WorkingSnapshotVersion() const { return workingSnapshotVersion_; }
  // A snapshot of the version was read; the document works in it until it is current.
  void ReadSnapshotOfVersion(int version) {
    snapshotVersion_ = version;
    workingSnapshotVersion_ = version;
  }
  // The document works in the current snapshot version.
  void WorkInCurrentSnapshotVersion() { workingSnapshotVersion_ = kSnapshotVersion; }

  // --- The project database's side of the save ---------------------------------------------
  // The export the last save committed (0: none yet).
  int LastSavedExportId() const { return lastSavedExportId_; }
  void RecordSavedExport(int exportId) { lastSavedExportId_ = exportId; }
  // The start of the last export pass (invalid before the first).
  const platform::OleDate& LastDatabaseSave() const { return lastDatabaseSave_; }
  void RecordDatabaseSave(platform::OleDate started) { lastDatabaseSave_ = started; }
  // The database views are rebuilt by the next export pass.
  bool AreViewsToRecreate() const { return recreateViewsPending_; }
  void RecreateViewsOnNextPass() { recreateViewsPending_ = true; }
  void ViewsRecreated() { recreateViewsPending_ = false; }
  // Saved under a new name: the database file follows the project.
  bool IsDatabaseMovePending() const { return databaseMovePending_; }
  void SetDatabaseMovePending(bool pending) { databaseMovePending_ = pending; }

 private:
  bool savedOnce_ = false;
  bool restored_ = false;
  bool definitionLoaded_ = false;
  bool convertedOnLoad_ = false;
  bool noSystemSection_ = false;
  std::string currentVersion_;
  int savedActiveItem_ = -1;
  bool modifiedAfterLoad_ = false;
  std::vector<OpenViewEntry> openViews_;
  int snapshotVersion_ = kSnapshotVersion;
  int workingSnapshotVersion_ = kSnapshotVersion;
  int lastSavedExportId_ = 0;
  platform::OleDate lastDatabaseSave_ = platform::OleDate::Invalid();
  bool recreateViewsPending_ = false;
  bool databaseMovePending_ = false;
};

} // namespace vantrel
