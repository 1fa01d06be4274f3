// The forecast-by-analogy settings of the active item: the analog (a helper series with
// history) whose profile the item follows, scaled to a launch total over a number of launch
// periods, an optional launch date for an item without history and an optional switch to
// expert selection after a period. The dialog does not refit: it shows the engine's estimate
// of the launch total for the analog chosen.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/model.h"
#include "app/ui/dialogs/data_exchange.h"
#include "app/ui/modeldialogs/model_settings_base.h"

namespace vantrel::ui {

inline constexpr int kAnalogyDialogId = 177;
inline constexpr int kAnalogList = 1006;
inline constexpr int kAnalogExtend = 1042;
inline constexpr int kAnalogAlign = 1027;
inline constexpr int kAnalogEstimate = 1577;
inline constexpr int kAnalogGiveTotal = 1269;
inline constexpr int kAnalogTotal = 1654;
inline constexpr int kAnalogGivePeriods = 1268;
inline constexpr int kAnalogPeriods = 1600;
inline constexpr int kAnalogGiveDate = 1267;
inline constexpr int kAnalogDateLabel = 1422;
inline constexpr int kAnalogDateSpin = 1914;
inline constexpr int kAnalogExpertAfter = 1228;
inline constexpr int kAnalogExpertLabel = 1423;
inline constexpr int kAnalogExpertSpin = 1915;

// What the planner sets; the periods are absolute period numbers.
struct AnalogyFields {
  std::string analog; // the selected entry, empty when none
  bool extend = false;
  bool align = false;
  bool giveTotal = false;
  std::string total;
  bool givePeriods = false;
  int periods = 0;
  bool giveDate = false;
  int launchDate = 0;
  bool expertAfter = false;
  int expertPeriod = 0;
};

// Graph component 45, the analog's profile on the item, in the first graph window: with the
// debug keys on, Apply shows it with its legend entry, and closing the settings hides it
// again; the graph is redrawn each time the component changes.
void ShowAnalogProfile(CScriptDoc& doc);
void HideAnalogProfile(CScriptDoc& doc);

class AnalogySettings final : public CSettingsDlg {
 public:
  AnalogySettings(CScriptDoc& doc, CompareBar bar);

  AnalogyFields& Fields() { return fields_; }
  const AnalogyFields& Fields() const { return fields_; }
  const CModelByAnalogy& Analogy() const { return model_; }
  // The helper series with history that are no explanatory variables, by name.
  const std::vector<std::string>& Analogs() const { return analogs_; }
  // The analog's description and, for an item with history inside the project, the estimated
  // launch total with this analog. With the debug keys on, the lines of DebugTipLines come
  // before the estimate.
  std::string AnalogTip(const std::string& name) const;
  // The estimated launch total ("NA" when there is none) and the tips that follow the model.
  const std::string& EstimateText() const { return estimate_; }
  std::string Tip(int control) const;
  std::string PeriodLabel(int period) const;
  int HistorySpan() const { return span_; }
  SpinRange PeriodsRange() const;
  SpinRange LaunchDateRange() const { return {first_, end_}; }
  SpinRange ExpertRange() const;
  bool IsEnabled(int control) const;
  bool CanApply() const;
  // The analog is named, and its launch periods and the periods lined up with the item's
  // history carry demand; true for an analog the project does not hold.
  bool IsAnalogValid() const;
  // What the last read or show told the planner: a raised launch total, launch periods cut to
  // a short analog (the view sounds the bell).
  std::string TakeNotice() { return std::exchange(notice_, {}); }
  bool TakeCut() { return std::exchange(cut_, false); }

  int GetModelType() const override { return kModelByAnalogy; }
  void ShowModel() override;
  std::optional<SettingsRefusal> ReadModelFromControls() override;
  // Reads the controls without a refit and shows the model again.
  std::optional<SettingsRefusal> OnControlsChanged();

  // Sets the valid model on the working copy and applies the copy's modifier text; an
  // unreadable launch total is refused and nothing is applied.
  std::optional<SettingsRefusal> ApplyModel();

 private:
  const CItem* AnalogItem(const std::string& name) const;
  // Whether the analog will be extended (shorter than the launch periods with extension on),
  // its total and length, its total over the item's history span and the item's own history
  // total and length, a line each.
  std::string DebugTipLines(const CItem& analog) const;
  double Estimate(const CModelByAnalogy& model) const;
  std::string ShownTotal(double total) const;
  void TakeAnalogLength();
  void ReadTotal(double typed);
  void ReadPeriods();

  CModelByAnalogy model_;
  AnalogyFields fields_;
  std::vector<std::string> analogs_;
  std::string estimate_ = "NA";
  std::map<int, std::string> tips_;
  std::string notice_;
  bool cut_ = false;
  bool totalPrepared_ = false;
  bool periodsPrepared_ = false;
  double cachedTotal_ = -9999.0;
  int cachedPeriods_ = -1;
  int shownItem_ = -1;
  int span_ = 0;
  int first_ = 0; // the item's first history period, not before the project's
  int end_ = 0;   // one year after the project's last forecast period
  int lastForecast_ = 0;
};

} // namespace vantrel::ui
