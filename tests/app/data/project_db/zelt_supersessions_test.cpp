// Product mappings in the project database, on SQLite (foreign keys enforced) and
// PostgreSQL, beside a second project whose items share the keys: writing mappings (new and
// reused supersession numbers, totals, source volumes, warnings, rollback), reading the
// remapped history back by item, by path and from another database, and the resets.
//
// Item ids of the seed: project 1 (the document's) has group North (10) and end item
// North > Widget (11); project 2 has the same keys as items 20 and 21.
#include "app/data/project_db/supersessions/zelt_supersessions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

constexpr int kFirstPeriod = 12 * 2010 + 1; // 24121: the project's first history period

// Items: 0 group North (archive 10), 1 North > Widget (11), 2 North > Gadget (no row yet),
// 3 group South (no row yet), 4 North > Ghost (an archive id with no Items row). The end
// items' history starts at the project's first period.
struct MappingDocument : FakeZeltDbDocument {
  std::map<int, std::vector<double>> history = {{1, {10, 20, 30, 40}}, {2, {1, 2, 4}}};

  MappingDocument() {
    const auto add = [this](int kind, std::vector<std::string> keys, int archiveId) {
      ZeltItemRecord item;
      item.kind = kind;
      item.levelKeys = std::move(keys);
      item.startYear = 2010;
      item.startPeriod = 1;
      item.periodsPerYear = 12;
      item.periodsPerCycle = 12;
      item.archiveItemId = archiveId;
      items.push_back(item);
    };
    add(3, {"North"}, 10);
    add(1, {"North", "Widget"}, 11);
    add(1, {"North", "Gadget"}, 0);
    add(3, {"South"}, 0);
    add(1, {"North", "Ghost"}, 999);
    itemCount = static_cast<int>(items.size());
    maxDepth = 1;
    units = {"Base"};
    unitsIndex = 0;
    projectDocId = 7; // project 1, the first with document id 7
  }
  int ForecastOrigin() const override { return kFirstPeriod + 3; }
  int FirstHistoricYear() const override { return 2010; }
  int FirstHistoricPeriod() const override { return 1; }
  int PeriodsPerYear() const override { return 12; }
  ZeltItemValues ItemValues(int index) const override {
    ZeltItemValues values;
    if (const auto found = history.find(index); found != history.end()) values.history = found->second;
    return values;
  }
  // Keys compared as the database keeps them: a missing or blank lower level is "NULL".
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    const auto normal = [](std::vector<std::string> path) {
      path.resize(2);
      for (std::string& key : path) {
        if (key.empty()) key = "NULL";
      }
      return path;
    };
    for (std::size_t n = 0; n < items.size(); ++n) {
      if (normal(items[n].levelKeys) == normal(keys)) return static_cast<int>(n);
    }
    return -1;
  }
};

ProductMappingSource Source(double alloc, int begin, int end, std::vector<std::string> path = {}) {
  ProductMappingSource source;
  source.dAlloc = alloc;
  source.nBegin = begin;
  source.nEnd = end;
  source.path = std::move(path);
  return source;
}

class ZeltSupersessionsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjectsFor(doc_);
    // Project 1's items beside the document's: Bolt, which the document lacks, and South.
    Run("INSERT INTO " + Name(zelt::kItems) +
        " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active) "
        "VALUES (12, 1, 'North', 'Bolt', 'Bolt', 1, 'Y')");
    Run("INSERT INTO " + Name(zelt::kItems) +
        " (ItemId, ExportId, ItemId0, Description, ItemType, Active) VALUES (13, 1, 'South', 'Region', 3, "
        "'Y')");
    ZeltDb().ItemRows().BuildItemIndexMap();
  }

  // Rows of a query as text, one "a|b|c" per row; `types` gives each column's kind: 'i'
  // integer, 'd' number (shortest form), 's' text.
  std::vector<std::string> Rows(const std::string& sql, const std::string& types) {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute(sql, false)) << sql;
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      std::string text;
      for (std::size_t column = 0; column < types.size(); ++column) {
        if (column > 0) text += "|";
        if (types[column] == 'i') {
          text += std::to_string(query.GetInt(row, column));
        } else if (types[column] == 'd') {
          char number[32];
          std::snprintf(number, sizeof number, "%g", query.GetDouble(row, column));
          text += number;
        } else {
          text += query.GetText(row, column);
        }
      }
      rows.push_back(text);
    }
    return rows;
  }
  std::vector<std::string> Supersessions() {
    return Rows(
        "SELECT SupersessionId, ExportId, ItemId, BeginAbsPeriod, EndAbsPeriod, Supersession_Vol, "
        "Supersession_Source FROM " +
            Name(zelt::kSupersession) + " ORDER BY SupersessionId",
        "iiiiids");
  }
  std::vector<std::string> Sources() {
    return Rows(
        "SELECT SupersessionId, ItemId, BeginAbsPeriod, EndAbsPeriod, Supersession_Frac, Supersession_Vol "
        "FROM " +
            Name(zelt::kSupersessionSource) + " ORDER BY SupersessionId, ItemId",
        "iiiidd");
  }
  std::vector<std::string> History() {
    return Rows("SELECT SupersessionId, Abs_Period, Hist_Value FROM " + Name(zelt::kSupersessionHistory) +
                    " ORDER BY SupersessionId, Abs_Period",
                "iid");
  }

  // Stored rows written directly: a supersession of the target under an export, its history
  // and its sources.
  void Store(int number, int exportId, int target, const std::string& text,
             const std::map<int, double>& history, const std::vector<int>& sources = {}) {
    Run("INSERT INTO " + Name(zelt::kSupersession) +
            " (SupersessionId, ExportId, ItemId, BeginAbsPeriod, EndAbsPeriod, Supersession_Vol, "
            "Supersession_Source) VALUES (?, ?, ?, 0, 0, 0, ?)",
        {std::int64_t{number}, std::int64_t{exportId}, std::int64_t{target}, text});
    for (const auto& [period, value] : history) {
      Run("INSERT INTO " + Name(zelt::kSupersessionHistory) +
              " (SupersessionId, Abs_Period, Hist_Value) VALUES (?, ?, ?)",
          {std::int64_t{number}, std::int64_t{period}, value});
    }
    for (const int source : sources) {
      Run("INSERT INTO " + Name(zelt::kSupersessionSource) +
              " (SupersessionId, ItemId, BeginAbsPeriod, EndAbsPeriod, Supersession_Frac, Supersession_Vol) "
              "VALUES (?, ?, 0, 0, 1, 0)",
          {std::int64_t{number}, std::int64_t{source}});
    }
  }
  void ClearSupersessionTables() {
    for (const int table : {zelt::kSupersessionHistory, zelt::kSupersessionSource, zelt::kSupersession})
      Run("DELETE FROM " + Name(table));
  }
  // The stored history read back by the document's reads: widget (11) twice, once with a
  // missing value, a period before the project's, and a period 0; group North (10); Bolt
  // (12), which the document lacks; project 2's widget (21), same keys as project 1's.
  void StoreReadRows() {
    Store(1, 1, 11, "old", {{0, 4}, {24110, 5}, {24121, 1}, {24122, -9999}, {24123, 3}});
    Store(2, 1, 11, "new", {{24123, 8}, {24124, 9}});
    Store(3, 1, 10, "group", {{24121, 2}});
    Store(4, 2, 21, "other", {{24125, 100}});
    Store(5, 1, 12, "bolt", {{24121, 7}});
  }

  MappingDocument doc_;
};

// ---- writing ----

