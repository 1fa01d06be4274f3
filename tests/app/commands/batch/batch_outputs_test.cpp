// The batch outputs (2863): the commands sent and the log lines written, in order, for a
// table of project settings and command-line switches; and the output folder checks.
#include "app/commands/batch_steps/batch_outputs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/document/document/seams/document_commands.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

class BatchOutputsTest : public DocumentTest {
 protected:
  BatchOutputsTest() {
    RunAsBatch(true);
    ClearRunFailure();
  }
  ~BatchOutputsTest() override { ClearRunFailure(); }

  // A batch document whose dispatcher records every sent command; the log lines are kept.
  std::unique_ptr<CScriptDoc> MakeOutputDocument() {
    auto doc = MakeDocument();
    dispatcher_ =
        std::make_shared<QueuedCommandDispatcher>([this](const CommandMessage& m) { sent_.push_back(m.id); });
    DocumentServices services = OwnRunServices();
    services.makeOverrideSources = MakeDocumentOverrideSources;
    services.dispatcher = dispatcher_;
    services.session = NewSession(prompt_);
    services.database = std::make_unique<FakeDatabase>();
    auto recorded = std::make_unique<CScriptDoc>(std::move(services));
    recorded->Options().BatchJob.SwitchPLog = 1;
    recorded->Options().SaveVsn = 0;
    recorded->Options().OutputDirectory = output_.string() + "/";
    recorded->AssignProjectState(kStateForecastMade);
    recorded->RunSession().LogLinesKept().Clear(); // what the document logged as it was made
    return recorded;
  }

  // The log lines without their date and time.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    for (std::string line : session_->LogLinesKept().Lines()) {
      const auto end = line.find("] ");
      line = line.substr(end + 2);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      texts.push_back(line);
    }
    return texts;
  }

  std::vector<int> sent_;
};

struct OutputCase {
  const char* name;
  std::function<void(_inivalex&)> set;
  std::vector<int> commands;
  std::vector<std::string> lines;
};

TEST_F(BatchOutputsTest, CommandsAndLogLinesFollowTheSettingsAndSwitches) {
  const std::string counts[] = {"IP Overrides count: 0", "Overrides count: 0"};
  const OutputCase cases[] = {
      {"nothing asked",
       [](_inivalex&) {},
       {},
       {counts[0], counts[1], "Skipping resaving project per settings"}},
      {"resave archives first",
       [](_inivalex& o) { o.SaveVsn = 1; },
       {ID_ADD_TO_ARCHIVE, ID_FILE_SAVE},
       {counts[0], counts[1], "Archiving to DB...", "Resaving project..."}},
      {"NOFORECAST: no archive, still the re-save",
       [](_inivalex& o) {
         o.SaveVsn = 1;
         o.BatchJob.NoForecast = 1;
       },
       {ID_FILE_SAVE},
       {counts[0], counts[1], "Resaving project..."}},
      {"NOSAVE",
       [](_inivalex& o) {
         o.SaveVsn = 1;
         o.BatchJob.NoSave = 1;
       },
       {},
       {counts[0], counts[1], "User specified \\NOSAVE option."}},
      {"SAVEAS with a re-save",
       [](_inivalex& o) {
         o.SaveVsn = 1;
         o.BatchJob.NoForecast = 1;
         o.BatchJob.SaveAs = "/tmp/other.VTProj";
       },
       {ID_FILE_SAVE_AS},
       {counts[0], counts[1], "Resaving project..."}},
      {"SAVEAS without a re-save does nothing",
       [](_inivalex& o) { o.BatchJob.SaveAs = "/tmp/other.VTProj"; },
       {},
       {counts[0], counts[1], "Skipping resaving project per settings"}},
      // The stored name says overrides but the flag asks for the outliers report, and the
      // other way round; the overrides report's flag also archives.
      {"OutputOverrides writes the outliers report",
       [](_inivalex& o) { o.BatchJob.OutputOverrides = 1; },
       {ID_EXPORT_OUTLIERS_REPORT},
       {"Writing outliers report with scoping Active Item...", counts[0], counts[1],
        "Skipping resaving project per settings"}},
      {"OutputOutliers writes the overrides report after archiving",
       [](_inivalex& o) { o.BatchJob.OutputOutliers = 1; },
       {ID_ADD_TO_ARCHIVE, ID_EXPORT_OVERRIDES_REPORT},
       {counts[0], counts[1], "Archiving to DB...", "Skipping resaving project per settings",
        "Writing overrides report with scoping Active Item..."}},
      {"numeric output with the switch and the scope switch",
       [](_inivalex& o) {
         o.BatchJob.SwitchOutput = 1;
         o.BatchJob.Scope = 2;
       },
       {ID_EXPORT_NUMERIC_OUTPUT},
       {"Writing numeric output with scoping All Items...", counts[0], counts[1],
        "Skipping resaving project per settings"}},
      {"everything in its order",
       [](_inivalex& o) {
         o.SaveVsn = 1;
         o.BatchJob.OutputNumericOutput = 1;
         o.BatchJob.OutputNumericOutputHotList = 1;
         o.BatchJob.SwitchEpicor = 1;
         o.BatchJob.OutputForecastReport = 1;
         o.BatchJob.OutputForecastReportHotList = 0;
         o.BatchJob.SwitchItem = 1;
         o.BatchJob.SwitchOutlier = 1;
         o.BatchJob.SwitchOverride = 1;
         o.BatchJob.OutputExceptions6 = 1;
         o.BatchJob.SwitchExcept1 = 1;
         o.BatchJob.OutputWaterfallReport = 1;
         o.BatchJob.OutputWaterfallReportHotList = 1;
         o.BatchJob.SwitchQuery = 1;
       },
       {ID_NUMERIC_OUTPUT_HOT_LIST, ID_EXPORT_EPICOR_OUTPUT, ID_EXPORT_FORECAST_REPORT, ID_EXPORT_ITEM_REPORT,
        ID_EXPORT_OUTLIERS_REPORT, ID_ADD_TO_ARCHIVE, ID_FILE_SAVE, ID_EXPORT_OVERRIDES_REPORT,
        IDM_EXPORT_EXCEPT_VS_HIST, IDM_EXPORT_EXCEPT_FVA_GLOBAL, ID_WATERFALL_REPORT_HOT_LIST,
        ID_EXPORT_QUERY_REPORT},
       {"Writing numeric output with scoping Active Item...",
        "Writing Epicor output with scoping Active Item...", "Writing forecast report...",
        "Writing item report with scoping Active Item...",
        "Writing outliers report with scoping Active Item...", counts[0], counts[1], "Archiving to DB...",
        "Resaving project...", "Writing overrides report with scoping Active Item...",
        "Writing forecasts versus history exceptions report with scoping Active Item...",
        "Writing FVA global exceptions report with scoping Active Item...", "Writing waterfall report...",
        "Writing query report..."}},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    sent_.clear();
    const auto doc = MakeOutputDocument();
    c.set(doc->Options());
    doc->SetModified(true);
    EXPECT_TRUE(WriteBatchOutputs(*doc));
    EXPECT_EQ(sent_, c.commands);
    EXPECT_EQ(LogTexts(), c.lines);
    EXPECT_FALSE(doc->IsModified()) << "closing must not ask to save";
    EXPECT_FALSE(RunStopped());
  }
}

