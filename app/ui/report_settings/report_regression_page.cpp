/*
 * Connects the regression boxes and decimal edits to the working report options through two
 * tables, Boxes and kEdits, which loading, saving and the field list all walk. A box stores 1 or
 * 0; an edit stores its number only when ReadDdxSpinInt accepts the text for the range 0 to 10.
 * RefusedEdit reports what Save passes over silently, so both must parse with the same range.
 * UpdateControls reads the working copy and therefore depends on Save having run, as it has in
 * OnChange.
 */
#include "app/ui/report_settings/report_regression_page.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/ui/dialogs/data_exchange.h"

namespace vantrel::ui {
namespace {

using R = ReportOptions;

constexpr SpinRange kRegressionDecimals{0, 10};

const std::vector<std::pair<int, ReportField>>& Boxes() {
  static const std::vector<std::pair<int, ReportField>> boxes = {
      {1061, &R::InclRegrCoeff},
      {2800, &R::InclRegrStdError},
      {2803, &R::InclRegrTStat},
      {kIdSignificance, &R::InclRegrPercOrSigLevel},
      {kIdSignificancePercentile, &R::InclRegrPStat},
      {kIdSignificanceLevel, &R::InclRegrSigLevel},
      {2815, &R::InclRegrNormError},
      {2818, &R::InclRegrElasticity},
      {2821, &R::InclRegrBatteryVariables},
      {2824, &R::InclRegrBatteryDynamics},
      {2756, &R::InclAdvDiagsCorrMatrix},
      {2757, &R::InclAdvDiagsCovarMatrix}};
  return boxes;
}

// The decimal edits with their spins and the check box that names each in a message.
struct DecimalsEdit {
  int editId;
  int spinId;
  int labelId;
  ReportField field;
};
// RefusedEdit walks this table in order, so with several bad texts the topmost entry is the one
// reported.
constexpr DecimalsEdit kEdits[] = {{2804, 2805, 2803, &R::RegrTStatPrec},
                                   {2810, 2811, kIdSignificancePercentile, &R::RegrPStatPrec},
                                   {2813, 2814, kIdSignificanceLevel, &R::RegrSigLevelPrec},
                                   {2816, 2817, 2815, &R::RegrNormErrorPrec},
                                   {2819, 2820, 2818, &R::RegrElasticityPrec},
                                   {2827, 2828, kIdMatricesDecimalsLabel, &R::AdvDiagsCorrMatrixPrec}};

// The boxes the all-checked test looks at.
constexpr ReportField kAllChecked[] = {&R::InclRegrCoeff,     &R::InclRegrStdError, &R::InclRegrTStat,
                                       &R::InclRegrPStat,     &R::InclRegrSigLevel, &R::InclRegrNormError,
                                       &R::InclRegrElasticity};

} // namespace

CTabSetRegression::CTabSetRegression(PropertyPageBase& base) : ReportSheetPage(base, kRegressionPageId) {}

void CTabSetRegression::Init() {
  // Comes before the base Init, which fills the edits and then, as the page starts modified, reads
  // them back through OnChange.
  for (const DecimalsEdit& edit : kEdits) Controls().SetSpinRange(edit.spinId, kRegressionDecimals);
  ReportSheetPage::Init();
}

void CTabSetRegression::Load() {
  LoadChecks(Boxes());
  for (const DecimalsEdit& edit : kEdits)
    Controls().SetText(edit.editId, std::to_string(Working().*edit.field));
}

void CTabSetRegression::Save() {
  SaveChecks(Boxes());
  for (const DecimalsEdit& edit : kEdits) {
    const DdxOutcome read = ReadDdxSpinInt(Controls().Text(edit.editId), kRegressionDecimals, "");
    // A text that cannot be read leaves the field at its last good value; the message for the user
    // comes from RefusedEdit.
    if (read.ok) Working().*edit.field = read.integer;
  }
}

bool CTabSetRegression::AllChecked() {
  return std::all_of(std::begin(kAllChecked), std::end(kAllChecked),
                     [](ReportField field) { return Working().*field != 0; });
}

void CTabSetRegression::UpdateControls() {
  const bool gate = Gate(&R::InclModelDetails);
  for (const auto& [id, field] : Boxes()) {
    // The two radios wait for the stricter test below: they also need the significance box on.
    if (id != kIdSignificancePercentile && id != kIdSignificanceLevel) Controls().Enable(id, gate);
  }
  const bool significance = gate && Working().InclRegrPercOrSigLevel != 0;
  Controls().Enable(kIdSignificancePercentile, significance);
  Controls().Enable(kIdSignificanceLevel, significance);
  ShowToggleAll(AllChecked(), gate);
}

// Twelve box fields and six decimal fields, 18 in all; Set as Default copies and compares the same
// list.
std::vector<ReportField> CTabSetRegression::Fields() const {
  std::vector<ReportField> fields;
  for (const auto& box : Boxes()) fields.push_back(box.second);
  for (const DecimalsEdit& edit : kEdits) fields.push_back(edit.field);
  return fields;
}

void CTabSetRegression::ToggleAll() {
  // Both significance radios cannot be on together, so the caption's all-checked test never
  // holds: the click clears the boxes when every coefficient box and significance are on.
  constexpr int kCoefficientBoxes[] = {1061, 2800, 2803, kIdSignificance, 2815, 2818};
  // One of the six boxes off is enough to make the click check them all; only with all six on does
  // it clear them. The battery and matrix boxes are not touched.
  const bool check = !std::all_of(std::begin(kCoefficientBoxes), std::end(kCoefficientBoxes),
                                  [this](int id) { return Checked(id); });
  // While the page is not ready OnChange returns at once, so change events from the boxes cannot
  // save a half-set page; the single call at the end stores the result.
  Base().SetReady(false);
  for (const int id : kCoefficientBoxes) Controls().SetChecked(id, check);
  // A level radio that is already on is kept. When clearing, neither radio changes, and
  // UpdateControls disables both because significance is then 0.
  if (check && !Checked(kIdSignificanceLevel)) Controls().SetChecked(kIdSignificancePercentile, true);
  Base().SetReady(true);
  OnChange();
}

std::optional<PageRefusal> CTabSetRegression::RefusedEdit() const {
  for (const DecimalsEdit& edit : kEdits) {
    const DdxOutcome read = ReadDdxSpinInt(Controls().Text(edit.editId), kRegressionDecimals,
                                           PageControlLabel(DialogId(), edit.labelId));
    if (!read.ok) return PageRefusal{edit.editId, read.message};
  }
  return std::nullopt;
}

} // namespace vantrel::ui
