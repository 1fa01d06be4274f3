// What the document does differently when nobody sits at the screen, one decision per row:
// the same steps in an interactive and in a batch session, and the answer or failure that
// follows in each.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/document/imports/item_lists/item_lists.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

class RunPolicyTest : public DocumentTest {
 protected:
  static bool Listed(const CScriptDoc& doc, const std::string& text) {
    for (const MessageEntry& entry : doc.Messages().Entries())
      if (entry.text == text) return true;
    return false;
  }
};

struct PolicyCase {
  const char* decision;
  // Runs the steps on a fresh document; returns what the case compares.
  std::function<std::string(CScriptDoc&)> run;
  std::string interactive;
  std::string batch;
};

TEST_F(RunPolicyTest, EachDecisionAsAUserAndAsAnUnattendedRunSeeIt) {
  const std::filesystem::path jobFolder = dir_.path() / "JobOutput";
  std::filesystem::create_directories(jobFolder);
  const PolicyCase cases[] = {
      {"a question is put to the user, or the suggested answer stands",
       [this](CScriptDoc& doc) {
         doc.SetHotList({4});
         prompt_->QueueAnswer(platform::PromptAnswer::Yes); // "delete the hot list?"
         ReplaceHotList(doc, {});
         return std::to_string(doc.HotList().size()) + " kept, " +
                std::to_string(prompt_->Messages().size()) + " asked";
       },
       "0 kept, 1 asked", "1 kept, 0 asked"},
      {"an error is shown, or listed in the run's messages",
       [this](CScriptDoc& doc) {
         doc.ReportError("The disk is full.");
         return std::string(Listed(doc, "The disk is full.") ? "listed" : "not listed");
       },
       "not listed", "listed"},
      {"the message list is shown in its window, or left for the error file",
       [this](CScriptDoc& doc) {
         doc.AddMessage("Item A: no history");
         doc.ShowMessages();
         return std::to_string(dialogs_->shownMessages.size()) + " shown";
       },
       "1 shown", "0 shown"},
      {"the job's output folder is used",
       [&jobFolder](CScriptDoc& doc) {
         doc.Options().BatchJob.OutputDir = jobFolder.string();
         return std::string(doc.GetOutputFolder().find("JobOutput") != std::string::npos ? "job's"
                                                                                         : "project's");
       },
       "project's", "job's"},
      {"a run that failed reads nothing more",
       [this](CScriptDoc& doc) {
         RecordRunFailure();
         doc.SetModified(false);
         ReadData(doc, DataSourceList{}, true);
         return std::string(doc.IsModified() ? "read tried" : "read skipped");
       },
       "read tried", "read skipped"},
  };
  for (const PolicyCase& c : cases) {
    for (const bool batch : {false, true}) {
      SCOPED_TRACE(std::string(c.decision) + (batch ? " (batch)" : " (interactive)"));
      ClearRunFailure();
      RunAsBatch(batch);
      auto doc = MakeDocument();
      EXPECT_EQ(c.run(*doc), batch ? c.batch : c.interactive);
    }
  }
}

// The document saves the window's settings on its way out only where there is a window.
TEST_F(RunPolicyTest, OnlyAWindowedRunSavesTheWindowSettingsOnClose) {
  for (const bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "interactive");
    RunAsBatch(batch);
    MakeDocument().reset();
    EXPECT_EQ(frame_->settingsSaves, batch ? 0 : 1);
  }
}

// On close a windowed run saves the window's settings and an unattended run writes its log;
// a private document (a child project being written for another run) does neither, since
// the window and the log are its owner's.
TEST_F(RunPolicyTest, OnCloseOnlyTheDesktopSavesItsWindowAndOnlyABatchRunWritesItsLog) {
  struct Case {
    RunMode mode;
    const char* name;
    int settingsSaves;
    bool logWritten;
  };
  const Case cases[] = {{RunMode::Interactive, "interactive", 1, false},
                        {RunMode::Batch, "batch", 0, true},
                        {RunMode::Private, "private", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = dir_.path() / c.name;
    std::filesystem::create_directories(folder);
    RunAs(c.mode);
    auto doc = MakeDocument();
    doc->Location().NameProject("Plan");
    doc->Options().OutputDirectory = folder.string() + "/";
    doc->Options().ProjectLog = 1;
    doc.reset();
    EXPECT_EQ(frame_->settingsSaves, c.settingsSaves);
    EXPECT_EQ(std::filesystem::exists(folder / "Plan.log"), c.logWritten);
  }
}

} // namespace
} // namespace vantrel::testing
