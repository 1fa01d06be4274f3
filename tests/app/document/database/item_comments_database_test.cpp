// Item comments imported into a project whose database is the real one (SQLite): the
// database holds exactly the comments the items hold after each import, whichever answer
// the Retain/Delete question gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/imports/comments/item_comment_import.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class ItemCommentsDatabaseTest : public SqliteProjectTest {
 protected:
  // Two end items under one region.
  std::unique_ptr<CScriptDoc> ReadProject() {
    return ReadSqliteProject(std::string(kTwoLevelHeader) +
                             ",M1,M2\nNorth,P1,flat,2020,1,12,12,1,2\n"
                             "North,P2,rising,2020,1,12,12,3,4\n");
  }

  // What the items hold and what the database holds, each sorted per item.
  static std::map<int, std::vector<ItemComment>> InMemory(CScriptDoc& doc) {
    std::map<int, std::vector<ItemComment>> comments;
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      if (!doc.GetItem(i)->comments.empty()) comments[i] = Sorted(doc.GetItem(i)->comments);
    }
    return comments;
  }
  static std::map<int, std::vector<ItemComment>> InDatabase(CScriptDoc& doc) {
    std::map<int, std::vector<ItemComment>> comments;
    EXPECT_GE(Db(doc).Maintenance().ReadItemComments(comments, true), 0);
    for (auto& [index, list] : comments) list = Sorted(list);
    return comments;
  }
  static std::vector<ItemComment> Sorted(std::vector<ItemComment> list) {
    for (ItemComment& comment : list) {
      comment.nExportId = 0;
      comment.bLoaded = false;
    }
    std::sort(list.begin(), list.end());
    return list;
  }
  static ItemComment Comment(const std::string& user, const std::string& text) {
    return {24264, 0, user, platform::OleDate(2024, 1, 2, 3, 4), platform::OleDate(2024, 1, 3), text, false};
  }
};

TEST_F(ItemCommentsDatabaseTest, TheDatabaseHoldsWhatTheItemsHoldAfterEachImport) {
  auto doc = ReadProject();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int p1 = doc->MainHierarchy().FindItemByPath({"NORTH", "P1"});
  const int p2 = doc->MainHierarchy().FindItemByPath({"NORTH", "P2"});
  ASSERT_GE(p1, 0);
  ASSERT_GE(p2, 0);

  ImportItemComments(*doc,
                     {{p1, {Comment("ann", "one"), Comment("bob", "two")}}, {p2, {Comment("ann", "x")}}});
  EXPECT_EQ(InDatabase(*doc), InMemory(*doc));
  EXPECT_EQ(InMemory(*doc).at(p1).size(), 2U);

  // Retain: p1's list is replaced, p2 keeps its comment; the database follows.
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  ImportItemComments(*doc, {{p1, {Comment("carl", "three")}}});
  EXPECT_EQ(InDatabase(*doc), InMemory(*doc));
  EXPECT_EQ(InMemory(*doc).size(), 2U);

  // Delete: only the imported comments remain, in memory and in the database.
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  ImportItemComments(*doc, {{p2, {Comment("dan", "four")}}});
  EXPECT_EQ(InDatabase(*doc), InMemory(*doc));
  EXPECT_EQ(InMemory(*doc).size(), 1U);
}

} // namespace
} // namespace vantrel::testing
