// The components page (dialog 153) of a graph window's settings sheet, without a toolkit:
// the layout (time series or year over year, applied at once), the periods or years shown,
// grid lines, ancestors, events and outliers, the window, chart and axis titles, the
// attributes the window filters by, and the value scale (automatic, including zero, or a
// custom minimum and maximum, kept per item or, for a multi-item graph, with the window).
// Apply writes through to the document; Cancel goes back to the page base's snapshots, which
// each Apply renews.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/ui/dialogs/check_combo.h"
#include "app/ui/graph/graph_property_page.h"

namespace vantrel {
class CItem;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kGraphComponentsPageId = 153;
inline constexpr int kIdGcTimeSeries = 2047;
inline constexpr int kIdGcYearOverYear = 2082;
inline constexpr int kIdGcAllPeriods = 1029;
inline constexpr int kIdGcPeriods = 1638;
inline constexpr int kIdGcPeriodsSpin = 1913;
inline constexpr int kIdGcPeriodsLabel = 1990;
inline constexpr int kIdGcYears = 2741;
inline constexpr int kIdGcYearsSpin = 2742;
inline constexpr int kIdGcYearsLabel = 2743;
inline constexpr int kIdGcGrid = 2739;
inline constexpr int kIdGcAncestors = 2740;
inline constexpr int kIdGcEvents = 1791;
inline constexpr int kIdGcOutliers = 2749;
inline constexpr int kIdGcWindowTitle = 3127;
inline constexpr int kIdGcXLabel = 2079;
inline constexpr int kIdGcYLabel = 2086;
inline constexpr int kIdGcChartTitle = 1458;
inline constexpr int kIdGcVariableName = 1477;
inline constexpr int kIdGcClear = 1311;
inline constexpr int kIdGcFilterLabel = 1984;
inline constexpr int kIdGcFilter = 1349;
inline constexpr int kIdGcAutomatic = 2085;
inline constexpr int kIdGcIncludeZero = 2088;
inline constexpr int kIdGcCustom = 2087;
inline constexpr int kIdGcMinimum = 2090;
inline constexpr int kIdGcMaximum = 2089;
inline constexpr int kIdGcAllItems = 2744;
// The page's group boxes and the labels in front of its edits.
inline constexpr int kIdGcLayoutGroup = 3140;
inline constexpr int kIdGcShowGroup = 3141;
inline constexpr int kIdGcTitlesGroup = 3142;
inline constexpr int kIdGcScaleGroup = 3143;
inline constexpr int kIdGcWindowTitleLabel = 3144;
inline constexpr int kIdGcXLabelLabel = 3145;
inline constexpr int kIdGcYLabelLabel = 3146;
inline constexpr int kIdGcChartTitleLabel = 3147;
inline constexpr int kIdGcMinimumLabel = 3148;
inline constexpr int kIdGcMaximumLabel = 3149;
inline constexpr int kIdsScaleMinMaxMismatch = 32862;
inline constexpr int kGraphYearsMax = 10;

struct GraphPageTooltip {
  int controlId = 0;
  int stringId = 0;
};
// The components page's tooltips by control.
inline constexpr GraphPageTooltip kGraphComponentsTooltips[] = {
    {kIdGcXLabel, 33982},       {kIdGcYLabel, 33983},      {kIdGcChartTitle, 33977},
    {kIdGcVariableName, 33981}, {kIdGcTimeSeries, 33968},  {kIdGcYearOverYear, 33952},
    {kIdGcAllPeriods, 33962},   {kIdGcPeriods, 33969},     {kIdGcYears, 33969},
    {kIdGcAutomatic, 33956},    {kIdGcIncludeZero, 33958}, {kIdGcCustom, 33957},
    {kIdGcMinimum, 33960},      {kIdGcMaximum, 33959}};

class CGraphComponentsDlg final : public CGraphPropertyPage {
 public:
  CGraphComponentsDlg(PropertyPageBase& base, int viewKind);

  // The controls filled and enabled; the page is ready.
  void OnInitDialog();
  // A control of the page changed (nothing until the page is ready).
  void SetModifiedIfReady();
  // The time-series or year-over-year radio: the page applies at once.
  void OnLayoutRadio();
  // Empties the axis and chart titles.
  void OnClear();
  // The label options become the defaults of new graphs.
  void OnSetAsDefault();
  // Enter in the minimum or maximum: a value not below (above) the other is refused with
  // string 32862, the old value comes back and the focus goes to the field.
  std::optional<PageRefusal> ValidateYMinimum();
  std::optional<PageRefusal> ValidateYMaximum();
  // The first edit whose text is no number (the sheet's OK and Apply stay open on it), or a
  // minimum that is not below the maximum.
  std::optional<PageRefusal> RefusedInput() const;
  // Everything the page shows written to the document (see the file comment); true.
  bool OnApply();
  void OnSetActive() { Refresh(); }
  // Cancel: the item's value scale as the last Apply (or the opening) left it; the options
  // go back through the page base.
  void OnCancel();
  // Whether an Apply gave the window another title since the last call.
  bool TakeTitleChange();
  // Whether the page applied at least once.
  bool Applied() const { return applied_; }

  // The filter attributes as the check combo lists them.
  CheckComboModel& Attributes() { return attributes_; }
  bool AttributesEnabled() const { return !attributeNames_.empty(); }
  const std::set<std::string>& AttributeWorkingSet() const { return workingAttributes_; }
  int SpinMaximum() const { return spinMaximum_; }
  bool YearOverYear() const { return yearOverYear_; }
  double YMinimum() const { return yMinimum_; }
  double YMaximum() const { return yMaximum_; }

 private:
  ItemGraphScale* ItemScale() const;
  void LoadScale();
  void StoreScale();
  void ReadControls();
  void WriteControls();
  void Refresh();
  void UpdateSpinMaximum(const CItem* item);
  void EnableControls(const CItem* item);
  void OnPageModified();
  std::optional<PageRefusal> Validate(int editId, double& value, bool minimum);
  std::optional<double> ReadNumber(int editId) const;

  bool yearOverYear_ = false;
  bool events_ = false;
  bool outliers_ = false;
  bool grid_ = false;
  bool ancestors_ = false;
  bool automatic_ = true;
  bool includeZero_ = false;
  bool custom_ = false;
  double yMinimum_ = 0.0;
  double yMaximum_ = 1000.0;
  std::string windowTitle_;
  std::vector<std::string> attributeNames_;
  std::set<std::string> workingAttributes_;
  CheckComboModel attributes_;
  int spinMaximum_ = 0;
  std::optional<ItemGraphScale> scaleSnapshot_;
  bool titleChanged_ = false;
  bool applied_ = false;
};

} // namespace vantrel::ui
