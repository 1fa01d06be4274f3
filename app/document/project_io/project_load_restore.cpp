// LoadProject, phases C to H: whether the project can go on without its data
// sources, the project database connection (with the search for a missing SQLite file),
// the choice between reading the data again and restoring the snapshot, the snapshot and
// the synchronisation with the project database.
//
// A project database file is only ever created by the load inside the project's own folder
// or the work folder of a zipped project: a connect string read from a file never makes the
// program delete or create a file anywhere else.
#include "app/document/project_io/project_load_restore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/items/item_status_load.h"
#include "app/document/document/items/sigma_records.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/view_registry.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "app/document/project_file/stored_connect_string.h"
#include "app/document/project_io/inherited_overrides.h"
#include "app/document/project_io/project_load.h"
#include "app/document/read/read_data.h"
#include "app/document/storage/snapshot_file.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::project_load {
namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

bool CreateEmptyFile(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out);
}

// The project database as a message names it: an SQLite file by its file name, a server's
// database or a data source by its name; never the connect string, which may hold a password.
std::string DatabaseName(const std::string& connect) {
  if (data::IsSqliteConnectString(connect)) return app::GetPathFileName(data::GetSqliteDbFile(connect));
  for (const char* key : {"Database", "DBQ", "DSN"}) {
    const std::string name = data::GetConnectStringValue(key, connect);
    if (!name.empty()) return name;
  }
  return "of the project";
}

} // namespace

// --- C. Outcome of the reading ---------------------------------------------------------

Outcome ProjectLoad::CheckOutcome() {
  if (flags_.scriptOnly) return std::nullopt;
  platform::UserPrompt& prompt = doc_.Prompt();
  const BatchJobOptions& batch = doc_.Options().BatchJob;
  if (doc_.RunSession().FollowsJobOptions()) {
    if (!flags_.systemRead &&
        (batch.RestoreModifiers != 0 || batch.RestoreOverrides != 0 ||
         batch.OutputNumericOutputHotList != 0 || batch.OutputForecastReportHotList != 0)) {
      return false;
    }
    if (flags_.sourcesAvailable) return std::nullopt;
    if (batch.NoForecast != 0) {
      flags_.upToDate = true;
      return std::nullopt;
    }
    for (const DataSourceDef& source : doc_.ProjectSettings().dataSources.sources) {
      if (source.Active && !source.IsAvailable())
        doc_.AddMessage(Resource(platform::kIdsSourceNotAvailable, {source.Path}));
    }
    return false;
  }
  if (flags_.systemRead && flags_.snapshotFound) {
    if (!flags_.sourcesAvailable) flags_.upToDate = true;
    return std::nullopt;
  }
  if (flags_.systemRead) {
    prompt.Ask({Resource(platform::kIdsSnapshotMissing, {doc_.Location().SnapshotPath()}), PromptButtons::Ok,
                PromptIcon::Warning, PromptAnswer::Ok});
    return std::nullopt;
  }
  prompt.Ask({Resource(platform::kIdsProjectNotConverted, {definitionPath_}), PromptButtons::Ok,
              PromptIcon::Warning, PromptAnswer::Ok});
  return false;
}

// --- D. Data connections ---------------------------------------------------------------

// A batch run of a project that reads its input from a database connects to it again at
// the load, so that a database that cannot be reached stops the run before anything is
// read: when the options ask for the most recent connection, or when the stored one opens.
Outcome ProjectLoad::ReconnectInputDatabase() {
  const _inivalex& options = doc_.Options();
  if (!doc_.RunSession().FollowsJobOptions() ||
      (options.DataMode != kDataSourceOdbc && options.DataMode != kDataSourceOdbcV5))
    return std::nullopt;
  if (options.CheckMostRecentODBC == 0 && !TestOdbcConnection(WithOdbcPrefix(options.AutoConnect)))
    return std::nullopt;
  if (EditOdbcConnection(doc_, doc_.DataConnection(), doc_.Options().AutoConnect, false)) return std::nullopt;
  doc_.AddMessage(Resource(platform::kIdsOdbcNotRestored));
  return false;
}

