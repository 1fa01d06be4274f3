// Item lists: worksheets that name items by key path, one a row (a heading row first). They
// fill the hot list and choose the items of a child project.
#include "app/document/imports/item_lists/item_lists.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/app_settings.h"
#include "app/core/values/formula_value.h"
#include "app/data/read_messages/read_messages.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/hierarchy_item_collection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {

// Turns worksheet rows into key paths, resolves the paths to main-item indexes, and keeps the
// document's hot list with its totals per period. ImportItemListFile and ReplaceHotList both drop
// a path for which FindItemByPath gives a negative index. A hot list from a sheet or from the
// database goes through SetHotList, which recalculates the totals before the pane is told. Those
// totals take their items from GetHotListIndexes, not from the raw list.
int ReadItemListFile(CScriptDoc& doc, std::string& path, std::vector<KeyPath>& paths) {
  const int levels = GetLevelCount(doc);
  app::CSheetTable table;
  if (!ReadExcelSheet(doc, doc.Settings()->Paths.ProjectDirectory, path, table, levels, true)) return -1;
  table.CountNullCells(levels);
  KeyPathValidator validator(doc);
  const int firstColumn = table.GetFirstColumn();
  const int firstRow = table.IsEmpty() ? 0 : table.GetFirstRow();
  for (int row = firstRow + 1; row <= table.GetLastRow(); ++row) {
    KeyPath keys = ReadRowKeyPath(doc, table, row, firstColumn, levels);
    validator.Validate(keys);
    paths.push_back(std::move(keys));
  }
  // This is the vector's size, so it equals the rows read only when the caller passes an empty
  // vector; paths already in it are kept and counted.
  return static_cast<int>(paths.size());
}

int ImportItemListFile(CScriptDoc& doc, std::string& path, std::vector<int>& indexes) {
  indexes.clear();
  std::vector<KeyPath> paths;
  const int result = ReadItemListFile(doc, path, paths);
  if (result < 0) return result;
  for (const KeyPath& keys : paths) {
    if (const int index = doc.MainItems().FindItemByPath(keys); index >= 0) indexes.push_back(index);
  }
  if (CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy()) hierarchy->DropDiscontinuedItems(indexes);
  // Counts the paths read, not the indexes found: 10 rows of which 7 name an item give 10 here and
  // at most 7 indexes.
  return result;
}

int ReplaceHotList(CScriptDoc& doc, const std::vector<KeyPath>& paths) {
  // Batch mode keeps the existing hot list without asking; the session's prompt is asked only
  // when a user can answer.
  std::vector<int> hotList = doc.HotList();
  if (!hotList.empty() && doc.RunSession().MayAskUser()) {
    const platform::PromptAnswer answer = doc.Prompt().Ask(
        {platform::GetResourceString(platform::kIdsDeleteHotList), platform::PromptButtons::YesNo,
         platform::PromptIcon::Question, platform::PromptAnswer::No});
    if (answer == platform::PromptAnswer::Yes) hotList.clear();
  }
  std::vector<int> found;
  for (const KeyPath& keys : paths) {
    if (const int index = doc.MainItems().FindItemByPath(keys); index >= 0) found.push_back(index);
  }
  // New items go behind any kept ones: 4 kept entries and 3 found items make a list of 7, while
  // the result is 3.
  hotList.insert(hotList.end(), found.begin(), found.end());
  doc.SetHotList(std::move(hotList));
  return static_cast<int>(found.size());
}

void CScriptDoc::SetHotList(std::vector<int> items) {
  hotList_ = std::move(items);
  // Must follow the assignment, because the totals are built from the document's hot list and
  // would otherwise sum the previous entries.
  RefreshHotListTotals(*this);
  if (services_.panes) services_.panes->ShowHotList(hotList_);
}

bool SaveHotlistToArchive(CScriptDoc& doc) {
  // A project without a database keeps its hot list in the document only.
  if (!doc.Database().Connection().IsConnected()) return true;
  if (CheckDatabaseConnection(doc) && doc.Database().Layouts().SaveHotlist(doc.HotList())) return true;
  doc.AddMessage("Error - the hot list could not be saved to the project database.", -1);
  return false;
}

bool RestoreHotlistFromArchive(CScriptDoc& doc) {
  std::optional<std::vector<int>> stored = doc.Database().Layouts().ReadHotlist();
  // No value means the read failed, and the current hot list stays. A stored list without entries
  // is a valid result and empties the document's list.
  if (!stored) {
    doc.AddMessage("Error - the hot list stored in the project database cannot be read.", -1);
    return false;
  }
  std::vector<int> known;
  known.reserve(stored->size());
  for (const int index : *stored) {
    // With 10 main items, stored entries 4, 12, -1, 7 leave 4 and 7, and the message below counts
    // 2.
    if (index >= 0 && index < doc.GetMainItemCount()) known.push_back(index);
  }
  if (const std::size_t unknown = stored->size() - known.size(); unknown > 0)
    doc.AddMessage(app::datamsg::FormatText(platform::GetResourceString(platform::kIdsHotListUnknownItems),
                                            {std::to_string(unknown)}),
                   -1);
  doc.SetHotList(std::move(known));
  return true;
}

std::vector<int> GetHotListIndexes(const CScriptDoc& doc) {
  std::vector<int> indexes;
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() <= 0) return indexes;
  for (const int index : doc.HotList()) {
    // An entry outside the main items, or without an item, is passed over here but stays on the
    // hot list itself.
    const CItem* item = index >= 0 && index < doc.GetMainItemCount() ? doc.GetItem(index) : nullptr;
    if (item == nullptr) continue;
    const int kind = item->line.nKind;
    // Items and groups must be defined; helper kinds are accepted whatever bDefined says.
    const bool dataItem = item->bDefined && (kind == kLineItem || kind == kLineGroup);
    const bool helperKind = IsNonForecastKind(kind);
    if (dataItem || helperKind) indexes.push_back(index);
  }
  return indexes;
}

void RefreshHotListTotals(CScriptDoc& doc) {
  PeriodMap totals;
  for (const int index : GetHotListIndexes(doc)) {
    const CItem& item = *doc.GetItem(index);
    const int last = item.GetLastHistoryPeriod(false);
    for (int period = item.GetFirstHistoryPeriod(false); period <= last; ++period) {
      if (!item.HasSeriesValue(kSeriesHistory, period)) continue;
      const double value = item.GetSeriesValue(kSeriesHistory, period, true);
      // The missing-value marker must not enter the sum. Values of 5 and 8 in one period total 13;
      // a period where no item has a value gets no entry.
      if (value != kMissingValue) totals[period] += value;
    }
  }
  // Replaces the whole map, so emptying the hot list also empties the totals.
  doc.SideTables().ReplaceHotListTotals(std::move(totals));
}

} // namespace vantrel
