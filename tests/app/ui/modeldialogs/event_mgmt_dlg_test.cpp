// The event window without a window, over a project read into its SQLite database (North:
// P1, P2, monthly 2020-01 to 2021-12, a horizon of 6, so the project's span is 30 periods)
// with the event schedule "_EV" (code 2 in February and April 2020) that P1 names: the rows
// and their states, the code box, the item switch and the save question, Commit into the
// document and the saved project, and the schedule box's New, Save As, Import and Delete.
#include "app/ui/modeldialogs/event_mgmt_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/editing/event_codes.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "app/ui/modeldialogs/event_edit_dlg.h"
#include "app/ui/modeldialogs/event_import_dlg.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/editing/event_schedule_fixture.h"
#include "tests/app/ui/modeldialogs/north_sales.h"

namespace vantrel::testing {
namespace {

using platform::PromptAnswer;
using ui::CEventEditDlg;
using ui::CEventImportDlg;
using ui::CEventMgmtDlg;
using ui::EventListRow;
using ui::EventWindowHost;
using ui::kScheduleDelete;
using ui::kScheduleImport;
using ui::kScheduleNew;
using ui::kScheduleSaveAs;
using ui::kScheduleUnsaved;
using ui::MakeNewScheduleName;
using ui::ScheduleBoxEntry;
using CodeMap = std::map<double, std::string>;

constexpr int kSpan = 30;

// The window's dialogs and graph, answered by the test.
class EventWindowDouble final : public EventWindowHost {
 public:
  // A test installs a function to play the user. Without one the answer is false, as if the dialog
  // was cancelled; calling an empty std::function would throw instead.
  bool EditSchedule(ItemRecord& schedule) override { return edit ? edit(schedule) : false; }
  bool ImportSchedules(ItemRecord& schedule, CodeMap& codes) override {
    return import ? import(schedule, codes) : false;
  }
  // The codes in use and the code to open on are ignored here; a test can change the map through
  // editCodes, and the returned text is always empty.
  std::string EditEventCodes(CodeMap& codes, std::set<double>, double) override {
    if (editCodes) editCodes(codes);
    return {};
  }
  // Keeps the last selection handed to the graph, so a test can compare the marked periods with
  // the window's own selection.
  void Redraw(const std::set<int>& selection) override {
    ++redraws;
    drawn = selection;
  }

  std::function<bool(ItemRecord&)> edit;
  std::function<bool(ItemRecord&, CodeMap&)> import;
  std::function<void(CodeMap&)> editCodes;
  int redraws = 0;
  std::set<int> drawn;
};

class EventMgmtDlgTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(NorthSparseAndRising() + "\n");
    AddMonthlyHelper(*doc_, "_EV", {0, 2, 0, 2});
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    ASSERT_GE(p2_, 0);
    doc_->GetItem(p1_)->line.ReplaceModifiers("\\EVENT=_EV", true);
    RebuildHelperReferenceMaps(*doc_, -1);
    doc_->ProjectSettings().eventCodes = {{0.0, ""}, {2.0, "Promotion"}};
    doc_->Options().EventCodeIntOnly = 1;
    // The window opens on the active item, so by default the tests start on P1 and its schedule
    // _EV.
    doc_->AssignActiveIndex(p1_);
    doc_->SetModified(false);
  }
  std::string LastMessage() const {
    const auto messages = prompt_->Messages();
    return messages.empty() ? std::string() : messages.back().text;
  }
  // The pointer to member picks which text of the row is collected, such as &EventListRow::state.
  static std::vector<std::string> Column(const CEventMgmtDlg& window, std::string EventListRow::*field) {
    std::vector<std::string> texts;
    for (const EventListRow& row : window.Rows()) texts.push_back(row.*field);
    return texts;
  }
  // Rows shift with the filter, so tests name a period and look up its present row. Periods count
  // as year * 12 + month; one that is not listed gives -1.
  static int RowOf(const CEventMgmtDlg& window, int period) {
    for (std::size_t i = 0; i < window.Rows().size(); ++i)
      if (window.Rows()[i].period == period) return static_cast<int>(i);
    return -1;
  }
  // The window takes a position in the code box, not a code. A code that the box does not offer
  // gives -1.
  static int CodeEntry(const CEventMgmtDlg& window, double code) {
    for (std::size_t i = 0; i < window.CodeBox().size(); ++i)
      if (window.CodeBox()[i].code == code) return static_cast<int>(i);
    return -1;
  }
  // Entries are found by their data value, which also reaches the commands such as kScheduleNew
  // that stand in the same box as the schedules.
  static int ScheduleEntry(const CEventMgmtDlg& window, int data) {
    for (std::size_t i = 0; i < window.ScheduleBox().size(); ++i)
      if (window.ScheduleBox()[i].data == data) return static_cast<int>(i);
    return -1;
  }
  static std::string SelectedSchedule(const CEventMgmtDlg& window) {
    return window.SelectedSchedule() < 0
               ? std::string()
               : window.ScheduleBox()[static_cast<std::size_t>(window.SelectedSchedule())].text;
  }
  // Picks the periods in the list (with every period shown) and gives them the code.
  static void SetCode(CEventMgmtDlg& window, const std::set<int>& periods, double code) {
    // Shown in full first, because a period without an event has no row in the short list and
    // RowOf() would give -1. The full list stays on afterwards; a test that wants the short one
    // switches it off itself.
    window.OnShowAllPeriods(true);
    std::set<int> rows;
    for (const int period : periods) rows.insert(RowOf(window, period));
    window.OnEventListItemChanged(rows);
    window.OnEventCodeChanged(CodeEntry(window, code));
  }
  // Reads the helper in the document, not the window's working copy, so it tells whether a change
  // was committed. An unknown helper gives an empty map, on which at() throws and fails the test.
  std::map<int, double> Stored(const std::string& name) const {
    ItemRecord record;
    if (const CItem* helper = FindHelper(*doc_, name)) helper->GetItemRecord(record, true);
    return record.values;
  }
  std::string EventOf(int item) const { return doc_->GetItem(item)->line.options.szEvents; }

