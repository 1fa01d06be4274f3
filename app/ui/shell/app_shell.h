// The desktop program's start-up and exit, without a toolkit. The window side (the wx
// application) implements AppShellSeams and calls AppShell::Start from its start-up and
// AppShell::Exit from its exit, and also after a start that failed, since the toolkit runs
// no exit of its own then. Batch runs never come here: they run CVntApp alone.
//
// Start-up: the settings file is chosen and read (CVntApp), the language module loaded, the
// library time stamps checked, the themes registered, a first start's saved layout dropped,
// the new-project counter reset, the splash shown (not for a start with " /b" on the
// line), the main frame made, the command line opened, the window shown and the last
// update's outcome reported. Exit: the batch log, the update polling stopped, the settings
// saved with their status texts, the language module freed and the recent files written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/commands/vnt_app.h"
#include "app/core/settings/colour.h"
#include "app/ui/shell/shell_rules.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {

inline constexpr int kSplashMilliseconds = 2000;
inline constexpr const char* kEditionName = "Vantrel Zelt";

// What the main frame is made with.
struct MainFrameSetup {
  std::string title;
  int navigatorWidth = kDefaultNavigatorWidth;
  int theme = kFallbackTheme;
  Colour background = 0; // the window area's colour (setting BackgroundColor)
  bool operator==(const MainFrameSetup&) const = default;
};

// What start-up and exit ask of the window side.
class AppShellSeams {
 public:
  virtual ~AppShellSeams() = default;
  // Loads the language module of the user's language, English when there is none; false
  // when no module can be loaded (the module loader has said why).
  virtual bool LoadLanguageModule() = 0;
  // The loaded module's file; empty when none is loaded.
  virtual std::string LanguageModuleFile() const = 0;
  // The loaded module's edition label when the user's language is not English, else empty.
  virtual std::string EditionLabel() const = 0;
  virtual void FreeLanguageModule() = 0;
  // The file's last write time; nullopt when it cannot be read.
  virtual std::optional<FileTime> LastWriteTime(const std::string& path) const = 0;
  // Drops the saved window and pane layout, so windows start in their default places.
  virtual void ClearSavedLayout() = 0;
  // The themes the program offers, with the one marked as the default.
  virtual void RegisterThemes(const std::vector<VisualThemeEntry>& themes, int defaultTheme) = 0;
  // Shows the splash with the edition name on the main thread until it closes itself after
  // `autoCloseMs`; false when the user cancelled the start in it.
  virtual bool ShowSplash(const std::string& editionName, int autoCloseMs) = 0;
  // The windows take the theme's look (a theme command chose it).
  virtual void ApplyTheme(int themeId) = 0;
  // Makes the main frame (not shown yet); false when it cannot be made.
  virtual bool CreateMainFrame(const MainFrameSetup& setup) = 0;
  // Opens what the command line names; with no arguments, no project. False ends the start.
  virtual bool OpenCommandLine(const std::vector<std::string>& arguments) = 0;
  virtual void ShowMainWindow() = 0;
  // Reports the outcome of the last update the update client made.
  virtual void ReportUpdateOutcome() = 0;
  virtual void StopUpdatePolling() = 0;
  // Status pane 0 of the main window, while there is one.
  virtual void SetStatusText(const std::string& text) = 0;
  // Status pane 0 shows the ready text or the navigator's selected item again.
  virtual void ShowNavigatorSelectionStatus() = 0;
  // The recent-file list, then the recent-file information beside it.
  virtual void SaveRecentFileList() = 0;
  virtual void SaveRecentFileInfo() = 0;
  // Message boxes.
  virtual platform::UserPrompt& Prompt() = 0;
};

// "Vantrel Zelt", with " v<version> DEBUG" while the debug keys are on and " <label>" when
// the language module has an edition label of its own.
std::string GetMainFrameTitle(bool debugKeys, const std::string& productVersion,
                              const std::string& editionLabel);

// Whether the raw command line holds " /b" in any case: such a start shows no splash, even
// when the switch turns out to be another one (/BOOKMARK=) and the run is not a batch run.
bool LooksLikeBatchStart(const std::vector<std::string>& arguments);

class AppShell {
 public:
  AppShell(CVntApp& app, AppShellSeams& seams);

  // Runs the start-up; false when it failed (the caller then calls Exit all the same, unless
  // NeedsExit says the start ended before there was anything to end).
  bool Start(const std::vector<std::string>& arguments);
  // The exit steps; the program's exit status.
  int Exit();
  // Writes the settings file, with a status text while a main window exists. False, the
  // user told, when the file could not be written.
  [[nodiscard]] bool SaveSettings();

  bool NeedsExit() const { return needsExit_; }
  bool StartingUp() const { return startingUp_; }
  bool HasMainFrame() const { return mainFrame_; }
  int Theme() const { return theme_; }
  // Applies a theme the program offers and keeps it in the settings (VisualTheme).
  void SelectTheme(int themeId);
  // The theme commands 2886-2889 on the application level of the registry.
  void RegisterCommands(CommandRegistry& registry);

 private:
  bool StartApplication();
  void CheckLibraryTimes();

  CVntApp& app_;
  AppShellSeams& seams_;
  bool startingUp_ = true;
  bool needsExit_ = false;
  bool mainFrame_ = false;
  bool exited_ = false;
  int theme_ = kFallbackTheme;
};

} // namespace vantrel
