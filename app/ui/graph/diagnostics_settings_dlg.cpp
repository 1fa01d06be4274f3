/*
 * Runs the diagnostics graph's settings dialog: the curve, the labels and the number of decimals.
 * The controls are filled from reference_, the options as last loaded or applied, and each change
 * is tried on a copy of it to decide whether Apply is enabled. OnApply writes to the document's
 * options, refreshes an open diagnostics view and makes the result the new reference.
 */
#include "app/ui/graph/diagnostics_settings_dlg.h"

#include <array>
#include <string>
#include <utility>

#include "app/document/document/script_doc.h"
#include "app/ui/dialogs/data_exchange.h"
#include "app/ui/graph/graph_series.h"
#include "app/ui/graph/graph_view_model.h"

namespace vantrel::ui {
namespace {

// The radios in the order their first selected one decides the curve.
constexpr std::array<std::pair<int, int>, 5> kCurveRadios = {{{kIdDiagFittedErrors, kDiagCurveFittedErrors},
                                                              {kIdDiagAcf, kDiagCurveAcf},
                                                              {kIdDiagPacf, kDiagCurvePacf},
                                                              {kIdDiagErrorAcf, kDiagCurveErrorAcf},
                                                              {kIdDiagCumulative, kDiagCurveCumulative}}};

} // namespace

CDiagnosticsSettingsDlg::CDiagnosticsSettingsDlg(CScriptDoc& document, DialogControls& controls)
    : DialogBase(&document, kDiagnosticsSettingsDialogId),
      document_(document),
      controls_(controls),
      reference_(document.Options()) {}

void CDiagnosticsSettingsDlg::OnInitDialog() {
  for (const auto& [radio, code] : kCurveRadios)
    controls_.SetChecked(radio, reference_.AdvDiagsGraph == code);
  controls_.SetChecked(kIdDiagLabels, reference_.AdvDiagsShowLabels != 0);
  controls_.SetText(kIdDiagDecimals, std::to_string(reference_.AdvDiagsPrecision));
  controls_.SetSpinRange(kIdDiagDecimalsSpin, {0, kDiagDecimalsMax});
  // OnChange does nothing before this, so a change reported during filling is not judged on
  // half-filled controls.
  SetInitialised(true);
  UpdateControls();
}

void CDiagnosticsSettingsDlg::OnChange() {
  if (Initialised()) UpdateControls();
}

std::optional<int> CDiagnosticsSettingsDlg::ReadDecimals() const {
  const DdxOutcome read = ReadDdxSpinInt(controls_.Text(kIdDiagDecimals), SpinRange{0, kDiagDecimalsMax}, {});
  if (!read.ok) return std::nullopt;
  return read.integer;
}

void CDiagnosticsSettingsDlg::TransferControls(_inivalex& options) const {
  // With no radio checked, the curve in the options stays as it is.
  for (const auto& [radio, code] : kCurveRadios) {
    if (controls_.IsChecked(radio)) {
      options.AdvDiagsGraph = code;
      break;
    }
  }
  options.AdvDiagsShowLabels = controls_.IsChecked(kIdDiagLabels) ? 1 : 0;
  // Unreadable decimals count as unchanged, so they do not enable Apply by themselves.
  options.AdvDiagsPrecision = ReadDecimals().value_or(reference_.AdvDiagsPrecision);
}

void CDiagnosticsSettingsDlg::UpdateControls() {
  // Starting from the reference, only the dialog's own settings can differ. With 2 decimals
  // stored, typing 3 enables Apply and typing 2 again disables it.
  _inivalex edited = reference_;
  TransferControls(edited);
  controls_.Enable(kIdDiagApply, edited != reference_);
  const bool correlogram = controls_.IsChecked(kIdDiagAcf) || controls_.IsChecked(kIdDiagErrorAcf) ||
                           controls_.IsChecked(kIdDiagPacf);
  controls_.Enable(kIdDiagLabels, !correlogram);
}

bool CDiagnosticsSettingsDlg::OnApply() {
  // Checked before anything is written, so a refused Apply leaves the options untouched.
  if (!ReadDecimals()) return false;
  TransferControls(document_.Options());
  // The settings are saved with the project.
  if (document_.Options() != reference_) document_.SetModified(true);
  // Must follow the comparison above, which needs the old values, and precede UpdateControls,
  // which then disables Apply.
  reference_ = document_.Options();
  // The decimals edit shows the value as stored (a typed 99 becomes 10).
  controls_.SetText(kIdDiagDecimals, std::to_string(reference_.AdvDiagsPrecision));
  if (document_.IsViewOpen(kGraphKindDiagnostics))
    document_.UpdateView(kGraphKindDiagnostics, kGraphHintItemData);
  UpdateControls();
  return true;
}

} // namespace vantrel::ui
