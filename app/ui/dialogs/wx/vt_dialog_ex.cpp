/*
 * Gives dialogs their language texts, small layout operations by control id, a checked exchange of
 * numbers with edit fields, and centring on the main window. The constructor only binds a handler
 * for the texts, which runs once the derived class has built its controls. Saving a number reads
 * the field through controls_, leaves parsing to the Ddx functions and sends a failure to Refuse,
 * whose false result travels back to the handler.
 */
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

// The generic box is declared over the base the line above declares.
#include <wx/generic/msgdlgg.h>

#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "platform/language/language_texts.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

void ShowDialogMessage(wxWindow* parent, const std::string& text) {
  wxGenericMessageDialog box(parent, wxString::FromUTF8(text), StringLabel(platform::kIdsProgramCaption),
                             wxOK | wxICON_WARNING);
  box.ShowModal();
}

CVTDialogEx::CVTDialogEx(CScriptDoc* document, std::uint32_t dialogId, wxWindow* parent,
                         const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style),
      DialogBase(document, dialogId),
      controls_(*this) {
  // The init event comes when the dialog is shown, after the derived constructor; looked up here
  // in the constructor, no child would exist yet. Skipping the event lets wxDialog do its own
  // initialisation as well.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    ApplyLanguageTexts();
    event.Skip();
  });
}

namespace {

// The controls whose label is a text of the dialog table; edits and lists keep their contents.
bool TakesDialogText(const wxWindow& window) {
  // wxAnyButton is the common base of push buttons and toggle buttons, so one cast covers both.
  return dynamic_cast<const wxStaticText*>(&window) != nullptr ||
         dynamic_cast<const wxAnyButton*>(&window) != nullptr ||
         dynamic_cast<const wxCheckBox*>(&window) != nullptr ||
         dynamic_cast<const wxRadioButton*>(&window) != nullptr ||
         dynamic_cast<const wxStaticBox*>(&window) != nullptr;
}

} // namespace

void CVTDialogEx::ApplyLanguageTexts() {
  using platform::ResourceKind;
  const int dialog = static_cast<int>(DialogId());
  if (dialog <= 0) return; // a window of no dialog resource has no texts in the table
  if (const auto caption = platform::LoadLanguageText(ResourceKind::DialogTexts, dialog, 0))
    SetTitle(wxString::FromUTF8(*caption));
  for (wxWindow* child : GetChildWindows(*this)) {
    long id = 0;
    // Only a name that is a whole number above 0 is a key: "1257" looks up text 1257, while a
    // toolkit default name such as "staticText" fails ToLong. Key 0 belongs to the caption.
    if (child->IsTopLevel() || !TakesDialogText(*child) || !child->GetName().ToLong(&id) || id <= 0) continue;
    if (const auto text = platform::LoadLanguageText(ResourceKind::DialogTexts, dialog, static_cast<int>(id)))
      child->SetLabel(wxString::FromUTF8(*text));
  }
}

void CVTDialogEx::SetDlgItemTextId(int id, int stringId) {
  SetDlgItemText(id, platform::GetResourceString(stringId));
}

void CVTDialogEx::OffsetDlgItem(int dx, int dy, int id) { OffsetDialogItem(*this, id, {dx, dy}); }

void CVTDialogEx::AlignDlgItemRight(const wxRect& reference, int id) {
  if (wxWindow* control = GetDlgItem(id)) {
    // GetRight is the last pixel inside the rectangle, hence the 1. A reference at x 10 with width
    // 100 has its right at 109; a control 30 wide moves to 80 and also ends at 109. The reference
    // must be in the coordinates of the control's parent.
    control->Move(reference.GetRight() + 1 - control->GetSize().GetWidth(), control->GetPosition().y);
    control->Refresh();
  }
}

