#include "app/commands/batch/command_line.h"

#include <array>
#include <filesystem>
#include <functional>
#include <system_error>

#include "app/core/utilities/path_helpers.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool EqualsUpper(std::string_view token, std::string_view upperText) {
  return platform::ToUpperText(std::string(token)) == upperText;
}

bool IsWholeSwitch(std::string_view token, std::string_view name) {
  return EqualsUpper(token, "/" + std::string(name));
}

void RemoveQuotes(std::string& text) { std::erase(text, '"'); }

// A folder named on the command line, absolute and ending in a separator. A relative one
// is taken from the folder the job was started in: the project stores the paths built on
// it, and a later run starts from the project's folder, not from the caller's.
std::string CommandLineFolder(const std::string& value) {
  const bool rooted = app::IsPathSeparator(value.front()) || value.find(':') != std::string::npos;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(value, error);
  std::string folder = rooted || error ? value : absolute.lexically_normal().string();
  return app::EnsureTrailingBackslash(folder);
}

// The project path of the first token: folder (or the projects folder), base name, ".",
// and the extension that exists. Sets `failed` when no project file can be named.
std::string ResolveProjectPath(const std::string& token, const std::string& projectDirectory, bool isNew,
                               bool& failed) {
  std::string folder = app::GetPathDirectory(token);
  if (folder.empty()) {
    folder = projectDirectory;
    if (!folder.empty()) app::EnsureTrailingBackslash(folder);
  }
  const std::string base = folder + app::GetPathBaseName(app::GetPathFileName(token)) + ".";
  const std::string extension = platform::ToUpperText(app::GetPathExtension(app::GetPathFileName(token)));
  std::string path = base;
  if (extension == "VTPROJ") {
    path += "VTProj";
  } else if (extension == "VTZIP") {
    path += "VTZip";
  } else if (extension.empty()) {
    if (Exists(base + "VTProj")) {
      path += "VTProj";
    } else if (Exists(base + "VTZip") || isNew) {
      path += "VTZip";
    } else {
      failed = true;
    }
  }
  RemoveQuotes(path);
  return path;
}

// Applies every switch the token fires; false when it fires none.
bool ApplySwitches(const std::string& token, BatchJobOptions& job, BatchParseResult& result,
                   const std::string& firstToken) {
  bool fired = false;
  std::string value;
  const auto text = [&](std::string_view name, std::string& field) {
    if (GetSwitchValue(token, name, value)) {
      field = value;
      fired = true;
    }
  };
  const auto flag = [&](std::string_view name, std::uint8_t& field) {
    if (IsWholeSwitch(token, name)) {
      field = 1;
      fired = true;
    }
  };
  if (GetSwitchValue(token, "MODA", value))
    job.ModifierFile = value, job.ModifierFileReplace = 0, fired = true;
  if (GetSwitchValue(token, "MODR", value))
    job.ModifierFile = value, job.ModifierFileReplace = 1, fired = true;
  if (GetSwitchValue(token, "OVRA", value))
    job.OverrideFile = value, job.OverrideFileReplace = 0, fired = true;
  if (GetSwitchValue(token, "OVRR", value))
    job.OverrideFile = value, job.OverrideFileReplace = 1, fired = true;
  if (platform::ToUpperText(token).find("IPOVERRIDES") != std::string::npos)
    job.IpOverrides = 1, fired = true;
  text("BOOKMARK", job.Bookmark);
  text("LAYOUT", job.Bookmark);
  flag("NOFORECAST", job.NoForecast);
  flag("NOSAVE", job.NoSave);
  flag("COMPANDREP", job.CompAndRep);
  flag("IMPORT", job.ImportSwitch);
  flag("UPDATE", job.UpdateSwitch);
  text("TITLE", job.Title);
  text("PWD", job.Password);
  flag("PLOG", job.SwitchPLog);
  flag("ELOG", job.SwitchELog);
  flag("OUTPUT", job.SwitchOutput);
  flag("ITEM", job.SwitchItem);
  const std::array<std::uint8_t*, 6> excepts{&job.SwitchExcept1, &job.SwitchExcept2, &job.SwitchExcept3,
                                             &job.SwitchExcept4, &job.SwitchExcept5, &job.SwitchExcept6};
  for (std::size_t i = 0; i < excepts.size(); ++i) flag("EXCEPT" + std::to_string(i + 1), *excepts[i]);
  flag("OUTLIER", job.SwitchOutlier);
  flag("OVERRIDE", job.SwitchOverride);
  flag("QUERY", job.SwitchQuery);
  flag("MAP", job.SwitchMap);
  if (IsWholeSwitch(token, "EPICOR")) job.SwitchEpicor = 1, fired = true;
  if (GetSwitchValue(token, "MODE", value)) {
    static const std::array<std::pair<const char*, int>, 4> kModes{
        {{"XLS", 4}, {"XLSX", 12}, {"CSV", 17}, {"TXT", 11}}};
    for (const auto& [name, code] : kModes) {
      if (EqualsUpper(value, name)) job.BatchDataMode = code, fired = true;
    }
  }
  if (GetSwitchValue(token, "INPUTDIR", value)) job.InputDir = CommandLineFolder(value), fired = true;
  if (GetSwitchValue(token, "OUTPUTDIR", value)) job.OutputDir = CommandLineFolder(value), fired = true;
  if (IsWholeSwitch(token, "NEWPROJ")) job.ProjectPath = firstToken, fired = true;
  text("INPUTDS", job.InputDataSource);
  text("SAVEAS", job.SaveAs);
  text("HOTLIST", job.HotList);
  if (GetSwitchValue(token, "SCOPE", value)) {
    int number = 0;
    try {
      number = std::stoi(value);
    } catch (const std::exception&) {
      number = 0;
    }
    if (job.ApplyScopeSwitch(number)) fired = true;
  }
  if (IsBatchSwitchToken(token)) result.batchMode = IsBatchSwitch(token), fired = true;
  return fired;
}

} // namespace

