/*
 * Keeps the settings window's choices as raw selections and rebuilds the edited settings from them
 * after a change. OnInitDialog has to run first, because OnMappingChanged does nothing until the
 * lists are filled. From then on the handlers for the lists and the folder store their value and
 * call OnMappingChanged, which rewrites edited_ and ends in UpdateControls. Template and levels
 * are held as a code and as indexes into levels_, and become settings values in that rebuild.
 */
#include "app/ui/erp_output/epicor_output_dlg.h"

#include <algorithm>

#include "app/core/utilities/file_format_texts.h"
#include "app/document/document/state/document_read_state.h"
#include "app/document/document/window_document.h"
#include "app/document/reports/erp_output.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

constexpr CEpicorOutputDlg::Role kRoles[] = {CEpicorOutputDlg::Role::Part, CEpicorOutputDlg::Role::Customer,
                                             CEpicorOutputDlg::Role::Site};
// The size of the template list while the prompt is still in it; OnSelChangeLevel recognises by it
// that the prompt has yet to be removed.
constexpr std::size_t kTemplateCount = 5;

bool SameText(const std::string& a, const std::string& b) {
  return platform::ToUpperText(a) == platform::ToUpperText(b);
}

} // namespace

// folder_ is initialised from edited_, so edited_ must stay declared before it in the class.
CEpicorOutputDlg::CEpicorOutputDlg(CScriptDoc& doc)
    : doc_(doc), edited_(WindowSide(doc).ProjectSettings().EpicorSettings), folder_(edited_.outputFolder) {}

void CEpicorOutputDlg::OnInitDialog() {
  templates_ = {{platform::GetResourceString(platform::kIdsChooseErpTemplate), 0},
                {platform::GetResourceString(platform::kIdsErpTemplatePart), 1},
                {platform::GetResourceString(platform::kIdsErpTemplateCustomerPart), 2},
                {platform::GetResourceString(platform::kIdsErpTemplateSitePart), 3},
                {platform::GetResourceString(platform::kIdsErpTemplateSiteCustomerPart), 4}};
  // A stored 0 matches the prompt and selects it; a number without an entry leaves the list with
  // no selection.
  const bool known = std::any_of(templates_.begin(), templates_.end(), [this](const TemplateEntry& entry) {
    return entry.code == edited_.templateNumber;
  });
  selectedCode_ = known ? edited_.templateNumber : -1;
  levels_ = WindowSide(doc_).ReadState().LevelNames();
  for (const Role role : kRoles) {
    // A role that is missing from the settings, or whose level name the project does not have,
    // shows no selection. Its entry stays in edited_ until OnMappingChanged rebuilds the map from
    // the selections.
    const auto found = edited_.roles.find(RoleName(role));
    int& selected = selected_[Index(role)];
    selected = -1;
    if (found == edited_.roles.end()) continue;
    const auto match = std::find_if(levels_.begin(), levels_.end(), [&found](const std::string& level) {
      return SameText(level, found->second);
    });
    if (match != levels_.end()) selected = static_cast<int>(match - levels_.begin());
  }
  initialised_ = true;
  UpdateControls();
}

// Position and code differ once the prompt is gone: code 2 is then found at index 1.
int CEpicorOutputDlg::SelectedTemplate() const {
  for (std::size_t i = 0; i < templates_.size(); ++i)
    if (templates_[i].code == selectedCode_) return static_cast<int>(i);
  return -1;
}

bool CEpicorOutputDlg::IsRoleEnabled(Role role) const {
  const std::vector<std::string> roles = EpicorOutputSettings::GetRoles(selectedCode_);
  return std::find(roles.begin(), roles.end(), RoleName(role)) != roles.end();
}

std::string CEpicorOutputDlg::RoleTooltip(Role role) {
  std::string text = platform::GetResourceString(platform::kIdsErpRoleLevelTip);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, RoleName(role));
  return text;
}

std::string CEpicorOutputDlg::BrowseTitle() {
  return platform::GetResourceString(platform::kIdsChooseOutputFolder);
}

void CEpicorOutputDlg::OnSelChangeLevel(int entry) {
  // The entry is turned into its code before the prompt is erased, because erasing shifts the
  // positions. Picking entry 2 of five stores code 2, which afterwards sits at index 1.
  const bool valid = entry >= 0 && entry < static_cast<int>(templates_.size());
  const int code = valid ? templates_[static_cast<std::size_t>(entry)].code : -1;
  const bool changed = code != selectedCode_;
  selectedCode_ = code;
  // Once a template is chosen the prompt leaves the list for as long as the window is open.
  if (changed && templates_.size() == kTemplateCount)
    std::erase_if(templates_, [](const TemplateEntry& e) { return e.code == 0; });
  OnMappingChanged();
}

void CEpicorOutputDlg::OnSelectLevel(Role role, int entry) {
  const bool valid = entry >= 0 && entry < static_cast<int>(levels_.size());
  selected_[Index(role)] = valid ? entry : -1;
  OnMappingChanged();
}

void CEpicorOutputDlg::OnFolderEdited(const std::string& folder) {
  folder_ = folder;
  OnMappingChanged();
}

void CEpicorOutputDlg::OnBrowseFolder(const std::string& folder) {
  std::string chosen = folder;
  // An empty folder stays empty instead of becoming the root "/"; "out" becomes "out/" and "out/"
  // is kept.
  if (!chosen.empty() && chosen.back() != '/') chosen += '/';
  OnFolderEdited(chosen);
}

void CEpicorOutputDlg::OnApply() {
  OnMappingChanged();
  ApplyEpicorOutputSettings(doc_, edited_);
  // The document's settings have just been written, so the comparison in UpdateControls must be
  // made again.
  UpdateControls();
}

void CEpicorOutputDlg::OnOK() { OnApply(); }

const char* CEpicorOutputDlg::RoleName(Role role) {
  switch (role) {
    case Role::Part:
      return app::kErpRolePart;
    case Role::Customer:
      return app::kErpRoleCustomer;
    case Role::Site:
      return app::kErpRoleSite;
  }
  return "";
}

void CEpicorOutputDlg::OnMappingChanged() {
  if (!initialised_) return;
  edited_.templateNumber = selectedCode_;
  edited_.outputFolder = folder_;
  // Every role with a chosen level stays mapped, used by the template or not.
  edited_.roles.clear();
  for (const Role role : kRoles) {
    // The index needs no upper check: OnSelectLevel and OnInitDialog store positions within
    // levels_ or -1, and levels_ is not refilled by the handlers.
    const int selected = selected_[Index(role)];
    if (selected >= 0 && !levels_[static_cast<std::size_t>(selected)].empty())
      edited_.roles[RoleName(role)] = levels_[static_cast<std::size_t>(selected)];
  }
  UpdateControls();
}

void CEpicorOutputDlg::UpdateControls() {
  // Code 0 is the prompt and does not count as a template. Because whole settings are compared,
  // changing a value back by hand disables Apply again.
  canApply_ = !edited_.roles.empty() && edited_.IsMappingComplete() && edited_.templateNumber != 0 &&
              !(edited_ == WindowSide(doc_).ProjectSettings().EpicorSettings);
}

} // namespace vantrel
