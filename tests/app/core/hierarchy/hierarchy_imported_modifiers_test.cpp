// Imported modifiers: matching by path (a later entry for an item wins), the refusals of a
// collaboration project, the DISCONTAFT a child keeps, the CALL check, refused texts that leave
// the line alone; and clearing the modifiers of all items. F = 24294 (2024/6).

#include <gtest/gtest.h>

#include "app/core/items/parsed_line.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

using Entries = CItemHierarchy::ModifierEntries;

class ImportedModifiersTest : public HierarchyTest {
 protected:
  void BuildProject(const std::vector<const char*>& lines) {
    Build(lines);
    hierarchy.RefreshPathItemMap();
    for (const auto& [path, index] : hierarchy.PathMap()) paths_[index] = path;
  }
  ItemPath PathOf(const char* name) { return paths_.at(IndexOf(name)); }
  optionsex& Modifiers(const char* name) { return Item(IndexOf(name)).line.options; }
  std::vector<std::string> MessagesFor(int index) const {
    std::vector<std::string> texts;
    for (const auto& [text, item] : shell.messages)
      if (item == index) texts.push_back(text);
    return texts;
  }

  std::vector<int> changed;

 private:
  std::map<int, ItemPath> paths_;
};

TEST_F(ImportedModifiersTest, PathsMatchAndTheLastEntryForAnItemWins) {
  BuildProject({"_GROUP=G", "A", "B", "_END"});
  ItemPath nowhere = PathOf("A");
  nowhere.back() = "NOWHERE";
  const Entries entries{{PathOf("B"), "\\EXSM"},
                        {PathOf("A"), "\\LEADTIME=2"},
                        {nowhere, "\\CONST"},
                        {PathOf("A"), "\\LEADTIME=3 \\EVENT=NOPE"}};

  EXPECT_EQ(hierarchy.ApplyImportedModifiers(entries, changed), 2);

  EXPECT_EQ(changed, (std::vector<int>{IndexOf("A"), IndexOf("B")})) << "ascending index order";
  EXPECT_DOUBLE_EQ(Modifiers("A").dLeadTime, 3);
  EXPECT_EQ(Modifiers("B").bExSm, 1);
  // Each item is validated once, with its last text.
  EXPECT_EQ(doc.checkedTexts, (std::vector<std::string>{"\\LEADTIME=3 \\EVENT=NOPE", "\\EXSM"}));
  EXPECT_EQ(MessagesFor(-1), (std::vector<std::string>{"No item matches the modifier record " +
                                                       JoinStrings(nowhere, " > ") + " \\CONST"}));
  EXPECT_EQ(MessagesFor(IndexOf("A")), (std::vector<std::string>{"The helper variable NOPE was not found."}));
}

TEST_F(ImportedModifiersTest, DebugKeysNameTheNearestPathsOfAMiss) {
  BuildProject({"_GROUP=G", "A", "C", "_END"});
  ItemPath between = PathOf("A");
  between.back() = "B";
  doc.debugKeys = true;
  EXPECT_EQ(hierarchy.ApplyImportedModifiers(Entries{{between, "\\EXSM"}}, changed), 0);
  ASSERT_EQ(shell.messages.size(), 3U);
  EXPECT_EQ(shell.messages[1].second, IndexOf("A"));
  EXPECT_EQ(shell.messages[2].second, IndexOf("C"));
}

// In a collaboration project: G lies above the level limit, A's text sets SET_FH_TO_ZERO, B is
// discontinued before the forecast start, and the document refuses C's DISCONT change. Outside
// collaboration only the document's check stays.
TEST_F(ImportedModifiersTest, CollaborationRefusals) {
  struct Case {
    int collaboration;
    std::vector<std::string> applied;
  };
  for (const Case& c : {Case{1, {}}, Case{0, {"G", "A", "B"}}}) {
    SCOPED_TRACE(c.collaboration);
    shell.messages.clear();
    changed.clear();
    hierarchy.RemoveAll(true);
    BuildProject({"_GROUP=G", "A", "B", "C", "_END"});
    Modifiers("B").nDiscontAfter = 24291; // DISCONTAFT(2024,3)
    doc.collaborationType = c.collaboration;
    shell.levelLimit = 2;
    shell.refusedDiscontinue = {IndexOf("C")};
    const std::map<ItemPath, std::string> entries{{PathOf("G"), "\\EXSM"},
                                                  {PathOf("A"), "\\SET_FH_TO_ZERO"},
                                                  {PathOf("B"), "\\CONST"},
                                                  {PathOf("C"), "\\DISCONT"}};

    hierarchy.ApplyImportedModifiers(entries, changed);

    EXPECT_EQ(Names(changed), c.applied) << ::testing::PrintToString(shell.messages);
    EXPECT_EQ(Modifiers("C").bDiscont, 0) << "the document's check refuses in any project";
    EXPECT_TRUE(MessagesFor(IndexOf("C")).empty()) << "that check shows its own message";
    if (c.collaboration == 0) continue;
    EXPECT_EQ(Modifiers("G").bExSm, 0);
    EXPECT_EQ(Modifiers("A").bSetFhToZero, 0);
    const auto g = MessagesFor(IndexOf("G"));
    ASSERT_EQ(g.size(), 1U);
    EXPECT_EQ(g[0].rfind("Warning - G", 0), 0U) << g[0];
    EXPECT_NE(g[0].find(" is locked. Modifier(s) will not be applied."), std::string::npos) << g[0];
    const auto a = MessagesFor(IndexOf("A"));
    ASSERT_EQ(a.size(), 1U);
    EXPECT_NE(a[0].find("\\SET_FH_TO_ZERO"), std::string::npos) << a[0];
    hierarchy.ApplyImportedModifiers(Entries{{PathOf("A"), "\\set_fh_to_zero"}}, changed);
    EXPECT_EQ(MessagesFor(IndexOf("A")).size(), 2U) << "the keyword in any case";
    EXPECT_EQ(MessagesFor(IndexOf("B")),
              (std::vector<std::string>{"Error - a child project cannot add or remove a DISCONT modifier."}));
  }
}

