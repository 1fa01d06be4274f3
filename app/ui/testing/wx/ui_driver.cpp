#include "app/ui/testing/wx/ui_driver.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <thread>

#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/navigator/wx/navigator_pane.h"
#include "app/ui/ribbon/wx/vt_ribbon_bar.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/grid_text.h"
#include "app/ui/testing/wx/state_dump.h"
#include "app/ui/testing/wx/view_grids.h"
#include "app/ui/testing/wx/window_capture.h"
#include "app/ui/windows/wx/child_frame.h"
#include "app/ui/windows/wx/mdi_area.h"

namespace vantrel::ui {
namespace {

constexpr auto kInputPause = std::chrono::milliseconds(150);

DriveResult NotShown(int kind) {
  return DriveResult::Failed("view " + std::to_string(kind) + " is not shown");
}

// The window's client area as the screen shows it (what covers it included): on a display
// that keeps no offscreen copies of windows this is all there is.
wxImage ReadFromScreen(const wxWindow& window) {
  const wxSize size = window.GetClientSize();
  wxClientDC source(const_cast<wxWindow*>(&window));
  wxBitmap bitmap(size);
  {
    wxMemoryDC target(bitmap);
    target.Blit(0, 0, size.GetWidth(), size.GetHeight(), &source, 0, 0);
  }
  return bitmap.ConvertToImage();
}

std::string JoinPath(const std::vector<std::string>& path) {
  std::string text;
  for (const std::string& part : path) text += (text.empty() ? "" : "/") + part;
  return text;
}

} // namespace

UiDriver::UiDriver(CMainFrame& frame)
    : frame_(frame), ownBoxes_(std::make_unique<BoxAnswers>()), alive_(&frame), boxes_(ownBoxes_.get()) {
  frame_.SetKeyStateSource(keys_);
}

UiDriver::UiDriver(CMainFrame& frame, BoxAnswers& boxes) : frame_(frame), alive_(&frame), boxes_(&boxes) {
  frame_.SetKeyStateSource(keys_);
}

UiDriver::~UiDriver() {
  if (alive_) frame_.SetKeyStateSource({});
}

bool UiDriver::FrameClosing() const { return !alive_ || wxTheApp->IsScheduledForDestruction(alive_.get()); }

// A member like the driver's other steps, which its callers reach through the driver.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
void UiDriver::Pump(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  do {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    if (!alive_) return; // the program closed its window
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < end);
}

void UiDriver::AwaitGraphPaints(std::chrono::milliseconds limit) {
  const auto painted = [this] {
    return std::ranges::none_of(frame_.ViewWindows(), [this](const auto& view) {
      const CGraphView* graph = frame_.GraphView(view.first);
      return graph != nullptr && graph->IsShownOnScreen() && graph->Model().AwaitsRecompute();
    });
  };
  const auto end = std::chrono::steady_clock::now() + limit;
  while (alive_ && !painted() && std::chrono::steady_clock::now() < end) Pump(std::chrono::milliseconds(10));
}

bool UiDriver::WaitIdle(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    // The program closed its window: nothing runs in it any more.
    if (!alive_) return true;
    // A raised view window waits for the mouse to be drawn on top (see MdiArea::Restack).
    const int waiting = dialogs_.empty() ? 0 : dialogs_.back().commandsWaiting;
    if (frame_.RunningCommands() <= waiting && !wxTheApp->HasPendingEvents() &&
        !frame_.Area().RestackPending()) {
      // One more turn: what the last events queued runs too.
      wxYield();
      if (!wxTheApp->HasPendingEvents()) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

DriveResult UiDriver::Command(int id) {
  if (!frame_.Registry().Update(id).enabled)
    return DriveResult::Failed("command " + std::to_string(id) + " is disabled");
  frame_.RunUserCommand(id);
  WaitIdle();
  return {};
}

DriveResult UiDriver::HoldKeys(const std::string& keys) {
  HeldKeys held;
  for (std::size_t at = 0; at <= keys.size();) {
    const std::size_t end = std::min(keys.find('+', at), keys.size());
    const std::string key = keys.substr(at, end - at);
    if (key == "shift") {
      held.shift = true;
    } else if (key == "ctrl") {
      held.ctrl = true;
    } else {
      return DriveResult::Failed("\"" + key + "\" is neither shift nor ctrl");
    }
    at = end + 1;
  }
  keys_->HoldForNextCommand(held);
  return {};
}

DriveResult UiDriver::ExpectExit(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!FrameClosing()) {
    if (std::chrono::steady_clock::now() > end) return DriveResult::Failed("the program did not exit");
    Pump(std::chrono::milliseconds(50));
  }
  return {};
}

CommandUpdate UiDriver::CommandState(int id) const { return frame_.Registry().Update(id); }

DriveResult UiDriver::ClickRibbon(int id) {
  const std::optional<std::string> failure = frame_.Ribbon().ClickElement(id);
  WaitIdle();
  return failure ? DriveResult::Failed(*failure) : DriveResult{};
}

DriveResult UiDriver::SelectRibbonCategory(int index) {
  if (!frame_.Ribbon().SelectCategory(index))
    return DriveResult::Failed("the ribbon has no category " + std::to_string(index));
  WaitIdle();
  return {};
}

DriveResult UiDriver::SelectItem(const std::vector<std::string>& path) {
  NavigatorPane& navigator = frame_.Navigator();
  wxTreeItemId entry = navigator.FindByPath(path);
  if (!entry.IsOk()) {
    // Entries under a closed group appear once it opens.
    std::vector<std::string> parent;
    for (const std::string& part : path) {
      parent.push_back(part);
      const wxTreeItemId at = navigator.FindByPath(parent);
      if (at.IsOk()) navigator.Expand(at);
    }
    entry = navigator.FindByPath(path);
  }
  if (!entry.IsOk()) return DriveResult::Failed("no navigator entry " + JoinPath(path));
  navigator.EnsureVisible(entry);
  navigator.SelectItem(entry); // sends the selection event a click sends
  WaitIdle();
  return {};
}

ChildFrame* UiDriver::ViewWindow(int kind) const {
  const int id = frame_.ViewWindowId(kind);
  return id == 0 ? nullptr : frame_.Area().Child(id);
}

bool UiDriver::ViewShown(int kind) const {
  const ChildFrame* window = ViewWindow(kind);
  return window != nullptr && window->IsShown();
}

void UiDriver::SendMouse(wxWindow& window, wxEventType type, const wxPoint& screen) {
  wxMouseEvent event(type);
  const wxPoint point = window.ScreenToClient(screen);
  event.SetPosition(point);
  event.SetEventObject(&window);
  event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION || type == wxEVT_LEFT_DCLICK;
  window.HandleWindowEvent(event);
  Pump(kInputPause);
}

DriveResult UiDriver::ActivateView(int kind) {
  if (!ViewShown(kind)) return NotShown(kind);
  const int id = frame_.ViewWindowId(kind);
  // What a click into the view's client does, without the click's other effects.
  frame_.Area().Activate(id);
  WaitIdle();
  if (frame_.Area().Model().Active() == id) return {};
  return DriveResult::Failed("view " + std::to_string(kind) + " is shown but did not become the active one");
}

DriveResult UiDriver::ZoomView(int kind) {
  ChildFrame* window = ViewWindow(kind);
  if (window == nullptr || !window->IsShown()) return NotShown(kind);
  const wxRect caption = window->CaptionRect();
  const wxPoint at =
      window->ClientToScreen(wxPoint(caption.x + caption.width / 3, caption.y + caption.height / 2));
  // A double-click is a click and a second press.
  SendMouse(*window, wxEVT_LEFT_DOWN, at);
  SendMouse(*window, wxEVT_LEFT_UP, at);
  SendMouse(*window, wxEVT_LEFT_DCLICK, at);
  SendMouse(*window, wxEVT_LEFT_UP, at);
  WaitIdle();
  return {};
}

DriveResult UiDriver::CloseView(int kind) {
  ChildFrame* window = ViewWindow(kind);
  if (window == nullptr || !window->IsShown()) return NotShown(kind);
  const wxRect button = window->CloseButtonRect();
  const wxPoint at =
      window->ClientToScreen(wxPoint(button.x + button.width / 2, button.y + button.height / 2));
  SendMouse(*window, wxEVT_LEFT_DOWN, at);
  SendMouse(*window, wxEVT_LEFT_UP, at);
  WaitIdle();
  return {};
}

DriveResult UiDriver::MoveView(int kind, int x, int y) {
  ChildFrame* window = ViewWindow(kind);
  if (window == nullptr || !window->IsShown()) return NotShown(kind);
  const wxRect caption = window->CaptionRect();
  const wxPoint grip(caption.x + 20, caption.y + caption.height / 2);
  const wxPoint from = window->ClientToScreen(grip);
  const wxPoint to = frame_.Area().ClientToScreen(wxPoint(x, y) + grip);
  SendMouse(*window, wxEVT_LEFT_DOWN, from);
  // In steps, as a hand moves it.
  for (int step = 1; step <= 4; ++step) SendMouse(*window, wxEVT_MOTION, from + (to - from) * step / 4);
  SendMouse(*window, wxEVT_LEFT_UP, to);
  WaitIdle();
  return {};
}

void UiDriver::EnterDialog(wxDialog& dialog) { dialogs_.push_back({&dialog, frame_.RunningCommands()}); }

void UiDriver::LeaveDialog() {
  if (!dialogs_.empty()) dialogs_.pop_back();
}

wxDialog* UiDriver::InnermostDialog() const {
  for (auto scope = dialogs_.rbegin(); scope != dialogs_.rend(); ++scope)
    if (scope->dialog) return scope->dialog.get();
  return nullptr;
}

std::vector<std::string> UiDriver::DialogTitles() const {
  std::vector<std::string> titles;
  for (const DialogScope& scope : dialogs_)
    if (scope.dialog) titles.push_back(scope.dialog->GetTitle().utf8_string());
  return titles;
}

wxWindow* UiDriver::ActingWindow() const {
  if (wxDialog* dialog = InnermostDialog()) return dialog;
  return wxGetActiveWindow() ? wxGetTopLevelParent(wxGetActiveWindow()) : &frame_;
}

namespace {

// The first window of the name below the parent that is shown on screen; null when none is.
wxWindow* FindShownByName(wxWindow& parent, const wxString& name) {
  for (wxWindow* child : parent.GetChildren()) {
    if (child->GetName() == name && child->IsShownOnScreen()) return child;
    if (wxWindow* found = FindShownByName(*child, name)) return found;
  }
  return nullptr;
}

} // namespace

wxWindow* UiDriver::FindControl(const std::string& name, wxWindow* within) const {
  wxWindow* parent = within != nullptr ? within : ActingWindow();
  const wxString wanted = wxString::FromUTF8(name);
  // The pages of a property sheet may name controls alike: the one on the page shown wins.
  if (parent != nullptr) {
    if (wxWindow* shown = FindShownByName(*parent, wanted)) return shown;
  }
  return wxWindow::FindWindowByName(wanted, parent);
}

namespace {

// The control's own event, as the toolkit sends it after a user's change.
void SendCommandEvent(wxWindow& control, wxEventType type, int selection = -1) {
  wxCommandEvent event(type, control.GetId());
  event.SetEventObject(&control);
  if (selection >= 0) event.SetInt(selection);
  control.HandleWindowEvent(event);
}

// The entries of a list-like control that the text matches, without regard to case.
std::vector<unsigned> MatchingEntries(const wxItemContainerImmutable& list, const std::regex& pattern) {
  std::vector<unsigned> entries;
  for (unsigned i = 0; i < list.GetCount(); ++i)
    if (std::regex_search(list.GetString(i).utf8_string(), pattern)) entries.push_back(i);
  return entries;
}

// The first item of the tree whose text matches, parents before their children.
std::optional<wxTreeItemId> FirstMatchingItem(const wxTreeCtrl& tree, const std::regex& pattern) {
  std::vector<wxTreeItemId> pending{tree.GetRootItem()};
  while (!pending.empty()) {
    const wxTreeItemId item = pending.front();
    pending.erase(pending.begin());
    if (!item.IsOk()) continue;
    if (std::regex_search(tree.GetItemText(item).utf8_string(), pattern)) return item;
    std::vector<wxTreeItemId> children;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
      children.push_back(child);
    pending.insert(pending.begin(), children.begin(), children.end());
  }
  return std::nullopt;
}

// The check cell of the report list whose "<first cell>/<heading>" matches: activated when
// its tick is not as asked. False when no cell matches.
bool CheckListCell(wxListCtrl& list, const std::regex& entry, bool checked) {
  for (long row = 0; row < list.GetItemCount(); ++row) {
    for (int column = 1; column < list.GetColumnCount(); ++column) {
      wxListItem heading;
      heading.SetMask(wxLIST_MASK_TEXT);
      list.GetColumn(column, heading);
      if (heading.GetText().empty()) continue;
      const std::string name = list.GetItemText(row).utf8_string() + "/" + heading.GetText().utf8_string();
      if (!std::regex_search(name, entry)) continue;
      if (list.GetItemText(row, column).empty() == checked) {
        wxListEvent click(wxEVT_LIST_ITEM_ACTIVATED, list.GetId());
        click.SetEventObject(&list);
        click.m_itemIndex = row;
        click.SetColumn(column);
        list.HandleWindowEvent(click);
      }
      return true;
    }
  }
  return false;
}

} // namespace

DriveResult UiDriver::CheckEntry(const std::string& name, const std::regex& entry, bool checked,
                                 wxWindow* within) {
  wxWindow* control = FindControl(name, within);
  if (control == nullptr) return DriveResult::Failed("no shown control " + name);
  if (!control->IsEnabled()) return DriveResult::Failed("the control " + name + " is disabled");
  if (auto* combo = dynamic_cast<CCheckComboBox*>(control)) {
    // A click on the entry in the open list toggles it.
    const std::vector<CheckComboItem>& items = combo->Model().Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!std::regex_search(items[i].text, entry)) continue;
      if (items[i].checked != checked) combo->ToggleItem(static_cast<int>(i));
      return {};
    }
    std::string texts;
    for (const CheckComboItem& item : items) texts += " \"" + item.text + "\"";
    return DriveResult::Failed("no entry of " + name + " matches; its entries:" + texts);
  }
  std::vector<wxWindow*> windows{control};
  for (std::size_t at = 0; at < windows.size(); ++at)
    for (wxWindow* child : windows[at]->GetChildren()) windows.push_back(child);
  for (wxWindow* window : windows) {
    if (!window->IsShown()) continue;
    if (auto* box = dynamic_cast<wxCheckBox*>(window);
        box != nullptr && std::regex_search(box->GetLabel().utf8_string(), entry)) {
      if (box->Is3State()) {
        box->Set3StateValue(checked ? wxCHK_CHECKED : wxCHK_UNCHECKED);
      } else {
        box->SetValue(checked);
      }
      SendCommandEvent(*box, wxEVT_CHECKBOX, checked ? 1 : 0);
      return {};
    }
    if (auto* tree = dynamic_cast<wxTreeCtrl*>(window)) {
      // A check tree's state 1 is a ticked box; a click on the box changes it.
      const std::optional<wxTreeItemId> item = FirstMatchingItem(*tree, entry);
      if (!item) continue;
      if ((tree->GetItemState(*item) == 1) != checked) {
        wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, tree, *item);
        tree->HandleWindowEvent(click);
      }
      return {};
    }
    if (auto* report = dynamic_cast<wxListCtrl*>(window); report != nullptr && report->HasCheckBoxes()) {
      // A list with a check box per row: the row whose first cell matches, ticked as a click
      // on its box does (the list tells the change).
      for (long row = 0; row < report->GetItemCount(); ++row) {
        if (!std::regex_search(report->GetItemText(row).utf8_string(), entry)) continue;
        if (report->IsItemChecked(row) != checked) report->CheckItem(row, checked);
        return {};
      }
      continue;
    }
    if (auto* report = dynamic_cast<wxListCtrl*>(window)) {
      // A list with check cells: the entry "<row's first cell>/<column's heading>"; a cell
      // that is not as asked is activated, as a click on it turns it.
      if (CheckListCell(*report, entry, checked)) return {};
      continue;
    }
    if (auto* list = dynamic_cast<wxCheckListBox*>(window)) {
      const std::vector<unsigned> found = MatchingEntries(*list, entry);
      if (found.empty()) continue;
      list->Check(found.front(), checked);
      SendCommandEvent(*list, wxEVT_CHECKLISTBOX, static_cast<int>(found.front()));
      return {};
    }
  }
  return DriveResult::Failed("no check box or check list entry of " + name + " matches");
}

