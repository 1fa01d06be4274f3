// The output design sheets on a real document with its SQLite project database: what the
// pages apply is saved in the project file and read back by a new document, Set as Default
// reaches the settings file through the command's OK, the command keeps the SQLite output
// file and forgets the connection text of a file mode, and a batch run, which has no window,
// fails the commands by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/commands/batch/batch_chain.h"
#include "app/commands/reports/output_design_sheet.h"
#include "app/commands/reports/output_format_page.h"
#include "app/commands/reports/output_include_page.h"
#include "app/commands/reports/output_layout_page.h"
#include "app/commands/reports/output_statistics_page.h"
#include "app/core/settings/app_settings.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/platform/scoped_env.h"

namespace vantrel::testing {
namespace {

// Runs the test's steps on the sheet as the window would, then OK or Cancel.
class ScriptedDesignWindow final : public OutputDesignWindow {
 public:
  explicit ScriptedDesignWindow(std::function<bool(OutputDesignSheet&)> script)
      : script_(std::move(script)) {}
  bool CanShow() const override { return true; }
  // The script's result picks the way out: true goes through Ok, whose own verdict is returned,
  // and false goes through Cancel. A script that stops early because a page would not open
  // therefore cancels the sheet.
  bool ShowModal(OutputDesignSheet& sheet) override {
    if (script_(sheet)) return sheet.Ok();
    sheet.Cancel();
    return false;
  }

