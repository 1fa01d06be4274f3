/*
 * Connects pages of options to a modal sheet. A page finds its controls by their numeric names and
 * turns their events into its modified mark, while the sheet keeps the pages in the order they
 * were added. OK and Apply first go through PagesAccept and reach OnApply only when no page
 * refused; Cancel skips that question. A page's controls must exist before FinishInit or
 * BindEveryChange runs, because both look up controls at once.
 */
#include "app/ui/dialogs/wx/property_sheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <stdexcept>
#include <utility>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

// The base receives controls_ before that member is constructed, since bases are built first. Its
// constructor may keep the reference but must not call through it.
CVTPropertyPageEx::CVTPropertyPageEx(wxWindow* parent, CScriptDoc& document, std::uint32_t pageId,
                                     PageApply apply)
    : wxPanel(parent), PropertyPageBase(document, pageId, controls_), controls_(*this), apply_(apply) {
  SetName(ControlName(static_cast<int>(pageId)));
  // Enter never closes the sheet from a page.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    // A key that is not skipped ends here, so the other keys must be skipped or they would never
    // reach the controls.
    if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER) event.Skip();
  });
}

void CVTPropertyPageEx::FinishInit(std::function<void()> setAsDefault) {
  // Filling the rows can raise the same change events as the user does; with the page not ready
  // they leave it unmarked.
  SetReady(false);
  for (const int id : {kIdPrecisionMode, kIdWidthMode}) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindControlById(*this, id))) {
      radio->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
        if (id == kIdPrecisionMode)
          OnPrecisionMode();
        else
          OnWidthMode();
      });
    }
  }
  BindSetAsDefault(std::move(setAsDefault));
  // Every change in the page's controls marks it modified once it is ready.
  const auto modified = [this](wxCommandEvent& event) {
    SetModifiedIfReady();
    event.Skip();
  };
  // Command events travel up from a control to its parents, so one binding on the page covers
  // nested controls too.
  Bind(wxEVT_CHECKBOX, modified);
  Bind(wxEVT_TEXT, modified);
  Bind(wxEVT_SPINCTRL, modified);
  Bind(wxEVT_CHOICE, modified);
  Bind(wxEVT_COMBOBOX, modified);
  WriteCheckRows();
  RowsChanged();
  SetReady(true);
  PageModified();
}

void CVTPropertyPageEx::BindEveryChange(std::function<void()> setAsDefault) {
  const auto changed = [this](wxCommandEvent& event) {
    SetModifiedIfReady();
    event.Skip();
  };
  // The braced list needs a single type, so it holds only events that carry a wxCommandEvent.
  // wxEVT_SPINCTRL carries a wxSpinEvent and cannot join it.
  for (const auto type : {wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_TEXT, wxEVT_CHOICE, wxEVT_COMBOBOX})
    Bind(type, changed);
  BindSetAsDefault(std::move(setAsDefault));
}

void CVTPropertyPageEx::BindSetAsDefault(std::function<void()> action) {
  wxWindow* button = FindControlById(*this, kIdSetAsDefault);
  if (button == nullptr) return;
  if (!action) throw std::logic_error("a property page shows Set as Default without its action");
  button->Bind(wxEVT_BUTTON, [action = std::move(action)](wxCommandEvent&) { action(); });
}

void CVTPropertyPageEx::SetControlTooltip(int controlId, int stringId) {
  if (wxWindow* control = FindControlById(*this, controlId))
    control->SetToolTip(wxString::FromUTF8(platform::GetResourceString(stringId)));
}

CVTPropertySheetEx::CVTPropertySheetEx(wxWindow* parent, CScriptDoc& document, const wxString& caption,
                                       bool applyButton)
    : wxPropertySheetDialog(parent, wxID_ANY, caption), document_(document) {
  CreateButtons(applyButton ? wxOK | wxCANCEL | wxAPPLY : wxOK | wxCANCEL);
  // The toolkit makes these buttons, so they get their numeric names here, where FindControlById
  // can then match them.
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetName(ControlName(1));
  if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->SetName(ControlName(2));
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->SetName(ControlName(12321));
  Bind(wxEVT_BUTTON, &CVTPropertySheetEx::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CVTPropertySheetEx::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_BUTTON, &CVTPropertySheetEx::OnApply, this, wxID_APPLY);
}

// The book and pages_ must grow together: PagesAccept uses an index of pages_ to select the page
// in the book.
void CVTPropertySheetEx::AddPage(CVTPropertyPageEx* page, const wxString& title) {
  GetBookCtrl()->AddPage(page, title);
  pages_.push_back(page);
  LayoutDialog();
}

bool CVTPropertySheetEx::PagesAccept() {
  for (std::size_t index = 0; index < pages_.size(); ++index) {
    const std::optional<PageRefusal> refused = pages_[index]->RefusedInput();
    if (!refused) continue;
    // The page is selected before the message and the focus, as a control on a hidden page cannot
    // take the focus. If the second of three pages refuses, index 1 is shown and the third is not
    // asked.
    GetBookCtrl()->SetSelection(index);
    ShowDialogMessage(this, refused->message);
    if (wxWindow* control = FindControlById(*pages_[index], refused->controlId)) control->SetFocus();
    return false;
  }
  return true;
}

void CVTPropertySheetEx::OnOk(wxCommandEvent&) {
  // Every page is asked before the first one stores, so a refusal leaves no page applied ahead of
  // the others.
  if (!PagesAccept()) return;
  for (CVTPropertyPageEx* page : pages_) {
    if (page->Modified() && page->AppliesInTheSheet()) page->OnApply();
    // Ok reaches unmodified pages as well, and those that apply after the sheet.
    page->Ok();
  }
  EndModal(wxID_OK);
}

void CVTPropertySheetEx::OnCancel(wxCommandEvent&) {
  for (CVTPropertyPageEx* page : pages_) page->Cancel();
  EndModal(wxID_CANCEL);
}

void CVTPropertySheetEx::OnApply(wxCommandEvent&) {
  if (!PagesAccept()) return;
  for (CVTPropertyPageEx* page : pages_) {
    if (page->Modified() && page->AppliesInTheSheet()) page->OnApply();
  }
}

} // namespace vantrel::ui