Outcome ProjectLoad::ConnectDatabase() {
  if (const Outcome end = ReconnectInputDatabase()) return end;
  if (flags_.scriptOnly || doc_.Options().BatchJob.ZELTConnected == 0) return std::nullopt;
  std::string& connect = doc_.ProjectSettings().ZELTODBCConnect;
  if (doc_.Location().IsZipped()) {
    // A zipped project's database is the one this open unpacked beside the definition
    // file, whatever folder the file names (older saves named the saving run's temp folder).
    connect = project_file::WithSqliteDatabaseFile(
        connect, app::GetPathDirectory(definitionPath_) +
                     app::GetPathBaseName(app::GetPathFileName(definitionPath_)) + ".db");
  }
  if (doc_.Options().UseSQLite != 0) {
    const std::string file = data::GetSqliteDbFile(connect);
    if (!typedPassword_.empty() && data::GetConnectStringValue("PWD", connect).empty() && !file.empty()) {
      const std::string rebuilt = data::BuildSqliteConnectString(
          file, typedPassword_, doc_.RunSession().Settings().Options.UseSQLite);
      if (!rebuilt.empty()) connect = rebuilt;
    }
    if (const Outcome end = FindDatabaseFile(connect)) return end;
  }
  if (const data::ArchiveCheck check = doc_.Database().Connection().OpenAndUpgrade(connect);
      !data::IsReady(check)) {
    // The load stops by the database's name and what is wrong with it; the project keeps its
    // connect string, so no new, empty database takes the place of the one that cannot be used.
    const std::string text = "The project database " + DatabaseName(connect) + " " +
                             data::DescribeArchiveCheck(check) + ", so the project cannot be loaded.";
    doc_.Log(text);
    doc_.Prompt().Ask({text, PromptButtons::Ok, PromptIcon::Error, PromptAnswer::Ok});
    return false;
  }
  BatchJobOptions& batch = doc_.Options().BatchJob;
  if (doc_.RunSession().FollowsJobOptions() && batch.CompAndRep != 0 && batch.NoSave == 0) {
    doc_.Database().Maintenance().CompactDatabase();
    batch.CompAndRep = 0;
  }
  if (flags_.databaseChosen && !doc_.Database().Connection().HasProject(doc_.Options().ProjectId)) {
    doc_.Prompt().Ask(
        {Resource(platform::kIdsProjectNotInArchive,
                  {doc_.Location().ProjectName(), app::GetPathFileName(data::GetSqliteDbFile(connect))}),
         PromptButtons::Ok, PromptIcon::Error, PromptAnswer::Ok});
    return false;
  }
  if (flags_.localeChanged) {
    const _inivalex& application = doc_.Settings() ? doc_.Settings()->Options : doc_.Options();
    if (doc_.Options().EnableCrossLocaleProj != 0 || application.EnableCrossLocaleProj != 0 ||
        doc_.RunSession().DebugKeys()) {
      const PromptAnswer answer =
          doc_.Prompt().Ask({Resource(platform::kIdsConvertLocaleQuestion,
                                      {load_.information.ProjectLocaleDesc,
                                       doc_.Services().programInformation().ProjectLocaleDesc}),
                             PromptButtons::OkCancel, PromptIcon::Question, PromptAnswer::Cancel});
      if (answer != PromptAnswer::Ok) return false;
      flags_.separatorsConverted = ConvertStoredSeparators();
      doc_.RunState().RequireReforecast();
    }
  }
  return std::nullopt;
}

