// What the nightly run of a saved project is asked for besides its forecasts, through the
// built program: a hot list read from a file and a layout the project keeps. A request the
// run cannot meet fails it by name and leaves the saved project as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

class DailyCycleOutputsTest : public BatchJobTest {
 protected:
  // The first night's project, saved; the output folder emptied for the next run.
  void MakeProject() {
    WriteExampleDemand(Input() / "demand.csv", 0, 36);
    ASSERT_EQ(RunShared("demand.csv"), 0) << Output();
    ASSERT_FALSE(SavedProject().empty());
    savedFirst_ = ReadFile(SavedProject());
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
  }
};

// A hot-list file or a layout that is not there: the run fails naming it, and a run
// without the request goes on as before.
TEST_F(DailyCycleOutputsTest, AMissingHotListOrLayoutFailsTheRunByName) {
  MakeProject();
  const struct {
    const char* switches;
    const char* cause;
  } requests[] = {
      {"'/HOTLIST=no such list.csv'", "no such list.csv"},
      {"/LAYOUT=Weekly", "Weekly"},
      {"/BOOKMARK=Weekly", "Weekly"},
  };
  for (const auto& request : requests) {
    SCOPED_TRACE(request.switches);
    ExpectFailedKeepingProject(RunNightly(request.switches), request.cause);
  }
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
}

// The saved project gains a layout: the Bookmark element with the attributes given, added to
// the project file inside the saved project. The script's output, empty when it went well.
std::string AddLayoutToProject(const std::filesystem::path& project, const std::string& attributes) {
  // The project file is UTF-16 text.
  const std::string script =
      "import sys, zipfile, re\n"
      "path = sys.argv[1]\n"
      "with zipfile.ZipFile(path) as z:\n"
      "  entries = [(i, z.read(i.filename)) for i in z.infolist()]\n"
      "done = False\n"
      "with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "  for info, data in entries:\n"
      "    if info.filename.endswith('.VTProj'):\n"
      "      text = data.decode('utf-16')\n"
      "      text = re.sub(r'<Bookmarks( [^>]*)?/>', r'<Bookmarks\\1></Bookmarks>', text, count=1)\n"
      "      if '</Bookmarks>' not in text: text = text.replace('</Project>', "
      "'<Bookmarks></Bookmarks></Project>')\n"
      "      text = text.replace('</Bookmarks>', '<Bookmark " +
      attributes +
      " /></Bookmarks>', 1)\n"
      "      data = text.encode('utf-16')\n"
      "      done = True\n"
      "    z.writestr(info, data)\n"
      "if not done: print('no project file in', [i.filename for i, d in entries])\n";
  const ProgramRun run = RunPythonOn(script, "add_layout.py", project);
  return run.out + run.errors;
}

// The sources of the saved project's hierarchy levels in their order, e.g. "1 0"; "input
// order" for a project that keeps the levels as its input has them (it stores no order).
std::string HierarchySources(const std::filesystem::path& project) {
  const ProgramRun run = RunPythonOn(
      "import sys, zipfile, re\n"
      "t = zipfile.ZipFile(sys.argv[1]).read('Demand.VTProj').decode('utf-16')\n"
      "maps = re.search(r'<AttributeMaps[^>]*>(.*?)</AttributeMaps>', t, re.S)\n"
      "print(' '.join(re.findall(r'<AttributeMap [^>]*Source=\"(\\d+)\"', maps.group(1))) if maps else "
      "'input order')\n",
      "hierarchy_sources.py", project);
  return run.out + run.errors;
}

// A layout the run is asked for is applied as a whole, not only its number formats: one that
// keeps the project's state puts its hierarchy order (the products over the regions) in
// place before the outputs are written and the project saved.
TEST_F(DailyCycleOutputsTest, ARequestedLayoutAppliesItsHierarchyOrderBeforeTheProjectIsSaved) {
  MakeProject();
  ASSERT_EQ(HierarchySources(SavedProject()), "input order\n");
  ASSERT_EQ(AddLayoutToProject(SavedProject(), "Name=\"Weekly\" ProjState=\"1\" Hierarchy=\"2-1\""), "");
  ASSERT_EQ(RunNightly("/LAYOUT=weekly"), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_EQ(HierarchySources(SavedProject()), "1 0\n") << "the layout's order is the project's now";

  // A layout over other levels than the project's leaves the order as it is.
  MakeProject();
  ASSERT_EQ(AddLayoutToProject(SavedProject(), "Name=\"Other\" ProjState=\"1\" Hierarchy=\"1-3\""), "");
  ASSERT_EQ(RunNightly("/LAYOUT=Other"), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_EQ(HierarchySources(SavedProject()), "input order\n");
}

} // namespace
} // namespace vantrel