bool IsBatchSwitchToken(std::string_view token) {
  return EqualsUpper(token, "/B") || (token.size() == 4 && EqualsUpper(token.substr(0, 2), "/B"));
}

bool IsBatchSwitch(std::string_view token) {
  if (EqualsUpper(token, "/B")) return true;
  return IsBatchSwitchToken(token) && token[3] >= '1' && token[3] <= '9';
}

bool HasBatchSwitch(const std::vector<std::string>& tokens) {
  bool batch = false;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (IsBatchSwitchToken(tokens[i])) batch = IsBatchSwitch(tokens[i]);
  }
  return batch;
}

std::vector<std::string> SplitCommandLineTokens(std::string_view commandLine) {
  std::string spaced;
  for (const char c : commandLine) {
    if (c == '/') spaced += ' ';
    spaced += c;
  }
  std::vector<std::string> tokens;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < spaced.size(); ++i) {
    const char c = spaced[i];
    if (c == '"') {
      if (quoted && i + 1 < spaced.size() && spaced[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == ' ' && !quoted) {
      if (!field.empty()) tokens.push_back(std::move(field));
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) tokens.push_back(std::move(field));
  return tokens;
}

bool GetSwitchValue(std::string_view token, std::string_view name, std::string& value) {
  const std::string upper = platform::ToUpperText(std::string(token));
  const std::string key = "/" + platform::ToUpperText(std::string(name)) + "=";
  const auto at = upper.find(key);
  if (at == std::string::npos) return false;
  value = std::string(token.substr(at + key.size()));
  return !value.empty();
}

BatchParseResult ParseBatchCommandLine(std::string_view commandLine, const std::string& projectDirectory,
                                       BatchJobOptions& options,
                                       const std::function<void(const std::string&)>& reportMissing) {
  return ParseBatchCommandLine(SplitCommandLineTokens(commandLine), projectDirectory, options, reportMissing);
}

BatchParseResult ParseBatchCommandLine(const std::vector<std::string>& tokens,
                                       const std::string& projectDirectory, BatchJobOptions& options,
                                       const std::function<void(const std::string&)>& reportMissing) {
  BatchParseResult result;
  if (tokens.empty()) return result;
  bool isNew = false;
  for (const std::string& token : tokens) {
    if (IsWholeSwitch(token, "NEWPROJ")) isNew = true;
  }
  result.projectPath = ResolveProjectPath(tokens.front(), projectDirectory, isNew, result.failed);
  if (!Exists(result.projectPath) && !isNew) {
    if (reportMissing) reportMissing(result.projectPath);
    result.projectPath.clear();
    result.failed = true;
  }
  if (!result.failed) {
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      if (!ApplySwitches(tokens[i], options, result, tokens.front())) {
        result.failed = true;
        result.syntaxError = true;
      }
    }
  }
  return result;
}

} // namespace vantrel
