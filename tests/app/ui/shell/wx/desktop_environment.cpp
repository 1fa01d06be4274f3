#include "tests/app/ui/shell/wx/desktop_environment.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/shell/wx/vnt_wx_app.h"
#include "app/ui/testing/wx/box_answers.h"
#include "tests/app/commands/batch_job_fixture.h"

// GTK, GLib, Pango, fontconfig and wx keep caches for the process's life that they never
// free; they are theirs, not the program's. glibc keeps the search path it builds from
// LOCPATH while loading the German locale. The leak checker asks for these two functions by
// these names.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgio-2.0."
         "so\n"
         "leak:libpango\nleak:libfontconfig.so\nleak:libcairo.so\nleak:libharfbuzz.so\nleak:libX11.so\n"
         "leak:libatk\nleak:libwx_gtk3u_core\nleak:libwx_baseu\nleak:__argz_add_sep\n";
}
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace vantrel::ui::desktop_test {
namespace {

// The toolkit's own message box is one the program never shows (its boxes are generic ones):
// wx shows its log's errors in it at the next idle time, wherever that falls (in a later case,
// inside another box's loop), so no driver's answers are meant for it, and without a driver
// nothing would end it. It fails the case that is running with its text and is ended after a
// while (a driver that is there answers it before, as it answers the program's boxes).
class ToolkitBoxWatch : public wxModalDialogHook {
 public:
  ToolkitBoxWatch() : ender_(*this) { Register(); }
  ~ToolkitBoxWatch() override { Unregister(); }
  ToolkitBoxWatch(const ToolkitBoxWatch&) = delete;
  ToolkitBoxWatch& operator=(const ToolkitBoxWatch&) = delete;

  int Enter(wxDialog* dialog) override {
    if (!IsToolkitMessageBox(*dialog)) return wxID_NONE;
    ADD_FAILURE() << "The toolkit's own message box came up, which no case answers: " << DialogText(*dialog);
    open_.push_back(dialog);
    // Its loop runs the toolkit's timers, not the program's queued calls.
    ender_.StartOnce(kEndAfterMs);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    std::erase(open_, dialog);
    if (!open_.empty()) ender_.StartOnce(kEndAfterMs);
  }

 private:
  static constexpr int kEndAfterMs = 5000;
  class Ender : public wxTimer {
   public:
    explicit Ender(ToolkitBoxWatch& watch) : watch_(watch) {}
    void Notify() override {
      if (!watch_.open_.empty())
        EndToolkitMessageBox(*watch_.open_.back(), DefaultAnswer(*watch_.open_.back()));
    }

   private:
    ToolkitBoxWatch& watch_;
  };
  std::vector<wxDialog*> open_;
  Ender ender_;
};

// wx's own log (its errors, such as a picture it could not save) would be shown in the
// toolkit's box at the next idle time, in whichever case runs then. Here a message fails the
// case that logs it, with its text, and nothing is shown; one outside a case goes to the
// standard error.
class CaseFailingLog : public wxLog {
 protected:
  void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& /*info*/) override {
    // Status texts and what is below them were never shown in a box.
    if (level > wxLOG_Message) return;
    if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
      std::fprintf(stderr, "The toolkit logged outside a case: %s\n", text.utf8_string().c_str());
      return;
    }
    ADD_FAILURE() << "The toolkit logged: " << text.utf8_string();
  }
};

struct State {
  std::string notReady = "the desktop program was not started";
  std::unique_ptr<platform::TempDir> folder;
  std::filesystem::path project;
  pid_t xvfb = 0;
  bool german = false;
  std::unique_ptr<wxEventLoopBase> loop;
  std::unique_ptr<ToolkitBoxWatch> toolkitBoxes;
  std::unique_ptr<wxLog> log;
  wxLog* previousLog = nullptr;
  CVntWxApp* app = nullptr;
};

State& TheState() {
  static State state;
  return state;
}

// An Xvfb of this process's own; false when none can be started.
bool StartOwnDisplay(State& state) {
  const int number = 200 + static_cast<int>(getpid() % 700);
  const std::string display = ":" + std::to_string(number);
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return false;
  state.xvfb = pid;
  const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
  for (int tries = 0; tries < 200 && !std::filesystem::exists(socket); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!std::filesystem::exists(socket)) return false;
  setenv("DISPLAY", display.c_str(), 1);
  return true;
}

// A German locale compiled into the test's folder when the system has none; the user
// locale of the start from then on.
bool UseGermanLocale(const std::filesystem::path& folder) {
  if (newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr) == nullptr) {
    const std::filesystem::path locales = folder / "locales";
    std::filesystem::create_directories(locales);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    setenv("LOCPATH", locales.c_str(), 1);
  }
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  return true;
}

