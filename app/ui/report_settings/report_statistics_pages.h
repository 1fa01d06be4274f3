// The within-sample and out-of-sample statistics pages of the forecast report's settings
// sheet (dialogs 195 and 193): one check row per statistic, its check box showing or hiding
// the column (the sign of its Cols option) and its edit the decimals (its Precision option,
// 0 to 14); the column's width stays as it was.
#pragma once

#include <optional>
#include <vector>

#include "app/ui/report_settings/report_sheet_page.h"

namespace vantrel::ui {

inline constexpr int kWithinSamplePageId = 195;
inline constexpr int kHoldoutPageId = 193;
inline constexpr int kIdCumulativeRolling = 1067;

// One statistic: its check box, edit and spin, its two options and the tooltip of its box.
struct StatisticRow {
  int checkId = 0;
  int editId = 0; // 0: the statistic has no decimals
  int spinId = 0;
  ReportField cols = nullptr;
  ReportField precision = nullptr;
  int tooltip = 0;
};

class StatisticsPage : public ReportSheetPage {
 public:
  StatisticsPage(PropertyPageBase& base, int dialogId, ReportField sectionSwitch,
                 std::vector<StatisticRow> rows);
  void Init() override;
  void ToggleAll() override;
  std::optional<PageRefusal> RefusedEdit() const override;
  std::vector<PageTooltip> Tooltips() const override;

 protected:
  void Load() override;
  void Save() override;
  void UpdateControls() override;
  std::vector<ReportField> Fields() const override;
  bool StartsModified() const override { return false; }
  // Boxes of the page besides the rows, each storing 1 or 0.
  virtual std::vector<std::pair<int, ReportField>> OtherBoxes() const { return {}; }
  bool AllChecked() const;

 private:
  ReportField sectionSwitch_;
  std::vector<StatisticRow> rows_;
  bool rowsAdded_ = false;
};

class CTabSetWithinSample final : public StatisticsPage {
 public:
  explicit CTabSetWithinSample(PropertyPageBase& base);
  void Init() override;

 protected:
  std::vector<ReportField> DefaultFields() const override;
  void BeforeApply() override;
};

class CTabSetHoldoutStats final : public StatisticsPage {
 public:
  explicit CTabSetHoldoutStats(PropertyPageBase& base);

 protected:
  std::vector<std::pair<int, ReportField>> OtherBoxes() const override;
  std::vector<ReportField> Fields() const override;
};

// The statistics of the two pages in the order they stand.
const std::vector<StatisticRow>& WithinSampleStatistics();
const std::vector<StatisticRow>& HoldoutStatistics();

} // namespace vantrel::ui
