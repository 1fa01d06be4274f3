/*
 * Shows a list of names from a CHelperDlg and lets the user choose or remove one. The logic
 * decides which rows are shown, when OK and remove are enabled and which tooltip fits a point,
 * while the list box supplies positions and text widths. OnSelection is the common step that
 * passes the list's selection to the logic and refreshes both buttons; choosing and removing both
 * go through it. The list box and the logic's shown rows must stay in the same order, since they
 * share positions.
 */
#include "app/ui/dialogs/wx/helper_dlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "app/ui/dialogs/wx/utf8_text.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {
namespace {

constexpr int kD = kHelperDialogId;
constexpr int kButtonGap = 6;

} // namespace

WxHelperDlg::WxHelperDlg(wxWindow* parent, CHelperDlg& logic)
    : CVTDialogEx(kHelperDialogId, parent, Wx(logic.Caption()), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(logic) {
  SetName(ControlName(kHelperDialogId));
  wxArrayString names;
  // Shown() holds indexes into Rows(), so a list position is not a row index: with shown rows 2
  // and 5, list position 1 displays row 5.
  for (const int row : logic_.Shown()) names.Add(Wx(logic_.Rows()[static_cast<std::size_t>(row)].text));
  list_ = Named(new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(260, 220), names, wxLB_SINGLE),
                kIdHelperList);
  auto* remove = Named(new wxButton(this, wxID_ANY, DialogLabel(kD, kIdHelperRemove)), kIdHelperRemove);
  auto* ok = Named(new wxButton(this, wxID_OK, DialogLabel(kD, 1)), 1);
  auto* cancel = Named(new wxButton(this, wxID_CANCEL, DialogLabel(kD, 2)), 2);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(ok, 0, wxEXPAND);
  buttons->Add(cancel, 0, wxEXPAND | wxTOP, kButtonGap);
  buttons->Add(remove, 0, wxEXPAND | wxTOP, kButtonGap);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(list_, 1, wxEXPAND | wxALL, kHelperMargin);
  sizer->Add(buttons, 0, wxTOP | wxBOTTOM | wxRIGHT, kHelperMargin);
  // Hidden before the sizer fits the window, so an unused remove button leaves no gap.
  remove->Show(logic_.RemoveShown());
  SetSizerAndFit(sizer);
  wxSize minimum(kHelperMinWidth, kHelperMinHeight);
  // IncTo takes the larger value in each direction: a minimum of 300 by 200 and a fitted size of
  // 280 by 260 give 300 by 260, so the window cannot shrink below its contents.
  minimum.IncTo(GetSize());
  SetMinSize(minimum);
  ok->SetDefault();
  EnableDlgItem(1, logic_.OkEnabled());
  EnableDlgItem(kIdHelperRemove, logic_.RemoveEnabled());
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelection(); });
  // A double click on a name chooses it, as selecting it and pressing OK does.
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    OnSelection();
    if (logic_.OkEnabled()) EndModal(wxID_OK);
  });
  list_->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    OnPointerAt(event.GetPosition());
    event.Skip();
  });
  list_->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    ShowTooltip({});
    event.Skip();
  });
  // The event is not skipped, so this handler alone decides whether OK closes the window. It reads
  // the selection afresh first.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    OnSelection();
    if (logic_.OkEnabled()) EndModal(wxID_OK);
  });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
  list_->SetFocus();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// Measures the row's text so that the logic can compare the pointer's x with the width of the
// name. Off the rows it passes -1 and a width of 0.
void WxHelperDlg::OnPointerAt(const wxPoint& point) {
  const int position = list_->HitTest(point);
  const int textWidth =
      position == wxNOT_FOUND ? 0 : list_->GetTextExtent(list_->GetString(position)).GetWidth();
  ShowTooltip(logic_.TooltipAt(position == wxNOT_FOUND ? -1 : position, point.x, textWidth));
}

void WxHelperDlg::OnSelection() {
  logic_.OnSelectionChanged(list_->GetSelection());
  EnableDlgItem(1, logic_.OkEnabled());
  EnableDlgItem(kIdHelperRemove, logic_.RemoveEnabled());
}

// The position is read before anything changes, as the same entry must leave both the logic and
// the list box. The closing OnSelection then reports whatever selection the deletion left.
void WxHelperDlg::OnRemove() {
  const int position = list_->GetSelection();
  if (!logic_.RemoveEnabled() || position == wxNOT_FOUND) return;
  logic_.OnRemove();
  list_->Delete(static_cast<unsigned>(position));
  OnSelection();
}

// The tooltip changes only when its text does, so a shown tooltip does not flicker while
// the pointer moves over one name.
void WxHelperDlg::ShowTooltip(const std::string& text) {
  if (text == tooltip_) return;
  tooltip_ = text;
  if (text.empty())
    list_->UnsetToolTip();
  else
    list_->SetToolTip(Wx(text));
}

} // namespace vantrel::ui
