// The import of mapped history from the project's mapped-history sources: ready-made
// mapped-history rows (a database table, another project's stored mapped history, a
// workbook of rows) or, from a workbook without such rows, product mappings from source
// items. Every source is read first; the mappings are then applied in two groups, each under
// its own export record, and the forecasts they touch are marked out of date.
#include "app/document/imports/product_mappings/mapped_history_import.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/period_map.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/project_db/supersessions/zelt_supersessions.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/imports/external_data/update_external_data.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/other_projects/other_database.h"
#include "app/document/imports/product_mappings/product_mapping_workbook.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/storage/open_other_project.h"
#include "app/document/views/view_reload.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr int kMappedHistoryKind = 15; // the data kind of mapped-history rows
constexpr const char* kMappedHistoryRowName = "MAPPED HISTORY";
constexpr const char* kExportText = "Bulk export mapping";
constexpr const char* kSupersessionTable = "ZELT_Supersession";

// Both the fixed name and its text from the string table count, in any letter case, so the rows
// ReadProjectRows labels with the fixed name are recognized whatever language the strings are in.
bool IsMappedHistoryRowName(const std::string& name) {
  return platform::EqualsNoCase(name, kMappedHistoryRowName) ||
         platform::EqualsNoCase(name, platform::GetResourceString(platform::kIdsRowMappedHistory));
}

// Applied only when the mapped-away items are collected; the targets of incoming rows go through
// AddRows' own checks instead.
bool IsMappingCandidate(const CItem& item) { return IsImportTarget(item) && item.nExclusion == 0; }

// The import's state from the first source to the last.
class MappedHistoryImport {
 public:
  // Both references are held for the whole import, so the document and its main hierarchy must
  // outlive this object and the hierarchy must not be exchanged while Run is at work.
  explicit MappedHistoryImport(CScriptDoc& doc) : doc_(doc), hierarchy_(doc.MainHierarchy()) {}

  int Run(const std::vector<DataSourceDef>& sources);

 private:
  void CollectItemsBefore();
  void AskToKeepExistingMappedHistory();
  void ReadSource(const DataSourceDef& source);
  bool ReadRows(const DataSourceDef& source, app::InputRecordMap& rows, std::string& name);
  bool ReadProjectRows(const DataSourceDef& source, app::InputRecordMap& rows, std::string& name);
  void AddRows(const app::InputRecordMap& rows, const std::string& name);
  void ClipToHistory();
  void ReadWorkbookMappings(const DataSourceDef& source);
  std::optional<ImportChoice> AskIncrementOrReplace(const std::vector<ProductMapping>& mappings) const;
  bool RecordExportStep();
  void ApplyInOneTransaction(std::vector<ProductMapping>& mappings);
  void ApplyRowMappings();
  void ApplyWorkbookMappings();
  void FinishGroupsAndItems();

  CScriptDoc& doc_;
  CItemHierarchy& hierarchy_;
  std::set<int> mappedAway_;   // mapped-away items when the import began
  std::vector<int> hadMapped_; // items with mapped history when the import began
  // Holds at most one entry per target item, however many sources name it. Entries are only
  // appended while sources are read, which keeps the positions in rowMappingOfTarget_ valid.
  std::vector<ProductMapping> rowMappings_;
  std::map<int, std::size_t> rowMappingOfTarget_; // target index -> entry of rowMappings_
  // Kept in reading order and may name the same target several times; ApplyWorkbookMappings relies
  // on that order to tell a target's first mapping from its further ones.
  std::vector<ProductMapping> workbookMappings_;
  // Reset at the start of each source, so after the reading loop it speaks for the last source
  // alone.
  bool lastSourceDelivered_ = false;
  bool itemsChanged_ = false; // some mapping reached the items
};

