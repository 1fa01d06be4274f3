// Reads by level keys (committed override rows of a step, stored modifiers, archived
// origins) and the stored modifiers applied and deleted, on SQLite (foreign keys enforced)
// and PostgreSQL. The document is project 1; project 2 shares its item keys.
#include <gtest/gtest.h>

#include "app/core/items/parsed_line.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/exports/zelt_modifier_rows.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

struct PathDocument : FakeZeltDbDocument {
  std::string nullToken;
  std::map<int, std::string> modifiers;
  std::map<int, int> refusals; // item -> the string id ApplyModifiers answers
  int collaboration = 0;
  std::vector<int> inactive;
  mutable std::vector<std::pair<int, std::string>> applied;

  std::string NullOutputToken() const override { return nullToken; }
  std::string ModifierText(int index) const override {
    const auto found = modifiers.find(index);
    return found == modifiers.end() ? std::string() : found->second;
  }
  int ApplyModifiers(int index, std::string_view text) const override {
    applied.emplace_back(index, std::string(text));
    const auto found = refusals.find(index);
    return found == refusals.end() ? 0 : found->second;
  }
  int CollaborationType() const override { return collaboration; }
  std::vector<int> InactiveItems() const override { return inactive; }
};

class ZeltPathReadsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(doc_);
  }

  PathDocument doc_;
};

