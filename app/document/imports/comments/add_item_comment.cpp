// A planner's comment added to an item.
#include "app/document/imports/comments/add_item_comment.h"

#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/navigation/item_navigation.h"
#include "platform/system/user_account.h"

namespace vantrel {
namespace {

constexpr std::size_t kMaxUserName = 256;
constexpr int kCommentsView = 28;

// What the database must hold afterwards: every item's comments.
bool StoreAllComments(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return false;
  if (!doc.Database().IsConnected()) return true; // a project without a database keeps them in its file
  CScriptDoc::ItemCommentMap stored;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    if (item != nullptr && !item->comments.empty()) stored.emplace(i, item->comments);
  }
  return doc.Database().ReplaceItemComments(stored);
}

} // namespace

bool AddItemComment(CScriptDoc& doc, int index, const std::string& text) {
  if (index == -1) index = doc.ActiveItem;
  if (index < 0 || index >= doc.GetMainItemCount()) return false;
  CItem* item = doc.GetItem(index);
  if (item == nullptr) return false;
  bool stored = true;
  if (!text.empty()) {
    ItemComment comment;
    comment.nOrigin = GetForecastOriginPeriod(doc);
    comment.strUser = platform::GetCurrentUserName().substr(0, kMaxUserName);
    comment.created = app::GetCurrentUtcOleDateTime();
    comment.lastUpdated = comment.created;
    comment.strText = text;
    item->comments.push_back(std::move(comment));
    stored = StoreAllComments(doc);
    if (!stored) doc.AddMessage("Error - the comment could not be stored in the project database.", index);
  }
  doc.modified = true;
  if (index == doc.ActiveItem) ShowActiveItemComments(doc);
  doc.UpdateView(kCommentsView, 0);
  return stored;
}

} // namespace vantrel
