#include "app/ui/shell/wx/vnt_wx_app.h"

#include <wx/msgdlg.h>

// The generic box is declared over the base the line above declares.
#include <wx/generic/msgdlgg.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/core/settings/app_settings.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/shell/wx/wx_user_prompt.h"

namespace vantrel::ui {

void KeepNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

CVntWxApp::CVntWxApp(std::unique_ptr<StartupObserver> observer) : observer_(std::move(observer)) {
  SetAppName(CMainFrame::kProgramName);
  SetAppDisplayName(CMainFrame::kProgramName);
}

CVntWxApp::~CVntWxApp() = default;

bool CVntWxApp::OnInit() {
  // GTK takes the user's locale for everything when it starts; numbers stay "C".
  KeepNumericLocale();
  if (observer_) observer_->OnStarting(*this);
  session_ = std::make_shared<Session>(
      RunMode::Interactive, std::make_shared<WxUserPrompt>([this]() -> wxWindow* { return frame_; }));
  app_ = std::make_unique<CVntApp>(std::cerr);
  if (!app_->InitApplication()) {
    wxGenericMessageDialog(nullptr, "The settings file cannot be read.", CMainFrame::kProgramName,
                           wxOK | wxICON_ERROR)
        .ShowModal();
    ExitSteps();
    return false;
  }
  frame_ = new CMainFrame(session_);
  frame_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == frame_) frame_ = nullptr;
    event.Skip();
  });
  frame_->Show();
  SetTopWindow(frame_);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i].utf8_string());
  CallAfter([this, arguments] {
    if (!arguments.empty()) OpenCommandLineProject(arguments);
    Started();
  });
  return true;
}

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
    std::string text = parsed.syntaxError
                           ? "Error - Invalid syntax in command line \n\n" + JoinCommandLine(arguments)
                           : std::string();
    for (const std::string& message : app_->RunMessages()) text += (text.empty() ? "" : "\n") + message;
    if (text.empty()) text = "The project " + arguments.front() + " cannot be found.";
    wxGenericMessageDialog(frame_, wxString::FromUTF8(text), CMainFrame::kProgramName, wxOK | wxICON_ERROR)
        .ShowModal();
    return;
  }
  frame_->OpenProject(parsed.projectPath);
}

int CVntWxApp::OnExit() {
  ExitSteps();
  return wxApp::OnExit();
}

void CVntWxApp::ExitSteps() {
  if (exited_) return;
  exited_ = true;
  // The settings (the navigator width among them) go back to the settings file.
  if (app_ && !app_->SettingsFile().empty()) GetAppSettings().Save(app_->SettingsFile());
}

std::string MissingDisplayReason() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && *wayland != '\0') return {};
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return "DISPLAY is not set";
  // A local display ":N" or ":N.S" answers through its socket.
  const std::string name = display;
  if (name.front() == ':') {
    const std::string number =
        name.substr(1, name.find('.') == std::string::npos ? std::string::npos : name.find('.') - 1);
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + number))
      return "the display " + name + " does not answer";
  }
  return {};
}

int RunDesktopProgram(int argc, char** argv, std::unique_ptr<StartupObserver> observer) {
  // GTK ends the process when it finds no display; the user gets the reason and the way to
  // run without windows instead.
  if (const std::string reason = MissingDisplayReason(); !reason.empty()) {
    std::cerr << "VantrelZelt: the main window cannot be opened: " << reason
              << ". Start it with a project and the batch switch /B to run without windows, for example: "
                 "VantrelZelt Sales /B"
              << std::endl;
    return 2;
  }
  wxApp::SetInstance(new CVntWxApp(std::move(observer))); // owned by wx from here on
  return wxEntry(argc, argv);
}

} // namespace vantrel::ui
