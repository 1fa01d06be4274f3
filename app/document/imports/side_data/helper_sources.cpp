// Helper variables (data slot 2) and explanatory variables (slot 11) from their sources,
// read and checked before the helper collection changes.
#include "app/document/imports/side_data/helper_sources.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/data/read_messages/read_messages.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/editing/event_codes.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/other_projects/other_project_reads.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/imports/side_data/variable_tables.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/storage/open_other_project.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

using RecordMap = std::map<KeyPath, InputItemRecord>;

constexpr int kExplanatoryKind = 12;

// A key element that names nothing: empty or "NULL" in any case.
bool IsBlankKey(const std::string& key) { return key.empty() || platform::EqualsNoCase(key, "NULL"); }

// One source into its own map; false when it could not be read.
bool ReadHelperSource(CScriptDoc& doc, int slot, int kind, const DataSourceDef& source, RecordMap& records,
                      std::map<double, std::string>& codes) {
  if (source.IsODBC) return doc.Database().Sources().ReadHelperTable(source, slot, records, codes);
  doc.SetStatusText(ImportText(platform::kIdsOpeningArchive, {source.Path}));
  switch (DataSourceTypeFromPath(source.Path)) {
    case kDataSourceVTZip:
    case kDataSourceVTProj: {
      ProjectSettingsRecord otherSettings;
      _inivalex otherOptions;
      UnpackedFiles unpacked; // a zipped project's files go whichever way this ends
      std::string path = source.Path;
      std::string sourcePath;
      if (!OpenOtherProject(doc, doc.Settings()->Paths.ProjectDirectory, path, otherSettings, otherOptions,
                            unpacked.files, sourcePath, false, false, false, true))
        return false;
      return ReadHelpersFromProjectDatabase(doc, otherSettings.ZELTODBCConnect, kind, records, codes);
    }
    case kDataSourceRuz:
    case kDataSourceXls:
    case kDataSourceXlsx:
    case kDataSourceCsv:
      return ImportVariableTable(doc, slot, source.Path, records, &codes);
    default:
      return false;
  }
}

// Helpers are named by one key: a record with a longer path goes under its first element
// that names something; one without such an element is dropped. False (a message per
// name) when two records come to the same name.
bool RekeyByName(CScriptDoc& doc, RecordMap& records) {
  RecordMap named;
  bool duplicate = false;
  for (auto& [path, record] : records) {
    KeyPath name;
    for (const std::string& key : path) {
      if (!IsBlankKey(key)) {
        name = {key};
        break;
      }
    }
    if (name.empty()) continue;
    if (!named.emplace(name, std::move(record)).second) {
      doc.AddMessage(ImportText(platform::kIdsDuplicateSourceEntries, {name.front(), JoinPath(path)}), -1);
      duplicate = true;
    }
  }
  records = std::move(named);
  return !duplicate;
}

// Names of one spelling in any case: the helper lookups that do not match exactly would
// find only one of them.
bool HasCaseOnlyDuplicates(CScriptDoc& doc, const RecordMap& records) {
  std::map<std::string, std::string> byUpper;
  bool found = false;
  for (const auto& [path, record] : records) {
    const auto [entry, added] = byUpper.emplace(platform::ToUpperText(path.front()), path.front());
    if (added) continue;
    doc.AddMessage(ImportText(platform::kIdsDuplicateSourceEntries, {path.front(), entry->second}), -1);
    found = true;
  }
  return found;
}

// Removes the helpers of the kind from the collection and the project database.
void RemoveHelpersOfKind(CScriptDoc& doc, int kind) {
  std::map<std::string, int> existing;
  GetHelperNameMap(doc, existing, kind);
  std::vector<int> indexes;
  for (const auto& [name, index] : existing) indexes.push_back(index);
  std::sort(indexes.rbegin(), indexes.rend()); // from the end, so the others keep their places
  CItemHierarchy& helpers = doc.HelperHierarchy();
  for (const int index : indexes) {
    // A helper whose stored rows stay in the project database stays in the project too, so
    // the two keep the same helpers; the import then gives it the new data.
    if (doc.Database().Items().DeleteHelperRows(index) == StoredRowsDeletion::Failed) {
      const CItem* helper = helpers.GetItem(index);
      doc.AddMessage("Error - the helper variable " +
                         (helper != nullptr ? helper->line.szName : std::string()) +
                         " was kept: its rows could not be removed from the project database.",
                     doc.GetMainItemCount() + index);
      continue;
    }
    std::vector<int> deletedIds;
    helpers.DeleteHelper(index, deletedIds);
  }
  helpers.LinkGroupParents();
  helpers.RebuildChildLists();
  RebuildHelperIndex(doc);
  doc.AssignActiveIndex(0);
}

