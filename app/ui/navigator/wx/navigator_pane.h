// The navigator tree control: shows the document's navigator tree model. Selecting an entry
// tells the owner the entry's handle; opening or closing a group is written back into the
// model; hovering an entry shows the tooltip text the owner gives for it; an entry dragged
// away goes as the navigator's drag data.
#pragma once

#include <wx/treectrl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/document/document/view_state/navigator_tree.h"

namespace vantrel::ui {

class NavigatorPane : public wxTreeCtrl {
 public:
  using ItemSelected = std::function<void(NavigatorHandle handle)>;
  using ItemExpanded = std::function<void(NavigatorHandle handle, bool expanded)>;
  using ItemTooltip = std::function<std::string(NavigatorHandle handle)>;
  // A right click or the context-menu key over the tree, at the screen point.
  using MenuAsked = std::function<void(const wxPoint& screen)>;
  NavigatorPane(wxWindow* parent, ItemSelected selected);
  void SetExpandListener(ItemExpanded expanded) { expanded_ = std::move(expanded); }
  void SetTooltipSource(ItemTooltip tooltip) { tooltip_ = std::move(tooltip); }
  void SetMenuListener(MenuAsked asked) { menuAsked_ = std::move(asked); }
  // The handle of the entry; 0 for none.
  NavigatorHandle HandleOf(const wxTreeItemId& id) const;

  // Shows the tree (an empty one empties the pane); the model's selection is shown selected.
  void ShowTree(const NavigatorTree& tree);
  // Selects the entry of the handle without telling the owner.
  void SelectHandle(NavigatorHandle handle);
  // The entry at the label path from the top ("North/P1" as {"North", "P1"}); invalid when none.
  wxTreeItemId FindByPath(const std::vector<std::string>& path) const;
  // The labels of the entries in display order, each indented by two blanks per level.
  std::vector<std::string> Outline() const;
  // The least height the toolkit lays the tree out in (its scroll bars need it).
  int ToolkitLeastHeight() const;

 private:
  void AddChildren(const NavigatorTree& tree, NavigatorHandle parent, const wxTreeItemId& under);
  void OnSelectionChanged(wxTreeEvent& event);
  void OnExpandChanged(wxTreeEvent& event, bool expanded);
  void OnTooltip(wxTreeEvent& event);
  // Dragging an entry offers it to the hot list.
  void OnBeginDrag(wxTreeEvent& event);

  ItemSelected selected_;
  ItemExpanded expanded_;
  ItemTooltip tooltip_;
  MenuAsked menuAsked_;
  std::map<wxTreeItemId::Type, NavigatorHandle> handles_;
  bool filling_ = false;
};

} // namespace vantrel::ui