TEST_P(ZeltSupersessionsTest, NewSupersessionsAreNumberedAndStoredWithTotalsAndSourceVolumes) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kFirstPeriod + 3, "Mapping", true));
  const int exportId = ZeltDb().ExportId();
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kSupersession, {}, true));
  EXPECT_EQ(ZeltDb().Supersessions().GetMaxValue(zelt::kSupersession, "SupersessionId"), 0)
      << "an empty table";
  EXPECT_EQ(ZeltDb().Supersessions().GetMaxValue(zelt::kItems, "ItemId; DROP TABLE x"), 0)
      << "no column of the table";
  EXPECT_EQ(ZeltDb().Supersessions().GetMaxValue(zelt::kItems, "ItemId"), 21);

  std::vector<ProductMapping> mappings;
  ProductMapping widget(1); // Gadget into Widget, its whole history at half
  widget.sources.emplace(2, Source(0.5, 0, 0));
  widget.mappedHistory = {{24121, 3}, {24122, 4}, {24123, -9999}, {24124, 5}};
  widget.description = "Gadget's";
  widget.nEarliestBegin = 24121;
  widget.nLatestEndDefault = 24124;
  mappings.push_back(widget);
  ProductMapping south(-1); // found by its path; a source unknown, one unset, one named
  south.targetPath = {"South"};
  south.sources.emplace(-1, Source(1.0, 0, 0));
  south.sources.emplace(1, Source(1.0, 24122, 24123));
  south.sources.emplace(7, Source(1.0, 0, 0, {"East", "Bolt"}));
  south.sources.emplace(8, Source(1.0, 0, 0));
  mappings.push_back(south);
  ProductMapping west(-1); // no such target: reported and skipped
  west.targetPath = {"West", ""};
  west.sources.emplace(1, Source(1.0, 0, 0));
  mappings.push_back(west);

  ASSERT_TRUE(ZeltDb().Supersessions().ExportSupersessions(mappings, false));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  const int gadget = doc_.items[2].archiveItemId;
  const int southId = doc_.items[3].archiveItemId;
  ASSERT_GT(gadget, 21) << "Gadget's item row was made";
  EXPECT_EQ(southId, 13) << "South's row found by its keys";
  const std::string ex = std::to_string(exportId) + "|";
  // Widget's total: 3 + 4, stopping before the first -9999. South's: no history, 0; its
  // begin and end the record's defaults (largest and smallest int).
  EXPECT_EQ(Supersessions(),
            (std::vector<std::string>{"1|" + ex + "11|24121|24124|7|Gadget's",
                                      "2|" + ex + std::to_string(southId) + "|2147483647|-2147483648|0|"}));
  // Gadget with begin and end 0: stored as 0 and 0, its volume its whole history 1 + 2 + 4.
  // Widget over 24122..24123: 20 + 30.
  EXPECT_EQ(Sources(), (std::vector<std::string>{"1|" + std::to_string(gadget) + "|0|0|0.5|7",
                                                 "2|11|24122|24123|1|50"}));
  EXPECT_EQ(History(), (std::vector<std::string>{"1|24121|3", "1|24122|4", "1|24123|-9999", "1|24124|5"}));
  EXPECT_EQ(doc_.itemMessages, (std::vector<std::pair<int, std::string>>{
                                   {-1, "Warning - no match found for source item East > Bolt"},
                                   {-1, "Warning - no match found for target item West > NULL"}}));
  EXPECT_EQ(ZeltDb().Supersessions().GetMaxValue(zelt::kSupersession, "SupersessionId"), 2);
}

TEST_P(ZeltSupersessionsTest, AnExistingSupersessionKeepsItsNumberAndFollowsTheNewMapping) {
  struct Case {
    int increment;
    std::vector<std::string> sources; // the gadget id is filled in below as "G"
  };
  // Added to the existing: the group source stays, Gadget's row is replaced. Cleared: only
  // the new Gadget row. Gadget over 24122..24123: 2 + 4 = 6.
  const std::vector<Case> cases = {{1, {"1|10|0|0|1|0", "1|G|24122|24123|0.25|6"}},
                                   {0, {"1|G|24122|24123|0.25|6"}}};
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kFirstPeriod + 3, "Mapping", true));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.increment);
    ClearSupersessionTables();
    ProductMapping first(1);
    first.sources.emplace(0, Source(1.0, 0, 0)); // the group: no history, volume 0
    first.sources.emplace(2, Source(0.5, 0, 0));
    first.mappedHistory = {{24121, 1}, {24122, 2}};
    first.description = "first";
    first.nEarliestBegin = 24121;
    first.nLatestEndDefault = 24122;
    ASSERT_TRUE(ZeltDb().Supersessions().ExportSupersessions({first}, false));
    const std::vector<std::string> before = Supersessions();

    ProductMapping second(1);
    second.bIncrement = c.increment;
    second.sources.emplace(2, Source(0.25, 24122, 24123));
    second.mappedHistory = {{24123, 9}};
    second.description = "second";
    second.nEarliestBegin = 24123;
    ASSERT_TRUE(ZeltDb().Supersessions().ExportSupersessions({second}, false));
    ASSERT_EQ(before.size(), 1u);
    const std::string exportId = before.front().substr(2, before.front().find('|', 2) - 2);
    EXPECT_EQ(before.front(), "1|" + exportId + "|11|24121|24122|3|first");
    // The number and export stay; periods, total and text are the new mapping's.
    EXPECT_EQ(Supersessions(),
              (std::vector<std::string>{"1|" + exportId + "|11|24123|-2147483648|9|second"}));
    // A mapping without text keeps the stored one.
    second.description.clear();
    ASSERT_TRUE(ZeltDb().Supersessions().ExportSupersessions({second}, false));
    EXPECT_EQ(Supersessions().front().substr(Supersessions().front().rfind('|')), "|second");
    std::vector<std::string> expected = c.sources;
    for (std::string& row : expected) {
      if (const auto at = row.find("|G|"); at != std::string::npos)
        row.replace(at, 3, "|" + std::to_string(doc_.items[2].archiveItemId) + "|");
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> sources = Sources();
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(sources, expected);
    EXPECT_EQ(History(), (std::vector<std::string>{"1|24123|9"}));
  }
}

