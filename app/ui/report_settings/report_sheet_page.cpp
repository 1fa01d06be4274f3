/*
 * Carries option values between the controls, the shared working copy, the document and the
 * defaults, with derived pages supplying the field lists and the control mapping. An edit goes
 * through OnChange into the working copy, and Apply or Set as Default copies onward from there,
 * each after a Save. The ready flag keeps OnChange and Apply idle while controls are being filled.
 */
#include "app/ui/report_settings/report_sheet_page.h"

#include <algorithm>

#include "app/core/settings/app_settings.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

ReportSheetPage::ReportSheetPage(PropertyPageBase& base, int dialogId) : base_(base), dialogId_(dialogId) {}

ReportOptions& ReportSheetPage::Working() { return PropertyPageBase::OptionsWorkingCopy().ReportSettings; }
ReportOptions& ReportSheetPage::Document() const { return base_.Options().ReportSettings; }
ReportOptions& ReportSheetPage::Defaults() const { return base_.Settings().Options.ReportSettings; }

void ReportSheetPage::Init() {
  base_.SetReady(false);
  Load();
  UpdateControls();
  base_.SetReady(true);
  UpdateSetAsDefault();
  // Has to follow SetReady(true), or OnChange would return at once. It saves the controls straight
  // back, so the working copy takes the values the page itself writes.
  if (StartsModified()) OnChange();
}

void ReportSheetPage::OnChange() {
  if (!base_.Ready()) return;
  Save();
  UpdateControls();
  base_.SetModified(true);
  UpdateSetAsDefault();
}

bool ReportSheetPage::Apply() {
  if (!base_.Ready()) return true;
  Save();
  BeforeApply();
  // This loop copies the page's own fields alone, so edits other pages hold in the shared working
  // copy are not carried along.
  for (const ReportField field : Fields()) Document().*field = Working().*field;
  PropertyPageBase::TakeSnapshots(base_.WindowDoc());
  UpdateControls();
  if (updateViews) updateViews(kHintPageApplied);
  base_.SetModified(true);
  return true;
}

void ReportSheetPage::SetAsDefault() {
  Save();
  for (const ReportField field : DefaultFields()) Defaults().*field = Working().*field;
  UpdateSetAsDefault();
}

bool ReportSheetPage::SetAsDefaultEnabled() const {
  const std::vector<ReportField> fields = ComparedFields();
  return std::any_of(fields.begin(), fields.end(),
                     [this](ReportField field) { return Working().*field != Defaults().*field; });
}

void ReportSheetPage::UpdateSetAsDefault() { Controls().Enable(kIdSetAsDefault, SetAsDefaultEnabled()); }

// Reads the working copy rather than controls, as the style and the switches are set on another
// page. Style 3 with the switch at 1 still gives false.
bool ReportSheetPage::Gate(ReportField sectionSwitch) {
  return Working().Style == kReportStyleCustom && Working().*sectionSwitch != 0;
}

void ReportSheetPage::ShowToggleAll(bool allChecked, bool gate) {
  Controls().SetText(kIdToggleAll, platform::GetResourceString(allChecked ? kIdsClearAll : kIdsCheckAll));
  Controls().Enable(kIdToggleAll, gate);
}

void ReportSheetPage::LoadChecks(const std::vector<std::pair<int, ReportField>>& boxes) {
  for (const auto& [id, field] : boxes) Controls().SetChecked(id, Working().*field != 0);
}

void ReportSheetPage::SaveChecks(const std::vector<std::pair<int, ReportField>>& boxes) {
  for (const auto& [id, field] : boxes) Working().*field = Checked(id) ? 1 : 0;
}

std::string PageControlLabel(int dialogId, int controlId) {
  std::string label = platform::DialogText(dialogId, controlId);
  // Removes every ampersand, a doubled one included.
  std::erase(label, '&');
  return label;
}

} // namespace vantrel::ui
