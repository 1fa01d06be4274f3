#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::tm MakeTm(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

using LogTest = DocumentTest;

TEST(LogLine, FormatIsBracketedDateAndTime) {
  // The C locale's %x is mm/dd/yy and %X is hh:mm:ss.
  EXPECT_EQ(FormatLogLine("New project created.", MakeTm(2024, 3, 7, 14, 5, 9)),
            "[03/07/24 14:05:09] New project created.\r\n");
}

TEST_F(LogTest, BatchLinesWaitForTheFirstSaveThenGoOutOldestFirst) {
  RunAsBatch(true);
  AppSettings().Options.BatchJob.SwitchPLog = 1;
  const auto doc = MakeDocument();
  doc->Log("first");
  doc->Log("second");
  ASSERT_EQ(doc->RunSession().LogLinesKept().Lines().size(), 2u);
  doc->Location().SetProjectFilePath("/anywhere/Demo.VTProj");
  doc->Log("third");
  EXPECT_TRUE(doc->RunSession().LogLinesKept().Lines().empty());
  EXPECT_EQ(doc->GetProjectLogPath(), projects_.string() + "/Demo.log");
  const std::string log = ReadFile(projects_ / "Demo.log");
  const auto first = log.find("] first\r\n");
  const auto second = log.find("] second\r\n");
  const auto third = log.find("] third\r\n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_EQ(log.front(), '[');
}

TEST_F(LogTest, WhatIsKeptDependsOnModeAndSwitches) {
  struct Row {
    const char* name;
    bool batch;
    bool plog;
    bool projectLog;
    bool hasPath;
    bool written;
  };
  const Row table[] = {
      {"batch without PLOG keeps nothing", true, false, true, true, false},
      {"interactive without a path drops the line", false, false, true, false, false},
      {"interactive without ProjectLog writes nothing", false, false, false, true, false},
      {"interactive with ProjectLog and a path writes", false, false, true, true, true},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(projects_ / "Demo.log");
    RunAsBatch(row.batch);
    AppSettings().Options.BatchJob.SwitchPLog = row.plog ? 1 : 0;
    AppSettings().Options.ProjectLog = row.projectLog ? 1 : 0;
    const auto doc = MakeDocument();
    if (row.hasPath) doc->Location().SetProjectFilePath("Demo.VTProj");
    doc->Log("line");
    EXPECT_TRUE(doc->RunSession().LogLinesKept().Lines().empty());
    EXPECT_EQ(std::filesystem::exists(projects_ / "Demo.log"), row.written);
  }
}

TEST_F(LogTest, ReadOnlyLogFileIsLeftAloneAndKeptLinesDropped) {
  RunAsBatch(true);
  AppSettings().Options.BatchJob.SwitchPLog = 1;
  const auto doc = MakeDocument();
  doc->Log("before save");
  const auto file = projects_ / "Demo.log";
  std::ofstream(file) << "old\r\n";
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  doc->Location().SetProjectFilePath("Demo.VTProj");
  doc->Log("after save");
  EXPECT_EQ(ReadFile(file), "old\r\n");
  EXPECT_TRUE(doc->RunSession().LogLinesKept().Lines().empty());
}

TEST_F(LogTest, ErrorFileAndSessionLogAtBatchClose) {
  struct Row {
    const char* title;
    const char* errorFile;
    const char* sessionLog;
  };
  const Row table[] = {{"Night", "Demo-Night.err", "Demo-Night.log"}, {"", "Demo.err", "Demo.log"}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.errorFile);
    RunAsBatch(true);
    AppSettings().Options.BatchJob.SwitchELog = 1;
    AppSettings().Options.BatchJob.SwitchPLog = 1;
    AppSettings().Options.BatchJob.Title = row.title;
    {
      auto doc = MakeDocument();
      doc->Location().NameProject("Demo");
      doc->AddMessage("Warning - first", 1);
      doc->AddMessage("Warning - second", -1);
      doc->Statistics().SetPhaseDays(kPhaseForecast, 90.0 / 1440.0);
      EXPECT_EQ(doc->ShowMessages(), 0);
    }
    EXPECT_EQ(ReadFile(output_ / row.errorFile), "Warning - first\r\nWarning - second\r\n");
    const std::string session = ReadFile(output_ / row.sessionLog);
    EXPECT_NE(session.find("64-bit Edition\r\n\r\n"), std::string::npos);
    EXPECT_NE(session.find("\nDemo Data Sources:\n"), std::string::npos);
    EXPECT_NE(session.find("Forecast        01:30:00\n"), std::string::npos);
    EXPECT_NE(session.find("Open project    00:00:00\n"), std::string::npos);
    EXPECT_EQ(session.find("Warning - first"), std::string::npos) << "messages only in debug mode";
  }
}

