// The Read Data command: the batch chain (state 1 to 2, then the forecast and the batch
// override step), a missing modifier source, the user's work kept across a re-read, and
// what a new origin changes against a read with the same origin.
#include "app/document/read/read_data.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/seams/document_commands.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

// Runs the read of CSV history sources on a real document and checks what it leaves behind:
// project state, items, messages, posted commands and the stopped flag of a batch run. The tests
// write a source file, build a document just before its read with MakeProject, then call
// OnDataRead for the command, ReadData for the read with its result, or both. Follow-up commands
// are looked up in the dispatcher's queue and not run here. The dispatcher_ and database_ members
// are set while the document is made, so a test must make it before using them.
class ReadDataCommandTest : public ReadDataTest {
 protected:
  // Monthly items; `months` values from January 2020.
  std::string WriteMonthly(const std::vector<std::string>& items, int months) {
    std::string text = "Item,DESCRIPTION,Year,Period,PPY,PPC";
    for (int m = 1; m <= months; ++m) text += ",M" + std::to_string(m);
    text += "\n";
    for (const std::string& item : items) {
      text += item + ",d," + "2020,1,12,12";
      // Month m holds the value m: two months for Alpha give the row "Alpha,d,2020,1,12,12,1,2"
      // under the headings M1 and M2.
      for (int m = 1; m <= months; ++m) text += "," + std::to_string(m);
      text += "\n";
    }
    // The fixed name makes a second call overwrite the first file, so a document that already
    // holds the path meets the new data at its next read.
    return WriteCsv("sales.csv", text);
  }
  std::unique_ptr<CScriptDoc> MakeProject(const std::string& source) {
    auto doc = MakeRealDocument();
    doc->ProjectSettings().dataSources.sources = HistorySources({source}).sources;
    // Sets the state directly, as no script step runs here; the tests then see whether the read
    // moves it on.
    doc->SetProjectState(kStateScriptDefined);
    return doc;
  }
  std::vector<int> PostedIds() const {
    std::vector<int> ids;
    for (const CommandMessage& m : dispatcher_->Pending()) ids.push_back(m.id);
    return ids;
  }
};

TEST_F(ReadDataCommandTest, BatchReadMovesToDataReadAndPostsTheForecast) {
  RunAsBatch(true);
  auto doc = MakeProject(WriteMonthly({"Alpha", "Beta"}, 12));
  doc->RunState().BeginAutomaticRead();
  // Still state 1 after the automatic read is announced, so the change checked below comes from
  // the command.
  EXPECT_EQ(doc->GetProjectState(), kStateScriptDefined);
  OnDataRead(*doc);
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(doc->GetMainItemCount(), 2);
  EXPECT_EQ(PostedIds(), (std::vector<int>{ID_DATA_FORECAST})) << "the batch chain goes on to the overrides";
  EXPECT_EQ(doc->RunState().PendingMode(), 3);
  EXPECT_FALSE(RunStopped());
}

TEST_F(ReadDataCommandTest, InteractiveReadOfTheUserPostsNothing) {
  auto doc = MakeProject(WriteMonthly({"Alpha"}, 12));
  // Neither RunAsBatch nor BeginAutomaticRead comes first: the state moves on as in a batch, but
  // no forecast is queued.
  OnDataRead(*doc);
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead);
  EXPECT_TRUE(dispatcher_->Pending().empty());
}

TEST_F(ReadDataCommandTest, MissingModifierSourceStopsTheBatchRun) {
  RunAsBatch(true);
  auto doc = MakeProject(WriteMonthly({"Alpha"}, 12));
  doc->Location().SetTitle("Plan");
  doc->RunState().BeginAutomaticRead();
  doc->Options().BatchJob.RestoreModifiersAct = 2;
  // Only the path is built and no file is written; the history source does exist, which leaves the
  // modifiers as the missing one.
  const std::string missing = (input_ / "mods.xlsx").string();
  doc->ProjectSettings().dataSources.Add(true, SlotCode(DataSourceSlot::Modifiers), false, missing,
                                         platform::OleDate::Null());
  DataSourceList history;
  // The list passed to ReadData holds the history slot alone, so the failure shows that the read
  // also checks the modifier source in the document's own settings.
  history.sources = doc->ProjectSettings().dataSources.GetSlotSources(DataSourceSlot::History, true);
  EXPECT_FALSE(ReadData(*doc, history, true));
  OnDataRead(*doc);
  EXPECT_TRUE(RunStopped());
  EXPECT_TRUE(HasMessage(*doc, "Plan: a data source of the project is missing or damaged:"))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_TRUE(HasMessage(*doc, "   " + missing));
  EXPECT_TRUE(PostedIds().empty()) << "no forecast: the batch chain ends at the read";
}