// The SQLite file the connect string names is missing: the user may point at it; in debug
// mode a blank one may be made. Without a user the answer is No and the load stops.
Outcome ProjectLoad::FindDatabaseFile(std::string& connect) {
  platform::UserPrompt& prompt = doc_.Prompt();
  const std::string definitionFolder = app::GetPathDirectory(definitionPath_);
  while (!app::IsExistingFile(data::GetSqliteDbFile(connect))) {
    const std::string named = data::GetSqliteDbFile(connect);
    const std::string text = Resource(platform::kIdsProjectDatabaseMissing, {named});
    doc_.Log(text);
    if (zippedLoad_ && !doc_.RunSession().DebugKeys()) {
      prompt.Ask({text, PromptButtons::Ok, PromptIcon::Error, PromptAnswer::Ok});
      return false;
    }
    const std::string question = text + "\n\n" + Resource(platform::kIdsFindFileQuestion);
    if (prompt.Ask({question, PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::No}) !=
        PromptAnswer::Yes)
      return false;
    std::string chosen = doc_.Services().dialogs->SelectDatabaseFile(definitionFolder);
    if (chosen.empty()) {
      if (!doc_.RunSession().DebugKeys() ||
          prompt.Ask({"Create a new blank database for project?", PromptButtons::YesNo, PromptIcon::Question,
                      PromptAnswer::No}) != PromptAnswer::Yes) {
        return false;
      }
      // Only a file inside the project (or work) folder may be replaced; otherwise the blank
      // database goes into the definition's folder under the same file name.
      const bool inside = IsInsideFolder(named, definitionFolder) || IsInsideFolder(named, projectFolder_);
      const std::string local = definitionFolder + app::GetPathFileName(named);
      if (inside && CreateEmptyFile(named)) {
        chosen = named;
      } else if (CreateEmptyFile(local)) {
        chosen = local;
      } else {
        return false;
      }
    }
    connect = data::BuildSqliteConnectString(chosen, "", doc_.RunSession().Settings().Options.UseSQLite);
    flags_.databaseChosen = true;
  }
  return std::nullopt;
}

// --- E. Choosing how to restore --------------------------------------------------------

Outcome ProjectLoad::ChooseRestore() {
  flags_.current = flags_.upToDate && !doc_.RunSession().DebugKeys();
  readChoice_ = 0;
  const bool followsJob = doc_.RunSession().FollowsJobOptions();
  if (!doc_.RunState().IsReforecastRequired() && !flags_.scriptOnly && !followsJob && !flags_.parentProject &&
      (!flags_.current || !flags_.snapshotFound)) {
    // The saved forecast can be kept only when its snapshot was found; the rebuild choice
    // is preset each time, the carry-over answers stay those of the last opening.
    const bool keepAllowed = flags_.snapshotFound;
    BatchJobChoices& choices = doc_.Settings() ? doc_.Settings()->Options.BatchJob : doc_.Options().BatchJob;
    choices.ProjectRecalc = keepAllowed ? 0 : 1;
    if (!doc_.Services().dialogs->AskRebuildQuestion(doc_, choices, keepAllowed)) return false;
    readChoice_ = choices.ProjectRecalc != 0 ? 1 : 0;
  }
  started_ = std::chrono::steady_clock::now();
  const BatchJobOptions& batch = doc_.Options().BatchJob;
  const bool readPath =
      (followsJob && batch.NoForecast == 0 && batch.ImportSwitch == 0) ||
      ((!flags_.upToDate || doc_.RunSession().DebugKeys()) && !flags_.parentProject && readChoice_ != 0);
  if (readPath) {
    if (!followsJob) {
      doc_.SaveState().ForgetViewsToReopen();
      if (doc_.Settings()) {
        const BatchJobOptions& application = doc_.Settings()->Options.BatchJob;
        // The rebuild question's answers: settings, hot list, modifiers and overrides.
        doc_.Options().BatchJob.RestoreSettings = application.RestoreSettings;
        doc_.Options().BatchJob.RestoreHotList = application.RestoreHotList;
        doc_.Options().BatchJob.RestoreModifiers = application.RestoreModifiers;
        doc_.Options().BatchJob.RestoreOverrides = application.RestoreOverrides;
      }
    }
    if (doc_.Options().BatchJob.RestoreSettings == 0 && doc_.Settings()) {
      const BatchJobOptions kept = doc_.Options().BatchJob;
      doc_.Options() = doc_.Settings()->Options;
      doc_.Options().BatchJob = kept;
    }
    if (!flags_.current || followsJob) {
      doc_.RunState().BeginAutomaticRead(); // the program asked for this read: it goes on to forecast
      doc_.Dispatcher().Post({ID_DATA_READ});
    }
    ProjectDatabase& database = doc_.Database();
    if (doc_.Options().BatchJob.RestoreHotList == 0) database.Layouts().DeleteHotlist();
    if (!followsJob) {
      if (doc_.Options().BatchJob.RestoreModifiers == 0 && !database.Items().DeleteAllModifiers())
        doc_.AddMessage(
            "Error - the project database refused to delete the stored modifiers; the read "
            "keeps them.");
      // The load goes on; the user is told that the overrides were not dropped.
      if (doc_.Options().BatchJob.RestoreOverrides == 0 && !database.Roadmap().DeleteProjectIPOverrides())
        doc_.AddMessage(
            "Error - the project database refused to delete the in-place overrides; the read "
            "keeps them.");
    }
    doc_.SetProjectState(kStateScriptDefined);
    doc_.SaveState().ClearModifiedAfterLoad();
    return true;
  }
  if (flags_.scriptOnly) {
    doc_.SaveState().ClearModifiedAfterLoad();
    return true;
  }
  return std::nullopt;
}