namespace {

// One arrow press of a spin button: the up or down event, which a handler may veto, then
// the change event with the new position.
void StepSpinButton(wxSpinButton& spin, int direction) {
  const int next = spin.GetValue() + direction;
  wxSpinEvent arrow(direction > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, spin.GetId());
  arrow.SetEventObject(&spin);
  arrow.SetPosition(next);
  if (spin.HandleWindowEvent(arrow) && !arrow.IsAllowed()) return;
  spin.SetValue(next);
  wxSpinEvent changed(wxEVT_SPIN, spin.GetId());
  changed.SetEventObject(&spin);
  changed.SetPosition(spin.GetValue());
  spin.HandleWindowEvent(changed);
}

} // namespace

DriveResult UiDriver::Spin(const std::string& name, int steps) {
  wxWindow* control = FindControl(name);
  if (control == nullptr) return DriveResult::Failed("no control " + name);
  if (!control->IsEnabled()) return DriveResult::Failed("the control " + name + " is disabled");
  const int direction = steps > 0 ? 1 : -1;
  if (auto* spin = dynamic_cast<wxSpinButton*>(control)) {
    for (int step = 0; step != steps; step += direction) {
      if (spin->GetValue() + direction < spin->GetMin() || spin->GetValue() + direction > spin->GetMax())
        break;
      StepSpinButton(*spin, direction);
    }
  } else if (auto* spinCtrl = dynamic_cast<wxSpinCtrl*>(control)) {
    for (int step = 0; step != steps; step += direction) {
      const int next = spinCtrl->GetValue() + direction;
      if (next < spinCtrl->GetMin() || next > spinCtrl->GetMax()) break;
      spinCtrl->SetValue(next);
      wxSpinEvent changed(wxEVT_SPINCTRL, spinCtrl->GetId());
      changed.SetEventObject(spinCtrl);
      changed.SetPosition(next);
      spinCtrl->HandleWindowEvent(changed);
    }
  } else {
    return DriveResult::Failed("the control " + name + " is no up-down control");
  }
  WaitIdle();
  return {};
}