// Snapshots the items, offers to delete what they hold, reads every source into the two lists,
// applies row mappings before workbook mappings, then finishes groups and items. The result counts
// the mappings read from workbooks: row mappings are not in it, and it stays the same when a later
// question is closed or the database refuses. Two row targets and three workbook mappings give 3.
int MappedHistoryImport::Run(const std::vector<DataSourceDef>& sources) {
  // Must come before the question below: once the mapped history is deleted, the items that had it
  // can no longer be told from the others.
  CollectItemsBefore();
  AskToKeepExistingMappedHistory();
  for (const DataSourceDef& source : sources) ReadSource(source);
  // Taken before anything is applied, because ApplyRowMappings empties the workbook list when its
  // question is closed.
  const int workbookCount = static_cast<int>(workbookMappings_.size());
  ApplyRowMappings();
  ApplyWorkbookMappings();
  FinishGroupsAndItems();
  ReportIfNotWritten(doc_, doc_.Database().Exports().ExportAllModifiers(), "the mapped items' modifiers");
  if (lastSourceDelivered_) RefreshGraphViews(doc_);
  if (itemsChanged_) doc_.SetModified(true);
  doc_.ShowMessages();
  return workbookCount;
}

void MappedHistoryImport::CollectItemsBefore() {
  for (int index = 0; index < doc_.GetMainItemCount(); ++index) {
    const CItem* item = doc_.GetItem(index);
    if (item == nullptr) continue;
    // The two collections differ in reach: mapped-away items must also be mapping candidates,
    // while any item with mapped history goes into hadMapped_.
    if (IsMappingCandidate(*item) && item->IsMappedAway()) mappedAway_.insert(index);
    if (item->HasMappedHistory()) hadMapped_.push_back(index);
  }
}

void MappedHistoryImport::AskToKeepExistingMappedHistory() {
  if (hierarchy_.CountItemsWithMappedHistory(false) == 0) return;
  // Only the explicit second choice, Delete, goes on; Retain and closing the question both leave
  // everything as it is.
  if (AskImportChoice(doc_.Prompt(), platform::kIdsMappedHistoriesExist, platform::kIdsWordRetain,
                      platform::kIdsWordDelete, false) != ImportChoice::Second) {
    return;
  }
  // The items are cleared first and the database after them. A refusal there is reported but does
  // not bring the items' mapped history back.
  hierarchy_.ClearMappedHistory(false);
  ReportIfNotWritten(doc_, doc_.Database().Items().ResetRemappedHistory(false, 0),
                     "the removal of the remapped history");
}

// Ready-made rows take precedence: the source is tried for product mappings only when reading rows
// fails or yields none. For a table or another project that second attempt returns at once, since
// only workbooks hold product mappings.
void MappedHistoryImport::ReadSource(const DataSourceDef& source) {
  app::InputRecordMap rows;
  std::string name;
  lastSourceDelivered_ = false;
  if (ReadRows(source, rows, name) && !rows.empty()) {
    lastSourceDelivered_ = true;
    AddRows(rows, name);
    // Goes over the mappings of earlier sources too, because this source may have added periods to
    // one of them. Those clipped before and not touched since hold no period outside the range.
    ClipToHistory();
    return;
  }
  ReadWorkbookMappings(source);
}

// False covers a source without a path, an unknown file type and a failed read alike; the caller
// then tries the source as a mapping workbook. The name ends up in the mappings made from the
// rows.
bool MappedHistoryImport::ReadRows(const DataSourceDef& source, app::InputRecordMap& rows,
                                   std::string& name) {
  if (source.IsODBC) {
    name = source.Path;
    std::string databaseName;
    return ReadSideDataSource(doc_, kMappedHistoryKind, source, rows, databaseName);
  }
  if (source.Path.empty()) return false;
  name = app::GetPathFileName(source.Path);
  doc_.SetStatusText(ImportText(platform::kIdsOpeningArchive, {name}));
  const int type = DataSourceTypeFromString(app::GetPathExtension(source.Path));
  if (type == kDataSourceVTProj || type == kDataSourceVTZip) return ReadProjectRows(source, rows, name);
  if (type == kDataSourceXls || type == kDataSourceXlsx || type == kDataSourceCsv) {
    std::string databaseName;
    return ReadSideDataSource(doc_, kMappedHistoryKind, source, rows, databaseName);
  }
  return false;
}

