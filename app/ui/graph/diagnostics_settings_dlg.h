// The diagnostics settings dialog (213) without a toolkit: which curve the diagnostics graph
// draws, its labels and decimals. The dialog edits the document's options only on Apply and
// OK; Apply is enabled exactly while the controls differ from the state last applied, and the
// labels box only for the curves that draw labels (fitted errors, cumulative).
#pragma once

#include <optional>

#include "app/core/settings/inival.h"
#include "app/ui/dialogs/dialog_base.h"
#include "app/ui/dialogs/dialog_controls.h"

namespace vantrel::ui {

inline constexpr int kDiagnosticsSettingsDialogId = 213;
inline constexpr int kIdDiagFittedErrors = 2752;
inline constexpr int kIdDiagErrorAcf = 2753;
inline constexpr int kIdDiagAcf = 2754;
inline constexpr int kIdDiagPacf = 2755;
inline constexpr int kIdDiagCumulative = 1259;
inline constexpr int kIdDiagLabels = 2763;
inline constexpr int kIdDiagDecimals = 2761;
inline constexpr int kIdDiagDecimalsSpin = 2762;
inline constexpr int kIdDiagApply = 1009;
inline constexpr int kDiagDecimalsMax = 10;

// The curve codes of the options' AdvDiagsGraph.
inline constexpr int kDiagCurveFittedErrors = 36;
inline constexpr int kDiagCurveErrorAcf = 37;
inline constexpr int kDiagCurveAcf = 38;
inline constexpr int kDiagCurvePacf = 39;
inline constexpr int kDiagCurveCumulative = 40;

class CDiagnosticsSettingsDlg : public DialogBase {
 public:
  CDiagnosticsSettingsDlg(CScriptDoc& document, DialogControls& controls);

  // The controls take the document's values, the spin its range; change notifications are
  // followed from here on.
  void OnInitDialog();
  // A radio, the labels box or the decimals changed.
  void OnChange();
  // The controls into the document's options, which become the state compared against; the
  // open diagnostics graph redraws. A decimals text that is no whole number applies nothing
  // and returns false (the view names the field and keeps the dialog open).
  [[nodiscard]] bool OnApply();
  [[nodiscard]] bool OnOK() { return OnApply(); }

  // The decimals the edit holds, clamped into 0 to 10; nothing for a text that is no whole
  // number.
  std::optional<int> ReadDecimals() const;

 private:
  // The control values written into the record.
  void TransferControls(_inivalex& options) const;
  void UpdateControls();

  CScriptDoc& document_;
  DialogControls& controls_;
  _inivalex reference_;
};

} // namespace vantrel::ui
