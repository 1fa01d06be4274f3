// The baseline forecasts page (dialog 120) of the override report format sheet on wx, over
// CBaselineForecastsDlg: in the group box the source list, the check list of end items (several
// entries selected with Shift or Ctrl are checked together), Select All, Hot list, and the filter
// with its Clear button; below it the missing-baseline checks and the default source. The list
// grows with the page; the controls below it keep to the bottom edge.
#pragma once

#include "app/ui/dialogs/wx/property_sheet.h"
#include "app/ui/override/baseline_forecasts_dlg.h"

class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxTextCtrl;

namespace vantrel::ui {

class CBaselineForecastsView final : public CVTPropertyPageEx {
 public:
  CBaselineForecastsView(wxWindow* parent, CScriptDoc& document, CBaselineForecastsDlg& logic);

  // The settings stored and the current source's checks assigned (the sheet's OK or Apply).
  void OnApply() override;
  // Every control offers only what the page takes.
  std::optional<PageRefusal> RefusedInput() const override { return std::nullopt; }
  // Every control as the logic holds it (the row pages may have changed the sources).
  void ShowLogic();

 private:
  void ShowList();
  void ShowChecks();

  CBaselineForecastsDlg& logic_;
  wxChoice* source_;
  wxCheckListBox* list_;
  wxButton* selectAll_;
  wxTextCtrl* filter_;
  wxCheckBox* zeroFill_;
  wxCheckBox* statisticalFill_;
  wxChoice* default_;
};

} // namespace vantrel::ui
