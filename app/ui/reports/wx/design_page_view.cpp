/*
 * Builds the controls of an output design page and keeps them in step with the page object behind
 * them. The Add methods create controls under the current host and file them by id; filling,
 * reading and event binding then all work through that id map. A user's change goes through
 * Change, which reads the controls into the page, runs a handler and draws the page again. Two
 * marks keep this loop stable: one for a redraw in progress, one for the edit being typed into.
 * Derived views add their controls first and call Finish last.
 */
#include "app/ui/reports/wx/design_page_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <charconv>
#include <string>
#include <utility>

#include "app/ui/dialogs/property_page_base.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {
namespace {

constexpr int kEditWidth = 48;
constexpr int kIndent = 20;
constexpr int kRowGap = 2;

} // namespace

DesignPageView::DesignPageView(wxWindow* parent, OptionPageConventions& page, int dialogId)
    : wxPanel(parent, wxID_ANY), page_(page), dialogId_(dialogId) {
  SetName(ControlName(dialogId));
}

// Files the control under its id for Find and BindChanges. Ids must be unique within a page: a
// second control with the same id takes the first one's place in the map, and the first is no
// longer filled, read or bound. The map does not own the controls; their parent windows do.
void DesignPageView::Remember(int id, wxWindow* control) {
  control->SetName(ControlName(id));
  controls_[id] = control;
}

wxSizer& DesignPageView::AddGroup(wxSizer& column, int labelId) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(dialogId_, labelId));
  box->GetStaticBox()->SetName(ControlName(labelId));
  column.Add(box, 0, wxEXPAND | wxBOTTOM, kGapTight);
  // Later controls become children of the frame, so they must also be added to the sizer returned
  // here, not to the column.
  host_ = box->GetStaticBox();
  return *box;
}

wxCheckBox* DesignPageView::AddCheck(wxSizer& sizer, int id, int indent) {
  auto* check = new wxCheckBox(host_, wxID_ANY, DialogLabel(dialogId_, id));
  Remember(id, check);
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  // Each indent step adds 20 to the left gap, so indent 2 starts at 40 plus kGapTight.
  line->AddSpacer(indent * kIndent + kGapTight);
  line->Add(check, 0, wxALIGN_CENTRE_VERTICAL);
  sizer.Add(line, 0, wxTOP | wxBOTTOM, kRowGap);
  return check;
}

// A number field with its up-down control at the end of the line.
wxTextCtrl* DesignPageView::AddEditWithSpin(wxBoxSizer& line, int editId, int spinId) {
  auto* edit = new wxTextCtrl(host_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kEditWidth, -1));
  Remember(editId, edit);
  auto* spin = new wxSpinButton(host_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  Remember(spinId, spin);
  BindSpinToEdit(*spin, *edit);
  line.Add(edit, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapTight);
  line.Add(spin, 0, wxALIGN_CENTRE_VERTICAL);
  return edit;
}

void DesignPageView::AddRow(wxSizer& sizer, int checkId, int editId, int spinId) {
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  auto* check = new wxCheckBox(host_, wxID_ANY, DialogLabel(dialogId_, checkId));
  Remember(checkId, check);
  line->Add(check, 1, wxALIGN_CENTRE_VERTICAL);
  if (editId != 0) AddEditWithSpin(*line, editId, spinId);
  line->AddSpacer(kGapTight); // the spin clear of the frame
  sizer.Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT, kGapTight);
  // Once noted here, the row is filled and read by FillRows and PullRows without any code in the
  // derived view.
  rows_.push_back({checkId, editId, spinId});
}

wxRadioButton* DesignPageView::AddRadio(wxSizer& sizer, int id, bool first) {
  // wxRB_GROUP starts a new group, and the radios created after it join that group until the next
  // one with the flag. The order of creation therefore decides which radios exclude each other.
  auto* radio = new wxRadioButton(host_, wxID_ANY, DialogLabel(dialogId_, id), wxDefaultPosition,
                                  wxDefaultSize, first ? wxRB_GROUP : 0);
  Remember(id, radio);
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  line->AddSpacer(kGapTight);
  line->Add(radio, 0, wxALIGN_CENTRE_VERTICAL);
  sizer.Add(line, 0, wxTOP | wxBOTTOM, kRowGap);
  return radio;
}

