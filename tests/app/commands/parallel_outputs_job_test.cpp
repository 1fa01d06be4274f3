// The output stage on the run's worker threads: the same batch run on one thread
// (UseMultiThread=0) and on eight (the program started on eight processors) writes the same
// numeric output, the same rows into the project database and the same snapshot, and a
// write refused while the rows are worked out on eight threads fails the run with the
// message one thread gives. On eight threads the numeric output's workbook is saved while the
// archive is written, and a workbook that cannot be written still fails the run as on one
// thread, before the project is saved.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "tests/app/commands/batch_job_fixture.h"
#include "tests/app/commands/refusing_driver/refusing_environment.h"
#include "tests/platform/odbc_test_config.h"

namespace vantrel {
namespace {

constexpr int kThreads = 8;

class ParallelOutputsJobTest : public BatchJobTest {
 protected:
  ParallelOutputsJobTest() { WriteDemand(Input() / "demand.csv"); }

  // Three regions of 25 products, four years of monthly values: level, trend, a seasonal
  // swing and noise from a fixed generator, so that the items differ from one another.
  static void WriteDemand(const std::filesystem::path& path) {
    std::ofstream out(path);
    out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
    for (int m = 1; m <= 48; ++m) out << ",M" << m;
    out << '\n';
    std::uint64_t state = 20261230;
    const auto next = [&state] {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int r = 0; r < 3; ++r) {
      for (int p = 0; p < 25; ++p) {
        out << "R" << r << ",P" << (r * 25 + p) << ",item " << p << ",2021,1,12,12";
        const double level = 40 + 400 * next();
        const double trend = (next() - 0.4) * 0.02 * level;
        const double swing = 0.4 * next();
        for (int m = 0; m < 48; ++m) {
          const double seasonal = 1 + swing * ((m % 12) < 6 ? 1 : -1);
          out << ',' << static_cast<long>((level + trend * m) * seasonal * (0.85 + 0.3 * next()));
        }
        out << '\n';
      }
    }
  }

  // "taskset -c <cpus> " for the first eight processors this test may run on; empty (and the
  // test skipped by the caller) when it has fewer.
  static std::string OnEightProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0 || CPU_COUNT(&set) < kThreads) return {};
    std::string cpus;
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < kThreads; ++cpu) {
      if (!CPU_ISSET(cpu, &set)) continue;
      cpus += (cpus.empty() ? "" : ",") + std::to_string(cpu);
      ++taken;
    }
    return "taskset -c " + cpus + " ";
  }

  // One run in a fresh set of folders, which `prepare` fills first when given; `eight` starts
  // it on eight processors (through taskset, which env runs with the program as its command)
  // with the worker threads on, else with them off.
  int RunOn(bool eight, const std::string& environment = {}, const std::function<void()>& prepare = {}) {
    for (const char* folder : {"docs", "common", "out"}) {
      std::filesystem::remove_all(dir_.path() / folder);
      std::filesystem::create_directories(dir_.path() / folder);
    }
    if (prepare) prepare();
    WriteProgramSettings({eight ? "UseMultiThread=1" : "UseMultiThread=0"});
    ProgramStart start;
    start.environment = environment + (eight ? " " + OnEightProcessors() : std::string());
    return Run(start);
  }

  // The numeric output's parts (its sheets, strings and styles), each named with the
  // digest of its bytes, as Python's zipfile reads them.
  std::string NumericOutput() const {
    const std::filesystem::path file = Out() / "!Demand Numeric Output.xlsx";
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    const ProgramRun listing = RunPythonOn(
        "import hashlib, sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1]) as book:\n"
        "    for name in book.namelist():\n"
        "        print(name, len(book.read(name)), hashlib.sha1(book.read(name)).hexdigest())\n",
        "list_parts.py", file);
    EXPECT_EQ(listing.exitStatus, 0) << listing.errors;
    return listing.out;
  }

  // Every row of the tables the archive step and the save write per item, in the order
  // they were inserted, each as its columns' texts.
  std::vector<std::string> StoredRows() {
    std::vector<std::string> rows;
    const std::unique_ptr<platform::OdbcConnection> connection = OpenProjectDatabase();
    if (connection == nullptr) return rows;
    for (const char* table :
         {"ZELT_Items", "ZELT_Stats", "ZELT_Forecasts", "ZELT_History", "ZELT_ML_ModelSpecification"}) {
      data::SqlQuery query(*connection);
      EXPECT_TRUE(query.Execute(std::string("SELECT * FROM ") + table + " ORDER BY rowid", false)) << table;
      for (std::size_t row = 0; row < query.RowCount(); ++row) {
        std::string text = table;
        for (std::size_t column = 0; column < query.ColumnCount(); ++column)
          text += "|" + query.GetText(row, column);
        rows.push_back(std::move(text));
      }
    }
    return rows;
  }

  // The saved project's snapshot, as the save wrote it.
  std::string SavedSnapshot() const {
    for (const platform::ZipEntry& entry : SavedProjectEntries()) {
      if (entry.name == "Demand.Vsn") return entry.contents;
    }
    ADD_FAILURE() << "no snapshot in " << SavedProject();
    return {};
  }

  // The run's error lines on standard error: those holding the marker.
  std::vector<std::string> ErrorLines(const std::string& marker = "Error - ") const {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = Stderr().find('\n'); at != std::string::npos; at = Stderr().find('\n', from)) {
      const std::string line = Stderr().substr(from, at - from);
      if (line.find(marker) != std::string::npos) lines.push_back(line);
      from = at + 1;
    }
    return lines;
  }

  // The environment of a run whose ODBC driver refuses the inserts into the table.
  std::string RefusingTable(const std::string& table) { return RefusingTableEnvironment(dir_.path(), table); }
};

