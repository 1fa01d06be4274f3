// The window side of a main frame whose compare-forecasts bar is shown.
#pragma once

#include "app/document/document/data_sources_ui.h"

namespace vantrel::testing {

class CompareBarShown final : public DataSourcesUi {
 public:
  bool CloseEventManagementWindows() override { return true; }
  bool CloseProductMappingDialog() override { return true; }
  bool CommitPendingOverrides() override { return true; }
  bool IsCompareForecastsBarShown() const override { return true; }
  // The comparison copy the bar holds; none unless a test gives one.
  const CItem* ComparisonItem() const override { return comparison; }
  const CItem* comparison = nullptr;
  void DetachCompareForecastsBar() override {}
  void ShowDataSourceDialog(CScriptDoc&) override {}
  void BringViewToTop(int) override {}
  void RefreshProjectControls() override {}
  void ResetProjectViews() override {}
};

} // namespace vantrel::testing
