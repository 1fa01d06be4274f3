// The Performance page of the Options sheet (dialog 190): what the expert selection leaves
// out, the manual forecast and override modes, loading the archive when the project opens,
// how many forecast origins the archive keeps, the default scope of global reports and the
// preferred hierarchy level. Several boxes show the negation of their option. The page keeps
// its own copy of the values; they reach the document through ApplyToDocument after OK.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/ui/options/option_combos.h"
#include "app/ui/options/options_page.h"

namespace vantrel::ui {

inline constexpr int kPerformancePageId = 190;
inline constexpr int kIdLeaveOutArima = 1703;
inline constexpr int kIdLeaveOutSeasonalSimplification = 1445;
inline constexpr int kIdLeaveOutConstantLevel = 1443;
inline constexpr int kIdLeaveOutMachineLearning = 1444;
inline constexpr int kIdManualForecastMode = 1014;
inline constexpr int kIdManualOverrideMode = 1521;
inline constexpr int kIdLoadArchiveAtOpen = 1076;
inline constexpr int kIdRetainOrigins = 1037;
inline constexpr int kIdRetainedOrigins = 1544;
inline constexpr int kIdRetainedOriginsSpin = 1811;
inline constexpr int kIdDefaultScoping = 2356;
inline constexpr int kIdPreferredLevel = 2357;
inline constexpr int kIdPreferredLevelLabel = 3110;
inline constexpr int kScopingPreferredLevel = 15;

struct PerformanceValues {
  bool leaveOutArima = false;
  bool leaveOutSeasonalSimplification = false;
  bool leaveOutConstantLevel = false;
  bool leaveOutMachineLearning = false;
  bool manualForecastMode = false;
  bool manualOverrideMode = false;
  bool loadArchiveAtOpen = false;
  bool retainOrigins = false;
  int retainedOrigins = 0;
  int defaultScoping = 0;
  int preferredLevel = -1; // the level in use as a position in the hierarchy's current order
};

// The options of the page in their stored form (the negated boxes negated back, the retention
// with its sign).
struct PerformanceOptions {
  std::int32_t QuickMode = 0;
  std::int32_t UseSeasSimp = 0;
  std::int32_t ExpTryConstLevel = 0;
  std::int32_t ExpTryMachLearn = 0;
  std::int32_t AutoRecalc = 0;
  std::int32_t ManualOverride = 0;
  std::int32_t DeferLoadZELTCache = 0;
  std::int32_t ArchivedOriginsToRetain = 0;
  std::int32_t DefaultScoping = 0;
  bool operator==(const PerformanceOptions&) const = default;
};

PerformanceOptions StoredPerformanceOptions(const _inivalex& options);

class CTabPerformance final : public OptionsPage {
 public:
  CTabPerformance(PropertyPageBase& base, OptionCombos& combos);

  const PerformanceValues& Values() const { return values_; }
  // The values as the options store them.
  PerformanceOptions Stored() const;
  // A number of retained origins that is no whole number.
  std::optional<PageRefusal> RefusedInput() const override;
  std::optional<PageRefusal> RefusedOnLeave() const override { return RefusedInput(); }
  void ApplyToDocument() override;
  void SetAsDefault() override;
  bool SetAsDefaultEnabled() const override;
  std::vector<PageTooltip> Tooltips() const override;

 protected:
  void Load() override;
  void Save() override;
  void UpdateControls() override;

 private:
  // The preferred level is offered with its setting or the debug keys.
  bool PreferredLevelOffered() const;

  OptionCombos& combos_;
  PerformanceValues values_;
};

} // namespace vantrel::ui
