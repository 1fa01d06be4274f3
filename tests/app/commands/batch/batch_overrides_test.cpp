// The batch override step (2532), the override import from the sources and Recalculate.
#include "app/commands/batch_steps/batch_overrides.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/document/document/seams/document_commands.h"
#include "app/document/forecast/recalculate.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/imports/overrides/override_sources.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

// The document's own readers, but workbooks give one row per item named in `workbookRows`
// and what the import reads, clears and applies is recorded. No source of the other kinds
// is read here.
class RecordingSources : public DocumentOverrideSources {
 public:
  using DocumentOverrideSources::DocumentOverrideSources;
  int ClearInputOverrides() override {
    calls.push_back("clear input overrides");
    return existing;
  }
  int ReadWorkbook(const std::string& path, OverrideRowsByPath& rows) override {
    calls.push_back("read " + path.substr(path.find_last_of('/') + 1));
    if (failWorkbook || (!failFile.empty() && path.ends_with(failFile))) return -1;
    for (const std::string& item : workbookRows) rows[{item}].emplace_back();
    return static_cast<int>(workbookRows.size());
  }
  int ApplyOverrides(const OverrideRowsByPath& rows, const std::string& name) override {
    calls.push_back("apply " + std::to_string(rows.size()) + " from " + name);
    return static_cast<int>(rows.size());
  }
  void ClearOverrideRowStore() override { calls.push_back("clear row store"); }

  int existing = 0;
  bool failWorkbook = false;
  std::string failFile; // a workbook of this name fails to read
  std::vector<std::string> workbookRows{"A", "B"};
  std::vector<std::string> calls;
};

class BatchOverridesTest : public DocumentTest {
 protected:
  BatchOverridesTest() {
    RunAsBatch(true);
    ClearRunFailure();
  }
  ~BatchOverridesTest() override { ClearRunFailure(); }

  std::unique_ptr<CScriptDoc> MakeBatchDocument() {
    DocumentServices services = OwnRunServices();
    services.makeOverrideSources = MakeDocumentOverrideSources;
    dispatcher_ =
        std::make_shared<QueuedCommandDispatcher>([this](const CommandMessage& m) { sent_.push_back(m.id); });
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    services.dispatcher = dispatcher_;
    services.session = NewSession(prompt_);
    auto doc = std::make_unique<CScriptDoc>(std::move(services));
    sources_ = std::make_shared<RecordingSources>(*doc);
    doc->Pipeline().UseOverrideSources(sources_);
    doc->Location().SetTitle("Demand");
    doc->Options().BatchJob.SwitchPLog = 1;
    doc->RunSession().LogLinesKept().Clear(); // what the document logged as it was made
    return doc;
  }

  std::string WriteInput(const std::string& name) {
    const auto path = input_ / name;
    std::ofstream(path) << "Item,Year,Period,Override\n";
    return path.string();
  }

