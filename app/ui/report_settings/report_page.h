// The report page of the forecast report's settings sheet (dialog 194): the report style
// (forecast only, basic, standard, complete, custom) and the sections of the report. Only the
// custom style lets the sections be chosen; the graph box stays editable under every style.
#pragma once

#include <vector>

#include "app/ui/report_settings/report_sheet_page.h"

namespace vantrel::ui {

inline constexpr int kReportPageId = 194;
inline constexpr int kIdStyleForecastOnly = 1707;
inline constexpr int kIdStyleBasic = 1704;
inline constexpr int kIdStyleStandard = 1723;
inline constexpr int kIdStyleComplete = 1705;
inline constexpr int kIdStyleCustom = 1706;
inline constexpr int kIdExpertAnalysis = 1709;
inline constexpr int kIdWithinSampleStats = 1720;
inline constexpr int kIdModelDetails = 1714;
inline constexpr int kIdModelDetailsAbbreviated = 1721;
inline constexpr int kIdModelDetailsComplete = 1722;
inline constexpr int kIdHistorySection = 1713;
inline constexpr int kIdForecastSection = 1711;
inline constexpr int kIdConvertedSection = 1708;
inline constexpr int kIdExternalRowsSection = 1710;
inline constexpr int kIdSafetyStockSection = 1718;
inline constexpr int kIdOutliersSection = 1715;
inline constexpr int kIdOutOfSampleSection = 1717;
inline constexpr int kIdOverridesSection = 1716;
inline constexpr int kIdIncludeGraph = 1712;

class CTabSetReport final : public ReportSheetPage {
 public:
  explicit CTabSetReport(PropertyPageBase& base);
  std::vector<PageTooltip> Tooltips() const override;

 protected:
  void Load() override;
  void Save() override;
  void UpdateControls() override;
  std::vector<ReportField> Fields() const override;
  std::vector<ReportField> ComparedFields() const override;
};

} // namespace vantrel::ui