  std::unique_ptr<CScriptDoc> doc_;
  EventWindowDouble host_;
  int p1_ = -1, p2_ = -1;
};

TEST_F(EventMgmtDlgTest, OpenedOnAnItemWithoutScheduleItShowsANewUnsavedOne) {
  doc_->AssignActiveIndex(p2_);
  CEventMgmtDlg window(*doc_, host_);
  window.Open();
  EXPECT_EQ(SelectedSchedule(window), "_Schedule01");
  EXPECT_EQ(window.ScheduleBox()[static_cast<std::size_t>(window.SelectedSchedule())].data, kScheduleUnsaved);
  std::vector<std::string> box;
  for (const ScheduleBoxEntry& entry : window.ScheduleBox()) box.push_back(entry.text);
  // The stored schedules come first, then the unsaved one, then the four commands.
  EXPECT_EQ(box, (std::vector<std::string>{"_EV", "_Schedule01", "<New...>", "<Save As...>", "<Import...>",
                                           "<Delete...>"}));
  EXPECT_TRUE(window.Rows().empty()) << "no event, and show all periods is off";
  // The new schedule is unsaved, yet with no event set there is nothing to commit and no change to
  // ask about.
  EXPECT_FALSE(window.CanCommit());
  EXPECT_FALSE(window.IsChanged());
  EXPECT_EQ(window.CodeBox().size(), 2U);
  EXPECT_EQ(window.CodeBox()[0].text, "No events");
  EXPECT_EQ(window.CodeBox()[1].text, "Promotion");
  window.OnShowAllPeriods(true);
  ASSERT_EQ(window.Rows().size(), static_cast<std::size_t>(kSpan));
  EXPECT_EQ(window.Rows().front().period, P2020_01);
  EXPECT_EQ(window.Rows().front().code, "0");
  EXPECT_EQ(window.Rows().front().description, "No events");
  // 2020-01 is 2020 * 12 + 1 = 24241, and the 30th period is 24241 + 29 = 24270, which is 2022-06.
  EXPECT_EQ(window.Rows().back().period, 2022 * 12 + 6) << "through the last forecast period";
}

