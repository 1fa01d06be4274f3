// The exception reports of a batch run of the built program: /EXCEPT1 writes the forecasts
// versus history report into the output folder beside the numeric output and the run logs
// "1"; an exception report or ERP output the run cannot write fails the run with log "0" and
// a message that names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

class ExceptionReportJobTest : public BatchJobTest {
 protected:
  int RunWith(const std::string& switches) {
    WriteExampleDemand(Input() / "demand.csv");
    ProgramStart start;
    start.arguments = "Demand /NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" + Input().string() +
                      "' '/OUTPUTDIR=" + Out().string() + "' " + switches + " /B";
    return Run(start);
  }
};

TEST_F(ExceptionReportJobTest, Except1WritesForecastsVersusHistoryBesideTheNumericOutput) {
  ASSERT_EQ(RunWith("/EXCEPT1 /MODE=CSV"), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  const std::filesystem::path report = Out() / "!Demand Exceptions - Forecast vs History.csv";
  ASSERT_TRUE(std::filesystem::exists(report)) << Output();
  EXPECT_TRUE(std::filesystem::exists(Out() / "!Demand Numeric Output.xlsx"));
  std::stringstream text(ReadFile(report));
  std::string heading;
  std::getline(text, heading);
  EXPECT_NE(heading.find("Region,Product,Description,Date,Previous Period(12),Adjusted Forecast,Deviation,"
                         "% Deviation"),
            std::string::npos)
      << heading;
  // P1 holds 100 + 3m in month m (from 0, January 2021): the forecasts of 2024 are set
  // against 2023's history, 172 for January and 205 for December. P2 in January 2023: 240.
  std::vector<std::vector<std::string>> p1, p2;
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("North,P1,", 0) == 0) p1.push_back(Fields(line));
    if (line.rfind("North,P2,", 0) == 0) p2.push_back(Fields(line));
  }
  ASSERT_EQ(p1.size(), 12u);
  ASSERT_GE(p1[0].size(), 8u);
  EXPECT_EQ(p1[0][3], "2024-Jan");
  EXPECT_EQ(p1[0][4], "172");
  EXPECT_EQ(p1[11][3], "2024-Dec");
  EXPECT_EQ(p1[11][4], "205");
  ASSERT_FALSE(p2.empty());
  EXPECT_EQ(p2[0][4], "240");
  // Deviation = forecast - history.
  EXPECT_NEAR(std::stod(p1[0][6]), std::stod(p1[0][5]) - 172.0, 1e-9);
}

// /EXCEPT2 .. /EXCEPT6 write the reports of kinds 17, 18, 20, 19 and 22, each under its
// title, starting with its own headings; a project without archived origins still gets the
// report (its archive cells "NA", the waterfall without rows).
TEST_F(ExceptionReportJobTest, Except2To6WriteTheirReportsBesideTheNumericOutput) {
  const struct {
    std::string switches;
    std::string file;
    std::string headings;
    bool p1Rows;
  } cases[] = {
      {"/EXCEPT2", "Forecast vs Archive", "Region,Product,Description,Date,Adjusted Forecast", true},
      {"/EXCEPT3", "Forecast Accuracy", "Region,Product,Description,Date,History,Adjusted Forecast(L1),",
       true},
      {"/EXCEPT4", "Waterfall", "Region,Product,Description,Lead Time,", false},
      {"/EXCEPT5", "User-defined", "Region,Product,Description,Date,Adjusted Forecast", true},
      {"/EXCEPT6", "FVA Global", "Region,Product,Description,Date,Actual,", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.switches);
    std::filesystem::remove_all(Out());
    std::filesystem::create_directories(Out());
    ASSERT_EQ(RunWith(c.switches + " /MODE=CSV"), 0) << Output();
    EXPECT_EQ(Log(), "1") << Output();
    const std::filesystem::path report = Out() / ("!Demand Exceptions - " + c.file + ".csv");
    ASSERT_TRUE(std::filesystem::exists(report)) << Output();
    std::stringstream text(ReadFile(report));
    std::string heading;
    std::getline(text, heading);
    EXPECT_NE(heading.find(c.headings), std::string::npos) << heading;
    bool p1 = false;
    for (std::string line; std::getline(text, line);) p1 = p1 || line.rfind("North,P1,", 0) == 0;
    EXPECT_EQ(p1, c.p1Rows);
  }
}

TEST_F(ExceptionReportJobTest, OutputsTheRunCannotWriteFailItByName) {
  const struct {
    std::string switches;
    std::string message;
  } cases[] = {
      {"/EPICOR", "its settings do not map every role"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(Out());
    std::filesystem::create_directories(Out());
    EXPECT_EQ(RunWith(c.switches), 1) << Output();
    EXPECT_EQ(Log(), "0") << c.switches;
    EXPECT_NE(Stderr().find(c.message), std::string::npos) << Output();
    EXPECT_FALSE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
  }
}

} // namespace
} // namespace vantrel
