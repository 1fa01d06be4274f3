// The Read Data command (2536) and its pipeline: the project's items are rebuilt from the
// historical data sources while the user's work carries across the rebuild (modifiers,
// helper series, hot list, item statuses, navigator position), then time fences, archived
// forecasts and item statuses follow the origin, and a read the program started asks for a
// bulk forecast. In batch mode the chain goes on with the forecast (2531) and the batch
// override step (2532).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/data/data_manager/data_manager_messages.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/document_commands.h"
#include "app/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/peak_memory.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// What a read keeps of the items it replaces, by item path (helpers by name).
struct KeptWork {
  std::map<KeyPath, std::string> modifiers;
  std::map<std::string, InputItemRecord> helpers;
  std::map<KeyPath, ItemStatusRecord> statuses;
  std::vector<KeyPath> hotList;
  NavigatorState navigator;
  bool navigatorSaved = false;
  int timeFence = 0; // earliest time-fence start of the end items, 0 for none
};

// The absolute period of the last history period: the origin of the project's forecasts.
int OriginIndex(const ProjectCalendar& calendar) {
  return calendar.periodsPerYear * calendar.lastYear + calendar.lastPeriod;
}

void KeepItemWork(CScriptDoc& doc, bool d0, bool interactive, KeptWork& kept) {
  // The hot list goes by item path: the read renumbers the items.
  for (const int index : doc.HotList()) {
    if (const CItem* item = doc.MainItems().GetItemAt(index)) kept.hotList.push_back(item->GetLevelKeys());
  }
  doc.SetHotList({});
  // Every helper series by name (the helpers' group and its end are made again).
  if (CItemHierarchy* helpers = doc.HelperItems().GetHierarchy()) {
    for (int i = 0; i < helpers->Count(); ++i) {
      CItem* helper = helpers->GetItem(i);
      if (helper == nullptr || !helper->bDefined || helper->line.nKind == kLineGroup ||
          helper->line.nKind == kLineEnd)
        continue;
      helper->GetSeriesData(kept.helpers[helper->line.szName], true, true);
    }
  }
  if (!d0) return;
  CItemHierarchy* mains = doc.MainItems().GetHierarchy();
  if (mains == nullptr) return;
  if (doc.options.UseTimeFence != 0) kept.timeFence = mains->GetEarliestTimeFenceStart();
  for (int i = 0; i < mains->Count(); ++i) {
    CItem* item = mains->GetItem(i);
    if (item == nullptr || !item->bDefined) continue;
    const KeyPath path = item->GetLevelKeys();
    kept.statuses[path] = item->status;
    if (!interactive || doc.LockedForecasts != 0) continue;
    const std::string modifiers = item->GetModifierText(doc.projectSettings.ProjCollabType != 0);
    if (!modifiers.empty()) kept.modifiers[path] = modifiers;
  }
}

// The kept modifiers, helper series and item statuses back on the new items.
void RestoreItemWork(CScriptDoc& doc, KeptWork& kept) {
  CItemHierarchy& mains = doc.MainHierarchy();
  for (const auto& [path, text] : kept.modifiers) {
    const int index = mains.FindItemByPath(path);
    if (CItem* item = mains.GetItem(index)) item->ValidateModifiers(index, text, false);
  }
  kept.modifiers.clear();
  if (!kept.helpers.empty()) {
    CItemHierarchy& helpers = doc.HelperHierarchy();
    for (const auto& [name, record] : kept.helpers) helpers.AddHelperItem(record, name, false);
    helpers.LinkGroupParents();
    helpers.RebuildChildLists();
    helpers.RefreshPathItemMap();
  }
  for (const auto& [path, status] : kept.statuses) {
    if (CItem* item = mains.GetItem(mains.FindItemByPath(path))) item->status = status;
  }
}

