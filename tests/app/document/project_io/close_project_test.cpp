/*
 * Closes zipped and plain projects and checks what is left on disk, in the database and in the
 * document. The tests point a document at database files through its connect string, close it and
 * then look at the folders. A zipped project's work files go with the close, and so does a
 * temporary database lying among them, while databases elsewhere and a plain project's files stay.
 */
#include "app/document/project_io/close_project.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/document/project_io/project_open.h"
#include "tests/app/document/zipped_project_fixture.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

class CloseProjectTest : public ZippedProjectTest {};

TEST_F(CloseProjectTest, ClosingAZippedProjectReleasesDatabaseLockAndWorkFiles) {
  auto doc = ZippedProject("Sales", true);
  // The file lies in the work folder and the move is still pending, the combination in which
  // closing deletes the database.
  const fs::path temporary = work_ / "Temp0042x.db";
  Write(temporary, "temporary database");
  doc->ProjectSettings().ZELTODBCConnect = "ODBC;Driver=SQLite3;Database=" + temporary.string() + ";";
  doc->SaveState().SetDatabaseMovePending(true); // the database never got the project's name
  database_->connected = true;
  ASSERT_TRUE(LockProject(*doc, doc->Location().PathName()));
  // The lock file has to exist first, or its absence after the close would prove nothing.
  ASSERT_TRUE(fs::exists(projects_ / "Sales.~TProj"));

  CloseProject(*doc);

  EXPECT_EQ(database_->calls, std::vector<std::string>{"settle overrides"});
  EXPECT_FALSE(database_->connected);
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_FALSE(fs::exists(work_)) << "the work folder goes with its files";
  EXPECT_FALSE(fs::exists(projects_ / "Sales.~TProj"));
  EXPECT_EQ(items_->count, 0);
  EXPECT_EQ(doc->GetProjectState(), kStateEmpty);
  EXPECT_EQ(doc->Location().Title(), "");
}

TEST_F(CloseProjectTest, OnlyATemporaryDatabaseIsEverDeleted) {
  fs::create_directories(dir_.path() / "shared");
  struct Case {
    const char* name;
    fs::path database;
  };
  // The second file is named like a temporary database, so a check of the name alone would delete
  // it.
  const Case cases[] = {
      {"the project's own database", projects_ / "Sales.db"},
      {"a database outside the project and temp folders", dir_.path() / "shared" / "Temp0001x.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = ZippedProject("Sales", true);
    Write(c.database, "keep");
    doc->ProjectSettings().ZELTODBCConnect = "ODBC;Driver=SQLite3;Database=" + c.database.string() + ";";
    doc->SaveState().SetDatabaseMovePending(true); // e.g. left on by a failed Save As
    database_->connected = true;
    CloseProject(*doc);
    EXPECT_EQ(Read(c.database), "keep");
    // Keeping the database does not keep the unpacked definition.
    EXPECT_FALSE(fs::exists(work_ / "Sales.VTProj"));
  }
}

TEST_F(CloseProjectTest, APlainProjectKeepsItsFiles) {
  auto doc = MakeDocument();
  doc->Location().SetPathName((projects_ / "Plain.VTProj").string());
  doc->Location().NameProject("Plain");
  Write(projects_ / "Plain.VTProj", "definition");
  Write(projects_ / "Plain.db", "database");
  doc->ProjectSettings().ZELTODBCConnect =
      "ODBC;Driver=SQLite3;Database=" + (projects_ / "Plain.db").string() + ";";
  ASSERT_TRUE(LockProject(*doc, doc->Location().PathName()));
  OnCloseDocument(*doc);
  EXPECT_EQ(frame_->paneReleases, 1);
  // The exact listing also shows that the lock file taken above is gone.
  EXPECT_EQ(FilesIn(projects_), (std::vector<std::string>{"Plain.VTProj", "Plain.db"}));
}

} // namespace
} // namespace vantrel::testing
