/*
 * Feeds the hierarchy canned rows, overrides and archive values and records what it asks for in
 * return. A test fills the public fields first, runs a hierarchy operation and then reads the
 * counters and call logs. RowServicesTest hands both fakes to the hierarchy of the base fixture,
 * and the database fake keeps a pointer back so that withdrawing an override also clears the
 * item's cell. Formula evaluation may arrive on several worker threads at once, so its log is kept
 * under a mutex; the other logs have no lock.
 */
#pragma once

// In-memory fakes of the document's row services and of the project database for the
// override reconciliation, display-row, calculated-row, baseline and archive tests.

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "tests/app/core/hierarchy/reconcile_test_support.h"

namespace vantrel::testing_support {

// A row definition of the kind and key with every other field at its default.
inline RowDefinition Row(int kind, int key = 0) {
  RowDefinition row;
  row.kind = kind;
  row.index = key;
  return row;
}

class FakeRowDocument : public HierarchyRowDocument {
 public:
  RowDefinitionTable GetRowDefinitions() const override {
    // The joined table keeps the order calculated, external, explanatory. previous and leadTime
    // are left out and reach callers through their own getters.
    RowDefinitionTable all = calculated;
    all.insert(all.end(), external.begin(), external.end());
    all.insert(all.end(), explanatory.begin(), explanatory.end());
    return all;
  }
  const RowDefinitionTable& GetCalculatedRows() const override { return calculated; }
  const RowDefinitionTable& GetExternalRows() const override { return external; }
  const RowDefinitionTable& GetExplanatoryRows() const override { return explanatory; }
  const RowDefinitionTable& GetPreviousForecastRows() const override { return previous; }
  const RowDefinitionTable& GetLeadTimeRows() const override { return leadTime; }
  const CItemHierarchy* GetHelperItems() const override { return helpers; }
  int GetForecastCount() const override { return forecastCount; }
  void ApplyTimeFence() override { ++timeFences; }
  bool IsDefaultHierarchyAndUnits() const override { return defaultHierarchy; }
  std::vector<std::pair<std::string, int>> GetUnitsList() const override { return {{"Base", 0}}; }
  std::string GetRowDisplayLabel(int, int index) const override { return "Row" + std::to_string(index); }
  std::string GetDefaultRowName() const override { return "Statistical"; }
  std::string GetRoundedStatRowName() const override { return "Rounded"; }
  std::optional<std::pair<int, int>> FindRowTypeByName(const std::string& name) const override {
    const auto found = rowTypes.find(name);
    if (found == rowTypes.end()) return std::nullopt;
    return found->second;
  }
  std::string GetPeriodDescription(int) const override { return {}; }
  // Just the range is kept. EndProgress sets it back to 0, and RestoreProgress puts back a range
  // that was read earlier.
  void BeginProgress(int range, int) override { progressRange = range; }
  void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
  int GetProgressRange() const override { return progressRange; }
  void RestoreProgress(int range) override { progressRange = range; }
  void EndProgress() override { progressRange = 0; }
  void EvaluateCalculatedRows(CItem& item, int index, const CGFSliceTask& task, CFormulaEngine& evaluator,
                              FormulaFailureLog& errors) override {
    // With itemFormulas set, the base class evaluates and the call returns before the log,
    // errorText and evaluate come into play, so evaluated stays empty.
    if (itemFormulas) {
      HierarchyRowDocument::EvaluateCalculatedRows(item, index, task, evaluator, errors);
      return;
    }
    {
      // The lock covers the log and the error counter alone. Workers append in whatever order they
      // run, so a test must not rely on the sequence of evaluated.
      const std::lock_guard lock(mutex);
      evaluated.emplace_back(index, task.period);
      // An empty errorText skips MarkFirst. Otherwise errorsReported rises just when MarkFirst
      // returns true, so it can stay below the number of evaluations.
      if (!errorText.empty() && errors.MarkFirst(task.period, errorText)) ++errorsReported;
    }
    if (evaluate) evaluate(item, index, task);
  }

