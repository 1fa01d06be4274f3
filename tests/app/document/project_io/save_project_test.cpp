#include "app/document/project_io/save_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/document/state/project_lock_file.h"
#include "app/document/project_io/project_open.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/xml/xml_document.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/document/zipped_project_fixture.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

// The hierarchy's side of a snapshot being written, reduced to a mark in the database fake's
// call log. A save reads no snapshot, so the documents get no item reader.
class RecordingItemWriter : public SnapshotItemWriter {
 public:
  explicit RecordingItemWriter(FakeDatabase* database) : database_(database) {}
  void StoreItems(platform::ArchiveWriter& archive, bool helpers) override {
    if (!helpers) database_->Record("snapshot");
    archive.WriteInt32(0);
  }

 private:
  FakeDatabase* database_;
};

class SaveProjectTest : public ZippedProjectTest {
 protected:
  // A plain project with read data whose database is connected and has items to export.
  std::unique_ptr<CScriptDoc> PlainProject(const std::string& base) {
    auto doc = MakeDocument();
    doc->Location().SetPathName((projects_ / (base + ".VTProj")).string());
    doc->Location().NameProjectAndTitle(base);
    doc->ProjectSettings().ZELTODBCConnect = "ODBC;DSN=Archive;";
    doc->Calendar().periodsPerYear = 12;
    doc->Calendar().lastYear = 2024;
    doc->Calendar().lastPeriod = 6;
    doc->Pipeline().UseSnapshotItems(std::make_shared<RecordingItemWriter>(database_), nullptr);
    items_->count = 2;
    doc->SetProjectState(kStateDataRead);
    database_->connected = true;
    database_->exportId = 7;
    database_->Exports().SetPending(PendingExport::Items);
    return doc;
  }

  static std::size_t IndexOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
  }
};

TEST_F(SaveProjectTest, ABatchSaveWritesItemsSnapshotDatabaseAndDefinitionInThisOrder) {
  RunAsBatch(true);
  auto doc = PlainProject("Plan");
  const fs::path definition = projects_ / "Plan.VTProj";
  std::vector<std::string> events;
  database_->observer = [&](const std::string& call) {
    events.push_back(call + (fs::exists(definition) ? " after the definition" : ""));
  };
  OnFileSave(*doc);

  ASSERT_TRUE(fs::exists(definition));
  EXPECT_TRUE(fs::exists(projects_ / "Plan.Vsn"));
  const std::string itemExport = "Export items from OnSaveDocument(...) @" + std::to_string(12 * 2024 + 6);
  const std::size_t items = IndexOf(events, itemExport);
  const std::size_t snapshot = IndexOf(events, "snapshot");
  const std::size_t databaseSave = IndexOf(events, "info");
  ASSERT_LT(databaseSave, events.size());
  EXPECT_LT(items, snapshot);
  EXPECT_LT(snapshot, databaseSave);
  // Every database call and the snapshot came before the definition file existed.
  EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const std::string& e) {
    return e.find("after the definition") != std::string::npos;
  }));
  EXPECT_FALSE(database_->Exports().IsPending(PendingExport::Items));
  EXPECT_EQ(doc->SaveState().LastSavedExportId(), 7);
  EXPECT_FALSE(RunStopped());
  EXPECT_TRUE(ProjectLockFile(definition.string()).Exists());
}

TEST_F(SaveProjectTest, AFailedSnapshotIsReportedButTheDefinitionIsStillWritten) {
  for (const bool batch : {true, false}) {
    SCOPED_TRACE(batch ? "batch" : "interactive");
    RunAsBatch(batch);
    ClearRunFailure();
    auto doc = PlainProject("Plan");
    doc->Pipeline().UseSnapshotItems(nullptr, nullptr); // items but no writer: the snapshot cannot be written
    fs::remove(projects_ / "Plan.VTProj");
    EXPECT_TRUE(OnSaveDocument(*doc, (projects_ / "Plan.VTProj").string()));
    EXPECT_TRUE(fs::exists(projects_ / "Plan.VTProj"));
    EXPECT_FALSE(fs::exists(projects_ / "Plan.Vsn"));
    EXPECT_EQ(RunStopped(), batch);
    const std::string box = app::ReplaceFirst(platform::GetResourceString(platform::kIdsFileCannotBeCreated),
                                              "%s", (projects_ / "Plan.Vsn").string());
    EXPECT_EQ(prompt_->Messages().size(), batch ? 0u : 1u);
    if (!batch) {
      EXPECT_EQ(prompt_->Messages()[0].text.find(box), 0u);
    } else {
      // Nobody sees a box in batch mode: the message list says it.
      ASSERT_FALSE(doc->Messages().Empty());
      EXPECT_EQ(doc->Messages().Entries().back().text.find(box), 0u);
    }
  }
}