// Debug mode: end items off the deepest level, and attribute values that differ only in
// letter case within one column.
void ReportHierarchyWarnings(CScriptDoc& doc) {
  CItemHierarchy& mains = doc.MainHierarchy();
  if (const int off = mains.FindEndItemOffMaxDepth(); off >= 0) {
    doc.AddMessage("Warning - unbalanced hierarchy detected at item(" + std::to_string(off) + ") " +
                       mains.GetItemPathText(off, -1),
                   off);
  }
  std::vector<std::map<std::string, std::set<std::string>>> columns; // upper-cased -> spellings
  for (int i = 0; i < mains.Count(); ++i) {
    const CItem* item = mains.GetItem(i);
    if (item == nullptr || !item->IsDefinedEndItem()) continue;
    const std::vector<std::string>& keys = item->levelKeys;
    if (columns.size() < keys.size()) columns.resize(keys.size());
    for (std::size_t c = 0; c < keys.size(); ++c) columns[c][platform::ToUpperText(keys[c])].insert(keys[c]);
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (const auto& [upper, spellings] : columns[c]) {
      if (spellings.size() < 2) continue;
      for (const std::string& value : spellings) {
        doc.AddMessage(
            "Warning - inconsistent case for column " + std::to_string(c + 1) + " attribute: " + value, -1);
      }
    }
  }
}

// A connect string that names a database: "" and the bare prefix name none.
bool HasDatabaseConnect(const std::string& connect) {
  return !connect.empty() && platform::ToUpperText(connect) != "ODBC;";
}

// The database a message names: a SQLite file by its path, another by its connect string
// without secrets; for a bare connect string the SQLite file the project was to get.
std::string DescribeConnect(const std::string& connect) {
  if (!HasDatabaseConnect(connect)) return "a new SQLite database for the project";
  const std::string file = data::GetSqliteDbFile(connect);
  return file.empty() ? data::RemoveConnectStringSecrets(connect) : file;
}

// Why building the items failed: the last message the build added (the one it gave up
// on), else a plain statement.
std::string BuildFailureCause(const CScriptDoc& doc, std::size_t messagesBefore) {
  const std::vector<MessageEntry> entries = doc.Messages().Entries();
  if (entries.size() > messagesBefore) return entries.back().text;
  return "the data could not be read into items.";
}

// The project database after the items are built: connected and its tables made for them
// (a project without a database gets a temporary SQLite file that the first save names
// after the project), the items, their history, the helpers, the modifiers and the project
// row marked for the next export, and the period labels the reporting views join stored.
// False, with the cause in the message list, when the project has a database (or gets a
// SQLite one) that cannot be opened or cannot take the items' tables.
bool PrepareDatabaseAfterRead(CScriptDoc& doc) {
  ProjectDatabase& database = doc.Database();
  const std::string& connect = doc.projectSettings.ZELTODBCConnect;
  if (!database.IsConnected()) database.OpenAndUpgrade(connect);
  if (!database.IsConnected()) {
    // No database is wanted only for a bare connect string without SQLite.
    if (!HasDatabaseConnect(connect) && doc.options.UseSQLite == 0) return true;
    doc.AddMessage("Error - the project database cannot be opened: " + DescribeConnect(connect) + ".");
    return false;
  }
  if (!database.EnsureTablesForItems()) {
    doc.AddMessage(
        "Error - the tables of the project database could not be made: " + DescribeConnect(connect) + ".");
    return false;
  }
  for (const PendingExport kind : {PendingExport::Items, PendingExport::History, PendingExport::Helpers,
                                   PendingExport::Modifiers, PendingExport::ProjectInformation}) {
    database.SetPending(kind);
  }
  database.RefreshDateDescriptions(false);
  return true;
}

} // namespace

bool CScriptDoc::OnUpdateDataRead() const {
  if (LockedForecasts != 0 && !automaticRead) return false;
  if (projectSettings.ProjCollabType != 0) return false;
  return !projectSettings.dataSources.GetSlotSources(DataSourceSlot::History, true).empty();
}

void CScriptDoc::OnDataRead() {
  DataSourceList history;
  history.sources = projectSettings.dataSources.GetSlotSources(DataSourceSlot::History, true);
  ReadData(history, true);
}

