/*
 * Packs zipped projects into archives and unpacks them again in real folders on disk, then checks
 * the files left behind, the boxes shown and the run's message list. The fixture supplies the
 * folders: work files in work_, archives in projects_, temporary archives in system_, and the
 * documents' work folders under base_. A test makes a document, calls PackZippedProject or
 * UnpackZippedProject, and compares both the result and what remains in those folders. Batch mode
 * is shared run state, so a test that needs it sets it before making the document. The last group
 * first leaves the work folder and lock of an ended run, and the next document to lock the same
 * archive finds them.
 */
#include "app/document/storage/zipped_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/utilities/string_helpers.h"
#include "app/data/digest/file_digest.h"
#include "app/document/document/state/project_lock_file.h"
#include "app/document/project_io/close_project.h"
#include "app/document/project_io/project_open.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/document/zipped_project_fixture.h"
#include "tests/platform/process/ended_process.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

// Matches a part of a line, so a check can name the words it needs without knowing what else the
// line holds. It sees kept lines only, which is why the packing test turns the PLOG switch on
// before it packs.
bool LogHas(const CScriptDoc& doc, const std::string& text) {
  for (const std::string& line : doc.RunSession().LogLinesKept().Lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Follows two documents through the two ways a work folder ends: the first project is closed while
// its document lives on, the second document is destroyed without a close.
TEST_F(ZippedProjectTest, EachDocumentHasAPrivateWorkFolderOfItsOwnThatGoesWithIt) {
  auto first = MakeDocument();
  auto second = MakeDocument();
  const fs::path a = WorkFolderOf(*first);
  const fs::path b = WorkFolderOf(*second);
  EXPECT_NE(a, b) << "two documents never share a work folder";
  for (const fs::path& folder : {a, b}) {
    EXPECT_EQ(folder.parent_path(), base_) << "the user's temp folder setting is the parent";
    EXPECT_TRUE(folder.filename().string().starts_with("VantrelZelt-")) << folder;
    // symlink_status looks at the entry itself, so a link standing in the folder's place would be
    // judged by its own mode and not by its target's. The mask keeps the nine access bits, and
    // they must be exactly rwx for the owner and nothing for others (0700).
    EXPECT_EQ(fs::symlink_status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  }
  EXPECT_EQ(first->GetZipWorkFolder(), a.string() + "/") << "one folder for the document's project";

  // The folder must hold a file when the project closes, since removing an empty folder would not
  // show that the contents go too.
  Write(a / "Sales.db", "work");
  CloseProject(*first);
  EXPECT_FALSE(fs::exists(a)) << "closing the project removes the folder with its files";
  second.reset();
  EXPECT_FALSE(fs::exists(b)) << "so does the end of the document";
  EXPECT_TRUE(FilesIn(base_).empty());
}

// The second argument asks for the snapshot whatever the project's state, and the third puts the
// work folder before each name. Without the second argument the state decides: two files before
// data are read, three after.
TEST_F(ZippedProjectTest, TheProjectFilesAreTwoBeforeDataAreReadAndThreeAfter) {
  auto doc = ZippedProject("Sales", false);
  const std::string folder = work_.string() + "/";
  EXPECT_EQ(ListProjectFiles(*doc, false, true),
            (std::vector<std::string>{folder + "Sales.VTProj", folder + "Sales.db"}));
  EXPECT_EQ(ListProjectFiles(*doc, true, false),
            (std::vector<std::string>{"Sales.VTProj", "Sales.db", "Sales.Vsn"}));
  // One item and the data-read state bring the snapshot into the list although the call no longer
  // asks for it.
  items_->count = 1;
  doc->SetProjectState(kStateDataRead);
  EXPECT_EQ(ListProjectFiles(*doc, false, false),
            (std::vector<std::string>{"Sales.VTProj", "Sales.db", "Sales.Vsn"}));
  // A server database has no file, whether its connection is open (kind 6) or not, and
  // whether the string names it by data source or by its Database: the definition file
  // stands in its place.
  for (const char* connect :
       {"ODBC;DSN=Server;", "ODBC;DRIVER={PostgreSQL Unicode};Server=db;Database=sales;Uid=planner;"}) {
    // Both kinds must give the same list, so the answer rests on the connection string and not on
    // an open connection. The definition file appears twice, which keeps the list at three places
    // with the snapshot still third.
    for (const int kind : {0, 6}) {
      SCOPED_TRACE(std::string(connect) + " kind " + std::to_string(kind));
      doc->ProjectSettings().ZELTODBCConnect = connect;
      database_->dbmsKind = kind;
      EXPECT_EQ(ListProjectFiles(*doc, false, false),
                (std::vector<std::string>{"Sales.VTProj", "Sales.VTProj", "Sales.Vsn"}));
    }
  }
}

// The order of the two passes matters. The first packs without data into an empty folder and so
// creates the archive; the second packs with data and replaces it, which is what lets one test
// check the access rights of both a new and a replaced archive.
TEST_F(ZippedProjectTest, PackingWritesFlatEntriesAndChecksTheCopy) {
  for (const bool withData : {false, true}) {
    SCOPED_TRACE(withData ? "with data" : "without data");
    RunAsBatch(true); // with the PLOG switch the log lines are kept for the checks
    auto doc = ZippedProject("Sales", withData);
    doc->Options().BatchJob.SwitchPLog = 1;
    // The database counts as connected before packing, so the close that packing makes can be seen
    // in the counter below.
    database_->connected = true;
    const fs::path archive = projects_ / "Sales.VTZip";
    ASSERT_TRUE(PackZippedProject(*doc, archive.string()));

    const auto names = platform::ListZipEntries(archive);
    ASSERT_TRUE(names);
    const std::vector<std::string> expected =
        withData ? std::vector<std::string>{"Sales.VTProj", "Sales.db", "Sales.Vsn"}
                 : std::vector<std::string>{"Sales.VTProj", "Sales.db"};
    // The names carry no folder, and their order is fixed: definition, database, then the snapshot
    // when there are data.
    EXPECT_EQ(*names, expected);
    // The digest is taken anew from the finished archive. Finding the same value in both log lines
    // shows that the temporary archive and the delivered copy have the same bytes.
    std::string digest;
    ASSERT_EQ(app::ComputeFileSha1(archive, digest), 0);
    EXPECT_TRUE(LogHas(*doc, "Hash code in temp/local folder is " + digest));
    EXPECT_TRUE(LogHas(*doc, "Hash code in remote/destination folder is " + digest));
    // The database was closed for packing and, with data, connected again.
    EXPECT_GE(database_->closes, 1);
    EXPECT_EQ(database_->opened.size(), withData ? 1u : 0u);
    EXPECT_EQ(FilesIn(projects_), std::vector<std::string>{"Sales.VTZip"}) << "no staged copy left";
    EXPECT_TRUE(FilesIn(system_).empty()) << "the temp archive is deleted";
    EXPECT_TRUE(prompt_->Messages().empty());
    // A new archive gets rw-r--r--; a replaced one keeps what it had (set to rw-r----- here).
    const fs::perms expectedPerms = withData ? fs::perms(0640) : fs::perms(0644);
    EXPECT_EQ(fs::status(archive).permissions() & fs::perms::all, expectedPerms);
    fs::permissions(archive, fs::perms(0640));
  }
}

// The copy step is replaced by one that goes wrong, in three ways that are harder and harder to
// notice. In each case the earlier archive must keep its contents, so a new copy may take its name
// only after it has been checked.
TEST_F(ZippedProjectTest, AFailedOrCorruptCopyReportsFailureAndKeepsThePreviousArchive) {
  const fs::path archive = projects_ / "Sales.VTZip";
  Write(archive, "previous good copy");
  struct Case {
    const char* name;
    std::function<bool(const std::string&, const std::string&)> copy;
  };
  const Case cases[] = {
      {"the copy fails", [](const std::string&, const std::string&) { return false; }},
      {"the copy is cut off",
       [](const std::string& from, const std::string& to) {
         fs::copy_file(from, to, fs::copy_options::overwrite_existing);
         // The copy claims success but is 10 bytes short.
         fs::resize_file(to, fs::file_size(to) - 10);
         return true;
       }},
      {"a byte of the copy differs",
       [](const std::string& from, const std::string& to) {
         std::string bytes = ReadBytes(from);
         // Exclusive or with 1 flips the lowest bit, so the byte is sure to change, for example
         // 0x40 to 0x41. The length stays the same and the copy claims success, so only comparing
         // the contents can find the difference.
         bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
         Write(to, bytes);
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    copyFile_ = c.copy;
    auto doc = ZippedProject("Sales", true);
    EXPECT_FALSE(PackZippedProject(*doc, archive.string()));
    EXPECT_EQ(Read(archive), "previous good copy");
    EXPECT_EQ(FilesIn(projects_), std::vector<std::string>{"Sales.VTZip"});
    ASSERT_FALSE(prompt_->Messages().empty());
    // A position of 0 means that the box begins with this text; a cause may follow it. The last
    // box is the one checked, because a digest report can come before it.
    EXPECT_EQ(prompt_->Messages().back().text.find(app::ReplaceFirst(
                  platform::GetResourceString(platform::kIdsFileCannotBeCreated), "%s", archive.string())),
              0u);
  }
  // A copy that differs gets the digest report before the failure box.
  const auto messages = prompt_->Messages();
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const platform::PromptMessage& m) {
    return m.text.find("does not match that of the project folder") != std::string::npos;
  }));
}

// In batch mode a failed pack shows no box: the message list names the cause, and the run
// fails. A work file that is gone is named as such; a temp folder that cannot take the
// archive is named with the system's cause (here a file stands where the folder should be).
TEST_F(ZippedProjectTest, AFailedBatchPackNamesItsCauseInTheMessageList) {
  const std::string archive = (projects_ / "Sales.VTZip").string();
  // Fills the path into the same resource string that the program uses, so the expected text
  // follows the string table.
  const auto cannotCreate = [](const std::string& path) {
    return app::ReplaceFirst(platform::GetResourceString(platform::kIdsFileCannotBeCreated), "%s", path);
  };
  struct Case {
    const char* name;
    // Runs after the document and its work files are made, as there would be nothing to spoil
    // before that.
    std::function<void()> spoil;
    std::string message; // "<work>": the document's work folder
  };
  // The two cases name different paths. With a work file gone, the message names the archive asked
  // for; with the temp folder unusable, it names the temporary archive, still with its unfilled
  // name pattern because no such file could be made.
  const Case cases[] = {
      {"a work file is gone", [this] { fs::remove(work_ / "Sales.Vsn"); },
       cannotCreate(archive) + " Its work file <work>/Sales.Vsn is missing."},
      {"the temp folder is a file",
       [this] {
         // The path stays a plain file from here on, so a case placed after this one would meet
         // the same failure.
         fs::remove_all(system_);
         Write(system_, "a file");
       },
       cannotCreate((system_ / "TempXXXXXXx.VTZip").string()) + " Not a directory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunAsBatch(true);
    // Without this, the failure of the case before would still stand, and RunStopped would hold
    // even if this pack had not failed the run.
    ClearRunFailure();
    auto doc = ZippedProject("Sales", true);
    c.spoil();
    EXPECT_FALSE(PackZippedProject(*doc, archive));
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_TRUE(prompt_->Messages().empty());
    EXPECT_TRUE(RunStopped());
    ASSERT_FALSE(doc->Messages().Empty());
    // The work folder is known only once the document exists, so the placeholder is filled in
    // here. A message without the placeholder stays as it is.
    EXPECT_EQ(doc->Messages().Entries().back().text, app::ReplaceFirst(c.message, "<work>", work_.string()));
  }
}

// The entries take the archive's own name: Old.db in Renamed.VTZip becomes Renamed.db. Renaming an
// archive in the file system therefore renames the project inside it. An entry of another kind,
// here notes.txt, is skipped without failing the unpack.
TEST_F(ZippedProjectTest, UnpackingFiltersAndRenamesTheEntries) {
  const fs::path archive = projects_ / "Renamed.VTZip";
  ASSERT_TRUE(platform::WriteZipArchive(archive, {{"Old.VTProj", "definition"},
                                                  {"Old.db", "database"},
                                                  {"Old.Vsn", "snapshot"},
                                                  {"notes.txt", "never written"}}));
  struct Case {
    bool withDatabase, withSnapshot;
    std::vector<std::string> files;
  };
  // The definition is unpacked in each case, while the two flags choose the database and the
  // snapshot. The expected names stand in byte order, where capitals come before small letters:
  // .VTProj, .Vsn, .db.
  const Case cases[] = {{true, true, {"Renamed.VTProj", "Renamed.Vsn", "Renamed.db"}},
                        {true, false, {"Renamed.VTProj", "Renamed.db"}},
                        {false, false, {"Renamed.VTProj"}}};
  for (const Case& c : cases) {
    // A new document for each case brings an empty work folder, so files of the case before cannot
    // slip into the list.
    auto doc = MakeDocument();
    const fs::path work = WorkFolderOf(*doc);
    std::string projectPath;
    std::vector<std::string> unpacked;
    ASSERT_TRUE(
        UnpackZippedProject(*doc, archive.string(), projectPath, unpacked, c.withDatabase, c.withSnapshot));
    EXPECT_EQ(projectPath, (work / "Renamed.VTProj").string());
    EXPECT_EQ(FilesIn(work), c.files);
    EXPECT_EQ(unpacked.size(), c.files.size());
    EXPECT_EQ(Read(work / "Renamed.VTProj"), "definition");
  }
  EXPECT_TRUE(FilesIn(system_).empty()) << "the temp copy is deleted";
}

// The names would lead out of the work folder or into a folder below it, on systems with either
// kind of path separator or with drive letters. One such name must refuse the whole archive.
TEST_F(ZippedProjectTest, HostileArchivesAreRejectedBeforeAnythingChanges) {
  for (const char* hostile : {"../x.VTProj", "/etc/x.VTProj", "a/b.VTProj", "a\\b.db", "C:x.Vsn"}) {
    SCOPED_TRACE(hostile);
    const fs::path archive = projects_ / "Hostile.VTZip";
    // The good entry comes first, so the names must all be checked before the first entry is
    // written; otherwise the "kept" definition would already have been replaced by "fine".
    ASSERT_TRUE(platform::WriteZipArchive(archive, {{"Hostile.VTProj", "fine"}, {hostile, "evil"}}));
    auto doc = MakeDocument();
    const fs::path work = WorkFolderOf(*doc);
    Write(work / "Hostile.VTProj", "kept");
    std::string projectPath;
    std::vector<std::string> unpacked;
    // No snapshot is asked for, yet C:x.Vsn must still be refused: the name check also covers
    // entries that the flags would leave out.
    EXPECT_FALSE(UnpackZippedProject(*doc, archive.string(), projectPath, unpacked, true, false));
    EXPECT_TRUE(unpacked.empty());
    EXPECT_EQ(Read(work / "Hostile.VTProj"), "kept");
    EXPECT_EQ(FilesIn(work), std::vector<std::string>{"Hostile.VTProj"});
    // This is where "../x.VTProj" would land, and the next line looks for the folder that
    // "a/b.VTProj" would need.
    EXPECT_FALSE(fs::exists(work.parent_path() / "x.VTProj"));
    EXPECT_FALSE(fs::exists(work / "a"));
    ASSERT_EQ(prompt_->Messages().size(), 1u);
    EXPECT_EQ(prompt_->Messages()[0].text,
              app::ReplaceFirst(platform::GetResourceString(platform::kIdsCannotOpenForLoading), "%s",
                                archive.string()) +
                  " Its entry \"" + hostile + "\" is not a plain file name.");
  }
}

// A small archive whose entries inflate beyond the settings' limits: refused before anything
// is written, with the cause and the setting named, in the box and (batch mode) in the
// message list; nothing is left in the work folder or the temp folder.
TEST_F(ZippedProjectTest, EntriesOverTheUnpackLimitsAreRefusedWithTheirCause) {
  struct Case {
    const char* name;
    std::vector<platform::ZipEntry> entries;
    const char* cause;
  };
  const std::string threeMiB(3u << 20, '\0'); // a few KiB compressed
  // With limits of 2 MiB in total (2097152 bytes) and 1 MiB for the definition (1048576 bytes),
  // the first case breaks the total with one entry. The second is over both limits, and the
  // definition's own limit is the one named. In the third, 524288 and 1572865 bytes are each
  // within the limits but add up to 2097153, one byte too many.
  const Case cases[] = {
      {"database over the total",
       {{"Big.VTProj", "<Project/>"}, {"Big.db", threeMiB}},
       "Its entry \"Big.db\" declares 3145728 bytes, more than the limit of 2097152 bytes (setting "
       "MaxUnpackedProjectMB)."},
      {"definition over its own limit",
       {{"Big.VTProj", threeMiB}, {"Big.db", "database"}},
       "Its entry \"Big.VTProj\" declares 3145728 bytes, more than the limit of 1048576 bytes (setting "
       "MaxProjectFileMB)."},
      {"together over the total",
       {{"Big.VTProj", std::string(1u << 19, ' ')}, {"Big.db", std::string((3u << 19) + 1, 'x')}},
       "Its entry \"Big.db\" declares 1572865 bytes, which with the entries before it is more than the limit "
       "of 2097152 bytes for all of them (setting MaxUnpackedProjectMB)."},
  };
  for (const bool batch : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (batch ? ", batch" : ""));
      RunAsBatch(batch);
      AppSettings().Options.MaxUnpackedProjectMB = 2;
      AppSettings().Options.MaxProjectFileMB = 1;
      const fs::path archive = projects_ / "Big.VTZip";
      ASSERT_TRUE(platform::WriteZipArchive(archive, c.entries));
      // The packed archive stays far below both limits, so the refusal must come from the sizes
      // its entries unpack to and not from the size of the archive file.
      ASSERT_LT(fs::file_size(archive), 64u * 1024);
      auto doc = MakeDocument();
      std::string projectPath;
      std::vector<std::string> unpacked;
      EXPECT_FALSE(UnpackZippedProject(*doc, archive.string(), projectPath, unpacked, true, true));
      EXPECT_TRUE(unpacked.empty());
      EXPECT_TRUE(FilesIn(WorkFolderOf(*doc)).empty()) << "nothing unpacked is left";
      EXPECT_TRUE(FilesIn(system_).empty()) << "the temp copy is deleted";
      const std::string expected =
          app::ReplaceFirst(platform::GetResourceString(platform::kIdsCannotOpenForLoading), "%s",
                            archive.string()) +
          " " + c.cause;
      // The box appears once in both modes. Batch mode adds the same text to the message list and
      // does not replace the box.
      ASSERT_EQ(prompt_->Messages().size(), 1u);
      EXPECT_EQ(prompt_->Messages()[0].text, expected);
      const std::vector<MessageEntry> listed = doc->Messages().Entries();
      if (batch) {
        EXPECT_EQ(listed, (std::vector<MessageEntry>{{expected, -1}}));
      } else {
        EXPECT_TRUE(listed.empty()) << "the box alone outside batch mode";
      }
    }
  }
}

// Both limits are inclusive. The definition is exactly 1 MiB and the two entries together are
// exactly 2 MiB (2097152 bytes), while the test above shows that one byte more in total is
// refused.
TEST_F(ZippedProjectTest, EntriesWithinTheLimitsAreUnpacked) {
  AppSettings().Options.MaxUnpackedProjectMB = 2;
  AppSettings().Options.MaxProjectFileMB = 1;
  const fs::path archive = projects_ / "Fits.VTZip";
  ASSERT_TRUE(platform::WriteZipArchive(
      archive, {{"Fits.VTProj", std::string(1u << 20, ' ')}, {"Fits.db", std::string(1u << 20, 'x')}}));
  auto doc = MakeDocument();
  std::string projectPath;
  std::vector<std::string> unpacked;
  ASSERT_TRUE(UnpackZippedProject(*doc, archive.string(), projectPath, unpacked, true, true));
  EXPECT_EQ(FilesIn(WorkFolderOf(*doc)), (std::vector<std::string>{"Fits.VTProj", "Fits.db"}));
  EXPECT_TRUE(prompt_->Messages().empty());
}

// Two failures that return the same false but differ in what the user sees: an archive that can be
// read but has no definition shows no box, and a missing archive shows one.
TEST_F(ZippedProjectTest, AnArchiveWithoutDefinitionFailsQuietly) {
  const fs::path archive = projects_ / "Empty.VTZip";
  ASSERT_TRUE(platform::WriteZipArchive(archive, {{"Empty.db", "database"}}));
  auto doc = MakeDocument();
  std::string projectPath;
  std::vector<std::string> unpacked;
  EXPECT_FALSE(UnpackZippedProject(*doc, archive.string(), projectPath, unpacked, true, true));
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_FALSE(
      UnpackZippedProject(*doc, (projects_ / "Missing.VTZip").string(), projectPath, unpacked, true, true));
  // The count covers both calls, so the single box belongs to the missing archive.
  EXPECT_EQ(prompt_->Messages().size(), 1u);
}

// A batch run has no window: the box goes to standard error, and the run's message list
// (its summary and error file) must name the cause as well.
TEST_F(ZippedProjectTest, ABadArchiveIsNamedInTheMessageListOfABatchRun) {
  RunAsBatch(true);
  const fs::path bad = projects_ / "Bad.VTZip";
  Write(bad, "not a zip archive");
  const fs::path missing = projects_ / "Missing.VTZip";
  const auto format = [](int id, const fs::path& path) {
    return app::ReplaceFirst(platform::GetResourceString(id), "%s", path.string());
  };
  auto doc = MakeDocument();
  std::string projectPath;
  std::vector<std::string> unpacked;
  EXPECT_FALSE(UnpackZippedProject(*doc, bad.string(), projectPath, unpacked, true, true));
  EXPECT_FALSE(UnpackZippedProject(*doc, missing.string(), projectPath, unpacked, true, true));
  // Both unpacks use one document, so its list holds both causes in the order of the calls. A file
  // that is no archive and a file that does not exist get different texts.
  const std::vector<MessageEntry> expected = {{format(platform::kIdsCannotOpenForLoading, bad) +
                                                   " It is not a readable zip archive of project files.",
                                               -1},
                                              {format(platform::kIdsFileCannotBeOpened, missing), -1}};
  EXPECT_EQ(doc->Messages().Entries(), expected);
  ASSERT_EQ(prompt_->Messages().size(), 2u);
  EXPECT_EQ(prompt_->Messages()[0].text, expected[0].text);
  EXPECT_EQ(prompt_->Messages()[1].text, expected[1].text);
  EXPECT_TRUE(FilesIn(WorkFolderOf(*doc)).empty());
}

// A run that crashed while it had the zipped project open: its lock names its work folder,
// which holds the three work files of the project.
class StaleWorkFolderTest : public ZippedProjectTest {
 protected:
  // Builds what a crashed run leaves behind: a private folder with three work files, and a lock
  // that names both the folder and a process that has ended. Call it before LockedDocument, which
  // must find this lock in place.
  fs::path LeaveCrashedRun(const fs::path& folder) {
    fs::create_directories(folder);
    // The mode of a new folder depends on the process's umask, so it is set outright. A folder
    // that others may enter is not taken for recovery, as the last test shows.
    fs::permissions(folder, fs::perms::owner_all);
    Write(folder / "Sales.VTProj", "<Project/>");
    Write(folder / "Sales.db", "unsaved database");
    Write(folder / "Sales.Vsn", "unsaved snapshot");
    ProjectLockFile lock(archive_.string());
    // A process that was really started and has ended gives an id that belonged to a real holder.
    // Its start time is stored too, because the system may later give the same id to another
    // process.
    const platform::EndedProcess ended = platform::StartAndReapProcess();
    lock.ProcessId = ended.pid;
    lock.ProcessStart = ended.startTicks;
    lock.WorkFolder = folder.string();
    EXPECT_TRUE(lock.Write());
    return folder;
  }
  // Locking must succeed although a lock file already lies there: its holder has ended, so the
  // lock can be taken over. The unpack that follows then decides what to do with the folder the
  // old lock named.
  std::unique_ptr<CScriptDoc> LockedDocument() {
    auto doc = MakeDocument();
    doc->Location().SetZipped(true);
    EXPECT_TRUE(LockProject(*doc, archive_.string()));
    return doc;
  }

  // The archive's contents differ from those of the left work files ("archived" against
  // "unsaved"), so reading one file tells which source was used.
  StaleWorkFolderTest() {
    EXPECT_TRUE(
        platform::WriteZipArchive(archive_, {{"Sales.VTProj", "archived"}, {"Sales.db", "archived db"}}));
  }
  fs::path archive_ = projects_ / "Sales.VTZip";
  std::string projectPath_;
  std::vector<std::string> unpacked_;
};

// Answering yes must bring back the left files in place of the archive's contents.
TEST_F(StaleWorkFolderTest, WorkFilesOfAnEndedHolderAreOfferedForRecoveryOutsideBatchMode) {
  const fs::path left = LeaveCrashedRun(base_ / "VantrelZelt-Ab12Cd");
  auto doc = LockedDocument();
  // The answer is queued first because the question is asked, and answered, inside the unpack
  // call.
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  ASSERT_TRUE(UnpackZippedProject(*doc, archive_.string(), projectPath_, unpacked_, true, true));
  EXPECT_TRUE(doc->SaveState().WasRestored());
  const fs::path work = WorkFolderOf(*doc);
  EXPECT_EQ(projectPath_, (work / "Sales.VTProj").string());
  // The archive has only two entries, so a count of three shows that the files came from the left
  // folder.
  EXPECT_EQ(unpacked_.size(), 3u);
  EXPECT_EQ(Read(work / "Sales.db"), "unsaved database");
  EXPECT_FALSE(fs::exists(left)) << "the files moved into the document's own work folder";
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_NE(prompt_->Messages()[0].text.find("An unsaved version of 'Sales'"), std::string::npos);
}

// Uses the full open and not just the unpack, so it also covers the clean-up after a failure. The
// archive's definition is the plain word "archived", so the open fails once the archive has been
// read.
TEST_F(StaleWorkFolderTest, InBatchModeTheArchiveIsReadAndTheLeftFolderGoes) {
  RunAsBatch(true); // never asks
  const fs::path left = LeaveCrashedRun(base_ / "VantrelZelt-Ab12Cd");
  auto doc = MakeDocument();
  EXPECT_FALSE(OnOpenDocument(*doc, archive_.string())) << "the archive holds no real definition";
  EXPECT_FALSE(doc->SaveState().WasRestored());
  const auto messages = prompt_->Messages();
  EXPECT_TRUE(std::none_of(messages.begin(), messages.end(), [](const platform::PromptMessage& m) {
    return m.text.find("An unsaved version") != std::string::npos;
  }));
  EXPECT_FALSE(fs::exists(left));
  EXPECT_FALSE(fs::exists(projects_ / "Sales.~TProj"));
  EXPECT_TRUE(FilesIn(base_).empty()) << "the failed open removed its own work folder too";
}

// Each of the four folders misses one or more of the conditions for a left work folder: it is held
// by a living document, open to other users, outside the temp folder, or wrongly named. The unpack
// must then succeed from the archive and leave the named folder's files alone.
TEST_F(StaleWorkFolderTest, ALockNeverHandsOverAFolderThatIsNotALeftWorkFolder) {
  // A lock can be written by anyone who may write beside the project: the folder it names
  // is taken only when it is a private work folder of this user that nobody holds.
  auto live = MakeDocument();
  const fs::path held = WorkFolderOf(*live);
  const fs::path open = base_ / "VantrelZelt-Open01";
  const fs::path foreign = dir_.path() / "precious";
  const fs::path misnamed = base_ / "Other-Ab12Cd";
  for (const fs::path& folder : {held, open, foreign, misnamed}) {
    SCOPED_TRACE(folder.string());
    LeaveCrashedRun(folder);
    // This must follow LeaveCrashedRun, which sets the folder to owner-only access.
    if (folder == open) fs::permissions(folder, fs::perms(0755));
    {
      auto doc = LockedDocument();
      // A yes is waiting in case the question is asked, so a folder wrongly offered would be
      // restored and the checks below would fail.
      prompt_->QueueAnswer(platform::PromptAnswer::Yes);
      EXPECT_TRUE(UnpackZippedProject(*doc, archive_.string(), projectPath_, unpacked_, true, true));
      EXPECT_FALSE(doc->SaveState().WasRestored());
      EXPECT_EQ(Read(WorkFolderOf(*doc) / "Sales.VTProj"), "archived");
    }
    // The document has ended with the block above, so this also shows that its own clean-up did
    // not touch the named folder.
    EXPECT_EQ(Read(folder / "Sales.db"), "unsaved database");
  }
}

} // namespace
} // namespace vantrel::testing
