/*
 * Turns log lines, timings and the facts of a run into text, and puts some of it into files beside
 * a project. A line goes from WriteLogLine through FormatLogLine into the caller's store of kept
 * lines, whose callback appends them once a project path can name the log and MayWriteLog agrees.
 * The session report is only built here: FormatSessionLog returns a string and opens no file. No
 * state lives between calls, since times, switches and kept lines come in as arguments.
 */
#include "app/document/document/state/project_log.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/path_helpers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kIdsInvalidDateTime = 55296;

// A file the user made read-only (no write permission for anybody) is left alone. The
// permission bits are asked rather than access(), which grants root everything.
bool IsReadOnly(const std::filesystem::path& path) {
  std::error_code error;
  const auto perms = std::filesystem::status(path, error).permissions();
  // Permission bits that cannot be read count as writable, which leaves the decision to the
  // opening of the file.
  if (error) return false;
  using std::filesystem::perms;
  // Before `::` only a type can be meant, so `perms::owner_write` names the enumeration although
  // the variable `perms` hides it elsewhere in this scope.
  return (perms & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

// An existing path must be a regular file, so a folder or device of that name is left alone. A
// missing file needs an existing folder, because opening a stream creates none; an empty parent
// means the current directory. The error_code overloads keep a failed query from throwing into the
// work being logged.
bool MayWriteLog(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    return std::filesystem::is_regular_file(file, error) && !IsReadOnly(file);
  }
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() || std::filesystem::is_directory(folder, error);
}

// Runs snprintf twice: first without a buffer to learn the length, then into a string with one
// extra byte for the terminator, which the resize cuts off again. A format error and an empty
// result both give an empty string. The values go through C varargs, so strings must be passed as
// c_str().
std::string Printf(const char* format, auto... values) {
  const int size = std::snprintf(nullptr, 0, format, values...);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, values...);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

std::string FormatTm(const char* format, const std::tm& time) {
  char buffer[128];
  // strftime returns 0 when the text does not fit the buffer, so an overlong result becomes an
  // empty string and the buffer is not read.
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &time);
  return std::string(buffer, length);
}

std::string SourceUpdateText(const DataSourceDef& source) {
  if (source.IsODBC) return "NA";
  // Null is asked before validity so that a source without a date prints blank instead of the
  // invalid-date text below.
  if (source.LastUpdated.GetStatus() == platform::OleDate::Status::Null) return {};
  std::string text = source.LastUpdated.IsValid() ? FormatDateTimeC(source.LastUpdated) : std::string();
  if (text.empty()) {
    text = platform::LoadResourceString(kIdsInvalidDateTime).value_or("Invalid DateTime");
  }
  return text;
}

} // namespace

std::string FormatLogLine(std::string_view text, const std::tm& now) {
  return "[" + FormatTm("%x", now) + " " + FormatTm("%X", now) + "] " + std::string(text) + "\r\n";
}

std::string MakeProjectLogPath(std::string_view projectsFolder, std::string_view projectFilePath) {
  if (projectFilePath.empty()) return {};
  std::string folder(projectsFolder);
  // An empty folder stays empty, which leaves the log name relative to the current directory.
  if (!folder.empty()) app::EnsureTrailingBackslash(folder);
  return folder + app::GetPathBaseName(app::GetPathFileName(projectFilePath)) + ".log";
}

void WriteLogLine(std::string_view text, const LogSwitches& switches, std::string_view projectsFolder,
                  std::string_view projectFilePath, const std::tm& now, KeptLogLines& kept) {
  // The path test belongs to the non-batch branch only. A batch run may log before it has a
  // project file; outside a batch such a line is dropped at once and not kept.
  const bool log = switches.batch ? switches.plog : switches.projectLogOrDebug && !projectFilePath.empty();
  if (!log) return;
  // The line is formatted before it is kept, so one that reaches the file later still carries the
  // time it was logged.
  kept.Add(FormatLogLine(text, now), [&](const std::vector<std::string>& lines) {
    // False tells the store that the lines could not be placed yet and must stay.
    if (projectFilePath.empty()) return false;
    const std::filesystem::path file = MakeProjectLogPath(projectsFolder, projectFilePath);
    if (MayWriteLog(file)) {
      std::ofstream out(file, std::ios::binary | std::ios::app);
      for (const std::string& line : lines) out << line;
    }
    // True is returned even when the log may not be written: the lines are given up then, so they
    // do not pile up for the rest of the run.
    return true;
  });
}

std::string GetPeriodTypeName(int periodsPerYear) {
  int id = platform::kIdsPeriodOther;
  switch (periodsPerYear) {
    case 1:
      id = platform::kIdsPeriodAnnual;
      break;
    case 2:
      id = platform::kIdsPeriodSemiAnnual;
      break;
    case 4:
      id = platform::kIdsPeriodQuarterly;
      break;
    case 6:
      id = platform::kIdsPeriodBimonthly;
      break;
    case 12:
      id = platform::kIdsPeriodMonthly;
      break;
    case 26:
      id = platform::kIdsPeriodBiweekly;
      break;
    case 52:
    case 53:
      id = platform::kIdsPeriodWeekly;
      break;
    case 365:
    case 366:
      id = platform::kIdsPeriodDaily;
      break;
    default:
      break;
  }
  return platform::GetResourceString(id);
}

