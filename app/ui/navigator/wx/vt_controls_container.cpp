/*
 * Builds the navigator pane's controls and joins their events to the host's callbacks, each of
 * which may be left empty and is tested before it is called. Searches go through search_, which
 * reaches the pane again through the private NavigatorSearchView overrides. tabHeight_ keeps the
 * height asked for the tab window. Resizing and dragging the border both end in LayoutControls,
 * which fits that height to the space there is without changing the kept value.
 */
#include "app/ui/navigator/wx/vt_controls_container.h"

#include <wx/button.h>
#include <wx/cursor.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/ui/comments/wx/comment_pane.h"
#include "app/ui/navigator/navigator_messages.h"
#include "app/ui/navigator/wx/navigator_pane.h"
#include "app/ui/navigator/wx/vt_list_box_ex.h"
#include "platform/strings/navigator_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

wxString ResourceText(int id) { return wxString::FromUTF8(platform::GetResourceString(id)); }

// Sizes are held at 0 or more because wx reads -1 as "use the default", not as a length. A
// rectangle that comes out at -6 wide in a narrow pane is set to 0.
void Place(wxWindow* window, const PaneRect& rect) {
  window->SetSize(rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
}

// The tab window. The toolkit needs a height of its own to draw the tabs over a page (it
// asserts below it, and cuts the page), so the pane never gives it less.
class TabWindow final : public wxNotebook {
 public:
  using wxNotebook::wxNotebook;
  int ToolkitHeight() const { return GTKGetPreferredSize(m_widget).GetHeight(); }
};

} // namespace

// search_ gets a reference to the pane before any control exists, so the first
// UpdateSearchControls has to wait until the end of the constructor. The controls are deleted by
// their wx parent; the members only point to them.
CVTControlsContainer::CVTControlsContainer(wxWindow* parent, ControlsContainerHost host, int tabHeight)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN,
              "navigatorPane"),
      host_(std::move(host)),
      search_(*this),
      tabHeight_(std::max(tabHeight, kNavigatorMinimumTabHeight)) {
  caption_ = new wxStaticText(this, wxID_ANY, ResourceText(platform::kIdsWordNavigator));
  tree_ = new NavigatorPane(this, [this](NavigatorHandle handle) {
    if (host_.entrySelected) host_.entrySelected(handle);
  });
  tree_->SetId(ID_NAV_TREE);
  tree_->SetName(std::to_string(ID_NAV_TREE));
  tree_->SetTooltipSource(
      [this](NavigatorHandle handle) { return host_.tooltip ? host_.tooltip(handle) : std::string(); });
  tree_->SetExpandListener([this](NavigatorHandle handle, bool expanded) {
    if (host_.expanded) host_.expanded(handle, expanded);
  });
  searchEdit_ = new wxTextCtrl(this, ID_NAV_SEARCH_EDIT, "", wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER, wxDefaultValidator, std::to_string(ID_NAV_SEARCH_EDIT));
  findButton_ =
      new wxButton(this, ID_NAV_SEARCH_FIND, ResourceText(platform::kIdsWordFind), wxDefaultPosition,
                   wxDefaultSize, 0, wxDefaultValidator, std::to_string(ID_NAV_SEARCH_FIND));
  // Kept in a variable of its own type, because ToolkitHeight is not part of wxNotebook, the type
  // of tabs_.
  auto* tabs = new TabWindow(this, ID_NAV_TABS, wxDefaultPosition, wxDefaultSize, wxNB_TOP,
                             std::to_string(ID_NAV_TABS));
  tabs_ = tabs;
  hotList_ = new CVTListBoxEx(tabs_, ID_NAV_HOT_LIST, [this](int message, long wParam) {
    if (host_.send) host_.send(message, wParam);
  });
  comments_ = new CommentPane(tabs_, [this] {
    if (host_.send) host_.send(kMsgAddActiveItemComment, -1);
  });
  tabs_->AddPage(hotList_, ResourceText(platform::kIdsWordHotList));
  tabs_->AddPage(comments_, ResourceText(platform::kIdsWordComments));
  // Measured after both pages are added, so that the height covers the tabs and the pages below
  // them.
  toolkitTabHeight_ = tabs->ToolkitHeight();
  rowHeight_ = std::max(GetCharHeight(), kNavigatorMinimumRowHeight);

  searchEdit_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { RunSearch(); });
  searchEdit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // Without a document callback the search gets a null document, and without a maxAutoFind
    // callback it gets -1.
    search_.OnSearchChange(host_.document ? host_.document() : nullptr, searchEdit_->GetValue().utf8_string(),
                           host_.maxAutoFind ? host_.maxAutoFind() : -1);
  });
  searchEdit_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
    if (host_.send) host_.send(kMsgSearchContextMenu, 0);
  });
  findButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunSearch(); });
  // This event reports a changed selection, by keyboard as well; the list sends the same command
  // itself when the left button is released.
  hotList_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    if (host_.send) host_.send(ID_HOT_LIST_PICK, 0);
  });
  // Bound after all the controls are made, because LayoutControls uses every one of them. Skip
  // leaves the event to the panel's own handling too.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    LayoutControls();
    event.Skip();
  });
  Bind(wxEVT_LEFT_DOWN, &CVTControlsContainer::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CVTControlsContainer::OnMouse, this);
  Bind(wxEVT_MOTION, &CVTControlsContainer::OnMouse, this);
  // wx expects a window that captures the mouse to handle the loss of it. The capture is already
  // gone here, so only the drag state is ended and ReleaseMouse is not called.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { drag_.Release(); });
  UpdateSearchControls();
}

