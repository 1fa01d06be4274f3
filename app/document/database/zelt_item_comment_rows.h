// ItemCommentRows over the project's CZeltDb and its gateways (see ZeltSessionCore).
#pragma once

#include "app/document/database/zelt_session_core.h"
#include "app/document/document/database_session/item_comment_rows.h"

namespace vantrel {

// A thin layer without state of its own; the session core is held by reference and has to outlive
// it.
class ZeltItemCommentRows final : public ItemCommentRows {
 public:
  explicit ZeltItemCommentRows(ZeltSessionCore& core) : core_(core) {}

  [[nodiscard]] bool ReplaceItemComments(const std::map<int, std::vector<ItemComment>>& comments) override;
  [[nodiscard]] bool WriteItemComments(const std::string& user,
                                       const std::map<int, std::vector<ItemComment>>& comments) override;
  // The result must not be treated as a bool: -1 for a failed deletion would read as true, and 0
  // for nothing deleted as false.
  [[nodiscard]] int DeleteItemComments(const std::vector<int>& items,
                                       const platform::OleDate& before) override;

 private:
  ZeltSessionCore& core_;
};

} // namespace vantrel