TEST_F(SaveProjectTest, AFailedExportStepLeavesTheDefinitionUnwrittenAndIsReported) {
  // The items step of the save itself, and a step of the export pass after the snapshot.
  const std::pair<PendingExport, const char*> failures[] = {{PendingExport::Items, "ZELT_Items"},
                                                            {PendingExport::History, "ZELT_History"}};
  for (const bool batch : {true, false}) {
    for (const auto& [kind, table] : failures) {
      SCOPED_TRACE(std::string(batch ? "batch " : "interactive ") + table);
      RunAsBatch(batch);
      ClearRunFailure();
      auto doc = PlainProject("Plan");
      fs::remove(projects_ / "Plan.VTProj");
      database_->Exports().SetPending(kind);
      database_->exportResults = {{kind, false}};
      database_->failedTables = {{kind, table}};
      EXPECT_FALSE(OnSaveDocument(*doc, (projects_ / "Plan.VTProj").string()));
      EXPECT_FALSE(fs::exists(projects_ / "Plan.VTProj")) << "the last saved definition stays";
      EXPECT_TRUE(database_->Exports().IsPending(kind)) << "nothing of it is lost";
      EXPECT_EQ(RunStopped(), batch);
      std::vector<std::string> messages;
      for (const MessageEntry& entry : doc->Messages().Entries()) messages.push_back(entry.text);
      const std::string notSaved = platform::GetResourceString(platform::kIdsProjectNotSaved);
      EXPECT_NE(std::find(messages.begin(), messages.end(),
                          app::ReplaceFirst(platform::GetResourceString(platform::kIdsExportRolledBack), "%s",
                                            table)),
                messages.end());
      EXPECT_EQ(std::count(messages.begin(), messages.end(), notSaved), batch ? 1 : 0);
      EXPECT_EQ(!batch && !prompt_->Messages().empty() && prompt_->Messages().back().text == notSaved,
                !batch);
    }
  }
}

// A file of the save that the system refuses to write: the message names the file and the
// system's cause, and the batch run fails. Here the target name is taken by a folder, which
// refuses the write for every user.
TEST_F(SaveProjectTest, AFileTheSystemRefusesIsReportedWithTheCause) {
  for (const char* taken : {"Plan.Vsn", "Plan.VTProj"}) {
    SCOPED_TRACE(taken);
    RunAsBatch(true);
    ClearRunFailure();
    fs::remove_all(projects_);
    fs::create_directories(projects_ / taken / "inside");
    auto doc = PlainProject("Plan");
    (void)OnSaveDocument(*doc, (projects_ / "Plan.VTProj").string()); // a taken snapshot still saves
    EXPECT_TRUE(RunStopped());
    const std::string expected =
        app::ReplaceFirst(platform::GetResourceString(platform::kIdsFileCannotBeCreated), "%s",
                          (projects_ / taken).string()) +
        " Is a directory.";
    std::vector<std::string> texts;
    for (const MessageEntry& entry : doc->Messages().Entries()) texts.push_back(entry.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end())
        << ::testing::PrintToString(texts);
  }
}

TEST_F(SaveProjectTest, AFailedBatchRunDoesNotSave) {
  RunAsBatch(true);
  RecordRunFailure();
  auto doc = PlainProject("Plan");
  doc->SetModified(true);
  OnFileSave(*doc);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(fs::exists(projects_ / "Plan.VTProj"));
}

