// The dynamic-regression settings: the project's named dynamic-regression definitions (a
// description, the regression terms with their lags and transforms, automatic dynamics and
// automatic extension) and the one the active item uses. The definitions live in the dialog
// until Apply, which stores the definition, tries it on every item that uses it and, when some
// cannot be fit, asks before it goes on; Delete deletes at once. The term lists: the model's
// terms (a check list, the check mark the term's active flag), the explanatory variables and
// the system variables, with the rules that add, lag, transform, edit and remove terms and
// the import of a regression script.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/model_definitions.h"
#include "app/ui/dialogs/list_fill.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/modeldialogs/dyn_regr_terms.h"
#include "app/ui/modeldialogs/model_settings_base.h"

namespace vantrel::ui {

inline constexpr int kDynRegrDialogId = 214;

// Control ids of the dialog.
inline constexpr int kDrDefinitionList = 1351;
inline constexpr int kDrDescription = 1388;
inline constexpr int kDrModelList = 2764;
inline constexpr int kDrExplanatoryList = 2765;
inline constexpr int kDrAutoExtend = 1042;
inline constexpr int kDrSystemList = 2861;
inline constexpr int kDrOptimizeDynamics = 2778;
inline constexpr int kDrAutomaticDynamics = 2777;
inline constexpr int kDrApply = 1009;

// The menus of the three lists and their commands.
inline constexpr int kDrModelMenu = 33;
inline constexpr int kDrExplanatoryMenu = 35;
inline constexpr int kDrSystemMenu = 36;
inline constexpr int kDrClearTerms = 2767;
inline constexpr int kDrRemoveTerm = 2338;
inline constexpr int kDrLagNone = 2768;
inline constexpr int kDrLagOne = 2769;
inline constexpr int kDrLagTwo = 2770;
inline constexpr int kDrLagYear = 2771;
inline constexpr int kDrLagTwoYears = 2772;
inline constexpr int kDrLagChoose = 2789;
inline constexpr int kDrPowerNone = 2773;
inline constexpr int kDrPowerLog = 2774;
inline constexpr int kDrPowerInverse = 2775;
inline constexpr int kDrPowerSquareRoot = 2776;
inline constexpr int kDrEditTerm = 2851;
inline constexpr int kDrLagEntry = 2852;
inline constexpr int kDrTransformEntry = 2853;
inline constexpr int kDrLoadScript = 2860;
inline constexpr int kDrAddExplanatory = 2857;
inline constexpr int kDrAddAllPeriods = 2859;
inline constexpr int kDrSelectAllExplanatory = 2343;

inline constexpr const char* kDynRegrModifier = "DR";

// The number and period pickers the term commands open; nullopt on Cancel. The desktop shows
// the pickers' windows, a test answers itself.
class TermPickers {
 public:
  virtual ~TermPickers() = default;
  virtual std::optional<int> ChooseNumber(const std::string& prompt, int minimum, int maximum, int start) = 0;
  virtual std::optional<int> ChoosePeriod(const std::string& prompt, int minimum, int maximum, int start) = 0;
};

class DynRegrSettings final : public CSettingsDlg {
 public:
  DynRegrSettings(CScriptDoc& doc, CompareBar bar, TermPickers& pickers);

  const ComboList& DefinitionList() const { return combo_; }
  DynRegrModelDef& Definition() { return working_; }
  const DynRegrModelDef& Definition() const { return working_; }
  const std::string& CurrentName() const { return currentName_; }
  const std::map<std::string, DynRegrModelDef>& WorkingDefinitions() const { return definitions_; }
  const std::set<int>& Users() const { return users_; }
  const std::string& SavedModifierText() const { return savedModifier_; }