DriveResult UiDriver::SetControl(const std::string& name, const std::string& text, wxWindow* within) {
  wxWindow* control = FindControl(name, within);
  if (control == nullptr) return DriveResult::Failed("no control " + name);
  if (!control->IsEnabled()) return DriveResult::Failed("the control " + name + " is disabled");
  const wxString value = wxString::FromUTF8(text);
  if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) {
    long number = 0;
    if (!value.ToLong(&number)) return DriveResult::Failed("\"" + text + "\" is no number");
    spin->SetValue(static_cast<int>(number));
    wxSpinEvent changed(wxEVT_SPINCTRL, spin->GetId());
    changed.SetEventObject(spin);
    changed.SetPosition(spin->GetValue());
    spin->HandleWindowEvent(changed);
    return {};
  }
  if (auto* check = dynamic_cast<wxCheckBox*>(control)) {
    if (text != "0" && text != "1") return DriveResult::Failed("a check box takes 0 or 1");
    check->SetValue(text == "1");
    SendCommandEvent(*check, wxEVT_CHECKBOX, text == "1" ? 1 : 0);
    return {};
  }
  if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
    if (text != "0" && text != "1") return DriveResult::Failed("a radio button takes 0 or 1");
    radio->SetValue(text == "1");
    if (text == "1") SendCommandEvent(*radio, wxEVT_RADIOBUTTON, 1);
    return {};
  }
  std::regex pattern;
  const auto compile = [&]() -> bool {
    try {
      pattern = std::regex(text, std::regex::ECMAScript | std::regex::icase);
      return true;
    } catch (const std::regex_error&) {
      return false;
    }
  };
  if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
    if (!compile()) return DriveResult::Failed("\"" + text + "\" is no regular expression");
    const std::vector<unsigned> entries = MatchingEntries(*combo, pattern);
    // An editable box takes a text no entry matches as typed.
    if (entries.empty() && !combo->HasFlag(wxCB_READONLY)) {
      combo->SetValue(value);
      return {};
    }
    if (entries.empty()) return DriveResult::Failed("no entry of " + name + " matches " + text);
    combo->SetSelection(static_cast<int>(entries.front()));
    SendCommandEvent(*combo, wxEVT_COMBOBOX, static_cast<int>(entries.front()));
    return {};
  }
  if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
    edit->SetValue(value); // sends the edit's text event, as typing does
    return {};
  }
  if (auto* choice = dynamic_cast<wxChoice*>(control)) {
    if (!compile()) return DriveResult::Failed("\"" + text + "\" is no regular expression");
    const std::vector<unsigned> entries = MatchingEntries(*choice, pattern);
    if (entries.empty()) return DriveResult::Failed("no entry of " + name + " matches " + text);
    choice->SetSelection(static_cast<int>(entries.front()));
    SendCommandEvent(*choice, wxEVT_CHOICE, static_cast<int>(entries.front()));
    return {};
  }
  if (auto* list = dynamic_cast<wxListBox*>(control)) {
    if (!compile()) return DriveResult::Failed("\"" + text + "\" is no regular expression");
    const std::vector<unsigned> entries = MatchingEntries(*list, pattern);
    if (entries.empty()) return DriveResult::Failed("no entry of " + name + " matches " + text);
    if (list->HasMultipleSelection()) {
      list->DeselectAll();
      for (const unsigned entry : entries) list->SetSelection(static_cast<int>(entry));
    } else {
      list->SetSelection(static_cast<int>(entries.front()));
    }
    SendCommandEvent(*list, wxEVT_LISTBOX, static_cast<int>(entries.front()));
    return {};
  }
  if (auto* report = dynamic_cast<wxListCtrl*>(control)) {
    // The first row whose first cell matches is selected, as a click on it would.
    if (!compile()) return DriveResult::Failed("\"" + text + "\" is no regular expression");
    for (long row = 0; row < report->GetItemCount(); ++row) {
      if (!std::regex_search(report->GetItemText(row).utf8_string(), pattern)) continue;
      report->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      return {};
    }
    return DriveResult::Failed("no row of " + name + " matches " + text);
  }
  return DriveResult::Failed("the control " + name + " takes no text");
}