// The main items that name a helper as weights, event schedule or analogy get a new
// forecast; group models that spread to their members mark the members too.
void MarkHelperUsersForForecast(CScriptDoc& doc) {
  RebuildHelperReferenceMaps(doc, -1);
  const std::set<int> users = doc.SideTables().ItemsReferringToHelpers();
  CItemHierarchy& mains = doc.MainHierarchy();
  for (const int index : users) {
    CItem* item = mains.GetItem(index);
    if (item == nullptr || !IsImportTarget(*item)) continue;
    const bool spreads = item->GetIndexes() || item->GetTopDown() || item->line.bCall != 0;
    if (spreads)
      mains.MarkDescendantsForecastPending(index);
    else
      item->SetNeedsForecast(true, true);
    mains.MarkAncestorsDirty(index);
    if (spreads) mains.MarkDescendantsDirty(index);
  }
}

// A collaboration child keeps the helpers its parent gave it (the names of the project's
// collaboration helper or explanatory variable list) when the others of the kind are
// replaced; a series of the same name from the sources takes the place of the kept one.
void KeepParentHelpers(CScriptDoc& doc, int kind, RecordMap& imported) {
  if (!doc.IsCollaborationProject()) return;
  const std::vector<std::string>& parentNames =
      kind == kExplanatoryKind ? doc.Definition().ExplanatoryNames() : doc.Definition().HelperNames();
  std::map<std::string, int> existing;
  GetHelperNameMap(doc, existing, kind);
  for (const auto& [name, index] : existing) {
    if (std::find(parentNames.begin(), parentNames.end(), name) == parentNames.end()) continue;
    const CItem* helper = doc.HelperHierarchy().GetItem(index);
    if (helper == nullptr) continue;
    InputItemRecord record;
    helper->GetSeriesData(record, true, false);
    record.nKind = kind;
    imported.emplace(KeyPath{name}, std::move(record));
  }
}

} // namespace

int UpdateHelpers(CScriptDoc& doc, int kind, RecordMap& records,
                  const std::map<double, std::string>& eventCodes, bool keep) {
  const auto started = std::chrono::steady_clock::now();
  CItemHierarchy& helpers = doc.HelperHierarchy();
  if (keep && doc.IsDebugMode()) {
    std::map<std::string, int> existing;
    GetHelperNameMap(doc, existing, kind);
    for (const auto& [name, index] : existing) {
      if (records.contains({name})) doc.AddMessage("Advisory - updated helper " + name, -1);
    }
  }
  const int periodsPerYear = doc.Calendar().periodsPerYear;
  const int periodsPerCycle = GetPeriodsPerCycle(doc);
  for (const auto& [path, record] : records) {
    if (record.nKind != kind) continue;
    const auto named =
        std::find_if(path.begin(), path.end(), [](const std::string& k) { return !k.empty(); });
    if (named == path.end()) {
      doc.AddMessage("Warning - invalid helper name " + JoinPath(path), -1);
      continue;
    }
    if (record.nPpy != periodsPerYear || record.nPpc != periodsPerCycle) {
      doc.AddMessage(app::datamsg::Format(app::datamsg::kDifferentPeriodicities, {record.strSource}) + " (" +
                         *named + ")",
                     -1);
      continue;
    }
    helpers.AddHelperItem(record, *named, false);
  }
  helpers.LinkGroupParents();
  helpers.RebuildItemPaths(true);
  helpers.RebuildChildLists();
  helpers.RefreshPathItemMap();
  if (!eventCodes.empty()) {
    if (!keep) doc.ProjectSettings().eventCodes.clear();
    MergeEventCodes(doc, eventCodes);
    doc.Database().Exports().SetPending(PendingExport::EventCodes);
  }
  RebuildHelperIndex(doc);
  doc.Database().Exports().SetPending(PendingExport::Helpers);
  RebuildEventCodeMap(doc, "");
  RefreshNavigator(doc);
  if (doc.GetProjectState() > kStateDataRead) MarkHelperUsersForForecast(doc);
  doc.SetModified(true);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  if (!doc.IsQuiet() && doc.RunSession().ShowsWindows() && elapsed >= std::chrono::milliseconds(31000) &&
      doc.Services().frame)
    doc.Services().frame->PlayAsteriskSound();
  return 1;
}