TEST_F(EventMgmtDlgTest, RowsShowTheEventsAndTheirStates) {
  doc_->ProjectSettings().eventCodes[2.5] = "Half"; // not in the code box under the whole-number rule
  CEventMgmtDlg window(*doc_, host_);
  window.Open();
  EXPECT_EQ(SelectedSchedule(window), "_EV");
  EXPECT_EQ(Column(window, &EventListRow::code), (std::vector<std::string>{"2", "2"}));
  EXPECT_EQ(Column(window, &EventListRow::description), (std::vector<std::string>{"Promotion", "Promotion"}));
  EXPECT_EQ(Column(window, &EventListRow::state), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(CodeEntry(window, 2.5), -1);
  EXPECT_FALSE(window.IsChanged());

  // February loses its event, January gets one.
  window.OnEventListItemChanged({0});
  EXPECT_EQ(window.DateText(), doc_->Calendar().periodsPerYear == 12 ? window.Rows()[0].date : "");
  // Row 0 is February here, because the short list holds just February and April. The selection is
  // kept as periods, not rows, so it does not depend on the filter.
  EXPECT_EQ(window.Selection(), (std::set<int>{P2020_01 + 1}));
  EXPECT_EQ(window.CodeBox()[static_cast<std::size_t>(window.SelectedCode())].code, 2.0);
  window.OnEventCodeChanged(CodeEntry(window, 0.0));
  window.OnShowAllPeriods(false);
  EXPECT_EQ(Column(window, &EventListRow::code), (std::vector<std::string>{"0", "2"}))
      << "a removed event stays listed while the stored schedule has it";
  EXPECT_EQ(Column(window, &EventListRow::state), (std::vector<std::string>{"Delete pending", ""}));
  // January is outside the short list, so SetCode() shows all periods again to reach it;
  // afterwards the short list has three rows, January, February and April.
  SetCode(window, {P2020_01}, 2.0);
  window.OnShowAllPeriods(false);
  EXPECT_EQ(Column(window, &EventListRow::state),
            (std::vector<std::string>{"Pending", "Delete pending", ""}));
  EXPECT_TRUE(window.IsChanged());
  EXPECT_TRUE(window.CanCommit());
  EXPECT_EQ(Stored("_EV").at(P2020_01), 0.0) << "nothing reaches the project before Commit";

  // With nothing picked, a code changes nothing.
  window.OnEventListItemChanged({});
  // Compared as a copy, since the working schedule itself is what the next call might change.
  const ItemRecord before = window.Working();
  window.OnEventCodeChanged(CodeEntry(window, 2.0));
  EXPECT_EQ(window.Working().values, before.values);
}

TEST_F(EventMgmtDlgTest, PeriodsPickedInTheGraphAreSelectedAndShowTheirCode) {
  CEventMgmtDlg window(*doc_, host_);
  window.Open();
  // The graph hands over periods, not rows: January + 3 is April, the second event and so row 1 of
  // the short list.
  window.SetGraphSelection({P2020_01 + 3});
  EXPECT_EQ(window.Selection(), (std::set<int>{P2020_01 + 3}));
  EXPECT_TRUE(window.Rows()[1].selected);
  EXPECT_EQ(window.CodeBox()[static_cast<std::size_t>(window.SelectedCode())].code, 2.0);
  EXPECT_EQ(host_.drawn, (std::set<int>{P2020_01 + 3})) << "the graph marks the picked period";
  window.SetGraphSelection({P2020_01 + 3, P2020_01 + 5});
  EXPECT_EQ(window.DateText(), "Various");
  // The code goes to both picked periods. June had no row in the short list, so picking in the
  // graph can give an event to a period the list does not show.
  window.OnEventCodeChanged(CodeEntry(window, 2.0));
  EXPECT_EQ(window.Working().values.at(P2020_01 + 5), 2.0);
}

TEST_F(EventMgmtDlgTest, SwitchingTheItemAsksToApplyTheChangesToTheItemLeft) {
  {
    CEventMgmtDlg window(*doc_, host_);
    window.Open();
    SetCode(window, {P2020_01}, 2.0);
    // The document's active item moves first while the window still holds P1's edits.
    // SyncWithActiveItem() then finds the difference and asks about the item that was left, not
    // the new one.
    doc_->AssignActiveIndex(p2_);
    prompt_->QueueAnswer(PromptAnswer::No);
    window.SyncWithActiveItem({});
    EXPECT_EQ(LastMessage(), "Apply the changes to P1?");
    // Messages pile up over the whole test, so the count holds for this first window and is
    // checked before the second one asks.
    EXPECT_EQ(prompt_->Messages().size(), 1U) << "asked once";
    EXPECT_EQ(Stored("_EV").at(P2020_01), 0.0) << "No loses the changes";
    EXPECT_EQ(SelectedSchedule(window), "_Schedule01") << "P2 has no schedule";
    EXPECT_FALSE(window.IsChanged());
  }
  {
    // No left _EV as it was, so a second window on P1 starts from the same stored schedule and the
    // Yes case is not helped by the first.
    doc_->AssignActiveIndex(p1_);
    CEventMgmtDlg window(*doc_, host_);
    window.Open();
    SetCode(window, {P2020_01}, 2.0);
    doc_->AssignActiveIndex(p2_);
    prompt_->QueueAnswer(PromptAnswer::Yes);
    window.SyncWithActiveItem({});
    EXPECT_EQ(Stored("_EV").at(P2020_01), 2.0) << "Yes commits the schedule for P1";
    EXPECT_EQ(EventOf(p1_), "_EV");
  }
}

TEST_F(EventMgmtDlgTest, TheSaveQuestionCommitsDropsOrCancels) {
  CEventMgmtDlg window(*doc_, host_);
  window.Open();
  EXPECT_TRUE(window.ConfirmSaveChanges()) << "nothing to ask";
  EXPECT_TRUE(prompt_->Messages().empty());
  SetCode(window, {P2020_01}, 2.0);
  // False tells the caller to stay where it is, so Cancel must not be mistaken for a finished
  // question.
  prompt_->QueueAnswer(PromptAnswer::Cancel);
  EXPECT_FALSE(window.ConfirmSaveChanges());
  EXPECT_EQ(LastMessage(), "Save changes to _EV?");
  // No lets the caller go on but does not take the edit out of the working schedule: the next
  // question, answered Yes, still commits January's code 2.
  prompt_->QueueAnswer(PromptAnswer::No);
  EXPECT_TRUE(window.ConfirmSaveChanges());
  EXPECT_EQ(Stored("_EV").at(P2020_01), 0.0);
  prompt_->QueueAnswer(PromptAnswer::Yes);
  EXPECT_TRUE(window.ConfirmSaveChanges());
  EXPECT_EQ(Stored("_EV").at(P2020_01), 2.0);
  EXPECT_FALSE(window.IsChanged());
}

TEST_F(EventMgmtDlgTest, CommitWritesANewScheduleWithZerosAndTheSavedProjectKeepsIt) {
  doc_->AssignActiveIndex(p2_);
  // The forecast flag and the export marks are cleared before the commit; otherwise the checks
  // below could pass on marks left by the set-up.
  doc_->GetItem(p2_)->bForecastPending = false;
  for (const PendingExport kind :
       {PendingExport::Helpers, PendingExport::EventCodes, PendingExport::Modifiers})
    doc_->Database().Exports().ClearPending(kind);
  CEventMgmtDlg window(*doc_, host_);
  window.Open();
  // Just January and March get events, yet the commit writes all 30 periods, with 0 for those
  // without one.
  SetCode(window, {P2020_01, P2020_01 + 2}, 2.0);
  ASSERT_TRUE(window.CanCommit());
  ASSERT_TRUE(window.OnCommit());
  const std::map<int, double> stored = Stored("_Schedule01");
  ASSERT_EQ(stored.size(), static_cast<std::size_t>(kSpan)) << "every period of the span";
  EXPECT_EQ(stored.at(P2020_01), 2.0);
  EXPECT_EQ(stored.at(P2020_01 + 1), 0.0);
  EXPECT_EQ(stored.at(P2020_01 + 2), 2.0);
  EXPECT_EQ(stored.at(2022 * 12 + 6), 0.0);
  // The item's text holds the name in capitals while the window proposed "_Schedule01". Stored()
  // still finds the helper under the mixed-case name, so the lookup ignores case.
  EXPECT_EQ(EventOf(p2_), "_SCHEDULE01") << "helper names are kept in capitals";
  EXPECT_TRUE(doc_->GetItem(p2_)->bForecastPending);
  for (const PendingExport kind :
       {PendingExport::Helpers, PendingExport::EventCodes, PendingExport::Modifiers})
    EXPECT_TRUE(doc_->Database().Exports().IsPending(kind));
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_FALSE(window.IsChanged());
  EXPECT_TRUE(window.Selection().empty());
  // After the commit the box shows the stored spelling, so code that compares it with the proposed
  // name has to ignore case.
  EXPECT_EQ(SelectedSchedule(window), "_SCHEDULE01");

  const std::string path = (projects_ / "Plan.VTProj").string();
  ASSERT_TRUE(OnSaveDocument(*doc_, path)) << ::testing::PrintToString(MessageTexts(*doc_));
  // Opened into a second document, so the values below come from the saved project and not from
  // the memory of the first.
  auto reopened = MakeSqliteDocument();
  ASSERT_TRUE(OnOpenDocument(*reopened, path)) << ::testing::PrintToString(MessageTexts(*reopened));
  const CItem* helper = FindHelper(*reopened, "_Schedule01");
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->GetSeriesValue(kSeriesHistory, P2020_01 + 2, false), 2.0);
  EXPECT_EQ(helper->GetSeriesValue(kSeriesHistory, P2020_01 + 1, false), 0.0);
  const int p2 = FindByName(*reopened, "P2");
  ASSERT_GE(p2, 0);
  EXPECT_EQ(reopened->GetItem(p2)->line.options.szEvents, "_SCHEDULE01");
}