// --- F to H. Snapshot, synchronisation and checks --------------------------------------

// Whether the project names a project database: a connect string beyond the bare "ODBC;"
// prefix, which stands for a project without one.
bool ProjectLoad::HasProjectDatabase() const {
  const std::string& connect = doc_.ProjectSettings().ZELTODBCConnect;
  return !connect.empty() && platform::ToUpperText(connect) != "ODBC;";
}

Outcome ProjectLoad::RestoreSnapshot() {
  if (flags_.snapshotFound) {
    std::string error;
    flags_.result = ReadSnapshotFile(doc_, doc_.Location().SnapshotPath(), error);
    if (flags_.result) {
      doc_.Log("Loaded snapshot file.");
      RebuildHelperIndex(doc_);
      RebuildHelperReferenceMaps(doc_, -1);
      UpdateEffectiveOutlierSettings(doc_);
      const int last = doc_.GetMainItemCount() + doc_.GetHelperItemCount() - 1;
      const int active = std::min(doc_.SaveState().SavedActiveItem(), last);
      doc_.AssignActiveIndex(active < 1 ? 0 : active);
      const int levels = doc_.Database().Connection().GetLevelCount();
      if (levels > 0) doc_.Options().PrefHierLevel = std::clamp(doc_.Options().PrefHierLevel, 0, levels - 1);
    } else {
      doc_.LogText("The snapshot could not be read: %s", error);
      flags_.snapshotFound = false;
      doc_.SetProjectState(kStateScriptDefined);
      if (doc_.RunSession().MayAskUser()) {
        doc_.Prompt().Ask({Resource(platform::kIdsProjectComponentUnreadable), PromptButtons::Ok,
                           PromptIcon::Error, PromptAnswer::Ok});
      }
    }
  }
  if (!flags_.snapshotFound && flags_.linesBuilt) {
    doc_.RunState().BeginAutomaticRead(); // the program asked for this read: it goes on to forecast
    doc_.Dispatcher().Post({ID_DATA_READ});
  }
  if (!flags_.systemRead) return CheckAfterSync(3);
  doc_.ProjectSettings().password = typedPassword_;
  // A project that keeps no project database restores from its snapshot alone.
  if (!HasProjectDatabase()) return CheckAfterSync(2);
  flags_.result = OpenProjectDatabase(doc_);
  if (!flags_.result) {
    doc_.Prompt().Ask({Resource(platform::kIdsFileCannotBeOpened, {""}), PromptButtons::Ok, PromptIcon::Error,
                       PromptAnswer::Ok});
    return CheckAfterSync(flags_.snapshotFound ? 1 : 2);
  }
  return Synchronise();
}

