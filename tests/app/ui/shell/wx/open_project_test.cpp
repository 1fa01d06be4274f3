#include "tests/app/ui/shell/wx/open_project_test.h"

#include <cstdlib>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/script_characters.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/ui/shell/wx/main_frame.h"

namespace vantrel::ui::desktop_test {
namespace {

namespace fs = std::filesystem;

// The batch run under the C locale (the input is comma-separated), as the shared example
// project is made; the C library's own locale allocations are no concern of the tests. The
// run has document folders of its own: the desktop's settings file names the folder of the
// project it opened last as the projects folder, which would be where the run saves.
fs::path MakeBatchExampleProject(std::string& failure) {
  const fs::path root = Scratch() / "batch_example";
  for (const char* sub : {"input", "out", "docs", "common"}) fs::create_directories(root / sub);
  fs::copy_file(fs::path(VANTREL_SOURCE_DIR) / "examples/batch_project/demand.csv", root / "input/demand.csv",
                fs::copy_options::overwrite_existing);
  // The run's log is kept beside the screenshots.
  const fs::path log = ArtifactFile("BatchExampleProject").replace_extension(".log");
  fs::create_directories(log.parent_path());
  const std::string command =
      "cd '" + root.string() +
      "' && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 LANG=C.UTF-8 "
      "ASAN_OPTIONS=detect_leaks=0 XDG_DOCUMENTS_DIR='" +
      (root / "docs").string() + "' VANTREL_COMMON_DOCS='" + (root / "common").string() +
      "' '" VANTREL_ZELT_PATH "' BatchExample /NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" +
      (root / "input").string() + "' '/OUTPUTDIR=" + (root / "out").string() + "' /B > '" + log.string() +
      "' 2>&1";
  if (std::system(command.c_str()) != 0) {
    failure = "the batch run failed: see " + log.string();
    return {};
  }
  for (const auto& entry : fs::recursive_directory_iterator(root / "common")) {
    if (entry.path().filename() == "BatchExample.VTZip") return entry.path();
  }
  failure = "the batch run saved no BatchExample.VTZip under " + (root / "common").string();
  return {};
}

// A copy of the batch example opened under the desktop's locale (its numbers converted, as
// the start's question asks), forecast and saved: opened again, it needs neither step.
fs::path MakeForecastBatchExampleProject(std::string& failure) {
  const fs::path& example = BatchExampleProject(failure);
  if (!failure.empty()) return {};
  const fs::path folder = Scratch() / "batch_example_forecast";
  fs::create_directories(folder);
  const fs::path copy = folder / example.filename();
  fs::copy_file(example, copy, fs::copy_options::overwrite_existing);
  UiDriver driver(Frame());
  if (StartedUnderGermanLocale()) driver.Boxes().Queue(wxID_OK);
  const bool opened = Frame().OpenProject(copy.string());
  driver.Boxes().ClearQueue();
  if (!opened || !driver.WaitIdle()) {
    failure = "the batch example did not open: " + ::testing::PrintToString(driver.BoxTexts());
    return {};
  }
  CScriptDoc& doc = *Frame().Document();
  if (doc.GetProjectState() < kStateForecastMade) {
    Frame().RouteCommand(ID_DATA_FORECAST);
    driver.WaitIdle();
  }
  // The open converted the project to the desktop's separators and recorded them, so the
  // saved copy opens again without the question, a conversion or a forecast.
  if (doc.ProjectSettings().LastListSep != static_cast<unsigned char>(GetListSeparatorChar())) {
    failure = "the converted batch example kept the separators it was saved with";
    return {};
  }
  doc.SetModified(true);
  const DriveResult saved = driver.Command(ID_FILE_SAVE);
  const bool forecast = doc.GetProjectState() >= kStateForecastMade;
  doc.SetModified(false);
  const bool closed = Frame().CloseProject();
  driver.WaitIdle();
  if (!forecast || !saved.ok || !closed) {
    failure = "the forecast batch example could not be saved: " + saved.reason;
    return {};
  }
  return copy;
}

} // namespace

const fs::path& BatchExampleProject(std::string& failure) {
  static std::string failed;
  static const fs::path project = MakeBatchExampleProject(failed);
  failure = failed;
  return project;
}

const fs::path& ForecastBatchExampleProject(std::string& failure) {
  static std::string failed;
  static const fs::path project = MakeForecastBatchExampleProject(failed);
  failure = failed;
  return project;
}

fs::path OpenProjectTest::SavableExampleCopy(const std::string& name) {
  // A fresh folder: what an earlier case saved beside its copy must not meet this one.
  const fs::path folder = Scratch() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path copy = folder / ExampleProject().filename();
  fs::copy_file(ExampleProject(), copy, fs::copy_options::overwrite_existing);
  return copy;
}

void OpenProjectTest::OpenProject(const fs::path& project) {
  if (!NotReadyReason().empty()) GTEST_SKIP() << NotReadyReason();
  driver_ = std::make_unique<UiDriver>(Frame());
  if (StartedUnderGermanLocale()) driver_->Boxes().Queue(wxID_OK);
  const bool opened = Frame().OpenProject(project.string());
  driver_->Boxes().ClearQueue();
  ASSERT_TRUE(opened) << ::testing::PrintToString(driver_->BoxTexts());
  ASSERT_TRUE(driver_->WaitIdle());
}

void OpenProjectTest::OpenBatchExample(bool forecast, const std::string& savableCopy) {
  if (!NotReadyReason().empty()) GTEST_SKIP() << NotReadyReason();
  std::string failure;
  fs::path project = forecast ? ForecastBatchExampleProject(failure) : BatchExampleProject(failure);
  ASSERT_TRUE(failure.empty()) << failure;
  if (!savableCopy.empty()) {
    const fs::path folder = Scratch() / savableCopy;
    fs::create_directories(folder);
    const fs::path copy = folder / project.filename();
    fs::copy_file(project, copy, fs::copy_options::overwrite_existing);
    project = copy;
  }
  OpenProject(project);
  if (!Ready() || !forecast || Doc().GetProjectState() >= kStateForecastMade) return;
  Frame().RouteCommand(ID_DATA_FORECAST);
  ASSERT_TRUE(driver_->WaitIdle());
}

void OpenProjectTest::TearDown() {
  if (!driver_) return;
  if (CScriptDoc* doc = Frame().Document()) doc->SetModified(false);
  Frame().CloseProject();
  driver_->WaitIdle();
}

CScriptDoc& OpenProjectTest::Doc() { return *Frame().Document(); }

int OpenProjectTest::ItemByPath(const std::string& path) {
  for (int i = 0; i < Doc().GetMainItemCount(); ++i) {
    if (Doc().MainHierarchy().GetItemPathText(i, -1) == path) return i;
  }
  return -1;
}

} // namespace vantrel::ui::desktop_test
