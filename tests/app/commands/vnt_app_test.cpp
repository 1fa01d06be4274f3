// The application object's batch run: the command chain through the dispatcher, the status
// files, and the built program started without a display.
#include "app/commands/vnt_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/exports/report_export.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(BatchStatusFiles, NamesFollowTheTitleSettingAndTheLogHoldsOneByte) {
  EXPECT_EQ(GetBatchStatusFiles("/out", false, "Demand").log, "/out/VntU.log");
  EXPECT_EQ(GetBatchStatusFiles("/out/", false, "Demand").ready, "/out/OUTPUT.RDY");
  EXPECT_EQ(GetBatchStatusFiles("/out", true, "Demand").log, "/out/Demand.log");
  EXPECT_EQ(GetBatchStatusFiles("/out", true, "Demand").ready, "/out/Demand.RDY");

  platform::TempDir dir;
  const auto log = dir.path() / "VntU.log";
  std::ofstream(log) << "stale text that is longer";
  ASSERT_FALSE(WriteBatchLogFile(log.string(), false));
  EXPECT_EQ(ReadAll(log), "1");
  ASSERT_FALSE(WriteBatchLogFile(log.string(), true));
  EXPECT_EQ(ReadAll(log), "0");
  EXPECT_EQ(WriteBatchLogFile((dir.path() / "missing" / "VntU.log").string(), false),
            std::errc::no_such_file_or_directory);
  std::filesystem::create_directory(dir.path() / "OUTPUT.RDY");
  EXPECT_EQ(WriteReadyFile((dir.path() / "OUTPUT.RDY").string()), std::errc::is_a_directory);
}

// A command id no part of the program handles.
constexpr int kUnhandledCommand = 39999;

class BatchChainTest : public ::testing::Test {
 protected:
  BatchChainTest() {
    app_.RunSession().SetMode(RunMode::Batch);
    CAppSettings& settings = app_.RunSession().Settings();
    settings.Paths.ProjectDirectory = dir_.path().string() + "/";
    settings.Options.OutputDirectory = dir_.path().string() + "/";
    settings.Options.SaveVsn = 1;
    settings.BatchOptions = settings.Options;
    app_.CreateDocument("Demo");
    app_.Chain().Registry().Register(CommandTarget::Document, ID_FILE_SAVE,
                                     [this](const CommandMessage&) { ++saves_; });
  }

  // Read Data as its branch builds it: the data read, then the forecast posted; a read that
  // `fails` records the failure and posts nothing.
  void FakeRead(bool fails) {
    app_.Chain().Registry().Register(CommandTarget::Document, ID_DATA_READ,
                                     [this, fails](const CommandMessage&) {
                                       if (fails) {
                                         app_.RunSession().RecordFailure();
                                         return;
                                       }
                                       CScriptDoc& doc = *app_.Document();
                                       doc.SetProjectState(kStateDataRead);
                                       doc.RunState().RequestBulkForecast();
                                       app_.Chain().Post({ID_DATA_FORECAST});
                                     });
  }

  platform::TempDir dir_;
  std::stringstream out_;
  CVntApp app_{out_};
  int saves_ = 0;
};

// The batch run routes through the command registry: the document's commands at the
// document, the exit at the application, each shown as the document allows.
TEST_F(BatchChainTest, TheRunsCommandsShowAsTheDocumentAllows) {
  const CommandRegistry& registry = app_.Chain().Registry();
  EXPECT_EQ(registry.HandlerOf(ID_APP_EXIT), CommandTarget::Application);
  EXPECT_EQ(registry.HandlerOf(ID_DATA_READ), CommandTarget::Document);
  EXPECT_FALSE(registry.Update(ID_BATCH_OUTPUTS).enabled) << "no forecast yet";
  app_.Document()->SetProjectState(kStateForecastMade);
  EXPECT_TRUE(registry.Update(ID_BATCH_OUTPUTS).enabled);
  EXPECT_TRUE(registry.Update(ID_EXPORT_NUMERIC_OUTPUT).enabled);
  EXPECT_TRUE(registry.Update(ID_EXPORT_QUERY_REPORT).enabled);
  // The program's report workbook writer has no source for the tracking report's table: the
  // entry says so rather than being offered to fail.
  EXPECT_EQ(registry.Update(ID_WATERFALL_REPORT_HOT_LIST),
            DisabledBecause("The report workbook has no source for the table of " +
                            GetViewTitle(kViewKindTrackingReport) + " yet."));
  EXPECT_EQ(registry.HandlerOf(ID_WATERFALL_REPORT_HOT_LIST), CommandTarget::Document);
  EXPECT_FALSE(registry.Update(kUnhandledCommand).enabled) << "no handler in this build";
  EXPECT_FALSE(registry.HandlerOf(kUnhandledCommand));
}

