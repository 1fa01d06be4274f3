// CEpicorOutputDlg: the logic of the ERP output settings window, without a toolkit. The
// window offers the output template (which roles identify a forecast), one list of the
// project's hierarchy levels per role, and the output folder. It edits its own copy of the
// document's settings; the document changes only through Apply or OK, Cancel drops the copy.
// A view shows the state it reads here and hands the user's choices to the On... calls.
#pragma once

#include <string>
#include <vector>

#include "app/document/document/state/project_settings_record.h"

namespace vantrel {

class CScriptDoc;

class CEpicorOutputDlg {
 public:
  // The roles in the order of their lists in the window.
  enum class Role { Part, Customer, Site };
  struct TemplateEntry {
    std::string text;
    int code = 0;
  };

  // Starts from a copy of the document's settings; OnInitDialog fills the lists.
  explicit CEpicorOutputDlg(CScriptDoc& doc);

  // Fills the template list (the prompt first) and the role lists with the project's level
  // names, and selects what the settings hold (level names matched without regard to case).
  void OnInitDialog();

  // --- What the window shows --------------------------------------------------------------
  const std::vector<TemplateEntry>& Templates() const { return templates_; }
  // The selected entry of the template list; -1 when none is.
  int SelectedTemplate() const;
  // The names every role list offers: the project's hierarchy levels in order.
  const std::vector<std::string>& LevelChoices() const { return levels_; }
  // The selected entry of the role's list; -1 when none is.
  int SelectedLevel(Role role) const { return selected_[Index(role)]; }
  bool IsRoleEnabled(Role role) const;
  static std::string RoleTooltip(Role role);
  const std::string& Folder() const { return folder_; }
  // Apply and OK: a complete mapping that differs from the document's settings.
  bool CanApply() const { return canApply_; }
  const EpicorOutputSettings& Edited() const { return edited_; }
  // The folder browser the view opens: its title and the folder it starts in.
  static std::string BrowseTitle();

  // --- What the user does -------------------------------------------------------------------
  // The entry of the template list (-1: none). Choosing a template removes the prompt.
  void OnSelChangeLevel(int entry);
  // The entry of the role's list (-1: none).
  void OnSelectLevel(Role role, int entry);
  void OnFolderEdited(const std::string& folder);
  // After the folder browser (titled BrowseTitle, started at Folder) closed with OK: the
  // chosen folder, which gets a trailing separator.
  void OnBrowseFolder(const std::string& folder);
  // The document takes the edited settings (ApplyEpicorOutputSettings).
  void OnApply();
  // Apply; the view then closes the window.
  void OnOK();

 private:
  static std::size_t Index(Role role) { return static_cast<std::size_t>(role); }
  static const char* RoleName(Role role);
  // The settings follow the controls: the template, every role list with a selection, the
  // folder; then the enabling rules.
  void OnMappingChanged();
  void UpdateControls();

  CScriptDoc& doc_;
  EpicorOutputSettings edited_;
  std::vector<TemplateEntry> templates_;
  std::vector<std::string> levels_;
  int selectedCode_ = -1; // the code of the template list's selection; -1 none
  int selected_[3] = {-1, -1, -1};
  std::string folder_;
  bool initialised_ = false;
  bool canApply_ = false;
};

} // namespace vantrel