TEST_F(EventMgmtDlgTest, CommittingAStoredScheduleWithoutEventsKeepsItsZerosAndMarksItsUsers) {
  CEventMgmtDlg window(*doc_, host_);
  window.Open();
  // Cleared after the window is open and before the edit, so the mark found below does not stem
  // from opening it.
  doc_->GetItem(p1_)->bForecastPending = false;
  // February and April are the only events of _EV. Without them the helper is not deleted: it
  // stays with 30 zeros, P1 goes on naming it, and P1's forecast is marked as pending.
  SetCode(window, {P2020_01 + 1, P2020_01 + 3}, 0.0);
  ASSERT_TRUE(window.OnCommit());
  const std::map<int, double> stored = Stored("_EV");
  EXPECT_EQ(stored.size(), static_cast<std::size_t>(kSpan));
  for (const auto& [period, value] : stored) EXPECT_EQ(value, 0.0) << period;
  EXPECT_TRUE(doc_->GetItem(p1_)->bForecastPending);
  EXPECT_EQ(EventOf(p1_), "_EV");
}

TEST_F(EventMgmtDlgTest, NewSchedulesAreNumberedOnFromTheHelpersThatBeginWithThePrefix) {
  EXPECT_EQ(MakeNewScheduleName(*doc_), "_Schedule01");
  AddMonthlyHelper(*doc_, "_Schedule01", {1});
  AddMonthlyHelper(*doc_, "_SCHEDULE07", {1});
  // The prefix is matched without regard to case and the digits after it are read past other
  // characters. The numbers found are 1, 7 and 25, so the next is 26; _Other99 lacks the prefix
  // and does not count.
  AddMonthlyHelper(*doc_, "_schedule2a5", {1});
  AddMonthlyHelper(*doc_, "_Other99", {1});
  EXPECT_EQ(MakeNewScheduleName(*doc_), "_Schedule26") << "the digits 2 and 5 of the last give 25";
  // Two digits are a minimum and not a limit: 99 is followed by 100.
  AddMonthlyHelper(*doc_, "_Schedule99", {1});
  EXPECT_EQ(MakeNewScheduleName(*doc_), "_Schedule100");
  // Forty nines do not fit a 64-bit integer. The number read is held at 1,000,000,000,000, and one
  // more gives the name expected here.
  AddMonthlyHelper(*doc_, "_Schedule" + std::string(40, '9'), {1});
  EXPECT_EQ(MakeNewScheduleName(*doc_), "_Schedule1000000000001") << "a long number is held, never overflows";

  // With this setting the running number gives way to four characters from 0-9 and A-Z. No name is
  // stored between the calls, so a plain count over the helpers would return the same name eight
  // times.
  doc_->ProjectSettings().ProjCollabType = 1;
  std::set<std::string> names;
  for (int i = 0; i < 8; ++i) {
    const std::string name = MakeNewScheduleName(*doc_);
    EXPECT_TRUE(std::regex_match(name, std::regex("_Schedule[0-9A-Z]{4}"))) << name;
    names.insert(name);
  }
  // Asks for two different names and not eight, because a chance repeat among 36^4 = 1,679,616
  // endings is allowed.
  EXPECT_GT(names.size(), 1U) << "planners working apart get different names";
}

