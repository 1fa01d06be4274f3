// The main job end to end: the built program started without a display on a small example
// project, as a scheduler starts it. Needs the whole chain: new project, Read Data, forecast,
// batch override step, outputs, save and exit.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/zip/zip_archive.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// What one start of the program gave.
struct ProgramRun {
  int exitStatus = -1; // -1 when it did not exit (a signal ended it)
  int signal = 0;      // the signal that ended it
  std::string out;     // standard output
  std::string errors;  // standard error
};

// Runs the shell command with its standard output and error read through pipes, which a
// file size limit does not reach; the limit (bytes), when given, is set in the child before
// exec, so only the command runs under it.
ProgramRun RunCommand(const std::string& command, std::optional<rlim_t> fileSizeLimit) {
  int outPipe[2];
  int errorPipe[2];
  if (pipe(outPipe) != 0 || pipe(errorPipe) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errorPipe[1], STDERR_FILENO);
    for (const int fd : {outPipe[0], outPipe[1], errorPipe[0], errorPipe[1]}) close(fd);
    if (fileSizeLimit) {
      const rlimit limit{*fileSizeLimit, *fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(outPipe[1]);
  close(errorPipe[1]);
  ProgramRun run;
  pollfd streams[2] = {{outPipe[0], POLLIN, 0}, {errorPipe[0], POLLIN, 0}};
  std::string* texts[2] = {&run.out, &run.errors};
  for (int open = 2; open > 0;) {
    if (poll(streams, 2, -1) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t count = read(streams[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        close(streams[i].fd);
        streams[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return run;
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

// How the program is started on the example project.
struct ProgramStart {
  std::string input = "demand.csv";
  std::string outputFolder; // empty: <dir>/out
  std::string tempFolder;   // empty: <dir>/tmp
  std::optional<rlim_t> fileSizeLimit;
};

// Two regions with two products each, 36 months: a trend, a seasonal and two level series.
void WriteExample(const std::filesystem::path& path) {
  std::ofstream out(path);
  out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= 36; ++m) out << ",M" << m;
  out << '\n';
  const char* rows[] = {"North,P1", "North,P2", "South,P3", "South,P4"};
  for (int r = 0; r < 4; ++r) {
    out << rows[r] << ",item " << r << ",2021,1,12,12";
    for (int m = 0; m < 36; ++m) {
      const int value = r == 0   ? 100 + 3 * m
                        : r == 1 ? 200 + (m % 12 < 6 ? 40 : -40)
                                 : 50 + r * 10 + (m * 7) % 5;
      out << ',' << value;
    }
    out << '\n';
  }
}

class MainJobTest : public ::testing::Test {
 protected:
  MainJobTest() {
    for (const char* folder : {"docs", "common", "input", "out", "tmp"})
      std::filesystem::create_directories(dir_.path() / folder);
    WriteExample(dir_.path() / "input" / "demand.csv");
  }
  // Starts the program on the example project without a display, in its own folders; the
  // exit status, what it printed kept in run_.
  int Run(const ProgramStart& start) {
    const std::string output =
        start.outputFolder.empty() ? (dir_.path() / "out").string() : start.outputFolder;
    const std::string temp = start.tempFolder.empty() ? (dir_.path() / "tmp").string() : start.tempFolder;
    const std::string command =
        "cd '" + dir_.path().string() + "' && exec env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" + temp +
        "' XDG_DOCUMENTS_DIR='" + (dir_.path() / "docs").string() + "' VANTREL_COMMON_DOCS='" +
        (dir_.path() / "common").string() +
        "' '" VANTREL_ZELT_PATH "' Demand /NEWPROJ /INPUTDS=" + start.input +
        " '/INPUTDIR=" + (dir_.path() / "input").string() + "' '/OUTPUTDIR=" + output + "' /B";
    run_ = RunCommand(command, start.fileSizeLimit);
    return run_.exitStatus;
  }
  int Run(const std::string& input) {
    ProgramStart start;
    start.input = input;
    return Run(start);
  }
  // Both streams, for failure reports.
  std::string Printed() const { return "stdout:\n" + run_.out + "\nstderr:\n" + run_.errors; }
  std::filesystem::path SavedProject() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() / "common")) {
      if (entry.path().filename() == "Demand.VTZip" || entry.path().filename() == "Demand.VTProj")
        return entry.path();
    }
    return {};
  }
  // The project database packed into the saved project, written out beside it; empty
  // when the project holds none.
  std::filesystem::path UnpackDatabase(const std::filesystem::path& project) const {
    platform::ZipReader reader(project);
    const std::vector<std::string>& names = reader.EntryNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::filesystem::path target = dir_.path() / "Demand.db";
      if (names[i] == "Demand.db" && reader.ExtractEntry(i, target)) return target;
    }
    return {};
  }
  platform::TempDir dir_;
  ProgramRun run_;
};

TEST_F(MainJobTest, BatchRunReadsForecastsSavesAndReportsSuccess) {
  std::ofstream(dir_.path() / "out" / "VntU.log") << "0";
  ASSERT_EQ(Run("demand.csv"), 0) << Printed();
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), "1");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
  const std::filesystem::path saved = SavedProject();
  ASSERT_FALSE(saved.empty()) << "the project is saved";
  EXPECT_GT(std::filesystem::file_size(saved), 0u);
  // Four end items and two region groups forecast, none failed.
  EXPECT_NE(run_.out.find("Items read: 6, forecast: 6, failed: 0"), std::string::npos) << Printed();
  EXPECT_EQ(run_.errors, "") << "a successful run prints no error";
}

TEST_F(MainJobTest, SavedProjectHoldsItsProjectDatabaseWithTheForecasts) {
  ASSERT_EQ(Run("demand.csv"), 0) << Printed();
  const std::filesystem::path database = UnpackDatabase(SavedProject());
  ASSERT_FALSE(database.empty()) << "the saved project packs Demand.db";
  // The temporary database the read made was moved to the project's name, not copied.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() / "tmp")) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.rfind("Temp", 0) == 0 && entry.path().extension() == ".db") << entry.path();
  }
  const std::string connect = data::BuildSqliteConnectString(database.string(), "", 2);
  if (connect.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  platform::OdbcConnection connection;
  ASSERT_TRUE(data::OpenDatabaseConnection(connection, connect).IsOpen());
  const auto count = [&](const std::string& sql) { return data::QueryIntValue(connection, sql); };
  // Four end items; North/P1's history is 100 + 3m for m = 0 .. 35: 36 x 100 + 3 x 630.
  EXPECT_EQ(count("SELECT COUNT(*) FROM ZELT_Items"), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM ZELT_History"), 4 * 36);
  EXPECT_EQ(count("SELECT SUM(h.Hist_Value) FROM ZELT_History h, ZELT_Items i WHERE h.ItemId = i.ItemId AND "
                  "i.ItemId0 = 'North' AND i.ItemId1 = 'P1'"),
            5490);
  // Twelve months ahead (the default horizon) from the origin December 2023, for each item.
  EXPECT_EQ(count("SELECT COUNT(*) FROM ZELT_View_Forecasts"), 4 * 12);
  EXPECT_EQ(count("SELECT COUNT(*) FROM ZELT_View_Forecasts WHERE Origin_Year = 2023 AND Origin_Period = 12 "
                  "AND Lead_Time BETWEEN 1 AND 12 AND FC_Value IS NOT NULL"),
            4 * 12);
  // The trend item keeps rising beyond its last value, 205.
  EXPECT_EQ(count("SELECT COUNT(*) FROM ZELT_View_Forecasts WHERE ItemId1 = 'P1' AND FC_Value > 205"), 12);
}

TEST_F(MainJobTest, MissingInputGivesTheFailureStatusAndLogZero) {
  std::ofstream(dir_.path() / "out" / "OUTPUT.RDY") << "";
  EXPECT_EQ(Run("missing.csv"), 1);
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), "0");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
  EXPECT_TRUE(SavedProject().empty());
  EXPECT_NE(run_.errors.find("missing.csv"), std::string::npos) << Printed();
}