TEST_P(ZeltSupersessionsTest, MappingsThatCannotHoldAreRefusedWithAMessage) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kFirstPeriod + 3, "Mapping", true));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<ProductMapping> mappings;
  for (const auto& [source, alloc] :
       std::vector<std::pair<int, double>>{{1, 0.5}, {2, nan}, {2, 0.0}, {2, 1.5}}) {
    ProductMapping widget(1);
    widget.sources.emplace(source, Source(alloc, 0, 0));
    widget.mappedHistory = {{24121, 3}};
    mappings.push_back(widget);
  }
  ASSERT_TRUE(ZeltDb().Supersessions().ExportSupersessions(mappings, false)) << "the export goes on";
  EXPECT_TRUE(Supersessions().empty());
  ASSERT_EQ(doc_.itemMessages.size(), 4u);
  EXPECT_EQ(doc_.itemMessages[0].second,
            "Warning - product mapping of target item North > Widget refused: the target is one of its own "
            "sources");
  for (std::size_t n = 1; n < 4; ++n) {
    EXPECT_EQ(doc_.itemMessages[n].second,
              "Warning - product mapping of target item North > Widget refused: the allocation fraction of "
              "source item North > Gadget is not above 0 and at most 1");
  }
}

// Widget takes from Gadget and Gadget from Widget: neither is stored, since each read would
// feed a target's history back into itself. South, which only takes from Widget, is kept.
TEST_P(ZeltSupersessionsTest, MappingsThatTakeHistoryFromThemselvesThroughOthersAreRefused) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kFirstPeriod + 3, "Mapping", true));
  std::vector<ProductMapping> mappings;
  for (const auto& [target, source] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {3, 1}}) {
    ProductMapping mapping(target);
    mapping.sources.emplace(source, Source(1.0, 0, 0));
    mapping.mappedHistory = {{24121, 3}};
    mappings.push_back(mapping);
  }
  ASSERT_TRUE(ZeltDb().Supersessions().ExportSupersessions(mappings, false));
  ASSERT_EQ(Supersessions().size(), 1u) << "only South's mapping is stored";
  ASSERT_EQ(doc_.itemMessages.size(), 2u);
  EXPECT_EQ(doc_.itemMessages[0].second,
            "Warning - product mapping of target item North > Widget refused: the target takes history from "
            "itself through other mappings");
  EXPECT_EQ(doc_.itemMessages[1].second,
            "Warning - product mapping of target item North > Gadget refused: the target takes history from "
            "itself through other mappings");
}