std::string FormatSpanClock(double days) {
  constexpr double kHalfSecond = 5.787037037037037e-6;
  // Half a second is added away from zero, so the truncation below rounds to the nearest second
  // for negative spans too.
  days += std::copysign(kHalfSecond, days);
  const auto whole = [](double x) { return static_cast<long long>(std::trunc(x)); };
  // Each unit is the truncated total less the next larger total in that unit. For 1.0625 days the
  // totals are 25 hours, 1530 minutes and 91800 seconds, which leave 25 - 24 = 1, 1530 - 1500 = 30
  // and 0: "01:30:00". Whole days do not appear in the text.
  const long long hours = (whole(24 * days) - 24 * whole(days)) % 24;
  const long long minutes = (whole(1440 * days) - 60 * whole(24 * days)) % 60;
  const long long seconds = (whole(86400 * days) - 60 * whole(1440 * days)) % 60;
  return Printf("%.2lld:%.2lld:%.2lld", hours, minutes, seconds);
}

std::string MakeBatchFilePath(std::string_view folder, std::string_view projectName, std::string_view title,
                              std::string_view extension) {
  // Nothing is put between folder and project name, so the folder must end with its separator, and
  // the extension comes without a dot: "/out/", "Plan", "Errors" and "txt" give
  // "/out/Plan-Errors.txt".
  std::string path(folder);
  path += projectName;
  if (!title.empty()) {
    path += '-';
    path += title;
  }
  path += '.';
  path += extension;
  return path;
}

bool WriteErrorFile(const std::filesystem::path& path, const std::vector<MessageEntry>& messages) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const MessageEntry& entry : messages) out << entry.text << "\r\n";
  return static_cast<bool>(out);
}

std::string FormatDateTimeC(const platform::OleDate& date) {
  const auto fields = date.Fields();
  if (!fields) return {};
  std::tm time{};
  time.tm_year = fields->year - 1900;
  time.tm_mon = fields->month - 1;
  time.tm_mday = fields->day;
  time.tm_hour = fields->hour;
  time.tm_min = fields->minute;
  time.tm_sec = fields->second;
  // strftime does not work out the weekday that "%c" prints, so it is set here. Day number 0 gives
  // 11 % 7 = 4, Thursday; adding 11 also keeps a negative remainder positive, as -1 gives 10 % 7 =
  // 3.
  time.tm_wday =
      static_cast<int>((platform::DaysFromCivil(fields->year, fields->month, fields->day) % 7 + 11) % 7);
  return FormatTm("%c", time);
}

std::string FormatSessionLog(const SessionFacts& f) {
  std::string log = Printf("%s version %s, ", f.programName.c_str(), f.programVersion.c_str());
  log += "64-bit Edition\r\n\r\n";
  log += Printf("%s ", f.osDescription.c_str()) + Printf("Machine name is %s\n", f.machineName.c_str());
  for (const std::string& text : f.processorTexts) log += text + "\n";
  log += Printf("%d MHz\n", f.processorMHz) + Printf("%d processors\n", f.processorCount);
  log += FormatByteSize(f.memoryTotal) + " physical memory, total\n";
  log += FormatByteSize(f.memoryAvailable) + " physical memory, available\n";
  log += FormatByteSize(f.memoryUsageKb * 1024.0) + " memory usage\n";
  log += "\n" + f.projectName + " Data Sources:\n";
  for (const DataSourceDef& source : f.sources) {
    log += Printf("Type: %d   Active: %d   Path: \"%s%s\"   Last Updated: %s\n", source.Slot,
                  source.Active ? 1 : 0, source.IsODBC ? "ODBC-" : "", source.Path.c_str(),
                  SourceUpdateText(source).c_str());
  }
  log +=
      Printf("\n    %9d total items\n", f.totalItems) + Printf("    %9d total end items\n", f.totalEndItems);
  log += Printf("    %9d attributes\n", f.attributes) + Printf("    %9d history periods\n", f.historyPeriods);
  log += Printf("    %9d periods forecast horizon\n", f.horizonPeriods);
  if (f.arima) log += "ARIMA modeling is enabled\n";
  if (f.seasonalSimplification) log += "Seasonal simplification is enabled\n";
  if (f.salt) log += "SALT modeling is enabled\n";
  if (f.machineLearning) log += "Machine learning is enabled\n";
  log += "  Begin at " + FormatDateTimeC(f.start) + "\n";
  log += "    End at " + FormatDateTimeC(f.end) + "\n";
  struct PhaseLine {
    const char* label;
    double days;
  };
  // The lines are printed in this order, which differs from the enumeration (output comes before
  // save), so each duration is picked by its name. The total is the end less the start, not the
  // sum of the phases.
  const PhaseLine phases[] = {
      {"Open project    ", f.phaseDays[kPhaseOpen]},         {"Read data       ", f.phaseDays[kPhaseRead]},
      {"Forecast        ", f.phaseDays[kPhaseForecast]},     {"Archive         ", f.phaseDays[kPhaseArchive]},
      {"Output          ", f.phaseDays[kPhaseOutput]},       {"Save project    ", f.phaseDays[kPhaseSave]},
      {"Total           ", f.end.Value() - f.start.Value()},
  };
  for (const PhaseLine& phase : phases) log += phase.label + FormatSpanClock(phase.days) + "\n";
  if (f.listMessages) {
    log += "\r\n";
    for (const MessageEntry& entry : f.messages) log += entry.text + "\n";
  }
  return log;
}

} // namespace vantrel