TEST_F(BatchOutputsTest, UnusableOutputFolderStopsTheOutputsAndFailsTheRun) {
  struct Row {
    int dataMode;
    bool itemReport;
    bool failed;
  };
  // A database-table data mode skips the first check; the second one only matters when a
  // file report is asked for.
  const Row table[] = {{0, false, true}, {13, false, false}, {13, true, true}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.dataMode);
    ClearRunFailure();
    sent_.clear();
    const auto doc = MakeOutputDocument();
    doc->Options().OutputDirectory = (output_ / "missing").string() + "/";
    doc->Options().ReportDataMode = row.dataMode;
    doc->Options().BatchJob.OutputItemReport = row.itemReport ? 1 : 0;
    EXPECT_EQ(WriteBatchOutputs(*doc), !row.failed);
    EXPECT_EQ(RunStopped(), row.failed);
    if (row.failed) {
      EXPECT_TRUE(sent_.empty());
      ASSERT_EQ(doc->Messages().Entries().size(), 1u);
      EXPECT_NE(doc->Messages().Entries()[0].text.find("Error - unable to create or access folder"),
                std::string::npos);
    }
  }
}

TEST_F(BatchOutputsTest, HotListFileSwitchesTheScopeEvenWhenEmptyAndALayoutIsMatchedWithoutCase) {
  const auto doc = MakeOutputDocument();
  AppSettings().Paths.HotListDirectory = input_.string() + "/";
  std::ofstream(input_ / "hot.csv") << "\n";
  doc->Options().BatchJob.HotList = "hot.csv";
  doc->Options().BatchJob.Bookmark = "weekly review";
  CBookmark layout;
  layout.name = "Weekly Review";
  layout.Decimals = 3;
  doc->Views().Bookmarks() = {{layout.name, layout}};
  doc->SetHotList({0});
  ASSERT_TRUE(WriteBatchOutputs(*doc));
  EXPECT_EQ(doc->HotList(), std::vector<int>{0}) << "an empty list leaves the hot list";
  EXPECT_EQ(doc->Options().BatchJob.OutputNumericOutputHotList, 1);
  EXPECT_EQ(doc->Options().ExportItems, 1);
  EXPECT_EQ(doc->Outputs().AppliedLayout(), "Weekly Review");
  EXPECT_EQ(doc->Views().ActiveBookmark(), "Weekly Review");
  EXPECT_EQ(doc->Options().Decimals, 3) << "the layout's number format goes to the project";
  // The hot-list file is opened first, then the layout applied.
  const std::vector<std::string> logged = LogTexts();
  ASSERT_GE(logged.size(), 3u) << ::testing::PrintToString(logged);
  EXPECT_EQ(logged[0], "Opening Excel file " + (input_ / "hot.csv").string());
  EXPECT_EQ(logged[2], "Applying layout 'Weekly Review'");
}

} // namespace
} // namespace vantrel::testing
