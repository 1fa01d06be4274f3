/*
 * Gives the Options pages their default sequence: Init fills and enables the controls, and
 * OnChange takes an edit into the page's values before refreshing the enabling and Set as Default.
 * The project conditions are read once, at construction.
 */
#include "app/ui/options/options_page.h"

#include "app/document/document/command_predicates.h"
#include "app/document/document/script_doc.h"
#include "platform/locale/locale_info.h"

namespace vantrel::ui {

OptionsProjectConditions ConditionsOf(const CScriptDoc& document) {
  OptionsProjectConditions conditions;
  conditions.canModify = CanModifyProject(document);
  conditions.inCollaboration = document.IsCollaborationProject();
  conditions.superProject = document.Collaboration().IsSuperProject();
  conditions.hasData = document.IsDataRead();
  return conditions;
}

std::string OptionFieldName(int dialogId, int labelId) {
  std::string name = PageControlLabel(dialogId, labelId);
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  return name;
}

std::string LocaleDecimal() { return platform::LocaleInfo::Instance().Decimal(); }

OptionsPage::OptionsPage(PropertyPageBase& base, int dialogId)
    : base_(base), dialogId_(dialogId), conditions_(ConditionsOf(base.Document())) {}

void OptionsPage::Init() {
  // While Load writes, the page is not ready, so OnChange ignores any change those writes report
  // and does not save half-filled controls.
  base_.SetReady(false);
  Load();
  UpdateControls();
  base_.SetReady(true);
  UpdateSetAsDefault();
}

void OptionsPage::OnChange() {
  if (!base_.Ready()) return;
  Save();
  UpdateControls();
  base_.SetModified(true);
  UpdateSetAsDefault();
}

} // namespace vantrel::ui
