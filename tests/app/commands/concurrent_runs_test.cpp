// Batch runs of the built program side by side, as schedulers start them: every run works
// in a private work folder of its own under the shared temp folder, a project that another
// run has open is refused, and nothing (work folder, lock file) is left when a run ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/document/state/project_lock_file.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/system/user_account.h"
#include "platform/xml/xml_document.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/commands/batch_job_fixture.h"
#include "tests/platform/process/ended_process.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// One run's own folders: settings and projects (docs, common), input and output, and the
// files its output streams and exit status go to.
struct RunFolders {
  fs::path root;
  fs::path Projects() const { return root / "common" / "Vantrel" / "Vantrel Zelt v14" / "Projects"; }
  fs::path Out() const { return root / "out"; }
  std::string Stdout() const { return ReadFile(root / "stdout.txt"); }
  std::string Stderr() const { return ReadFile(root / "stderr.txt"); }
  std::string Log() const { return ReadFile(Out() / "VntU.log"); }
  int Status() const { return std::atoi(ReadFile(root / "status.txt").c_str()); }
};

class ConcurrentRunsTest : public ::testing::Test {
 protected:
  ConcurrentRunsTest() { fs::create_directories(Temp()); }

  fs::path Temp() const { return dir_.path() / "tmp"; }

  // Folders for one run; runs given the same name share their settings and projects.
  RunFolders Folders(const std::string& name, int offset) {
    const RunFolders run{dir_.path() / name};
    for (const char* folder : {"docs", "common", "input", "out"}) fs::create_directories(run.root / folder);
    WriteExampleDemand(run.root / "input" / "demand.csv", offset);
    return run;
  }

  // The shell command of one run: no display, the shared temp folder, the run's folders.
  std::string Command(const RunFolders& run, const fs::path& output, const std::string& switches,
                      const fs::path& temp) const {
    const RunFolders out{output};
    fs::create_directories(out.Out());
    return "cd '" + run.root.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" + temp.string() +
           "' XDG_DOCUMENTS_DIR='" + (run.root / "docs").string() + "' VANTREL_COMMON_DOCS='" +
           (run.root / "common").string() + "' '" VANTREL_ZELT_PATH "' Demand " + switches +
           " '/OUTPUTDIR=" + out.Out().string() + "' /B > '" + (output / "stdout.txt").string() + "' 2> '" +
           (output / "stderr.txt").string() + "'; echo $? > '" + (output / "status.txt").string() + "'";
  }
  std::string NewProject(const RunFolders& run) const {
    return "/NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" + (run.root / "input").string() + "'";
  }

  // Starts the commands at the same instant and waits for all of them.
  static void RunTogether(const std::vector<std::string>& commands) {
    std::string line;
    for (const std::string& command : commands) line += "(" + command + ") & ";
    line += "wait";
    ASSERT_EQ(std::system(line.c_str()), 0);
  }

  // What a run left in the temp folder (its work folder and files would be there).
  std::vector<std::string> LeftInTemp(const fs::path& temp) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp)) names.push_back(entry.path().filename().string());
    return names;
  }

  // A file of the saved project, written out into the run's folder; empty when the archive
  // lacks it.
  static fs::path Unpack(const RunFolders& run, const std::string& name) {
    platform::ZipReader reader(run.Projects() / "Demand.VTZip");
    const std::vector<std::string>& names = reader.EntryNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const fs::path target = run.root / ("unpacked-" + name);
      if (names[i] == name && reader.ExtractEntry(i, target)) return target;
    }
    return {};
  }

  // The history the saved project's database holds for North/P1: its row count and sum;
  // {-1, -1} when the database cannot be read.
  static std::pair<int, int> SavedHistoryOfNorthP1(const RunFolders& run) {
    const fs::path database = Unpack(run, "Demand.db");
    if (database.empty()) return {-1, -1};
    const std::string connect = data::BuildSqliteConnectString(database.string(), "", 2);
    platform::OdbcConnection connection;
    if (connect.empty() || !data::OpenDatabaseConnection(connection, connect).IsOpen()) return {-1, -1};
    const std::string where =
        " FROM ZELT_History h, ZELT_Items i WHERE h.ItemId = i.ItemId AND i.ItemId0 = 'North' AND "
        "i.ItemId1 = 'P1'";
    return {data::QueryIntValue(connection, "SELECT COUNT(*)" + where),
            data::QueryIntValue(connection, "SELECT SUM(h.Hist_Value)" + where)};
  }

  void SetUp() override {
    if (data::BuildSqliteConnectString((dir_.path() / "probe.db").string(), "", 2).empty())
      GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  }

  platform::TempDir dir_;
};