  bool Logged(const std::string& text) const {
    for (const std::string& line : session_->LogLinesKept().Lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<int> PostedIds() const {
    std::vector<int> ids;
    for (const CommandMessage& message : dispatcher_->Pending()) ids.push_back(message.id);
    return ids;
  }

  std::vector<int> sent_;
  std::shared_ptr<RecordingSources> sources_;
};

// The replace deletes once the file has been read, before its overrides are applied.
TEST_F(BatchOverridesTest, AddKeepsAndReplaceDeletesTheExistingOverridesBeforeTheImport) {
  struct Row {
    std::uint8_t replace;
    std::vector<std::string> calls;
  };
  const Row table[] = {
      {0, {"read ovr.csv", "apply 2 from ovr.csv", "clear row store"}},
      {1, {"read ovr.csv", "clear input overrides", "apply 2 from ovr.csv", "clear row store"}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(static_cast<int>(row.replace));
    ClearRunFailure();
    sent_.clear();
    const auto doc = MakeBatchDocument();
    sources_->existing = 7;
    doc->Options().BatchJob.OverrideFile = WriteInput("ovr.csv");
    doc->Options().BatchJob.OverrideFileReplace = row.replace;
    doc->Options().BatchJob.RestoreOverridesAct = 2;
    OnBatchImportOverrides(*doc);
    EXPECT_EQ(sources_->calls, row.calls);
    EXPECT_TRUE(Logged("Resetting overrides per command line option"));
    EXPECT_TRUE(Logged("Imported 2/2 overrides from ovr.csv"));
    const bool reported =
        !doc->Messages().Empty() && doc->Messages().Entries()[0].text.find(
                                        "Deleted 7 overrides prior to importing from") != std::string::npos;
    EXPECT_EQ(reported, row.replace == 1) << "OVRR reports how many were deleted";
    EXPECT_TRUE(sent_.empty()) << "the batch chain goes on to the outputs";
    EXPECT_TRUE(PostedIds().empty());
    EXPECT_FALSE(RunStopped());
  }
}

// An override file that cannot be read fails the run, names the file and leaves the
// project's overrides as they were: the replace deletes nothing, nothing is applied.
TEST_F(BatchOverridesTest, AnUnreadableOverrideFileFailsTheRunAndDeletesNothing) {
  for (const int replace : {0, 1}) {
    SCOPED_TRACE(replace);
    ClearRunFailure();
    const auto doc = MakeBatchDocument();
    sources_->existing = 7;
    sources_->failWorkbook = true;
    const std::string file = WriteInput("ovr.csv");
    doc->Options().BatchJob.OverrideFile = file;
    doc->Options().BatchJob.OverrideFileReplace = static_cast<std::uint8_t>(replace);
    doc->Options().BatchJob.RestoreOverridesAct = 2;
    OnBatchImportOverrides(*doc);
    EXPECT_EQ(sources_->calls, std::vector<std::string>{"read ovr.csv"});
    EXPECT_TRUE(RunStopped());
    bool named = false;
    for (const MessageEntry& entry : doc->Messages().Entries()) {
      EXPECT_EQ(entry.text.find("Deleted"), std::string::npos) << entry.text;
      named = named || entry.text.find(file) != std::string::npos;
    }
    EXPECT_TRUE(named) << "the message names the file";
  }
}

// A file of no type the import reads (plain text) fails the run in the same way.
TEST_F(BatchOverridesTest, AFileOfNoOverrideTypeFailsTheRun) {
  const auto doc = MakeBatchDocument();
  const std::string file = WriteInput("ovr.txt");
  doc->Options().BatchJob.OverrideFile = file;
  doc->Options().BatchJob.OverrideFileReplace = 1;
  doc->Options().BatchJob.RestoreOverridesAct = 2;
  OnBatchImportOverrides(*doc);
  EXPECT_TRUE(sources_->calls.empty()) << "nothing read, nothing deleted";
  EXPECT_TRUE(RunStopped());
  ASSERT_FALSE(doc->Messages().Empty());
  EXPECT_NE(doc->Messages().Entries().back().text.find(file + " is no override file"), std::string::npos);
}

TEST_F(BatchOverridesTest, CommandLineFileIsLookedForInTheProjectsFolder) {
  const auto doc = MakeBatchDocument();
  std::ofstream(projects_ / "late.csv") << "x\n";
  doc->Options().BatchJob.OverrideFile = "late.csv";
  doc->Options().BatchJob.RestoreOverridesAct = 3;
  OnBatchImportOverrides(*doc);
  const auto sources = doc->ProjectSettings().dataSources.GetSlotSources(5, true);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].Path, (projects_ / "late.csv").string());
  EXPECT_FALSE(sources[0].IsODBC);
  EXPECT_EQ(sources_->calls.front(), "read late.csv");
}

TEST_F(BatchOverridesTest, UnavailableSourceGivesMessage2502AndFailsTheRun) {
  const auto doc = MakeBatchDocument();
  const std::string missing = (input_ / "gone.csv").string();
  doc->Options().BatchJob.OverrideFile = missing;
  doc->Options().BatchJob.RestoreOverridesAct = 2;
  OnBatchImportOverrides(*doc);
  EXPECT_TRUE(sources_->calls.empty()) << "nothing is imported";
  ASSERT_GE(doc->Messages().Entries().size(), 2u);
  EXPECT_NE(doc->Messages().Entries()[0].text.find("Demand"), std::string::npos);
  EXPECT_EQ(doc->Messages().Entries()[1].text, "   " + missing);
  EXPECT_TRUE(RunStopped());
  EXPECT_TRUE(sent_.empty()) << "the batch chain goes on to the outputs";
  EXPECT_TRUE(PostedIds().empty());
}

// Replacing deletes the project's overrides only when the new ones are imported: a missing
// file or a project that does not restore overrides keeps them.
TEST_F(BatchOverridesTest, ReplaceKeepsTheOverridesWhenNothingWillBeImported) {
  struct Row {
    int act;
    bool fileExists;
    bool failed;
  };
  const Row table[] = {{2, false, true}, {3, false, true}, {0, true, false}, {1, true, false}};
  for (const Row& row : table) {
    SCOPED_TRACE(std::to_string(row.act) + (row.fileExists ? " file" : " no file"));
    ClearRunFailure();
    const auto doc = MakeBatchDocument();
    sources_->existing = 7;
    doc->Options().BatchJob.OverrideFile =
        row.fileExists ? WriteInput("ovr.csv") : (input_ / "gone.csv").string();
    doc->Options().BatchJob.OverrideFileReplace = 1;
    doc->Options().BatchJob.RestoreOverridesAct = row.act;
    OnBatchImportOverrides(*doc);
    EXPECT_TRUE(sources_->calls.empty()) << "nothing deleted, nothing read";
    for (const MessageEntry& entry : doc->Messages().Entries())
      EXPECT_EQ(entry.text.find("Deleted"), std::string::npos);
    EXPECT_EQ(RunStopped(), row.failed);
    EXPECT_EQ(Logged("not imported"), !row.failed) << "a file the project will not import is named";
    EXPECT_TRUE(PostedIds().empty());
  }
}

TEST_F(BatchOverridesTest, RestoreSettingZeroOrOneImportsNothing) {
  for (const int act : {0, 1}) {
    SCOPED_TRACE(act);
    sent_.clear();
    const auto doc = MakeBatchDocument();
    doc->Options().BatchJob.OverrideFile = WriteInput("ovr.csv");
    doc->Options().BatchJob.RestoreOverridesAct = act;
    OnBatchImportOverrides(*doc);
    EXPECT_TRUE(sources_->calls.empty());
    EXPECT_TRUE(sent_.empty()) << "the batch chain goes on to the outputs";
    EXPECT_TRUE(PostedIds().empty());
  }
}

TEST_F(BatchOverridesTest, TheStepIsDisabledOutsideBatchMode) {
  const auto doc = MakeBatchDocument();
  EXPECT_TRUE(OnUpdateBatchImportOverrides(*doc));
  RunAsBatch(false);
  EXPECT_FALSE(OnUpdateBatchImportOverrides(*doc));
  OnBatchImportOverrides(*doc);
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(PostedIds().empty());
}

// A workbook that cannot be read keeps every source from being applied, those read before it
// too, and the final steps do not run.
TEST_F(BatchOverridesTest, ImportSkipsTheProjectItselfAndAFailedWorkbookSkipsTheFinalSteps) {
  const auto doc = MakeBatchDocument();
  doc->Location().SetPathName((projects_ / "Demand.VTProj").string());
  DataSourceDef self;
  self.Path = doc->Location().PathName();
  DataSourceDef first;
  first.Path = WriteInput("a.csv");
  DataSourceDef second;
  second.Path = WriteInput("b.xlsx");
  EXPECT_EQ(ImportOverridesFromSource(*doc, {}), 0);
  EXPECT_EQ(ImportOverridesFromSource(*doc, {self, first}), 2);
  EXPECT_EQ(sources_->calls,
            (std::vector<std::string>{"read a.csv", "apply 2 from a.csv", "clear row store"}));
  sources_->calls.clear();
  sources_->failFile = "b.xlsx";
  EXPECT_EQ(ImportOverridesFromSource(*doc, {first, second}), -1);
  EXPECT_EQ(sources_->calls, (std::vector<std::string>{"read a.csv", "read b.xlsx"}))
      << "every source is still read, none applied; the row store stays";
}

TEST_F(BatchOverridesTest, RecalculateRule) {
  RunAsBatch(false);
  const auto doc = MakeBatchDocument();
  doc->AssignProjectState(kStateScriptDefined);
  EXPECT_FALSE(OnUpdateDataRecalculate(*doc, false));
  doc->AssignProjectState(kStateForecastMade);
  EXPECT_FALSE(OnUpdateDataRecalculate(*doc, false)) << "nothing pending";
  doc->RunState().MarkRecalculationPending();
  EXPECT_TRUE(OnUpdateDataRecalculate(*doc, false));
  EXPECT_FALSE(OnUpdateDataRecalculate(*doc, true)) << "the compare-forecasts bar disables it";
  doc->RunState().RecalculationDone();
  doc->RunState().RequestBulkForecast();
  EXPECT_TRUE(OnUpdateDataRecalculate(*doc, false));
  OnDataRecalculate(*doc);
  EXPECT_FALSE(doc->RunState().IsRecalculationPending());
}

} // namespace
} // namespace vantrel::testing
