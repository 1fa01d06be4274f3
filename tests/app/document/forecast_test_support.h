// A recording stand-in for the forecast pipeline's steps: each call is kept as one text in
// call order, the item sets are given by the test, and ForecastItems answers from a queue.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "app/document/document/forecast_steps.h"

namespace vantrel::testing {

inline std::string SetText(const std::set<int>& items) {
  std::string text = "{";
  for (const int i : items) text += (text.size() > 1 ? "," : "") + std::to_string(i);
  return text + "}";
}

class RecordingSteps : public ForecastSteps {
 public:
  std::vector<int> CollectPendingItems() const override { return pending; }
  void AddAffectedItems(int index, std::set<int>& set) const override {
    set.insert(index);
    if (const auto found = affected.find(index); found != affected.end()) {
      set.insert(found->second.begin(), found->second.end());
    }
  }
  void MarkItemsForForecast(const std::vector<int>& items) override {
    calls.push_back("mark " + SetText({items.begin(), items.end()}));
  }
  std::set<int> CollectItemsInScope(int scope) const override {
    return scope == kScopeAllItems ? all : std::set<int>{};
  }
  std::set<int> CollectForecastableItems() const override { return all; }
  std::set<int> CollectForecastChangedItems() const override { return changed; }
  bool AnyEndItemCorrectsOutliers() const override { return correctsOutliers; }
  void PrepareForecastSeries(int mode) override { calls.push_back("prepare " + std::to_string(mode)); }
  void SaveInheritedOverrides() override { calls.push_back("save inherited"); }
  bool ForecastItems(int mode, bool groups, bool endItems) override {
    calls.push_back("forecast items " + std::to_string(mode) + (groups ? " groups" : "") +
                    (endItems ? " ends" : ""));
    if (passResults.empty()) return true;
    const bool result = passResults.front();
    passResults.pop_front();
    return result;
  }
  void RebuildGroupHistories(int) override { calls.push_back("rebuild groups"); }
  void MarkAllForecastable() override { calls.push_back("mark all"); }
  void ReconcileStatForecasts(const std::set<int>& items) override {
    calls.push_back("reconcile stats " + SetText(items));
  }
  void CopySeries(const std::set<int>& items, const std::set<int>& periods, int from, int to) override {
    calls.push_back("copy " + std::to_string(from) + ">" + std::to_string(to) + " " + SetText(items) +
                    (periods.empty() ? " all periods" : ""));
  }
  void ComputeIntegerForecasts(bool statistical) override {
    calls.push_back(statistical ? "integer stat" : "integer final");
  }
  void ComputeAllIntegerForecasts() override { calls.push_back("integer all"); }
  int RestoreBaselineAssignments() override {
    calls.push_back("restore baselines");
    return baselines;
  }
  void RestoreInheritedOverrides(const std::set<int>& items) override {
    calls.push_back("restore inherited " + SetText(items));
  }
  void ReconcileOverrides(const std::set<int>& items, const std::set<int>&) override {
    calls.push_back("reconcile overrides " + SetText(items));
  }
  void ReconcileAllOverrides() override { calls.push_back("reconcile all overrides"); }
  void ResetReconcileSnapshot() override { calls.push_back("reset snapshot"); }
  void LoadArchivedForecasts() override { calls.push_back("load archived"); }
  void ClearArchivedForecasts() override { calls.push_back("clear archived"); }
  void ApplyTimeFences() override { calls.push_back("apply time fences"); }
  int CountIPOverrides() override { return ipOverrides; }
  int CountOriginOverrides(int) override { return originOverrides; }
  bool HasIPOverrides() override { return ipOverrides > 0; }
  int DeleteProjectIPOverrides(int period) override {
    calls.push_back("delete ip overrides before " + std::to_string(period));
    return ipOverrides;
  }
  bool DeleteItemIPOverrides() override {
    calls.push_back("delete item ip overrides");
    return true;
  }
  bool DeleteOriginOverrides(int origin, bool deleteRows) override {
    calls.push_back("delete origin overrides " + std::to_string(origin) + (deleteRows ? "" : " (status 3)"));
    return true;
  }
  bool AddExport(int origin, const std::string& text) override {
    calls.push_back("export " + text + " @" + std::to_string(origin));
    return true;
  }
  bool AddRoadmapStep(int kind) override {
    calls.push_back("roadmap " + std::to_string(kind));
    return true;
  }

  // Only the calls that contain the text.
  std::vector<std::string> CallsWith(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
      if (call.find(text) != std::string::npos) found.push_back(call);
    }
    return found;
  }

  std::vector<int> pending;
  std::map<int, std::set<int>> affected;
  std::set<int> all;
  std::set<int> changed;
  bool correctsOutliers = false;
  std::deque<bool> passResults;
  int baselines = 0;
  int ipOverrides = 0;
  int originOverrides = 0;
  std::vector<std::string> calls;

  // Not recorded; they answer as a project without time fences, marks, archived overrides or export steps.
  int CountItemsToForecast(bool, bool) const override { return 0; }
  int CountForecastItems() const override { return 0; }
  int CountFailedItems() const override { return 0; }
  int CountCalcRowBaselineItems() const override { return 0; }
  void FreezeTimeFencePeriods() override {}
  void AuditLevelTotals(const std::string&, int) override {}
  void SetNeedsRecalculation(const std::vector<int>&) override {}
  bool HasPendingRecalculation() const override { return false; }
  bool HasInPlaceOverrideMap() const override { return false; }
  void ClearInPlaceOverrideMap() override {}
  int CountArchivedOverrides() override { return 0; }
  bool CommitIPOverrides() override { return true; }
  bool IsExportStepOpen() const override { return false; }
  bool IsLastStepCurrent() override { return false; }
  bool ExportExternalTypes() override { return true; }
  bool ExportProjectOverrides() override { return true; }
  void LoadArchivedCalcRowValues() override {}
  void SyncIPOverrideValues() override {}
  bool ReloadedOverridesMarked() const override { return false; }
  void MarkReloadedOverrides() override {}
  bool CreateMonthlyMappingTable(int) override { return false; }
  int PurgeExpiredOrigins(int cutoffOrigin) override {
    calls.push_back("purge before " + std::to_string(cutoffOrigin));
    return 0;
  }
  int LoadOverrideRecords() override { return 0; }
};

} // namespace vantrel::testing