Outcome ProjectLoad::Synchronise() {
  if (!flags_.snapshotFound) return CheckAfterSync(2);
  if (!doc_.Database().Connection().IsConnected() && !OpenProjectDatabase(doc_)) return false;
  // The frozen forecasts the snapshot keeps, and those the database stores, are written
  // back into the fenced periods.
  if (doc_.Options().UseTimeFence != 0) {
    RestoreTimeFenceValues(doc_);
    doc_.Forecasting().Reconciliation().ApplyTimeFences();
  }
  flags_.result = SyncFromProjectDatabase(doc_);
  const BatchJobOptions& batch = doc_.Options().BatchJob;
  const bool childImport = doc_.RunSession().FollowsJobOptions() && batch.ImportSwitch != 0;
  if (childImport && doc_.GetProjectState() >= kStateForecastMade) {
    doc_.Log("Preparing to import from child projects.");
    if (batch.NoForecast == 0) {
      OnDataRead(doc_);
      doc_.RunState().RequestBulkForecast();
      RunForecast(doc_);
      doc_.RunState().ReforecastDone();
    }
  }
  if (!flags_.result) {
    doc_.Prompt().Ask({Resource(platform::kIdsFileCannotBeOpened, {""}), PromptButtons::Ok, PromptIcon::Error,
                       PromptAnswer::Ok});
    return CheckAfterSync(1);
  }
  if (doc_.GetProjectState() >= kStateForecastMade) {
    ApplyLoadedOverrideRecords(doc_);
    if (doc_.RunState().IsReforecastRequired() && doc_.RunSession().MayAskUser() && CanModifyProject(doc_) &&
        IsDefaultHierarchyAndUnits(doc_)) {
      doc_.RunState().RequestBulkForecast();
      RunForecast(doc_);
      doc_.RunState().ReforecastDone();
    } else if (!doc_.RunState().IsReforecastRequired() || !doc_.RunSession().MayAskUser()) {
      // The overrides the database holds now (other users' or a night's imports) reach the
      // restored forecasts, also in a run that forecasts nothing.
      doc_.Forecasting().Reconciliation().ReconcileAllOverrides();
    }
    // Overrides the snapshot kept that the database does not hold go out with the next save.
    if (doc_.Options().OverrideMode83 != 0) CrossCheckOverrides(doc_);
  }
  return CheckAfterSync(1);
}

// Steps H1 to H6 from the given one on.
Outcome ProjectLoad::CheckAfterSync(int firstStep) {
  (void)firstStep; // H1 and H2 work on items and bookmarks the database adapter restores
  doc_.SaveState().ClearModifiedAfterLoad();
  if (HasProjectDatabase() && !doc_.Database().Connection().IsConnected() && !OpenProjectDatabase(doc_))
    return false;
  return std::nullopt;
}

} // namespace vantrel::project_load