TEST_F(ImportedModifiersTest, AChildProjectKeepsTheItemsDiscontinueAfter) {
  for (const int collaboration : {1, 0}) {
    SCOPED_TRACE(collaboration);
    hierarchy.RemoveAll(true);
    changed.clear();
    BuildProject({"_GROUP=G", "A", "_END"});
    Modifiers("A").nDiscontAfter = 24302; // DISCONTAFT(2025,2)
    Item(IndexOf("A")).line.Normalize();
    doc.collaborationType = collaboration;
    ASSERT_EQ(hierarchy.ApplyImportedModifiers(Entries{{PathOf("A"), "\\EXSM"}}, changed), 1)
        << ::testing::PrintToString(shell.messages);
    EXPECT_EQ(Modifiers("A").bExSm, 1);
    EXPECT_EQ(Modifiers("A").nDiscontAfter, collaboration != 0 ? 24302 : -1);
  }
}

// G's members have no CALL values: the new CALL goes again with a message. With values on both
// members it stays.
TEST_F(ImportedModifiersTest, NewCallNeedsCallValuesOnTheMembers) {
  BuildProject({"_GROUP=G", "A", "B", "_END"});
  ASSERT_EQ(hierarchy.ApplyImportedModifiers(Entries{{PathOf("G"), "\\CALL"}}, changed), 1);
  EXPECT_EQ(Item(IndexOf("G")).line.bCall, 0);
  EXPECT_EQ(
      MessagesFor(IndexOf("G")),
      (std::vector<std::string>{"Error - custom distributions need a CALL value for every child item."}));

  shell.messages.clear();
  for (const auto& [name, value] : {std::pair{"A", 1.0}, std::pair{"B", 3.0}}) {
    Item(IndexOf(name)).dWeight = value;
    Item(IndexOf(name)).bWeightFlagB = false; // the value is given
  }
  hierarchy.ApplyImportedModifiers(Entries{{PathOf("G"), "\\CALL"}}, changed);
  EXPECT_EQ(Item(IndexOf("G")).line.bCall, 1);
  EXPECT_TRUE(shell.messages.empty()) << ::testing::PrintToString(shell.messages);
}

TEST_F(ImportedModifiersTest, SetFhToZeroChangesResetTheRemappedHistory) {
  BuildProject({"_GROUP=G", "A \\SET_FH_TO_ZERO", "B", "C", "_END"});
  const Entries entries{{PathOf("A"), "\\EXSM"}, {PathOf("B"), "\\SET_FH_TO_ZERO"}, {PathOf("C"), "\\EXSM"}};
  hierarchy.ApplyImportedModifiers(entries, changed);
  // A lost it (removed), B gained it; C never had it.
  EXPECT_EQ(shell.remappedResets,
            (std::vector<std::pair<bool, int>>{{true, IndexOf("A")}, {false, IndexOf("B")}}));
}

// A text the line cannot parse is refused with a message and leaves the line as it was, so
// that neither the script nor the project database gets the unparsable text.
TEST_F(ImportedModifiersTest, RefusedTextLeavesTheLineAlone) {
  BuildProject({"_GROUP=G", "A \\LEADTIME=2", "_END"});
  const std::string before = Item(IndexOf("A")).line.szText;
  EXPECT_EQ(hierarchy.ApplyImportedModifiers(Entries{{PathOf("A"), "\\NOSUCH"}}, changed), 0);
  EXPECT_EQ(Item(IndexOf("A")).line.szText, before);
  EXPECT_DOUBLE_EQ(Modifiers("A").dLeadTime, 2);
  EXPECT_EQ(MessagesFor(IndexOf("A")),
            (std::vector<std::string>{"Error - line A \\NOSUCH contains an unknown parameter."}));
}