int CVTControlsContainer::TallestTabHeight() const {
  // The ui:: prefix is needed: the member has the same name and would hide the free function.
  return ui::TallestTabHeight(GetClientSize().GetHeight(), rowHeight_, tree_->ToolkitLeastHeight());
}

void CVTControlsContainer::LayoutControls() {
  const wxSize client = GetClientSize();
  // The kept height, as far as the tree keeps the height it needs (a window made lower after
  // the edge was dragged up), never below the tab window's own.
  const int tabHeight = std::max(std::min(tabHeight_, TallestTabHeight()), toolkitTabHeight_);
  const NavigatorLayout layout =
      ui::LayoutControls(client.GetWidth(), client.GetHeight(), rowHeight_, tabHeight);
  // When the layout does not fit, all the controls are hidden and keep their old places. Only
  // direct children are switched; the pages belong to tabs_, which shows and hides them itself.
  for (wxWindow* child : GetChildren()) child->Show(layout.shown);
  if (!layout.shown) return;
  Place(caption_, layout.caption);
  Place(tree_, layout.tree);
  Place(searchEdit_, layout.searchEdit);
  Place(findButton_, layout.searchButton);
  Place(tabs_, layout.tabs);
}

// Shared by Enter and the Find button; unlike the search while typing, it passes no limit.
NavigatorHandle CVTControlsContainer::RunSearch() {
  return search_.OnSearchFind(host_.document ? host_.document() : nullptr,
                              searchEdit_->GetValue().utf8_string());
}

void CVTControlsContainer::UpdateSearchControls() {
  search_.UpdateSearchControls(host_.document ? host_.document() : nullptr);
}

void CVTControlsContainer::SelectNavigatorEntry(NavigatorHandle entry) {
  // Shown without a notice of its own, then told once, as a click on the entry tells.
  tree_->SelectHandle(entry);
  if (host_.entrySelected) host_.entrySelected(entry);
}

void CVTControlsContainer::EnableSearchControls(bool enabled) {
  searchEdit_->Enable(enabled);
  findButton_->Enable(enabled);
}

void CVTControlsContainer::ShowSearchStatus(const std::string& text) {
  if (host_.statusText) host_.statusText(text);
}

void CVTControlsContainer::OnMouse(wxMouseEvent& event) {
  const int y = event.GetY();
  const int tabTop = tabs_->GetPosition().y;
  const int clientHeight = GetClientSize().GetHeight();
  if (event.LeftDown()) {
    // The capture keeps the moves and the release coming when the pointer leaves the panel during
    // a drag. HasCapture is asked first because wx does not allow a window to capture the mouse
    // twice.
    if (drag_.Press(y, tabTop, tabHeight_) && !HasCapture()) CaptureMouse();
  } else if (event.LeftUp()) {
    drag_.Release();
    if (HasCapture()) ReleaseMouse();
  } else if (const std::optional<int> height = drag_.Move(y, clientHeight, TallestTabHeight())) {
    tabHeight_ = *height;
    LayoutControls();
  }
  // wxNullCursor gives the panel its default cursor back once the pointer is off the border.
  SetCursor(drag_.ShowsSizeCursor(y, tabTop, tabHeight_) ? wxCursor(wxCURSOR_SIZENS) : wxNullCursor);
  event.Skip();
}

} // namespace vantrel::ui