namespace vantrel {

void RefreshTrackingViews(CScriptDoc& doc) {
  constexpr int kTrackingHint = 7;
  if (doc.GetProjectState() < kStateDataRead || doc.MainItems().GetItemCount() == 0 ||
      !doc.Database().Connection().IsConnected())
    return;
  const CViewSlot* graph = doc.FindViewSlot(kViewKindTrackingGraph);
  const CViewSlot* report = doc.FindViewSlot(kViewKindTrackingReport);
  if (!(graph && graph->open) && !(report && report->open)) return;
  // The waterfall cache is rebuilt on its next use.
  doc.ResetWaterfallCache();
  if (doc.Services().views) doc.Services().views->UpdateView(-1, kTrackingHint); // every view
}

bool SyncFromProjectDatabase(CScriptDoc& doc) {
  ProjectDatabase& database = doc.Database();
  if (!database.Connection().IsConnected() || !database.Connection().CheckConnection(true)) return false;
  if (!database.Connection().ReadProjectData(!doc.HierarchyEditing().ForecastsLocked())) return false;
  // Comments and statuses are kept by the project database only, under the input's keys: in
  // that order they come back into the items (a reordered tree's groups are new lines).
  if (CItemHierarchy* items = doc.MainItems().GetHierarchy();
      items != nullptr && doc.ProjectSettings().IsIdentityAttributeMap()) {
    items->LoadItemComments();
    LoadItemStatuses(doc);
  }
  // The snapshot's items are the stored ones: the stored hot list names them.
  if (!RestoreHotlistFromArchive(doc)) return false;
  // The layouts' item lists are stored by archive id: they name the items just read.
  database.Layouts().LoadBookmarks(doc.Views().Bookmarks());
  ReloadMappedHistory(doc);
  RestoreMLModelDescriptions(doc);
  RestoreSigmaRecords(doc);
  // The item-specific entries of calculated rows the project stored at its origin.
  database.Archive().LoadItemCalcRows(GetForecastOriginPeriod(doc));
  if (doc.SaveState().IsModifiedAfterLoad()) {
    doc.SaveState().ClearModifiedAfterLoad();
    doc.SetModified(true);
  } else if (!database.Roadmap().CommitIPOverrides()) {
    // The load goes on with the rows in place; the user is told that they were not moved.
    doc.AddMessage(
        "Error - the project database refused to commit the in-place overrides; they stay in place.");
  }
  // The override entries of the report's items as the database now holds them.
  RefreshOverrideRows(doc, kScopeAllItems, true);
  doc.Forecasting().Reconciliation().ResetReconcileSnapshot();
  return true;
}

void RestoreSigmaRecords(CScriptDoc& doc) {
  for (const auto& [index, record] : doc.Database().Archive().ReadSigmaRecords()) {
    CItem* item = doc.MainItems().GetItemAt(index);
    if (item != nullptr && record.HasValues()) item->WriteSafetyStockData() = FromSigmaRecord(record);
  }
}

void RestoreTimeFenceValues(CScriptDoc& doc) {
  for (const auto& [index, values] : doc.Database().Archive().ReadTimeFenceValues()) {
    CItem* item = doc.MainItems().GetItemAt(index);
    if (item == nullptr) continue;
    for (const auto& [period, value] : values) item->timeFenceValues.Write()[period] = value;
  }
}

void RestoreMLModelDescriptions(CScriptDoc& doc) {
  for (const auto& [index, description] : doc.Database().Archive().ReadMLModelDescriptions()) {
    CItem* item = doc.MainItems().GetItemAt(index);
    if (item == nullptr) continue;
    if (item->mlSet == nullptr) item->mlSet = std::make_unique<MACHLEARNSET>();
    MACHLEARNSET& set = *item->mlSet;
    set.sModelDump = description.modelDump;
    set.dSigma = description.sigma;
    set.dSigmaBeta = description.sigmaBeta;
    set.nRounds = doc.Options().MachLearnIter;
    set.nMaxDepth = doc.Options().MachLearnMaxDepth;
    // The inputs and feature lists are the next run's to prepare: the set borrows them from
    // the item only for that run.
    set.ppdEventSchedules = nullptr;
    set.nEventSchedules = 0;
    set.ppdExplVars = nullptr;
    set.nExplVars = 0;
    set.piLags = nullptr;
    set.nLags = 0;
    set.piMovingAverages = nullptr;
    set.nMovingAverages = 0;
    set.bModelValid = description.modelDump.empty() ? 0 : 1;
  }
}

} // namespace vantrel