// A /SAVEAS whose archive cannot be made (a folder holds its name) is not taken as saved:
// the failure is said and the database does not follow to the new name on the next save.
TEST_F(SaveProjectTest, AFailedBatchSaveAsIsNotTakenAsSaved) {
  RunAsBatch(true);
  ClearRunFailure();
  auto doc = PlainProject("Plan");
  doc->SetModified(true);
  doc->Options().BatchJob.SaveAs = "Other";
  fs::create_directories(projects_ / "Other.VTZip" / "inside");
  OnFileSaveAs(*doc);
  EXPECT_TRUE(fs::is_directory(projects_ / "Other.VTZip" / "inside"));
  EXPECT_FALSE(doc->Messages().Empty());
  EXPECT_TRUE(RunStopped());
  EXPECT_FALSE(doc->SaveState().IsDatabaseMovePending());
}

TEST_F(SaveProjectTest, AskingForANameCanBeCancelledOrRefused) {
  auto doc = PlainProject("Project01");
  doc->Location().MarkUntitled();
  OnFileSave(*doc); // the dialog is cancelled
  EXPECT_TRUE(doc->Location().IsUntitled());
  ASSERT_EQ(dialogs_->saveRequests.size(), 1u);
  EXPECT_EQ(dialogs_->saveRequests[0].defaultExtension, "VTProj");
  EXPECT_TRUE(FilesIn(projects_).empty());

  // The chosen project is open in another window of the program.
  frame_->windowTitles = {"Sales Plan - VantrelZelt", "Sales - VantrelZelt"};
  dialogs_->saveFileName = (projects_ / "Sales.VTProj").string();
  EXPECT_FALSE(SaveProject(*doc, {}));
  EXPECT_EQ(prompt_->Messages().back().text,
            app::ReplaceFirst(platform::GetResourceString(platform::kIdsProjectAlreadyOpen), "%s", "Sales"));
  EXPECT_TRUE(FilesIn(projects_).empty());

  frame_->windowTitles = {"Sales Plan - VantrelZelt"}; // another project: no conflict
  EXPECT_TRUE(SaveProject(*doc, {}));
  EXPECT_TRUE(fs::exists(projects_ / "Sales.VTProj"));
}

TEST_F(SaveProjectTest, SaveAsFromZippedToPlainMovesTheDatabaseOutOfTheWorkFolder) {
  for (const int useSqlite : {0, 1}) {
    SCOPED_TRACE(useSqlite);
    fs::remove_all(projects_);
    fs::create_directories(projects_);
    auto doc = ZippedProject("Old", true);
    const std::string connect = data::BuildSqliteConnectString((work_ / "Old.db").string(), "pw", 0);
    if (connect.empty()) GTEST_SKIP() << "no SQLite ODBC driver is installed";
    doc->ProjectSettings().ZELTODBCConnect = connect;
    doc->Options().UseSQLite = useSqlite;
    doc->Pipeline().UseSnapshotItems(std::make_shared<RecordingItemWriter>(database_), nullptr);
    database_->connected = true;
    ASSERT_TRUE(LockProject(*doc, doc->Location().PathName()));
    dialogs_->saveFileName = (projects_ / "New.VTProj").string();

    OnFileSaveAs(*doc);

    EXPECT_EQ(doc->Location().PathName(), (projects_ / "New.VTProj").string());
    EXPECT_FALSE(doc->Location().IsZipped());
    EXPECT_EQ(Read(projects_ / "New.db"), "database Old");
    EXPECT_TRUE(fs::exists(projects_ / "New.Vsn"));
    EXPECT_EQ(FilesIn(work_), std::vector<std::string>{}) << "the old work files are removed";
    ASSERT_FALSE(database_->opened.empty());
    EXPECT_EQ(data::GetSqliteDbFile(database_->opened.back()), (projects_ / "New.db").string());
    EXPECT_EQ(data::GetConnectStringValue("Password", database_->opened.back()), "pw");

    pugi::xml_document xml;
    ASSERT_TRUE(platform::xml::LoadFile(xml, projects_ / "New.VTProj"));
    const pugi::xml_node project = platform::xml::FindChild(xml, "Project");
    const std::string written =
        platform::xml::FindChild(project, "System").attribute("ZELTODBCConnect").as_string();
    // The database beside the definition file is named without its folder: the project's
    // own database wherever the project folder goes.
    EXPECT_EQ(data::GetSqliteDbFile(written), "New.db");
    EXPECT_EQ(written.find("pw"), std::string::npos) << "no password in the file";
    EXPECT_EQ(
        std::string(platform::xml::FindChild(project, "ZELTArchive").attribute("RelativePath").as_string()),
        "New.db");
    EXPECT_FALSE(fs::exists(projects_ / "Old.~TProj"));
    EXPECT_TRUE(fs::exists(projects_ / "New.~TProj"));
  }
}

