// The batch command line of the desktop program: its tokens, its switches and the job
// record they fill.
//
// A command line names a project first, then switches. With /B the program runs the
// project as a headless batch job; the switches say what the job does (outputs, overrides,
// saving). A token that is no switch makes the line a syntax error, which a batch run
// reports through its batch log ("0").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/settings/batch_job_options.h"

namespace vantrel {

// Every "/" gets a blank in front of it, then the text is split at blanks outside double
// quotes: a quote opens and closes a quoted run and is dropped, a doubled quote inside
// quotes stays as one, empty fields are dropped.
std::vector<std::string> SplitCommandLineTokens(std::string_view commandLine);

// Searches the upper-cased token for "/NAME="; the value is the rest of the token as typed.
// False when the switch is missing or its value is empty.
bool GetSwitchValue(std::string_view token, std::string_view name, std::string& value);

struct BatchParseResult {
  std::string projectPath; // empty: no project could be named
  bool batchMode = false;
  bool failed = false;      // syntax error or a project that cannot be found
  bool syntaxError = false; // a token that is no switch, or a bad value
};

// Parses the tokens (project first, then switches) into the result and the job options. `projectDirectory` is
// the folder a project named without a folder is looked for in. `reportMissing` is told the path of a project
// file that does not exist (the caller shows message 2499).
// The batch switch: "/B", or "/B" and two more characters ending in a digit 1 to 9; a token
// of that shape with another last character turns batch mode off again.
bool IsBatchSwitchToken(std::string_view token);
bool IsBatchSwitch(std::string_view token);
// Whether the switches after the project (the first token) ask for a batch run, as the
// parse decides it, without resolving the project: the program decides with it whether a
// window may be opened before any settings are read.
bool HasBatchSwitch(const std::vector<std::string>& tokens);

BatchParseResult ParseBatchCommandLine(const std::vector<std::string>& tokens,
                                       const std::string& projectDirectory, BatchJobOptions& options,
                                       const std::function<void(const std::string&)>& reportMissing = {});
// The same for one command-line text split by SplitCommandLineTokens. On Linux every path
// holds "/", which that split cuts apart; the program therefore takes its arguments as the
// tokens, and this form serves texts that keep Windows-style switches glued together.
BatchParseResult ParseBatchCommandLine(std::string_view commandLine, const std::string& projectDirectory,
                                       BatchJobOptions& options,
                                       const std::function<void(const std::string&)>& reportMissing = {});

} // namespace vantrel
