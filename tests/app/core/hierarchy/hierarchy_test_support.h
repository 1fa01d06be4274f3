#pragma once

// A hierarchy built from script lines on the item tests' fake document, with a fake for what
// the collection asks of the document (messages, log, active item, selection, views).

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel::testing_support {

class FakeHierarchyDocument : public HierarchyDocument {
 public:
  void AddMessage(const std::string& text, int itemIndex) override { messages.emplace_back(text, itemIndex); }
  void Log(const std::string& text) override { log.push_back(text); }
  int GetActiveItemIndex() const override { return active; }
  int GetMainItemCount() const override { return mainCount; }
  std::vector<int> GetNavigatorSelection() const override { return selection; }
  std::optional<std::vector<int>> GetItemReportItems() const override { return reportItems; }
  std::vector<int> GetHierarchyOrder() const override { return order; }
  int GetDatabaseLevelCount() const override { return databaseLevels; }
  int GetPeriodsPerCycle() const override { return periodsPerCycle; }
  void ShowMessages() override { ++shown; }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ExportItemModifiers(const std::vector<int>& indexes, bool) override { exported.push_back(indexes); }
  bool ForecastItemCopy(CItem& copy, int itemIndex, int startPeriod, int) override {
    forecastCopies.emplace_back(itemIndex, startPeriod);
    if (onForecastCopy) onForecastCopy(copy);
    return true;
  }

  // Imported and transferred modifiers, level columns.
  int GetHierarchyLevelLimit() const override { return levelLimit; }
  int CheckDiscontinueChange(int itemIndex, const std::string& text) override {
    discontinueChecks.emplace_back(itemIndex, text);
    return refusedDiscontinue.contains(itemIndex) ? 1 : 0;
  }
  void ResetRemappedHistory(bool removed, int itemIndex) override {
    remappedResets.emplace_back(removed, itemIndex);
  }
  void SetBoundModifiersRemoved() override { boundModifiersRemoved = true; }
  std::string GetLevelColumnName(int level) const override { return "Level" + std::to_string(level); }

  int levelLimit = 0;
  std::set<int> refusedDiscontinue;                           // items whose DISCONT change is refused
  std::vector<std::pair<int, std::string>> discontinueChecks; // (item, text) per check
  std::vector<std::pair<bool, int>> remappedResets;           // (removed, item) per reset
  bool boundModifiersRemoved = false;

  std::vector<std::pair<std::string, int>> messages;
  std::vector<std::string> log;
  int active = -1;
  int mainCount = 1000;
  std::vector<int> selection;
  std::optional<std::vector<int>> reportItems;
  std::vector<int> order;
  int databaseLevels = 0;
  int periodsPerCycle = 12;
  int shown = 0;                                   // ShowMessages calls
  std::vector<std::string> errors;                 // texts shown in error boxes
  std::vector<std::vector<int>> exported;          // item lists whose modifiers were exported
  std::vector<std::pair<int, int>> forecastCopies; // (item index, start period) per forecast copy
  std::function<void(CItem&)> onForecastCopy;      // stands in for the forecast driver

  // Not recorded: a document without progress display, rounding or baseline settings of its own.
  void StepProgress() override {}
  bool UsesIntegerRounding(bool) const override { return false; }
  int GetDefaultBaselineType() const override { return 0; }
};

// A monthly project whose last historic period is 2024/6 (F = 24294 without holdout).
class HierarchyTest : public ::testing::Test {
 protected:
  HierarchyTest() {
    doc.firstHistoric = Period(2020, 1);
    doc.lastHistoric = Period(2024, 6);
    doc.lastData = doc.lastHistoric;
  }

  // Appends the lines, gives every item a monthly calendar from 2020/1 with `historyLength`
  // values 1, 2, 3, ..., links the tree and builds the child lists and item paths.
  void Build(const std::vector<const char*>& lines, int historyLength = 54) {
    for (const char* text : lines) {
      CItem& item = hierarchy.AppendLine(text);
      item.nY1 = 2020;
      item.nP1 = 1;
      item.nPpy = 12;
      item.nPpc = 12;
      CVariable& history = *item.series[0];
      history.EnsureSize(historyLength);
      history.m_nCount = historyLength;
      for (int i = 0; i < historyLength; ++i) history.GetData()[i] = i + 1.0;
    }
    ASSERT_EQ(hierarchy.LinkGroupParents(), 0);
    hierarchy.RebuildChildLists();
    hierarchy.RebuildItemPaths(true);
  }

  CItem& Item(int index) { return *hierarchy.GetItem(index); }

  // The index of the first item whose name is the text.
  int IndexOf(const std::string& name) const {
    for (int i = 0; i < hierarchy.Count(); ++i) {
      if (hierarchy.GetItem(i)->line.szName == name) return i;
    }
    return -1;
  }

  std::vector<std::string> Names(const std::vector<int>& indexes) const {
    std::vector<std::string> names;
    for (const int i : indexes) names.push_back(hierarchy.GetItem(i)->line.szName);
    return names;
  }

  FakeDocument doc;
  FakeHierarchyDocument shell;
  CItemHierarchy hierarchy{&doc, &shell};
};

} // namespace vantrel::testing_support