TEST_F(EventMgmtDlgTest, SaveAsNamesAreGivenAnUnderscoreAndMustBeNew) {
  AddMonthlyHelper(*doc_, "_Promo", {1});
  const std::string notNew = platform::GetResourceString(platform::kIdsEventNameNotNew);
  const std::string invalid = platform::GetResourceString(platform::kIdsHelperNameInvalid);
  struct Case {
    std::string typed;
    bool ok;
    std::string name;
    std::string message;
  };
  // Blanks around the name are cut, and a name without an underscore gets one in front; "promo_"
  // has one at its end and stays as typed. Empty and blank names are refused without a message.
  // Clashes are found without regard to case: "_PROMO" meets "_Promo".
  for (const Case& c : {Case{"sales", true, "_sales", ""}, Case{"promo_", true, "promo_", ""},
                        Case{"  spring  ", true, "_spring", ""}, Case{"", false, "", ""},
                        Case{"   ", false, "", ""}, Case{"_PROMO", false, "_PROMO", notNew},
                        Case{"_ev", false, "_ev", notNew}, Case{std::string(500, 'x'), false, "", invalid},
                        Case{"a\\b", false, "_a\\b", invalid}, Case{"a=b", false, "_a=b", invalid}}) {
    // The prompt keeps the messages of the earlier cases, so the count taken here shows whether
    // this case asked anything; LastMessage() alone would return an old text.
    const std::size_t asked = prompt_->Messages().size();
    ItemRecord record;
    record.name = c.typed;
    CEventEditDlg dialog(*doc_, record, true);
    EXPECT_TRUE(dialog.NameEnabled());
    EXPECT_EQ(dialog.Ok(), c.ok) << c.typed;
    // An empty expected name means that the record's name is not compared. Where it is, even a
    // refused name is already changed in the record: "a=b" comes back as "_a=b".
    if (!c.name.empty()) {
      EXPECT_EQ(record.name, c.name) << c.typed;
    }
    EXPECT_EQ(prompt_->Messages().size() > asked ? LastMessage() : std::string(), c.message) << c.typed;
  }
  ItemRecord existing;
  existing.name = "_Promo";
  // With false as the last argument the name is locked and not tested for being new; otherwise
  // _Promo would clash with its own stored helper.
  CEventEditDlg renaming(*doc_, existing, false);
  EXPECT_FALSE(renaming.NameEnabled());
  EXPECT_TRUE(renaming.Ok()) << "only Save As asks for a new name";
}

