// The window side of start-up and exit as a recording: every call is kept in order as one
// line, and the answers the window would give are set by the test.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/ui/shell/app_shell.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {

// Calls that act on the window go through Record and leave a line. The questions about the module
// file, the edition label and write times, and the access to the prompt, leave none, so a test's
// expected list does not show them.
class RecordingShellSeams : public AppShellSeams {
 public:
  bool LoadLanguageModule() override { return Record("load language module", languageLoads); }
  std::string LanguageModuleFile() const override { return languageModuleFile; }
  std::string EditionLabel() const override { return editionLabel; }
  void FreeLanguageModule() override { Record("free language module"); }
  // A path without an entry gives no time, as for a file that cannot be read. The map starts
  // empty, so a test that sets no times gets no comparison of the libraries.
  std::optional<FileTime> LastWriteTime(const std::string& path) const override {
    const auto found = writeTimes.find(path);
    return found == writeTimes.end() ? std::nullopt : std::optional<FileTime>(found->second);
  }
  void ClearSavedLayout() override { Record("clear saved layout"); }
  void RegisterThemes(const std::vector<VisualThemeEntry>& themes, int defaultTheme) override {
    Record("register " + std::to_string(themes.size()) + " themes, default " + std::to_string(defaultTheme));
  }
  bool ShowSplash(const std::string& editionName, int autoCloseMs) override {
    return Record("splash " + editionName + " " + std::to_string(autoCloseMs) + " ms", splashGoesOn);
  }
  void ApplyTheme(int themeId) override { Record("apply theme " + std::to_string(themeId)); }
  // The setup is kept before the answer is given, so it can be checked even when the frame is set
  // to fail. A later call replaces it.
  bool CreateMainFrame(const MainFrameSetup& setup) override {
    frame = setup;
    return Record("create main frame", frameCreated);
  }
  // Only the number of arguments is recorded, not their text.
  bool OpenCommandLine(const std::vector<std::string>& arguments) override {
    return Record("open command line (" + std::to_string(arguments.size()) + " arguments)", commandLineOpens);
  }
  void ShowMainWindow() override { Record("show main window"); }
  void ReportUpdateOutcome() override { Record("report update outcome"); }
  void StopUpdatePolling() override { Record("stop update polling"); }
  void SetStatusText(const std::string& text) override { Record("status: " + text); }
  void ShowNavigatorSelectionStatus() override { Record("status: navigator selection"); }
  void SaveRecentFileList() override { Record("save recent file list"); }
  void SaveRecentFileInfo() override { Record("save recent file info"); }
  platform::UserPrompt& Prompt() override { return prompt; }

  // Answers.
  bool languageLoads = true;
  // All the answers start as true, so a start runs to its end unless a test turns one of them off.
  bool splashGoesOn = true;
  bool frameCreated = true;
  bool commandLineOpens = true;
  std::string languageModuleFile = "/opt/vantrel/libVantrelEnU.so";
  std::string editionLabel;
  std::map<std::string, FileTime> writeTimes;

  // What happened.
  std::vector<std::string> calls;
  MainFrameSetup frame;
  platform::RecordingUserPrompt prompt;

 private:
  // Adds the line first and then hands back the given answer, so a refused step still shows in the
  // list. Calls without a result leave the answer at its default and ignore it.
  bool Record(const std::string& call, bool answer = true) {
    calls.push_back(call);
    return answer;
  }
};

} // namespace vantrel
