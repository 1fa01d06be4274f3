// The project's stored item comments.
#pragma once

#include "app/document/document/database_session/project_database_types.h"

namespace vantrel {

class ItemCommentRows {
 public:
  virtual ~ItemCommentRows() = default;
  // Replaces every stored item comment, of every user, by these (item index -> comments),
  // so that the database holds what the items hold; false when nothing was written.
  [[nodiscard]] virtual bool ReplaceItemComments(const std::map<int, std::vector<ItemComment>>& comments) = 0;
  // Stores the comments of the items (item index -> comments) as the user's, the other users'
  // comments staying; false when nothing was written.
  [[nodiscard]] virtual bool WriteItemComments(const std::string& user,
                                               const std::map<int, std::vector<ItemComment>>& comments) = 0;
  // Deletes the stored comments of the main items last updated before the time, in one
  // transaction; the number deleted, -1 when the database refused (nothing is deleted).
  [[nodiscard]] virtual int DeleteItemComments(const std::vector<int>& items,
                                               const platform::OleDate& before) = 0;
};

} // namespace vantrel
