// The navigator pane's window: the caption, the item tree, the search box with its Find
// button and the tab window with the hot list and the comments, placed by LayoutControls;
// the border between the tree part and the tab window can be dragged. Each control is named
// by its control id ("2052" the tree, "1474" the hot list, "3640" the tab window).
#pragma once

#include <wx/panel.h>

#include <functional>
#include <string>

#include "app/ui/navigator/hot_list.h"
#include "app/ui/navigator/navigator_layout.h"
#include "app/ui/navigator/navigator_search_box.h"

class wxButton;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

class CVTListBoxEx;
class CommentPane;
class NavigatorPane;

inline constexpr int ID_NAV_TREE = 2052;
inline constexpr int ID_NAV_SEARCH_EDIT = 1453;
inline constexpr int ID_NAV_SEARCH_FIND = 1452;
inline constexpr int ID_NAV_TABS = 3640;
inline constexpr int ID_NAV_HOT_LIST = 1474;
// What the search box sends the main window on a right click: its context menu.
inline constexpr int kMsgSearchContextMenu = 32803;

// What the pane needs of the main window.
struct ControlsContainerHost {
  std::function<CScriptDoc*()> document;
  std::function<void(const std::string&)> statusText;
  std::function<void(NavigatorHandle)> entrySelected;           // the tree's selection changed
  std::function<std::string(NavigatorHandle)> tooltip;          // the entry's tooltip, empty for none
  std::function<void(NavigatorHandle, bool expanded)> expanded; // an entry was opened or closed
  std::function<void(int command, long wParam)> send;           // a message to the main window
  std::function<int()> maxAutoFind;
};

class CVTControlsContainer : public wxPanel, private NavigatorSearchView {
 public:
  CVTControlsContainer(wxWindow* parent, ControlsContainerHost host, int tabHeight);

  NavigatorPane& Tree() const { return *tree_; }
  wxTextCtrl& SearchEdit() const { return *searchEdit_; }
  wxButton& FindButton() const { return *findButton_; }
  CVTListBoxEx& HotList() const { return *hotList_; }
  wxNotebook& Tabs() const { return *tabs_; }
  CommentPane& Comments() const { return *comments_; }
  int TabHeight() const { return tabHeight_; }
  void LayoutControls();
  // Enter or Find: the search box's search; the entry found, 0 for none.
  NavigatorHandle RunSearch();
  void UpdateSearchControls();

 private:
  // --- NavigatorSearchView ----------------------------------------------------------
  void SelectNavigatorEntry(NavigatorHandle entry) override;
  void EnableSearchControls(bool enabled) override;
  void ShowSearchStatus(const std::string& text) override;

  void OnMouse(wxMouseEvent& event);
  // The tallest tab window that leaves the tree the least height the toolkit needs.
  int TallestTabHeight() const;

  ControlsContainerHost host_;
  NavigatorSearchBox search_;
  NavigatorBorderDrag drag_;
  wxStaticText* caption_ = nullptr;
  NavigatorPane* tree_ = nullptr;
  wxTextCtrl* searchEdit_ = nullptr;
  wxButton* findButton_ = nullptr;
  wxNotebook* tabs_ = nullptr;
  CVTListBoxEx* hotList_ = nullptr;
  CommentPane* comments_ = nullptr;
  int rowHeight_ = kNavigatorMinimumRowHeight;
  int tabHeight_ = kNavigatorMinimumTabHeight;
  int toolkitTabHeight_ = 0; // the tab window is laid out no lower than the toolkit draws it
};

} // namespace vantrel::ui