  // The three lists as the controls show them; the model list's tooltip per entry.
  const std::vector<CheckListEntry>& ModelList() const { return modelList_; }
  const std::map<int, std::string>& ModelTips() const { return modelTips_; }
  const std::vector<std::string>& ExplanatoryList() const { return explanatory_; }
  const std::vector<std::string>& SystemList() const { return system_; }
  // The tooltip of a variable list's entry: its variable's description ("&" as blanks).
  std::string VariableTip(const std::string& entryText) const;
  bool AutomaticDynamics() const { return automaticDynamics_; }
  bool ExtendAutomatically() const { return extendAutomatically_; }

  // The controls' values read back: description, extend automatically, automatic dynamics
  // and the model list's check marks (the list as shown).
  void ReadControls(std::string description, bool extend, bool automatic,
                    const std::vector<CheckListEntry>& model);

  // --- The definition (its list, the switches, Optimize Dynamics, Apply) ------------------
  void OnDefinitionSelected(int entry);
  // The description, a check mark or extend automatically changed.
  void OnDefinitionChanged();
  void OnAutomaticDynamics();
  // Fits a copy of the item on a temporary definition that searches the dynamics, and takes
  // the terms the search chose; false when the fit gave no regression (the messages shown).
  bool OnOptimizeDynamics();
  bool ApplyDefinition();
  bool CanApply() const;
  bool IsEnabled(int control) const;

  // --- The term lists -----------------------------------------------------------------------
  void AddExplanatoryVariables(const std::vector<int>& selected);
  void AddSystemVariable(int selected, bool allPeriods);
  // The model list's menu for the entry under the mouse (-1: none), which the term commands
  // then work on.
  MenuModel ModelListMenu(int hotEntry);
  // The explanatory list's menu; the system list's for the entry at the mouse.
  static MenuModel ExplanatoryMenu();
  MenuModel SystemMenu(int entryAtMouse) const;
  // A command of the menus; false for a command that is not the lists'.
  bool OnCommand(int command);
  void SetTermLag(int lag);
  void SetTermTransform(double power);
  void OnEditTerm();
  void OnRemoveTerm();
  void OnClearTerms();
  // Command 2860: the terms of a regression script the planner chooses.
  void OnLoadScript();
  // The script's lines into the terms (refused lines into the messages), automatic dynamics
  // off.
  void LoadScriptLines(const std::vector<std::string>& lines);

  int GetModelType() const override;
  void ShowModel() override;
  std::optional<SettingsRefusal> ReadModelFromControls() override;

 private:
  std::string NewName() const;
  void SetUsers(const std::string& name);
  void FillDefinitionCombo();
  void FillVariableLists();
  void RefreshModelList();
  void ReadTermsFromList();
  void UpdateControls();
  void UpdateTermTooltips();
  void SaveAs();
  void Delete();
  TermCalendar Calendar() const;
  TermSet PresentTerms() const;
  void AppendTerm(const DynRegrTermSpec& term);
  bool ContextValid() const;
  // The definition's term that the model list's entry shows; the term count for none.
  std::size_t TermOfEntry(int entry) const;
  // The sign questions of the variable the term names: positive, non-negative, no zero.
  std::optional<std::array<bool, 3>> ValueSigns(const DynRegrTermSpec& term) const;
  void EditLagMenu(MenuModel& menu, const DynRegrTermSpec& term) const;
  void EditTransformMenu(MenuModel& menu, const DynRegrTermSpec& term) const;
  std::vector<int> FailingUsers() const;
  void PutBack(bool hadBackup, const DynRegrModelDef& backup);

  TermPickers& pickers_;
  std::string savedModifier_;
  std::map<std::string, DynRegrModelDef> definitions_;
  std::string currentName_;
  DynRegrModelDef saved_;
  DynRegrModelDef working_;
  std::set<int> users_;
  ComboList combo_;
  std::vector<CheckListEntry> modelList_;
  std::map<int, std::string> modelTips_;
  std::vector<std::string> explanatory_;
  std::vector<std::string> system_;
  std::map<std::string, std::string> descriptions_;
  bool automaticDynamics_ = true;
  bool extendAutomatically_ = false;
  int contextIndex_ = -1;
  std::string scriptFolder_;
};

} // namespace vantrel::ui