DriveResult UiDriver::ActivateEntry(const std::string& name, const std::string& text) {
  auto* list = dynamic_cast<wxListBox*>(FindControl(name, nullptr));
  if (list == nullptr || list->HasMultipleSelection())
    return DriveResult::Failed("no single-selection list " + name);
  if (DriveResult selected = SetControl(name, text); !selected.ok) return selected;
  SendCommandEvent(*list, wxEVT_LISTBOX_DCLICK, list->GetSelection());
  return {};
}

DriveResult UiDriver::ShowPage(int index, wxWindow* within) {
  wxWindow* top = within != nullptr ? within : ActingWindow();
  wxBookCtrlBase* book = nullptr;
  if (auto* sheet = dynamic_cast<wxPropertySheetDialog*>(top)) book = sheet->GetBookCtrl();
  if (book == nullptr) {
    // The first page book inside the window.
    std::vector<wxWindow*> pending{top};
    while (!pending.empty() && book == nullptr) {
      wxWindow* window = pending.back();
      pending.pop_back();
      book = dynamic_cast<wxBookCtrlBase*>(window);
      for (wxWindow* child : window->GetChildren()) pending.push_back(child);
    }
  }
  if (book == nullptr) return DriveResult::Failed("the window has no pages");
  if (index < 0 || static_cast<std::size_t>(index) >= book->GetPageCount())
    return DriveResult::Failed("the window has " + std::to_string(book->GetPageCount()) + " pages");
  book->SetSelection(static_cast<std::size_t>(index)); // sends the page-changing events
  return {};
}

