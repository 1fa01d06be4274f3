// The history and forecast row pages of the forecast report's settings sheet (dialogs 192
// and 191): which rows each section prints and which summary statistics go with them. The
// rows are editable under the custom style with their section on; the statistics also need a
// row they summarise.
#pragma once

#include <utility>
#include <vector>

#include "app/ui/report_settings/report_sheet_page.h"

namespace vantrel::ui {

inline constexpr int kHistoricPageId = 192;
inline constexpr int kForecastPageId = 191;

// A page of check boxes, each storing 1 or 0: its main rows, the statistics that follow them
// and the rows the control update leaves alone.
class RowsPage : public ReportSheetPage {
 public:
  using Boxes = std::vector<std::pair<int, ReportField>>;
  RowsPage(PropertyPageBase& base, int dialogId, ReportField sectionSwitch, Boxes rows, Boxes statistics,
           Boxes others);
  void ToggleAll() override;

 protected:
  void Load() override;
  void Save() override;
  void UpdateControls() override;
  std::vector<ReportField> Fields() const override;
  // Whether the statistics have a row to summarise.
  virtual bool StatisticsHaveRow() const = 0;
  bool AllChecked() const;

 private:
  Boxes AllBoxes() const;
  ReportField sectionSwitch_;
  Boxes rows_;
  Boxes statistics_;
  Boxes others_;
};

class CTabSetHistoric final : public RowsPage {
 public:
  explicit CTabSetHistoric(PropertyPageBase& base);

 protected:
  bool StatisticsHaveRow() const override;
};

class CTabSetForecast final : public RowsPage {
 public:
  explicit CTabSetForecast(PropertyPageBase& base);

 protected:
  bool StatisticsHaveRow() const override;
};

} // namespace vantrel::ui
