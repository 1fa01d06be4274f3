// The regression details page of the forecast report's settings sheet (dialog 216): which
// coefficient statistics the model details print for regression models, their decimals, the
// test batteries and the correlation and covariance matrices. The boxes are editable under
// the custom style with model details in the report; the decimals always.
#pragma once

#include <optional>
#include <vector>

#include "app/ui/report_settings/report_sheet_page.h"

namespace vantrel::ui {

inline constexpr int kRegressionPageId = 216;
inline constexpr int kIdSignificance = 2806;
inline constexpr int kIdSignificancePercentile = 2809;
inline constexpr int kIdSignificanceLevel = 2812;
inline constexpr int kIdMatricesDecimalsLabel = 2826;

class CTabSetRegression final : public ReportSheetPage {
 public:
  explicit CTabSetRegression(PropertyPageBase& base);
  void Init() override;
  // Checks every coefficient box and significance, or clears them when all are checked; a
  // significance without a radio chosen gets the percentile.
  void ToggleAll() override;
  std::optional<PageRefusal> RefusedEdit() const override;

 protected:
  void Load() override;
  void Save() override;
  void UpdateControls() override;
  std::vector<ReportField> Fields() const override;
  static bool AllChecked();
};

} // namespace vantrel::ui