// A run that fails exits with 1 (never by a signal) and says why on standard error: every
// message of the run, its causes among them. The batch log says "0" where it can be written.
struct FailureCase {
  const char* name;
  std::function<ProgramStart(const std::filesystem::path& dir)> start;
  std::vector<std::string> causes; // texts standard error holds
  bool logWritten;                 // <dir>/out/VntU.log holds "0"
};

class FailedRun : public MainJobTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedRun, ExitsWithOneAndNamesItsCauseOnStandardError) {
  std::ofstream(dir_.path() / "plain.txt") << "a file, not a folder";
  EXPECT_EQ(Run(GetParam().start(dir_.path())), 1) << Printed();
  EXPECT_EQ(run_.signal, 0) << Printed();
  EXPECT_EQ(run_.errors.rfind("The batch run failed:\n", 0), 0u) << Printed();
  for (const std::string& cause : GetParam().causes)
    EXPECT_NE(run_.errors.find(cause), std::string::npos) << cause;
  EXPECT_NE(run_.out.find("the batch run failed"), std::string::npos) << Printed();
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), GetParam().logWritten ? "0" : "");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
}

INSTANTIATE_TEST_SUITE_P(
    All, FailedRun,
    ::testing::Values(
        // Status files that cannot be written, by a cause that holds for root too.
        FailureCase{"OutputFolderIsAFile",
                    [](const std::filesystem::path& dir) {
                      ProgramStart start;
                      start.outputFolder = (dir / "plain.txt").string();
                      return start;
                    },
                    {"plain.txt/VntU.log cannot be written: Not a directory."},
                    false},
        FailureCase{"OutputFolderBelowAFile",
                    [](const std::filesystem::path& dir) {
                      ProgramStart start;
                      start.outputFolder = (dir / "plain.txt" / "out").string();
                      return start;
                    },
                    {"plain.txt/out/VntU.log cannot be written: Not a directory."},
                    false},
        // Past the file size limit a write fails with EFBIG instead of killing the program.
        FailureCase{"NoFileMayGrow",
                    [](const std::filesystem::path&) {
                      ProgramStart start;
                      start.fileSizeLimit = 0;
                      return start;
                    },
                    {"VntU.log cannot be written: File too large."},
                    false},
        FailureCase{"TheDatabaseOutgrowsTheFileSizeLimit",
                    [](const std::filesystem::path&) {
                      ProgramStart start;
                      start.fileSizeLimit = 64 * 1024;
                      return start;
                    },
                    {"project database"},
                    true},
        // A temp folder that cannot take the project's work files.
        FailureCase{"TempFolderIsAFile",
                    [](const std::filesystem::path& dir) {
                      ProgramStart start;
                      start.tempFolder = (dir / "plain.txt").string();
                      return start;
                    },
                    {"plain.txt/", "Not a directory"},
                    true},
        // The fatal error of a read names what stopped it.
        FailureCase{
            "NoUsableData",
            [](const std::filesystem::path& dir) {
              std::ofstream(dir / "input" / "empty.csv") << "";
              ProgramStart start;
              start.input = "empty.csv";
              return start;
            },
            {"The automatic run was stopped by a fatal error: No data usable for forecasting was found."},
            true}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace vantrel
