// The Read Data command (2536) and its pipeline: the project's items are rebuilt from the
// historical data sources while the user's work carries across the rebuild (modifiers,
// helper series, hot list, item statuses, navigator position), then time fences, archived
// forecasts and item statuses follow the origin, and a read the program started asks for a
// bulk forecast. In batch mode the chain goes on with the forecast (2531) and the batch
// override step (2532).
#include "app/document/read/read_data.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/read_messages/read_messages.h"
#include "app/document/database/archive_commands.h"
#include "app/document/database/database_connection.h"
#include "app/document/database/database_safeguards.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/rows/calculated_row_origin.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/editing/units_change.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/imports/external_data/import_external_data.h"
#include "app/document/imports/external_data/update_external_data.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "app/document/imports/side_data/definition_sources.h"
#include "app/document/imports/side_data/helper_sources.h"
#include "app/document/imports/side_data/modifier_sources.h"
#include "app/document/imports/side_data/modifier_tables.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/read/build_items.h"
#include "app/document/views/view_reload.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/peak_memory.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// What a read keeps of the items it replaces, by item path (helpers by name).
struct KeptWork {
  std::map<KeyPath, std::string> modifiers;
  CScriptDoc::ModifierMap storedModifiers; // batch: the project database's, to restore
  std::map<std::string, InputItemRecord> helpers;
  std::map<KeyPath, ItemStatusRecord> statuses;
  app::InputRecordMap sideData; // conversion factors, attribute filters and definitions
  std::vector<ExtType> units;   // the units entries with the planner's settings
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
  if (doc.Options().UseTimeFence != 0) kept.timeFence = mains->GetEarliestTimeFenceStart();
  kept.sideData = CollectSideDataRecords(doc);
  kept.units = doc.ProjectSettings().Rows(kRowUnits).rows;
  for (int i = 0; i < mains->Count(); ++i) {
    CItem* item = mains->GetItem(i);
    if (item == nullptr || !item->bDefined) continue;
    const KeyPath path = item->GetLevelKeys();
    kept.statuses[path] = item->status;
    if (!interactive || doc.HierarchyEditing().ForecastsLocked()) continue;
    const std::string modifiers = item->GetModifierText(doc.ProjectSettings().ProjCollabType != 0);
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
    // A batch run keeps the series its sources brought in this read and adds the others.
    std::set<std::string> fresh;
    if (doc.RunSession().FollowsJobOptions()) {
      for (int i = 0; i < helpers.Count(); ++i) {
        const CItem* helper = helpers.GetItem(i);
        if (helper != nullptr && helper->bDefined) fresh.insert(helper->line.szName);
      }
    }
    for (const auto& [name, record] : kept.helpers) {
      if (!fresh.contains(name)) helpers.AddHelperItem(record, name, false);
    }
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
// External data (slot 4) and explanatory variables (slot 11) after the items are built: read
// again from the slot's active sources when one of them is read on every read, else the
// values the project database archived are applied under the source name "Archive", so that
// a project whose source has moved keeps its rows.
void ReadExternalInputs(CScriptDoc& doc) {
  for (const auto& [slot, dataKind] :
       {std::pair{DataSourceSlot::ExternalData, CScriptDoc::kDataKindExternal},
        std::pair{DataSourceSlot::ExplanatoryVariables, CScriptDoc::kDataKindExplanatory}}) {
    const std::vector<DataSourceDef> sources = doc.ProjectSettings().dataSources.GetSlotSources(slot, true);
    const bool refresh =
        std::any_of(sources.begin(), sources.end(), [](const DataSourceDef& s) { return s.RefreshOnRead; });
    // An update replaces the kind's rows by what the sources hold: with none of them there
    // (a moved file), it would drop every row and its archived values.
    if (refresh && std::any_of(sources.begin(), sources.end(), [](const DataSourceDef& s) {
          return s.RefreshOnRead && s.IsAvailable(nullptr);
        })) {
      UpdateExternalDataFromSources(doc, dataKind, sources, false);
      continue;
    }
    const std::string kindName =
        dataKind == CScriptDoc::kDataKindExternal ? "external data" : "explanatory variables";
    if (refresh)
      doc.AddMessage("Warning - no source of the " + kindName +
                     " can be opened: the values archived in the project database are used.");
    if (!doc.Database().Connection().IsConnected()) continue;
    std::map<KeyPath, InputItemRecord> records;
    if (!doc.Database().Archive().ReadArchivedRowValues(dataKind, records)) {
      doc.AddMessage("Error - the archived values of the " + kindName +
                     " could not be read from the project database.");
      continue;
    }
    // Nothing archived leaves the project's rows as the project file has them.
    if (!records.empty()) ImportExternalData(doc, dataKind, records, "Archive", false);
  }
}

bool PrepareDatabaseAfterRead(CScriptDoc& doc) {
  ProjectDatabase& database = doc.Database();
  const std::string& connect = doc.ProjectSettings().ZELTODBCConnect;
  const data::ArchiveCheck opened = database.Connection().IsConnected()
                                        ? data::ArchiveCheck::Ready
                                        : database.Connection().OpenAndUpgrade(connect);
  if (!database.Connection().IsConnected()) {
    // No database is wanted only for a bare connect string without SQLite.
    if (!HasDatabaseConnect(connect) && doc.Options().UseSQLite == 0) return true;
    doc.AddMessage("Error - the project database " + DescribeConnect(connect) + " " +
                   data::DescribeArchiveCheck(opened) + ".");
    return false;
  }
  if (const data::ArchiveCheck tables = database.Maintenance().EnsureTablesForItems();
      !data::IsReady(tables)) {
    doc.AddMessage("Error - the project database " + DescribeConnect(connect) + " " +
                   data::DescribeArchiveCheck(tables) + ".");
    return false;
  }
  for (const PendingExport kind : {PendingExport::Items, PendingExport::History, PendingExport::Helpers,
                                   PendingExport::Modifiers, PendingExport::ProjectInformation}) {
    database.Exports().SetPending(kind);
  }
  // A project without read data or items has no labels to write.
  ReportIfNotWritten(doc,
                     database.Maintenance().RefreshDateDescriptions(false) ||
                         doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0,
                     "the period labels");
  return true;
}

} // namespace

bool OnUpdateDataRead(const CScriptDoc& doc) {
  if (doc.HierarchyEditing().ForecastsLocked() && !doc.RunState().IsAutomaticRead()) return false;
  if (doc.ProjectSettings().ProjCollabType != 0) return false;
  return !doc.ProjectSettings().dataSources.GetSlotSources(DataSourceSlot::History, true).empty();
}

void OnDataRead(CScriptDoc& doc) {
  DataSourceList history;
  history.sources = doc.ProjectSettings().dataSources.GetSlotSources(DataSourceSlot::History, true);
  ReadData(doc, history, true);
}

// The modifiers a batch step brought, written at once under an export record of their own.
// A write that fails leaves them pending for the save, which writes them again.
void SaveImportedModifiers(CScriptDoc& doc) {
  ProjectDatabase& database = doc.Database();
  database.Exports().SetPending(PendingExport::Modifiers);
  if (!database.Connection().IsConnected()) return;
  if (database.Exports().AddExport(0, "Intermediate save of new modifiers") &&
      database.Exports().ExportAllModifiers()) {
    database.Exports().ClearPending(PendingExport::Modifiers);
    return;
  }
  doc.AddMessage(
      "Warning - the imported modifiers could not be written to the project database yet; the "
      "save writes them.",
      -1);
}

bool ImportBatchModifierFile(CScriptDoc& doc) {
  const BatchJobOptions& job = doc.Options().BatchJob;
  if (!doc.RunSession().FollowsJobOptions() || job.ModifierFile.empty()) return true;
  // A path that names no file is taken in the projects folder.
  std::string path = job.ModifierFile;
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::u8path(path), error) && doc.Settings()) {
    path = (std::filesystem::u8path(doc.Settings()->Paths.ProjectDirectory) / std::filesystem::u8path(path))
               .string();
  }
  // The scheduler asked for these modifiers: a run without them has not done its job.
  if (!std::filesystem::exists(std::filesystem::u8path(path), error)) {
    doc.AddMessage(
        app::datamsg::FormatText(platform::GetResourceString(platform::kIdsFileCannotBeOpened), {path}), -1);
    doc.RunSession().RecordFailure();
    return false;
  }
  // The file is read before anything is cleared, so that an unreadable file leaves the
  // items' modifiers as they were.
  CScriptDoc::ModifierMap modifiers;
  int rows = 0;
  if (ImportModifierFile(doc, path, modifiers, rows) < 0) {
    doc.AddMessage("Error - the modifier file " + path + " could not be read.", -1);
    doc.RunSession().RecordFailure();
    return false;
  }
  if (job.ModifierFileReplace != 0) {
    if (!ClearAllModifiers(doc)) return false; // the check has said why and failed the run
    doc.AddMessage("Deleted modifiers prior to importing from " + path, -1);
  }
  const int applied = ApplyModifierMap(doc, false, modifiers, nullptr, nullptr);
  doc.AddMessage("Imported " + std::to_string(rows) + " raw and " + std::to_string(applied) +
                     " applied modifiers from " + path,
                 -1);
  if (applied > 0 || job.ModifierFileReplace != 0) SaveImportedModifiers(doc);
  return true;
}

