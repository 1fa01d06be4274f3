// The component model settings: the project's named component models (a starting level, a
// trend to a target, seasonal and event indexes) and the one the active item uses. Every
// change recomputes the component values on the working copy of the item; nothing reaches the
// project before Apply, except Save As (which stores at once) and Delete.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/items/model_definitions.h"
#include "app/ui/dialogs/list_fill.h"
#include "app/ui/item_dialogs/edit_values.h"
#include "app/ui/modeldialogs/model_settings_base.h"

namespace vantrel::ui {

inline constexpr int kCompModelDialogId = 178;

// Control ids of the dialog.
inline constexpr int kCompDefinitionList = 1351;
inline constexpr int kCompDescription = 1388;
inline constexpr int kCompStartType = 1354;
inline constexpr int kCompStartValue = 1655;
inline constexpr int kCompTrendType = 1355;
// The target radios by CustomTrendType (slope, end point, percent, total, current year) and
// the edit of each.
inline constexpr int kCompTargetRadios[] = {1262, 1115, 1226, 1068, 1070};
inline constexpr int kCompTargetEdits[] = {1651, 1576, 1636, 1567, 1568};
inline constexpr int kCompSeasonalKind = 1353;
inline constexpr int kCompSeasonalList = 1516;
inline constexpr int kCompSchedule = 1352;
inline constexpr int kCompEventKind = 1347;
inline constexpr int kCompEventList = 1511;
inline constexpr int kCompHelperEntry = -10006;
inline constexpr double kSeasonalIndexFloor = 0.000001;

// What the controls hold: the lists' chosen item data (-1: nothing chosen), the target radio
// that is checked (-1: none) and the edits' texts.
struct CompFields {
  std::string description;
  int startType = -1;
  std::string startValue;
  int trendType = -1;
  int target = -1;
  std::string targets[5];
  int seasonalKind = -1;
  int schedule = -1;
  int eventKind = -1;
};

// A row of an index list: the label, the index as shown and the period (seasonal rows).
struct IndexRow {
  std::string label;
  std::string value;
  int period = 0;
  bool operator==(const IndexRow&) const = default;
};

class CompModelSettings final : public CSettingsDlg {
 public:
  CompModelSettings(CScriptDoc& doc, CompareBar bar, ValuesEditor& values);

  CompFields& Fields() { return fields_; }
  const CompModelDef& Definition() const { return working_; }
  CompModelDef& Definition() { return working_; }
  const std::string& CurrentName() const { return currentName_; }
  const ComboList& DefinitionList() const { return names_; }
  // The fixed lists: starting point, trend, seasonal kinds, event schedules, event kinds.
  const std::vector<ListEntry>& Entries(int control) const;
  const std::vector<IndexRow>& SeasonalRows() const { return seasonalRows_; }
  const std::vector<IndexRow>& EventRows() const { return eventRows_; }
  const std::map<int, double>& AutomaticSeasonalIndexes() const { return automaticSeasonal_; }

  // The fields into the definition (the controls' save direction).
  void ReadControls();
  // The definition into the fields: the radio of its target and the edits' texts.
  void WriteValuesToControls();
  // The linear reference: the definition as an automatic linear trend; nullopt when the
  // computation fails.
  std::optional<CompModelDef> ComputeLinearReference();
  // Converts the trend's targets after the target of the kind (0 to 4) was edited.
  void RecomputeTrend(int kind);
  // Recomputes the definition on the working copy; the message a failure gives, if any.
  std::optional<std::string> ComputeModel();
  // The automatic fit's indexes into the lists, and the fields from the definition.
  void ShowModel() override;
  std::optional<SettingsRefusal> ReadModelFromControls() override;
  int GetModelType() const override;

  // The handlers of the controls.
  void OnTargetChanged(int kind);
  void OnSettingChanged();
  // A definition, New, Save As or Delete; true when the dialog closes (Delete answered Yes).
  bool OnDefinitionSelected(int entry);
  void OnSeasonalKindChanged(int data);
  void OnEventKindChanged(int data);

  void FillSeasonalList(const std::map<int, double>& indexes);
  void FillEventList(const std::map<double, double>& indexes);

  bool IsEnabled(int control) const;
  bool CanApply() const { return !(definitions_ == committed_ && working_ == saved_); }
  // Stores the definition and gives it to the item; a curved custom trend that contradicts
  // its end point or has no slope is refused and nothing is stored.
  std::optional<SettingsRefusal> ApplyDefinition();

 private:
  bool Compute(CompModelDef& definition, std::map<int, double>* forecast, std::map<int, double>* seasonal);
  void FillDefinitionCombo();
  void FillFixedLists();
  void Tell(const std::string& text) const;
  std::string IndexText(double value) const;
  std::string TargetText(int kind) const;
  std::vector<std::string> Names() const;
  void SaveAs();
  bool Delete();

  ValuesEditor& values_;
  CompFields fields_;
  std::map<std::string, CompModelDef> committed_;
  std::map<std::string, CompModelDef> definitions_;
  std::string currentName_;
  CompModelDef saved_;
  CompModelDef working_;
  std::map<int, double> automaticSeasonal_;
  std::map<double, double> automaticEvents_;
  ComboList names_;
  std::map<int, std::vector<ListEntry>> lists_;
  std::vector<IndexRow> seasonalRows_;
  std::vector<IndexRow> eventRows_;
};

} // namespace vantrel::ui
