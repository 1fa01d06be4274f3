/*
 * Shows a navigator tree model as tree control items and keeps a map from each item to its entry's
 * handle, so events on items can be passed to the owner as handles. ShowTree rebuilds the items
 * and the map together. While the pane itself changes the tree, filling_ is set, and the selection
 * and expand handlers then tell the owner nothing. Handle 0 stands for no entry: the hidden root
 * is not in the map, so it reads as 0.
 */
#include "app/ui/navigator/wx/navigator_pane.h"

#include <dlfcn.h>
#include <wx/dnd.h>

#include <functional>
#include <string_view>

#include "app/ui/navigator/wx/vt_list_box_ex.h"

namespace vantrel::ui {
namespace {

// An entry's label without the blanks the document pads it with.
std::string EntryName(const wxString& label) {
  // Only blanks at the end go: " P1  " becomes " P1", and a label of blanks alone becomes empty.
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
  Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& event) {
    // The event's point is in the pane's client coordinates, while the listener is promised a
    // screen point.
    if (menuAsked_) menuAsked_(ClientToScreen(event.GetPoint()));
  });
}

void NavigatorPane::OnBeginDrag(wxTreeEvent& event) {
  const NavigatorHandle handle = HandleOf(event.GetItem());
  if (handle == 0) return;
  // The entry goes as its handle: only this program's hot list can read it.
  NavigatorDragData data(handle);
  wxDropSource source(data, this);
  // DoDragDrop returns only when the drag has ended, so the data and the source can live on the
  // stack.
  source.DoDragDrop(wxDrag_CopyOnly);
}

int NavigatorPane::ToolkitLeastHeight() const {
  // wx keeps GTK's headers to itself: the functions are taken from the library loaded anyway.
  // The tree's window scrolls in a GTK scrolled window: its scroll bars need their own least
  // lengths (the vertical one its length, the horizontal one its thickness below it).
  using PreferredHeight = void (*)(void* widget, int* least, int* natural);
  using ScrollBar = void* (*)(void* scrolled);
  // The lookups are static, so they run once per process; a name that is not found stays null and
  // makes the result 0.
  static const auto preferred =
      reinterpret_cast<PreferredHeight>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_height"));
  static const auto vertical =
      reinterpret_cast<ScrollBar>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_vscrollbar"));
  static const auto horizontal =
      reinterpret_cast<ScrollBar>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_hscrollbar"));
  using TypeName = const char* (*)(void* instance);
  static const auto typeName = reinterpret_cast<TypeName>(dlsym(RTLD_DEFAULT, "g_type_name_from_instance"));
  if (preferred == nullptr || vertical == nullptr || horizontal == nullptr || typeName == nullptr ||
      GetHandle() == nullptr)
    return 0;
  const char* type = typeName(GetHandle());
  // The scroll bar functions may only be called on a GtkScrolledWindow, so the widget's type name
  // is checked first. A result of 0 means that no least height is known.
  if (type == nullptr || std::string_view(type) != "GtkScrolledWindow") return 0;
  int total = 0;
  for (void* bar : {vertical(GetHandle()), horizontal(GetHandle())}) {
    int least = 0;
    int natural = 0;
    // A missing bar adds nothing. With 40 for the vertical bar and 14 for the horizontal one the
    // total is 54.
    if (bar != nullptr) preferred(bar, &least, &natural);
    total += least;
  }
  return total;
}

NavigatorHandle NavigatorPane::HandleOf(const wxTreeItemId& id) const {
  // A lookup with find leaves the map as it is; operator[] would add an entry for each unknown
  // item.
  const auto found = handles_.find(id.GetID());
  return found == handles_.end() ? 0 : found->second;
}

void NavigatorPane::OnExpandChanged(wxTreeEvent& event, bool expanded) {
  const NavigatorHandle handle = HandleOf(event.GetItem());
  // Expand calls made while ShowTree fills the pane raise the same events as a user's click;
  // filling_ keeps them from being written back.
  if (!filling_ && expanded_ && handle != 0) expanded_(handle, expanded);
}

void NavigatorPane::OnTooltip(wxTreeEvent& event) {
  const NavigatorHandle handle = HandleOf(event.GetItem());
  if (handle != 0 && tooltip_) event.SetToolTip(wxString::FromUTF8(tooltip_(handle)));
}

void NavigatorPane::ShowTree(const NavigatorTree& tree) {
  // Set before the old items go, since deleting, expanding and selecting can all raise events. The
  // map is emptied before new items are added, because its keys belong to the deleted ones.
  filling_ = true;
  Freeze();
  DeleteAllItems();
  handles_.clear();
  const wxTreeItemId root = AddRoot("root");
  AddChildren(tree, kNavigatorRoot, root);
  // The map is keyed by item, so a handle is found by going through all of it. When the model's
  // selected handle has no item, nothing is selected.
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
    // A handle the model cannot find is skipped together with everything below it.
    if (entry == nullptr) continue;
    const wxTreeItemId id = AppendItem(under, wxString::FromUTF8(entry->label));
    handles_[id.GetID()] = handle;
    AddChildren(tree, handle, id);
    // Expanding comes after the children are added, because wx does not open an item that has
    // none.
    if (entry->expanded) Expand(id);
  }
}

void NavigatorPane::SelectHandle(NavigatorHandle handle) {
  for (const auto& [id, entry] : handles_) {
    if (entry != handle) continue;
    // SelectItem raises its event before it returns, so the flag has to surround the call.
    // EnsureVisible may open closed groups above the entry, and that is not reported either.
    filling_ = true;
    SelectItem(wxTreeItemId(id));
    EnsureVisible(wxTreeItemId(id));
    filling_ = false;
    return;
  }
}

// Each level takes the first child with the label and never goes back: with two groups named
// "North", only the first is searched for "P1". An empty path gives an invalid item, not the root.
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
  // A std::function, because the lambda has to call itself by name. Top entries have depth 0, so
  // "North" gets no indent and "P1" below it gets two blanks.
  std::function<void(const wxTreeItemId&, int)> walk = [&](const wxTreeItemId& parent, int depth) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk();
         child = GetNextChild(parent, cookie)) {
      lines.push_back(std::string(static_cast<size_t>(2 * depth), ' ') + EntryName(GetItemText(child)));
      walk(child, depth + 1);
    }
  };
  // Before the first ShowTree there is no root, and the outline is empty.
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