// Another project's stored mapped history, as rows named "MAPPED HISTORY".
bool MappedHistoryImport::ReadProjectRows(const DataSourceDef& source, app::InputRecordMap& rows,
                                          std::string& name) {
  std::string path = source.Path;
  ProjectSettingsRecord other;
  _inivalex otherOptions;
  UnpackedFiles unpacked; // a zipped project's files go whichever way this ends
  std::string zippedPath;
  const std::string folder = doc_.Settings() ? doc_.Settings()->Paths.ProjectDirectory : std::string();
  if (!OpenOtherProject(doc_, folder, path, other, otherOptions, unpacked.files, zippedPath, true, true, true,
                        false)) {
    return false;
  }
  name = app::GetPathFileName(path);
  std::string connect = other.ZELTODBCConnect;
  if (connect.empty()) return false;
  const std::unique_ptr<platform::OdbcConnection> connection = ConnectOtherDatabase(doc_, connect);
  // Declared before the database object, which works through this raw pointer, so that the
  // connection is destroyed after it.
  if (!connection) return false;
  data::CZeltDb database(nullptr, connection.get());
  database.ReadDbmsInfo();
  database.RefreshLevelCount();
  std::map<std::vector<std::string>, data::ZeltSupersessions::MappedHistoryEntry> stored;
  if (!database.Supersessions().ReadStoredMappedHistory(doc_.Calendar().FirstHistoricPeriod(), stored))
    return false;
  for (auto& [storedPath, entry] : stored) {
    // The row name is added as one key beyond the item levels, the longer of the two key forms
    // AddRows accepts. With two levels, a stored path {A, B} becomes {A, B, MAPPED HISTORY}.
    KeyPath key = storedPath;
    key.push_back(kMappedHistoryRowName);
    rows[key].values = PeriodValueMap(entry.values);
  }
  return true;
}

// Turns rows into one mapping per target item and merges rows that reach the same item, within a
// source or across sources. Rows without a usable target are left out and the rest go on.
void MappedHistoryImport::AddRows(const app::InputRecordMap& rows, const std::string& name) {
  const auto levels = static_cast<std::size_t>(GetLevelCount(doc_));
  for (const auto& [key, record] : rows) {
    // With three levels, a key has three parts, or four when the last is a mapped-history row
    // name. Any other row is passed over without a message.
    if (key.size() != levels && key.size() != levels + 1) continue;
    if (key.size() == levels + 1 && !IsMappedHistoryRowName(key.back())) continue;
    const KeyPath path(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(levels));
    const int index = FindItemOfStoredPath(doc_, path);
    const CItem* item = index < 0 ? nullptr : doc_.GetItem(index);
    if (item == nullptr) {
      // An item that is not found is mentioned only with warnings or key debugging on; the row is
      // skipped either way.
      if (doc_.Options().ReportWarnings != 0 || doc_.RunSession().DebugKeys())
        doc_.AddMessage(ImportText(platform::kIdsNothingFoundForItem, {JoinPath(path)}));
      continue;
    }
    // In this mode FinishGroupsAndItems fills groups with the sum of their members, so a row aimed
    // at an active group is refused and said.
    if (item->line.nKind == kLineGroup && !item->bInactive && doc_.Options().ProdMappingMode == 0) {
      doc_.AddMessage(ImportText(platform::kIdsGroupMappingNotAllowed, {JoinPath(path)}), index);
      continue;
    }
    // The current size is the position the push_back below will fill. With two mappings present, a
    // new target gets position 2; a known target keeps its old position, and the mapping keeps the
    // name of the source that first created it.
    const auto [slot, created] = rowMappingOfTarget_.try_emplace(index, rowMappings_.size());
    if (created) {
      ProductMapping mapping(index);
      mapping.targetPath = item->levelKeys;
      mapping.name = name;
      rowMappings_.push_back(std::move(mapping));
    }
    // Taken after the push_back, which may move the vector's elements and would leave an earlier
    // reference dangling.
    ProductMapping& mapping = rowMappings_[slot->second];
    std::map<int, double> values = mapping.mappedHistory;
    // For a period present in both, the later row wins rather than adding up: {10: 5, 11: 7}
    // followed by {11: 9, 12: 1} gives {10: 5, 11: 9, 12: 1}, with 10 as the earliest and 12 as
    // the latest period.
    for (const auto& [period, value] : record.values) values[period] = value;
    mapping.SetMappedHistory(values);
    if (!values.empty()) {
      mapping.nEarliestBegin = values.begin()->first;
      mapping.nLatestEndDefault = values.rbegin()->first;
    }
  }
}

