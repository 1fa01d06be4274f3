// Tooltips never stay over a modal box. Every modal dialog and message box of the program
// passes through wx's modal dialog hook before it is shown: there the toolkit's shown tooltip
// windows are hidden, and the program's own tip windows hide themselves.
//
// The toolkit shows a tooltip once the pointer rests on a control and hides it when the
// pointer moves or a button is pressed; a box that opens by a key, a command or a script
// gets no such event, so the tooltip stayed on screen over it.
#pragma once

#include <wx/modalhook.h>

#include <functional>

namespace vantrel::ui {

// The toolkit's tooltip windows shown now.
int CountShownToolkitTooltips();
// Hides them; how many were shown.
int HideShownToolkitTooltips();

// Runs its action on each modal dialog or box about to be shown, as long as it lives.
class BeforeModalDialog final : public wxModalDialogHook {
 public:
  explicit BeforeModalDialog(std::function<void(wxDialog&)> action);
  ~BeforeModalDialog() override;
  BeforeModalDialog(const BeforeModalDialog&) = delete;
  BeforeModalDialog& operator=(const BeforeModalDialog&) = delete;

 private:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

  std::function<void(wxDialog&)> action_;
};

} // namespace vantrel::ui