// The example project, saved by a batch run in the folders the program uses afterwards.
std::string MakeExampleProject(State& state) {
  const std::filesystem::path root = state.folder->path();
  for (const char* sub : {"docs", "common", "input", "out", "tmp"})
    std::filesystem::create_directories(root / sub);
  WriteExampleDemand(root / "input" / "demand.csv");
  const std::string command = "cd '" + root.string() +
                              "' && exec env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" +
                              (root / "tmp").string() + "' XDG_DOCUMENTS_DIR='" + (root / "docs").string() +
                              "' VANTREL_COMMON_DOCS='" + (root / "common").string() +
                              "' '" VANTREL_ZELT_PATH "' Demand /NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" +
                              (root / "input").string() + "' '/OUTPUTDIR=" + (root / "out").string() + "' /B";
  const ProgramRun run = RunCommand(command, std::nullopt);
  if (run.exitStatus != 0)
    return "the batch run that makes the example project failed: " + run.out + run.errors;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "common")) {
    if (entry.path().filename() == "Demand.VTZip") state.project = entry.path();
  }
  if (state.project.empty()) return "the batch run saved no Demand.VTZip";
  // The program started below uses the same folders.
  setenv("TMPDIR", (root / "tmp").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (root / "docs").c_str(), 1);
  setenv("VANTREL_COMMON_DOCS", (root / "common").c_str(), 1);
  // The recent-file list goes into a registry hive of the test's own.
  std::filesystem::create_directories(root / "registry");
  setenv("VANTREL_REGISTRY_DIR", (root / "registry").c_str(), 1);
  return {};
}

class DesktopEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    State& state = TheState();
    state.folder = std::make_unique<platform::TempDir>();
    if (const std::string failed = MakeExampleProject(state); !failed.empty()) {
      state.notReady = failed;
      return;
    }
    const char* display = std::getenv("DISPLAY");
    if ((display == nullptr || *display == '\0') && !StartOwnDisplay(state)) {
      state.notReady = "no display: DISPLAY is not set and no Xvfb could be started";
      return;
    }
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GTK_THEME", "Adwaita", 1);
    // The user works under a German locale (the batch run before ran under the C locale).
    state.german = UseGermanLocale(state.folder->path());
    static int argc = 1;
    static char name[] = "VantrelZelt";
    static char* argv[] = {name, nullptr};
    state.app = new CVntWxApp; // owned by wx from here on
    wxApp::SetInstance(state.app);
    if (!wxEntryStart(argc, argv)) {
      state.notReady = "wxWidgets could not start on the display";
      return;
    }
    state.loop.reset(new wxGUIEventLoop);
    wxEventLoopBase::SetActive(state.loop.get());
    state.toolkitBoxes = std::make_unique<ToolkitBoxWatch>();
    state.log = std::make_unique<CaseFailingLog>();
    state.previousLog = wxLog::SetActiveTarget(state.log.get());
    if (!wxTheApp->CallOnInit() || state.app->MainFrame() == nullptr) {
      state.notReady = "the program's start-up failed";
      return;
    }
    state.notReady.clear();
  }

  void TearDown() override {
    State& state = TheState();
    if (state.app != nullptr && state.app->MainFrame() != nullptr) {
      state.app->MainFrame()->Destroy();
      wxTheApp->ProcessPendingEvents();
      wxTheApp->ProcessIdle(); // deletes the destroyed windows
    }
    state.toolkitBoxes.reset();
    if (state.log) {
      wxLog::SetActiveTarget(state.previousLog);
      state.log.reset();
    }
    if (state.app != nullptr && state.notReady.empty()) {
      wxTheApp->OnExit();
      wxEventLoopBase::SetActive(nullptr);
      state.loop.reset();
      wxEntryCleanup();
    }
    if (state.xvfb > 0) {
      kill(state.xvfb, SIGTERM);
      waitpid(state.xvfb, nullptr, 0);
    }
    state.folder.reset();
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);

} // namespace

const std::string& NotReadyReason() { return TheState().notReady; }
CVntWxApp& App() { return *TheState().app; }
CMainFrame& Frame() { return *TheState().app->MainFrame(); }
const std::filesystem::path& ExampleProject() { return TheState().project; }
const std::filesystem::path& Scratch() { return TheState().folder->path(); }
bool StartedUnderGermanLocale() { return TheState().german; }

std::filesystem::path ArtifactFile(const std::string& name) {
  // Made here, not by whichever case saves a screenshot first: a case that writes its picture
  // itself must find the folder whatever ran before it.
  std::filesystem::path file = std::filesystem::path(VANTREL_GUI_ARTIFACTS) / (name + ".png");
  std::error_code failed;
  std::filesystem::create_directories(file.parent_path(), failed);
  return file;
}

DefaultFrameSizeAtEnd::~DefaultFrameSizeAtEnd() {
  Frame().SetSize(kFrameSizes[0].size);
  Frame().Layout();
}

} // namespace vantrel::ui::desktop_test