namespace {

// A key event as the toolkit makes it from a key press, for the window that has the focus.
wxKeyEvent MakeKeyEvent(wxEventType type, wxWindow& target, int code, int modifiers) {
  wxKeyEvent event(type);
  event.m_keyCode = code;
  event.m_uniChar = code < WXK_START ? static_cast<wxChar>(code) : static_cast<wxChar>(WXK_NONE);
  event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
  event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
  event.SetAltDown((modifiers & wxMOD_ALT) != 0);
  event.SetEventObject(&target);
  event.SetId(target.GetId());
  return event;
}

// What the toolkit itself does with a key nobody handled: Return presses the window's default
// button, Tab moves the focus.
void DoToolkitKeyAction(wxWindow& target, int code, int modifiers) {
  wxWindow* top = wxGetTopLevelParent(&target);
  if (code == WXK_TAB) {
    target.Navigate((modifiers & wxMOD_SHIFT) != 0 ? wxNavigationKeyEvent::IsBackward
                                                   : wxNavigationKeyEvent::IsForward);
    return;
  }
  const auto* window = dynamic_cast<wxTopLevelWindow*>(top);
  auto* button = window != nullptr ? dynamic_cast<wxButton*>(window->GetDefaultItem()) : nullptr;
  if (code != WXK_RETURN || button == nullptr || !button->IsShown() || !button->IsEnabled()) return;
  wxCommandEvent press(wxEVT_BUTTON, button->GetId());
  press.SetEventObject(button);
  button->Command(press);
}

// The key press goes through the toolkit's own order of key events (char hook up from the
// focus, key down, char, key up), inside this program only: keys simulated on the display
// would reach whichever window of whichever program the display has focused, and other
// programs share the display while the tests run side by side.
void SendKey(wxWindow& target, int code, int modifiers) {
  wxKeyEvent hook = MakeKeyEvent(wxEVT_CHAR_HOOK, target, code, modifiers);
  if (!target.HandleWindowEvent(hook) || hook.IsNextEventAllowed()) {
    wxKeyEvent down = MakeKeyEvent(wxEVT_KEY_DOWN, target, code, modifiers);
    if (!target.HandleWindowEvent(down)) {
      wxKeyEvent character = MakeKeyEvent(wxEVT_CHAR, target, code, modifiers);
      if (!target.HandleWindowEvent(character)) DoToolkitKeyAction(target, code, modifiers);
    }
  }
  wxWeakRef<wxWindow> alive(&target);
  wxTheApp->ProcessPendingEvents();
  if (!alive) return; // the key closed the window
  wxKeyEvent up = MakeKeyEvent(wxEVT_KEY_UP, target, code, modifiers);
  target.HandleWindowEvent(up);
}

} // namespace