bool CScriptDoc::ImportBatchModifierFile() {
  const BatchJobOptions& job = options.BatchJob;
  if (!RunSession().FollowsJobOptions() || job.ModifierFile.empty()) return true;
  // A path that names no file is taken in the projects folder.
  std::string path = job.ModifierFile;
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::u8path(path), error) && settings) {
    path =
        (std::filesystem::u8path(settings->Paths.ProjectDirectory) / std::filesystem::u8path(path)).string();
  }
  if (!std::filesystem::exists(std::filesystem::u8path(path), error)) {
    AddMessage(
        app::datamsg::FormatText(platform::GetResourceString(platform::kIdsFileCannotBeOpened), {path}), -1);
    RunSession().RecordFailure();
    return false;
  }
  if (job.ModifierFileReplace != 0) {
    MainHierarchy().ClearItemModifiers(true);
    AddMessage("Deleted modifiers prior to importing from " + path, -1);
  }
  ModifierMap modifiers;
  int rows = 0;
  if (ImportModifierFile(path, modifiers, rows) < 0) {
    AddMessage("Error - the modifier file " + path + " could not be read.", -1);
    RunSession().RecordFailure();
    return false;
  }
  const int applied = ApplyModifierMap(false, modifiers, nullptr, nullptr);
  AddMessage("Imported " + std::to_string(rows) + " raw and " + std::to_string(applied) +
                 " applied modifiers from " + path,
             -1);
  return true;
}

// Batch modifiers that come from modifier sources: every active source of the slot must be
// there, or the run stops with message 2502 and the missing files.
bool CScriptDoc::CheckBatchModifierSources() {
  const int act = options.BatchJob.RestoreModifiersAct;
  if (!RunSession().FollowsJobOptions() || !options.BatchJob.ModifierFile.empty() || (act != 2 && act != 3))
    return true;
  const auto sources = projectSettings.dataSources.GetSlotSources(DataSourceSlot::Modifiers, true);
  std::vector<std::string> missing;
  for (const DataSourceDef& source : sources) {
    if (!source.IsAvailable()) missing.push_back(source.Path);
  }
  if (missing.empty()) return true;
  AddMessage(app::datamsg::FormatText(platform::GetResourceString(platform::kIdsModifierSourcesUnavailable),
                                      {title}),
             -1);
  for (const std::string& path : missing) AddMessage("   " + path, -1);
  RunSession().RecordFailure();
  return false;
}

