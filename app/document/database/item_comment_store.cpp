// Writing the items' comments to the project database.
#include "app/document/database/item_comment_store.h"

#include "app/core/items/item.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

constexpr char kCommentsNotStored[] =
    "Warning - the item comments could not be stored in the project database; they are kept "
    "and written again at the next export.";

} // namespace

// The pending flag is raised before anything can fail and lowered only after the write, so every
// failing return leaves it set.
bool StoreItemComments(CScriptDoc& doc) {
  ProjectDatabase& database = doc.Database();
  database.Exports().SetPending(PendingExport::ItemComments);
  if (!CheckDatabaseConnection(doc)) {
    doc.AddMessage(kCommentsNotStored);
    return false;
  }
  // The check above also passes a project without a database, so the connection itself has to be
  // asked.
  if (!database.Connection().IsConnected())
    return true; // a project without a database keeps them in its items
  // The map replaces everything stored, so an item left out for having no comments loses those the
  // database held.
  CScriptDoc::ItemCommentMap stored;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    if (item != nullptr && !item->comments.empty()) stored.emplace(i, item->comments);
  }
  if (!database.Comments().ReplaceItemComments(stored)) {
    doc.AddMessage(kCommentsNotStored);
    return false;
  }
  database.Exports().ClearPending(PendingExport::ItemComments);
  // Comments are marked as loaded only now, once the database really holds them.
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    if (CItem* item = doc.GetItem(i)) {
      for (ItemComment& comment : item->comments) comment.bLoaded = true;
    }
  }
  return true;
}

} // namespace vantrel