TEST_F(LogTest, OutputDirSwitchMustNameAFolder) {
  RunAsBatch(true);
  AppSettings().Options.BatchJob.OutputDir = (dir_.path() / "nowhere").string() + "/";
  const auto doc = MakeDocument();
  EXPECT_EQ(doc->GetOutputFolder(), output_.string() + "/");
  ASSERT_EQ(doc->Messages().Size(), 1u);
  EXPECT_NE(doc->Messages().Entries()[0].text.find("Error - unable to create or access folder"),
            std::string::npos);
}

TEST(SessionLog, LinesInOrder) {
  SessionFacts facts;
  facts.programName = "VantrelZelt";
  facts.programVersion = "8.3.1.0";
  facts.osDescription = "Linux";
  facts.machineName = "host";
  facts.processorTexts = {"A", "B", "C"};
  facts.processorMHz = 2400;
  facts.processorCount = 8;
  facts.memoryTotal = 8.0 * 1024 * 1024 * 1024;
  facts.memoryAvailable = 512.0 * 1024 * 1024;
  facts.memoryUsageKb = 100;
  facts.projectName = "Demo";
  DataSourceDef file;
  file.Slot = 1;
  file.Path = "/in/sales.csv";
  file.LastUpdated = platform::OleDate::Invalid();
  DataSourceDef odbc;
  odbc.Slot = 4;
  odbc.Active = false;
  odbc.IsODBC = true;
  odbc.Path = "Ext";
  facts.sources = {file, odbc};
  facts.totalItems = 12;
  facts.arima = true;
  facts.machineLearning = true;
  facts.start = platform::OleDate(2024, 1, 2, 3, 4, 5);
  facts.end = platform::OleDate(2024, 1, 3, 4, 5, 6);
  facts.listMessages = true;
  facts.messages = {{"m1", -1}};
  const std::string log = FormatSessionLog(facts);
  const std::string expectedStart =
      "VantrelZelt version 8.3.1.0, 64-bit Edition\r\n\r\nLinux Machine name is host\nA\nB\nC\n2400 MHz\n"
      "8 processors\n8.00 GB physical memory, total\n512 MB physical memory, available\n100 KB memory "
      "usage\n"
      "\nDemo Data Sources:\n"
      "Type: 1   Active: 1   Path: \"/in/sales.csv\"   Last Updated: Invalid DateTime\n"
      "Type: 4   Active: 0   Path: \"ODBC-Ext\"   Last Updated: NA\n"
      "\n           12 total items\n            0 total end items\n";
  EXPECT_EQ(log.substr(0, expectedStart.size()), expectedStart);
  EXPECT_NE(log.find("ARIMA modeling is enabled\nMachine learning is enabled\n  Begin at "),
            std::string::npos);
  EXPECT_NE(log.find("Total           01:01:01\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\nSave project    00:00:00\nTotal"), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 5), "\r\nm1\n");
}

TEST(SpanClock, HandWorkedSpans) {
  struct Row {
    double days;
    const char* clock;
  };
  const Row table[] = {
      {0.0, "00:00:00"},           {0.5, "12:00:00"},
      {90.0 / 1440.0, "01:30:00"}, {(3600.0 + 59.6) / 86400.0, "01:01:00"}, // rounds to the nearest second
      {1.25, "06:00:00"},                                                   // whole days are not shown
  };
  for (const Row& row : table) EXPECT_EQ(FormatSpanClock(row.days), row.clock) << row.days;
}

TEST(PeriodTypeName, ByPeriodsPerYear) {
  const std::pair<int, const char*> table[] = {{1, "Annual"},    {2, "Semi-annual"}, {4, "Quarterly"},
                                               {6, "Bimonthly"}, {12, "Monthly"},    {26, "Biweekly"},
                                               {52, "Weekly"},   {53, "Weekly"},     {365, "Daily"},
                                               {366, "Daily"},   {13, "Other"},      {0, "Other"}};
  for (const auto& [ppy, name] : table) EXPECT_EQ(GetPeriodTypeName(ppy), name) << ppy;
}

} // namespace
} // namespace vantrel::testing
