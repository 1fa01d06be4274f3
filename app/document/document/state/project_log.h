// The project's text files about its work:
// - the project log: "[date time] text" lines appended to <projects folder><project>.log;
// - the session log: one report written when a batch-mode document is destroyed;
// - the error file: the collected messages of a batch-mode document.
//
// Log lines that cannot reach a file yet (a batch project not saved so far) are kept by the
// run (Session::LogLinesKept) and written, oldest first, with the first line logged once the
// project has a file path.
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/session/kept_log_lines.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/state/message_list.h"
#include "platform/time/ole_date.h"

namespace vantrel {

// What decides whether a line is logged.
struct LogSwitches {
  bool batch = false;
  bool plog = false;              // the batch switch PLOG
  bool projectLogOrDebug = false; // the ProjectLog setting, or the debug mode
};

// "[%x %X] text\r\n" with the date and time of `now`.
std::string FormatLogLine(std::string_view text, const std::tm& now);

// <projects folder><base name of the project file>.log; empty without a project file.
std::string MakeProjectLogPath(std::string_view projectsFolder, std::string_view projectFilePath);

// Formats and keeps the line in `kept` (the run's) when the switches say so, then, when the
// project has a file path, appends every kept line to the project log (unless the log file
// is read-only or its folder is missing) and forgets the kept lines. Write failures are not
// reported: a log must never stop the work it records.
void WriteLogLine(std::string_view text, const LogSwitches& switches, std::string_view projectsFolder,
                  std::string_view projectFilePath, const std::tm& now, KeptLogLines& kept);

// The calendar's name by its periods per year (annual, quarterly, monthly, weekly, ...).
std::string GetPeriodTypeName(int periodsPerYear);

// A span of days as "hh:mm:ss", rounded to the nearest second.
std::string FormatSpanClock(double days);

// <folder><project>-<title>.<extension>, or <folder><project>.<extension> without a title.
std::string MakeBatchFilePath(std::string_view folder, std::string_view projectName, std::string_view title,
                              std::string_view extension);

// Writes each message text followed by "\r\n" to a new (truncated) file; false when the
// file cannot be created.
[[nodiscard]] bool WriteErrorFile(const std::filesystem::path& path,
                                  const std::vector<MessageEntry>& messages);

enum SessionPhase {
  kPhaseOpen,
  kPhaseRead,
  kPhaseForecast,
  kPhaseArchive,
  kPhaseSave,
  kPhaseOutput,
  kPhaseCount
};

// Everything the session log reports.
struct SessionFacts {
  std::string programName;
  std::string programVersion;
  std::string osDescription;
  std::string machineName;
  std::array<std::string, 3> processorTexts;
  int processorMHz = 0;
  int processorCount = 0;
  double memoryTotal = 0.0;     // bytes
  double memoryAvailable = 0.0; // bytes
  double memoryUsageKb = 0.0;
  std::string projectName;
  std::vector<DataSourceDef> sources;
  int totalItems = 0, totalEndItems = 0, attributes = 0, historyPeriods = 0, horizonPeriods = 0;
  bool arima = false, seasonalSimplification = false, salt = false, machineLearning = false;
  platform::OleDate start;
  platform::OleDate end;
  std::array<double, kPhaseCount> phaseDays{};
  // The messages are listed in debug mode and after a failed run, which they explain.
  bool listMessages = false;
  std::vector<MessageEntry> messages;
};

std::string FormatSessionLog(const SessionFacts& facts);

// A valid date-time as strftime "%c"; empty for an invalid one.
std::string FormatDateTimeC(const platform::OleDate& date);

} // namespace vantrel