// Batch modifiers that come from modifier sources: every active source of the slot must be
// there, or the run stops with message 2502 and the missing files.
bool CheckBatchModifierSources(CScriptDoc& doc) {
  const int act = doc.Options().BatchJob.RestoreModifiersAct;
  if (!doc.RunSession().FollowsJobOptions() || !doc.Options().BatchJob.ModifierFile.empty() ||
      (act != 2 && act != 3))
    return true;
  const auto sources = doc.ProjectSettings().dataSources.GetSlotSources(DataSourceSlot::Modifiers, true);
  std::vector<std::string> missing;
  for (const DataSourceDef& source : sources) {
    if (!source.IsAvailable()) missing.push_back(source.Path);
  }
  if (missing.empty()) return true;
  doc.AddMessage(
      app::datamsg::FormatText(platform::GetResourceString(platform::kIdsModifierSourcesUnavailable),
                               {doc.Location().Title()}),
      -1);
  for (const std::string& path : missing) doc.AddMessage("   " + path, -1);
  doc.RunSession().RecordFailure();
  return false;
}

bool ImportBatchHelpers(CScriptDoc& doc) {
  if (!doc.RunSession().FollowsJobOptions()) return true;
  for (const DataSourceSlot slot : {DataSourceSlot::Helpers, DataSourceSlot::ExplanatoryVariables}) {
    const std::vector<DataSourceDef> sources = doc.ProjectSettings().dataSources.GetSlotSources(slot, true);
    if (sources.empty()) continue;
    const std::string kindName = slot == DataSourceSlot::Helpers ? "helper" : "explanatory";
    if (!std::all_of(sources.begin(), sources.end(),
                     [](const DataSourceDef& s) { return s.IsAvailable(); })) {
      doc.AddMessage("Warning - not every source of the " + kindName +
                         " variables can be opened: the project keeps the ones it has.",
                     -1);
      continue;
    }
    if (ImportHelperVariables(doc, SlotCode(slot), sources) < 0) {
      doc.AddMessage(
          "Error - the " + kindName + " variables could not be imported; the project keeps the ones it has.",
          -1);
      doc.RunSession().RecordFailure();
      return false;
    }
  }
  return true;
}