TEST_P(ZeltSupersessionsTest, AFailingStatementEndsTheExportAndItsOwnTransactionRollsBack) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kFirstPeriod + 3, "Mapping", true));
  ProductMapping widget(1);
  widget.mappedHistory = {{24121, 3}};
  ProductMapping ghost(4); // its archive id has no Items row: the insert breaks the reference
  ghost.mappedHistory = {{24121, 1}};
  const std::vector<ProductMapping> mappings = {widget, ghost};

  EXPECT_FALSE(ZeltDb().Supersessions().ExportSupersessions(mappings, false));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(Messages().back(), Message(platform::kIdsExportRolledBack, {Name(zelt::kSupersession)}));
  EXPECT_TRUE(Supersessions().empty()) << "Widget's rows went with the rollback";
  EXPECT_TRUE(History().empty());

  EXPECT_FALSE(ZeltDb().Supersessions().ExportProductMapping(mappings));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(Messages().back(), Message(platform::kIdsExportRolledBack, {""})) << "no table named";
  EXPECT_TRUE(Supersessions().empty());

  // In the caller's transaction: false, and the rollback is the caller's.
  ASSERT_TRUE(ZeltDb().BeginTransaction("Outer"));
  EXPECT_FALSE(ZeltDb().Supersessions().ExportSupersessions(mappings, true));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 1);
  ZeltDb().RollbackTransaction("outer");
  EXPECT_TRUE(Supersessions().empty());

  // The good mapping alone commits.
  EXPECT_TRUE(ZeltDb().Supersessions().ExportProductMapping({widget}));
  EXPECT_EQ(Supersessions().size(), 1u);
  EXPECT_EQ(History(), (std::vector<std::string>{"1|24121|3"}));
}

// ---- reading ----

TEST_P(ZeltSupersessionsTest, RemappedHistoryIsReadByItemAndByPath) {
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kSupersession, {}, true));
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kSupersessionHistory, {}, true));
  StoreReadRows();
  std::map<int, ZeltSupersessions::MappedHistoryEntry> byItem = {{3, {{{1, 1.0}}, "stale"}}};
  ASSERT_TRUE(ZeltDb().Supersessions().ReadMappedHistory(byItem));
  // Widget: 24121 from "old" (its -9999 and the periods before 24121 not read), 24123 from
  // "new", which was read later and wins, as does its text. Project 2's widget is left out.
  ASSERT_EQ(byItem.size(), 3u) << "the output was emptied first";
  EXPECT_EQ(byItem.at(1).values, (std::map<int, double>{{24121, 1}, {24123, 8}, {24124, 9}}));
  EXPECT_EQ(byItem.at(1).text, "new");
  EXPECT_EQ(byItem.at(0).values, (std::map<int, double>{{24121, 2}}));
  EXPECT_EQ(byItem.at(0).text, "group");
  EXPECT_EQ(byItem.at(-1).values, (std::map<int, double>{{24121, 7}})) << "Bolt is not in the document";

  std::map<std::vector<std::string>, ZeltSupersessions::MappedHistoryEntry> byPath = {
      {{"North", "Widget"}, {{{1, 1.0}}, "stale"}}, {{"East", "NULL"}, {{{5, 5.0}}, "kept"}}};
  ASSERT_TRUE(ZeltDb().Supersessions().ReadMappedHistoryByPath(byPath));
  ASSERT_EQ(byPath.size(), 3u);
  EXPECT_EQ(byPath.at({"North", "Widget"}).values, byItem.at(1).values) << "replaced, not merged";
  EXPECT_EQ(byPath.at({"North", "Widget"}).text, "new");
  EXPECT_EQ(byPath.at({"North", "NULL"}).values, byItem.at(0).values);
  EXPECT_EQ(byPath.at({"East", "NULL"}).text, "kept") << "keys the read does not give stay";
}

TEST_P(ZeltSupersessionsTest, AnotherDatabasesHistoryIsKeyedByItsStoredKeys) {
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kSupersession, {}, true));
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kSupersessionHistory, {}, true));
  StoreReadRows();
  const auto rowsBefore = ProjectRows();
  CZeltDb reader(nullptr, &Db());
  reader.RefreshLevelCount();
  std::map<std::vector<std::string>, ZeltSupersessions::MappedHistoryEntry> byPath;
  // From period 0: period 0 is still skipped, 24110 is read. Both projects' widgets share the
  // keys; supersession 4 (project 2) is read last and gives the text.
  ASSERT_TRUE(reader.Supersessions().ReadStoredMappedHistory(0, byPath));
  ASSERT_EQ(byPath.size(), 3u);
  EXPECT_EQ(byPath.at({"North", "Widget"}).values,
            (std::map<int, double>{{24110, 5}, {24121, 1}, {24123, 8}, {24124, 9}, {24125, 100}}));
  EXPECT_EQ(byPath.at({"North", "Widget"}).text, "other");
  EXPECT_EQ(byPath.at({"North", "NULL"}).values, (std::map<int, double>{{24121, 2}}));
  EXPECT_EQ(byPath.at({"North", "Bolt"}).text, "bolt");

  ASSERT_TRUE(reader.Supersessions().ReadStoredMappedHistory(24121, byPath));
  EXPECT_EQ(byPath.at({"North", "Widget"}).values,
            (std::map<int, double>{{24121, 1}, {24123, 8}, {24124, 9}, {24125, 100}}));
  EXPECT_EQ(ProjectRows(), rowsBefore) << "a read writes nothing";
}

