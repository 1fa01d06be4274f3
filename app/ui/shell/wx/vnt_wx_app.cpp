#include "app/ui/shell/wx/vnt_wx_app.h"

#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/splash.h>

// The generic box is declared over the base the line above declares.
#include <wx/generic/msgdlgg.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/core/locale/language_loader.h"
#include "app/core/settings/app_settings.h"
#include "app/core/version/product_version.h"
#include "app/document/document/report_helpers.h"
#include "app/ui/about/about_info.h"
#include "app/ui/about/update_check.h"
#include "app/ui/about/version_number.h"
#include "app/ui/dialogs/wx/modal_tooltips.h"
#include "app/ui/language/wx/toolkit_translations.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/shell/wx/wx_user_prompt.h"
#include "platform/folders/known_folders.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

void KeepNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

void ShowScrollBarsAlways() {
  // GTK's overlay scroll bars show only while the pointer is over them, so a report cut off
  // at the window's edge gave no sign that it scrolls. The toolkit reads the variable as its
  // windows are made; a value the user set stays.
  setenv("GTK_OVERLAY_SCROLLING", "0", 0);
}

CVntWxApp::CVntWxApp(std::unique_ptr<StartupObserver> observer) : observer_(std::move(observer)) {
  ShowScrollBarsAlways();
  SetAppName(CMainFrame::kProgramName);
  SetAppDisplayName(CMainFrame::kProgramName);
}

CVntWxApp::~CVntWxApp() = default;

bool CVntWxApp::OnInit() {
  // GTK takes the user's locale for everything when it starts; numbers stay "C".
  KeepNumericLocale();
  tooltipsBeforeModal_ = std::make_unique<BeforeModalDialog>([](wxDialog&) { HideShownToolkitTooltips(); });
  app_ = std::make_unique<CVntApp>(std::cerr);
  // The window's run asks through the windows and works with the settings the program loads.
  session_ = std::make_shared<Session>(
      RunMode::Interactive, std::make_shared<WxUserPrompt>([this]() -> wxWindow* { return frame_; }),
      std::shared_ptr<platform::ProgressSink>(), app_->RunSession().SharedSettings());
  shell_ = std::make_unique<AppShell>(*app_, static_cast<AppShellSeams&>(*this));
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i].utf8_string());
  if (shell_->Start(arguments)) return true;
  if (!shell_->NeedsExit() && !languageModuleMissing_) {
    // The start ended before anything was loaded: the settings could not be read.
    wxGenericMessageDialog(nullptr,
                           wxString::FromUTF8(platform::GetResourceString(platform::kIdsSettingsUnreadable)),
                           CMainFrame::kProgramName, wxOK | wxICON_ERROR)
        .ShowModal();
  }
  ExitSteps();
  if (frame_ != nullptr) frame_->Destroy();
  return false;
}

bool CVntWxApp::LoadLanguageModule() {
  languageModule_ = LoadLanguageResourceDll(GetAppLocale(), kLanguageModuleBaseName, app_->SettingsFile(),
                                            platform::ProgramFolder(), Prompt());
  languageModuleMissing_ = languageModule_ == nullptr;
  if (languageModule_) UseToolkitTranslations(GetAppLocale().nUiLanguage);
  return languageModule_ != nullptr;
}

std::string CVntWxApp::LanguageModuleFile() const {
  return languageModule_ ? languageModule_->Path().string() : std::string();
}

std::string CVntWxApp::EditionLabel() const { return LanguageEditionLabel(languageModule_.get()); }

void CVntWxApp::FreeLanguageModule() {
  InstallLanguageTexts(nullptr);
  languageModule_.reset(); // unloads the library
}

std::optional<FileTime> CVntWxApp::LastWriteTime(const std::string& path) const {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return std::chrono::time_point_cast<FileTime::duration>(std::chrono::file_clock::to_sys(time));
}

// The window keeps no saved pane layout besides the navigator width, which a first start's
// settings hold at its default already.
void CVntWxApp::ClearSavedLayout() {}

// The themes keep their ids and commands; the windows' look is GTK's whichever is chosen.
void CVntWxApp::RegisterThemes(const std::vector<VisualThemeEntry>&, int) {}
void CVntWxApp::ApplyTheme(int) {}

bool CVntWxApp::ShowSplash(const std::string& editionName, int autoCloseMs) {
  // Drawn on the main thread; it closes itself after its time and cannot cancel the start.
  wxBitmap picture(420, 160);
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(wxFontInfo(20).Bold());
    const wxString text = wxString::FromUTF8(editionName);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, (picture.GetWidth() - extent.GetWidth()) / 2,
                (picture.GetHeight() - extent.GetHeight()) / 2);
  }
  // Above the main window, which is shown after it; a project opened from the command line
  // closes it, the window then showing the opening's stages itself.
  splash_ = new wxSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, autoCloseMs, nullptr,
                               wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxBORDER_SIMPLE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP); // wx owns it
  return true;
}

bool CVntWxApp::CreateMainFrame(const MainFrameSetup& setup) {
  frame_ = new CMainFrame(session_);
  if (app_) frame_->SetSettingsFile(app_->SettingsFile());
  frame_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == frame_) frame_ = nullptr;
    event.Skip();
  });
  recentFiles_ = frame_->SharedRecentFiles();
  frame_->SetProgramTitle(setup.title);
  shell_->RegisterCommands(frame_->Registry());
  SetTopWindow(frame_);
  return true;
}