TEST_F(EventMgmtDlgTest, SaveAsStoresACopyUnderTheNewNameAndPointsTheItemToIt) {
  CEventMgmtDlg window(*doc_, host_);
  window.Open();
  SetCode(window, {P2020_01}, 2.0);
  // Plays the user: the copy arrives under the old name, gets a new name and description, and goes
  // through the real dialog's Ok(), which turns "spring" into "_spring".
  host_.edit = [this](ItemRecord& copy) {
    EXPECT_EQ(copy.name, "_EV");
    copy.name = "spring";
    copy.description = "Spring offers";
    CEventEditDlg dialog(*doc_, copy, true);
    return dialog.Ok();
  };
  window.ChooseSchedule(ScheduleEntry(window, kScheduleSaveAs));
  // Save As stores at once, without OnCommit(). January's uncommitted event goes to the new
  // schedule alone, and P1 then names that one.
  EXPECT_EQ(Stored("_spring").at(P2020_01), 2.0);
  EXPECT_EQ(FindHelper(*doc_, "_spring")->strDescription, "Spring offers");
  EXPECT_EQ(Stored("_EV").at(P2020_01), 0.0) << "the old schedule is left as it was";
  EXPECT_EQ(EventOf(p1_), "_SPRING");
  EXPECT_EQ(SelectedSchedule(window), "_SPRING");
  EXPECT_FALSE(window.IsChanged());

  host_.edit = [](ItemRecord&) { return false; };
  window.ChooseSchedule(ScheduleEntry(window, kScheduleSaveAs));
  // Choosing the command moved the box off the schedule; after a cancel it has to return, or the
  // box would show a command as the selected schedule.
  EXPECT_EQ(SelectedSchedule(window), "_SPRING") << "Cancel selects the schedule again";
}

TEST_F(EventMgmtDlgTest, DeleteRemovesTheHelperAndTheItemsScheduleAndStartsANewOne) {
  CEventMgmtDlg window(*doc_, host_);
  window.Open();
  prompt_->QueueAnswer(PromptAnswer::No);
  window.ChooseSchedule(ScheduleEntry(window, kScheduleDelete));
  EXPECT_EQ(LastMessage(), "Do you want to delete _EV?");
  EXPECT_EQ(SelectedSchedule(window), "_EV") << "No changes nothing";
  EXPECT_NE(FindHelper(*doc_, "_EV"), nullptr);

  prompt_->QueueAnswer(PromptAnswer::Yes);
  window.ChooseSchedule(ScheduleEntry(window, kScheduleDelete));
  EXPECT_EQ(FindHelper(*doc_, "_EV"), nullptr);
  // The item's reference goes together with the helper, so P1 does not go on naming a deleted
  // schedule.
  EXPECT_EQ(EventOf(p1_), "");
  EXPECT_EQ(SelectedSchedule(window), "_Schedule01");
  EXPECT_TRUE(window.Rows().empty());
  EXPECT_EQ(ScheduleEntry(window, kScheduleUnsaved), window.SelectedSchedule());
}

TEST_F(EventMgmtDlgTest, NewClearsTheItemsScheduleAtOnce) {
  CEventMgmtDlg window(*doc_, host_);
  window.Open();
  // Unlike an event, which waits for OnCommit(), this choice writes to the document straight away.
  // It detaches P1 from _EV but leaves the helper for other items.
  window.ChooseSchedule(ScheduleEntry(window, kScheduleNew));
  EXPECT_EQ(EventOf(p1_), "") << "New takes the EVENT= off at once";
  EXPECT_EQ(window.Working().name, "_Schedule01");
  EXPECT_TRUE(window.Working().values.empty());
  EXPECT_NE(FindHelper(*doc_, "_EV"), nullptr) << "the old schedule stays in the project";
  EXPECT_TRUE(doc_->Database().Exports().IsPending(PendingExport::Modifiers));
}