// ---- resets ----

TEST_P(ZeltSupersessionsTest, ResettingOneItemDeletesEachOfItsSupersessions) {
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
  Store(1, 1, 11, "old", {{24121, 1}}, {10});
  Store(2, 1, 11, "new", {{24122, 2}}, {12});
  Store(3, 1, 10, "group", {{24121, 3}}, {11});
  const std::size_t messages = Messages().size();
  EXPECT_FALSE(ZeltDb().Supersessions().ResetItemSupersession(2)) << "Gadget has no archive id";
  doc_.items[2].archiveItemId = 12;
  EXPECT_FALSE(ZeltDb().Supersessions().ResetItemSupersession(2)) << "no supersession";
  EXPECT_FALSE(ZeltDb().Supersessions().ResetItemSupersession(9)) << "no such item";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(Messages().size(), messages) << "no transaction was opened";

  EXPECT_TRUE(ZeltDb().Supersessions().ResetItemSupersession(1));
  EXPECT_EQ(Supersessions(), (std::vector<std::string>{"3|1|10|0|0|0|group"}));
  EXPECT_EQ(Sources(), (std::vector<std::string>{"3|11|0|0|1|0"}));
  EXPECT_EQ(History(), (std::vector<std::string>{"3|24121|3"}));
}

TEST_P(ZeltSupersessionsTest, ResettingAllEmptiesTheProjectsSupersessions) {
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
  Store(1, 1, 11, "widget", {{24121, 1}}, {12});
  Store(2, 1, 10, "group", {{24121, 2}}, {11});
  Store(3, 2, 21, "other", {{24121, 3}}, {20});
  EXPECT_TRUE(ZeltDb().Supersessions().ResetRemappedHistory(false, 0));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(Supersessions(), (std::vector<std::string>{"3|2|21|0|0|0|other"})) << "project 2's stays";
  EXPECT_EQ(Sources(), (std::vector<std::string>{"3|20|0|0|1|0"}));
  EXPECT_EQ(History(), (std::vector<std::string>{"3|24121|3"}));
}

TEST_P(ZeltSupersessionsTest, ResettingAllBeforeAPeriodKeepsLaterHistoryWithItsSupersession) {
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
  Store(1, 1, 11, "widget", {{24121, 1}, {24123, 4}}, {12});
  Store(2, 1, 10, "group", {{24121, 2}}, {11});
  Store(3, 2, 21, "other", {{24121, 3}}, {20});
  EXPECT_TRUE(ZeltDb().Supersessions().ResetRemappedHistory(false, 24122));
  // Widget keeps 24123 and so its supersession and source; the group had nothing later.
  EXPECT_EQ(Supersessions(), (std::vector<std::string>{"1|1|11|0|0|0|widget", "3|2|21|0|0|0|other"}));
  EXPECT_EQ(Sources(), (std::vector<std::string>{"1|12|0|0|1|0", "3|20|0|0|1|0"}));
  EXPECT_EQ(History(), (std::vector<std::string>{"1|24123|4", "3|24121|3"}));
}