TEST_F(BatchChainTest, ReadForecastOverridesOutputsAndExitRunInOrder) {
  FakeRead(false);
  app_.Chain().Post({ID_DATA_READ});
  app_.RunChain();
  EXPECT_EQ(app_.Chain().Routed(),
            (std::vector<int>{ID_DATA_READ, ID_DATA_FORECAST, ID_BATCH_OVERRIDES, ID_BATCH_OUTPUTS,
                              ID_ADD_TO_ARCHIVE, ID_FILE_SAVE, ID_APP_EXIT}));
  EXPECT_TRUE(app_.Chain().Unhandled().empty())
      << "the archive step is performed, without a database by nothing";
  EXPECT_EQ(saves_, 1);
  EXPECT_EQ(app_.Document()->GetProjectState(), kStateForecastMade);
  EXPECT_FALSE(app_.RunSession().Failed());

  app_.WriteStatusFiles();
  EXPECT_EQ(ReadAll(dir_.path() / "VntU.log"), "1");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "OUTPUT.RDY"));
}

TEST_F(BatchChainTest, AFailedStepShortCircuitsToTheExit) {
  FakeRead(true);
  app_.Chain().Post({ID_DATA_READ});
  app_.RunChain();
  // No later step runs; the exit follows all the same.
  EXPECT_EQ(app_.Chain().Routed(), (std::vector<int>{ID_DATA_READ, ID_APP_EXIT}));
  ASSERT_EQ(app_.Chain().StepRecords().size(), 1U);
  EXPECT_TRUE(app_.Chain().StepRecords()[0].failed);
  EXPECT_NE(out_.str().find("Reading data: failed after "), std::string::npos) << out_.str();
  EXPECT_EQ(saves_, 0);
  EXPECT_LT(app_.Document()->GetProjectState(), kStateDataRead);
  EXPECT_TRUE(app_.RunSession().Failed());
  // The read is named as the failed step; the forecast it did not ask for adds nothing.
  EXPECT_EQ(app_.RunMessages(),
            std::vector<std::string>{"Error - Reading data failed without naming a cause."});

  std::ofstream(dir_.path() / "OUTPUT.RDY") << "";
  app_.DeleteOldStatusFiles();
  app_.WriteStatusFiles();
  EXPECT_EQ(ReadAll(dir_.path() / "VntU.log"), "0");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "OUTPUT.RDY"));
}

// A forecast that returns without a forecast and without recording a failure (a project
// database that cannot be reached) must not end in a successful log.
TEST_F(BatchChainTest, OutputsWithoutAForecastFailTheRun) {
  FakeRead(false);
  app_.Chain().Registry().Register(CommandTarget::Document, ID_DATA_FORECAST, [](const CommandMessage&) {});
  app_.Chain().Post({ID_DATA_READ});
  app_.RunChain();
  EXPECT_TRUE(app_.Chain().ExitRequested());
  EXPECT_EQ(saves_, 0);
  EXPECT_TRUE(app_.RunSession().Failed());
}

// A forecast asked for again after its turn (a later step made it out of date) runs as an
// ordinary command once that step has returned.
TEST_F(BatchChainTest, AStepAskedForAgainAfterItsTurnRunsAsACommand) {
  FakeRead(false);
  int forecasts = 0;
  app_.Chain().Registry().Register(CommandTarget::Document, ID_DATA_FORECAST,
                                   [&forecasts](const CommandMessage&) { ++forecasts; });
  app_.Chain().Registry().Register(CommandTarget::Document, ID_BATCH_OVERRIDES,
                                   [this](const CommandMessage&) { app_.Chain().Post({ID_DATA_FORECAST}); });
  app_.Chain().Registry().Register(CommandTarget::Document, ID_BATCH_OUTPUTS, [](const CommandMessage&) {});
  app_.Chain().Post({ID_DATA_READ});
  app_.RunChain();
  EXPECT_EQ(forecasts, 2);
  EXPECT_EQ(app_.Chain().Routed(), (std::vector<int>{ID_DATA_READ, ID_DATA_FORECAST, ID_BATCH_OVERRIDES,
                                                     ID_DATA_FORECAST, ID_BATCH_OUTPUTS, ID_APP_EXIT}));
  EXPECT_FALSE(app_.RunSession().Failed());
}