// Schedules _A and _B: January 1 and 3, February 1 and 3, March 1 and 4, April 2 and 2,
// May only _A's 5; the target has code 2 in June, which no ticked schedule covers.
class EventImportTest : public EventMgmtDlgTest {
 protected:
  void SetUp() override {
    EventMgmtDlgTest::SetUp();
    if (IsSkipped()) return;
    AddMonthlyHelper(*doc_, "_A", {1, 1, 1, 2, 5, 0});
    AddMonthlyHelper(*doc_, "_B", {3, 3, 4, 2, 0, 0});
    // Codes 1, 3 and 4 are used by the schedules but left out of the list on purpose. The highest
    // listed code is 5, so merge codes begin at 6.
    doc_->ProjectSettings().eventCodes = {{0.0, ""}, {2.0, "Promotion"}, {5.0, "Fair"}};
    target_.name = "_T";
    target_.values = {{P2020_01 + 5, 2.0}};
  }
  ItemRecord target_;
};

TEST_F(EventImportTest, DisagreeingPeriodsGetOneMergeCodePerSetOfCodes) {
  CodeMap codes = doc_->ProjectSettings().eventCodes;
  CEventImportDlg dialog(*doc_, target_, codes);
  EXPECT_EQ(dialog.Schedules(), (std::vector<std::string>{"_A", "_B", "_EV"}));
  dialog.SetTicked(0, true);
  dialog.SetTicked(1, true);
  ASSERT_TRUE(dialog.ImportEvents());
  // January and February both hold the set {1, 3} and share code 6; March's {1, 4} gets 7. April
  // agrees on 2, May's 0 counts as no event beside 5, and June keeps the target's own 2.
  EXPECT_EQ(target_.values, (std::map<int, double>{{P2020_01, 6.0},
                                                   {P2020_01 + 1, 6.0},
                                                   {P2020_01 + 2, 7.0},
                                                   {P2020_01 + 3, 2.0},
                                                   {P2020_01 + 4, 5.0},
                                                   {P2020_01 + 5, 2.0}}));
  EXPECT_EQ(codes.at(6.0), "Merge 1, 3");
  EXPECT_EQ(codes.at(7.0), "Merge 1, 4");
  // These are 0, 2 and 5 from the project plus 6 and 7. Codes 1, 3 and 4 occur only inside merges
  // and get no entry of their own.
  EXPECT_EQ(codes.size(), 5U) << "no code for the agreeing pair";
  // A code the list lacks comes with the merge, so that Commit keeps its events.
  AddMonthlyHelper(*doc_, "_C", {0, 0, 0, 0, 0, 0, 9});
  // A new dialog on the same target and map, built after _C was added, lists it between _B and
  // _EV, at entry 2.
  CEventImportDlg more(*doc_, target_, codes);
  more.SetTicked(2, true);
  ASSERT_EQ(more.Schedules()[2], "_C");
  ASSERT_TRUE(more.ImportEvents());
  EXPECT_EQ(target_.values.at(P2020_01 + 6), 9.0);
  EXPECT_EQ(codes.at(9.0), "Event code 9");
  EXPECT_EQ(doc_->ProjectSettings().eventCodes.size(), 3U) << "the project's list waits for Commit";
}

TEST_F(EventImportTest, TheTargetsNameAndSchedulesGoneMeanwhileAreRefused) {
  CodeMap codes = doc_->ProjectSettings().eventCodes;
  const ItemRecord before = target_;
  {
    // Without the leading underscore the import stops before it touches the target, even though a
    // schedule is ticked.
    target_.name = "T";
    CEventImportDlg dialog(*doc_, target_, codes);
    dialog.SetTicked(0, true);
    EXPECT_FALSE(dialog.ImportEvents());
    EXPECT_EQ(LastMessage(), platform::GetResourceString(platform::kIdsHelperUnderscoreMissing));
  }
  target_.name = "_T";
  CEventImportDlg dialog(*doc_, target_, codes);
  dialog.SetTicked(0, true);
  dialog.SetTicked(1, true);
  // Adding 1 makes this accept a result of 0 or more from the deletion. _B goes after the dialog
  // has listed and ticked it.
  ASSERT_GT(DeleteHelperVariable(*doc_, "_B") + 1, 0);
  ASSERT_EQ(FindHelper(*doc_, "_B"), nullptr);
  // _A is still there, but one lost schedule refuses the whole import, so the target cannot end up
  // with a partial merge.
  EXPECT_FALSE(dialog.ImportEvents());
  EXPECT_EQ(LastMessage(), "The schedule _B is no longer in the project: nothing was merged.");
  EXPECT_EQ(target_.values, before.values) << "nothing merged";
  EXPECT_EQ(codes, doc_->ProjectSettings().eventCodes);
}

