// The Overrides page of the Options sheet (dialog 188): the override editor's mode, its
// number of override rows, spreading to child items, the history periods shown and the
// year-over-year display, and the length of the time fence. The page keeps its own copy of
// the values; they reach the document through ApplyToDocument after OK.
#pragma once

#include <optional>
#include <vector>

#include "app/ui/options/options_page.h"

namespace vantrel::ui {

inline constexpr int kOverridesPageId = 188;
inline constexpr int kIdStandardMode = 3672;
inline constexpr int kIdOverrideMode = 1681;
inline constexpr int kIdIncrementalMode = 3671;
inline constexpr int kIdOverrideRowsLabel = 4011;
inline constexpr int kIdOverrideRows = 1631;
inline constexpr int kIdOverrideRowsSpin = 1904;
inline constexpr int kIdAllowDisaggregate = 1028;
inline constexpr int kIdHistoryPeriodsLabel = 4012;
inline constexpr int kIdHistoryPeriods = 1599;
inline constexpr int kIdHistoryPeriodsSpin = 1851;
inline constexpr int kIdYearOverYearHistory = 3254;
inline constexpr int kIdTimeFenceGroup = 2025;
inline constexpr int kIdTimeFenceLabel = 2024;
inline constexpr int kIdTimeFence = 1662;
inline constexpr int kIdTimeFenceSpin = 1936;

struct OverrideValues {
  bool standardMode = false;
  bool incrementalMode = false;
  int overrideRows = 1; // as shown: without the collaboration row
  bool allowDisaggregate = false;
  int historyPeriods = 1;
  bool yearOverYearHistory = false;
  int timeFence = 1;
};

class CTabOverrides final : public OptionsPage {
 public:
  explicit CTabOverrides(PropertyPageBase& base);

  const OverrideValues& Values() const { return values_; }
  void OnChange() override;
  // A number that cannot be read, or a number of override rows outside 1..10.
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
  // The time fence runs from 1 to the document's horizon.
  SpinRange TimeFenceRange() const;
  // The stored number of override rows: the shown one and the collaboration row.
  int StoredRows() const;
  // The project's overrides may not survive a change of the standard mode: the planner is
  // told once per change.
  void WarnOfModeChange();

  OverrideValues values_;
  bool openedStandard_ = false;
  bool warnedStandard_ = false; // the standard mode's state the last warning was for
};

} // namespace vantrel::ui
