// Batch runs of the built program, as a scheduler starts them: without a display, in a folder
// of the test's own with its documents, common documents, input, output and temporary
// folders. Standard output and standard error are read through pipes, kept apart for the
// test to read.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/version/file_version.h"
#include "platform/zip/zip_archive.h"
#include "tests/platform/shared_setup.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The example demand: two regions with two products each, `months` months from January
// 2021 (36 by default): a trend, a seasonal and two level series, every value raised by
// `offset` (so that projects written with different offsets have histories of their own).
// North/P1 is 100 + 3m + offset for m = 0 .. months - 1.
inline void WriteExampleDemand(const std::filesystem::path& path, int offset = 0, int months = 36) {
  std::ofstream out(path);
  out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= months; ++m) out << ",M" << m;
  out << '\n';
  const char* rows[] = {"North,P1", "North,P2", "South,P3", "South,P4"};
  for (int r = 0; r < 4; ++r) {
    out << rows[r] << ",item " << r << ",2021,1,12,12";
    for (int m = 0; m < months; ++m) {
      const int value = r == 0   ? 100 + 3 * m
                        : r == 1 ? 200 + (m % 12 < 6 ? 40 : -40)
                                 : 50 + r * 10 + (m * 7) % 5;
      out << ',' << value + offset;
    }
    out << '\n';
  }
}

