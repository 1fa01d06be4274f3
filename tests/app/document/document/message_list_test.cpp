/*
 * Checks a document's message list, the calls that write to it, and two neighbours: the
 * dirty-label and archive bookkeeping and the earliest start period. A message is a text with an
 * item index, -1 meaning no item, and is read back through Messages().Entries() in the order
 * added. ShowMessages either keeps the list and returns 0, or hands it to the dialog, empties it
 * and may post a selection command. Tests steer the document through the fixture's items_,
 * database_ and dialogs_, often after MakeDocument but before the call that reads them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <thread>

#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

using MessagesTest = DocumentTest;

// The item index doubles as the thread number, so each entry tells who wrote it. Threads may
// interleave freely; only the order within one thread is fixed.
TEST_F(MessagesTest, ConcurrentAddMessageLosesNothingAndKeepsEachThreadsOrder) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 2000;
  const auto doc = MakeDocument();
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&doc, t] {
      for (int i = 0; i < kPerThread; ++i)
        doc->AddMessage("w" + std::to_string(t) + ":" + std::to_string(i), t);
    });
  }
  for (std::thread& worker : workers) worker.join();
  const std::vector<MessageEntry> entries = doc->Messages().Entries();
  ASSERT_EQ(entries.size(), static_cast<size_t>(kThreads * kPerThread));
  // next[t] is the number expected next from thread t: w0:0, w3:0, w0:1 passes, while w0:1 before
  // w0:0 fails.
  std::vector<int> next(kThreads, 0);
  for (const MessageEntry& entry : entries) {
    // These two must stop the test, because the item is used as an index into next below.
    ASSERT_GE(entry.item, 0);
    ASSERT_LT(entry.item, kThreads);
    EXPECT_EQ(entry.text, "w" + std::to_string(entry.item) + ":" + std::to_string(next[entry.item]++));
  }
}

TEST_F(MessagesTest, ConcurrentLabelAndArchiveUpdates) {
  const auto doc = MakeDocument();
  items_->count = 100;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&doc, t] {
      // Steps of 4 from t split the items without overlap: thread 1 takes 1, 5, up to 97. Each
      // item is handled once, hence 100 labels and 100 archives.
      for (int i = t; i < 100; i += 4) {
        doc->MarkItemLabelDirty(i);
        doc->SaveItemModifiersToArchive(i);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(doc->TakeDirtyItemLabels().size(), 100u);
  // Taking the labels also empties the set, so a second call finds nothing.
  EXPECT_TRUE(doc->TakeDirtyItemLabels().empty());
  EXPECT_EQ(database_->stored.size(), 100u);
  EXPECT_EQ(database_->stored[42], "\\MOD42");
}

TEST_F(MessagesTest, ShowMessagesKeepsEntriesInBatchModeAndWhenQuiet) {
  for (const bool batch : {true, false}) {
    RunAsBatch(batch);
    const auto doc = MakeDocument();
    // Just one reason for silence holds in each pass, batch mode or quiet, so each must suffice
    // alone.
    doc->SetQuiet(!batch);
    doc->AddMessage("Warning - one", 3);
    doc->AddMessage("Warning - two", -1);
    EXPECT_EQ(doc->ShowMessages(), 0);
    EXPECT_EQ(doc->Messages().Size(), 2u) << "kept for the error file";
    EXPECT_TRUE(dialogs_->shownMessages.empty());
  }
}

TEST_F(MessagesTest, ShowMessagesShowsEmptiesAndSelectsThePickedItem) {
  struct Row {
    int pick;
    bool posts;
  };
  // Items 0..9, active item 4.
  const Row table[] = {{7, true}, {4, false}, {10, false}, {-1, false}, {0, true}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.pick);
    const auto doc = MakeDocument();
    items_->count = 10;
    doc->AssignActiveIndex(4);
    dialogs_->pick = row.pick;
    doc->AddMessage("a", 1);
    doc->AddMessage("b", 2);
    EXPECT_EQ(doc->ShowMessages(), 2);
    EXPECT_EQ(dialogs_->shownMessages, (std::vector<MessageEntry>{{"a", 1}, {"b", 2}}));
    EXPECT_TRUE(doc->Messages().Empty());
    if (row.posts) {
      EXPECT_EQ(Posted(), (std::vector<CommandMessage>{{kMsgSelectItem, 1, row.pick}}));
    } else {
      EXPECT_TRUE(Posted().empty());
    }
  }
  const auto empty = MakeDocument();
  EXPECT_EQ(empty->ShowMessages(), 0);
}

// Only as many names as there are levels are looked up, so "ignored" does no harm. A path that is
// too short or unknown still adds its message, with item -1.
TEST_F(MessagesTest, AddMessageForPathUsesTheLevelCount) {
  const auto doc = MakeDocument();
  items_->count = 3;
  items_->maxDepth = 1; // two levels
  items_->paths[{"East", "Cola"}] = 2;
  doc->AddMessageForPath("found", {"East", "Cola", "ignored"});
  doc->AddMessageForPath("short", {"East"});
  doc->AddMessageForPath("unknown", {"West", "Cola"});
  items_->count = 0; // no items: the database's levels count
  database_->connected = true;
  database_->levels = 2;
  // A different index from before shows that this result comes from the new lookup.
  items_->paths[{"East", "Cola"}] = 1;
  doc->AddMessageForPath("from database", {"East", "Cola"});
  EXPECT_EQ(doc->Messages().Entries(),
            (std::vector<MessageEntry>{{"found", 2}, {"short", -1}, {"unknown", -1}, {"from database", 1}}));
}

TEST_F(MessagesTest, FormulaErrorsAddThreeLinesForTheItem) {
  const auto doc = MakeDocument();
  doc->AddFormulaErrorMessages(5, 24290, "Promo", "={X}+", true);
  const auto entries = doc->Messages().Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "One or more errors were found in an override formula:");
  EXPECT_EQ(entries[1].text, "   Item: Total > Item5");
  EXPECT_EQ(entries[2].text, "   Date: 24290 Row: Promo Formula: ={X}+");
  for (const MessageEntry& entry : entries) EXPECT_EQ(entry.item, 5);
}

// Names are compared without regard to case, but the result and the messages keep the spelling of
// the import. "Cases" matches no existing row and is left out.
TEST_F(MessagesTest, DuplicateRowNamesOfOtherKindsAreReported) {
  const auto doc = MakeDocument();
  ExtType external;
  external.kind = kRowExternal;
  external.name = "Promo";
  doc->ProjectSettings().Rows(kRowExternal).rows.push_back(external);
  // Importing external data (slot 4): rows of kind 3 are the same kind, not duplicates.
  EXPECT_TRUE(doc->ReportDuplicateRowNames({"promo"}, 4).empty());
  // Importing conversions (slot 3, kind 2): "PROMO" and the fixed row clash.
  const auto duplicates = doc->ReportDuplicateRowNames({"PROMO", "Cases", "integer forecast"}, 3);
  EXPECT_EQ(duplicates, (std::set<std::string>{"PROMO", "integer forecast"}));
  EXPECT_EQ(
      doc->Messages().Entries(),
      (std::vector<MessageEntry>{
          {"The file contains the row name PROMO, which already exists in the project.", -1},
          {"The file contains the row name integer forecast, which already exists in the project.", -1}}));
}

// The result is the minimum over the items that count; with none it stays INT_MAX, which callers
// must not take for a period.
TEST_F(MessagesTest, EarliestStartPeriod) {
  const auto doc = MakeDocument();
  EXPECT_EQ(doc->GetEarliestStartPeriod({}), INT_MAX);
  ItemStartFacts a;
  a.leadingPeriods = 2;
  a.periodsPerYear = 12;
  a.firstYear = 2020;
  a.firstPeriod = 3;
  a.periodOffset = 1; // 12*2020 + 3 + 1 + 2 = 24246
  ItemStartFacts b = a;
  b.firstYear = 2019; // earlier but excluded
  b.excludedSecond = true;
  ItemStartFacts c = a;
  c.leadingPeriods = 0; // no leading periods: only with a secondary series and the option
  c.secondaryLength = 4;
  c.firstYear = 2018;
  items_->facts = {{0, a}, {1, b}, {2, c}};
  // Item 9 has no facts and adds nothing. Item 1 would give 24234 and item 2 24220, both lower, so
  // the result also proves that they are skipped.
  EXPECT_EQ(doc->GetEarliestStartPeriod({0, 1, 2, 9}), 24246);
  // The secondary length of 4 only lets the item count; it is not added to the sum.
  items_->facts[2].countSecondary = true; // 12*2018 + 3 + 1 + 0
  EXPECT_EQ(doc->GetEarliestStartPeriod({0, 1, 2}), 24220);
  items_->facts[1].exclusionRule = 1; // the second exclusion counts only while the rule is 0
  // Item 2 is left out of this call, since its 24220 would hide the 24234 of item 1.
  EXPECT_EQ(doc->GetEarliestStartPeriod({0, 1}), 24234);
}

} // namespace
} // namespace vantrel::testing
