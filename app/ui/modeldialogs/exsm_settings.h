// The exponential-smoothing settings of the active item: automatic selection, one of the four
// named forms, or a custom form of trend and seasonality with the weights estimated or fixed
// by the planner. Fixed weights are checked against their ranges before anything is applied.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/ui/modeldialogs/model_settings_base.h"

namespace vantrel::ui {

inline constexpr int kExSmDialogId = 179;

// Control ids of the dialog.
inline constexpr std::array<int, 6> kExSmFormIds = {1013, 1800, 1472, 2075, 2630, 1364};
inline constexpr std::array<int, 5> kExSmTrendIds = {1538, 2054, 1508, 1371, 1448};
inline constexpr std::array<int, 4> kExSmSeasonIds = {1536, 1741, 1001, 1530};
inline constexpr std::array<int, 3> kExSmEventIds = {2078, 1002, 1531};
inline constexpr int kExSmOptimise = 1675;
inline constexpr int kExSmLevelWeight = 1495;
inline constexpr int kExSmTrendWeight = 2053;
inline constexpr int kExSmDampingWeight = 1370;
inline constexpr int kExSmSeasonWeight = 1740;
inline constexpr int kExSmEventWeight = 1441;

enum class ExSmForm { Automatic, Simple, Holt, Winters, ConstantLevel, Custom };
enum class ExSmTrend { None, Automatic, Linear, Damped, Exponential };
enum class ExSmSeason { None, Automatic, Additive, Multiplicative };
// The event-index radios; Unticked is the state where none of the three is ticked.
enum class ExSmEvents { Automatic, Additive, Multiplicative, Unticked };

// What the controls hold: the radio groups, the optimisation switch and the weights as typed.
struct ExSmFields {
  ExSmForm form = ExSmForm::Automatic;
  ExSmTrend trend = ExSmTrend::Automatic;
  ExSmSeason season = ExSmSeason::Automatic;
  bool optimise = true;
  std::string level;
  std::string trendWeight;
  std::string damping;
  std::string seasonal;
  std::string events;
  ExSmEvents eventIndex = ExSmEvents::Automatic;
};

// The range of a weight and the message its refusal shows.
struct WeightRange {
  double low;
  double high;
  int message;
};

// The form letters of the radio groups ('*' automatic).
char TrendLetter(ExSmTrend trend);
char SeasonLetter(ExSmSeason season);
// The event letter of an item with events: with seasonality the events follow its letter,
// without it the event radios give it; nothing ticked keeps the current letter.
char EventLetter(ExSmSeason season, ExSmEvents events, char current);

// Checks one weight as typed: unreadable text or a value outside [low, high] (bounds
// included) is refused with the range's message naming both bounds.
std::optional<std::string> CheckWeight(const std::string& text, const WeightRange& range,
                                       const std::string& field);

class ExSmSettings final : public CSettingsDlg {
 public:
  ExSmSettings(CScriptDoc& doc, CompareBar bar);

  ExSmFields& Fields() { return fields_; }
  const ExSmFields& Fields() const { return fields_; }
  bool HasEvents() const { return hasEvents_; }

  // Switches optimisation; switching it off clamps the shown level (and trend) weight into
  // the weights' range first.
  void SetOptimise(bool on);
  // Whether the control may be used with the fields as they are.
  bool IsEnabled(int control) const;
  // The weight's tooltip: its range. Without optimisation the damping or growth factor has
  // the range of the trend chosen, and none without a damped or exponential trend.
  std::string WeightTip(int control) const;

  int GetModelType() const override { return 1; }
  void ShowModel() override;
  std::optional<SettingsRefusal> ReadModelFromControls() override;

  // Reads and checks the controls, fits the working copy and applies its modifier text; the
  // fitted weights are shown afterwards. A refusal changes nothing.
  std::optional<SettingsRefusal> ApplyModel();
  // Apply is enabled until the model the controls describe has been applied.
  bool CanApply() const { return appliedModel_.empty() || ModelText() != appliedModel_; }

 private:
  void ShowWeights();
  std::optional<SettingsRefusal> CheckFixedWeights() const;
  ExSmFields fields_;
  bool hasEvents_ = false;
  std::string appliedModel_;
};

} // namespace vantrel::ui