// Cuts each row mapping to the calendar's historic periods, both ends included, with one message
// for each mapping that is cut.
void MappedHistoryImport::ClipToHistory() {
  const int first = doc_.Calendar().FirstHistoricPeriod();
  const int last = doc_.Calendar().LastHistoricPeriod();
  for (ProductMapping& mapping : rowMappings_) {
    const std::map<int, double>& values = mapping.mappedHistory;
    if (KeysWithinRange(values, first, last)) continue;
    const CItem* item = doc_.GetItem(mapping.nTarget);
    doc_.AddMessage(ImportText(platform::kIdsMappingOutsideHistory,
                               {JoinPath(item != nullptr ? item->levelKeys.Get() : mapping.targetPath)}),
                    mapping.nTarget);
    // The shortened map is built in full before the call, so it can safely be drawn from the
    // mapping's own values. With history 10 to 20 and values for 8 to 22, periods 10 to 20 remain,
    // and the begin and end below become 10 and 20.
    mapping.SetMappedHistory({values.lower_bound(first), values.upper_bound(last)});
    mapping.nEarliestBegin = std::max(mapping.nEarliestBegin, first);
    mapping.nLatestEndDefault = std::min(mapping.nLatestEndDefault, last);
  }
}

void MappedHistoryImport::ReadWorkbookMappings(const DataSourceDef& source) {
  // Only a workbook can hold product mappings; a path-less source would ask for a file.
  if (source.IsODBC || source.Path.empty()) return;
  const int type = DataSourceTypeFromString(app::GetPathExtension(source.Path));
  if (type != kDataSourceXls && type != kDataSourceXlsx && type != kDataSourceCsv) return;
  std::vector<ProductMapping> read;
  if (!ReadProductMappingWorkbook(doc_, source.Path, read)) return;
  lastSourceDelivered_ = true;
  for (ProductMapping& mapping : read) {
    for (const auto& [index, entry] : mapping.sources) {
      // Judged by the state at the start of the import, not by what the mappings read so far would
      // do. One such source item is enough to set the flag for the whole mapping, and nothing here
      // resets it.
      if (mappedAway_.contains(index)) mapping.bSetFhToZero = 1;
    }
    // Moved only after its sources have been looked through, since the mapping's contents are gone
    // from the local list afterwards.
    workbookMappings_.push_back(std::move(mapping));
  }
}

// Asked when a mapping's target has mapped history already: increment or replace it, or
// neither when the prompt is closed; nullopt when no target has any. A sink without a user
// increments, which keeps what the items have.
std::optional<ImportChoice> MappedHistoryImport::AskIncrementOrReplace(
    const std::vector<ProductMapping>& mappings) const {
  const bool anyTargetHasHistory =
      std::any_of(mappings.begin(), mappings.end(), [this](const ProductMapping& m) {
        const CItem* target = doc_.GetItem(m.nTarget);
        return target != nullptr && target->HasMappedHistory();
      });
  // Callers must tell this from Closed: without a value they go on and apply, with Closed they
  // stop.
  if (!anyTargetHasHistory) return std::nullopt;
  return AskImportChoice(doc_.Prompt(), platform::kIdsMappedHistoryInInput, platform::kIdsWordIncrement,
                         platform::kIdsWordReplace, true);
}

// Adds the export record a group of mappings is applied under, dated by the calendar's last period
// and holdout. When it is refused, the caller applies nothing of its group.
bool MappedHistoryImport::RecordExportStep() {
  const project_file::ExportOrigin origin =
      project_file::ComputeExportOrigin(doc_.Calendar().periodsPerYear, doc_.Calendar().lastYear,
                                        doc_.Calendar().lastPeriod, doc_.Calendar().Holdout);
  return doc_.Database().Exports().AddExport(origin.stepNumber, kExportText);
}

