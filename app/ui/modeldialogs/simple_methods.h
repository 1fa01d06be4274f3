// The simple methods of the active item: a moving average of a given or automatic number of
// terms, same as last year plus a percentage or an increment, and a forecast set to a value
// for the whole horizon or from a chosen future period on. The commands that open it start the
// working copy from their own model: a moving average of three terms, plus 10 percent, plus an
// increment of 1, a fixed value of 0, or the item's model as it is.
#pragma once

#include <optional>
#include <string>

#include "app/ui/modeldialogs/model_settings_base.h"

namespace vantrel::ui {

inline constexpr int kSimpleDialogId = 203;
inline constexpr int kSimpleMovingAverage = 1196;
inline constexpr int kSimpleTerms = 1416;
inline constexpr int kSimpleAutoTerms = 1039;
inline constexpr int kSimpleSaly = 1195;
inline constexpr int kSimplePercent = 1194;
inline constexpr int kSimpleIncrement = 1193;
inline constexpr int kSimplePercentage = 1415;
inline constexpr int kSimpleIncrementValue = 1414;
inline constexpr int kSimpleSetForecast = 3128;
inline constexpr int kSimpleValue = 1667;
inline constexpr int kSimpleAfter = 3129;
inline constexpr int kSimplePeriodLabel = 2706;
inline constexpr int kSimplePeriod = 3004;

// Which command opened the dialog: its starting model.
enum class SimpleStart { AsItIs, MovingAverage, PlusPercent, PlusIncrement, FixedValue };

struct SimpleFields {
  bool movingAverage = false;
  bool autoTerms = false;
  std::string terms = "3";
  bool saly = false;
  bool percent = true; // else the increment
  std::string percentage = "10";
  std::string increment = "1";
  bool setForecast = false;
  std::string value = "0";
  int period = 0;
};

class SimpleMethods final : public CSettingsDlg {
 public:
  SimpleMethods(CScriptDoc& doc, CompareBar bar, SimpleStart start);

  SimpleFields& Fields() { return fields_; }
  const SimpleFields& Fields() const { return fields_; }
  // Ticks or unticks a method; the moving average and same as last year exclude each other.
  void Tick(int control, bool on);
  bool IsEnabled(int control) const;
  // The range of the period from which a set forecast applies: the project's last historic
  // period to its last forecast period.
  int FirstPeriod() const;
  int LastPeriod() const;
  std::string PeriodLabel() const;

  int GetModelType() const override { return 14; }
  void ShowModel() override;
  // The text the controls describe: the method's model part, with a set forecast from a
  // future period its dated FIXEDAFT or ZEROAFT, from the last historic period the fixed form.
  std::optional<SettingsRefusal> ReadModelFromControls() override;

  // Reads the controls, fits the working copy and applies its modifier text; a refusal
  // changes nothing.
  std::optional<SettingsRefusal> ApplyModel();
  bool CanApply() const { return appliedModel_.empty() || Described() != appliedModel_; }

 private:
  // The model text and the dated value the controls describe.
  std::string Described() const;
  SimpleFields fields_;
  int fixedAfter_ = -1;
  double fixedValue_ = 0;
  std::string appliedModel_;
};

} // namespace vantrel::ui
