// CVTPropertyPageEx and CVTPropertySheetEx: the property pages of the program on wx. A page
// is a panel over the page logic's base (options edited in place, snapshots, check rows);
// Enter in a page does nothing, the width and precision radios (1004, 1005) switch the rows'
// edits, the set-as-default button (1257) calls OnSetAsDefault. The sheet tells every page
// of OK, Cancel and Apply; OK and Apply first ask every page whether it can store its input.
#pragma once

#include <wx/panel.h>
#include <wx/propdlg.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/ui/dialogs/property_page_base.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

class CVTPropertyPageEx : public wxPanel, public PropertyPageBase {
 public:
  CVTPropertyPageEx(wxWindow* parent, CScriptDoc& document, std::uint32_t pageId);

  // Apply of the page: the check rows stored and the snapshots taken; pages that change
  // other options extend it.
  virtual void OnApply() { ApplyRows(); }
  // Copies the page's settings into the defaults of new projects.
  virtual void OnSetAsDefault() = 0;
  // The first edit whose text the page cannot store; the sheet then stays open on the page.
  virtual std::optional<PageRefusal> RefusedInput() const = 0;
  // Binds the page's radios and buttons once its controls exist, then shows the rows.
  void FinishInit();
  // For a page whose logic follows every control: each check box, radio button, edit and list
  // marks the page modified once it is ready, and the set-as-default button (1257) runs
  // OnSetAsDefault.
  void BindEveryChange();
  // The control's tooltip from the string table.
  void SetControlTooltip(int controlId, int stringId);

 private:
  WxDialogControls controls_;
};

class CVTPropertySheetEx : public wxPropertySheetDialog {
 public:
  // `applyButton`: the sheet offers Apply beside OK and Cancel.
  CVTPropertySheetEx(wxWindow* parent, CScriptDoc& document, const wxString& caption,
                     bool applyButton = true);
  void AddPage(CVTPropertyPageEx* page, const wxString& title);
  CScriptDoc& Document() const { return document_; }

 private:
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnApply(wxCommandEvent& event);
  // Shows the first page that refuses its input, with its message; false when one refused.
  bool PagesAccept();
  CScriptDoc& document_;
  std::vector<CVTPropertyPageEx*> pages_;
};

} // namespace vantrel::ui
