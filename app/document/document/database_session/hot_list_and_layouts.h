// The project's stored hot list and layouts (bookmarks) with the item lists they use.
#pragma once

#include "app/document/document/database_session/project_database_types.h"

namespace vantrel {

class HotListAndLayouts {
 public:
  virtual ~HotListAndLayouts() = default;
  virtual void DeleteHotlist() = 0;
  // Replaces the project's stored hot-list rows of the document's items by these main items
  // (items the database lacks get their rows first); false when the save failed.
  [[nodiscard]] virtual bool SaveHotlist(const std::vector<int>& items) = 0;
  // The project's stored hot list as main item indexes in the order stored (a row without a
  // document item, whose item was deleted since, as -1); nullopt when it cannot be read.
  virtual std::optional<std::vector<int>> ReadHotlist() = 0;
  // Stores the project's layouts (by name) with the item lists they use, giving each its
  // stored id; false when nothing was written.
  [[nodiscard]] virtual bool SaveBookmarks(std::map<std::string, CBookmark>& layouts) = 0;
  // Fills the item lists of the layouts that use a hot list, a navigator list or a selected
  // item from the project's stored rows; false when none was read.
  virtual bool LoadBookmarks(std::map<std::string, CBookmark>& layouts) = 0;
  // Completes the layout being applied from the stored rows of its id: the hot list and the
  // navigator list it uses that are still empty; false when nothing was read.
  virtual bool LoadBookmarkDetails(const std::string& name, CBookmark& layout) = 0;
  // Stores one layout under its name, replacing a stored one of that name, with the item
  // lists it uses, in the export step recorded last (AddExport); the layout takes its stored
  // id. False when nothing was written.
  [[nodiscard]] virtual bool SaveBookmark(const std::string& name, CBookmark& layout) = 0;
  // Deletes the stored layout of that id with its item lists; false when it was not deleted.
  [[nodiscard]] virtual bool DeleteBookmark(int bookmarkId) = 0;
};

} // namespace vantrel
