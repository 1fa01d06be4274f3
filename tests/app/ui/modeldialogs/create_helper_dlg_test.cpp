// The create-helper dialog without a window, over a project read into its SQLite database and
// forecast (North: P1 sells 6 every third month, P2 the month number plus 10, monthly through
// 2020 and 2021, a horizon of 6): the default name and range, the contents' ranges and values,
// the descriptions, the refused names, and the record stored as a helper series that replaces
// an event schedule of that name in another case.
#include "app/ui/modeldialogs/create_helper_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/editing/helper_records.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/editing/event_schedule_fixture.h"
#include "tests/app/ui/modeldialogs/north_sales.h"

namespace vantrel::testing {
namespace {

using platform::PromptAnswer;
using ui::CCreateHelperDlg;
using ui::HelperContent;

// A period is the year times 12 plus the month from 1 to 12, so December 2021 is 24264 and January
// 2022 the next number, 24265. Counts and offsets such as P2020_01 + 5 are therefore plain integer
// arithmetic, also across a year's end.
constexpr int P2021_12 = 2021 * 12 + 12;
constexpr int P2022_06 = 2022 * 12 + 6;

// SetUp reads the project but does not forecast it. A test calls Forecast() before it opens the
// dialog, or leaves the call out to see the dialog on items that have only history.
class CreateHelperDlgTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base SetUp only leaves the base function, so this one has to return as well
    // before it uses the database.
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(NorthSparseAndRising() + "\n");
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    ASSERT_GE(p2_, 0);
  }
  // Installs the forecast steps, requests the bulk run and only then runs it. It returns void
  // because ASSERT_TRUE cannot stand in a function that returns a value.
  void Forecast() {
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->RunState().RequestBulkForecast();
    ASSERT_TRUE(RunForecast(*doc_));
  }
  const CItem& P2() const { return *doc_->GetItem(p2_); }
  // The text of the newest prompt, or an empty string when none was shown, since back() on an
  // empty list is undefined.
  std::string LastMessage() const {
    const auto messages = prompt_->Messages();
    return messages.empty() ? std::string() : messages.back().text;
  }

  std::unique_ptr<CScriptDoc> doc_;
  int p1_ = -1, p2_ = -1;
};

TEST_F(CreateHelperDlgTest, TheHistoryOfTheItemUnderItsDefaultName) {
  Forecast();
  ItemRecord record;
  CCreateHelperDlg dialog(*doc_, P2(), p2_, record);
  EXPECT_EQ(dialog.Name(), "_P2");
  // The forecast has been run, yet the range first ends with the history: 24 periods from January
  // 2020 to December 2021.
  EXPECT_EQ(dialog.StartPeriod(), P2020_01);
  EXPECT_EQ(dialog.EndPeriod(), P2021_12);
  EXPECT_EQ(dialog.CountText(), "24 Periods");
  EXPECT_EQ(dialog.SourceText(), "P2 (rising)");
  ASSERT_TRUE(dialog.Ok());
  EXPECT_EQ(record.name, "_P2");
  EXPECT_EQ(record.description, "P2 History");
  EXPECT_EQ(record.kind, 2);
  ASSERT_EQ(record.values.size(), 24U);
  // Month 1 gives 1 + 10 = 11 and month 24 gives 24 + 10 = 34.
  EXPECT_EQ(record.values.at(P2020_01), 11.0);
  EXPECT_EQ(record.values.at(P2021_12), 34.0);
}

TEST_F(CreateHelperDlgTest, ARangeOfOnePeriodSaysPeriodAndAnEndBeforeTheStartSwapsThem) {
  Forecast();
  ItemRecord record;
  CCreateHelperDlg dialog(*doc_, P2(), p2_, record);
  // The range is now January to February 2020. The start set next, June, lies behind that end, so
  // the two trade places and the range becomes February to June: 5 periods.
  dialog.SetEnd(P2020_01 + 1);
  dialog.SetStart(P2020_01 + 5);
  EXPECT_EQ(dialog.StartPeriod(), P2020_01 + 1) << "the end before the start swaps the two";
  EXPECT_EQ(dialog.EndPeriod(), P2020_01 + 5);
  EXPECT_EQ(dialog.CountText(), "5 Periods");
  // After the swap June is the end, so the same call now gives a range of one period. Its value is
  // 6 + 10 = 16.
  dialog.SetStart(P2020_01 + 5);
  EXPECT_EQ(dialog.CountText(), "1 Period");
  ASSERT_TRUE(dialog.Ok());
  EXPECT_EQ(record.values, (std::map<int, double>{{P2020_01 + 5, 16.0}}));
}

