// Item lists: worksheets that name items by key path, one a row (a heading row first). They
// fill the hot list and choose the items of a child project.
#include <optional>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/hierarchy_item_collection.h"
#include "app/document/input_data/import_support.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

int CScriptDoc::ReadItemListFile(std::string& path, std::vector<KeyPath>& paths) {
  const int levels = GetLevelCount();
  app::CSheetTable table;
  if (!ReadExcelSheet(settings->Paths.ProjectDirectory, path, table, levels, true)) return -1;
  table.CountNullCells(levels);
  KeyPathValidator validator(*this);
  const int firstColumn = table.GetFirstColumn();
  const int firstRow = table.IsEmpty() ? 0 : table.GetFirstRow();
  for (int row = firstRow + 1; row <= table.GetLastRow(); ++row) {
    KeyPath keys = ReadRowKeyPath(*this, table, row, firstColumn, levels);
    validator.Validate(keys);
    paths.push_back(std::move(keys));
  }
  return static_cast<int>(paths.size());
}

int CScriptDoc::ImportItemListFile(std::string& path, std::vector<int>& indexes) {
  indexes.clear();
  std::vector<KeyPath> paths;
  const int result = ReadItemListFile(path, paths);
  if (result < 0) return result;
  for (const KeyPath& keys : paths) {
    if (const int index = mainItems_->FindItemByPath(keys); index >= 0) indexes.push_back(index);
  }
  if (CItemHierarchy* hierarchy = mainItems_->GetHierarchy()) hierarchy->DropDiscontinuedItems(indexes);
  return result;
}

int CScriptDoc::ReplaceHotList(const std::vector<KeyPath>& paths) {
  // Batch mode keeps the existing hot list without asking; the session's prompt is asked only
  // when a user can answer.
  std::vector<int> hotList = hotList_;
  if (!hotList.empty() && RunSession().MayAskUser()) {
    const platform::PromptAnswer answer = Prompt().Ask(
        {platform::GetResourceString(platform::kIdsDeleteHotList), platform::PromptButtons::YesNo,
         platform::PromptIcon::Question, platform::PromptAnswer::No});
    if (answer == platform::PromptAnswer::Yes) hotList.clear();
  }
  std::vector<int> found;
  for (const KeyPath& keys : paths) {
    if (const int index = mainItems_->FindItemByPath(keys); index >= 0) found.push_back(index);
  }
  hotList.insert(hotList.end(), found.begin(), found.end());
  SetHotList(std::move(hotList));
  return static_cast<int>(found.size());
}

void CScriptDoc::SetHotList(std::vector<int> items) {
  hotList_ = std::move(items);
  services_.frame->ShowHotList(hotList_);
}

bool CScriptDoc::SaveHotlistToArchive() {
  // A project without a database keeps its hot list in the document only.
  if (!database_->IsConnected()) return true;
  if (CheckDatabaseConnection() && database_->SaveHotlist(hotList_)) return true;
  AddMessage("Error - the hot list could not be saved to the project database.", -1);
  return false;
}

bool CScriptDoc::RestoreHotlistFromArchive() {
  std::optional<std::vector<int>> stored = database_->ReadHotlist();
  if (!stored) {
    AddMessage("Error - the hot list stored in the project database cannot be read.", -1);
    return false;
  }
  SetHotList(std::move(*stored));
  return true;
}

} // namespace vantrel
