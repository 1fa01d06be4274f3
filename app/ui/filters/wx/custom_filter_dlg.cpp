/*
 * Shows up to two conditions joined by and/or and edits them through a CFilterCustomDlg. Build
 * creates the controls, Pull copies them into the logic and Push shows the logic's selections,
 * operand texts and enabled states. OK closes the dialog only when the logic accepts the
 * conditions. The column filter dialog opens it on its working copy of the column's settings,
 * passed by reference.
 */
#include "app/ui/filters/wx/custom_filter_dlg.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/document/document/window_document.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {
namespace {

constexpr int kOperatorWidth = 200;
constexpr int kOperandWidth = 220;

} // namespace

WxFilterCustomDlg::WxFilterCustomDlg(wxWindow* parent, CScriptDoc& document, const app::ColumnProfile& values,
                                     ViewColumnSettings& filter)
    : CVTDialogEx(&document, kCustomFilterDialogId, parent, DialogCaption(kCustomFilterDialogId)),
      logic_(WindowSide(document), values, filter) {
  SetName(ControlName(kCustomFilterDialogId));
  // Build reads the logic's choices, operators and texts, so the logic is initialised first.
  logic_.OnInitDialog();
  Build();
  for (int i = 0; i < 2; ++i) {
    // The handlers capture the index by value, as the loop variable is gone by the time they run.
    operators_[static_cast<std::size_t>(i)]->Bind(wxEVT_CHOICE, [this, i](wxCommandEvent&) {
      Pull();
      // The logic may change the operand or whether it can be edited, and Push then shows that.
      logic_.OnOperatorChanged(i);
      Push();
    });
    wxComboBox* operand = operands_[static_cast<std::size_t>(i)];
    operand->Bind(wxEVT_COMBOBOX, [this, i, operand](wxCommandEvent&) {
      Pull();
      // The picked string is handed over separately from the Pull, as the logic may turn the entry
      // into a different operand text.
      logic_.OnValuePicked(i, operand->GetStringSelection().utf8_string());
      // The box shows the picked entry once this event is over: the list goes over it then.
      CallAfter([this] { Push(); });
    });
    // Typing is only read, never pushed back, so the text and the cursor are not disturbed while
    // the user writes.
    operand->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Pull(); });
  }
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
    Pull();
    Push();
  });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        Pull();
        // A refusal keeps the dialog open, with its message shown and the focus on the control it
        // names.
        if (const std::optional<FilterRefusal> refused = logic_.OnOK()) {
          ShowDialogMessage(this, refused->message);
          if (wxWindow* control = GetDlgItem(refused->controlId)) control->SetFocus();
          return;
        }
        EndModal(wxID_OK);
      },
      wxID_OK);
  // Build sets neither the operators' selections nor the operands' enabled state; this first Push
  // does.
  Push();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxFilterCustomDlg::Build() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  const auto label = [this, sizer](int id, const wxString& text) {
    auto* shown = Named(new wxStaticText(this, wxID_ANY, text), id);
    sizer->Add(shown, 0, wxLEFT | wxRIGHT | wxTOP, kGapNarrow);
    return shown;
  };
  label(kIdCustomCaption, DialogLabel(kCustomFilterDialogId, kIdCustomCaption));
  label(kIdCustomColumn, wxString::FromUTF8(logic_.columnTitle));
  wxArrayString choices;
  for (const std::string& choice : logic_.choices) choices.Add(wxString::FromUTF8(choice));
  // Position 0 or 1 in these arrays matches the index used for the controls and for the logic's
  // operators and operands.
  const int operatorIds[] = {kIdCustomOperator1, kIdCustomOperator2};
  const int operandIds[] = {kIdCustomValue1, kIdCustomValue2};
  for (std::size_t i = 0; i < 2; ++i) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    operators_[i] =
        Named(new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(kOperatorWidth, -1)), operatorIds[i]);
    for (const ListEntry& entry : logic_.operators[i].entries)
      operators_[i]->Append(wxString::FromUTF8(entry.text));
    // Both boxes offer the same column values and also accept typed text.
    operands_[i] = Named(new wxComboBox(this, wxID_ANY, wxString::FromUTF8(logic_.operands[i]),
                                        wxDefaultPosition, wxSize(kOperandWidth, -1), choices, wxCB_DROPDOWN),
                         operandIds[i]);
    line->Add(operators_[i], 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapNarrow);
    line->Add(operands_[i], 1, wxALIGN_CENTRE_VERTICAL);
    sizer->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGapNarrow);
    // The and/or buttons go between the two condition lines, so they are created after the first.
    if (i == 0) {
      auto* joins = new wxBoxSizer(wxHORIZONTAL);
      // The group style starts a new radio group that the following button joins, so the two
      // exclude each other. Keeping or_ alone is therefore enough to read the answer.
      auto* andJoin =
          Named(new wxRadioButton(this, wxID_ANY, DialogLabel(kCustomFilterDialogId, kIdCustomAnd),
                                  wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
                kIdCustomAnd);
      or_ = Named(new wxRadioButton(this, wxID_ANY, DialogLabel(kCustomFilterDialogId, kIdCustomOr)),
                  kIdCustomOr);
      andJoin->SetValue(!logic_.orJoin);
      or_->SetValue(logic_.orJoin);
      joins->Add(andJoin, 0, wxRIGHT, kGapNarrow * 3);
      joins->Add(or_, 0);
      sizer->Add(joins, 0, wxLEFT | wxRIGHT | wxTOP, kGapNarrow);
    }
  }
  // The hints are created in either mode but shown for text columns alone; hidden ones take no
  // room when the sizer is fitted.
  label(kIdCustomHintOne, DialogLabel(kCustomFilterDialogId, kIdCustomHintOne))->Show(logic_.textMode);
  label(kIdCustomHintRun, DialogLabel(kCustomFilterDialogId, kIdCustomHintRun))->Show(logic_.textMode);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kGapNarrow * 2);
  SetSizerAndFit(sizer);
  for (const auto& [id, name] : {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}}) {
    if (wxWindow* button = FindWindow(id)) button->SetName(ControlName(name));
  }
}

void WxFilterCustomDlg::Pull() {
  for (std::size_t i = 0; i < 2; ++i) {
    // A list without a selection yields -1, which is stored as it is.
    logic_.operators[i].selection = operators_[i]->GetSelection();
    logic_.operands[i] = operands_[i]->GetValue().utf8_string();
  }
  logic_.orJoin = or_->GetValue();
}

void WxFilterCustomDlg::Push() {
  for (std::size_t i = 0; i < 2; ++i) {
    operators_[i]->SetSelection(logic_.operators[i].selection);
    // The text is replaced only when it differs, which keeps the cursor in place. ChangeValue
    // sends no text event, whereas SetValue would run the Pull handler halfway through this loop,
    // before the second operand is shown.
    if (operands_[i]->GetValue().utf8_string() != logic_.operands[i])
      operands_[i]->ChangeValue(wxString::FromUTF8(logic_.operands[i]));
    operands_[i]->Enable(logic_.operandEnabled[i]);
  }
}

} // namespace vantrel::ui