bool CScriptDoc::ReadData(const DataSourceList& historySources, bool interactive) {
  const auto started = std::chrono::steady_clock::now();
  if (RunSession().Stopped()) return false;
  const bool d0 = IsDataRead();
  // A project with a database must have it open before its items are built; a project
  // without one (the bare connect prefix) reads without it.
  const std::string& connect = projectSettings.ZELTODBCConnect;
  const bool hasDatabase = HasDatabaseConnect(connect);
  if (d0 && hasDatabase && !database_->CheckConnection(false)) return false;

  KeptWork kept;
  KeepItemWork(*this, d0, interactive && RunSession().MayAskUser(), kept);
  const int before = d0 ? OriginIndex(calendar) : 0;
  if (RunSession().ShowsWindows() && d0) kept.navigatorSaved = SaveNavigatorState(kept.navigator);
  if (kept.navigatorSaved) navigator.redraw = false;

  SetProjectState(kStateScriptDefined);
  ResetProjectDefinitions();
  LockedForecasts = 0;
  ReorderedHier = 0;

  if (hasDatabase && !database_->IsConnected()) database_->OpenAndUpgrade(connect);
  const bool databaseReady = !hasDatabase || database_->IsConnected();
  const std::size_t messagesBefore = messages_.Size();
  const bool built = databaseReady && BuildItemsFromData(GetLevelCount(), historySources) == 0;
  modified = true;
  if (!built) {
    if (RunSession().FollowsJobOptions()) {
      AddMessage(AutomaticRunAbortedText(databaseReady ? BuildFailureCause(*this, messagesBefore)
                                                       : "the project database cannot be opened: " +
                                                             DescribeConnect(connect) + "."),
                 -1);
      RunSession().RecordFailure();
    } else {
      automaticRead = false;
      ShowMessages();
      SetProjectState(kStateEmpty);
      CloseViewsForReload();
    }
    navigator.redraw = true;
    return false;
  }

  SetProjectState(kStateDataRead);
  if (!PrepareDatabaseAfterRead(*this)) RunSession().RecordFailure();
  const int levels = GetLevelCount();
  if (options.PrefHierLevel < 0 || options.PrefHierLevel >= levels) options.PrefHierLevel = levels - 1;
  if (IsDebugMode()) ReportHierarchyWarnings(*this);
  if (!CheckBatchModifierSources() || !ImportBatchModifierFile()) return false;

  ValidModifiers = 1;
  CItemHierarchy& mains = MainHierarchy();
  mains.SetAllForecastsPending(true);
  forecastMode = 3;
  ActiveItem = 0;
  maxDepth = mains.GetMaxDepth();
  if (options.ParetoLevel < 0) options.ParetoLevel = maxDepth;
  RestoreItemWork(*this, kept);
  ReloadMappedHistory(); // the stored product mappings, then the discontinue and start caches
  SetStatusTextFromResource(platform::kIdsDataReadStatus);
  ResetWaterfallCache();
  if (DocState >= kStateDataRead && GetMainItemCount() > 0) FillNavigatorTree(false);

  // A read the program asked for (the one that follows a project load) takes the hot list
  // the project database keeps; a read the user asked for keeps the list it had.
  if (automaticRead && database_->IsConnected()) {
    if (!RestoreHotlistFromArchive()) RunSession().RecordFailure();
  } else {
    std::vector<int> hotList;
    for (const KeyPath& path : kept.hotList) {
      if (const int index = mains.FindItemByPath(path); index >= 0) hotList.push_back(index);
    }
    SetHotList(std::move(hotList));
  }

  // A batch step that failed during the read: the batch chain ends at the read.
  if (RunSession().Stopped()) return false;
  if (kept.navigatorSaved) {
    if (const int index = RestoreNavigatorState(kept.navigator); index >= 0) {
      services_.dispatcher->Post({kMsgSelectItem, 1, index});
    }
    navigator.redraw = true;
  }

  // The origin moved when the history gained periods: a new origin.
  const int after = OriginIndex(calendar);
  const bool archiveRows = !projectSettings.Rows(kRowPreviousForecast).rows.empty() ||
                           !projectSettings.Rows(kRowLeadTimeForecast).rows.empty();
  if (before == after || !archiveRows)
    mains.ClearArchivedForecasts();
  else
    mains.LoadArchivedForecasts();
  options.TimeFenceNextPeriodFrozen = 0;
  if (options.UseTimeFence != 0) {
    int start = after;
    if (d0 && before == after) start = kept.timeFence;
    if (d0 && before < after) start = kept.timeFence >= 1 ? kept.timeFence : before >= 1 ? before : after;
    mains.SetTimeFenceStart(start);
  }
  if (before < after) {
    for (const StatusType& type : projectSettings.StatusTypes.types) {
      if ((type.flags & kStatusPermanent) == 0) mains.ReplaceItemStatus(type.id);
    }
    HadInherOverInLastDfltState = 0;
  }

  if (automaticRead) {
    forecastMode = 3;
    services_.dispatcher->Post({ID_DATA_FORECAST});
  } else if (interactive) {
    ShowMessages();
  }

  memoryUsageKb = std::max(memoryUsageKb, static_cast<int>(platform::GetPeakMemoryKb()));
  totalItems = GetMainItemCount();
  totalEndItems = mains.CountActiveEndItems();
  attributeCount = maxDepth + 1;
  historyPeriods = (calendar.lastYear - calendar.firstYear) * calendar.periodsPerYear + calendar.lastPeriod -
                   calendar.firstPeriod;
  horizonPeriods = options.Horizon;
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
          .count();
  if (interactive && !quiet && RunSession().ShowsWindows() && elapsed >= 31000)
    services_.frame->PlayAsteriskSound();
  if (IsDebugMode() && elapsed >= 11000) Log("Data read in " + std::to_string(elapsed / 1000) + " seconds");
  return true;
}

void CScriptDoc::OnToggleScriptDetail() {
  options.ShowScriptDetail = options.ShowScriptDetail != 0 ? 0 : 1;
  RefreshNavigator();
}

void CScriptDoc::OnToggleDiscontinuedItems() {
  options.InclDiscItemsNav = options.InclDiscItemsNav != 0 ? 0 : 1;
  RebuildNavigatorForActiveItem();
}

} // namespace vantrel
