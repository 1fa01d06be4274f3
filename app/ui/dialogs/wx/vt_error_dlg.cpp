/*
 * Shows collected messages in a modal dialog and turns clicks on them into item numbers. The rows,
 * the copied text and the item of each row come from model_, which the list view reads by
 * reference. Selecting a row picks its item and reports it through showItem_; activating a row
 * picks and closes; the context menu leads to addToHotList_ by way of a command event. Either
 * callback may be empty and is tested before it is called.
 */
#include "app/ui/dialogs/wx/vt_error_dlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

// The rows come from the model on demand: no copy of 30,000 texts into the toolkit.
class CVTErrorDlg::MessageListView final : public wxListCtrl {
 public:
  MessageListView(wxWindow* parent, const MessagesDialogModel& model)
      : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(560, 260),
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER),
        model_(model) {
    SetName(ControlName(kIdMessageList));
    AppendColumn(wxEmptyString);
    // A virtual list asks OnGetItemText for rows below this count only. It is set once, so rows
    // added to the model later would not appear.
    SetItemCount(static_cast<long>(model.Rows().size()));
    // Wide enough for the longest message, so the horizontal scroll bar reaches its end.
    const int widest = GetTextExtent(wxString::FromUTF8(model.LongestText())).GetWidth() + 16;
    // The column is never narrower than 540: a text of 300 pixels gives 316 and the column stays
    // at 540, while one of 2000 gives 2016.
    SetColumnWidth(0, std::max(widest, 540));
  }
  wxString OnGetItemText(long item, long) const override {
    // Shown as text: "%s", tabs and the like are not interpreted.
    return wxString::FromUTF8(model_.Rows()[static_cast<std::size_t>(item)].text);
  }

 private:
  const MessagesDialogModel& model_;
};

CVTErrorDlg::CVTErrorDlg(wxWindow* parent, const std::vector<MessageEntry>& messages,
                         std::function<void(const std::set<int>&)> addToHotList,
                         std::function<void(int item)> showItem)
    : wxDialog(parent, wxID_ANY, DialogCaption(kMessagesDialogId), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      model_(messages),
      addToHotList_(std::move(addToHotList)),
      showItem_(std::move(showItem)) {
  SetName(ControlName(kMessagesDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(this, wxID_ANY, DialogLabel(kMessagesDialogId, 3901));
  heading->SetName(ControlName(3901));
  sizer->Add(heading, 0, wxALL, 12);
  list_ = new MessageListView(this, model_);
  list_->SetToolTip(wxString::FromUTF8(platform::GetResourceString(platform::kIdsClickMessageTip)));
  sizer->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 12);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // wxID_OK makes wxDialog close by itself, so no handler is bound for this button. The copy
  // button has no standard id and needs its own.
  auto* ok = new wxButton(this, wxID_OK, DialogLabel(kMessagesDialogId, 1));
  ok->SetName(ControlName(1));
  auto* copy = new wxButton(this, wxID_ANY, DialogLabel(kMessagesDialogId, kIdCopyMessages));
  copy->SetName(ControlName(kIdCopyMessages));
  copy->SetToolTip(wxString::FromUTF8(platform::GetResourceString(platform::kIdsCopyMessagesTip)));
  // The three stretch spacers share the spare width equally: 90 spare pixels put 30 before,
  // between and after the buttons.
  buttons->AddStretchSpacer();
  buttons->Add(ok);
  buttons->AddStretchSpacer();
  buttons->Add(copy);
  buttons->AddStretchSpacer();
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 12);
  SetSizerAndFit(sizer);
  ok->SetDefault();

  copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyMessages(); });
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, &CVTErrorDlg::OnSelected, this);
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CVTErrorDlg::OnActivated, this);
  list_->Bind(wxEVT_CONTEXT_MENU, &CVTErrorDlg::OnContextMenu, this);
  // The menu's command is handled on the dialog, the window that OnContextMenu gives to
  // ShowPopupMenu.
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { AddSelectedToHotList(); }, kCmdAddToHotList);
  // Scrolls to the last row, so the limit line is in view at once. With 30,001 rows that is index
  // 30,000.
  if (model_.LimitReached()) list_->EnsureVisible(static_cast<long>(model_.Rows().size()) - 1);
  CentreOnParent();
}

CVTErrorDlg::~CVTErrorDlg() = default;

bool CVTErrorDlg::CopyMessages() { return CopyTextToClipboard(model_.CopyText()); }

std::vector<int> CVTErrorDlg::SelectedRows() const { return GetSelectedListItems(*list_); }

void CVTErrorDlg::AddSelectedToHotList() {
  // The set holds each item once, so several selected messages of one item add it a single time.
  // Rows that yield no item at all end in no call.
  const std::set<int> items = model_.ItemsOfRows(SelectedRows());
  if (addToHotList_ && !items.empty()) addToHotList_(items);
}

void CVTErrorDlg::OnSelected(wxListEvent& event) {
  // A negative result means that the row belongs to no item; showItem_ is then left alone.
  const int item = model_.Pick(static_cast<int>(event.GetIndex()));
  if (item >= 0 && showItem_) showItem_(item);
}

void CVTErrorDlg::OnActivated(wxListEvent& event) {
  // The pick comes before the close, so PickedItem is settled when ShowModal returns. A row
  // without an item closes the dialog too.
  model_.Pick(static_cast<int>(event.GetIndex()));
  EndModal(wxID_OK);
}

void CVTErrorDlg::OnContextMenu(wxContextMenuEvent& event) {
  // Only with Shift held, only over the list, and only where the hot list can take items.
  if (!wxGetKeyState(WXK_SHIFT) || !addToHotList_) return;
  MenuModel menu;
  menu.AppendCommand(kCmdAddToHotList, platform::MenuText(kMessagesMenuId, kCmdAddToHotList));
  // The focused row alone decides whether the command is enabled, although the command then works
  // on all selected rows. With no focused row the index is -1, and the test for it must come first
  // to keep Rows from being indexed with it.
  const long current = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  const bool hasItem = current >= 0 && model_.Rows()[static_cast<std::size_t>(current)].item >= 0;
  menu.EnableCommand(kCmdAddToHotList, hasItem);
  // A menu opened from the keyboard has no mouse position and passes the default on; otherwise the
  // position is in screen coordinates and must be converted to the dialog's.
  ShowPopupMenu(
      *this, menu,
      event.GetPosition() == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(event.GetPosition()));
}

} // namespace vantrel::ui