// The key goes to the focused control of the window the steps act in, else to that window;
// without a dialog that is the active window, else the newest shown window of the program
// (a print preview, say), as a planner's key press reaches the window in front.
wxWindow& UiDriver::KeyTarget() const {
  wxWindow* top = InnermostDialog();
  if (top == nullptr && wxGetActiveWindow() != nullptr) top = wxGetTopLevelParent(wxGetActiveWindow());
  if (top == nullptr) {
    for (wxWindow* window : wxTopLevelWindows)
      if (window->IsShown()) top = window;
  }
  if (top == nullptr) top = &frame_;
  wxWindow* focus = wxWindow::FindFocus();
  return focus != nullptr && wxGetTopLevelParent(focus) == top ? *focus : *top;
}

DriveResult UiDriver::Key(const std::string& keys) {
  int modifiers = wxMOD_NONE;
  std::string rest = keys;
  for (const auto& [prefix, flag] :
       {std::pair<std::string, int>{"ctrl+", wxMOD_CONTROL}, {"shift+", wxMOD_SHIFT}, {"alt+", wxMOD_ALT}}) {
    if (rest.rfind(prefix, 0) == 0) {
      modifiers |= flag;
      rest = rest.substr(prefix.size());
    }
  }
  int code = 0;
  if (rest == "Return")
    code = WXK_RETURN;
  else if (rest == "Escape")
    code = WXK_ESCAPE;
  else if (rest == "Tab")
    code = WXK_TAB;
  else if (rest.size() == 2 && rest[0] == 'F' && rest[1] >= '1' && rest[1] <= '9')
    code = WXK_F1 + (rest[1] - '1');
  else if (rest.size() == 1)
    code = static_cast<unsigned char>(rest[0]);
  if (code == 0) return DriveResult::Failed("unknown key " + keys);
  SendKey(KeyTarget(), code, modifiers);
  Pump(kInputPause);
  WaitIdle();
  return {};
}