TEST_F(CreateHelperDlgTest, HistoryAndForecastRunsToTheProjectsLastForecastPeriod) {
  Forecast();
  ItemRecord record;
  CCreateHelperDlg dialog(*doc_, P2(), p2_, record);
  // An empty text means that the content can be chosen; otherwise the text is the reason.
  ASSERT_EQ(dialog.WhyNotContent(HelperContent::HistoryAndForecast), "");
  dialog.SetContent(HelperContent::HistoryAndForecast);
  // The 24 months of history and the horizon of 6 make 30 periods, up to June 2022.
  EXPECT_EQ(dialog.EndPeriod(), P2022_06);
  EXPECT_EQ(dialog.CountText(), "30 Periods");
  // The argument is not the number that is stored: 1 gives the record kind 12 here, while a dialog
  // left as it opened stores kind 2.
  dialog.SelectKind(1);
  ASSERT_TRUE(dialog.Ok());
  // This content puts no word after the item's name, so the description ends with the space, where
  // the history gives "P2 History".
  EXPECT_EQ(record.description, "P2 ");
  EXPECT_EQ(record.kind, 12);
  ASSERT_EQ(record.values.size(), 30U);
  EXPECT_EQ(record.values.at(P2021_12), 34.0);
  // The forecast periods take the item's adjusted forecast.
  EXPECT_EQ(record.values.at(P2022_06), P2().GetSeriesValue(kSeriesAdjusted, P2022_06, true));
  EXPECT_GT(record.values.at(P2022_06), 34.0) << "the rising item keeps rising";
}

TEST_F(CreateHelperDlgTest, AnItemWithoutForecastsOffersItsHistoryOnly) {
  ItemRecord record;
  CCreateHelperDlg dialog(*doc_, P2(), p2_, record);
  const std::string none = platform::GetResourceString(platform::kIdsHelperNeedsForecast);
  EXPECT_EQ(dialog.WhyNotContent(HelperContent::HistoryAndForecast), none);
  EXPECT_EQ(dialog.WhyNotContent(HelperContent::SeasonalIndexesForecast), none);
  // Choosing a content that is refused changes nothing: the content stays on the history and the
  // range keeps its end.
  dialog.SetContent(HelperContent::HistoryAndForecast);
  EXPECT_EQ(dialog.Content(), HelperContent::History);
  EXPECT_EQ(dialog.EndPeriod(), P2021_12);
}

TEST_F(CreateHelperDlgTest, NamesThatCannotNameAHelperAreRefusedAndNothingIsWritten) {
  Forecast();
  // A blank name already switches OK off, and calling Ok() all the same is refused and leaves the
  // record without values.
  for (const std::string& name : {std::string(""), std::string("   ")}) {
    ItemRecord record;
    CCreateHelperDlg dialog(*doc_, P2(), p2_, record);
    dialog.SetName(name);
    EXPECT_FALSE(dialog.CanOk()) << "'" << name << "'";
    EXPECT_FALSE(dialog.Ok());
    EXPECT_TRUE(record.values.empty());
  }
  const std::string invalid = platform::GetResourceString(platform::kIdsHelperNameInvalid);
  // In a modifier text such as \EVENT=_EV the backslash starts the modifier, the equals sign ends
  // its keyword and a blank separates it from the next, so a name must contain none of them. Each
  // of these names has one thing wrong, the first its length, and is refused by Ok() with the
  // message.
  for (const std::string& name :
       {std::string(500, 'x'), std::string("_a\\b"), std::string("_a=b"), std::string("_a b")}) {
    ItemRecord record;
    CCreateHelperDlg dialog(*doc_, P2(), p2_, record);
    dialog.SetName(name);
    EXPECT_FALSE(dialog.Ok()) << name;
    EXPECT_EQ(LastMessage(), invalid) << name;
    EXPECT_TRUE(record.values.empty()) << name;
  }
}

