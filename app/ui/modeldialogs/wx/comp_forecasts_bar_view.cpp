/*
 * Lays out the compare-forecasts strip and passes its buttons on to CCompForecastsBar or to the
 * callbacks supplied by the owner. The bar logic holds the texts, tips and refusal; this window
 * only displays them, and Refresh pulls them again after an action. Apply and copy are enabled by
 * asking the bar during wx's update-UI processing, so no handler has to set their state. The bar
 * is held by reference and must outlive the window.
 */
#include "app/ui/modeldialogs/wx/comp_forecasts_bar_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kBarId = 298;
constexpr int kCurrentLabel = 3551, kComparisonLabel = 3552;
constexpr int kCurrentEdit = 3553, kComparisonEdit = 3554;
constexpr int kApply = 1009, kCopyCurrent = 3038, kExit = 3550, kHelp = 9;
// The labels' colours: current in purple, the comparison in the colour that marks it everywhere.
const wxColour kCurrentColour(0x66, 0x00, 0x66);
const wxColour kComparisonColour(0xDA, 0x8A, 0x67);
const wxColour kComparisonTextColour(43, 87, 154);

wxStaticText* MakeLabel(wxWindow* parent, int id, const wxColour& colour) {
  auto* label = new wxStaticText(parent, wxID_ANY, DialogLabel(kBarId, id), wxDefaultPosition, wxDefaultSize,
                                 0, ControlName(id));
  label->SetForegroundColour(colour);
  wxFont font = label->GetFont();
  // Integer arithmetic enlarges the font by about a tenth and drops the fraction: 10 points become
  // 11, 12 become 13, and sizes below 10 stay as they are.
  font.SetPointSize(font.GetPointSize() * 11 / 10);
  font.SetWeight(wxFONTWEIGHT_BOLD);
  label->SetFont(font);
  return label;
}

wxTextCtrl* MakeEdit(wxWindow* parent, int id) {
  return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                        wxDefaultValidator, ControlName(id));
}

// Empty text removes the tooltip, so a tip from an earlier state does not linger.
void SetTip(wxWindow& window, const std::string& text) {
  if (text.empty())
    window.UnsetToolTip();
  else
    window.SetToolTip(wxString::FromUTF8(text));
}

} // namespace

// The callbacks in actions are called without a test for emptiness, and calling an empty
// std::function throws, so the owner has to set all three.
CompForecastsBarView::CompForecastsBarView(wxWindow* parent, CCompForecastsBar& bar, Actions actions)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, ControlName(kBarId)),
      bar_(bar),
      actions_(std::move(actions)) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(MakeLabel(this, kCurrentLabel, kCurrentColour), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
  current_ = MakeEdit(this, kCurrentEdit);
  row->Add(current_, 1, wxALIGN_CENTER_VERTICAL);
  AddButton(*row, kApply)->SetToolTip(StringLabel(platform::kIdsApplyComparison));
  AddButton(*row, kCopyCurrent)->SetToolTip(StringLabel(platform::kIdsCopyCurrent));
  row->Add(MakeLabel(this, kComparisonLabel, kComparisonColour), 0,
           wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
  comparison_ = MakeEdit(this, kComparisonEdit);
  comparison_->SetForegroundColour(kComparisonTextColour);
  row->Add(comparison_, 1, wxALIGN_CENTER_VERTICAL);
  AddButton(*row, kExit);
  AddButton(*row, kHelp);
  refusal_ =
      new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
  refusal_->SetForegroundColour(kCurrentColour);
  // A long parser message is cut at the bar's end; its tooltip shows it whole.
  refusal_->SetMaxSize(wxSize(FromDIP(260), -1));
  row->Add(refusal_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
  row->AddSpacer(3);
  SetSizer(row);

  // The buttons are created with wxID_ANY and carry their resource id only in the window name.
  // Each is therefore found by that name to learn its run-time id, which requires the buttons to
  // exist before this point.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); }, FindControlById(*this, kApply)->GetId());
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        bar_.OnCopyCurrent();
        Refresh();
      },
      FindControlById(*this, kCopyCurrent)->GetId());
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { actions_.exit(); }, FindControlById(*this, kExit)->GetId());
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { actions_.help(); }, FindControlById(*this, kHelp)->GetId());
  // Enter in the bar's boxes does nothing.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    // An event that is not skipped ends here, so Enter goes no further; other keys must be skipped
    // or the focused control would never receive them.
    if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER) event.Skip();
  });
  Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(bar_.CanApplyComparison()); },
      FindControlById(*this, kApply)->GetId());
  Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(bar_.CanCopyCurrent()); },
      FindControlById(*this, kCopyCurrent)->GetId());
}

wxWindow* CompForecastsBarView::AddButton(wxSizer& row, int id) {
  auto* button = new wxButton(this, wxID_ANY, DialogLabel(kBarId, id), wxDefaultPosition, wxDefaultSize,
                              wxBU_EXACTFIT, wxDefaultValidator, ControlName(id));
  // The two buttons that act on the forecasts are bold; exit and help keep the normal weight.
  if (id == kApply || id == kCopyCurrent) {
    wxFont font = button->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    button->SetFont(font);
  }
  row.Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  return button;
}

// Hides wxWindow::Refresh, so a plain call in this class reloads the texts and does not merely
// request a repaint.
void CompForecastsBarView::Refresh() {
  current_->ChangeValue(wxString::FromUTF8(bar_.CurrentDisplay()));
  comparison_->ChangeValue(wxString::FromUTF8(bar_.ComparisonDisplay()));
  SetTip(*current_, bar_.StatisticsTip(true));
  SetTip(*comparison_, bar_.StatisticsTip(false));
  refusal_->SetLabel(wxString::FromUTF8(bar_.Refusal()));
  SetTip(*refusal_, bar_.Refusal());
  // The refusal label's width follows its text, so the row is laid out again to share the
  // remaining space between the two boxes.
  Layout();
}

void CompForecastsBarView::OnApply() {
  // The view is refreshed whatever the count, because a refused comparison changes nothing yet has
  // a message to show. The owner is told only when at least one change was made, and the focus
  // then moves to the exit button in either case.
  const int changes = bar_.OnApplyComparison();
  Refresh();
  if (changes > 0) actions_.itemChanged();
  FindControlById(*this, kExit)->SetFocus();
}

} // namespace vantrel::ui