wxButton* DesignPageView::AddButton(wxSizer& sizer, int id, int textId) {
  auto* button =
      new wxButton(host_, wxID_ANY, textId != 0 ? StringLabel(textId) : DialogLabel(dialogId_, id));
  Remember(id, button);
  sizer.Add(button, 0, wxALL, kGapTight);
  return button;
}

wxStaticText* DesignPageView::AddLabel(wxSizer& sizer, int id) {
  auto* label = new wxStaticText(host_, wxID_ANY, DialogLabel(dialogId_, id));
  Remember(id, label);
  sizer.Add(label, 0, wxLEFT | wxTOP, kGapTight);
  return label;
}

wxTextCtrl* DesignPageView::AddNumber(wxSizer& sizer, int labelId, int editId, int spinId) {
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  if (labelId != 0) {
    auto* label = new wxStaticText(host_, wxID_ANY, DialogLabel(dialogId_, labelId));
    Remember(labelId, label);
    // The label takes the spare width, which pushes the edit and spin to the right end of the
    // line.
    line->Add(label, 1, wxALIGN_CENTRE_VERTICAL);
  }
  wxTextCtrl* edit = AddEditWithSpin(*line, editId, spinId);
  line->AddSpacer(kGapTight);
  sizer.Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT, kGapTight);
  return edit;
}

// An id without a control is passed over, so rows may hand in 0 for the edit and spin they lack.
void DesignPageView::ShowControl(int id, bool shown) {
  if (wxWindow* control = Find<wxWindow>(id)) control->Show(shown);
}

void DesignPageView::EnableControl(int id, bool enabled) {
  if (wxWindow* control = Find<wxWindow>(id)) control->Enable(enabled);
}

void DesignPageView::SetCheck(int id, bool checked) {
  if (auto* check = Find<wxCheckBox>(id)) check->SetValue(checked);
  if (auto* radio = Find<wxRadioButton>(id)) radio->SetValue(checked);
}

bool DesignPageView::Checked(int id) const {
  if (const auto* check = Find<wxCheckBox>(id)) return check->GetValue();
  if (const auto* radio = Find<wxRadioButton>(id)) return radio->GetValue();
  return false;
}

void DesignPageView::SetNumber(int id, int value) {
  auto* edit = Find<wxTextCtrl>(id);
  // Rewriting the edit in use would disturb the user's text and caret.
  if (edit == nullptr || edit == typing_) return;
  const wxString text = wxString::Format("%d", value);
  // ChangeValue sends no text event, whereas SetValue would report the write as a change.
  if (edit->GetValue() != text) edit->ChangeValue(text);
}

// The whole text has to be a number that fits an int: "12" gives 12 and "-3" gives -3, while
// "12a", " 12", an empty text or a number too large gives `old`.
int DesignPageView::Number(int id, int old) const {
  const auto* edit = Find<wxTextCtrl>(id);
  if (edit == nullptr) return old;
  const std::string text = edit->GetValue().utf8_string();
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : old;
}

void DesignPageView::FillRows() {
  for (const RowIds& ids : rows_) {
    const CheckRow* row = page_.FindRow(ids.check);
    ShowControl(ids.check, row != nullptr);
    // The page has no such row at present, so its controls are hidden but kept, and a later fill
    // can show them again.
    if (row == nullptr) {
      ShowControl(ids.edit, false);
      ShowControl(ids.spin, false);
      continue;
    }
    const CheckRowControls& shown = row->controls;
    SetCheck(ids.check, shown.checked);
    EnableControl(ids.check, shown.enabled);
    if (ids.edit == 0) continue;
    SetNumber(ids.edit, shown.edit);
    for (const int id : {ids.edit, ids.spin}) {
      ShowControl(id, shown.editShown);
      EnableControl(id, shown.editEnabled);
    }
    // Set on each fill, because the upper limit belongs to the row's current state.
    if (auto* spin = Find<wxSpinButton>(ids.spin)) spin->SetRange(0, shown.spinMax);
  }
}