 private:
  std::function<bool(OutputDesignSheet&)> script_;
};

class OutputPagesProjectTest : public SqliteProjectTest {
 protected:
  // A skip raised in the base SetUp returns from that function alone, so it is asked for here
  // before the project is read. The item count is asserted because a sheet over an empty document
  // would prove little.
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    ASSERT_GT(doc_->GetMainItemCount(), 0);
  }
  // Pairs the scripted window with a save step that writes the application settings to this test's
  // own folder. The save step holds this, so a host must not outlive the fixture.
  OutputDesignHost Host(std::function<bool(OutputDesignSheet&)> script) {
    return {std::make_shared<ScriptedDesignWindow>(std::move(script)),
            [this] { return AppSettings().Save(settingsFile_); }};
  }
  std::unique_ptr<CScriptDoc> doc_;
  // The initializer can use dir_ because base class members are built before those of this class.
  std::filesystem::path settingsFile_ = dir_.path() / "VantrelZelt.INI";
};

TEST_F(OutputPagesProjectTest, AppliedPagesAreSavedInTheProjectFileAndReadBack) {
  ReportOptions& numeric = doc_->Options().NumericOutputSettings;
  // The starting values are chosen so that each column flips: -11 is off with width 10, -9 is off
  // with width 8, and 12 is on. After the script they must read 10, 8 and -13.
  numeric.ParetoList = -11;
  numeric.ColsMAPE = -9;
  numeric.ColsForecast = 12;
  const bool shown = OnNumericOutputDesign(*doc_, Host([](OutputDesignSheet& sheet) {
    auto& layout = sheet.PageAs<COutputLayoutTab>(0);
    layout.controls.rowTotals = true;
    layout.FindRow(1222)->controls.checked = true;
    // Assigning to the controls notifies nobody, so the call a click would cause is made by hand
    // once the page's fields are set.
    layout.SetModifiedIfReady();
    // The layout page can be used as soon as the sheet exists; the later pages are activated
    // before their rows are touched. A refused page ends the script with false and so cancels the
    // sheet.
    if (!sheet.Activate(1)) return false;
    auto& include = sheet.PageAs<COutputIncludeTab>(1);
    include.FindRow(1229)->controls.checked = false; // the forecast off, its width kept
    include.controls.rangeOn = true;
    include.controls.begin = -2;
    include.controls.end = 3;
    // Both offsets are in place before this call, since the page judges begin against end: -2 to 3
    // is in order and stays.
    include.OnDateRangeChanged();
    if (!sheet.Activate(2)) return false;
    auto& statistics = sheet.PageAs<COutputWSSTab>(2);
    statistics.FindRow(1766)->controls.checked = true; // MAPE
    statistics.SetModifiedIfReady();
    if (!sheet.Activate(3)) return false;
    auto& format = sheet.PageAs<COutputFormatTab>(3);
    format.controls.dataMode = kDataModeXlsx;
    format.controls.prefix = "FC";
    format.SetModifiedIfReady();
    return true;
  }));
  // The command also returns true after a cancelled sheet, so this proves that the sheet ran, not
  // that it was accepted. The values read back below prove the rest.
  ASSERT_TRUE(shown);
  const std::string path = (projects_ / "Plan.VTProj").string();
  ASSERT_TRUE(OnSaveDocument(*doc_, path)) << ::testing::PrintToString(MessageTexts(*doc_));

  // A second document has none of the first one's options in memory, so what it shows came through
  // the project file.
  auto reopened = MakeSqliteDocument();
  ASSERT_TRUE(OnOpenDocument(*reopened, path)) << ::testing::PrintToString(MessageTexts(*reopened));
  const ReportOptions& read = reopened->Options().NumericOutputSettings;
  EXPECT_EQ(read.InclItemTotal, 1);
  EXPECT_EQ(read.ParetoList, 10);
  EXPECT_EQ(read.ColsForecast, -13) << "off, keeping the width 12";
  EXPECT_EQ(read.ColsMAPE, 8);
  EXPECT_EQ(read.DateRangeUse, 1);
  EXPECT_EQ(reopened->Options().NumericOutputColumns.DateOffsetBegin, -2);
  EXPECT_EQ(reopened->Options().NumericOutputColumns.DateOffsetEnd, 3);
  EXPECT_EQ(reopened->Options().ReportDataMode, kDataModeXlsx);
  EXPECT_EQ(reopened->Options().ForecastPrefix, "FC");
}

TEST_F(OutputPagesProjectTest, SetAsDefaultReachesTheSettingsFileOnOk) {
  const std::filesystem::path common = dir_.path() / "common";
  std::filesystem::create_directories(common);
  const platform::ScopedEnv commonDocs("VANTREL_COMMON_DOCS", common.string());
  const int before = AppSettings().Options.NumericOutputSettings.InclItemsTotal;
  ASSERT_TRUE(OnNumericOutputDesign(*doc_, Host([before](OutputDesignSheet& sheet) {
    auto& layout = sheet.PageAs<COutputLayoutTab>(0);
    // The switch is set to the opposite of the present default, so there is a change to store
    // whatever the defaults held: 0 becomes 1 and anything else becomes 0.
    layout.controls.columnTotals = before == 0;
    layout.SetModifiedIfReady();
    layout.OnSetAsDefault();
    return true;
  })));
  // The file is loaded into a separate settings object, because the live settings already hold the
  // new value and would pass even if nothing had been saved.
  CAppSettings read;
  platform::RecordingUserPrompt prompt;
  ASSERT_TRUE(read.Load(settingsFile_, prompt));
  EXPECT_EQ(read.Options.NumericOutputSettings.InclItemsTotal, before == 0 ? 1 : 0);
}

TEST_F(OutputPagesProjectTest, OkKeepsTheConnectionTextOfTheDatabaseModesOnly) {
  struct Case {
    int mode;
    const char* kept;
  };
  for (const Case c :
       {Case{kDataModeSqlite, "/data/out.db"}, Case{kDataModeOdbc, "/data/out.db"}, Case{kDataModeCsv, ""}}) {
    doc_->Options().ReportDataMode = c.mode;
    // The text is stored anew in each round, as an OK in a file mode empties it. The script
    // touches no control, so the clearing comes from the command and its OK, not from an edit on
    // the format page.
    doc_->Options().ODBCConnectOut = "/data/out.db";
    ASSERT_TRUE(OnNumericOutputDesign(*doc_, Host([](OutputDesignSheet&) { return true; })));
    EXPECT_EQ(doc_->Options().ODBCConnectOut, c.kept) << "mode " << c.mode;
  }
}

TEST_F(OutputPagesProjectTest, TheNumericOutputSheetRefreshesTheLayoutSelectorAfterOkAndCancel) {
  ASSERT_TRUE(OnNumericOutputDesign(*doc_, Host([](OutputDesignSheet&) { return false; })));
  // The counter runs on through the test: 1 after the cancelled sheet, 2 after the accepted one,
  // and still 2 after the item report.
  EXPECT_EQ(frame_->layoutSelectorRefreshes, 1);
  ASSERT_TRUE(OnNumericOutputDesign(*doc_, Host([](OutputDesignSheet&) { return true; })));
  EXPECT_EQ(frame_->layoutSelectorRefreshes, 2);
  ASSERT_TRUE(OnItemReportDesign(*doc_, Host([](OutputDesignSheet&) { return true; })));
  EXPECT_EQ(frame_->layoutSelectorRefreshes, 2) << "nothing follows the item report sheet";
}

TEST_F(OutputPagesProjectTest, CancelOfTheItemReportSheetLeavesTheDocumentAsItWas) {
  // A full copy is compared at the end, so a change to some field other than the year totals fails
  // the test too.
  const _inivalex before = doc_->Options();
  ASSERT_TRUE(OnItemReportDesign(*doc_, Host([](OutputDesignSheet& sheet) {
    auto& layout = sheet.PageAs<COutputLayoutTab>(0);
    layout.controls.yearTotals = !layout.controls.yearTotals;
    layout.SetModifiedIfReady();
    return false;
  })));
  EXPECT_TRUE(doc_->Options() == before);
}

// The layout page marks the project only while it is the last page shown; the command marks
// it whenever the sheet changed what the project saves, so a quit asks to save it.
TEST_F(OutputPagesProjectTest, AChangeTheSheetAppliedMarksTheProjectWhicheverPageWasShownLast) {
  struct Case {
    const char* name;
    std::size_t lastPage;
    bool change;
    bool ok;
    bool modified;
  };
  for (const Case& c :
       {Case{"layout page alone, OK", 0, true, true, true}, Case{"every page shown, OK", 3, true, true, true},
        Case{"every page shown, no change, OK", 3, false, true, false},
        Case{"every page shown, Cancel", 3, true, false, false}}) {
    SCOPED_TRACE(c.name);
    // The rounds share one document, so the mark left by an earlier round is cleared first. The
    // total is read again for the same reason: starting from 0, the first round leaves 1, the
    // second 0, and the last two keep 0.
    doc_->SetModified(false);
    const int before = doc_->Options().NumericOutputSettings.InclItemTotal;
    ASSERT_TRUE(OnNumericOutputDesign(*doc_, Host([&c, before](OutputDesignSheet& sheet) {
      auto& layout = sheet.PageAs<COutputLayoutTab>(0);
      if (c.change) layout.controls.rowTotals = before == 0;
      // The page is notified even when nothing was changed, so the third case shows that a
      // notification with equal values does not mark the project.
      layout.SetModifiedIfReady();
      for (std::size_t page = 1; page <= c.lastPage; ++page)
        if (!sheet.Activate(page)) return false;
      return c.ok;
    })));
    EXPECT_EQ(doc_->IsModified(), c.modified);
    // The total may differ from its starting value just when the round changed it and ended with
    // OK; the cancelled round must have put it back.
    EXPECT_EQ(doc_->Options().NumericOutputSettings.InclItemTotal != before, c.change && c.ok);
  }
}

TEST_F(OutputPagesProjectTest, ABatchRunFailsTheDesignCommandsByName) {
  struct Case {
    int id;
    const char* name;
  };
  for (const Case c : {Case{ID_NUMERIC_OUTPUT_DESIGN, "Numeric output format"},
                       Case{ID_ITEM_REPORT_DESIGN, "Item report format"}}) {
    // Both commands must stop the run, so the failure of the first is cleared before the second is
    // sent; otherwise RunStopped could still be true from the round before. The two names differ,
    // so the first message cannot satisfy the second check.
    ClearRunFailure();
    BatchChain chain(doc_->RunSession());
    chain.Bind(*doc_);
    RunAsBatch();
    CommandMessage message;
    message.id = c.id;
    chain.Send(message);
    EXPECT_TRUE(RunStopped());
    EXPECT_TRUE(HasMessage(*doc_, c.name)) << ::testing::PrintToString(MessageTexts(*doc_));
  }
}

} // namespace
} // namespace vantrel::testing
