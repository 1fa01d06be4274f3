// Opening another project for an import: the checks that refuse it (its own name, another
// hierarchy depth, other override logic) go to the message list in a quiet call, a
// spreadsheet hands back its path, and the debug keys add the SQLite entry to the dialog.
#include "app/document/storage/open_other_project.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/project_file/project_definition_writer.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

// Stands in for the user at the file dialog: it notes the filter and start folder it is asked with
// and returns an empty path, so no file is chosen and the test can look at what would have been
// offered.
class FilterDialogs : public RecordingDialogs {
 public:
  std::string ChooseFileToOpen(const std::string& filter, const std::string&,
                               const std::string& folder) override {
    filters.push_back(filter);
    folders.push_back(folder);
    return {};
  }
  std::vector<std::string> filters;
  std::vector<std::string> folders;
};

class OpenOtherProjectTest : public ReadDataTest {
 protected:
  // A definition file written by another document with the override logic given.
  std::string WriteOtherProject(const std::string& name, int overrideMode) {
    auto other = MakeRealDocument();
    other->Options().OverrideMode = overrideMode;
    const std::string path = (projects_ / name).string();
    EXPECT_TRUE(WriteProjectDefinition(*other, path, true));
    return path;
  }
  // Passes true for the first of the four flags, where the dialog test passes false, and starts
  // the options from a copy of the document's own. The settings, options and unpacked files are
  // dropped afterwards; a test gets back the result, the path and, if it asks for it, the source
  // path.
  bool Open(CScriptDoc& doc, std::string& path, bool hierarchyCheck, std::string* source = nullptr) {
    ProjectSettingsRecord settings;
    _inivalex options = doc.Options();
    std::vector<std::string> unpacked;
    std::string sourcePath;
    const bool opened = OpenOtherProject(doc, projects_.string(), path, settings, options, unpacked,
                                         sourcePath, true, false, hierarchyCheck, true);
    if (source != nullptr) *source = sourcePath;
    return opened;
  }
};

// The file is named plan and the project Plan, so the refusal shows that the two names are
// compared without regard to case. The message carries the file's spelling.
TEST_F(OpenOtherProjectTest, TheCurrentProjectItselfIsRefused) {
  auto doc = MakeRealDocument();
  doc->Location().NameProject("Plan");
  std::string path = WriteOtherProject("plan.VTProj", 0);
  EXPECT_FALSE(Open(*doc, path, false));
  EXPECT_TRUE(HasMessage(*doc, "The project plan is already open."));
  EXPECT_TRUE(prompt_->Messages().empty()) << "a quiet call shows no box";
}

TEST_F(OpenOtherProjectTest, MismatchesGoToTheMessageList) {
  auto doc = MakeRealDocument();
  doc->Location().NameProject("Plan");
  doc->Options().OverrideMode = 0;
  std::string incremental = WriteOtherProject("Other.VTProj", 1);
  EXPECT_FALSE(Open(*doc, incremental, false));
  EXPECT_TRUE(HasMessage(*doc, "Override logic error")) << ::testing::PrintToString(MessageTexts(*doc));

  // This file has override mode 0 like the document, so the override check passes and the
  // difference in depth is what is left to refuse it.
  std::string same = WriteOtherProject("Same.VTProj", 0);
  doc->MainHierarchy().AppendGroup("G"); // this project now has two levels, the other none
  doc->MainHierarchy().AppendLine("Item");
  doc->MainHierarchy().AppendEndMarker();
  doc->MainHierarchy().LinkGroupParents();
  doc->MainHierarchy().ResetMaxDepth();
  EXPECT_FALSE(Open(*doc, same, true));
  EXPECT_TRUE(HasMessage(*doc, "data hierarchies of the two projects are not compatible"));
  EXPECT_TRUE(prompt_->Messages().empty());
}

// A false result is no refusal here. The caller has to look at the source path to tell a
// spreadsheet from a project that was turned down, since no message is left.
TEST_F(OpenOtherProjectTest, ASpreadsheetHandsBackItsPath) {
  auto doc = MakeRealDocument();
  std::string path = WriteCsv("hotlist.csv", "Item\nA\n");
  std::string source;
  EXPECT_FALSE(Open(*doc, path, false, &source));
  EXPECT_EQ(source, path);
  EXPECT_TRUE(doc->Messages().Empty());
}

TEST_F(OpenOtherProjectTest, DebugKeysOfferSQLiteFilesInTheDefaultFilter) {
  DocumentServices services = OwnRunServices();
  services.makeOverrideSources = MakeDocumentOverrideSources;
  auto dialogs = std::make_shared<FilterDialogs>();
  // The dialogs must be in the services before the document is built, because the services are
  // moved into it. The test keeps its own pointer to read the records afterwards.
  services.dialogs = dialogs;
  services.session = NewSession(std::make_shared<platform::RecordingUserPrompt>());
  CScriptDoc doc(std::move(services));
  SetDebugKeys(true);
  ProjectSettingsRecord settings;
  _inivalex options;
  std::vector<std::string> unpacked;
  std::string path;
  std::string source;
  // The path is still empty, so the call has to ask the dialog for a file; the empty answer then
  // makes the result false.
  EXPECT_FALSE(
      OpenOtherProject(doc, "/start", path, settings, options, unpacked, source, false, false, false, true));
  ASSERT_EQ(dialogs->filters.size(), 1u);
  const std::string& filter = dialogs->filters[0];
  EXPECT_EQ(filter.substr(filter.size() - 25), "SQLite files(*.db)|*.db||");
  // A double bar ends the filter list, so the first one found must also be the last. An entry
  // appended behind an earlier end would never be offered.
  EXPECT_EQ(filter.find("||"), filter.size() - 2) << "one list end only";
  EXPECT_EQ(dialogs->folders[0], "/start");
}

} // namespace
} // namespace vantrel::testing
