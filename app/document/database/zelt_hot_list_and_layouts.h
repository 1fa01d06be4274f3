// HotListAndLayouts over the project's CZeltDb and its gateways (see ZeltSessionCore).
#pragma once

#include "app/document/database/zelt_session_core.h"
#include "app/document/document/database_session/hot_list_and_layouts.h"

namespace vantrel {

// Holds nothing between calls. The layouts passed in are changed in place: saving sets their
// BookmarkId, and loading fills in their items.
class ZeltHotListAndLayouts final : public HotListAndLayouts {
 public:
  explicit ZeltHotListAndLayouts(ZeltSessionCore& core) : core_(core) {}

  void DeleteHotlist() override;
  [[nodiscard]] bool SaveHotlist(const std::vector<int>& items) override;
  std::optional<std::vector<int>> ReadHotlist() override;
  [[nodiscard]] bool SaveBookmarks(std::map<std::string, CBookmark>& layouts) override;
  bool LoadBookmarks(std::map<std::string, CBookmark>& layouts) override;
  bool LoadBookmarkDetails(const std::string& name, CBookmark& layout) override;
  [[nodiscard]] bool SaveBookmark(const std::string& name, CBookmark& layout) override;
  [[nodiscard]] bool DeleteBookmark(int bookmarkId) override;

 private:
  // Held by reference and not owned, so the session core has to outlive this object. The
  // connection is asked for anew in each call and not remembered here.
  ZeltSessionCore& core_;
};

} // namespace vantrel