// A read that neither asks for the forecast nor says why it did not: the chain cannot go on.
TEST_F(BatchChainTest, AStepTheDocumentDidNotAskForEndsTheChainAsFailed) {
  app_.Chain().Registry().Register(CommandTarget::Document, ID_DATA_READ, [](const CommandMessage&) {});
  app_.Chain().Post({ID_DATA_READ});
  app_.RunChain();
  EXPECT_EQ(app_.Chain().Routed(), (std::vector<int>{ID_DATA_READ, ID_APP_EXIT}));
  EXPECT_TRUE(app_.RunSession().Failed());
  EXPECT_EQ(app_.RunMessages(),
            std::vector<std::string>{"Error - the batch run stopped before its last step."});
}

// The switches decide the steps: /NOFORECAST and /IMPORT keep the project's forecast.
TEST_F(BatchChainTest, TheSwitchesDecideTheSteps) {
  const auto ids = [](const BatchJobOptions& job) {
    std::vector<int> steps;
    for (const BatchStep& step : BatchStepsFor(job)) steps.push_back(step.id);
    return steps;
  };
  BatchJobOptions job;
  EXPECT_EQ(ids(job),
            (std::vector<int>{ID_DATA_READ, ID_DATA_FORECAST, ID_BATCH_OVERRIDES, ID_BATCH_OUTPUTS}));
  job.NoForecast = 1;
  EXPECT_EQ(ids(job), (std::vector<int>{ID_BATCH_OVERRIDES, ID_BATCH_OUTPUTS}));
  job.NoForecast = 0;
  job.ImportSwitch = 1;
  EXPECT_EQ(ids(job), (std::vector<int>{ID_BATCH_OVERRIDES, ID_BATCH_OUTPUTS}));
}

// The UPDATE switch: after the overrides and before the outputs, the child projects whose
// files exist go to the child-project updater; without one the run fails, and the outputs
// and the exit follow in every case.
TEST_F(BatchChainTest, UpdateSwitchUpdatesExistingChildProjectsBeforeTheOutputs) {
  struct Case {
    std::uint8_t update;
    bool updater;
    bool failedBefore;
    std::vector<std::string> events;
    bool failed;
  };
  const Case cases[] = {
      {1, true, false, {"update Child.VTProj", "outputs"}, false},
      {0, true, false, {"outputs"}, false},
      {1, true, true, {"outputs"}, true}, // a failed parent is not carried into its children
      {1, false, false, {"outputs"}, true},
  };
  std::ofstream(dir_.path() / "Child.VTProj") << "x";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.update) + (c.updater ? " updater" : " no updater") +
                 (c.failedBefore ? " failed before" : ""));
    std::stringstream out;
    CVntApp app(out);
    app.RunSession().SetMode(RunMode::Batch);
    if (c.failedBefore) app.RunSession().RecordFailure();
    app.CreateDocument("Demo");
    CScriptDoc& doc = *app.Document();
    doc.SetProjectState(kStateForecastMade);
    doc.Collaboration().ChildSets().resize(2);
    doc.Collaboration().ChildSets()[0].path = (dir_.path() / "Child.VTProj").string();
    doc.Collaboration().ChildSets()[1].path = (dir_.path() / "Gone.VTProj").string();
    // Stamped after the file was written: the override step has no child work to import.
    doc.Collaboration().ChildSets()[0].TimeStamp = std::numeric_limits<std::int64_t>::max();
    doc.Options().BatchJob.UpdateSwitch = c.update;
    std::vector<std::string> events;
    doc.Collaboration().UseChildProjectUpdater(nullptr); // the program's own writes real child projects
    if (c.updater) {
      doc.Collaboration().UseChildProjectUpdater([&events](const std::vector<ProjCollabSet*>& sets) {
        for (const ProjCollabSet* set : sets) events.push_back("update " + app::GetPathFileName(set->path));
        return 0;
      });
    }
    app.Chain().Registry().Register(CommandTarget::Document, ID_BATCH_OUTPUTS,
                                    [&events](const CommandMessage&) { events.push_back("outputs"); });
    app.Chain().Run({{ID_BATCH_OVERRIDES, false}, {ID_BATCH_OUTPUTS, false}});
    EXPECT_EQ(events, c.events);
    EXPECT_TRUE(app.Chain().ExitRequested());
    EXPECT_EQ(app.RunSession().Failed(), c.failed);
    const bool reported =
        !doc.Messages().Empty() && doc.Messages().Entries()[0].text.find("Child.VTProj") != std::string::npos;
    EXPECT_EQ(reported, !c.updater && c.update) << "the child left as it was is named";
  }
}

