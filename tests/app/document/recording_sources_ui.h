// A main window's side of the Data Sources command that records, in order, what the command
// asks of it: each readiness step answers as the test set it, and the dialog does what the
// test's `onDialog` does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/document/document/seams/data_sources_ui.h"

namespace vantrel::testing {

class RecordingSourcesUi : public DataSourcesUi, public DataSourceManagerWindow {
 public:
  bool CloseEventManagementWindows() override { return Step("events", eventsClose); }
  bool CloseProductMappingDialog() override { return Step("mapping", mappingCloses); }
  bool CommitPendingOverrides() override { return Step("commit", commitsAll); }
  bool IsCompareForecastsBarShown() const override { return barShown; }
  const CItem* ComparisonItem() const override { return nullptr; }
  void DetachCompareForecastsBar() override { calls.push_back("detach"); }
  void ShowDataSourceDialog(CScriptDoc& doc) override {
    calls.push_back("dialog");
    if (onDialog) onDialog(doc);
  }
  std::function<void(CScriptDoc&)> onDialog; // what the planner did in the dialog
  void BringViewToTop(int kind) override { calls.push_back("top " + std::to_string(kind)); }
  void RefreshProjectControls() override { calls.push_back("controls"); }
  void ResetProjectViews() override { calls.push_back("reset views"); }
  bool Step(const char* name, bool result) {
    calls.emplace_back(name);
    return result;
  }
  bool eventsClose = true, mappingCloses = true, commitsAll = true, barShown = false;
  std::vector<std::string> calls;
};

} // namespace vantrel::testing