TEST_F(ConcurrentRunsTest, SameNamedProjectsInTwoFoldersEachSaveTheirOwnHistory) {
  const RunFolders first = Folders("first", 0);
  const RunFolders second = Folders("second", 1000);
  RunTogether({Command(first, first.root, NewProject(first), Temp()),
               Command(second, second.root, NewProject(second), Temp())});

  for (const RunFolders* run : {&first, &second}) {
    SCOPED_TRACE(run->root.filename().string());
    EXPECT_EQ(run->Status(), 0) << run->Stdout() << run->Stderr();
    EXPECT_EQ(run->Log(), "1");
    EXPECT_FALSE(fs::exists(run->Projects() / "Demand.~TProj"));
  }
  // North/P1: 36 months of 100 + 3m (sum 3600 + 3 x 630), the second raised by 1000 each.
  EXPECT_EQ(SavedHistoryOfNorthP1(first), std::make_pair(36, 5490));
  EXPECT_EQ(SavedHistoryOfNorthP1(second), std::make_pair(36, 5490 + 36 * 1000));
  EXPECT_EQ(LeftInTemp(Temp()), std::vector<std::string>{}) << "both work folders are gone";
}

TEST_F(ConcurrentRunsTest, OfTwoRunsOfOneProjectOneSavesAndTheOtherIsRefused) {
  const RunFolders project = Folders("project", 0);
  const fs::path outputs[] = {dir_.path() / "run1", dir_.path() / "run2"};
  RunTogether({Command(project, outputs[0], NewProject(project), Temp()),
               Command(project, outputs[1], NewProject(project), Temp())});

  const RunFolders runs[] = {{outputs[0]}, {outputs[1]}};
  const int winner = runs[0].Status() == 0 ? 0 : 1;
  const RunFolders& won = runs[winner];
  const RunFolders& refused = runs[1 - winner];
  EXPECT_EQ(won.Status(), 0) << won.Stdout() << won.Stderr();
  EXPECT_EQ(won.Log(), "1");
  EXPECT_EQ(refused.Status(), 1) << refused.Stdout() << refused.Stderr();
  EXPECT_EQ(refused.Log(), "0");
  const std::string refusal = "The project Demand cannot be opened because it is in use by " +
                              platform::GetCurrentUserName() + " (process ";
  EXPECT_NE(refused.Stderr().find("  " + refusal), std::string::npos)
      << "in the run's message list: " << refused.Stderr();

  EXPECT_EQ(SavedHistoryOfNorthP1(project), std::make_pair(36, 5490)) << "the saved project is whole";
  EXPECT_FALSE(fs::exists(project.Projects() / "Demand.~TProj"));
  EXPECT_EQ(LeftInTemp(Temp()), std::vector<std::string>{});
}

