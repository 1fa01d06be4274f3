// The machine-learning settings: the project's named machine-learning definitions (which
// event schedules and explanatory variables feed the model, the automatic extension of the
// variables, the tree parameters or their automatic choice), and the one the active item
// uses. New definitions and edits live in the dialog until Apply, which stores the definition,
// tries it on every item that uses it and, when some cannot be fit, asks before it goes on.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/model_definitions.h"
#include "app/ui/dialogs/list_fill.h"
#include "app/ui/modeldialogs/model_settings_base.h"

namespace vantrel::ui {

inline constexpr int kMachLearnDialogId = 265;

// Control ids of the dialog.
inline constexpr int kMlDefinitionList = 1351;
inline constexpr int kMlDescription = 1388;
inline constexpr int kMlEventList = 3190;
inline constexpr int kMlVariableList = 2765;
inline constexpr int kMlAutoExtend = 1042;
inline constexpr int kMlAutoParameters = 3230;
inline constexpr int kMlDepthLabel = 3231;
inline constexpr int kMlDepth = 3232;
inline constexpr int kMlTreesLabel = 3235;
inline constexpr int kMlTrees = 3236;
inline constexpr int kMlDepthMaximum = 10;
inline constexpr int kMlTreesMaximum = 1000;

inline constexpr const char* kMachLearnPrefix = "MachLearn";

// A check list with each entry's tooltip by index.
struct TippedCheckList {
  std::vector<CheckListEntry> entries;
  std::map<int, std::string> tips;
};

class MachLearnSettings final : public CSettingsDlg {
 public:
  MachLearnSettings(CScriptDoc& doc, CompareBar bar);

  const ComboList& DefinitionList() const { return combo_; }
  const TippedCheckList& EventList() const { return events_; }
  const TippedCheckList& VariableList() const { return variables_; }
  MLModelDef& Definition() { return working_; }
  const MLModelDef& Definition() const { return working_; }
  const std::string& CurrentName() const { return currentName_; }
  const std::map<std::string, MLModelDef>& WorkingDefinitions() const { return definitions_; }
  const std::set<int>& Users() const { return users_; }

  // The change handler: the ticked entries of both lists become the definition's event
  // schedules and explanatory variables.
  void SetTicked(const std::vector<CheckListEntry>& events, const std::vector<CheckListEntry>& variables);
  // The entry of the definition list chosen: a definition, New, Save As (asks for the name)
  // or Delete (asks first; deletes from the project at once).
  void OnDefinitionSelected(int entry);
  // Apply is enabled while the definition differs from the one last applied.
  bool CanApply() const { return working_ != saved_; }
  bool IsEnabled(int control) const;
  // Stores the definition and tries it on its users; when some cannot be fit and the planner
  // answers No, the project and the dialog are as before and false is returned.
  bool ApplyDefinition();

  int GetModelType() const override;
  // The definition's lists and fields are the dialog's state; nothing to show or read apart.
  void ShowModel() override;
  std::optional<SettingsRefusal> ReadModelFromControls() override;

 private:
  struct Snapshot {
    std::map<std::string, MLModelDef> stored;
    std::map<std::string, MLModelDef> definitions;
    MLModelDef saved;
    std::set<int> users;
  };
  MLModelDef NewDefinition(const std::string& name) const;
  void StartNewDefinition();
  void SaveAs();
  void Delete();
  void FillDefinitionCombo();
  void FillVariableLists();
  void SetUsers(const std::string& name);

  ComboList combo_;
  TippedCheckList events_;
  TippedCheckList variables_;
  std::map<std::string, MLModelDef> stored_;
  std::map<std::string, MLModelDef> definitions_;
  std::string currentName_;
  MLModelDef saved_;
  MLModelDef working_;
  std::set<int> users_;
};

} // namespace vantrel::ui
