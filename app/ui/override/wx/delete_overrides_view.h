// The delete-overrides window (dialog 278) over CDeleteOverridesDlg: the radio buttons 3465
// (this item) and 3466 (this item and descendants) in group 3040, the multi-selection list
// 1381 of override rows (a row's description as the list's tip), the count 3449, OK and
// Cancel; and command 3462, which opens it for the document's active item.
#pragma once

#include <functional>

#include "app/commands/registry/command_registry.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/override/delete_overrides_dlg.h"

class wxButton;
class wxListBox;
class wxStaticText;

namespace vantrel::ui {

inline constexpr int kIdDeleteOverridesCustom = 3462;

class CDeleteOverridesView final : public CVTDialogEx {
 public:
  CDeleteOverridesView(wxWindow* parent, CDeleteOverridesDlg& logic);

 private:
  void ShowCount();

  CDeleteOverridesDlg& logic_;
  wxListBox* rows_;
  wxStaticText* count_;
  wxButton* ok_;
};

// Command 3462 in the frame's registry: enabled while the project has forecasts and an
// active main item (the override deletes' rule).
void RegisterDeleteOverridesCommand(CommandRegistry& registry, std::function<CScriptDoc*()> document,
                                    std::function<wxWindow*()> parent);

} // namespace vantrel::ui
