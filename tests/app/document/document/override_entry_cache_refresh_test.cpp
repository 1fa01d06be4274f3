// The override entry cache after the operations that change overrides or the items they
// belong to, on the real document and its real project database (SQLite, and the private
// PostgreSQL server): each operation leaves the cache showing what the database holds, by
// the items' current indexes. Every case starts from the flat project (North > P1, P2,
// history 2020 and 2021, forecast from January 2022) with three in-place rows of forecast
// months loaded into the cache and one more row stored behind the cache's back, so that a
// refresh shows in the cache.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/item_clipboard.h"
#include "app/document/editing/item_delete.h"
#include "app/document/editing/override_clearing.h"
#include "app/document/editing/override_deletion.h"
#include "app/document/editing/time_fences.h"
#include "app/document/editing/units_change.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/app/document/reports/override_row_entry.h"

namespace vantrel::testing {
namespace {

constexpr int kFebruary2022 = kJanuary2022 + 1;
constexpr int kMarch2022 = kJanuary2022 + 2;
constexpr int kApril2022 = kJanuary2022 + 3;

data::OverrideEntry CachedOverrideEntry(int period, const std::string& formula, double value) {
  return OverrideRowEntry(period, 1, formula, value);
}

using Formulas = std::vector<std::string>;

struct RefreshCase {
  const char* operation;
  std::function<void(CScriptDoc&, int p1)> run;
  // The cached formulas of the end items by name after the operation, in period order.
  std::map<std::string, Formulas> expected;
};

class OverrideEntryCacheRefreshTest : public BothEnginesProjectTest {
 protected:
  // Each case's project on a database of its own.
  void UseNewDatabase(int number) {
    const std::string name = "case" + std::to_string(number);
    if (GetParam() == Engine::Sqlite) {
      connect_ = data::BuildSqliteConnectString((projects_ / (name + ".db")).string(), "", 2);
    } else {
      platform::PrivatePostgresServer* server = platform::PrivatePostgresServer::Shared();
      connect_ = server->ConnectString(server->CreateDatabase(name));
    }
  }
  std::unique_ptr<CScriptDoc> ProjectWithCachedRows() {
    auto doc = ReadForecastAndExport();
    EXPECT_TRUE(doc->Database().Connection().IsConnected());
    const int p1 = FindByName(*doc, "P1");
    const int p2 = FindByName(*doc, "P2");
    doc->AssignActiveIndex(p1);
    // P1's statistical forecast is 10 a month: STAT + 15 is 25.
    Insert(*doc, p1, CachedOverrideEntry(kJanuary2022, "=STAT+15", 25.0));
    Insert(*doc, p1, CachedOverrideEntry(kApril2022, "=9", 9.0));
    Insert(*doc, p2, CachedOverrideEntry(kFebruary2022, "=30", 30.0));
    RefreshOverrideRows(*doc, kScopeAllItems, true);
    EXPECT_EQ(CachedFormulas(*doc, "P1"), (Formulas{"=STAT+15", "=9"}));
    Insert(*doc, p2, CachedOverrideEntry(kMarch2022, "=50", 50.0));
    return doc;
  }
  static void Insert(CScriptDoc& doc, int item, const data::OverrideEntry& row) {
    ASSERT_TRUE(Db(doc).InPlaceOverrides().InsertIPOverride(item, row, false, true));
  }
  // The formulas cached for the end item of the name; none when it has no list.
  static Formulas CachedFormulas(CScriptDoc& doc, const std::string& name) {
    const int index = FindByName(doc, name);
    const auto& cache = doc.MainHierarchy().OverrideRowCache();
    const auto found = cache.find(index);
    Formulas formulas;
    if (index < 0 || found == cache.end()) return formulas;
    for (const OverrideRecord& row : found->second) formulas.push_back(row.strText1);
    return formulas;
  }
  static bool CacheNamesOnlyMainItems(CScriptDoc& doc) {
    for (const auto& [index, rows] : doc.MainHierarchy().OverrideRowCache()) {
      if (index < 0 || index >= doc.GetMainItemCount()) return false;
      for (const OverrideRecord& row : rows)
        if (row.nItem != index) return false;
    }
    return true;
  }
};

TEST_P(OverrideEntryCacheRefreshTest, EveryOperationLeavesTheCacheShowingTheDatabase) {
  const Formulas p1Rows{"=STAT+15", "=9"};
  const Formulas p2Rows{"=30", "=50"}; // the second stored behind the cache's back
  const std::vector<RefreshCase> cases = {
      {"forecast", [](CScriptDoc& doc, int) { RunForecast(doc); }, {{"P1", p1Rows}, {"P2", p2Rows}}},
      {"rename",
       [](CScriptDoc& doc, int p1) { ASSERT_TRUE(RenameItem(doc, p1, "P9")); },
       {{"P9", p1Rows}, {"P2", p2Rows}}},
      // Leaving the default state moves the overrides into the inherited ones: no rows stay.
      {"units",
       [](CScriptDoc& doc, int) {
         ASSERT_EQ(AddDefaultUnitsType(doc), 0);
         ASSERT_EQ(AddUnitsType(doc, "Cases", false), 1);
         for (int i = 0; i < doc.GetMainItemCount(); ++i)
           if (doc.GetItem(i)->IsDefinedEndItem()) doc.GetItem(i)->SetUnitConstant(1, 2.0);
         ASSERT_TRUE(SetUnitsByName(doc, "Cases"));
       },
       {{"P1", {}}, {"P2", {}}}},
      {"hierarchy",
       [this](CScriptDoc& doc, int) {
         prompt_->QueueAnswer(platform::PromptAnswer::Ok);
         ASSERT_TRUE(SetHierarchyOrder(doc, "2-1"));
       },
       {{"P1", {}}, {"P2", {}}}},
      // The fence's locking overrides go into the period-lock rows, which the cache leaves out.
      {"time fence",
       [this](CScriptDoc& doc, int) {
         doc.Options().DefaultTimeFence = 2;
         prompt_->QueueAnswer(platform::PromptAnswer::Ok);
         ASSERT_GT(OnCreateTimeFence(doc).written, 0);
       },
       {{"P1", p1Rows}, {"P2", p2Rows}}},
      {"delete overrides",
       [](CScriptDoc& doc, int p1) {
         ASSERT_GE(DeleteItemsIPOverrides(doc, {p1}, {1, 2, 3}), 0);
       },
       {{"P1", {}}, {"P2", p2Rows}}},
      {"clear overrides",
       [](CScriptDoc& doc, int p1) {
         ASSERT_GE(ClearItemOverrides(doc, {p1}, std::set<int>{kJanuary2022}), 0);
       },
       {{"P1", {"=9"}}, {"P2", p2Rows}}},
      // P2 moves up into P1's index.
      {"delete item",
       [](CScriptDoc& doc, int p1) { ASSERT_TRUE(DeleteItem(doc, p1)); },
       {{"P1", {}}, {"P2", p2Rows}}},
  };
  int number = 0;
  for (const RefreshCase& test : cases) {
    SCOPED_TRACE(test.operation);
    UseNewDatabase(++number);
    auto doc = ProjectWithCachedRows();
    test.run(*doc, FindByName(*doc, "P1"));
    for (const auto& [name, formulas] : test.expected)
      EXPECT_EQ(CachedFormulas(*doc, name), formulas) << name << "\n"
                                                      << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_TRUE(CacheNamesOnlyMainItems(*doc));
    const int active = doc->GetActiveIndex();
    const auto& cache = doc->MainHierarchy().OverrideRowCache();
    const auto own = cache.find(active);
    EXPECT_EQ(doc->OverrideEditing().ActiveItemOverrides().size(),
              own != cache.end() ? own->second.size() : 0U)
        << "the active item's list follows the cache";
  }
}

// Deleting an item's override records marks its stored rows deleted and removes its inherited
// overrides: neither comes back when the records are given to the items again.
TEST_P(OverrideEntryCacheRefreshTest, DeletedRecordsStayDeletedWhenTheRecordsAreAppliedAgain) {
  auto doc = ReadForecastAndExport();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  doc->Options().OverrideMode83 = 1;
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  doc->AssignActiveIndex(p1);
  data::OverrideEntry record = CachedOverrideEntry(kJanuary2022, "=25", 25.0);
  record.nRow = -1;
  record.nState = data::kOverrideNotSaved;
  std::map<int, data::ItemOverrideRows> rows;
  rows[p1][kJanuary2022] = record;
  rows[p2][kJanuary2022] = record;
  ASSERT_TRUE(Db(*doc).Overrides83().WriteOverrides83(rows));
  data::InheritedOverride inherited;
  inherited.dValue = 12.0;
  inherited.strUser = "planner";
  ASSERT_TRUE(Db(*doc).Overrides83().WriteInheritedOverrides({{p1, {{kFebruary2022, inherited}}}}, {}));
  RefreshOverrideRows(*doc, kScopeAllItems, true);
  ASSERT_TRUE(doc->GetItem(p1)->overrideRecords.contains(kJanuary2022));
  ASSERT_TRUE(doc->GetItem(p1)->inheritedOverrides.Read().contains(kFebruary2022));

  ASSERT_EQ(DeleteItemsOverrides83(*doc, {p1}), 1);
  for (const bool appliedAgain : {false, true}) {
    SCOPED_TRACE(appliedAgain ? "applied again" : "after the delete");
    if (appliedAgain) RefreshOverrideRows(*doc, kScopeAllItems, true);
    EXPECT_TRUE(doc->GetItem(p1)->overrideRecords.empty());
    EXPECT_TRUE(doc->GetItem(p1)->inheritedOverrides.Read().empty());
    EXPECT_FALSE(doc->GetItem(p1)->bHasOverrides);
    EXPECT_TRUE(doc->GetItem(p2)->overrideRecords.contains(kJanuary2022)) << "another item keeps its own";
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, OverrideEntryCacheRefreshTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