TEST_F(SaveProjectTest, BatchSaveAsAlwaysMakesAnArchiveInTheProjectsFolder) {
  struct Case {
    const char* value;
    const char* archive;
  };
  const Case cases[] = {
      {"Plan", "Plan.VTZip"}, {"Plan.VTZip", "Plan.VTZip"}, {"../../Escape", "Escape.VTZip"}};
  RunAsBatch(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    fs::remove_all(projects_);
    fs::create_directories(projects_);
    auto doc = MakeDocument();
    doc->Location().SetPathName((projects_ / "Source.VTProj").string());
    doc->Location().NameProjectAndTitle("Source");
    Write(projects_ / "Source.db", "source database");
    doc->ProjectSettings().ZELTODBCConnect =
        "ODBC;Driver=SQLite3;Database=" + (projects_ / "Source.db").string() + ";";
    database_->connected = true;
    doc->Options().BatchJob.SaveAs = c.value;
    OnFileSaveAs(*doc);

    const fs::path archive = projects_ / c.archive;
    EXPECT_EQ(doc->Location().PathName(), archive.string());
    const auto names = platform::ListZipEntries(archive);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names,
              (std::vector<std::string>{fs::path(c.archive).stem().string() + ".VTProj", "Source.db"}));
    EXPECT_FALSE(fs::exists(dir_.path() / "Escape.VTZip"));
    EXPECT_FALSE(fs::exists(dir_.path().parent_path() / "Escape.VTZip"));
  }
}

TEST_F(SaveProjectTest, TextFilesAreReadWholeInEitherEncoding) {
  // UTF-16 with its mark: the lines joined without their line ends.
  const std::u16string units = u"<Project>\r\n<System A=\"\u00e9\"/>\r\n</Project>";
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : units) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  Write(projects_ / "wide.VTProj", bytes);
  EXPECT_EQ(ReadUtf16TextFile((projects_ / "wide.VTProj").string()),
            "<Project><System A=\"\xC3\xA9\"/></Project>");
  // UTF-8 without a mark, longer than one read piece, comes back byte for byte.
  const std::string narrow = "<Project>" + std::string(100000, 'x') + "\n</Project>";
  Write(projects_ / "narrow.VTProj", narrow);
  EXPECT_EQ(ReadUtf16TextFile((projects_ / "narrow.VTProj").string()), narrow);
  EXPECT_EQ(ReadUtf16TextFile((projects_ / "missing.VTProj").string()), "");
}

TEST_F(SaveProjectTest, SaveAsUnderANewArchiveNameKeepsTheDatabaseItStillUses) {
  auto doc = ZippedProject("Old", true);
  doc->Options().UseSQLite = 0; // the save does not take the database to the new name
  doc->Pipeline().UseSnapshotItems(std::make_shared<RecordingItemWriter>(database_), nullptr);
  database_->connected = true;
  dialogs_->saveFileName = (projects_ / "New.VTZip").string();

  OnFileSaveAs(*doc);

  EXPECT_EQ(doc->Location().PathName(), (projects_ / "New.VTZip").string());
  const auto names = platform::ListZipEntries(projects_ / "New.VTZip");
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (std::vector<std::string>{"New.VTProj", "Old.db", "New.Vsn"}));
  // The old name's definition and snapshot are gone; its database is still the project's.
  EXPECT_EQ(FilesIn(work_), (std::vector<std::string>{"New.VTProj", "New.Vsn", "Old.db"}));
  // The recent-file list names the archive, never the work copy.
  EXPECT_EQ(frame_->recentFiles, std::vector<std::string>{(projects_ / "New.VTZip").string()});
}