std::vector<std::string> UiDriver::BoxTexts() const {
  std::vector<std::string> texts;
  for (const ShownBox& box : boxes_->Shown()) texts.push_back(box.text);
  return texts;
}

DriveResult UiDriver::Screenshot(const wxWindow& window, const std::filesystem::path& file) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const wxSize size = window.GetClientSize();
  if (size.GetWidth() <= 0 || size.GetHeight() <= 0) return DriveResult::Failed("the window has no size");
  std::optional<wxImage> image;
  if (KeepOffscreenCopy(window)) {
    // A popup can close while the repaint is pumped (its focus went to another window of the
    // display): a closed window is reported, never read.
    const wxWeakRef<wxWindow> alive(const_cast<wxWindow*>(&window));
    Pump(kInputPause); // the repaint into the copy
    if (!alive) return DriveResult::Failed("the window closed before its screenshot was taken");
    image = ReadOffscreenImage(window);
  }
  if (!image) image = ReadFromScreen(window);
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (!image->SaveFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG))
    return DriveResult::Failed("the screenshot " + file.string() + " cannot be written");
  return {};
}

DriveResult UiDriver::TypeIntoCell(int kind, const std::regex& row, const std::regex& column,
                                   const std::string& text) {
  if (!ViewShown(kind)) return NotShown(kind);
  for (const ViewGrid& grid : GridsOfView(frame_, kind)) {
    if (!grid.window->IsShown()) continue;
    if (const std::optional<std::pair<int, int>> cell = FindCellByHeaders(*grid.model, row, column)) {
      const DriveResult typed = TypeIntoGridCell(*grid.window, cell->first, cell->second, text);
      WaitIdle();
      return typed;
    }
  }
  return DriveResult::Failed("no cell of view " + std::to_string(kind) + " has labels that match");
}

