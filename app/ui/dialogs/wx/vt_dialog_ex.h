// CVTDialogEx: the base of the program's ordinary dialogs on wx. It adds to wxDialog the
// dialog logic's base (document, options copy, settings, initialised flag), access to the
// controls by id, the exchange of numbers with edit fields in the user's decimal character,
// and centring on the main window. Derived dialogs build their controls with sizers, name
// each by its id, and call these operations from their own handlers.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/ui/dialogs/dialog_base.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

class CVTDialogEx : public wxDialog, public DialogBase {
 public:
  CVTDialogEx(CScriptDoc* document, std::uint32_t dialogId, wxWindow* parent, const wxString& title,
              long style = wxDEFAULT_DIALOG_STYLE);
  CVTDialogEx(std::uint32_t dialogId, wxWindow* parent, const wxString& title,
              long style = wxDEFAULT_DIALOG_STYLE)
      : CVTDialogEx(nullptr, dialogId, parent, title, style) {}

  DialogControls& Controls() { return controls_; }
  wxWindow* GetDlgItem(int id) const { return FindControlById(*this, id); }

  bool ShowDlgItem(int id, bool show) { return controls_.Show(id, show); }
  void HideDlgItem(int id) { ShowDlgItem(id, false); }
  bool EnableDlgItem(int id, bool enable) { return controls_.Enable(id, enable); }
  bool EnableDlgItemIfEnabled(int id, bool enable) { return EnableIfEnabled(controls_, id, enable); }
  void SetDlgItemText(int id, const std::string& text) { controls_.SetText(id, text); }
  void SetDlgItemTextId(int id, int stringId);
  // Moves the control by the offset, keeping its size; nothing for an unknown id.
  void OffsetDlgItem(int dx, int dy, int id);
  // Moves the control sideways so that its right edge is the reference's right edge.
  void AlignDlgItemRight(const wxRect& reference, int id);
  // The control's font with the weight and its height scaled (a title in bold or enlarged);
  // a dialog sets one such font.
  void SetDlgItemFont(int id, wxFontWeight weight, double heightScale);
  // The size now is the smallest the user can drag a resizable dialog to.
  void SaveInitialRect();
  const std::optional<wxSize>& InitialSize() const { return initialSize_; }

  // Loading (`save` false) shows the value; saving reads the field. A text that is no number
  // shows a message naming the field and its range, puts the focus back on the field, keeps
  // the text as typed and returns false: the dialog stays open.
  bool DdxDouble(bool save, int editId, double& value, double minimum, double maximum);
  bool DdxSpinInt(bool save, int editId, int spinId, int& value);

  // Centres the dialog on the main window when the main window's placement allows it; false
  // leaves the dialog where it is.
  bool CenterOnMainWindow();
  // The caption (key 0) and the labels of the controls named by id (static texts, buttons, check
  // boxes, radios, frames) from the language's dialog table where it has them; the built-in
  // English stays for the rest. Runs when the dialog is first shown.
  void ApplyLanguageTexts();

 protected:
  // The label a field is known by in messages: the text in front of it, else its id.
  std::string FieldLabel(int id) const;

 private:
  bool Refuse(int editId, const std::string& message);
  WxDialogControls controls_;
  std::optional<wxSize> initialSize_;
};

// A message box over the window, as every dialog of the program shows one (the test driver
// and scripts answer these).
void ShowDialogMessage(wxWindow* parent, const std::string& text);

} // namespace vantrel::ui