bool CVntWxApp::OpenCommandLine(const std::vector<std::string>& arguments) {
  CallAfter([this, arguments] {
    // Without a project the user starts from the start page.
    if (!arguments.empty()) {
      OpenCommandLineProject(arguments);
    } else if (frame_ != nullptr) {
      frame_->OnFileNew(true);
    }
    Started();
  });
  return true;
}

void CVntWxApp::ShowMainWindow() {
  if (frame_ != nullptr) frame_->Show();
}

// No update client on this system: no outcome to report and no polling to stop.
void CVntWxApp::ReportUpdateOutcome() {
  CAppSettings& settings = session_->Settings();
  // The settings keep the version text the program writes (GetProductVersionString); both
  // sides are compared as product versions.
  const ui::UpdateReport report = ui::ReportUpdateOutcome(
      settings.OmahaUpdateInProgress != 0, ToProductVersionText(settings.VersionLastSaved),
      ui::CVersionNumber(ToProductVersionText(GetProductVersionString())),
      ui::ReadRetCode(ui::ReadUpdateClientValue("RetCode")), settings.DebugKeys, VersionSeparator());
  using Kind = ui::UpdateReport::Kind;
  if (report.kind != Kind::kNone) {
    const platform::PromptIcon icon = report.kind == Kind::kInstalled   ? platform::PromptIcon::Information
                                      : report.kind == Kind::kDowngrade ? platform::PromptIcon::Warning
                                                                        : platform::PromptIcon::Error;
    platform::AskUser(Prompt(), report.text, platform::PromptButtons::Ok, icon);
  }
  settings.OmahaUpdateInProgress = 0; // written back with the settings
}
void CVntWxApp::StopUpdatePolling() {}

void CVntWxApp::SetStatusText(const std::string& text) {
  if (frame_ != nullptr) frame_->SetStatusText(text);
}

void CVntWxApp::ShowNavigatorSelectionStatus() {
  if (frame_ != nullptr) frame_->ShowNavigatorSelectionStatus();
}

// The recent projects, then their access records beside them; a hive that cannot be written
// is told on standard error (the window has gone by now).
void CVntWxApp::SaveRecentFileList() {
  if (recentFiles_ && !recentFiles_->SaveList())
    std::cerr << platform::GetResourceString(platform::kIdsRecentFilesNotSaved) << std::endl;
}
void CVntWxApp::SaveRecentFileInfo() {
  if (recentFiles_ && !recentFiles_->SaveRecentFileInfo())
    std::cerr << platform::GetResourceString(platform::kIdsRecentFilesNotSaved) << std::endl;
}

platform::UserPrompt& CVntWxApp::Prompt() { return session_->Prompt(); }

void CVntWxApp::Started() {
  if (observer_ && frame_ != nullptr) observer_->OnStarted(*this);
}

int CVntWxApp::OnRun() {
  const int status = wxApp::OnRun();
  return exitStatus_.value_or(status);
}

void CVntWxApp::OpenCommandLineProject(const std::vector<std::string>& arguments) {
  if (frame_ == nullptr) return;
  const BatchParseResult parsed = app_->ParseCommandLine(arguments);
  if (parsed.syntaxError || parsed.projectPath.empty()) {
    std::string text = parsed.syntaxError ? platform::GetResourceString(platform::kIdsCommandLineSyntax) +
                                                JoinCommandLine(arguments)
                                          : std::string();
    for (const std::string& message : app_->RunMessages()) text += (text.empty() ? "" : "\n") + message;
    if (text.empty()) text = FormatResourceMessage(platform::kIdsProjectNotFound, arguments.front());
    wxGenericMessageDialog(frame_, wxString::FromUTF8(text), CMainFrame::kProgramName, wxOK | wxICON_ERROR)
        .ShowModal();
    return;
  }
  if (splash_) splash_->Close(true);
  frame_->OpenProject(parsed.projectPath);
}

int CVntWxApp::OnExit() {
  ExitSteps();
  return wxApp::OnExit();
}

void CVntWxApp::ExitSteps() {
  if (exited_) return;
  exited_ = true;
  // The batch log, the settings (the navigator width among them) and the recent files.
  if (shell_) {
    const int status = shell_->Exit();
    if (status != 0 && !exitStatus_) exitStatus_ = status;
  }
}

std::string MissingDisplayReason() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && *wayland != '\0') return {};
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return platform::GetResourceString(platform::kIdsDisplayNotSet);
  // A local display ":N" or ":N.S" answers through its socket.
  const std::string name = display;
  if (name.front() == ':') {
    const std::string number =
        name.substr(1, name.find('.') == std::string::npos ? std::string::npos : name.find('.') - 1);
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + number))
      return FormatResourceMessage(platform::kIdsDisplayNotAnswering, name);
  }
  return {};
}

int RunDesktopProgram(int argc, char** argv, std::unique_ptr<StartupObserver> observer) {
  // GTK ends the process when it finds no display; the user gets the reason and the way to
  // run without windows instead.
  if (const std::string reason = MissingDisplayReason(); !reason.empty()) {
    std::cerr << FormatResourceMessage(platform::kIdsNoMainWindow, reason) << std::endl;
    return 2;
  }
  wxApp::SetInstance(new CVntWxApp(std::move(observer))); // owned by wx from here on
  return wxEntry(argc, argv);
}

} // namespace vantrel::ui
