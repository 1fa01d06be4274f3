// Modifiers set on item sets of the fixture project (All > North: A, B; All > South: C),
// what they mark for a new forecast, the child project's refusals and locks, and the write of
// the changed modifiers to a recording and to the real project database.
#include "app/document/editing/item_modifiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/editing/apply_modifier_commands.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

// Builds the small tree on a recording database, finds items by name and reads back their
// modifiers and forecast marks. MakeTree must run first, because it fills db_ and index_ for the
// other helpers.
class ItemModifiersTest : public InputDataTest {
 protected:
  std::unique_ptr<CScriptDoc> MakeTree() {
    auto database = std::make_unique<FakeDatabase>();
    database->connected = true;
    // The plain pointer is taken before the move, which leaves the local unique_ptr empty. Tests
    // use it to read the recorded calls and to make writes fail.
    db_ = database.get();
    ownItemsDatabase_ = std::move(database);
    auto doc =
        MakeProject({"_GROUP=All", "_GROUP=North", "A", "B", "_END", "_GROUP=South", "C", "_END", "_END"});
    // The _END lines take up indexes too: All is 0, North 1, A 2, B 3, South 5 and C 6. Looking
    // them up by name spares the tests these gaps.
    for (const char* name : {"All", "North", "A", "B", "South", "C"}) index_[name] = IndexOf(*doc, name);
    Settle(*doc);
    return doc;
  }
  // Finds the first defined item with the name, or returns -1. The names in this tree are unique,
  // so the first match is the right one.
  static int IndexOf(CScriptDoc& doc, const std::string& name) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      if (doc.GetItem(i)->line.szName == name && doc.GetItem(i)->bDefined) return i;
    }
    return -1;
  }
  // Every item forecast and up to date.
  static void Settle(CScriptDoc& doc) {
    // The marks are cleared so that a mark found later comes from the change under test and not
    // from building the project.
    for (int i = 0; i < doc.GetMainItemCount(); ++i) doc.GetItem(i)->bForecastPending = false;
  }
  // Names of the tree's items that wait for a forecast. Being a set, it compares with the expected
  // names in whatever order they were written.
  std::set<std::string> Pending(CScriptDoc& doc) const {
    std::set<std::string> names;
    for (const auto& [name, index] : index_) {
      if (doc.GetItem(index)->bForecastPending) names.insert(name);
    }
    return names;
  }
  // Turns names into indexes, keeping order and repeats, which the test of an item listed twice
  // relies on. An unknown name throws from at().
  std::vector<int> Items(std::initializer_list<const char*> names) {
    std::vector<int> items;
    for (const char* name : names) items.push_back(index_.at(name));
    return items;
  }
  // Searches the document's message list. A refusal shown at once in a dialog does not appear here
  // and is read from dialogs_ instead.
  static bool Told(const CScriptDoc& doc, const std::string& part) {
    for (const MessageEntry& entry : doc.Messages().Entries()) {
      if (entry.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  static std::string Modifiers(CScriptDoc& doc, int index) {
    return doc.GetItem(index)->line.GetModifierText(false, false);
  }

  // Not owned here; the database belongs to ownItemsDatabase_, and the next MakeTree points this
  // at a new one.
  FakeDatabase* db_ = nullptr;
  std::map<std::string, int> index_;
};

// The sets worked out from the tree: a group flag reaches the group's ancestors and its
// subtree, a discontinuation the item with its ancestors and members, a START period the
// item's ancestors and members.
TEST_F(ItemModifiersTest, EachChangeMarksItsRelativesForANewForecast) {
  struct Case {
    const char* text;
    const char* target;
    std::set<std::string> pending;
  };
  // The cases on North leave South and C unmarked, and those on South leave North's branch alone.
  // The lead time is the contrast: it marks B and none of its ancestors.
  const Case cases[] = {
      {"\\TOPDOWN", "North", {"All", "North", "A", "B"}},
      {"\\INDEXES", "North", {"All", "North", "A", "B"}},
      {"\\TOPDOWN", "South", {"All", "South", "C"}},
      {"\\DISCONT", "A", {"All", "North", "A"}},
      {"\\START(2021;1)", "North", {"All", "North", "A", "B"}},
      {"\\LAUNCH(2021;1)", "C", {"All", "South", "C"}},
      {"\\LEADTIME=2", "B", {"B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " on " + c.target);
    // Every case gets a new document, because marks and modifiers of the case before would
    // otherwise add to the result.
    auto doc = MakeTree();
    // The count is merely checked to be above zero, since it varies with the relatives reached;
    // the next test works one out exactly.
    EXPECT_GT(SetItemModifier(*doc, c.text, Items({c.target}), false), 0);
    EXPECT_EQ(Pending(*doc), c.pending);
  }
}

// The result counts changes, not different items: North counts once as the target and again within
// its scope of four, so 1 + 4 = 5 although four items are involved.
TEST_F(ItemModifiersTest, TopDownOnAGroupCountsTheGroupAndEveryRelativeItReaches) {
  auto doc = MakeTree();
  // The item itself, then the scope of All, North, A and B.
  EXPECT_EQ(SetItemModifier(*doc, "\\TOPDOWN", Items({"North"}), false), 5);
  EXPECT_TRUE(doc->GetItem(index_["North"])->GetTopDown());
  // Listed twice, changed and counted twice.
  auto again = MakeTree();
  // The second pass over B sets the text it already has and is still counted, so callers that want
  // different items must pass each index once.
  EXPECT_EQ(SetItemModifier(*again, "\\LEADTIME=2", Items({"B", "B"}), true), 2);
}

TEST_F(ItemModifiersTest, ReplaceDropsTheOldModifiersAndAppendKeepsThem) {
  auto doc = MakeTree();
  SetItemModifier(*doc, "\\LEADTIME=2", Items({"A"}), true);
  // The last argument decides: true replaces the line's modifiers, false adds to them, so the lead
  // time from the call before survives here.
  SetItemModifier(*doc, "\\TIMEFENCE=3", Items({"A"}), false);
  EXPECT_NE(Modifiers(*doc, index_["A"]).find("LEADTIME"), std::string::npos);
  EXPECT_NE(Modifiers(*doc, index_["A"]).find("TIMEFENCE"), std::string::npos);
  // An empty text with replace is the way to clear a line.
  SetItemModifier(*doc, "", Items({"A"}), true);
  EXPECT_EQ(Modifiers(*doc, index_["A"]), "");
  EXPECT_TRUE(doc->GetItem(index_["A"])->bForecastPending) << "an emptied line is forecast again";
}

TEST_F(ItemModifiersTest, ItemsThatTakeNoModifiersAreSkippedAndAnEmptySetChangesNothing) {
  auto doc = MakeTree();
  // A nonzero exclusion makes the item take no modifiers: it is passed over, not counted and not
  // marked for a forecast.
  doc->GetItem(index_["A"])->nExclusion = 1;
  EXPECT_EQ(SetItemModifier(*doc, "\\LEADTIME=2", Items({"A"}), true), 0);
  EXPECT_EQ(Modifiers(*doc, index_["A"]), "");
  EXPECT_EQ(SetItemModifier(*doc, "\\LEADTIME=2", {}, true), 0);
  EXPECT_TRUE(Pending(*doc).empty());
  // The fake records a write with the number of items in it, so a needless write of an empty set
  // would show up as this entry.
  EXPECT_EQ(std::count(db_->calls.begin(), db_->calls.end(), "item modifiers 0"), 0)
      << "an empty set writes nothing";
}

// Texts that the modifier language refuses or corrects never reach the line as they came.
TEST_F(ItemModifiersTest, HostileTextsAreRefusedOrCorrectedPerItem) {
  // The text is 12 + 10000 = 10012 characters long, so the limit of 200 checked below shows that
  // the tail did not get into the line.
  const std::string longText = "\\LEADTIME=2 " + std::string(10000, 'X');
  const std::vector<std::string> texts = {"\\BOGUS=1", "\\START(2021", "\\LEADTIME=2\n\\TOPDOWN", longText};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    auto doc = MakeTree();
    // B starts with a valid modifier, so a refused text can be recognised by the line being the
    // same as before.
    SetItemModifier(*doc, "\\LEADTIME=1", Items({"B"}), true);
    const std::string before = Modifiers(*doc, index_["B"]);
    SetItemModifier(*doc, text, Items({"B"}), true);
    const std::string after = Modifiers(*doc, index_["B"]);
    EXPECT_EQ(after.find('\n'), std::string::npos);
    EXPECT_LT(after.size(), 200u);
    // Two outcomes are accepted: the whole text is refused and the line stays, or the line is
    // corrected and the unknown modifier is gone.
    EXPECT_TRUE(after == before || after.find("BOGUS") == std::string::npos);
  }
  // These texts are well formed but carry values out of range, so it is the resulting options that
  // are checked and not the text.
  for (const char* text :
       {"\\TIMEFENCE=-1", "\\START(2050;1)", "\\DISCONTAFT(0;1)", "\\DISCONTAFT(99999;1)"}) {
    SCOPED_TRACE(text);
    auto doc = MakeTree();
    SetItemModifier(*doc, text, Items({"B"}), true);
    const optionsex& options = doc->GetItem(index_["B"])->line.options;
    EXPECT_GE(options.nTimeFence, 0);
    // The bound counts twelve periods to a year: 2050 * 12 = 24600, a number that a START kept in
    // 2050 would reach.
    EXPECT_LT(options.nStart, 2050 * 12) << "a START after the history end is dropped";
  }
}

TEST_F(ItemModifiersTest, ChildProjectRefusesDiscontinuationAndTimeFenceChangesAsAWhole) {
  for (const char* text : {"\\DISCONT", "\\TIMEFENCE=2", "\\DISCONTAFT(2021;6)"}) {
    SCOPED_TRACE(text);
    auto doc = MakeTree();
    // This setting turns the document into a child project. It is set after MakeTree, so the tree
    // itself is built as usual.
    doc->ProjectSettings().ProjCollabType = 1;
    // The text is refused before any item is touched: the count is 0, and A and B both keep empty
    // lines and no marks.
    EXPECT_EQ(SetItemModifier(*doc, text, Items({"A", "B"}), false), 0);
    EXPECT_EQ(Modifiers(*doc, index_["A"]), "");
    EXPECT_EQ(Modifiers(*doc, index_["B"]), "");
    EXPECT_TRUE(Pending(*doc).empty());
    // The refusal goes to a dialog and not also to the message list, so the planner is not told
    // twice.
    EXPECT_EQ(doc->Messages().Entries().size(), 0u) << "the refusal was shown at once";
    EXPECT_FALSE(dialogs_->shownMessages.empty());
  }
}

TEST_F(ItemModifiersTest, ChildProjectLeavesItemsAboveItsLevelLimitAlone) {
  auto doc = MakeTree();
  doc->ProjectSettings().ProjCollabType = 1;
  doc->Collaboration().ChildSets().emplace_back();
  const CItem& a = *doc->GetItem(index_["A"]);
  // The limit is taken from A's own path length, so A is exactly on it and still allowed, while
  // North with its shorter path is above it.
  doc->Collaboration().ChildSets().back().HierLevel = static_cast<int>(a.levelKeys.size());
  // Groups have shorter paths than A: they are locked, A is changed.
  EXPECT_EQ(SetItemModifier(*doc, "\\LEADTIME=2", Items({"North", "A"}), true), 1);
  EXPECT_EQ(Modifiers(*doc, index_["North"]), "");
  EXPECT_NE(Modifiers(*doc, index_["A"]), "");
  // The resource text is a format string. The part before the first percent sign is the same in
  // every message, so that part is searched for.
  const std::string locked = platform::GetResourceString(platform::kIdsItemLockedModifiers);
  EXPECT_TRUE(Told(*doc, locked.substr(0, locked.find('%'))));
}

TEST_F(ItemModifiersTest, TheSetIsWrittenAtOnceAndStaysPendingWhenTheWriteFails) {
  auto doc = MakeTree();
  EXPECT_EQ(SetItemModifier(*doc, "\\LEADTIME=2", Items({"A", "B"}), true), 2);
  EXPECT_NE(std::find(db_->calls.begin(), db_->calls.end(), "item modifiers 2"), db_->calls.end());
  // The write that succeeded leaves nothing for a later save to do. Checking this first means that
  // the pending mark below must come from the failed write.
  EXPECT_FALSE(db_->Exports().IsPending(PendingExport::Modifiers));

  db_->itemModifiersSucceed = false;
  // The change stays in the document although the write failed; the pending mark is what carries
  // it over to the next save.
  SetItemModifier(*doc, "\\LEADTIME=3", Items({"A"}), true);
  EXPECT_TRUE(db_->Exports().IsPending(PendingExport::Modifiers)) << "the next save writes them";
}

TEST_F(ItemModifiersTest, AForecastIsPostedWhenTheProjectHadOneAndRecalculatesAutomatically) {
  auto doc = MakeTree();
  // Both settings are needed for the follow-up run: a forecast made before and automatic
  // recalculation switched on.
  doc->SetProjectState(kStateForecastMade);
  doc->Options().AutoRecalc = 1;
  SetItemModifier(*doc, "\\LEADTIME=2", Items({"A"}), true);
  EXPECT_EQ(doc->RunState().PendingMode(), 2);
  const auto& posted = dispatcher_->Pending();
  // The forecast is queued as a command and does not run inside SetItemModifier. It is looked up
  // by id, so other commands in the queue do not matter.
  EXPECT_TRUE(std::any_of(posted.begin(), posted.end(),
                          [](const CommandMessage& message) { return message.id == ID_DATA_FORECAST; }));
}

TEST_F(ItemModifiersTest, CopyingTheActiveItemsModifiersReachesTheCommandsSet) {
  auto doc = MakeTree();
  // The active item is the source of the copy, so without one there is nothing to copy and the
  // count is 0.
  EXPECT_EQ(CopyActiveItemModifiers(*doc, Items({"A"})), 0) << "no active item";
  SetItemModifier(*doc, "\\LEADTIME=2", Items({"North"}), true);
  doc->AssignActiveIndex(index_["North"]);
  // The command's set below North is A and B, which gives 2; C belongs to South and keeps its
  // empty line.
  EXPECT_EQ(OnApplyModifiers(*doc, ID_APPLY_MODIFIERS_BELOW), 2);
  EXPECT_EQ(Modifiers(*doc, index_["A"]), Modifiers(*doc, index_["North"]));
  EXPECT_EQ(Modifiers(*doc, index_["B"]), Modifiers(*doc, index_["North"]));
  EXPECT_EQ(Modifiers(*doc, index_["C"]), "");
  // A child project keeps its own limits and lead times.
  doc->ProjectSettings().ProjCollabType = 1;
  // North is still active and has a lead time. C counts as changed although that part is left out
  // of the copy.
  EXPECT_EQ(CopyActiveItemModifiers(*doc, Items({"C"})), 1);
  EXPECT_EQ(Modifiers(*doc, index_["C"]).find("LEADTIME"), std::string::npos);
}

TEST_F(ItemModifiersTest, ApplyingAModelPartKeepsTheOptions) {
  auto doc = MakeTree();
  SetItemModifier(*doc, "\\LEADTIME=2", Items({"A"}), true);
  // Setting the lead time has marked A already. Clearing the marks here makes the check at the end
  // speak for ApplyModifiers alone.
  Settle(*doc);
  // A group takes a model part just as an item does, so both are counted.
  EXPECT_EQ(ApplyModifiers(*doc, "\\EXSM", Items({"A", "North"})), 2);
  EXPECT_NE(Modifiers(*doc, index_["A"]).find("LEADTIME"), std::string::npos);
  EXPECT_NE(Modifiers(*doc, index_["A"]).find("EXSM"), std::string::npos);
  EXPECT_TRUE(doc->GetItem(index_["A"])->bForecastPending);
}

// Uses a real SQLite project in place of the recording one, so the stored text itself can be read
// back.
class ItemModifiersDatabaseTest : public SqliteProjectTest {};

// The rows of the project database equal the items' texts after the change.
TEST_F(ItemModifiersDatabaseTest, TheChangedItemsModifiersAreStoredAtOnce) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  // One text carries an option and a model part, and both have to arrive in the same stored value.
  EXPECT_EQ(SetItemModifier(*doc, "\\TIMEFENCE=2 \\EXSM", {p1, p2}, true), 2);
  for (const int item : {p1, p2}) {
    const int id = doc->GetItem(item)->nDbItemId;
    // The query below selects by archive id, so without a valid id it would find no row of the
    // item.
    ASSERT_GT(id, 0);
    const std::string stored = data::QueryTextValue(
        Connection(*doc), "SELECT Modifier FROM " + Db(*doc).SqlTableName(data::zelt::kModifiers) +
                              " WHERE ItemId = " + std::to_string(id));
    // The line's text is trimmed before comparing, because it is stored without the blanks around
    // it.
    EXPECT_EQ(stored, app::TrimWhiteSpace(doc->GetItem(item)->line.GetModifierText(false, false)));
  }
  EXPECT_FALSE(doc->Database().Exports().IsPending(PendingExport::Modifiers));
}

} // namespace
} // namespace vantrel::testing