TEST_F(CreateHelperDlgTest, AnExistingHelperInAnotherCaseIsReplacedOnlyAfterYesAndItsUsersAreMarked) {
  Forecast();
  AddMonthlyHelper(*doc_, "_EV", {0, 1, 0, 1});
  doc_->GetItem(p1_)->line.ReplaceModifiers("\\EVENT=_EV", true);
  // The modifier was put straight into P1's line, so the maps of which item uses which helper are
  // rebuilt by hand. The flags are cleared after that, so that the checks at the end see only what
  // storing the record sets.
  RebuildHelperReferenceMaps(*doc_, -1);
  doc_->GetItem(p1_)->bForecastPending = false;
  doc_->SetModified(false);

  ItemRecord record;
  CCreateHelperDlg dialog(*doc_, P2(), p2_, record);
  dialog.SetName("_ev");
  // With No the dialog stays unaccepted; the second Ok() asks again and takes the Yes.
  prompt_->QueueAnswer(PromptAnswer::No);
  EXPECT_FALSE(dialog.Ok());
  EXPECT_NE(LastMessage().find("_ev"), std::string::npos);
  prompt_->QueueAnswer(PromptAnswer::Yes);
  ASSERT_TRUE(dialog.Ok());

  // Ok() only fills the record, and StoreCreatedHelper writes it. Clearing the pending export
  // between the two ties the later IsPending check to the store.
  doc_->Database().Exports().ClearPending(PendingExport::Helpers);
  const int helpers = doc_->HelperHierarchy().GetItemCount();
  ASSERT_TRUE(StoreCreatedHelper(*doc_, record, 12));
  EXPECT_EQ(doc_->HelperHierarchy().GetItemCount(), helpers) << "no second helper";
  const CItem* schedule = FindHelper(*doc_, "_EV");
  ASSERT_NE(schedule, nullptr);
  EXPECT_EQ(schedule->strDescription, "P2 History");
  EXPECT_EQ(schedule->GetSeriesValue(kSeriesHistory, P2020_01, false), 11.0);
  EXPECT_EQ(schedule->GetSeriesValue(kSeriesHistory, P2021_12, false), 34.0);
  EXPECT_TRUE(doc_->GetItem(p1_)->bForecastPending) << "the item using the schedule is forecast again";
  EXPECT_TRUE(doc_->Database().Exports().IsPending(PendingExport::Helpers));
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(CreateHelperDlgTest, ANewHelperIsAddedWithTheItemsCalendar) {
  Forecast();
  ItemRecord record;
  record.periodsPerCycle = 12;
  CCreateHelperDlg dialog(*doc_, P2(), p2_, record);
  dialog.SetStart(P2020_01 + 2);
  ASSERT_TRUE(dialog.Ok());
  ASSERT_TRUE(StoreCreatedHelper(*doc_, record, 12));
  const CItem* helper = FindHelper(*doc_, "_P2");
  ASSERT_NE(helper, nullptr);
  // The series starts at the chosen period, March 2020, and not at the item's first: 24 - 2 = 22
  // values remain, the first of them 3 + 10 = 13.
  EXPECT_EQ(helper->GetOrigin(), P2020_01 + 2);
  EXPECT_EQ(helper->GetHistoryCount(false), 22);
  EXPECT_EQ(helper->GetSeriesValue(kSeriesHistory, P2020_01 + 2, false), 13.0);
  EXPECT_EQ(helper->line.nKind, 2);
  EXPECT_FALSE(StoreCreatedHelper(*doc_, ItemRecord{}, 12)) << "an empty record writes nothing";
}

} // namespace
} // namespace vantrel::testing
