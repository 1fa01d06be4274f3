// The load's synchronisation with the project database on the real document and its SQLite
// file: the items' comments and statuses, which only the database keeps for such a project,
// come back into the items.
#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/document/database/archive_export.h"
#include "app/document/imports/comments/add_item_comment.h"
#include "app/document/project_io/project_load_restore.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class ProjectSyncTest : public SqliteProjectTest {};

TEST_F(ProjectSyncTest, CommentsAndStatusesComeBackFromTheProjectDatabase) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int p1 = FindByName(*doc, "P1");
  ASSERT_TRUE(AddItemComment(*doc, p1, "agreed with sales")) << ::testing::PrintToString(MessageTexts(*doc));
  doc->GetItem(p1)->status.SetStatus(3, false, platform::OleDate(2024, 3, 1, 9, 30, 0), "ann");
  doc->Database().Exports().SetPending(PendingExport::ItemStatuses);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));

  // What a project opened from its files holds before the synchronisation.
  CItem& item = *doc->GetItem(p1);
  item.comments.clear();
  item.status.SetStatus(1, false);
  ASSERT_TRUE(SyncFromProjectDatabase(*doc)) << ::testing::PrintToString(MessageTexts(*doc));

  ASSERT_EQ(doc->GetItem(p1)->comments.size(), 1u);
  EXPECT_EQ(doc->GetItem(p1)->comments.front().strText, "agreed with sales");
  EXPECT_EQ(doc->GetItem(p1)->status.nStatus, 3);
  EXPECT_EQ(doc->GetItem(p1)->status.changedBy, "ann");
  EXPECT_TRUE(doc->GetItem(FindByName(*doc, "P2"))->comments.empty());
}

} // namespace
} // namespace vantrel::testing