TEST_F(SaveProjectTest, InBatchModeAnEmptyPathMeansTheCurrentOne) {
  RunAsBatch(true);
  auto plain = PlainProject("Plan");
  EXPECT_TRUE(SaveProject(*plain, {}));
  EXPECT_TRUE(fs::exists(projects_ / "Plan.VTProj"));

  auto zipped = ZippedProject("Sales", true);
  zipped->Pipeline().UseSnapshotItems(std::make_shared<RecordingItemWriter>(database_), nullptr);
  database_->connected = true;
  EXPECT_TRUE(SaveProject(*zipped, {}));
  EXPECT_EQ(zipped->Location().PathName(), (projects_ / "Sales.VTZip").string());
  EXPECT_EQ(platform::ListZipEntries(projects_ / "Sales.VTZip"),
            (std::vector<std::string>{"Sales.VTProj", "Sales.db", "Sales.Vsn"}));
  EXPECT_TRUE(dialogs_->saveRequests.empty()) << "no dialog in batch mode";
}

// Closing a changed zipped project and answering Yes packs it back into its own archive,
// wherever the settings' projects folder points meanwhile (another project opened there),
// and the document keeps naming that archive, never its work definition.
TEST_F(SaveProjectTest, SavingOnCloseGoesBackToTheProjectsOwnArchive) {
  auto doc = ZippedProject("Sales", true);
  doc->ProjectSettings().dataSources.AddFile(SlotCode(DataSourceSlot::History), false, "sales.csv");
  doc->Pipeline().UseSnapshotItems(std::make_shared<RecordingItemWriter>(database_), nullptr);
  database_->connected = true;
  doc->SetModified(true);
  const fs::path elsewhere = dir_.path() / "elsewhere";
  fs::create_directories(elsewhere);
  AppSettings().Paths.ProjectDirectory = elsewhere.string();
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);

  EXPECT_TRUE(AskToSaveIfModified(*doc));

  EXPECT_EQ(doc->Location().PathName(), (projects_ / "Sales.VTZip").string());
  EXPECT_EQ(platform::ListZipEntries(projects_ / "Sales.VTZip"),
            (std::vector<std::string>{"Sales.VTProj", "Sales.db", "Sales.Vsn"}));
  EXPECT_TRUE(FilesIn(elsewhere).empty()) << "saved into the folder another project left";
  EXPECT_FALSE(fs::exists(work_ / "Sales.VTZip")) << "saved into the work folder";
}

TEST_F(SaveProjectTest, SaveAsToANewArchiveTakesTheDatabaseIntoTheWorkFolder) {
  auto doc = ZippedProject("Old", true);
  const std::string connect = data::BuildSqliteConnectString((work_ / "Old.db").string(), "", 0);
  if (connect.empty()) GTEST_SKIP() << "no SQLite ODBC driver is installed";
  doc->ProjectSettings().ZELTODBCConnect = connect;
  doc->Options().UseSQLite = 1; // the save renames the database after the project
  doc->Pipeline().UseSnapshotItems(std::make_shared<RecordingItemWriter>(database_), nullptr);
  database_->connected = true;
  dialogs_->saveFileName = (projects_ / "New.VTZip").string();

  OnFileSaveAs(*doc);

  EXPECT_EQ(platform::ListZipEntries(projects_ / "New.VTZip"),
            (std::vector<std::string>{"New.VTProj", "New.db", "New.Vsn"}));
  // The database went to the work folder, not beside the archive; the old files are gone.
  EXPECT_EQ(FilesIn(work_), (std::vector<std::string>{"New.VTProj", "New.Vsn", "New.db"}));
  EXPECT_EQ(Read(work_ / "New.db"), "database Old");
  EXPECT_FALSE(fs::exists(projects_ / "New.db"));
}

} // namespace
} // namespace vantrel::testing
