// The navigator tree as a headless model: what the main frame's navigator pane shows. The
// document fills it (FillNavigatorTree); the desktop program renders it and
// reports expand, collapse and selection back into it.
//
// Every entry gets a handle that is never handed out again, so an item that still holds
// the handle of a deleted entry can never reach a new one. Handle 0 is the root (never an
// entry) and means "none".
//
// Besides the tree the model holds the navigator bar's registry (label, tooltip, detail text
// and item index of every entry), the bar's caption and the companion list box of the pane.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/document/document/view_state/navigator_tree_registry.h"

namespace vantrel {

inline constexpr NavigatorHandle kNavigatorRoot = 0;

struct NavigatorEntry {
  std::string label;
  int image = 0;
  int selectedImage = 0;
  std::int64_t data = -1; // the document-wide item index, or the script line's index
  NavigatorHandle parent = kNavigatorRoot;
  std::vector<NavigatorHandle> children;
  bool expanded = false;
};

// The navigator bar's switches of what the detail text beside each entry shows.
struct NavigatorDisplayOptions {
  bool name = false;
  bool description = false;
  bool modifiers = false;
  bool filters = false;
  bool comments = false;
};

class NavigatorTree {
 public:
  // Inserts the entry as the last child of the parent (the root for kNavigatorRoot); 0 when
  // the parent is not an entry of the tree.
  NavigatorHandle Insert(NavigatorHandle parent, std::string label, int image, int selectedImage,
                         std::int64_t data);
  void DeleteAll();
  bool Empty() const { return entries_.empty(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  // Null for a handle that names no entry.
  const NavigatorEntry* Find(NavigatorHandle handle) const;
  const std::vector<NavigatorHandle>& Children(NavigatorHandle parent) const;
  // False for a handle that names no entry.
  bool Expand(NavigatorHandle handle, bool expand);
  bool IsExpanded(NavigatorHandle handle) const;
  // Expands the entry's ancestors and makes it the first visible entry.
  void EnsureVisible(NavigatorHandle handle);
  NavigatorHandle FirstVisible() const { return firstVisible_; }
  void Select(NavigatorHandle handle);
  NavigatorHandle Selected() const { return selected_; }
  // Entries in display order (depth first), expanded or not.
  std::vector<NavigatorHandle> InOrder() const;
  // Changes an entry's label, images and data; false for a handle that names no entry.
  bool Update(NavigatorHandle handle, std::string label, int image, int selectedImage, std::int64_t data);

  bool enabled = true;
  bool redraw = true;
  NavigatorRegistry registry; // the bar's texts and item index of every entry
  std::string barCaption;
  std::vector<std::string> companionList;
  NavigatorDisplayOptions display;
  // Entries whose label or image changed since the window last drew them, in change order;
  // the window takes them (a full refresh starts the list again).
  std::vector<NavigatorHandle> redrawn;

 private:
  void AppendInOrder(NavigatorHandle parent, std::vector<NavigatorHandle>& out) const;

  std::map<NavigatorHandle, NavigatorEntry> entries_;
  std::vector<NavigatorHandle> rootChildren_;
  NavigatorHandle next_ = 1;
  NavigatorHandle firstVisible_ = kNavigatorRoot;
  NavigatorHandle selected_ = kNavigatorRoot;
};

// What a rebuild of the tree keeps: the active item's path, the path of the first visible
// entry and the paths of the expanded groups (each empty when none).
struct NavigatorState {
  std::vector<std::string> activePath;
  std::vector<std::string> firstVisiblePath;
  std::set<std::vector<std::string>> expanded;
};

} // namespace vantrel
