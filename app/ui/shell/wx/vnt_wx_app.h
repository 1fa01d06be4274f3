// The desktop program's application on wxWidgets: the settings, the main window, the project
// of the command line, and the exit. Batch runs never come here (main.cpp sends them to
// CVntApp before any window code runs).
#pragma once

#include <wx/app.h>
#include <wx/splash.h>
#include <wx/weakref.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/vnt_app.h"
#include "app/ui/shell/app_shell.h"
#include "app/ui/start_page/recent_files.h"
#include "platform/language/language_module.h"

namespace vantrel::ui {

class BeforeModalDialog;
class CMainFrame;
class CVntWxApp;

// Told of the start-up's end: once the main window is up with the command line's project open
// (or the start-up has ended without one). It exists before anything can show a box.
class StartupObserver {
 public:
  virtual ~StartupObserver() = default;
  virtual void OnStarted(CVntWxApp& app) = 0;
};

// The application implements the start-up's and exit's window side (AppShellSeams); the
// order of their steps is AppShell's.
class CVntWxApp : public wxApp, private AppShellSeams {
 public:
  explicit CVntWxApp(std::unique_ptr<StartupObserver> observer = {});
  ~CVntWxApp() override;

  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;

  CMainFrame* MainFrame() const { return frame_; }
  Session& RunSession() const { return *session_; }
  // The exit status the program ends with instead of the main loop's.
  void SetExitStatus(int status) { exitStatus_ = status; }

 private:
  // The command line's project opens once the window is up, so its boxes have a window.
  void OpenCommandLineProject(const std::vector<std::string>& arguments);
  // The exit steps; run by OnExit, and by OnInit itself when the start fails (wx does not
  // call OnExit then).
  void ExitSteps();

  void Started();

  // --- AppShellSeams ----------------------------------------------------------------------
  bool LoadLanguageModule() override;
  std::string LanguageModuleFile() const override;
  std::string EditionLabel() const override;
  void FreeLanguageModule() override;
  std::optional<FileTime> LastWriteTime(const std::string& path) const override;
  void ClearSavedLayout() override;
  void RegisterThemes(const std::vector<VisualThemeEntry>& themes, int defaultTheme) override;
  bool ShowSplash(const std::string& editionName, int autoCloseMs) override;
  void ApplyTheme(int themeId) override;
  bool CreateMainFrame(const MainFrameSetup& setup) override;
  bool OpenCommandLine(const std::vector<std::string>& arguments) override;
  void ShowMainWindow() override;
  void ReportUpdateOutcome() override;
  void StopUpdatePolling() override;
  void SetStatusText(const std::string& text) override;
  void ShowNavigatorSelectionStatus() override;
  void SaveRecentFileList() override;
  void SaveRecentFileInfo() override;
  platform::UserPrompt& Prompt() override;

  std::unique_ptr<StartupObserver> observer_;
  std::unique_ptr<CVntApp> app_;
  std::unique_ptr<AppShell> shell_;
  std::optional<int> exitStatus_;
  std::shared_ptr<Session> session_;
  CMainFrame* frame_ = nullptr; // owned by wx, which destroys it when it closes
  // The main window's recent projects, written at the exit after the window has gone.
  std::shared_ptr<RecentFileList> recentFiles_;
  wxWeakRef<wxSplashScreen> splash_; // owned by wx; null once it closed
  bool exited_ = false;
  // The language module, loaded for the whole run; none when no module could be loaded (its
  // box said so, and the start ends).
  std::unique_ptr<platform::LanguageModule> languageModule_;
  bool languageModuleMissing_ = false;
  // Hides the toolkit's shown tooltips before every modal box.
  std::unique_ptr<BeforeModalDialog> tooltipsBeforeModal_;
};

// Keeps the C library's number format at "C" whatever the user's locale: number texts are
// formatted by the program's own rules, and the parsers of stored files expect a point.
void KeepNumericLocale();

// Has the toolkit draw its scroll bars always, not only under the pointer, unless the user's
// environment says otherwise; before the toolkit starts (the application's construction).
void ShowScrollBarsAlways();

// Why no main window can be opened (no display to open it on); empty when one can.
std::string MissingDisplayReason();

// Runs the desktop program to its end; the exit status (2 without a display).
int RunDesktopProgram(int argc, char** argv, std::unique_ptr<StartupObserver> observer = {});

} // namespace vantrel::ui