TEST_F(EventImportTest, FiftySchedulesWithTenThousandCombinationsGetDistinctMergeCodes) {
  // Schedule b has code b + 1 in period p when bit b of p is set: the periods hold every
  // combination of the 14 codes that the bits of 0 .. 9,999 make.
  constexpr int kPeriods = 10000;
  // 14 bits are needed because 2^13 = 8,192 is below 10,000 and 2^14 = 16,384 is above it. The
  // other 36 schedules hold zeros and must not affect the result.
  constexpr int kBits = 14;
  for (int b = 0; b < 50; ++b) {
    std::vector<double> values(kPeriods, 0.0);
    if (b < kBits)
      for (int p = 0; p < kPeriods; ++p) values[static_cast<std::size_t>(p)] = (p >> b) & 1 ? b + 1.0 : 0.0;
    AddMonthlyHelper(*doc_, "_M" + std::to_string(100 + b), values);
  }
  // Code 20 lies above the codes 1 to 14 that the schedules use, so the merge codes start at 21
  // and cannot meet one of them.
  doc_->ProjectSettings().eventCodes = {{0.0, ""}, {20.0, "Last"}};
  CodeMap codes = doc_->ProjectSettings().eventCodes;
  target_.values.clear();
  CEventImportDlg dialog(*doc_, target_, codes);
  // Ticks by prefix, which leaves out _A, _B and _EV; their events would upset the counts below.
  for (int entry = 0; entry < static_cast<int>(dialog.Schedules().size()); ++entry)
    if (dialog.Schedules()[static_cast<std::size_t>(entry)].starts_with("_M")) dialog.SetTicked(entry, true);
  ASSERT_TRUE(dialog.ImportEvents());
  int several = 0;
  // Counts the periods with two or more bits set. Each period is its own combination, so each of
  // these needs its own merge code: 9,999 nonzero periods less the 14 powers of two give 9,985.
  for (int p = 0; p < kPeriods; ++p) several += __builtin_popcount(static_cast<unsigned>(p)) > 1 ? 1 : 0;
  // The 2 stands for codes 0 and 20 of the project. Codes 1 to 14 each occur alone in a period
  // that is a power of two, so they join the list with default texts.
  EXPECT_EQ(codes.size(), static_cast<std::size_t>(2 + several + kBits)) << "merge codes and codes 1 to 14";
  EXPECT_EQ(codes.rbegin()->first, 20.0 + several) << "numbered on without a gap";
  EXPECT_EQ(codes.at(14.0), "Event code 14");
  EXPECT_EQ(target_.values.at(P2020_01 + 3), 21.0) << "period 3 holds codes 1 and 2, the first pair";
  EXPECT_EQ(codes.at(21.0), "Merge 1, 2");
  EXPECT_EQ(target_.values.at(P2020_01 + 4), 3.0) << "one code stays itself";
}

TEST_F(EventImportTest, ImportThroughTheWindowMergesIntoTheWorkingSchedule) {
  CEventMgmtDlg window(*doc_, host_);
  window.Open();
  // The host gets the schedule and the codes to work on, and returning true makes the window take
  // over both.
  host_.import = [this](ItemRecord& copy, CodeMap& codes) {
    CEventImportDlg dialog(*doc_, copy, codes);
    dialog.SetTicked(0, true);
    dialog.SetTicked(1, true);
    return dialog.ImportEvents();
  };
  window.ChooseSchedule(ScheduleEntry(window, kScheduleImport));
  EXPECT_EQ(window.Working().values.at(P2020_01), 6.0);
  // The merge code is in the window's own list by now; the project's list receives it with
  // OnCommit(), together with the events that use it.
  EXPECT_EQ(window.EventCodes().at(6.0), "Merge 1, 3");
  EXPECT_EQ(SelectedSchedule(window), "_EV");
  EXPECT_TRUE(window.IsChanged());
  EXPECT_EQ(Stored("_EV").at(P2020_01), 0.0) << "nothing reaches the project before Commit";
  ASSERT_TRUE(window.OnCommit());
  EXPECT_EQ(Stored("_EV").at(P2020_01), 6.0);
  EXPECT_EQ(doc_->ProjectSettings().eventCodes.at(6.0), "Merge 1, 3");
}

} // namespace
} // namespace vantrel::testing