// How often `part` occurs in `text`.
inline int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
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
inline ProgramRun RunCommand(const std::string& command, std::optional<rlim_t> fileSizeLimit) {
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

// Runs the Python script with Debian's interpreter (where python3-openpyxl installs) on the
// file; the script is saved as `name` in the folder above the file's. A file without such a
// folder (the path of a project an earlier step failed to save is empty) runs nothing, so the
// script never lands in the working folder.
inline ProgramRun RunPythonOn(const std::string& script, const std::string& name,
                              const std::filesystem::path& file) {
  const std::filesystem::path scriptFile = file.parent_path().parent_path() / name;
  if (!file.is_absolute() || !scriptFile.parent_path().has_relative_path()) {
    ProgramRun refused;
    refused.errors = "no folder to run " + name + " in for the file '" + file.string() + "'";
    return refused;
  }
  std::ofstream(scriptFile) << script;
  return RunCommand("/usr/bin/python3 '" + scriptFile.string() + "' '" + file.string() + "'", std::nullopt);
}

// How the program is started: by default "Demand /NEWPROJ /INPUTDS=<input> /INPUTDIR=...
// /OUTPUTDIR=... /B".
struct ProgramStart {
  std::string input = "demand.csv";
  std::string outputFolder; // empty: <dir>/out
  std::string tempFolder;   // empty: <dir>/tmp
  std::optional<rlim_t> fileSizeLimit;
  std::string environment; // further NAME='value' settings
  std::string arguments;   // when given, the program's arguments instead (quoted as given)
};

class BatchJobTest : public ::testing::Test {
 protected:
  BatchJobTest() {
    for (const char* folder : {"docs", "common", "input", "out", "tmp"})
      std::filesystem::create_directories(dir_.path() / folder);
  }

  // Starts the program without a display, in the test's folders; the exit status (-1 when a
  // signal ended it), what it printed kept in run_.
  int Run(const ProgramStart& start) {
    const std::string output = start.outputFolder.empty() ? Out().string() : start.outputFolder;
    const std::string temp = start.tempFolder.empty() ? (dir_.path() / "tmp").string() : start.tempFolder;
    const std::string arguments = !start.arguments.empty() ? start.arguments
                                                           : "Demand /NEWPROJ /INPUTDS=" + start.input +
                                                                 " '/INPUTDIR=" + Input().string() +
                                                                 "' '/OUTPUTDIR=" + output + "' /B";
    const std::string command = "cd '" + dir_.path().string() +
                                "' && exec env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" + temp +
                                "' XDG_DOCUMENTS_DIR='" + (dir_.path() / "docs").string() +
                                "' VANTREL_COMMON_DOCS='" + (dir_.path() / "common").string() + "' " +
                                start.environment + " '" VANTREL_ZELT_PATH "' " + arguments;
    run_ = RunCommand(command, start.fileSizeLimit);
    return run_.exitStatus;
  }
  int Run(const std::string& input, const std::string& environment = {}) {
    ProgramStart start;
    start.input = input;
    start.environment = environment;
    return Run(start);
  }
  // Run(input) as a set-up, shared by the tests of the program that run it from a folder
  // holding the same files (tests/platform/shared_setup.h): once it went well, later tests get
  // a copy of the folder it left, with what it printed, instead of running it again. A test
  // of that run itself calls Run.
  int RunShared(const std::string& input) {
    const std::optional<platform::KeptSetup> kept =
        platform::SharedSetup::Find("batch run of " + input, dir_.path(), [&](platform::SetupNotes& notes) {
          if (Run(input) != 0) return false;
          notes["out"] = run_.out;
          notes["errors"] = run_.errors;
          return true;
        });
    if (!kept) return run_.exitStatus; // this test's own run, which failed or was not kept
    if (!kept->CopyInto(dir_.path())) {
      ADD_FAILURE() << "the shared run of " << input << " cannot be copied into " << dir_.path();
      return -1;
    }
    run_ = {0, 0, kept->Note("out", dir_.path()), kept->Note("errors", dir_.path())};
    return 0;
  }
  // The nightly command on a saved project: the project by name, no /NEWPROJ and no input
  // named, so the program reads the input the project names.
  // Nights are a day apart, and the project database stamps its rows to the second: rows of
  // one item and period stamped in the same second count as one save, so the later night's
  // row would be passed over. Each night therefore starts in a later second than the one the
  // night before it ended in.
  int RunNightly(const std::string& switches = {}) {
    while (std::time(nullptr) <= lastNightEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ProgramStart start;
    start.arguments =
        "Demand '/INPUTDIR=" + Input().string() + "' '/OUTPUTDIR=" + Out().string() + "' /B " + switches;
    const int status = Run(start);
    lastNightEnded_ = std::time(nullptr);
    return status;
  }
  // A run that failed: exit 1, log "0", no ready file, the cause on standard error, and the
  // project saved before (savedFirst_, kept by the test) left as it was.
  void ExpectFailedKeepingProject(int status, const std::string& cause) {
    EXPECT_EQ(status, 1) << Output();
    EXPECT_EQ(Log(), "0");
    EXPECT_FALSE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
    EXPECT_NE(Stderr().find(cause), std::string::npos) << Output();
    EXPECT_TRUE(ReadFile(SavedProject()) == savedFirst_) << "the saved project changed";
  }
  std::filesystem::path Input() const { return dir_.path() / "input"; }
  std::filesystem::path Out() const { return dir_.path() / "out"; }
  // The batch log: "1" after a successful run, "0" after a failed one.
  std::string Log() const { return ReadFile(Out() / "VntU.log"); }
  const std::string& Stdout() const { return run_.out; }
  const std::string& Stderr() const { return run_.errors; }
  // Both, for failure messages.
  std::string Output() const { return run_.out + "\n--- standard error ---\n" + run_.errors; }

  // The saved project's entries, each read whole; the test fails when one cannot be read.
  std::vector<platform::ZipEntry> SavedProjectEntries() const {
    platform::ZipReader reader(SavedProject());
    std::vector<platform::ZipEntry> entries;
    for (std::size_t i = 0; i < reader.EntryNames().size(); ++i) {
      const std::filesystem::path target = dir_.path() / "entry";
      EXPECT_TRUE(reader.ExtractEntry(i, target)) << reader.EntryNames()[i];
      entries.push_back({reader.EntryNames()[i], ReadFile(target)});
    }
    return entries;
  }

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

  // A connection to the saved project's database: the file packed into it, written out
  // beside it. Null (with a failure added) when there is none.
  virtual std::unique_ptr<platform::OdbcConnection> OpenProjectDatabase() {
    const std::filesystem::path database = UnpackDatabase(SavedProject());
    if (database.empty()) {
      ADD_FAILURE() << "no database in " << SavedProject();
      return nullptr;
    }
    auto connection = std::make_unique<platform::OdbcConnection>();
    data::OpenDatabaseConnection(*connection, data::BuildSqliteConnectString(database.string(), "", 2));
    return connection;
  }

  // One number the saved project's database answers; -1 when the query fails or is empty.
  double Number(const std::string& sql) {
    const std::unique_ptr<platform::OdbcConnection> connection = OpenProjectDatabase();
    if (connection == nullptr) return -1;
    data::SqlQuery query(*connection);
    if (!query.Execute(sql, false) || query.RowCount() == 0 || query.GetText(0, 0).empty()) {
      ADD_FAILURE() << "no answer to " << sql;
      return -1;
    }
    return query.GetDouble(0, 0);
  }

  // The in-place override of a product at an absolute period, as the project stores it.
  double StoredOverride(const std::string& product, int period) {
    return Number(
        "SELECT o.Override_Value FROM ZELT_IPOverrides o, ZELT_Items i WHERE o.ItemId = i.ItemId "
        "AND i.ItemId1 = '" +
        product + "' AND o.Abs_Period = " + std::to_string(period));
  }

  // The adjusted forecast the project stored for a product at an absolute period, from the
  // latest origin.
  double StoredForecast(const std::string& product, int period) {
    return Number(
        "SELECT f.FC_Adjusted FROM ZELT_Forecasts f, ZELT_Stats s, ZELT_Items i, ZELT_Export e "
        "WHERE s.ForecastId = f.ForecastId AND s.ItemId = i.ItemId AND s.ExportId = e.ExportId AND i.ItemId1 "
        "= '" +
        product + "' AND f.Abs_Period = " + std::to_string(period) +
        " AND e.Abs_Period_Orig = (SELECT MAX(e2.Abs_Period_Orig) FROM ZELT_Export e2, ZELT_Stats s2 "
        "WHERE e2.ExportId = s2.ExportId)");
  }

  // The program's settings file in its folder of the personal documents, named after the
  // major version stamped into the program: the section [Vsn] with the given lines, each
  // "Key=value".
  void WriteProgramSettings(const std::vector<std::string>& lines) {
    const auto version = platform::ReadFileVersion(VANTREL_ZELT_PATH);
    ASSERT_TRUE(version && !version->parts.empty());
    const std::filesystem::path settings =
        dir_.path() / "docs" / "Vantrel" / ("Vantrel Zelt v" + std::to_string(version->parts[0]));
    std::filesystem::create_directories(settings);
    std::ofstream file(settings / "VantrelZelt.INI");
    file << "[Vsn]\r\n";
    for (const std::string& line : lines) file << line << "\r\n";
  }

  platform::TempDir dir_;
  ProgramRun run_;
  // The saved project as a test kept it, for ExpectFailedKeepingProject.
  std::string savedFirst_;
  // The second the last RunNightly ended in.
  std::time_t lastNightEnded_ = 0;
};

} // namespace vantrel
