// One user's item comments rewritten in the project database and older comments deleted,
// on SQLite (foreign keys enforced) and PostgreSQL; the other users' and the other
// project's rows stay.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_params.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

class ZeltItemCommentWritersTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(doc_);
    // Export 3 holds bob's comment of North > Widget, export 4 ann's, export 5 the other
    // project's of its item with the same keys.
    for (const auto& [id, project, user] :
         std::vector<std::tuple<int, int, std::string>>{{3, 1, "bob"}, {4, 1, "Ann"}, {5, 2, "ann"}}) {
      Run("INSERT INTO " + Name(zelt::kExport) +
              " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, " +
              "Abs_Period_Orig, Last_User) VALUES (?, 'Item comments', 1, 1, ?, 24110, ?)",
          {std::int64_t{id}, std::int64_t{project}, user});
    }
    // Times bound as the writers bind them, so that the comparison at the limit is exact.
    for (const auto& [exportId, itemId, day, text] : std::vector<std::tuple<int, int, int, std::string>>{
             {3, 11, 10, "bob's"}, {4, 11, 10, "old ann"}, {5, 21, 1, "theirs"}}) {
      Run("INSERT INTO " + Name(zelt::kItemComments) +
              " (ExportId, ItemId, Last_Updated, Item_Comment) VALUES (?, ?, ?, ?)",
          {std::int64_t{exportId}, std::int64_t{itemId}, TimeParam(platform::OleDate(2024, 1, day)), text});
    }
  }
  static ItemComment Comment(const std::string& user, int exportId, const std::string& text) {
    ItemComment comment;
    comment.nExportId = exportId;
    comment.strUser = user;
    comment.created = platform::OleDate(2024, 1, 9, 8, 0);
    comment.lastUpdated = platform::OleDate(2024, 1, 10);
    comment.strText = text;
    return comment;
  }
  int OthersRows() { return Count(zelt::kItemComments, "ExportId IN (3, 5)"); }

  KeyedItemsDocument doc_;
};

TEST_P(ZeltItemCommentWritersTest, TheUsersCommentsAreRewrittenAndKeepTheirExportRecords) {
  // ann's stored comment keeps export 4; a new one goes under one new record of ann's; bob's
  // comment held in memory is not ann's to write.
  std::string hostile = "quote ' backslash \\ CR\r\nLF emoji \xF0\x9F\x98\x80 ";
  hostile += std::string(100 * 1024, 'x');
  const std::map<int, std::vector<ItemComment>> comments = {
      {0, {Comment("ANN", 0, "group note")}},
      {1, {Comment("ann", 4, "kept record"), Comment("Ann", 0, hostile), Comment("bob", 3, "not ann's")}}};
  ASSERT_TRUE(ZeltDb().Maintenance().WriteItemComments("ann", comments));
  EXPECT_EQ(Count(zelt::kItemComments, "ExportId = 4 AND ItemId = 11"), 1);
  EXPECT_EQ(Count(zelt::kItemComments, "Item_Comment = 'old ann'"), 0) << "ann's stored row replaced";
  EXPECT_EQ(Count(zelt::kExport, "ExportComment = 'Write item comments for ann' AND Last_User = 'ann'"), 1);
  EXPECT_EQ(Count(zelt::kItemComments), 5) << "group note, kept record, the long one, bob's, theirs";
  EXPECT_EQ(OthersRows(), 2) << "bob's row and the other project's stay";

  ZeltMaintenance::CommentsByPath all;
  ASSERT_TRUE(ZeltDb().Maintenance().ReadAllItemComments(all, true));
  bool found = false;
  for (const ItemComment& comment : all.at({"North", "Widget"})) found = found || comment.strText == hostile;
  EXPECT_TRUE(found) << "100 KB with quotes, backslashes, CR/LF and emoji read back byte-exact";

  // A user with a quote in the name and nothing to write: only that user's rows could go.
  EXPECT_TRUE(ZeltDb().Maintenance().WriteItemComments("o'brien", {}));
  EXPECT_EQ(Count(zelt::kItemComments), 5);
}

TEST_P(ZeltItemCommentWritersTest, CommentsLastUpdatedBeforeTheDateAreDeleted) {
  int count = -1;
  // Exactly at the limit: kept.
  ASSERT_TRUE(ZeltDb().Maintenance().DeleteItemComments({1}, platform::OleDate(2024, 1, 10), &count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Count(zelt::kItemComments, "ItemId = 11"), 2);
  ASSERT_TRUE(
      ZeltDb().Maintenance().DeleteItemComments({0, 1, 7}, platform::OleDate(2024, 1, 10, 0, 1), &count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Count(zelt::kItemComments, "ItemId = 11"), 0);
  EXPECT_EQ(Count(zelt::kItemComments, "ItemId = 21"), 1) << "the other project's item";
  ASSERT_TRUE(ZeltDb().Maintenance().DeleteItemComments({}, platform::OleDate(2030, 1, 1), &count));
  EXPECT_EQ(count, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltItemCommentWritersTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
