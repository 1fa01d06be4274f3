/*
 * Closes projects built by the zipped project fixture and checks what is left on disk and in the
 * document. A closing test writes the files, points the project's connect string at a database,
 * closes, and then compares folders, recorded database calls and document state. The connect
 * string decides which database is at stake: a temporary one in the work folder goes, others stay.
 * The last test needs no document and takes a lock file through writing, reading, the ownership
 * check and deletion.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/document/project_lock_file.h"
#include "tests/app/document/zipped_project_fixture.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

class CloseProjectTest : public ZippedProjectTest {};

TEST_F(CloseProjectTest, ClosingAZippedProjectReleasesDatabaseLockAndWorkFiles) {
  auto doc = ZippedProject("Sales", true);
  const fs::path temporary = work_ / "Temp0042x.db";
  Write(temporary, "temporary database");
  doc->projectSettings.ZELTODBCConnect = "ODBC;Driver=SQLite3;Database=" + temporary.string() + ";";
  doc->databaseMovePending = true; // the database never got the project's name
  database_->connected = true;
  ASSERT_TRUE(ProjectLockFile(doc->pathName).Write());

  doc->CloseProject();

  // The list is compared whole, so a further recorded call, or this one made twice, fails the
  // test.
  EXPECT_EQ(database_->calls, std::vector<std::string>{"settle overrides"});
  EXPECT_FALSE(database_->connected);
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_FALSE(fs::exists(work_ / "Sales.VTProj"));
  EXPECT_FALSE(fs::exists(work_ / "Sales.Vsn"));
  EXPECT_FALSE(fs::exists(projects_ / "Sales.~TProj"));
  EXPECT_EQ(items_->count, 0);
  EXPECT_EQ(doc->GetProjectState(), kStateEmpty);
  EXPECT_EQ(doc->title, "");
}

TEST_F(CloseProjectTest, OnlyATemporaryDatabaseIsEverDeleted) {
  fs::create_directories(dir_.path() / "shared");
  struct Case {
    const char* name;
    fs::path database;
  };
  // The first database has the project's own name. The second has a Temp name like the deletable
  // one but lies in another folder. With the pending flag on for both, neither the flag alone nor
  // the flag with the name may lead to deletion.
  const Case cases[] = {
      {"the project's own database", projects_ / "Sales.db"},
      {"a database outside the project and temp folders", dir_.path() / "shared" / "Temp0001x.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing empties the document, so each case starts with a new one.
    auto doc = ZippedProject("Sales", true);
    Write(c.database, "keep");
    doc->projectSettings.ZELTODBCConnect = "ODBC;Driver=SQLite3;Database=" + c.database.string() + ";";
    doc->databaseMovePending = true; // e.g. left on by a failed Save As
    database_->connected = true;
    doc->CloseProject();
    EXPECT_EQ(Read(c.database), "keep");
    // The unpacked definition still goes, which shows that the close did its tidying and spared
    // just the database.
    EXPECT_FALSE(fs::exists(work_ / "Sales.VTProj"));
  }
}

TEST_F(CloseProjectTest, APlainProjectKeepsItsFiles) {
  auto doc = MakeDocument();
  doc->pathName = (projects_ / "Plain.VTProj").string();
  doc->projectName = "Plain";
  Write(projects_ / "Plain.VTProj", "definition");
  Write(projects_ / "Plain.db", "database");
  doc->projectSettings.ZELTODBCConnect =
      "ODBC;Driver=SQLite3;Database=" + (projects_ / "Plain.db").string() + ";";
  ASSERT_TRUE(ProjectLockFile(doc->pathName).Write());
  doc->OnCloseDocument();
  EXPECT_EQ(shell_->paneReleases, 1);
  // The lock written above is not in the expected list, so closing has to remove it and leave the
  // definition and the database.
  EXPECT_EQ(FilesIn(projects_), (std::vector<std::string>{"Plain.VTProj", "Plain.db"}));
}

TEST_F(CloseProjectTest, AStaleLockOfTheSameUserDoesNotBlockButAnotherUsersLockDoes) {
  const std::string project = (projects_ / "Sales.VTProj").string();
  ProjectLockFile lock(project);
  ASSERT_TRUE(lock.Write());
  EXPECT_EQ(lock.path, (projects_ / "Sales.~TProj").string());
  ProjectLockFile read(project);
  // Emptied so that the match below can come only from what Read takes out of the file.
  read.Author.clear();
  ASSERT_TRUE(read.Read());
  EXPECT_EQ(read.Author, lock.Author);
  EXPECT_EQ(read.Machine, lock.Machine);
  EXPECT_FALSE(IsProjectLockedByOther(project)) << "a crash's lock of this user on this machine";

  using Holder = std::pair<std::string, std::string>;
  // Each pair differs from the current holder in one field, so a different author or a different
  // machine is enough to block.
  for (const auto& [author, machine] :
       {Holder{"someone-else", lock.Machine}, Holder{lock.Author, "other-host"}}) {
    ProjectLockFile other(project);
    other.Author = author;
    other.Machine = machine;
    ASSERT_TRUE(other.Write());
    std::string holder;
    EXPECT_TRUE(IsProjectLockedByOther(project, &holder));
    // The holder is reported by author alone: for the second pair that is this user's own name, on
    // the other machine.
    EXPECT_EQ(holder, author);
  }
  Write(projects_ / "Sales.~TProj", "not xml <");
  EXPECT_FALSE(IsProjectLockedByOther(project)) << "an unreadable lock does not block";
  // All lock objects here share one path, so this deletes the unreadable text written last.
  EXPECT_TRUE(lock.Delete());
  EXPECT_FALSE(lock.Exists());
}

} // namespace
} // namespace vantrel::testing