bool ImportBatchModifiers(CScriptDoc& doc, CScriptDoc::ModifierMap& stored) {
  if (!doc.RunSession().FollowsJobOptions()) return true;
  if (!doc.Options().BatchJob.ModifierFile.empty()) return ImportBatchModifierFile(doc);
  const int act = doc.Options().BatchJob.RestoreModifiersAct;
  if ((act == 1 || act == 3) && !stored.empty()) {
    ApplyModifierMap(doc, false, stored, nullptr, nullptr);
    stored.clear();
  }
  if (act != 2 && act != 3) return true;
  if (!CheckBatchModifierSources(doc)) return false;
  const std::vector<DataSourceDef> sources =
      doc.ProjectSettings().dataSources.GetSlotSources(DataSourceSlot::Modifiers, true);
  const int imported = ImportModifiersFromSources(doc, sources, true);
  if (imported < 0) {
    doc.AddMessage("Error - the modifiers of the project's modifier sources could not be imported.", -1);
    doc.RunSession().RecordFailure();
    return false;
  }
  doc.AddMessage("Imported " + std::to_string(imported) + " modifiers.", -1);
  if (imported >= 1) {
    SaveImportedModifiers(doc);
    doc.ProjectSettings().dataSources.UpdateSlotTimeStamps(SlotCode(DataSourceSlot::Modifiers));
    doc.ProjectSettings().dataSources.TouchSlot(SlotCode(DataSourceSlot::Modifiers));
  }
  return true;
}