TEST_F(ReadDataCommandTest, AMissingSourceFailsTheBatchRead) {
  RunAsBatch(true);
  auto doc = MakeProject((input_ / "absent.csv").string());
  doc->RunState().BeginAutomaticRead();
  OnDataRead(*doc);
  EXPECT_TRUE(RunStopped());
  EXPECT_EQ(doc->GetProjectState(), kStateScriptDefined) << "a failed batch read stays in state 1";
  // The fatal error carries its cause: the message the read gave up on.
  const std::vector<std::string> texts = MessageTexts(*doc);
  // Must stop the test here: with fewer than two texts the unsigned size() - 2 below would wrap
  // round to a huge index.
  ASSERT_GE(texts.size(), 2u);
  // MessageTexts lists the document's messages first and the dialogs' after them, so the last text
  // is the latest within its group, not necessarily in time.
  EXPECT_EQ(texts.back(), AutomaticRunAbortedText(texts[texts.size() - 2]))
      << ::testing::PrintToString(texts);
  EXPECT_TRUE(PostedIds().empty()) << "the batch chain ends at the read";
}

// The reader's own failure is the cause of the failed run, kept as its first error for the
// exit report; the fatal-error message follows it in the message list.
TEST_F(ReadDataCommandTest, AReadFailureIsTheFirstErrorOfTheBatchRun) {
  RunAsBatch(true);
  auto doc =
      MakeProject(WriteCsv("sales.csv", "Item,DESCRIPTION,Year,Period,PPY,PPC,M1\nAlpha,d,2020,1,0,12,5\n"));
  doc->RunState().BeginAutomaticRead();
  OnDataRead(*doc);
  EXPECT_TRUE(RunStopped());
  const std::string cause =
      "The calendar information in file or ODBC table sales.csv is invalid.\r\n"
      "Alpha (Cell E2): PPY is 0; it must lie between 1 and 10000.";
  EXPECT_EQ(session_->FirstError(), cause);
  const std::vector<std::string> texts = MessageTexts(*doc);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), cause);
  std::string aborted = platform::GetResourceString(platform::kIdsAutomaticRunAborted);
  aborted.pop_back(); // the fatal error names its own cause after the text: "...error: <cause>."
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // appended cause open.
  EXPECT_EQ(texts.back().rfind(aborted, 0), 0u) << texts.back();
}

// A project database that does not open, or cannot take the items' tables, fails the batch
// read with the database named.
TEST_F(ReadDataCommandTest, ADatabaseThatCannotTakeTheItemsFailsTheBatchReadNamingIt) {
  struct Case {
    const char* name;
    bool opens;
    std::string message;
  };
  const Case cases[] = {
      {"does not open", false,
       AutomaticRunAbortedText("the project database ODBC;DSN=Archive; cannot be opened.")},
      {"makes no tables", true,
       "Error - the project database ODBC;DSN=Archive; cannot take the tables of the project's items."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture clears the failure only when it is built and destroyed; without this, the second
    // case could find the run already stopped by the first.
    ClearRunFailure();
    RunAsBatch(true);
    auto doc = MakeProject(WriteMonthly({"Beta", "Gamma"}, 12));
    doc->ProjectSettings().ZELTODBCConnect = "ODBC;DSN=Archive;";
    // Each pass makes a new document with its own fake database, so database_ must be set up after
    // MakeProject. Tables fail in both cases; whether the database opens decides which message is
    // expected.
    database_->openSucceeds = c.opens;
    database_->tablesSucceed = false;
    EXPECT_FALSE(ReadData(*doc, doc->ProjectSettings().dataSources, true));
    EXPECT_TRUE(RunStopped());
    EXPECT_TRUE(HasMessage(*doc, c.message)) << ::testing::PrintToString(MessageTexts(*doc));
  }
}

TEST_F(ReadDataCommandTest, ModifiersHelpersAndHotListSurviveAReRead) {
  auto doc = MakeProject(WriteMonthly({"Beta", "Gamma"}, 12));
  ASSERT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true));
  const int gamma = FindByName(*doc, "Gamma");
  ASSERT_GE(gamma, 0);
  CItem& item = *doc->GetItem(gamma);
  ASSERT_EQ(item.ValidateModifiers(gamma, "\\HOLT", false), 0);
  const std::string modifiers = item.GetModifierText(false);
  // An empty text would let the comparison after the re-read pass with nothing kept.
  ASSERT_FALSE(modifiers.empty());
  InputItemRecord price;
  price.nYear = 2020;
  price.nPeriod = 1;
  price.nPpy = price.nPpc = 12;
  // Periods are keyed as year * 12 + month: 24241 is January 2020, and the 24 values run to 24264,
  // December 2021.
  for (int p = 0; p < 24; ++p) price.values[2020 * 12 + 1 + p] = 5.0;
  doc->HelperHierarchy().AddHelperItem(price, "PRICE", true);
  // The hot list holds item indexes, so a re-read that shifts the items has to translate it.
  doc->SetHotList({gamma});

  // The new data put an item before Gamma: its index moves, its path stays.
  WriteMonthly({"Alpha", "Beta", "Gamma"}, 12);
  ASSERT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true));
  // Looked up again, since neither the old index nor the reference taken before the read can be
  // relied on now.
  const int moved = FindByName(*doc, "Gamma");
  // Proves that the index really moved; otherwise a hot list left untouched would pass the checks
  // below.
  ASSERT_EQ(moved, gamma + 1);
  EXPECT_EQ(doc->GetItem(moved)->GetModifierText(false), modifiers);
  bool helperKept = false;
  for (int i = 0; i < doc->GetHelperItemCount(); ++i) {
    helperKept = helperKept || doc->HelperItems().GetItemAt(i)->line.szName == "PRICE";
  }
  EXPECT_TRUE(helperKept);
  EXPECT_EQ(doc->HotList(), (std::vector<int>{moved}));
  EXPECT_EQ(frame_->hotList, (std::vector<int>{moved})) << "the frame shows the list";
}