// Takes the check marks and typed texts into the page's rows. A hidden edit is not read, so text
// left in it cannot overwrite the row's value.
void DesignPageView::PullRows() {
  for (const RowIds& ids : rows_) {
    CheckRow* row = page_.FindRow(ids.check);
    if (row == nullptr) continue;
    row->controls.checked = Checked(ids.check);
    if (const auto* edit = Find<wxTextCtrl>(ids.edit); edit != nullptr && row->controls.editShown)
      row->TypeEdit(edit->GetValue().utf8_string(), kOutputPageEditReading);
  }
}

void DesignPageView::ShowTooltips() {
  for (const ControlTooltip& tip : page_.Tooltips()) {
    wxWindow* control = Find<wxWindow>(tip.controlId);
    const wxString text = wxString::FromUTF8(tip.text);
    if (control != nullptr && control->GetToolTipText() != text) control->SetToolTip(text);
  }
}

void DesignPageView::ShowState() {
  // While this is set, Change returns at once, so events raised by filling the controls do not run
  // handlers or start another fill.
  filling_ = true;
  FillRows();
  Fill();
  ShowTooltips();
  EnableControl(kIdSetAsDefault, page_.SetAsDefaultEnabled());
  // Filling may have shown or hidden controls, so the sizers have to place them anew.
  Layout();
  filling_ = false;
}

void DesignPageView::ReadState() {
  PullRows();
  Pull();
}

void DesignPageView::Change(const std::function<void()>& handler) {
  if (filling_) return;
  // The handler works on the page, not on the controls, so the page must hold the latest input
  // before it runs. ShowState then brings back whatever the handler altered.
  ReadState();
  handler();
  ShowState();
  if (afterChange_) afterChange_();
}

// Walks the controls filed so far, so one added afterwards gets no event handler. The three
// handlers set first replace any that a derived view gave for the same ids.
void DesignPageView::BindChanges() {
  OnControl(kIdPrecisionMode, [this] { (void)page_.SwitchPrecisionMode(true); });
  OnControl(kIdWidthMode, [this] { (void)page_.SwitchPrecisionMode(false); });
  OnControl(kIdSetAsDefault, [this] { page_.OnSetAsDefault(); });
  for (const auto& [id, control] : controls_) {
    const auto found = handlers_.find(id);
    std::function<void()> handler = found != handlers_.end() ? found->second : std::function<void()>{};
    // A button without a handler stays unbound, as pressing it changes no value that the page
    // would have to be told about.
    if (!handler && dynamic_cast<wxButton*>(control) != nullptr) continue;
    if (!handler) handler = [this] { page_.SetModifiedIfReady(); };
    const auto run = [this, handler](wxCommandEvent&) { Change(handler); };
    if (dynamic_cast<wxCheckBox*>(control) != nullptr)
      control->Bind(wxEVT_CHECKBOX, run);
    else if (dynamic_cast<wxRadioButton*>(control) != nullptr)
      control->Bind(wxEVT_RADIOBUTTON, run);
    else if (dynamic_cast<wxButton*>(control) != nullptr)
      control->Bind(wxEVT_BUTTON, run);
    else if (auto* edit = dynamic_cast<wxTextCtrl*>(control))
      edit->Bind(wxEVT_TEXT, [this, edit, handler](wxCommandEvent&) {
        // Marks the edit for SetNumber during the redraw. If a user clears "12" in an edit read by
        // Number, the page keeps 12; without the mark the redraw would put "12" straight back.
        typing_ = edit;
        Change(handler);
        typing_ = nullptr;
      });
  }
}

void DesignPageView::Finish(wxSizer& body) {
  // Makes the panel the host again; otherwise the set-as-default button would become a child of
  // the last group's frame.
  UngroupedControls();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(&body, 1, wxEXPAND | wxALL, kGapTight);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  AddButton(*buttons, kIdSetAsDefault);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, kGapTight);
  SetSizer(sizer);
  // Has to come last, so that the button added just above is bound too.
  BindChanges();
}

} // namespace vantrel::ui
