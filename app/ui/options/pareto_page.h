// The Pareto page of the Options sheet (dialog 189): which volume weighs each series (its last
// history periods, a window of its forecasts), at which level and in which units, and how the
// A, B and C groups are cut (by share of volume, number of series or percentage of series).
// While the planner edits, the page weighs the series of the chosen level itself and shows
// the resulting group sizes as the tooltips of the group fields; an edit that would leave the
// C group negative is undone with a beep. The page keeps its own copy of the Pareto block;
// it reaches the document through ApplyToDocument after OK.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/core/settings/option_blocks.h"
#include "app/ui/options/control_tips.h"
#include "app/ui/options/option_combos.h"
#include "app/ui/options/options_page.h"

namespace vantrel::ui {

inline constexpr int kParetoPageId = 189;
inline constexpr int kIdParetoUseHistory = 1289;
inline constexpr int kIdParetoHistoryPeriodsLabel = 4011;
inline constexpr int kIdParetoHistoryPeriods = 1599;
inline constexpr int kIdParetoHistoryPeriodsSpin = 1851;
inline constexpr int kIdParetoUseForecast = 1288;
inline constexpr int kIdParetoFirstForecastLabel = 4012;
inline constexpr int kIdParetoFirstForecast = 1588;
inline constexpr int kIdParetoFirstForecastSpin = 1845;
inline constexpr int kIdParetoLastForecastLabel = 4013;
inline constexpr int kIdParetoLastForecast = 1587;
inline constexpr int kIdParetoLastForecastSpin = 1844;
inline constexpr int kIdParetoLevelLabel = 4014;
inline constexpr int kIdParetoLevel = 1466;
inline constexpr int kIdParetoUnitsLabel = 2030;
inline constexpr int kIdParetoUnits = 1356;
inline constexpr int kIdParetoSeriesCountLabel = 4015;
inline constexpr int kIdParetoSeriesCount = 1664;
inline constexpr int kIdParetoZeroGroup = 1162;
inline constexpr int kIdParetoByVolume = 1057;
inline constexpr int kIdParetoByNumber = 1054;
inline constexpr int kIdParetoByPercent = 1056;
inline constexpr int kIdParetoAVolume = 1552;
inline constexpr int kIdParetoAVolumeSpin = 1819;
inline constexpr int kIdParetoBVolume = 1561;
inline constexpr int kIdParetoBVolumeSpin = 1825;
inline constexpr int kIdParetoCVolume = 1571;
inline constexpr int kIdParetoACount = 1550;
inline constexpr int kIdParetoACountSpin = 1817;
inline constexpr int kIdParetoBCount = 1559;
inline constexpr int kIdParetoBCountSpin = 1823;
inline constexpr int kIdParetoCCount = 1569;
inline constexpr int kIdParetoAPercent = 1551;
inline constexpr int kIdParetoAPercentSpin = 1818;
inline constexpr int kIdParetoBPercent = 1560;
inline constexpr int kIdParetoBPercentSpin = 1824;
inline constexpr int kIdParetoCPercent = 1570;
// The labels of the group fields: A, B and C of each column.
inline constexpr int kIdParetoGroupLabels[3][3] = {
    {4021, 4022, 4023}, {4024, 4025, 4026}, {4027, 4028, 4029}};

// The size and the share of volume of one group of the preview.
struct ParetoGroupSize {
  int count = 0;
  double share = 0.0; // of the level's total volume, 0..1
};
// A, B and C as the preview cuts them.
using ParetoGroups = std::array<ParetoGroupSize, 3>;

// The groups the block cuts from the volumes of a level's series (given in ascending order),
// walking the series from the largest volume down. The C count is what A, B and the
// zero-volume series (when they form a group of their own) leave of the series.
ParetoGroups PreviewParetoGroups(const std::vector<double>& ascendingVolumes, const ParetoOptions& block,
                                 int zeroCount);

// The series of the level in use and their volumes under the working block.
struct ParetoMeasure {
  int level = -1;
  std::vector<int> series;
  std::vector<double> volumes; // ascending; equal volumes in the order of the series
  int zeroCount = 0;
  double total = 0.0;
  int SeriesCount() const { return static_cast<int>(series.size()); }
};

class CTabPareto final : public OptionsPage {
 public:
  CTabPareto(PropertyPageBase& base, OptionCombos& combos, ControlTips& tips);

  const ParetoOptions& Block() const { return block_; }
  const ParetoMeasure& Measure() const { return measure_; }
  int UnitsIndex() const { return unitsIndex_; }
  // The groups of the last preview.
  const ParetoGroups& Groups() const { return groups_; }

  // Every change: a new level is weighed again, a new weighting basis (never without history
  // and forecasts both) recomputes the volumes, and an edit that leaves C negative is undone
  // with a beep; then the preview and the enabling.
  void OnChange() override;
  // A number that cannot be read, naming its field; without data, also a group outside its
  // range (32856) or groups that leave C outside 0..100 (32857).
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
  struct Reading {
    ParetoOptions block;
    std::optional<PageRefusal> refused;
  };
  // The block as the controls show it: unreadable numbers keep the block's values and give
  // the first refusal.
  Reading Read() const;
  // The block into the controls: every field, or only those that show another number.
  void WriteBlock(bool everyField);
  void WriteGroupsRest();
  void MeasureLevel();
  void RecomputeVolumes();
  void ShowPreview();
  bool LeavesCNegative(const ParetoOptions& block) const;
  int CountedSeries(const ParetoOptions& block) const;

  OptionCombos& combos_;
  ControlTips& tips_;
  ParetoOptions block_;
  ParetoOptions volumesBasis_; // the basis the volumes were computed with
  int unitsIndex_ = 0;
  ParetoMeasure measure_;
  ParetoGroups groups_{};
};

} // namespace vantrel::ui