TEST_F(ConcurrentRunsTest, NoWorkFolderOrLockIsLeftAfterASuccessfulOrAFailedRun) {
  const RunFolders project = Folders("project", 0);
  struct Case {
    const char* name;
    std::string switches;
    int status;
  };
  const Case cases[] = {
      {"a run that saves", NewProject(project), 0},
      {"a run whose input is missing",
       "/NEWPROJ /INPUTDS=missing.csv '/INPUTDIR=" + (project.root / "input").string() + "'", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunTogether({Command(project, project.root, c.switches, Temp())});
    EXPECT_EQ(project.Status(), c.status) << project.Stdout() << project.Stderr();
    EXPECT_EQ(LeftInTemp(Temp()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(project.Projects() / "Demand.~TProj"));
  }
}

TEST_F(ConcurrentRunsTest, ALiveHoldersLockRefusesARunAndADeadHoldersLockIsTakenOver) {
  const RunFolders project = Folders("project", 0);
  fs::create_directories(project.Projects());
  const std::string archive = (project.Projects() / "Demand.VTZip").string();
  {
    // This test process has the project open.
    ProjectLock live;
    ASSERT_EQ(live.Acquire(archive, {}), ProjectLock::Result::Acquired);
    RunTogether({Command(project, project.root, NewProject(project), Temp())});
    EXPECT_EQ(project.Status(), 1);
    EXPECT_EQ(project.Log(), "0");
    EXPECT_NE(project.Stderr().find("in use by " + platform::GetCurrentUserName() + " (process " +
                                    std::to_string(getpid()) + " on " + platform::GetShortHostName() + ")"),
              std::string::npos)
        << project.Stderr();
    EXPECT_TRUE(live.Covers(archive)) << "the holder's lock stays";
  }
  // A run that was killed: its lock and its work folder with the project's files are left.
  const fs::path left = Temp() / "VantrelZelt-Ab12Cd";
  fs::create_directory(left);
  fs::permissions(left, fs::perms::owner_all);
  for (const char* file : {"Demand.VTProj", "Demand.db", "Demand.Vsn"}) std::ofstream(left / file) << "left";
  ProjectLockFile dead(archive);
  const platform::EndedProcess ended = platform::StartAndReapProcess();
  dead.ProcessId = ended.pid;
  dead.ProcessStart = ended.startTicks;
  dead.WorkFolder = left.string();
  ASSERT_TRUE(dead.Write());

  RunTogether({Command(project, project.root, NewProject(project), Temp())});
  EXPECT_EQ(project.Status(), 0) << project.Stdout() << project.Stderr();
  EXPECT_EQ(project.Log(), "1");
  EXPECT_EQ(SavedHistoryOfNorthP1(project), std::make_pair(36, 5490));
  EXPECT_FALSE(fs::exists(project.Projects() / "Demand.~TProj"));
  EXPECT_EQ(LeftInTemp(Temp()), std::vector<std::string>{}) << "the dead run's work folder went too";
}

TEST_F(ConcurrentRunsTest, ASecondRunOfASavedProjectOpensItsOwnDatabase) {
  const RunFolders project = Folders("project", 0);
  RunTogether({Command(project, project.root, NewProject(project), Temp())});
  ASSERT_EQ(project.Status(), 0) << project.Stdout() << project.Stderr();

  // The saved definition names the database that travels with it, not the run's temp folder.
  const fs::path definition = Unpack(project, "Demand.VTProj");
  pugi::xml_document xml;
  ASSERT_TRUE(platform::xml::LoadFile(xml, definition));
  const std::string stored = xml.child("Project").child("System").attribute("ZELTODBCConnect").as_string();
  EXPECT_EQ(data::GetSqliteDbFile(stored), "Demand.db") << stored;
  EXPECT_EQ(stored.find(Temp().string()), std::string::npos);

  // The second run opens the saved project with a temp folder of its own, where it unpacks
  // the project and finds its database.
  const fs::path otherTemp = dir_.path() / "tmp2";
  fs::create_directories(otherTemp);
  const fs::path second = dir_.path() / "second";
  RunTogether({Command(project, second, "", otherTemp)});
  const RunFolders run{second};
  EXPECT_NE(run.Stdout().find("Opening " + (project.Projects() / "Demand.VTZip").string()),
            std::string::npos);
  EXPECT_NE(run.Stdout().find("Reading data..."), std::string::npos) << "loaded with its database\n"
                                                                     << run.Stdout() << run.Stderr();
  EXPECT_EQ(LeftInTemp(Temp()), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(project.Projects() / "Demand.~TProj")) << "the open's lock went with the run";
  EXPECT_EQ(LeftInTemp(otherTemp), std::vector<std::string>{});
  EXPECT_EQ(SavedHistoryOfNorthP1(project), std::make_pair(36, 5490));
}

} // namespace
} // namespace vantrel