  RowDefinitionTable calculated, external, explanatory, previous, leadTime;
  const CItemHierarchy* helpers = nullptr;
  std::map<std::string, std::pair<int, int>> rowTypes;
  int forecastCount = 1;
  bool defaultHierarchy = true; // default hierarchy order and units
  int timeFences = 0;
  int progressRange = 0;
  std::vector<std::string> statusTexts;
  std::mutex mutex;
  std::vector<std::pair<int, int>> evaluated; // (item, period) per evaluation
  std::string errorText;                      // every evaluation meets this formula error
  int errorsReported = 0;
  // Stands in for the item formulas; called on worker threads.
  std::function<void(CItem&, int, const CGFSliceTask&)> evaluate;
  // The items' own formulas (the default evaluation) in place of the stand-in.
  bool itemFormulas = false;
};

// One in-process override: its rows in the database and the value it gives the item.
struct FakeOverride {
  int item = -1;
  int period = 0;
  double value = 0.0;
  // CountItemIPOverrides returns this number, so 2 makes one override look like two database rows.
  int rows = 1;
};

class FakeOverrideDatabase : public ProjectOverrideDatabase {
 public:
  std::vector<OverrideRecord> LoadItemOverrides(int index) override {
    std::vector<OverrideRecord> out;
    for (const OverrideRecord& row : stored) {
      if (row.nItem == index) out.push_back(row);
    }
    return out;
  }
  bool HasChangedRows() const override { return changedRows; }
  std::vector<OverrideRecord> ApplyInProcessOverrides(
      CItemHierarchy& items, std::vector<std::pair<int, int>>& editedCells) override {
    ++applied;
    // Read before the loop, since the first emplace_back makes the list non-empty: with overrides
    // for items 1 and 2, testing editedCells.empty() inside would report item 1 alone. A list the
    // caller has already filled is left as it is.
    const bool fill = editedCells.empty();
    for (const FakeOverride& o : overrides) {
      CItem& item = *items.GetItem(o.item);
      item.SetSeriesValue(kSeriesOverrides, o.period, o.value, false);
      item.SetSeriesValue(kSeriesAdjusted, o.period, o.value, false);
      item.bHasOverrides = true;
      if (fill) editedCells.emplace_back(o.item, o.period);
    }
    return changedValues;
  }
  void UpdateInProcessOverrideValues(const std::vector<OverrideRecord>& rows) override {
    valueUpdates.push_back(rows);
  }
  int CountItemIPOverrides(int index, int period, int) override {
    const auto found = Find(index, period);
    return found == overrides.end() ? 0 : found->rows;
  }
  void DeleteIPOverrides(int index, int period) override {
    // Logged before the lookup, so a request for a cell without an override shows up too.
    deleted.emplace_back(index, period);
    const auto found = Find(index, period);
    if (found == overrides.end()) return;
    // Find gives the first match and one entry goes per call, so list each cell once in overrides.
    overrides.erase(found);
    // The withdrawn override no longer holds the item's cell.
    if (hierarchy != nullptr)
      hierarchy->GetItem(index)->SetSeriesValue(kSeriesOverrides, period, kMissingValue, false);
  }
  void RejectOverrideRows(int index, int period) override { rejected.emplace_back(index, period); }
  std::vector<ArchivedForecastValue> ReadArchivedForecastsAtOrigin(int origin,
                                                                   const std::set<int>& codes) override {
    originReads.emplace_back(origin, codes);
    return Select(origin, codes, false);
  }
  std::vector<ArchivedForecastValue> ReadArchivedForecastsAtLag(int lag,
                                                                const std::set<int>& codes) override {
    lagReads.emplace_back(lag, codes);
    return Select(lag, codes, true);
  }
  std::optional<std::map<int, std::vector<ItemComment>>> ReadItemComments() override { return comments; }
  void MarkStatusesChanged() override { ++statusMarks; }

  CItemHierarchy* hierarchy = nullptr;
  std::vector<FakeOverride> overrides;
  std::vector<OverrideRecord> stored;
  bool changedRows = false;
  int applied = 0;
  std::vector<OverrideRecord> changedValues;             // the rows each apply says must change
  std::vector<std::vector<OverrideRecord>> valueUpdates; // the rows written back, per apply
  std::vector<std::pair<int, int>> deleted, rejected;
  // Archive: (by lag, key) -> values.
  std::map<std::pair<bool, int>, std::vector<ArchivedForecastValue>> archive;
  std::vector<std::pair<int, std::set<int>>> originReads, lagReads;
  // Unset by default, which ReadItemComments passes on as nullopt; an empty map is a different
  // answer.
  std::optional<std::map<int, std::vector<ItemComment>>> comments;
  int statusMarks = 0;

 private:
  std::vector<FakeOverride>::iterator Find(int index, int period) {
    return std::find_if(overrides.begin(), overrides.end(),
                        [&](const FakeOverride& o) { return o.item == index && o.period == period; });
  }
  std::vector<ArchivedForecastValue> Select(int key, const std::set<int>& codes, bool byLag) {
    std::vector<ArchivedForecastValue> out;
    // Origins and lags share one map, kept apart by the flag: origin 3 is {false, 3} and lag 3 is
    // {true, 3}. operator[] adds an empty entry for an unknown key, so such a read yields an empty
    // list.
    for (const ArchivedForecastValue& v : archive[{byLag, key}]) {
      if (codes.contains(v.code)) out.push_back(v);
    }
    return out;
  }
};

class RowServicesTest : public ReconcileTest {
 protected:
  RowServicesTest() {
    hierarchy.SetRowServices(&rows, &database);
    // Without this link DeleteIPOverrides would drop the override but leave its value in the
    // item's override series.
    database.hierarchy = &hierarchy;
  }

  FakeRowDocument rows;
  FakeOverrideDatabase database;
};

} // namespace vantrel::testing_support
