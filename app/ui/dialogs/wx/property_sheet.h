// CVTPropertyPageEx and CVTPropertySheetEx: the property pages of the program on wx. A page
// is a panel over the page logic's base (options edited in place, snapshots, check rows);
// Enter in a page does nothing, the width and precision radios (1004, 1005) switch the rows'
// edits, the set-as-default button (1257) runs the page's Set as Default. The sheet tells
// every page of OK, Cancel and Apply; OK and Apply first ask every page whether it can store
// its input.
#pragma once

#include <wx/panel.h>
#include <wx/propdlg.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/ui/dialogs/property_page_base.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

// Where a page's values reach the document: in the sheet's OK and Apply (the page's OnApply),
// or only after the sheet's OK, by whoever ran the sheet.
enum class PageApply { kInTheSheet, kAfterTheSheet };

class CVTPropertyPageEx : public wxPanel, public PropertyPageBase {
 public:
  CVTPropertyPageEx(wxWindow* parent, CScriptDoc& document, std::uint32_t pageId,
                    PageApply apply = PageApply::kInTheSheet);

  // Apply of the page in the sheet: the check rows stored and the snapshots taken; pages that
  // change other options extend it.
  virtual void OnApply() { ApplyRows(); }
  // The sheet's OK and Apply run OnApply of a modified page that applies in the sheet.
  bool AppliesInTheSheet() const { return apply_ == PageApply::kInTheSheet; }
  // The first edit whose text the page cannot store; the sheet then stays open on the page.
  virtual std::optional<PageRefusal> RefusedInput() const = 0;
  // Binds the page's radios and buttons once its controls exist, then shows the rows.
  // `setAsDefault` copies the page's settings into the defaults of new projects: the action of
  // the page's set-as-default button (1257); a page without the button gives none.
  void FinishInit(std::function<void()> setAsDefault);
  // For a page whose logic follows every control: each check box, radio button, edit and list
  // marks the page modified once it is ready, and the set-as-default button (1257) runs
  // `setAsDefault`.
  void BindEveryChange(std::function<void()> setAsDefault);
  // The control's tooltip from the string table.
  void SetControlTooltip(int controlId, int stringId);

 private:
  // The set-as-default button, when the page has one, runs the action; a button without an
  // action is a fault of the page.
  void BindSetAsDefault(std::function<void()> action);

  WxDialogControls controls_;
  PageApply apply_;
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