TEST_P(ZeltPathReadsTest, StepOverridesAreGroupedByKeysAndLimitedToTheStepsRows) {
  Run("INSERT INTO " + Name(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (1, 1, 1)");
  Run("INSERT INTO " + Name(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (2, 2, 1)");
  Run("UPDATE " + Name(zelt::kSettings) + " SET OverrideNumRows = 1 WHERE ExportId = 2");
  Run("UPDATE " + Name(zelt::kSettings) + " SET OverrideNumRows = 5 WHERE ExportId = 1");
  for (const auto& [item, step, row] :
       std::vector<std::tuple<int, int, int>>{{11, 1, 1}, {21, 2, 1}, {21, 2, 2}}) {
    Run("INSERT INTO " + Name(zelt::kOverrides) +
            " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, Override_Value, Override_Comment) "
            "VALUES (?, ?, 1, 24125, ?, 7.5, '  note ')",
        {std::int64_t{item}, std::int64_t{step}, std::int64_t{row}});
  }
  // The newest step of the database is project 2's: it is read all the same.
  OverrideEntryMap map;
  ASSERT_TRUE(ZeltDb().OverrideReads().ReadLastStepOverridesByPath(map, false));
  const std::vector<std::string> keys = {"North", "Widget"};
  ASSERT_EQ(map.size(), 1U);
  ASSERT_EQ(map.at(keys).size(), 2U);
  EXPECT_EQ(map.at(keys)[0].nState, 2);
  EXPECT_DOUBLE_EQ(map.at(keys)[0].storedValue, 7.5);
  EXPECT_DOUBLE_EQ(map.at(keys)[0].dValue, kMissingOverrideValue) << "no formula: the value is missing";
  EXPECT_EQ(map.at(keys)[0].strComment, "note");
  // Limited by project 2's row count (1), not project 1's (5).
  map.clear();
  ASSERT_TRUE(ZeltDb().OverrideReads().ReadStepOverridesByPath(map, 2, true));
  ASSERT_EQ(map.at(keys).size(), 1U);
  EXPECT_EQ(map.at(keys)[0].nRow, 1);
}

TEST_P(ZeltPathReadsTest, ModifierKeysAreNormalisedAndBackslashesKeptOffMySql) {
  doc_.nullToken = "n/a";
  Run("UPDATE " + Name(zelt::kItems) + " SET ItemId1 = 'N/A' WHERE ItemId = 10");
  Run("UPDATE " + Name(zelt::kModifiers) + " SET Modifier = 'EVENT=C:\\\\x' WHERE ItemId = 11");
  std::map<std::vector<std::string>, std::string> map;
  ASSERT_TRUE(ZeltDb().ModifierRows().ReadProjectModifiersByPath(map, true));
  EXPECT_EQ(map.size(), 2U);
  EXPECT_EQ(map.at({"North", "NULL"}), "EXPERT") << "the null token in another case";
  EXPECT_EQ(map.at({"North", "Widget"}), "EVENT=C:\\\\x") << "a pair is the planner's own here";
  // A table name from outside that is no plain name is refused.
  EXPECT_FALSE(
      ZeltDb().ModifierRows().ReadModifiersByPath("zelt_modifiers; DROP TABLE zelt_items", map, false));
  EXPECT_EQ(Count(zelt::kItems), 4);
}

TEST_P(ZeltPathReadsTest, ArchivedModifiersAreAppliedWithMessagesForRefusals) {
  doc_.modifiers = {{0, "expert"}};                           // equal ignoring case: left alone
  doc_.refusals = {{1, platform::kIdsGroupModifiersInvalid}}; // the widget's text is refused
  int rows = -1;
  EXPECT_EQ(ZeltDb().ModifierRows().ApplyArchivedModifiers(rows), 2);
  EXPECT_EQ(rows, 2) << "project 2's rows are not read";
  EXPECT_EQ(doc_.applied, (std::vector<std::pair<int, std::string>>{{1, "EXPERT"}}));
  ASSERT_EQ(doc_.itemMessages.size(), 1U);
  EXPECT_EQ(doc_.itemMessages[0],
            std::make_pair(1, Message(platform::kIdsGroupModifiersInvalid, {"Widget", "EXPERT"})));
  EXPECT_TRUE(ZeltDb().ModifierRows().HasArchivedModifiers());
}

// A stored text the item's line cannot parse is named with its line, not as a number.
TEST_P(ZeltPathReadsTest, ArchivedModifiersThatDoNotParseAreNamedWithTheirLine) {
  doc_.modifiers = {{0, "expert"}};
  doc_.refusals = {{1, kMsgSeveralModels}};
  int rows = -1;
  EXPECT_EQ(ZeltDb().ModifierRows().ApplyArchivedModifiers(rows), 2);
  EXPECT_EQ(doc_.itemMessages, (std::vector<std::pair<int, std::string>>{
                                   {-1, "Error - line Widget EXPERT defines more than one model."}}));
}

TEST_P(ZeltPathReadsTest, ModifierDeletionKeepsToTheProjectAndItsProtectedItems) {
  doc_.collaboration = 1;
  doc_.inactive = {0};
  EXPECT_TRUE(ZeltDb().ModifierRows().DeleteModifiers({}));
  EXPECT_EQ(Count(zelt::kModifiers, "ItemId = 11"), 0);
  EXPECT_EQ(Count(zelt::kModifiers, "ItemId IN (10, 20, 21)"), 3) << "protected group; other project";
  // One item without a row of its own: the rollback message, nothing deleted.
  doc_.items.push_back(ZeltItemRecord{});
  doc_.items.back().levelKeys = {"South", "Gone"};
  doc_.itemCount = 3;
  EXPECT_FALSE(ZeltDb().ModifierRows().DeleteModifiers({2}));
  EXPECT_EQ(Messages().back(), Message(platform::kIdsExportRolledBack, {Name(zelt::kModifiers)}));
  EXPECT_EQ(Count(zelt::kModifiers), 3);
}

// A delete the database refuses fails the clearing, with the message, and keeps the rows.
TEST_P(ZeltPathReadsTest, ARefusedModifierDeletionFailsAndKeepsTheRows) {
  const int stored = Count(zelt::kModifiers);
  ASSERT_GT(stored, 0);
  Refuse("DELETE", zelt::kModifiers);
  EXPECT_FALSE(ZeltDb().ModifierRows().DeleteModifiers({}));
  EXPECT_EQ(Messages().back(), Message(platform::kIdsExportRolledBack, {Name(zelt::kModifiers)}));
  EXPECT_EQ(Count(zelt::kModifiers), stored);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltPathReadsTest, ArchivedOriginsAreThoseWithStatistics) {
  EXPECT_TRUE(ZeltDb().Archive().CollectArchivedOrigins().empty());
  Run("INSERT INTO " + Name(zelt::kStats) + " (ItemId, ExportId, ForecastId) VALUES (21, 2, 5)");
  EXPECT_EQ(ZeltDb().Archive().CollectArchivedOrigins(), (std::set<int>{24120}));
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltPathReadsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