TEST_P(ZeltSupersessionsTest, ResettingGroupsDeletesGroupHistoryBeforeThePeriodAndTheGroupsRows) {
  struct Case {
    int before;
    std::vector<std::string> supersessions, sources, history;
  };
  // Group North (10): history 150, 190. Group South (13): 150, 250. Widget (11): 150, with
  // a group source. Project 2's group 20, listed in project 2's temporary rows.
  // Before 200: South keeps 250, and so its supersession and source (11); North goes whole;
  // the group source of Widget goes. Before 0: every group's history and rows go.
  const std::vector<Case> cases = {
      {200, {"2", "3", "4"}, {"2|11", "3|12", "4|21"}, {"2|250", "3|150", "4|150"}},
      {0, {"3", "4"}, {"3|12", "4|21"}, {"3|150", "4|150"}},
  };
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
  doc_.items[3].archiveItemId = 13;
  Run("INSERT INTO " + Name(zelt::kItemsTemp) + " (ItemId, ProjectId) VALUES (20, 2)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    ClearSupersessionTables();
    Store(1, 1, 10, "north", {{150, 1}, {190, 2}}, {11});
    Store(2, 1, 13, "south", {{150, 3}, {250, 4}}, {11});
    Store(3, 1, 11, "widget", {{150, 5}}, {10, 12});
    Store(4, 2, 20, "other group", {{150, 6}}, {21});
    ASSERT_TRUE(ZeltDb().Supersessions().ResetRemappedHistory(true, c.before));
    EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
    EXPECT_EQ(
        Rows("SELECT SupersessionId FROM " + Name(zelt::kSupersession) + " ORDER BY SupersessionId", "i"),
        c.supersessions);
    EXPECT_EQ(Rows("SELECT SupersessionId, ItemId FROM " + Name(zelt::kSupersessionSource) +
                       " ORDER BY SupersessionId, ItemId",
                   "ii"),
              c.sources);
    EXPECT_EQ(Rows("SELECT SupersessionId, Abs_Period FROM " + Name(zelt::kSupersessionHistory) +
                       " ORDER BY SupersessionId, Abs_Period",
                   "ii"),
              c.history);
  }
}

// ---- mappings read back, sources listed, history written by keys ----

class ZeltSupersessionReadsTest : public ZeltSupersessionsTest {};

TEST_P(ZeltSupersessionReadsTest, MappingsAreReadOnePerTargetWithTheirSources) {
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
  // Rows of one target stored apart: the read brings them together. Group North (10) has
  // a supersession without sources and without text; Widget (11) two, with the group and
  // Bolt (12, not in the document) as sources; project 2's widget (21) is not read.
  Store(1, 1, 11, "old", {{24121, 1}}, {12});
  Store(2, 1, 10, "", {{24121, 2}});
  Store(3, 2, 21, "other", {{24121, 3}}, {20});
  Store(4, 1, 11, "new", {{24122, 4}}, {10});
  std::vector<ProductMapping> mappings;
  ASSERT_TRUE(ZeltDb().Supersessions().ReadSupersessions(mappings));
  ASSERT_EQ(mappings.size(), 2u) << "one record per target, a record without sources too";
  EXPECT_EQ(mappings[0].nTarget, 0);
  EXPECT_EQ(mappings[0].targetPath, (std::vector<std::string>{"North", ""}));
  EXPECT_TRUE(mappings[0].sources.empty());
  EXPECT_EQ(mappings[1].nTarget, 1);
  EXPECT_EQ(mappings[1].description, "new") << "the later supersession's text";
  EXPECT_EQ(mappings[1].user, "planner");
  ASSERT_EQ(mappings[1].sources.size(), 2u);
  EXPECT_EQ(mappings[1].sources.at(0).nItem, 0);
  EXPECT_EQ(mappings[1].sources.at(0).dAlloc, 1.0);
  const ProductMappingSource& bolt = mappings[1].sources.at(-12);
  EXPECT_EQ(bolt.nItem, -1) << "a source the document lacks, under its negated id";
  EXPECT_EQ(bolt.path, (std::vector<std::string>{"North", "Bolt"}));

  std::vector<int> sources;
  ASSERT_TRUE(ZeltDb().Supersessions().ListMappedSources(1, sources));
  EXPECT_EQ(sources, std::vector<int>{0}) << "Bolt is no document item";
  EXPECT_FALSE(ZeltDb().Supersessions().ListMappedSources(2, sources)) << "Gadget has no archive id";
}