bool ReadData(CScriptDoc& doc, const DataSourceList& historySources, bool interactive) {
  const auto started = std::chrono::steady_clock::now();
  if (doc.RunSession().Stopped()) return false;
  const bool d0 = doc.IsDataRead();
  // A project with a database must have it open before its items are built; a project
  // without one (the bare connect prefix) reads without it.
  const std::string& connect = doc.ProjectSettings().ZELTODBCConnect;
  const bool hasDatabase = HasDatabaseConnect(connect);
  if (d0 && hasDatabase && !CheckDatabaseConnection(doc)) return false;

  KeptWork kept;
  KeepItemWork(doc, d0, interactive && doc.RunSession().MayAskUser(), kept);
  const int restoreAct = doc.Options().BatchJob.RestoreModifiersAct;
  if (doc.RunSession().FollowsJobOptions() && (restoreAct == 1 || restoreAct == 3) &&
      doc.Database().Connection().IsConnected() &&
      !doc.Database().Items().ReadStoredModifiers(kept.storedModifiers))
    doc.AddMessage("Warning - the modifiers stored in the project database could not be read.", -1);
  const int before = d0 ? OriginIndex(doc.Calendar()) : 0;
  const int originBefore = d0 ? GetForecastOriginPeriod(doc) : 0;
  if (doc.RunSession().ShowsWindows() && d0) kept.navigatorSaved = SaveNavigatorState(doc, kept.navigator);
  if (kept.navigatorSaved) doc.Views().Navigator().redraw = false;

  doc.SetProjectState(kStateScriptDefined);
  doc.ResetProjectDefinitions();
  doc.HierarchyEditing().UnlockForecasts();
  doc.HierarchyEditing().MarkInInputOrder();

  const data::ArchiveCheck opened = hasDatabase && !doc.Database().Connection().IsConnected()
                                        ? doc.Database().Connection().OpenAndUpgrade(connect)
                                        : data::ArchiveCheck::NotConnected;
  const bool databaseReady = !hasDatabase || doc.Database().Connection().IsConnected();
  const std::size_t messagesBefore = doc.Messages().Size();
  const bool built = databaseReady && BuildItemsFromData(doc, GetLevelCount(doc), historySources) == 0;
  doc.SetModified(true);
  if (!built) {
    if (doc.RunSession().FollowsJobOptions()) {
      doc.AddMessage(
          AutomaticRunAbortedText(databaseReady ? BuildFailureCause(doc, messagesBefore)
                                                : "the project database " + DescribeConnect(connect) + " " +
                                                      data::DescribeArchiveCheck(opened) + "."),
          -1);
      doc.RunSession().RecordFailure();
    } else {
      doc.RunState().EndAutomaticRead();
      doc.ShowMessages();
      doc.SetProjectState(kStateEmpty);
      CloseViewsForReload(doc);
    }
    doc.Views().Navigator().redraw = true;
    return false;
  }

  doc.SetProjectState(kStateDataRead);
  if (!PrepareDatabaseAfterRead(doc)) doc.RunSession().RecordFailure();
  ReadExternalInputs(doc);
  const int levels = GetLevelCount(doc);
  if (doc.Options().PrefHierLevel < 0 || doc.Options().PrefHierLevel >= levels)
    doc.Options().PrefHierLevel = levels - 1;
  if (doc.IsDebugMode()) ReportHierarchyWarnings(doc);
  if (!ImportBatchHelpers(doc)) return false;
  // A collaboration project takes these from its parent.
  if (!doc.IsCollaborationProject()) ReadDefinitionSources(doc, kept.sideData);
  RestoreConversionRows(doc, kept.units);
  SelectDefaultUnits(doc);
  if (!ImportBatchModifiers(doc, kept.storedModifiers)) return false;

  doc.HierarchyEditing().MarkModifiersValid();
  CItemHierarchy& mains = doc.MainHierarchy();
  mains.SetAllForecastsPending(true);
  doc.RunState().RequestBulkForecast();
  doc.AssignActiveIndex(0);
  doc.HierarchyEditing().RecordDepth(mains.GetMaxDepth());
  if (doc.Options().ParetoLevel < 0) doc.Options().ParetoLevel = doc.HierarchyEditing().Depth();
  RestoreItemWork(doc, kept);
  ReloadMappedHistory(doc); // the stored product mappings, then the discontinue and start caches
  doc.SetStatusTextFromResource(platform::kIdsDataReadStatus);
  InvalidateWaterfallCache(doc);
  RebuildHelperIndex(doc);
  RebuildHelperReferenceMaps(doc, -1);
  UpdateEffectiveOutlierSettings(doc);
  ExtendDateLabels(doc);
  RebuildPeriodLabels(doc, kPeriodLabelsFollowOwnLabels);
  if (doc.GetProjectState() >= kStateDataRead && doc.GetMainItemCount() > 0) FillNavigatorTree(doc, false);

  // A read the program asked for (the one that follows a project load) takes the hot list
  // the project database keeps; a read the user asked for keeps the list it had.
  if (doc.RunState().IsAutomaticRead() && doc.Database().Connection().IsConnected()) {
    if (!RestoreHotlistFromArchive(doc)) doc.RunSession().RecordFailure();
  } else {
    std::vector<int> hotList;
    for (const KeyPath& path : kept.hotList) {
      if (const int index = mains.FindItemByPath(path); index >= 0) hotList.push_back(index);
    }
    doc.SetHotList(std::move(hotList));
  }

  // A batch step that failed during the read: the batch chain ends at the read.
  if (doc.RunSession().Stopped()) return false;
  if (kept.navigatorSaved) {
    if (const int index = RestoreNavigatorState(doc, kept.navigator); index >= 0) {
      doc.Services().dispatcher->Post({kMsgSelectItem, 1, index});
    }
    doc.Views().Navigator().redraw = true;
  }

  // The origin moved when the history gained periods: a new origin.
  const int after = OriginIndex(doc.Calendar());
  // A new origin: the archived origins beyond the retained number go before any is loaded.
  if (before < after) PurgeOldArchiveOrigins(doc);
  if (before == after || !ShowsArchivedRows(doc))
    mains.ClearArchivedForecasts();
  else
    mains.LoadArchivedForecasts();
  ShiftRowTypesToOrigin(doc, originBefore);
  doc.Options().TimeFenceNextPeriodFrozen = 0;
  if (doc.Options().UseTimeFence != 0) {
    int start = after;
    if (d0 && before == after) start = kept.timeFence;
    if (d0 && before < after) start = kept.timeFence >= 1 ? kept.timeFence : before >= 1 ? before : after;
    mains.SetTimeFenceStart(start);
  }
  if (before < after) {
    for (const StatusType& type : doc.ProjectSettings().StatusTypes.types) {
      if ((type.flags & kStatusPermanent) == 0) mains.ReplaceItemStatus(type.id);
    }
    doc.HierarchyEditing().ForgetInheritedOverridesInDefaultState();
  }

  if (doc.RunState().IsAutomaticRead()) {
    doc.RunState().RequestBulkForecast();
    doc.Services().dispatcher->Post({ID_DATA_FORECAST});
  } else if (interactive) {
    doc.ShowMessages();
  }

  doc.Statistics().RaisePeakMemoryKb(static_cast<int>(platform::GetPeakMemoryKb()));
  const ProjectCalendar& calendar = doc.Calendar();
  doc.Statistics().SetReadSize(ProjectReadSize{
      .totalItems = doc.GetMainItemCount(),
      .totalEndItems = mains.CountActiveEndItems(),
      .attributes = doc.HierarchyEditing().Depth() + 1,
      .historyPeriods = (calendar.lastYear - calendar.firstYear) * calendar.periodsPerYear +
                        calendar.lastPeriod - calendar.firstPeriod,
      .horizonPeriods = doc.Options().Horizon,
  });
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
          .count();
  doc.Statistics().SetPhaseDays(kPhaseRead, static_cast<double>(elapsed) / 86'400'000.0);
  if (interactive && !doc.IsQuiet() && doc.RunSession().ShowsWindows() && elapsed >= 31000 &&
      doc.Services().frame)
    doc.Services().frame->PlayAsteriskSound();
  if (doc.IsDebugMode() && elapsed >= 11000)
    doc.Log("Data read in " + std::to_string(elapsed / 1000) + " seconds");
  return true;
}

void OnToggleScriptDetail(CScriptDoc& doc) {
  doc.Options().ShowScriptDetail = doc.Options().ShowScriptDetail != 0 ? 0 : 1;
  RefreshNavigator(doc);
}

void OnToggleDiscontinuedItems(CScriptDoc& doc) {
  doc.Options().InclDiscItemsNav = doc.Options().InclDiscItemsNav != 0 ? 0 : 1;
  RebuildNavigatorForActiveItem(doc);
}

} // namespace vantrel