int ImportHelperVariables(CScriptDoc& doc, int slot, const std::vector<DataSourceDef>& sources) {
  const int kind = slot == SlotCode(DataSourceSlot::ExplanatoryVariables) ? kExplanatoryKind : 2;
  std::map<double, std::string> codes = doc.ProjectSettings().eventCodes;
  std::map<std::string, int> existing;
  GetHelperNameMap(doc, existing, kind);
  // A run without a user replaces the helpers of the kind; a user is asked.
  bool keep = false;
  if (!doc.IsQuiet() && doc.RunSession().MayAskUser() && !existing.empty()) {
    const int question =
        kind == kExplanatoryKind ? platform::kIdsDeleteExplanatoryFirst : platform::kIdsDeleteHelpersFirst;
    const platform::PromptAnswer answer =
        doc.Prompt().Ask({platform::GetResourceString(question), platform::PromptButtons::YesNoCancel,
                          platform::PromptIcon::Question, platform::PromptAnswer::Cancel});
    if (answer == platform::PromptAnswer::Cancel) return 0;
    keep = answer != platform::PromptAnswer::Yes;
  }

  // Every source is read and checked first: the helpers change only when all of them could.
  RecordMap imported;
  bool failed = false;
  for (const DataSourceDef& source : sources) {
    if (source.IsProjectSource() &&
        (source.IsThisProject(doc.Location().PathName()) || slot != SlotCode(DataSourceSlot::Helpers)))
      continue;
    RecordMap read;
    if (!ReadHelperSource(doc, slot, kind, source, read, codes)) {
      doc.AddMessage(ImportText(platform::kIdsSourceCannotBeOpened, {source.Path}), -1);
      failed = true;
      continue;
    }
    bool duplicate = false;
    for (auto& [path, record] : read) {
      record.nKind = kind;
      if (record.strSource.empty()) record.strSource = source.Path;
      if (!imported.emplace(path, std::move(record)).second) {
        doc.AddMessage(ImportText(platform::kIdsDuplicateSourceEntries, {JoinPath(path), source.Path}), -1);
        duplicate = true;
      }
    }
    if (duplicate) return -1;
  }
  if (const auto& bar = doc.Services().statusBar) bar->ShowNavigatorSelectionStatus();
  if (failed) return -1;
  const int count = static_cast<int>(imported.size());
  if (!RekeyByName(doc, imported) || HasCaseOnlyDuplicates(doc, imported)) return -1;

  if (!keep) {
    KeepParentHelpers(doc, kind, imported);
    RemoveHelpersOfKind(doc, kind);
  }
  UpdateHelpers(doc, kind, imported, codes, keep);
  if (!doc.IsQuiet() && doc.HelperHierarchy().Count() > 2) ExpandHelperRoot(doc);
  doc.ProjectSettings().dataSources.UpdateSlotTimeStamps(slot);
  doc.ProjectSettings().dataSources.TouchSlot(slot);
  // A helper table's date row may have brought the project's own period labels.
  if (doc.Options().UserDateLabels != 0 && !doc.ReadState().DateLabels().empty()) RebuildPeriodLabels(doc, 1);
  if (slot == SlotCode(DataSourceSlot::Helpers)) doc.ShowMessages();
  return count;
}

} // namespace vantrel
