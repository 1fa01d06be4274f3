#include "app/ui/navigator/wx/navigator_pane.h"

#include <wx/dnd.h>

#include <functional>

#include "app/ui/navigator/wx/vt_list_box_ex.h"

namespace vantrel::ui {
namespace {

// An entry's label without the blanks the document pads it with.
std::string EntryName(const wxString& label) {
  std::string name = label.utf8_string();
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

} // namespace

NavigatorPane::NavigatorPane(wxWindow* parent, ItemSelected selected)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE),
      selected_(std::move(selected)) {
  Bind(wxEVT_TREE_SEL_CHANGED, &NavigatorPane::OnSelectionChanged, this);
  Bind(wxEVT_TREE_ITEM_EXPANDED, [this](wxTreeEvent& event) { OnExpandChanged(event, true); });
  Bind(wxEVT_TREE_ITEM_COLLAPSED, [this](wxTreeEvent& event) { OnExpandChanged(event, false); });
  Bind(wxEVT_TREE_ITEM_GETTOOLTIP, &NavigatorPane::OnTooltip, this);
  Bind(wxEVT_TREE_BEGIN_DRAG, &NavigatorPane::OnBeginDrag, this);
}

void NavigatorPane::OnBeginDrag(wxTreeEvent& event) {
  const NavigatorHandle handle = HandleOf(event.GetItem());
  if (handle == 0) return;
  // The entry goes as its handle: only this program's hot list can read it.
  NavigatorDragData data(handle);
  wxDropSource source(data, this);
  source.DoDragDrop(wxDrag_CopyOnly);
}

NavigatorHandle NavigatorPane::HandleOf(const wxTreeItemId& id) const {
  const auto found = handles_.find(id.GetID());
  return found == handles_.end() ? 0 : found->second;
}

void NavigatorPane::OnExpandChanged(wxTreeEvent& event, bool expanded) {
  const NavigatorHandle handle = HandleOf(event.GetItem());
  if (!filling_ && expanded_ && handle != 0) expanded_(handle, expanded);
}

void NavigatorPane::OnTooltip(wxTreeEvent& event) {
  const NavigatorHandle handle = HandleOf(event.GetItem());
  if (handle != 0 && tooltip_) event.SetToolTip(wxString::FromUTF8(tooltip_(handle)));
}

void NavigatorPane::ShowTree(const NavigatorTree& tree) {
  filling_ = true;
  Freeze();
  DeleteAllItems();
  handles_.clear();
  const wxTreeItemId root = AddRoot("root");
  AddChildren(tree, kNavigatorRoot, root);
  for (const auto& [id, handle] : handles_) {
    if (handle == tree.Selected()) SelectItem(wxTreeItemId(id));
  }
  Thaw();
  filling_ = false;
}

void NavigatorPane::AddChildren(const NavigatorTree& tree, NavigatorHandle parent,
                                const wxTreeItemId& under) {
  for (const NavigatorHandle handle : tree.Children(parent)) {
    const NavigatorEntry* entry = tree.Find(handle);
    if (entry == nullptr) continue;
    const wxTreeItemId id = AppendItem(under, wxString::FromUTF8(entry->label));
    handles_[id.GetID()] = handle;
    AddChildren(tree, handle, id);
    if (entry->expanded) Expand(id);
  }
}

void NavigatorPane::SelectHandle(NavigatorHandle handle) {
  for (const auto& [id, entry] : handles_) {
    if (entry != handle) continue;
    filling_ = true;
    SelectItem(wxTreeItemId(id));
    EnsureVisible(wxTreeItemId(id));
    filling_ = false;
    return;
  }
}

wxTreeItemId NavigatorPane::FindByPath(const std::vector<std::string>& path) const {
  wxTreeItemId at = GetRootItem();
  for (const std::string& label : path) {
    wxTreeItemIdValue cookie;
    wxTreeItemId child = GetFirstChild(at, cookie);
    while (child.IsOk() && EntryName(GetItemText(child)) != label) child = GetNextChild(at, cookie);
    if (!child.IsOk()) return {};
    at = child;
  }
  return at == GetRootItem() ? wxTreeItemId() : at;
}

std::vector<std::string> NavigatorPane::Outline() const {
  std::vector<std::string> lines;
  std::function<void(const wxTreeItemId&, int)> walk = [&](const wxTreeItemId& parent, int depth) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk();
         child = GetNextChild(parent, cookie)) {
      lines.push_back(std::string(static_cast<size_t>(2 * depth), ' ') + EntryName(GetItemText(child)));
      walk(child, depth + 1);
    }
  };
  if (GetRootItem().IsOk()) walk(GetRootItem(), 0);
  return lines;
}

void NavigatorPane::OnSelectionChanged(wxTreeEvent& event) {
  if (filling_ || !selected_) return;
  const auto found = handles_.find(event.GetItem().GetID());
  if (found == handles_.end()) return;
  selected_(found->second);
}

} // namespace vantrel::ui
