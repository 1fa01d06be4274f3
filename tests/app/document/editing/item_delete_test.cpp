// The delete of an item on a real document read into its real SQLite project database: an
// item of the hierarchy leaves memory and the database together (its group too when it was
// the only child), a database that refuses the delete leaves both as they were, and a helper
// whose stored rows cannot be removed stays, while one never stored is deleted.
#include "app/document/editing/item_delete.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/series/variable.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/items/helper_index.h"
#include "tests/app/document/editing/editing_fixture.h"
#include "tests/app/document/editing/event_schedule_fixture.h"

namespace vantrel::testing {
namespace {

// Names of the main items in index order, helpers left out. Comparing two of these lists shows a
// lost item as well as a changed order.
std::vector<std::string> Names(const CScriptDoc& doc) {
  std::vector<std::string> names;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) names.push_back(doc.GetItem(i)->line.szName);
  return names;
}

// Copies the history values, so the result stays valid after the item is deleted. Two pointers
// cannot become doubles, so the braces pick the vector's iterator range constructor and give
// m_nCount values. The item must have a history series.
std::vector<double> History(const CItem& item) {
  const CVariable& v = *item.series[static_cast<std::size_t>(kSeriesHistory)];
  return {v.GetData(), v.GetData() + v.m_nCount};
}

// Adds a stored project to the editing fixture, with row counts read by SQL, so a test can compare
// what memory holds with what the database holds.
class ItemClipboardDeleteTest : public EditingProjectTest {
 protected:
  // The document read and stored, every item with its archive id.
  std::unique_ptr<CScriptDoc> StoredProject() {
    auto doc = ReadSqliteProject(TwoRegionSales());
    bool changed = false;
    // ADD_FAILURE is used because the ASSERT macros return without a value, which does not compile
    // in a function that returns the document.
    if (!ExportItemsToArchive(*doc, true, changed)) ADD_FAILURE() << Told(*doc);
    return doc;
  }
  // Takes the archive id and not the item, so the rows can still be counted after the item has
  // left memory. The table must have an ItemId column.
  static int Rows(CScriptDoc& doc, int table, int itemId) {
    return static_cast<int>(Number(doc, "SELECT COUNT(*) FROM " + Db(doc).SqlTableName(table) +
                                            " WHERE ItemId = " + std::to_string(itemId)));
  }
  // Helpers are counted by their name, the key the tests also use to find them in memory.
  static int HelperRows(CScriptDoc& doc, const std::string& name) {
    return static_cast<int>(Number(doc, "SELECT COUNT(*) FROM " + Db(doc).SqlTableName(data::zelt::kHelpers) +
                                            " WHERE HelperName = '" + name + "'"));
  }
  // A trigger that makes every delete from the table fail.
  static void RefuseDeletes(CScriptDoc& doc, int table) {
    // In SQLite, RAISE(ABORT) undoes the failing statement but leaves an open transaction open, so
    // earlier deletes come back only if the caller rolls back. The trigger fires per row, so a
    // delete that matches no row still succeeds.
    ASSERT_TRUE(Db(doc).ExecuteSql("CREATE TRIGGER refuse_delete BEFORE DELETE ON " +
                                       Db(doc).SqlTableName(table) +
                                       " BEGIN SELECT RAISE(ABORT, 'kept'); END",
                                   true));
  }
};

TEST_F(ItemClipboardDeleteTest, AnItemLeavesMemoryAndDatabaseTogetherAndTakesAGroupItEmpties) {
  auto doc = StoredProject();
  const int p1 = Find(*doc, "P1", kLineItem);
  // The id is read before the delete, because afterwards there is no item to ask for it.
  const int p1Id = doc->GetItem(p1)->nDbItemId;
  ASSERT_GT(p1Id, 0);
  // The row counts must start above zero, or the zeros expected after the delete would prove
  // nothing.
  ASSERT_GT(Rows(*doc, data::zelt::kHistory, p1Id), 0);
  ASSERT_GT(Rows(*doc, data::zelt::kHistory, doc->GetItem(Find(*doc, "P3", kLineItem))->nDbItemId), 0);

  ASSERT_TRUE(DeleteItem(*doc, p1)) << Told(*doc);
  EXPECT_EQ(Find(*doc, "P1", kLineItem), -1);
  const int north = Find(*doc, "North", kLineGroup);
  ASSERT_NE(north, -1);
  EXPECT_EQ(ChildNames(*doc, north), (std::vector<std::string>{"P3"}));
  // North held the sum of P1 and P3 before, so finding P3's own 4, 5, 6 shows that the group was
  // summed again.
  EXPECT_EQ(History(*doc->GetItem(north)), (std::vector<double>{4, 5, 6})) << "North sums P3 alone";
  EXPECT_EQ(Rows(*doc, data::zelt::kItems, p1Id), 0);
  EXPECT_EQ(Rows(*doc, data::zelt::kHistory, p1Id), 0);
  const int p3Id = doc->GetItem(Find(*doc, "P3", kLineItem))->nDbItemId;
  EXPECT_GT(Rows(*doc, data::zelt::kHistory, p3Id), 0) << "the other items' rows stay";
  EXPECT_TRUE(doc->IsModified());
  // A group that lost a child has a new history, so its old forecast no longer fits and it is
  // marked for a new one.
  EXPECT_TRUE(doc->GetItem(north)->bForecastPending);

  // P2 is South's only child: the group goes with it, stored rows included.
  const int south = Find(*doc, "South", kLineGroup);
  // Both ids are kept now, since this one delete takes the item and its group out of memory.
  const int p2Id = doc->GetItem(Find(*doc, "P2", kLineItem))->nDbItemId;
  const int southId = doc->GetItem(south)->nDbItemId;
  ASSERT_TRUE(DeleteItem(*doc, Find(*doc, "P2", kLineItem))) << Told(*doc);
  EXPECT_EQ(Find(*doc, "South", kLineGroup), -1);
  EXPECT_EQ(Find(*doc, "P2", kLineItem), -1);
  EXPECT_EQ(Rows(*doc, data::zelt::kItems, p2Id), 0);
  // A group without an archive id has no stored row to look for.
  if (southId > 0) {
    EXPECT_EQ(Rows(*doc, data::zelt::kItems, southId), 0);
  }
  // The list has shrunk twice, so the active index must still name one of the main items left.
  EXPECT_GE(doc->GetActiveIndex(), 0);
  EXPECT_LT(doc->GetActiveIndex(), doc->GetMainItemCount());
  // An index beyond the main items and the helpers names nothing, and the delete returns false.
  EXPECT_FALSE(DeleteItem(*doc, doc->GetMainItemCount() + doc->GetHelperItemCount() + 3));
}

TEST_F(ItemClipboardDeleteTest, ADatabaseThatRefusesTheDeleteLeavesEverythingAsItWas) {
  auto doc = StoredProject();
  const int p1 = Find(*doc, "P1", kLineItem);
  const int p1Id = doc->GetItem(p1)->nDbItemId;
  const int historyRows = Rows(*doc, data::zelt::kHistory, p1Id);
  ASSERT_GT(historyRows, 0);
  // The names and North's sums are taken before the attempt and serve as the expected state after
  // it.
  const std::vector<std::string> before = Names(*doc);
  const std::vector<double> northHistory = History(*doc->GetItem(Find(*doc, "North", kLineGroup)));
  // The item table refuses, not the history table, so the failure can come after other rows of P1
  // are already deleted.
  RefuseDeletes(*doc, data::zelt::kItems);

  EXPECT_FALSE(DeleteItem(*doc, p1));
  EXPECT_NE(Told(*doc).find("could not be removed from the project database"), std::string::npos)
      << Told(*doc);
  EXPECT_EQ(Names(*doc), before);
  const int north = Find(*doc, "North", kLineGroup);
  EXPECT_EQ(ChildNames(*doc, north), (std::vector<std::string>{"P1", "P3"}));
  // The parent link, the child list, the sums and the path lookup are checked one by one, since
  // each could be left half changed by a delete that was undone.
  EXPECT_EQ(doc->GetItem(Find(*doc, "P1", kLineItem))->nParent, north);
  EXPECT_EQ(History(*doc->GetItem(north)), northHistory);
  EXPECT_EQ(doc->MainItems().FindItemByPath({"NORTH", "P1"}), Find(*doc, "P1", kLineItem));
  // One transaction: the history rows deleted before the refused item row came back.
  EXPECT_EQ(Rows(*doc, data::zelt::kItems, p1Id), 1);
  EXPECT_EQ(Rows(*doc, data::zelt::kHistory, p1Id), historyRows);
}

TEST_F(ItemClipboardDeleteTest, AHelperWhoseRowsCannotBeRemovedStaysAndOneNeverStoredGoes) {
  auto doc = StoredProject();
  AddMonthlyHelper(*doc, "PROMO", {1, 0, 1});
  // The first export ran before PROMO existed. Marking the helpers as pending makes the second
  // export write it.
  doc->Database().Exports().SetPending(PendingExport::Helpers);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << Told(*doc);
  ASSERT_EQ(HelperRows(*doc, "PROMO"), 1);
  // PRICE is added after the last export, so it exists in memory alone.
  AddMonthlyHelper(*doc, "PRICE", {3, 3, 3});
  doc->SetModified(false);
  RefuseDeletes(*doc, data::zelt::kHelpers);

  // HelperNames gives a position among the helpers. They follow the main items in the document's
  // indexes, so the main count is added.
  const int promo = doc->GetMainItemCount() + doc->SideTables().HelperNames().at("PROMO");
  doc->AssignActiveIndex(promo);
  ASSERT_TRUE(OnUpdateDeleteItem(*doc));
  // OnDeleteItem asks the planner first and needs a queued answer, while the direct DeleteItem
  // calls below run without one.
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  OnDeleteItem(*doc);
  EXPECT_TRUE(doc->SideTables().HasHelperName("PROMO")) << "its stored rows are still there";
  EXPECT_EQ(HelperRows(*doc, "PROMO"), 1);
  EXPECT_NE(Told(*doc).find("PROMO was not deleted"), std::string::npos) << Told(*doc);

  // PRICE was never written: nothing stored to remove, so the delete goes through.
  ASSERT_TRUE(DeleteItem(*doc, doc->GetMainItemCount() + doc->SideTables().HelperNames().at("PRICE")))
      << Told(*doc);
  EXPECT_FALSE(doc->SideTables().HasHelperName("PRICE"));
  EXPECT_TRUE(doc->SideTables().HasHelperName("PROMO"));

  // With the trigger gone the same delete succeeds, so the refused attempt left PROMO complete in
  // memory and in the database. Its index is worked out again because PRICE has left the helpers.
  ASSERT_TRUE(Db(*doc).ExecuteSql("DROP TRIGGER refuse_delete", true));
  ASSERT_TRUE(DeleteItem(*doc, doc->GetMainItemCount() + doc->SideTables().HelperNames().at("PROMO")))
      << Told(*doc);
  EXPECT_EQ(HelperRows(*doc, "PROMO"), 0);
}

} // namespace
} // namespace vantrel::testing