// Time fence start and item statuses by origin: K is the origin after the read, J before.
// First read: K. Same origin: the kept earliest fence (none here: 0). New origin: J.
TEST_F(ReadDataCommandTest, NewOriginMovesTheTimeFenceAndResetsStatuses) {
  AppSettings().Options.UseTimeFence = 1;
  auto doc = MakeProject(WriteMonthly({"Alpha"}, 12));
  // Type 1 is the default that a reset falls back to, 3 has no flag and 4 is permanent; the steps
  // below take an item through each.
  doc->ProjectSettings().StatusTypes.types = {
      {1, "Open", kStatusDefaultType}, {3, "Checked", 0}, {4, "Frozen", kStatusPermanent}};
  ASSERT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true));
  // 24252, December 2020: the last of the twelve months written and so the first origin.
  const int k12 = 2020 * 12 + 12;
  int alpha = FindByName(*doc, "Alpha");
  EXPECT_EQ(doc->GetItem(alpha)->nTimeFenceStart, k12) << "first read: the origin";

  // Zero differs from the origin 24252, so a fence that was moved again could not be mistaken for
  // one that was kept.
  doc->MainHierarchy().SetTimeFenceStart(0);
  doc->GetItem(alpha)->status.nStatus = 3;
  ASSERT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true));
  alpha = FindByName(*doc, "Alpha");
  EXPECT_EQ(doc->GetItem(alpha)->nTimeFenceStart, 0) << "same origin: the kept fence";
  EXPECT_EQ(doc->GetItem(alpha)->status.nStatus, 3) << "same origin: statuses stay";

  // A thirteenth month moves the origin to 24253, January 2021, while the fence is expected at
  // 24252, the origin before this read.
  WriteMonthly({"Alpha", "Beta"}, 13);
  doc->GetItem(alpha)->status.nStatus = 3;
  ASSERT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true));
  alpha = FindByName(*doc, "Alpha");
  const int beta = FindByName(*doc, "Beta");
  EXPECT_EQ(doc->GetItem(alpha)->nTimeFenceStart, k12) << "new origin: the origin before the read";
  EXPECT_EQ(doc->GetItem(alpha)->status.nStatus, 1) << "a status not kept across origins is reset";
  // Beta is new in this read and starts with the default status.
  EXPECT_EQ(doc->GetItem(beta)->status.nStatus, 1);

  doc->GetItem(alpha)->status.nStatus = 4;
  // Another month changes the origin once more, the same condition that reset status 3 above.
  WriteMonthly({"Alpha", "Beta"}, 14);
  ASSERT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true));
  EXPECT_EQ(doc->GetItem(FindByName(*doc, "Alpha"))->status.nStatus, 4) << "a permanent status stays";
}

TEST_F(ReadDataCommandTest, AProjectDatabaseThatDoesNotOpenStopsTheRead) {
  RunAsBatch(true);
  auto doc = MakeProject(WriteMonthly({"Alpha"}, 12));
  doc->ProjectSettings().ZELTODBCConnect = "ODBC;Driver=SQLite3;Database=/nowhere/plan.db";
  // The CSV is valid, so the failure and the missing items can only come from the database.
  database_->openSucceeds = false;
  doc->RunState().BeginAutomaticRead();
  OnDataRead(*doc);
  // One attempt to open, with no retry after the failure.
  EXPECT_EQ(database_->opened.size(), 1u);
  EXPECT_EQ(doc->GetMainItemCount(), 0) << "no items without the project's database";
  EXPECT_TRUE(RunStopped());
  EXPECT_TRUE(PostedIds().empty()) << "the batch chain ends at the read";
}

} // namespace
} // namespace vantrel::testing
