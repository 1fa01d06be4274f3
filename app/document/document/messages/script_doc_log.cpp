// The document's project log, session log and error file, and its small operations.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/global_mutex.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/version/product_version.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/waterfall_cache.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/system_info.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own struct, where localtime would use a buffer shared between
  // threads.
  localtime_r(&now, &local);
  return local;
}

template <typename Value>
std::string FormatOne(const std::string& format, Value value) {
  // The first pass only measures and the second writes: "Items: %d" with 12 needs 9 characters, so
  // the buffer gets 10 for the closing null, which the resize then drops. The format must hold a
  // single conversion that fits the value's type, as snprintf cannot check it at run time.
  const int size = std::snprintf(nullptr, 0, format.c_str(), value);
  // An error gives a negative size; the format itself is then returned, so the log line is not
  // lost.
  if (size <= 0) return format;
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), value);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

std::string ProgramFileName() {
  std::error_code error;
  // On Linux this link points to the running executable. If it cannot be read, a fixed name is
  // used.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("VantrelZelt") : exe.filename().string();
}

} // namespace

bool CScriptDoc::IsDebugMode() const { return RunSession().DebugKeys(); }

void CScriptDoc::Log(const std::string& text) {
  // WriteLogLine takes no lock of its own; holding the mutex here keeps lines from different
  // threads apart.
  const std::lock_guard lock(app::GetGlobalMutex());
  WriteLogLine(text);
}

void CScriptDoc::LogInt(const std::string& format, int value) { Log(FormatOne(format, value)); }

void CScriptDoc::LogText(const std::string& format, const std::string& text) {
  // The %s conversion needs a character pointer; a std::string cannot be passed through variable
  // arguments.
  Log(FormatOne(format, text.c_str()));
}

void CScriptDoc::WriteLogLine(const std::string& text) {
  LogSwitches switches;
  switches.batch = RunSession().FollowsJobOptions();
  switches.plog = options_.BatchJob.SwitchPLog != 0;
  switches.projectLogOrDebug = IsDebugMode() || settings_->Options.ProjectLog != 0;
  // The qualified name selects the namespace's function. Unqualified, the call would look up this
  // member, whose parameters differ.
  vantrel::WriteLogLine(text, switches, settings_->Paths.ProjectDirectory, location_.ProjectFilePath(),
                        LocalNow(), RunSession().LogLinesKept());
}

std::string CScriptDoc::GetProjectLogPath() const {
  return MakeProjectLogPath(settings_->Paths.ProjectDirectory, location_.ProjectFilePath());
}

std::string CScriptDoc::GetOutputFolder() {
  std::string folder = options_.OutputDirectory;
  const std::string& given = options_.BatchJob.OutputDir;
  // The job's folder replaces the configured one only when the run follows job options and the
  // folder exists. Otherwise a message is listed and the configured folder stays in use.
  if (RunSession().FollowsJobOptions() && !given.empty()) {
    std::error_code error;
    if (std::filesystem::is_directory(given, error)) {
      folder = given;
    } else {
      std::string text = platform::GetResourceString(platform::kIdsFolderUnavailable);
      if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, given);
      AddMessage(std::move(text), -1);
    }
  }
  // An empty folder stays empty, because with a separator added it would no longer mean that none
  // was set.
  if (!folder.empty()) app::EnsureTrailingBackslash(folder);
  return folder;
}

bool CScriptDoc::WriteSessionLog() {
  const std::string path =
      MakeBatchFilePath(GetOutputFolder(), location_.ProjectName(), options_.BatchJob.Title, "log");
  const platform::SystemFacts system = platform::GetSystemFacts();
  SessionFacts facts;
  facts.programName = ProgramFileName();
  facts.programVersion = GetProductVersionString();
  facts.osDescription = system.osDescription;
  facts.machineName = system.machineName;
  facts.processorTexts = system.processorTexts;
  facts.processorMHz = system.processorMHz;
  facts.processorCount = system.processorCount;
  facts.memoryTotal = static_cast<double>(system.physicalMemoryTotal);
  facts.memoryAvailable = static_cast<double>(system.physicalMemoryAvailable);
  runStatistics_.FillSessionFacts(facts);
  facts.projectName = location_.ProjectName();
  facts.sources = projectSettings_.dataSources.sources;
  facts.arima = options_.QuickMode == 0;
  facts.seasonalSimplification = options_.UseSeasSimp != 0;
  facts.salt = options_.ExpTryConstLevel != 0;
  facts.machineLearning = options_.ExpTryMachLearn != 0;
  const std::tm now = LocalNow();
  // tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is January 2025.
  facts.end =
      platform::OleDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
  // The messages are collected in either case, but listed only in debug mode or after a failed
  // run.
  facts.listMessages = IsDebugMode() || RunSession().Failed();
  facts.messages = messages_.Entries();
  // Binary mode keeps the line ends as FormatSessionLog made them, and an earlier log at the same
  // path is replaced.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << FormatSessionLog(facts);
  return static_cast<bool>(out);
}

void CScriptDoc::ResetWaterfallCache() { outputs_.EmptyWaterfall(); }

void CScriptDoc::RefreshRowTokens() const {
  std::set<std::string> tokens;
  for (const ExtType& row : GetAllRowTypes(*this)) {
    // A row named Sales gives the token "{Sales}". Rows without a name are left out, as they would
    // give an empty "{}".
    if (!row.name.empty()) tokens.insert("{" + row.name + "}");
  }
  // The tokens are set through the class, not through one engine object, so they replace the
  // earlier set for other users of the engine too.
  CFormulaEngine::SetRowReferences(std::move(tokens));
}

} // namespace vantrel
