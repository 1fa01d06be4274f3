// A planner's comment added to an item, and an item's comments written back from the
// add-comment window.
#include "app/document/imports/comments/add_item_comment.h"

#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/database/item_comment_store.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/navigation/item_navigation.h"
#include "app/document/navigation/navigator_labels.h"
#include "platform/system/user_account.h"

namespace vantrel {
namespace {

// A comment reaches an item by two routes with a shared end: a single text is appended to the
// item's list, or a whole list replaces it. Both change the item in memory first and then write
// through StoreItemComments, so after a failed write the item still holds the change and the
// return value tells the caller. An empty text takes neither route and leads to the window
// instead.
constexpr std::size_t kMaxUserName = 256;
constexpr int kCommentsView = 28;
constexpr int kQueryReportView = 10;

// With 5 main items, index 4 passes while -1 and 5 fail.
bool IsMainItem(const CScriptDoc& doc, int index) { return index >= 0 && index < doc.GetMainItemCount(); }

// The document's one add-comment window, opened for the item when there is none.
bool OpenCommentWindow(CScriptDoc& doc, int index) {
  DocumentViews& views = doc.Views();
  // An open window counts as success whatever item it was opened for; index matters only when a
  // new one is made.
  if (views.GetCommentWindow() != nullptr) return true;
  if (const auto& panes = doc.Services().panes)
    views.AttachCommentWindow(panes->OpenCommentWindow(index, !views.CommentWindowPlaced()));
  // Asked again because the window can be missing for two reasons: no pane service, or nothing
  // attached.
  if (views.GetCommentWindow() == nullptr) {
    doc.AddMessage("Error - the add-comment window cannot be shown without a main window.", index);
    return false;
  }
  return true;
}

} // namespace

bool AddItemComment(CScriptDoc& doc, int index, const std::string& text) {
  if (index == -1) index = doc.GetActiveIndex();
  if (!IsMainItem(doc, index)) return false;
  CItem* item = doc.GetItem(index);
  if (item == nullptr) return false;
  bool done = true;
  if (!text.empty()) {
    ItemComment comment;
    comment.nOrigin = GetForecastOriginPeriod(doc);
    comment.strUser = platform::GetCurrentUserName().substr(0, kMaxUserName);
    comment.created = app::GetCurrentUtcOleDateTime();
    // One clock reading serves both times, so a new comment starts with equal creation and update
    // times.
    comment.lastUpdated = comment.created;
    comment.strText = text;
    item->comments.push_back(std::move(comment));
    done = StoreItemComments(doc);
  } else {
    done = OpenCommentWindow(doc, index);
    doc.Database().Exports().SetPending(PendingExport::ItemComments);
  }
  doc.SetModified(true);
  if (index == doc.GetActiveIndex()) ShowActiveItemComments(doc);
  doc.UpdateView(kCommentsView, 0);
  return done;
}

bool ExportItemComments(CScriptDoc& doc, int index, std::vector<ItemComment>& comments) {
  if (!IsMainItem(doc, index)) return false;
  CItem* item = doc.GetItem(index);
  if (item == nullptr) return false;
  item->comments = comments;
  const bool stored = StoreItemComments(doc);
  // The write marks the item's own copies, so they are copied back; after a failure the caller's
  // list stays as it was passed in.
  if (stored) comments = item->comments; // now marked stored
  RefreshItemLabel(doc, index, true);
  ShowActiveItemComments(doc);
  doc.UpdateView(kCommentsView, 0);
  doc.UpdateView(kQueryReportView, 0);
  return stored;
}

} // namespace vantrel