TEST_F(ParallelOutputsJobTest, OneAndEightThreadsWriteTheSameFilesAndRows) {
  if (OnEightProcessors().empty()) GTEST_SKIP() << "this test needs eight processors to run on";
  ASSERT_EQ(RunOn(false), 0) << Output();
  const std::string oneOutput = NumericOutput();
  const std::vector<std::string> oneRows = StoredRows();
  const std::string oneSnapshot = SavedSnapshot();
  ASSERT_EQ(RunOn(true), 0) << Output();
  const std::string eightOutput = NumericOutput();
  const std::vector<std::string> eightRows = StoredRows();
  const std::string eightSnapshot = SavedSnapshot();

  // 75 end items (and their 3 groups): a statistics row each and twelve forecast months
  // each (the default horizon).
  EXPECT_EQ(CountOf(Stdout() + Stderr(), "Items read: 78, forecast: 78, failed: 0"), 1) << Output();
  int stats = 0;
  int forecasts = 0;
  for (const std::string& row : oneRows) {
    stats += row.starts_with("ZELT_Stats|") ? 1 : 0;
    forecasts += row.starts_with("ZELT_Forecasts|") ? 1 : 0;
  }
  EXPECT_EQ(stats, 75);
  EXPECT_EQ(forecasts, 75 * 12);

  EXPECT_NE(oneOutput.find("xl/worksheets/sheet1.xml"), std::string::npos) << oneOutput;
  EXPECT_EQ(eightOutput, oneOutput);
  ASSERT_EQ(eightRows.size(), oneRows.size());
  for (std::size_t i = 0; i < oneRows.size(); ++i) EXPECT_EQ(eightRows[i], oneRows[i]);
  EXPECT_GT(oneSnapshot.size(), 78U * 100U) << "a record of every item";
  EXPECT_TRUE(eightSnapshot == oneSnapshot) << "the snapshots differ";
}

// The rows of the forecast export and of the models are worked out on the worker threads;
// the insert the driver refuses fails the run on eight threads as on one, with one message.
TEST_F(ParallelOutputsJobTest, ARefusedWriteFailsTheRunWithTheMessageOfOneThread) {
  if (OnEightProcessors().empty()) GTEST_SKIP() << "this test needs eight processors to run on";
  for (const std::string table : {"ZELT_Forecasts", "ZELT_ML_ModelSpecification"}) {
    EXPECT_EQ(RunOn(false, RefusingTable(table)), 1) << Output();
    const std::vector<std::string> one = ErrorLines();
    EXPECT_EQ(RunOn(true, RefusingTable(table)), 1) << Output();
    EXPECT_EQ(ErrorLines(), one) << table;
    EXPECT_EQ(Log(), "0");
    EXPECT_FALSE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
    ASSERT_FALSE(one.empty()) << table;
    EXPECT_NE(one.front().find("failed; the changes were rolled back."), std::string::npos) << one.front();
  }
}

// A folder where the numeric output goes: on eight threads, whose save of the workbook runs
// beside the archive, the run fails with the messages one thread gives, and the project is
// not saved.
TEST_F(ParallelOutputsJobTest, ANumericOutputNotWrittenFailsTheRunBeforeTheSaveOnEightThreads) {
  if (OnEightProcessors().empty()) GTEST_SKIP() << "this test needs eight processors to run on";
  const auto takeTarget = [this] {
    std::filesystem::create_directories(Out() / "!Demand Numeric Output.xlsx");
    std::ofstream(Out() / "!Demand Numeric Output.xlsx" / "keep.txt") << "kept";
  };
  EXPECT_EQ(RunOn(false, {}, takeTarget), 1) << Output();
  const std::vector<std::string> one = ErrorLines("Error");
  EXPECT_EQ(RunOn(true, {}, takeTarget), 1) << Output();
  EXPECT_EQ(ErrorLines("Error"), one);
  ASSERT_FALSE(one.empty()) << Output();
  EXPECT_NE(one.front().find("!Demand Numeric Output.xlsx"), std::string::npos) << one.front();
  EXPECT_EQ(Log(), "0");
  EXPECT_FALSE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
  EXPECT_FALSE(std::filesystem::exists(SavedProject())) << "the project was saved";
  EXPECT_EQ(ReadFile(Out() / "!Demand Numeric Output.xlsx" / "keep.txt"), "kept");
}

} // namespace
} // namespace vantrel