void CVTDialogEx::SetDlgItemFont(int id, wxFontWeight weight, double heightScale) {
  wxWindow* control = GetDlgItem(id);
  if (!control) return;
  wxFont font = control->GetFont();
  font.SetWeight(weight);
  // The scale applies to the current font, so repeated calls multiply: 10 points at 1.5 become 15,
  // then 22.5.
  font.SetFractionalPointSize(font.GetFractionalPointSize() * heightScale);
  control->SetFont(font);
}

// Call it once the layout has given the dialog its size, since whatever size it has now becomes
// the minimum.
void CVTDialogEx::SaveInitialRect() {
  initialSize_ = GetSize();
  SetMinSize(*initialSize_);
}

std::string CVTDialogEx::FieldLabel(int id) const {
  wxWindow* control = GetDlgItem(id);
  wxWindow* parent = control ? control->GetParent() : nullptr;
  if (parent) {
    wxStaticText* label = nullptr;
    // Children stand in the order they were created, so the last static text before the field
    // wins. With "Width:", an edit, "Height:" and a second edit, the second edit is called
    // "Height". A view must therefore create each label before its field.
    for (wxWindow* child : parent->GetChildren()) {
      if (child == control) break;
      if (auto* text = dynamic_cast<wxStaticText*>(child)) label = text;
    }
    if (label) {
      // "&Width: " becomes "Width". A label with nothing left after the trimming falls through to
      // the id.
      std::string text = wxStripMenuCodes(label->GetLabel()).utf8_string();
      while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
      if (!text.empty()) return text;
    }
  }
  return ControlName(id);
}

// The result is false in every case, so that a caller can return it directly as its own failure.
bool CVTDialogEx::Refuse(int editId, const std::string& message) {
  ShowDialogMessage(this, message);
  if (wxWindow* control = GetDlgItem(editId)) control->SetFocus();
  return false;
}

bool CVTDialogEx::DdxDouble(bool save, int editId, double& value, double minimum, double maximum) {
  const std::string decimal = platform::LocaleInfo::Instance().Decimal();
  if (!save) {
    controls_.SetText(editId, FormatDdxDouble(value, decimal));
    return true;
  }
  // A dialog without this field saves successfully and keeps the old value.
  if (!controls_.HasControl(editId)) return true;
  const DdxOutcome outcome =
      ReadDdxDouble(controls_.Text(editId), minimum, maximum, decimal, FieldLabel(editId));
  if (!outcome.ok) return Refuse(editId, outcome.message);
  // The value is written only after the text was accepted, so a refused entry leaves the caller's
  // number as it was.
  value = outcome.value;
  return true;
}

bool CVTDialogEx::DdxSpinInt(bool save, int editId, int spinId, int& value) {
  if (!save) {
    controls_.SetText(editId, FormatDdxSpinInt(value));
    return true;
  }
  if (!controls_.HasControl(editId)) return true;
  // The range belongs to the spin control, which has its own id; with no such control, an empty
  // range is passed on.
  const DdxOutcome outcome =
      ReadDdxSpinInt(controls_.Text(editId), controls_.GetSpinRange(spinId), FieldLabel(editId));
  if (!outcome.ok) return Refuse(editId, outcome.message);
  value = outcome.integer;
  return true;
}

bool CVTDialogEx::CenterOnMainWindow() {
  auto* main = dynamic_cast<wxTopLevelWindow*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
  std::optional<MainWindowPlacement> placement;
  // The application's top window can be this very dialog, which must not be centred on itself.
  if (main && main != this && main->IsShown()) {
    // Minimised is tested first, so a window that reports both states counts as minimised.
    placement = MainWindowPlacement{ToRect(main->GetRect()), main->IsIconized()    ? kShowMinimised
                                                             : main->IsMaximized() ? kShowMaximised
                                                                                   : 1};
  }
  // The ui:: prefix is needed because the member of the same name hides the free function.
  const std::optional<app::Rect> target = ui::CenterOnMainWindow(
      placement, ToRect(GetRect()), static_cast<int>(wxDisplay::GetCount()), VirtualScreenRect());
  if (!target) return false;
  Move(target->left, target->top);
  return true;
}

} // namespace vantrel::ui
