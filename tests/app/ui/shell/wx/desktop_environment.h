// The desktop program started once for a test program, as a user starts it: on a display
// (an Xvfb of the test's own when none is set), under a German user locale, in folders of its
// own, with the example project made beforehand by a batch run of the built program.
#pragma once

#include <wx/gdicmn.h>

#include <array>
#include <filesystem>
#include <string>

namespace vantrel::ui {

class CVntWxApp;
class CMainFrame;

namespace desktop_test {

// Empty when the program is up, else why not (the tests skip with it).
const std::string& NotReadyReason();
CVntWxApp& App();
CMainFrame& Frame();
// The example project (Demand.VTZip) the batch run saved.
const std::filesystem::path& ExampleProject();
// A folder of the test program's own, removed at its end.
const std::filesystem::path& Scratch();
// Whether the user locale of the start was German (a locale could be made).
bool StartedUnderGermanLocale();
// Where screenshots go (the folder is made when missing).
std::filesystem::path ArtifactFile(const std::string& name);

// The frame's default size and a larger one that the window tests check a window at, each
// with its name for the screenshots.
struct NamedFrameSize {
  wxSize size;
  std::string name;
};
inline const std::array<NamedFrameSize, 2> kFrameSizes{
    {{wxSize(1200, 800), "1200x800"}, {wxSize(1600, 1000), "1600x1000"}}};
// Puts the frame back at its default size, laid out, when it goes: the tests share the frame.
struct DefaultFrameSizeAtEnd {
  DefaultFrameSizeAtEnd() = default;
  DefaultFrameSizeAtEnd(const DefaultFrameSizeAtEnd&) = delete;
  DefaultFrameSizeAtEnd& operator=(const DefaultFrameSizeAtEnd&) = delete;
  ~DefaultFrameSizeAtEnd();
};

} // namespace desktop_test
} // namespace vantrel::ui