// Command 3608 of a parent: each child written since the parent last wrote it is imported;
// one that cannot be read is named, one not written since is left alone.
TEST_F(BatchChainTest, ReloadChildProjectsImportsTheChildrenWrittenSince) {
  std::stringstream out;
  CVntApp app(out);
  app.RunSession().SetMode(RunMode::Batch);
  app.CreateDocument("Demo");
  CScriptDoc& doc = *app.Document();
  EXPECT_FALSE(app.Chain().Registry().Update(ID_RELOAD_CHILD_PROJECTS).enabled) << "no child projects";
  std::ofstream(dir_.path() / "Broken.VTZip") << "not a zipped project";
  std::ofstream(dir_.path() / "Current.VTZip") << "not read";
  doc.Collaboration().ChildSets().resize(2);
  doc.Collaboration().ChildSets()[0].path = (dir_.path() / "Broken.VTZip").string();
  doc.Collaboration().ChildSets()[1].path = (dir_.path() / "Current.VTZip").string();
  doc.Collaboration().ChildSets()[1].TimeStamp =
      std::numeric_limits<std::int64_t>::max(); // written after the file
  EXPECT_TRUE(app.Chain().Registry().Update(ID_RELOAD_CHILD_PROJECTS).enabled);
  app.Chain().Send({ID_RELOAD_CHILD_PROJECTS});
  std::string listed;
  for (const MessageEntry& entry : doc.Messages().Entries()) listed += entry.text + "\n";
  EXPECT_NE(listed.find("Broken.VTZip"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("Current.VTZip"), std::string::npos) << listed;
  EXPECT_EQ(doc.Collaboration().ChildSets()[0].ApplTimeStamp, 0);
}

// A step that throws fails the run; the commands queued behind it still run to the exit.
TEST_F(BatchChainTest, AStepThatThrowsFailsTheRunAndTheChainStillEnds) {
  FakeRead(false);
  app_.Chain().Registry().Register(CommandTarget::Document, ID_DATA_FORECAST,
                                   [](const CommandMessage&) { throw std::runtime_error("no memory left"); });
  app_.Chain().Post({ID_DATA_READ});
  app_.RunChain();
  EXPECT_TRUE(app_.Chain().ExitRequested());
  EXPECT_TRUE(app_.RunSession().Failed());
  EXPECT_NE(out_.str().find("no memory left"), std::string::npos);
  EXPECT_EQ(app_.RunMessages(),
            std::vector<std::string>{"Forecasting and reconciling failed: no memory left"});
  app_.WriteStatusFiles();
  EXPECT_EQ(ReadAll(dir_.path() / "VntU.log"), "0");
}

// A step that fails the run without a word is named by the step; one that says why, or a
// run that had failed already, gets no extra line.
TEST_F(BatchChainTest, AStepThatFailsSilentlyIsNamedInTheMessages) {
  struct Case {
    const char* name;
    bool failedBefore;
    bool saysWhy;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"silent", false, false, {"Error - Saving the project failed without naming a cause."}},
      {"says why", false, true, {"The disk is full."}},
      {"failed before", true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::stringstream out;
    CVntApp app(out);
    app.RunSession().SetMode(RunMode::Batch);
    if (c.failedBefore) app.RunSession().RecordFailure();
    app.CreateDocument("Demo");
    app.Chain().Registry().Register(CommandTarget::Document, ID_FILE_SAVE, [&app, &c](const CommandMessage&) {
      if (c.saysWhy) app.Document()->AddMessage("The disk is full.");
      app.RunSession().RecordFailure();
    });
    app.Chain().Send({ID_FILE_SAVE});
    EXPECT_EQ(app.RunMessages(), c.messages);
  }
}

// A command that no target handles fails a batch run, which was asked for it, by name; the
// desktop program only leaves it disabled.
TEST_F(BatchChainTest, AnUnhandledCommandFailsOnlyABatchRun) {
  struct Case {
    RunMode mode;
    int id;
    bool failed;
    std::string message;
  };
  const Case cases[] = {
      {RunMode::Interactive, kUnhandledCommand, false, ""},
      {RunMode::Batch, kUnhandledCommand, true,
       "Error - the automatic run cannot write command 39999: this build does not perform it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + (c.mode == RunMode::Batch ? " batch" : " interactive"));
    std::stringstream out;
    CVntApp app(out);
    app.RunSession().SetMode(c.mode);
    app.CreateDocument("Demo");
    app.Chain().Send({c.id});
    EXPECT_EQ(app.RunSession().Failed(), c.failed);
    EXPECT_EQ(app.RunMessages(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(app.Chain().Unhandled(), std::vector<int>{c.id});
  }
}

// The run's messages after the summary: a successful run prints them with it; a failed one
// prints them on the error stream, its causes among them.
TEST_F(BatchChainTest, TheExitPrintsTheMessagesOnTheErrorStreamOnlyAfterAFailure) {
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "failed" : "succeeded");
    std::stringstream out;
    std::stringstream errors;
    CVntApp app(out, errors);
    app.RunSession().SetMode(RunMode::Batch);
    app.CreateDocument("Demo");
    app.Document()->AddMessage("Item A: a warning");
    if (failed) app.Fail("Error - the cause");
    EXPECT_EQ(app.ExitInstance(), failed ? 1 : 0);
    if (failed) {
      EXPECT_EQ(errors.str(), "The batch run failed:\n  Item A: a warning\n  Error - the cause\n");
      EXPECT_EQ(out.str().find("Item A"), std::string::npos);
    } else {
      EXPECT_EQ(errors.str(), "");
      EXPECT_NE(out.str().find("the batch run succeeded\n  Item A: a warning\n"), std::string::npos)
          << out.str();
    }
  }
}

// A ready file that cannot be written fails the run: the log is written again with "0", so
// the two status files agree, and the message names the ready file and the system's cause.
TEST_F(BatchChainTest, AReadyFileThatCannotBeWrittenTurnsTheLogToZero) {
  std::filesystem::create_directory(dir_.path() / "OUTPUT.RDY");
  app_.WriteStatusFiles();
  EXPECT_TRUE(app_.RunSession().Failed());
  EXPECT_EQ(ReadAll(dir_.path() / "VntU.log"), "0");
  EXPECT_EQ(app_.RunMessages(), std::vector<std::string>{"Error - the ready file " + dir_.path().string() +
                                                         "/OUTPUT.RDY cannot be written: Is a directory."});
}

// The built program, started as a scheduler would: no display, a fresh documents folder.
class ProgramTest : public ::testing::Test {
 protected:
  int Run(const std::string& arguments) {
    const std::string command =
        "cd '" + dir_.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DOCUMENTS_DIR='" +
        (dir_.path() / "docs").string() + "' VANTREL_COMMON_DOCS='" + (dir_.path() / "common").string() +
        "' '" VANTREL_ZELT_PATH "' " + arguments + " > '" + (dir_.path() / "stdout.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ProgramTest() {
    for (const char* folder : {"docs", "common", "out"})
      std::filesystem::create_directories(dir_.path() / folder);
  }
  platform::TempDir dir_;
};

TEST_F(ProgramTest, MissingInputFailsWithLogZeroAndRemovesTheStaleReadyFile) {
  const auto out = dir_.path() / "out";
  std::ofstream(out / "VntU.log") << "1";
  std::ofstream(out / "OUTPUT.RDY") << "";
  const int status = Run("Demo /NEWPROJ /INPUTDS=missing.csv /INPUTDIR=" + dir_.path().string() +
                         " /OUTPUTDIR=" + out.string() + " /B");
  EXPECT_EQ(status, 1) << ReadAll(dir_.path() / "stdout.txt");
  EXPECT_EQ(ReadAll(out / "VntU.log"), "0");
  EXPECT_FALSE(std::filesystem::exists(out / "OUTPUT.RDY"));
}

TEST_F(ProgramTest, WithoutBatchSwitchesOrADisplayTheProgramSaysWhyAndExitsNonZero) {
  EXPECT_EQ(Run(""), 2);
  const std::string said = ReadAll(dir_.path() / "stdout.txt");
  EXPECT_NE(said.find("the main window cannot be opened: DISPLAY is not set"), std::string::npos) << said;
  EXPECT_NE(said.find("/B"), std::string::npos) << said;
}

} // namespace
} // namespace vantrel