// Every refusal of the parse reaches the message list as its text, naming the line: the
// item's name and the refused text (never a bare "Error 2405").
TEST_F(ImportedModifiersTest, EachParseRefusalIsWordedWithItsLine) {
  BuildProject({"_GROUP=G", "A", "_END"});
  const struct {
    const char* item;
    const char* text;
    const char* message;
  } cases[] = {
      {"A", "\\SIMPLE \\HOLT", "Error - line A \\SIMPLE \\HOLT defines more than one model."},
      {"A", "\\INDEXES",
       "Error - line A \\INDEXES: the group directives INDEXES, TOPDOWN and CALL belong on group lines "
       "only."},
      {"A", "\\LEADTIME=99",
       "Error - line A \\LEADTIME=99: the lead time must lie within the forecast horizon."},
      {"A", "\\TIMEFENCE=99",
       "Error - line A \\TIMEFENCE=99: the time fence must lie within the forecast horizon."},
      {"A", "\\ZEROAFT(2024)",
       "Error - line A \\ZEROAFT(2024) cannot be interpreted: a dated modifier has the wrong number of "
       "values, or "
       "a year or period of 0."},
      {"A", "\\EVENT=X \\EVENT=Y",
       "Error - line A \\EVENT=X \\EVENT=Y has more than one event flag (EVENT=)."},
      {"A", "\\SS=4",
       "Error - line A \\SS=4: seasonal simplification (SS) needs more than 12 periods per year."},
      {"G", "\\BJ \\INDEXES", "Error - line G \\BJ \\INDEXES: the model does not go with \\INDEXES."},
  };
  for (const auto& c : cases) {
    shell.messages.clear();
    const std::string before = Item(IndexOf(c.item)).line.szText;
    EXPECT_EQ(hierarchy.ApplyImportedModifiers(Entries{{PathOf(c.item), c.text}}, changed), 0) << c.text;
    EXPECT_EQ(MessagesFor(IndexOf(c.item)), std::vector<std::string>{c.message}) << c.text;
    EXPECT_EQ(Item(IndexOf(c.item)).line.szText, before) << c.text;
  }
}

// Limits that come in through definitions are dropped from an imported text; the rest of it
// applies, and the line text no longer carries them.
TEST_F(ImportedModifiersTest, LimitsThroughDefinitionsAreDroppedFromTheText) {
  BuildProject({"_GROUP=G", "A", "_END"});
  doc.limitsThroughDefinitions = true;
  EXPECT_EQ(hierarchy.ApplyImportedModifiers(Entries{{PathOf("A"), "\\EXSM \\UPPER=90"}}, changed), 1);
  EXPECT_EQ(Modifiers("A").bUpper, 0);
  EXPECT_EQ(Modifiers("A").bExSm, 1);
  EXPECT_EQ(Item(IndexOf("A")).line.szText.find("UPPER"), std::string::npos)
      << Item(IndexOf("A")).line.szText;
  EXPECT_EQ(MessagesFor(IndexOf("A")),
            (std::vector<std::string>{"   " + JoinStrings(Item(IndexOf("A")).GetLevelKeys(), " > ")}));
}

TEST_F(ImportedModifiersTest, ClearItemModifiers) {
  BuildProject({"_GROUP=G \\TOPDOWN", "A \\EXSM \\LEADTIME=2", "B \\DISCONT \\CONST", "C", "_END"});
  for (int i = 0; i < hierarchy.Count(); ++i) Item(i).bForecastPending = false;
  const std::string a = Item(IndexOf("A")).line.szText;

  hierarchy.ClearItemModifiers(false);
  EXPECT_EQ(Item(IndexOf("A")).line.szText, a) << "without full the lines stay";

  doc.collaborationType = 1; // B is discontinued: a child project leaves it alone
  hierarchy.ClearItemModifiers(true);
  EXPECT_EQ(Item(IndexOf("A")).line.pModel, nullptr);
  EXPECT_EQ(Modifiers("A").bLeadTime, 0);
  EXPECT_EQ(Item(IndexOf("A")).line.szText.find('\\'), std::string::npos) << Item(IndexOf("A")).line.szText;
  EXPECT_EQ(Item(IndexOf("G")).line.bTopDown, 0);
  EXPECT_EQ(Modifiers("B").bDiscont, 1);
  EXPECT_EQ(Modifiers("B").bConst, 1);
  EXPECT_TRUE(Item(IndexOf("A")).bForecastPending);
  EXPECT_TRUE(Item(IndexOf("G")).bForecastPending);
  EXPECT_FALSE(Item(IndexOf("C")).bForecastPending) << "its text did not change";
}

} // namespace
} // namespace vantrel::testing_support
