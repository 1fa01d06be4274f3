// The event codes dialog without a window, over a project read into its SQLite database
// (North: P1, P2) with the event schedule "_EV" that P1 names: the proposed code, the rows
// and their pending marks, the refused codes, Remove with the warning for a code in use,
// Commit into the project and the questions of Exit.
#include "app/ui/modeldialogs/event_code_dlg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/editing/event_codes.h"
#include "app/document/editing/event_schedules.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/editing/event_schedule_fixture.h"
#include "tests/app/ui/modeldialogs/north_sales.h"

namespace vantrel::testing {
namespace {

using platform::PromptAnswer;
using ui::CEventCodeDlg;
using ui::EventCodeRow;
using CodeMap = std::map<double, std::string>;

// The base fixture supplies the database and prompt_, the scripted message box: a test queues an
// answer before the call that asks, then reads the question from its message list.
class EventCodeDlgTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base set-up leaves just that function, so this one has to stop by itself
    // before it uses a project.
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(NorthSparseAndRising() + "\n");
    // Code 2 in February and April 2020, code 0 elsewhere.
    AddMonthlyHelper(*doc_, "_EV", {0, 2, 0, 2});
    const int p1 = FindByName(*doc_, "P1");
    ASSERT_GE(p1, 0);
    doc_->GetItem(p1)->line.ReplaceModifiers("\\EVENT=_EV", true);
    // Rebuilt after the modifier change, because P1 names _EV from that moment on and the
    // reference maps have to include it.
    RebuildHelperReferenceMaps(*doc_, -1);
    doc_->ProjectSettings().eventCodes = {{0.0, ""}, {2.0, "Promotion"}};
    doc_->Options().EventCodeIntOnly = 1;
    // Cleared last, since the edits above may mark the project; IsModified() after a commit then
    // speaks for the commit alone.
    doc_->SetModified(false);
  }
  // Column 0 gives the codes, 1 the descriptions and any other number the status texts, in row
  // order.
  static std::vector<std::string> Column(const CEventCodeDlg& dialog, int column) {
    std::vector<std::string> texts;
    for (const EventCodeRow& row : dialog.Rows())
      texts.push_back(column == 0 ? row.codeText : column == 1 ? row.description : row.status);
    return texts;
  }
  std::string LastMessage() const {
    const auto messages = prompt_->Messages();
    return messages.empty() ? std::string() : messages.back().text;
  }
  // The month counts from 0 at January 2020, so 1 is February. A period without a value gives
  // kMissingValue, which keeps it apart from a stored code 0.
  double ScheduleValue(int month) const {
    const CItem* schedule = FindHelper(*doc_, "_EV");
    const int period = P2020_01 + month;
    return schedule->HasSeriesValue(kSeriesHistory, period)
               ? schedule->GetSeriesValue(kSeriesHistory, period, false)
               : kMissingValue;
  }

  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(EventCodeDlgTest, OpenedOnCodeZeroItProposesOneAboveTheHighestCode) {
  struct Case {
    CodeMap codes;
    const char* code;
    const char* description;
  };
  // The proposal adds 1 to the highest code without rounding: 7 gives 8, an empty map gives 1, and
  // 2.5 gives 3.5 although the whole-number option is on here.
  for (const Case& c : {Case{{{0.0, ""}, {7.0, "Fair"}}, "8", "Event code 8"}, Case{{}, "1", "Event code 1"},
                        Case{{{0.0, ""}, {2.5, ""}}, "3.5", "Event code 3.5"}}) {
    // The dialog edits the map it is handed, so the constant case is copied first.
    CodeMap codes = c.codes;
    const CEventCodeDlg dialog(*doc_, codes, {}, 0.0);
    EXPECT_EQ(dialog.CodeText(), c.code);
    EXPECT_EQ(dialog.DescriptionText(), c.description);
    EXPECT_EQ(dialog.SelectedRow(), -1) << "a proposed code has no row yet";
  }
  CodeMap codes = {{0.0, ""}, {2.0, ""}};
  const CEventCodeDlg shown(*doc_, codes, {}, 2.0);
  EXPECT_EQ(shown.CodeText(), "2");
  EXPECT_EQ(shown.DescriptionText(), "Event code 2") << "an empty description shows the default one";
  EXPECT_EQ(shown.SelectedRow(), 1);
}

TEST_F(EventCodeDlgTest, CodeZerosRowNamesNoEventsAndCannotBeRemoved) {
  CodeMap codes = doc_->ProjectSettings().eventCodes;
  CEventCodeDlg dialog(*doc_, codes, {}, 0.0);
  EXPECT_EQ(Column(dialog, 0), (std::vector<std::string>{"0", "2"}));
  EXPECT_EQ(Column(dialog, 1), (std::vector<std::string>{"No events", "Promotion"}));
  dialog.SelectRow(0);
  EXPECT_EQ(dialog.CodeText(), "0");
  EXPECT_FALSE(dialog.CanRemove());
  // Remove() is called although CanRemove() said no: the method itself has to refuse code 0.
  dialog.Remove();
  EXPECT_EQ(codes.size(), 2U);
  dialog.SelectRow(1);
  EXPECT_TRUE(dialog.CanRemove());
  EXPECT_FALSE(dialog.CanCommit());
}

TEST_F(EventCodeDlgTest, AddStoresTheCodeMarksItPendingAndStepsToTheNextCode) {
  CodeMap codes = doc_->ProjectSettings().eventCodes;
  CEventCodeDlg dialog(*doc_, codes, {}, 0.0);
  ASSERT_EQ(dialog.CodeText(), "3");
  dialog.EditDescription("Holiday");
  ASSERT_TRUE(dialog.Add());
  EXPECT_EQ(codes[3.0], "Holiday");
  EXPECT_EQ(Column(dialog, 2), (std::vector<std::string>{"", "", "Pending"}));
  EXPECT_EQ(dialog.CodeText(), "4");
  EXPECT_EQ(dialog.DescriptionText(), "Event code 4");
  EXPECT_TRUE(dialog.CanCommit());
  EXPECT_TRUE(prompt_->Messages().empty()) << "nothing was left pending on screen";
  // Looked up with find(), because operator[] would insert code 3 into the project's map and spoil
  // the check.
  EXPECT_TRUE(doc_->ProjectSettings().eventCodes.find(3.0) == doc_->ProjectSettings().eventCodes.end())
      << "nothing reaches the project before Commit";
}

TEST_F(EventCodeDlgTest, CodesThatAreNoWholeNumberOrOutsideTheRangeAreRefusedAndNothingIsStored) {
  const std::string whole = platform::GetResourceString(platform::kIdsEventCodeWholeNumber);
  const std::string range = platform::GetResourceString(platform::kIdsEventCodeRange);
  // Text that is no number, such as "abc", gets the range message and not the whole-number one; -1
  // and 10001 are whole and fail on the range alone.
  for (const auto& [typed, message] : {std::pair{"2.5", whole}, std::pair{"-1", range},
                                       std::pair{"10001", range}, std::pair{"abc", range}}) {
    CodeMap codes = doc_->ProjectSettings().eventCodes;
    CEventCodeDlg dialog(*doc_, codes, {}, 0.0);
    dialog.EditCode(typed);
    dialog.EditDescription("Half");
    EXPECT_FALSE(dialog.Add()) << typed;
    EXPECT_EQ(LastMessage(), message) << typed;
    EXPECT_EQ(codes, doc_->ProjectSettings().eventCodes) << typed;
    EXPECT_EQ(dialog.CodeText(), typed) << "the typed code stays for correction";
  }
  doc_->Options().EventCodeIntOnly = 0;
  CodeMap codes = doc_->ProjectSettings().eventCodes;
  CEventCodeDlg dialog(*doc_, codes, {}, 0.0);
  // A description of 5,000 two-byte characters is cut at 255 bytes, not inside a character.
  std::string accents;
  // Each pair of bytes is one UTF-8 character. 127 of them take 254 bytes and a 128th would end at
  // byte 256, past the limit of 255, so the text ends on a second byte, A9.
  for (int i = 0; i < 5000; ++i) accents += "\xC3\xA9";
  dialog.EditDescription(accents);
  EXPECT_EQ(dialog.DescriptionText().size(), 254U);
  EXPECT_EQ(static_cast<unsigned char>(dialog.DescriptionText().back()), 0xA9U);
  dialog.EditCode("2.5");
  EXPECT_TRUE(dialog.Add());
  EXPECT_EQ(Column(dialog, 0), (std::vector<std::string>{"0", "2", "2.5"}));
}

TEST_F(EventCodeDlgTest, CommitMakesTheMapTheProjectsAndRemovesTheDroppedCodesEvents) {
  CodeMap codes = doc_->ProjectSettings().eventCodes;
  // The set of codes in use holds 2 through _EV, which makes Remove() ask before it drops that
  // code.
  CEventCodeDlg dialog(*doc_, codes, CollectUsedEventCodes(*doc_), 0.0);
  int refills = 0;
  dialog.SetAfterCommit([&refills] { ++refills; });
  dialog.SelectRow(1);
  prompt_->QueueAnswer(PromptAnswer::Cancel);
  dialog.Remove();
  EXPECT_EQ(LastMessage(), "Warning - event code 2 is active");
  EXPECT_TRUE(codes.contains(2.0)) << "Cancel keeps the code in use";
  prompt_->QueueAnswer(PromptAnswer::Ok);
  dialog.Remove();
  EXPECT_FALSE(codes.contains(2.0));
  EXPECT_EQ(dialog.SelectedRow(), 0);
  EXPECT_EQ(ScheduleValue(1), 2.0) << "the schedule keeps its events until the commit";

  // Cleared here so that the flag found after Commit() was set by Commit().
  doc_->Database().Exports().ClearPending(PendingExport::EventCodes);
  dialog.Commit();
  EXPECT_EQ(doc_->ProjectSettings().eventCodes, (CodeMap{{0.0, ""}}));
  // Commit() takes the events of a dropped code out of the schedule: February and April become
  // periods without a value, not 0, while January keeps its stored 0.
  EXPECT_EQ(ScheduleValue(1), kMissingValue);
  EXPECT_EQ(ScheduleValue(3), kMissingValue);
  EXPECT_EQ(ScheduleValue(0), 0.0);
  EXPECT_TRUE(doc_->Database().Exports().IsPending(PendingExport::EventCodes));
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_EQ(refills, 1);
  EXPECT_FALSE(dialog.CanCommit());
  EXPECT_TRUE(dialog.Exit()) << "nothing left to ask after the commit";
}

TEST_F(EventCodeDlgTest, ExitAsksAboutChangesNotCommitted) {
  CodeMap codes = doc_->ProjectSettings().eventCodes;
  {
    CEventCodeDlg dialog(*doc_, codes, {}, 0.0);
    dialog.EditDescription("Holiday");
    // Add() has put the code into the map, so Exit() asks about the whole list. A pair typed but
    // not added is asked about by its own name, as in the next block.
    ASSERT_TRUE(dialog.Add());
    prompt_->QueueAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(dialog.Exit());
    EXPECT_EQ(LastMessage(), "Save changes to Event Codes?");
    prompt_->QueueAnswer(PromptAnswer::No);
    EXPECT_TRUE(dialog.Exit());
    EXPECT_EQ(codes, doc_->ProjectSettings().eventCodes) << "No puts the map back as it was";
  }
  {
    // No has restored the map, so 2 is its highest code again and the dialog proposes 3.
    CEventCodeDlg dialog(*doc_, codes, {}, 0.0);
    dialog.EditDescription("Fair");
    prompt_->QueueAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(dialog.Exit());
    // This is still the last message after Exit(), so Yes stores the pair and commits the list
    // without a second question.
    EXPECT_EQ(LastMessage(), "Save changes to Event code 3?");
    EXPECT_EQ(doc_->ProjectSettings().eventCodes.at(3.0), "Fair")
        << "Yes stores the pair and applies the map";
  }
  {
    doc_->Options().EventCodeIntOnly = 0;
    CodeMap more = doc_->ProjectSettings().eventCodes;
    CEventCodeDlg dialog(*doc_, more, {}, 0.0);
    dialog.EditCode("4.5");
    // The option goes back on after 4.5 was typed, so the refusal comes from the check made when
    // Yes tries to store the pair.
    doc_->Options().EventCodeIntOnly = 1;
    dialog.EditDescription("Half");
    prompt_->QueueAnswer(PromptAnswer::Yes);
    EXPECT_FALSE(dialog.Exit()) << "a code that is no whole number keeps the dialog open";
    EXPECT_EQ(LastMessage(), platform::GetResourceString(platform::kIdsEventCodeWholeNumber));
  }
}

TEST_F(EventCodeDlgTest, ChangingTheCodeAsksAboutThePairStillOnScreen) {
  CodeMap codes = doc_->ProjectSettings().eventCodes;
  CEventCodeDlg dialog(*doc_, codes, {}, 0.0);
  dialog.EditDescription("Holiday");
  prompt_->QueueAnswer(PromptAnswer::Yes);
  // The question comes up inside EditCode(): Yes stores the pair under its old code 3, and the
  // dialog then shows code 2 with the description it has in the map.
  dialog.EditCode("2");
  EXPECT_EQ(LastMessage(), "Save changes to Event code 3?");
  EXPECT_EQ(codes[3.0], "Holiday");
  EXPECT_EQ(dialog.DescriptionText(), "Promotion");
  // Rows follow the codes upward, 0, 2, 3, so the newly stored code 3 leaves code 2 on row 1.
  EXPECT_EQ(dialog.SelectedRow(), 1);
  dialog.EditDescription("Promotion 2");
  prompt_->QueueAnswer(PromptAnswer::No);
  // Selecting another row leaves the pair on screen just as typing a code does, so it asks as
  // well.
  dialog.SelectRow(0);
  EXPECT_EQ(codes[2.0], "Promotion") << "No leaves the stored description";
  EXPECT_EQ(dialog.DescriptionText(), "No events");
}

} // namespace
} // namespace vantrel::testing
