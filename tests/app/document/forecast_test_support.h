// A recording stand-in for the forecast pipeline's steps: each call is kept as one text in
// call order, the item sets are given by the test, and ForecastItems answers from a queue.
// `RecordingSteps` is the record a test reads and sets; `RecordingSeams` hands out the
// pipeline's four seams over it (the item side and the database side, each one recorder).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"

namespace vantrel::testing {

inline std::string SetText(const std::set<int>& items) {
  std::string text = "{";
  for (const int i : items) text += (text.size() > 1 ? "," : "") + std::to_string(i);
  return text + "}";
}

struct RecordingSteps {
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
};

// The item side: the item sets as the record gives them, every pass and reconcile step recorded.
class RecordingItemSteps final : public ForecastItemSteps, public ForecastReconciliation {
 public:
  explicit RecordingItemSteps(std::shared_ptr<RecordingSteps> record) : r_(std::move(record)) {}

  std::vector<int> CollectPendingItems() const override { return r_->pending; }
  void AddAffectedItems(int index, std::set<int>& set) const override {
    set.insert(index);
    if (const auto found = r_->affected.find(index); found != r_->affected.end()) {
      set.insert(found->second.begin(), found->second.end());
    }
  }
  void MarkItemsForForecast(const std::vector<int>& items) override {
    Record("mark " + SetText({items.begin(), items.end()}));
  }
  std::set<int> CollectItemsInScope(int scope) const override {
    return scope == kScopeAllItems ? r_->all : std::set<int>{};
  }
  std::set<int> CollectForecastableItems() const override { return r_->all; }
  std::set<int> CollectForecastChangedItems() const override { return r_->changed; }
  bool AnyEndItemCorrectsOutliers() const override { return r_->correctsOutliers; }
  void PrepareForecastSeries(int mode) override { Record("prepare " + std::to_string(mode)); }
  void SaveInheritedOverrides() override { Record("save inherited"); }
  bool ForecastItems(int mode, bool groups, bool endItems) override {
    Record("forecast items " + std::to_string(mode) + (groups ? " groups" : "") + (endItems ? " ends" : ""));
    if (r_->passResults.empty()) return true;
    const bool result = r_->passResults.front();
    r_->passResults.pop_front();
    return result;
  }
  void RebuildGroupHistories(int) override { Record("rebuild groups"); }
  void MarkAllForecastable() override { Record("mark all"); }
  void ReconcileStatForecasts(const std::set<int>& items) override {
    Record("reconcile stats " + SetText(items));
  }
  void CopySeries(const std::set<int>& items, const std::set<int>& periods, int from, int to) override {
    Record("copy " + std::to_string(from) + ">" + std::to_string(to) + " " + SetText(items) +
           (periods.empty() ? " all periods" : ""));
  }
  void ComputeIntegerForecasts(bool statistical) override {
    Record(statistical ? "integer stat" : "integer final");
  }
  void ComputeAllIntegerForecasts() override { Record("integer all"); }
  int RestoreBaselineAssignments() override {
    Record("restore baselines");
    return r_->baselines;
  }
  int RestoreBaselinesIntoInherited(const std::set<int>& items, const std::set<int>& periods) override {
    const int restored = RestoreBaselineAssignments();
    CopySeries(items, periods, kSeriesBaseline, kSeriesInheritedOverrides);
    return restored;
  }
  void RestoreInheritedOverrides(const std::set<int>& items) override {
    Record("restore inherited " + SetText(items));
  }
  void ReconcileOverrides(const std::set<int>& items, const std::set<int>&) override {
    Record("reconcile overrides " + SetText(items));
  }
  void ReconcileAllOverrides() override { Record("reconcile all overrides"); }
  void ResetReconcileSnapshot() override { Record("reset snapshot"); }
  void LoadArchivedForecasts() override { Record("load archived"); }
  void ClearArchivedForecasts() override { Record("clear archived"); }
  void ApplyTimeFences() override { Record("apply time fences"); }
  void FreezeTimeFencePeriods() override { Record("freeze time fences"); }
  void AuditLevelTotals(const std::string& label, int series) override {
    Record("audit " + std::to_string(series) + " " + label);
  }

  // Not recorded; they answer as a project of no items to count and no calculated baselines.
  int CountItemsToForecast(bool, bool) const override { return 0; }
  int CountForecastItems() const override { return 0; }
  int CountFailedItems() const override { return 0; }
  int CountCalcRowBaselineItems() const override { return 0; }

 private:
  void Record(std::string call) { r_->calls.push_back(std::move(call)); }
  std::shared_ptr<RecordingSteps> r_;
};

// The database side: the override counts as the record gives them, every write recorded and
// done.
class RecordingDatabaseSteps final : public ForecastOverrideRows, public ForecastExportRecord {
 public:
  explicit RecordingDatabaseSteps(std::shared_ptr<RecordingSteps> record) : r_(std::move(record)) {}

  int CountIPOverrides() override { return r_->ipOverrides; }
  int CountOriginOverrides(int) override { return r_->originOverrides; }
  bool HasIPOverrides() override { return r_->ipOverrides > 0; }
  int DeleteProjectIPOverrides(int period) override {
    Record("delete ip overrides before " + std::to_string(period));
    return r_->ipOverrides;
  }
  bool DeleteItemIPOverrides() override {
    Record("delete item ip overrides");
    return true;
  }
  bool DeleteOriginOverrides(int origin, bool deleteRows) override {
    Record("delete origin overrides " + std::to_string(origin) + (deleteRows ? "" : " (status 3)"));
    return true;
  }
  void SyncIPOverrideValues() override { Record("sync in-place overrides"); }
  void MarkReloadedOverrides() override { Record("note reloaded overrides"); }
  bool AddExport(int origin, const std::string& text) override {
    Record("export " + text + " @" + std::to_string(origin));
    return true;
  }
  bool AddRoadmapStep(int kind) override {
    Record("roadmap " + std::to_string(kind));
    return true;
  }
  void LoadArchivedCalcRowValues() override { Record("load calc rows"); }
  int PurgeExpiredOrigins(int cutoffOrigin) override {
    Record("purge before " + std::to_string(cutoffOrigin));
    return 0;
  }

  // Not recorded; they answer as a database without archived overrides, records, open export
  // steps or mapping tables, whose commits and exports succeed.
  int CountArchivedOverrides() override { return 0; }
  bool CommitIPOverrides() override { return true; }
  bool ReloadedOverridesMarked() const override { return false; }
  int LoadOverrideRecords() override { return 0; }
  bool IsExportStepOpen() const override { return false; }
  bool IsLastStepCurrent() override { return false; }
  bool ExportExternalTypes() override { return true; }
  bool ExportProjectOverrides() override { return true; }
  bool CreateMonthlyMappingTable(int) override { return false; }

 private:
  void Record(std::string call) { r_->calls.push_back(std::move(call)); }
  std::shared_ptr<RecordingSteps> r_;
};

// The pipeline's seams over the record, for Pipeline().UseForecastSteps.
inline ForecastSteps RecordingSeams(const std::shared_ptr<RecordingSteps>& record) {
  auto items = std::make_shared<RecordingItemSteps>(record);
  auto database = std::make_shared<RecordingDatabaseSteps>(record);
  return ForecastSteps(items, items, database, database);
}

// A document of stand-in items has no hierarchy of its own to forecast: its forecast steps are
// the recorder's, over a record of no items (a test that reads the record installs its own).
inline void InstallStandInForecastSteps(CScriptDoc& doc) {
  doc.Pipeline().UseForecastSteps(RecordingSeams(std::make_shared<RecordingSteps>()));
}

} // namespace vantrel::testing