// Applies the mappings inside one transaction of the project database and brings the
// period caches up to date. The items take every mapping
// whatever the database does; when it refuses one, nothing of the group is kept there and
// the planner is told.
void MappedHistoryImport::ApplyInOneTransaction(std::vector<ProductMapping>& mappings) {
  ProjectDatabase& database = doc_.Database();
  // Without a transaction the group ends here, before any mapping has reached the items.
  if (!database.Connection().BeginTransaction(kExportText)) {
    doc_.AddMessage(ImportText(platform::kIdsExportRolledBack, {kSupersessionTable}));
    return;
  }
  bool written = true;
  for (ProductMapping& mapping : mappings) {
    // A refusal is remembered but does not end the loop, so the remaining mappings still reach the
    // items.
    if (!ApplyProductMapping(doc_, mapping, true, false)) written = false;
    itemsChanged_ = true;
  }
  // Needed whether the transaction is kept or rolled back, because the items have changed in both
  // cases.
  hierarchy_.CacheStartPeriods();
  if (written) {
    // A failed commit lands in the same flag, so the planner gets the same message as after a
    // rollback.
    written = database.Connection().CommitTransaction();
  } else {
    database.Connection().RollbackTransaction({data::zelt::kSupersession});
  }
  if (!written) doc_.AddMessage(ImportText(platform::kIdsExportRolledBack, {kSupersessionTable}));
}

void MappedHistoryImport::ApplyRowMappings() {
  // A refused export record skips this group only; the workbook mappings still get their turn with
  // a record of their own.
  if (rowMappings_.empty() || !RecordExportStep()) return;
  const std::optional<ImportChoice> choice = AskIncrementOrReplace(rowMappings_);
  if (choice == ImportChoice::Closed) {
    // Closing the question applies nothing: neither choice may discard what items have.
    rowMappings_.clear();
    // Emptied as well, so that ApplyWorkbookMappings returns at once and the planner is not asked
    // a second time after closing the first question.
    workbookMappings_.clear();
    return;
  }
  // When no target had mapped history there is no choice, which counts as not incrementing: there
  // is nothing to add to.
  for (ProductMapping& mapping : rowMappings_) mapping.bIncrement = choice == ImportChoice::First ? 1 : 0;
  ApplyInOneTransaction(rowMappings_);
  MarkForecastsPending(doc_, 2, false);
}

void MappedHistoryImport::ApplyWorkbookMappings() {
  if (workbookMappings_.empty()) return;
  // Asked after the row mappings were applied, so the targets are judged as that group left them.
  const std::optional<ImportChoice> choice = AskIncrementOrReplace(workbookMappings_);
  if (choice == ImportChoice::Closed) return;
  // Replacing: a target's first mapping replaces what it had and its further ones add to
  // it, so that several sources of one target add up.
  std::set<int> replaced;
  for (ProductMapping& mapping : workbookMappings_) {
    // The insert succeeds only for a target not met before. With Replace and the targets 7, 7, 9
    // the increment flags become 0, 1, 0; with Increment all three are 1. No choice gives the same
    // flags as Replace.
    const bool first = replaced.insert(mapping.nTarget).second;
    mapping.bIncrement = choice == ImportChoice::First || !first ? 1 : 0;
  }
  if (!RecordExportStep()) return;
  ApplyInOneTransaction(workbookMappings_);
  MarkForecastsPending(doc_, 2, false);
}

// Runs at the end of each import, also when no mapping was applied, because the question at the
// start may have deleted mapped history.
void MappedHistoryImport::FinishGroupsAndItems() {
  if (doc_.Options().ProdMappingMode == 0) {
    // Groups are not mapped themselves: they carry the sum of their members' mapped history.
    hierarchy_.RollUpMappedHistory(true);
    // Follows the roll-up because the groups' mapped history has just been rebuilt.
    hierarchy_.CacheStartPeriods();
    return;
  }
  if (hadMapped_.empty()) return;
  std::set<int> changed;
  // The list dates from before the deletion question, so items that lost their mapped history
  // there are marked too and do not keep forecasts computed with it.
  for (const int index : hadMapped_) {
    CItem* item = doc_.GetItem(index);
    if (item == nullptr) continue;
    item->SetNeedsForecast(true, true);
    changed.insert(index);
  }
  hierarchy_.MarkItemsDirty(changed);
  MarkForecastsPending(doc_, 2, false);
  hierarchy_.CacheStartPeriods();
}

} // namespace

// The state lives for this one call, so nothing collected carries over to the next import. An
// empty source list still goes through the question about existing mapped history and the final
// steps.
int ImportMappedHistory(CScriptDoc& doc, const std::vector<DataSourceDef>& sources) {
  MappedHistoryImport import(doc);
  return import.Run(sources);
}

} // namespace vantrel