TEST_P(ZeltSupersessionReadsTest, PathKeyedHistoryGoesIntoASecondDatabaseAndResetsTogether) {
  std::unique_ptr<platform::OdbcConnection> other = OpenSecondDatabase();
  ASSERT_TRUE(other && other->IsOpen());
  MappingDocument child;
  CZeltDb target(&child, other.get());
  target.ReadDbmsInfo();
  ASSERT_TRUE(target.Schema().CreateAllTables(kLevels));
  target.SetLevelCount(kLevels);
  for (ZeltItemRecord& item : child.items) item.archiveItemId = 0; // a fresh database
  const std::map<std::vector<std::string>, ZeltSupersessions::MappedHistoryEntry> byPath = {
      {{"North", "Widget"}, {{{24121, 3}, {24122, 4}, {24123, -9999}, {24124, 5}}, "it's mapped"}},
      {{"North", "NULL"}, {{{24121, -9999}}, "missing only"}},
      {{"West", "Nowhere"}, {{{24121, 1}}, "no such item"}}};
  ASSERT_TRUE(target.Supersessions().ExportPathMappedHistory(byPath));
  EXPECT_EQ(target.TransactionDepth(), 0);
  const int widget = child.items[1].archiveItemId;
  ASSERT_GT(widget, 0) << "the item row was made in the second database";
  const auto rows = [&](const std::string& sql) {
    SqlQuery query(*other);
    EXPECT_TRUE(query.Execute(sql, false)) << sql;
    std::vector<std::string> texts;
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      std::string text;
      for (std::size_t column = 0; column < query.ColumnCount(); ++column)
        text += (column > 0 ? "|" : "") + query.GetText(row, column);
      texts.push_back(text);
    }
    return texts;
  };
  // Total 3 + 4, up to the first missing value; every value stored.
  EXPECT_EQ(rows("SELECT ItemId, BeginAbsPeriod, EndAbsPeriod, Supersession_Vol, Supersession_Source FROM " +
                 target.SqlTableName(zelt::kSupersession)),
            (std::vector<std::string>{std::to_string(widget) + "|24121|24124|7|it's mapped"}));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM " + target.SqlTableName(zelt::kSupersessionHistory)),
            std::vector<std::string>{"4"});
  EXPECT_EQ(rows("SELECT ExportComment FROM " + target.SqlTableName(zelt::kExport)),
            std::vector<std::string>{"ExportPathMappedHist"});

  // Written twice, the item has two supersessions; its reset takes both.
  ASSERT_TRUE(target.Supersessions().ExportPathMappedHistory(byPath));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM " + target.SqlTableName(zelt::kSupersession)),
            std::vector<std::string>{"2"});
  ASSERT_TRUE(target.Supersessions().ResetItemSupersession(1));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM " + target.SqlTableName(zelt::kSupersession)),
            std::vector<std::string>{"0"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM " + target.SqlTableName(zelt::kSupersessionHistory)),
            std::vector<std::string>{"0"});
  // Nothing to write is no success.
  EXPECT_FALSE(target.Supersessions().ExportPathMappedHistory({{{"West", "Nowhere"}, {{{24121, 1}}, ""}}}));
}

TEST_P(ZeltSupersessionReadsTest, ItemsMappedHistoryIsRewrittenKeepingSourcesAndClearTableEmpties) {
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
  Store(1, 1, 11, "kept text", {{24121, 1}}, {10});
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kFirstPeriod + 3, "Mapping", true));
  // The group's (0) is its end items' sum: not stored.
  doc_.mappedHistory = {{0, {{24122, 99}}}, {1, {{24122, 6}, {24123, 7}}}, {2, {{24121, 2}}}};
  ASSERT_TRUE(ZeltDb().BeginTransaction("Export Product Mapping"));
  ASSERT_TRUE(ZeltDb().Supersessions().ExportItemsMappedHistory());
  ASSERT_TRUE(ZeltDb().CommitTransaction(false));
  const std::vector<std::string> headers = Supersessions();
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers[0], "1|1|11|24122|24123|13|kept text") << "Widget's row follows its history";
  EXPECT_EQ(Sources(), (std::vector<std::string>{"1|10|0|0|1|0"})) << "its source stays";
  EXPECT_EQ(History(), (std::vector<std::string>{"1|24122|6", "1|24123|7", "2|24121|2"}));

  EXPECT_TRUE(ZeltDb().Supersessions().ClearTable(zelt::kSupersessionHistory));
  EXPECT_TRUE(History().empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltSupersessionReadsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

INSTANTIATE_TEST_SUITE_P(Backends, ZeltSupersessionsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
