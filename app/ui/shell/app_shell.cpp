#include "app/ui/shell/app_shell.h"

#include <algorithm>
#include <cctype>

#include "app/commands/registry/command_registry.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/version/product_version.h"
#include "platform/folders/known_folders.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {
namespace {

// The engine library the program loads from its own folder.
constexpr const char* kEngineLibraryName = "libVantrel.so";

} // namespace

std::string GetMainFrameTitle(bool debugKeys, const std::string& productVersion,
                              const std::string& editionLabel) {
  std::string title = kEditionName;
  if (debugKeys) title += platform::FormatStringText(platform::kIdsDebugTitle, {productVersion});
  if (!editionLabel.empty()) title += " " + editionLabel;
  return title;
}

bool LooksLikeBatchStart(const std::vector<std::string>& arguments) {
  std::string line = " " + JoinCommandLine(arguments);
  std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
  return line.find(" /b") != std::string::npos;
}

AppShell::AppShell(CVntApp& app, AppShellSeams& seams) : app_(app), seams_(seams) {}

bool AppShell::StartApplication() {
  // A start that fails here ends at once, with no exit steps: nothing is loaded yet.
  if (!app_.InitApplication()) return false;
  if (!seams_.LoadLanguageModule()) return false;
  theme_ = ThemeToApply(app_.RunSession().Settings().Options.VisualTheme);
  CheckLibraryTimes();
  return true;
}

void AppShell::CheckLibraryTimes() {
  const std::string program = platform::ProgramPath().string();
  const std::string engine = (platform::ProgramFolder() / kEngineLibraryName).string();
  const std::string module = seams_.LanguageModuleFile();
  const auto time = [&](const std::string& path) {
    return path.empty() ? std::nullopt : seams_.LastWriteTime(path);
  };
  if (!LibraryTimesInconsistent(time(program), time(module), time(engine))) return;
  // Only a warning: the program starts all the same.
  seams_.Prompt().Ask({platform::GetResourceString(platform::kIdsLibraryTimestampsInconsistent),
                       platform::PromptButtons::Ok, platform::PromptIcon::Warning,
                       platform::PromptAnswer::Ok});
}

bool AppShell::Start(const std::vector<std::string>& arguments) {
  if (!StartApplication()) return false;
  needsExit_ = true;
  CAppSettings& settings = app_.RunSession().Settings();
  // Without a command line nothing fills the batch copy; it takes the options, so that the
  // batch log the exit writes lands in the settings' output folder, not the working folder.
  if (arguments.empty()) settings.BatchOptions = settings.Options;

  seams_.RegisterThemes(VisualThemes(), theme_);
  // A first start (no settings file, or one under 1,000 bytes) opens in the default layout.
  if (settings.FirstRunForStartup) seams_.ClearSavedLayout();

  if (!LooksLikeBatchStart(arguments) && !seams_.ShowSplash(kEditionName, kSplashMilliseconds)) return false;

  MainFrameSetup setup;
  setup.title =
      GetMainFrameTitle(app_.RunSession().DebugKeys(), GetProductVersionString(), seams_.EditionLabel());
  setup.navigatorWidth = NavigatorWidthToShow(settings.Options.NavigatorWidth, 0);
  setup.theme = theme_;
  setup.background = settings.Options.BackgroundColor;
  if (!seams_.CreateMainFrame(setup)) return false;
  mainFrame_ = true;

  if (!seams_.OpenCommandLine(arguments)) return false;
  seams_.ReportUpdateOutcome();
  seams_.ShowMainWindow();
  startingUp_ = false;
  return true;
}

bool AppShell::SaveSettings() {
  const std::string& file = app_.SettingsFile();
  if (mainFrame_) {
    seams_.SetStatusText(platform::GetResourceString(app::IsExistingFile(file)
                                                         ? platform::kIdsUpdatingConfiguration
                                                         : platform::kIdsCreatingConfiguration));
  }
  const bool written = SaveSettingsOrTell(app_.RunSession().Settings(), file, seams_.Prompt());
  if (mainFrame_) seams_.ShowNavigatorSelectionStatus();
  return written;
}

int AppShell::Exit() {
  if (exited_ || !needsExit_) return app_.RunSession().Failed() ? 1 : 0;
  exited_ = true;
  // The batch log is written at every exit; an interactive run has no ready file. A log that
  // cannot be written fails the run there, and the exit code says so.
  (void)app_.WriteBatchLog();
  seams_.StopUpdatePolling();
  // A file that cannot be written has been told; the exit goes on.
  (void)SaveSettings();
  // No COM or help system to release here.
  seams_.FreeLanguageModule();
  seams_.SaveRecentFileList();
  seams_.SaveRecentFileInfo();
  return app_.RunSession().Failed() ? 1 : 0;
}

void AppShell::SelectTheme(int themeId) {
  if (ThemeToApply(themeId) != themeId) return; // not a theme the program offers
  theme_ = themeId;
  app_.RunSession().Settings().Options.VisualTheme = themeId;
  seams_.ApplyTheme(themeId);
}

void AppShell::RegisterCommands(CommandRegistry& registry) {
  RegisterThemeCommands(
      registry, [this] { return theme_; }, [this](int themeId) { SelectTheme(themeId); });
}

} // namespace vantrel