DriveResult UiDriver::SelectCell(int kind, const std::regex& row, const std::regex& column) {
  if (!ViewShown(kind)) return NotShown(kind);
  for (const ViewGrid& grid : GridsOfView(frame_, kind)) {
    if (!grid.window->IsShown()) continue;
    if (const std::optional<std::pair<int, int>> cell = FindCellByHeaders(*grid.model, row, column)) {
      const DriveResult selected = SelectViewGridCell(frame_, kind, *grid.window, cell->first, cell->second);
      WaitIdle();
      return selected;
    }
  }
  return DriveResult::Failed("no cell of view " + std::to_string(kind) + " has labels that match");
}

DriveResult UiDriver::ExpectGridText(int kind, const std::regex& pattern) const {
  if (!ViewShown(kind)) return NotShown(kind);
  const std::vector<ViewGrid> grids = GridsOfView(frame_, kind);
  if (grids.empty()) return DriveResult::Failed("view " + std::to_string(kind) + " has no grid");
  for (const ViewGrid& grid : grids)
    if (grid.window->IsShown() && GridShowsText(*grid.model, pattern)) return {};
  return DriveResult::Failed("no text of view " + std::to_string(kind) + "'s grids matches");
}

DriveResult UiDriver::ScrollToGridText(int kind, const std::regex& pattern) {
  if (!ViewShown(kind)) return NotShown(kind);
  for (const ViewGrid& grid : GridsOfView(frame_, kind)) {
    if (!grid.window->IsShown()) continue;
    const std::optional<int> row = FindRowShowingText(*grid.model, pattern);
    if (!row) continue;
    int unitX = 0;
    int unitY = 0;
    grid.window->GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxRect cell = grid.window->CellToRect(*row - 1, 0);
    grid.window->Scroll(0, unitY > 0 ? cell.y / unitY : 0);
    grid.window->Refresh();
    return {};
  }
  return DriveResult::Failed("no text of view " + std::to_string(kind) + "'s grids matches");
}

nlohmann::json UiDriver::Dump() const {
  nlohmann::json state = DumpState(&frame_, BoxTexts());
  state["dialogs"] = DialogTitles();
  // The modal dialog the steps act in, else a modeless one on the screen.
  const wxDialog* dialog = InnermostDialog() != nullptr ? InnermostDialog() : ShownModelessDialog();
  state["dialog"] = dialog != nullptr ? DumpWindow(*dialog) : nlohmann::json(nullptr);
  return state;
}

// A modeless dialog shown on the screen (a graph's event window, the product mapping
// window): the last one opened.
const wxDialog* UiDriver::ShownModelessDialog() {
  const wxDialog* shown = nullptr;
  for (const wxWindow* window : wxTopLevelWindows)
    if (const auto* dialog = dynamic_cast<const wxDialog*>(window);
        dialog != nullptr && dialog->IsShown() && !dialog->IsModal())
      shown = dialog;
  return shown;
}

} // namespace vantrel::ui
