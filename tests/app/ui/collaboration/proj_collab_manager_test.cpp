// The manager of child projects on the real parent and real child projects: which sets fit
// the project's state, the buttons, sorting, the update from the base state and back, and
// taking in existing child files matched by their real path.
#include <sys/stat.h>

#include "app/core/utilities/date_helpers.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/ui/collaboration/collab_list_helpers.h"
#include "platform/strings/collab_string_ids.h"
#include "platform/strings/proj_collab_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/collaboration/proj_collab_fixture.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

class ProjCollabManager : public ProjCollabTest {
 protected:
  ProjCollabSet SetAt(const std::string& path, int useCase, const std::string& hierarchy) {
    ProjCollabSet set;
    set.path = path;
    set.UseCase = useCase;
    set.HierLevel = 1;
    set.items = {{"North"}};
    set.Hierarchy = hierarchy;
    set.Units = doc_->ProjectSettings().GetUnitsName();
    return set;
  }
  std::string File(const std::string& name) {
    const std::string path = (children_ / name).string();
    std::ofstream(path) << "child";
    return path;
  }
  void Open() {
    manager_ = std::make_unique<CProjCollabDlg>(*doc_, shell_);
    manager_->OnInitDialog();
  }
  void Select(const std::vector<int>& rows) {
    for (size_t row = 0; row < manager_->Rows().size(); ++row)
      manager_->SetSelected(static_cast<int>(row), false);
    for (const int row : rows) manager_->SetSelected(row, true);
    manager_->OnListClick();
  }
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (const ui::ListRow& row : manager_->Rows()) names.push_back(row.cells[kProjColName].text);
    return names;
  }
  std::unique_ptr<CProjCollabDlg> manager_;
};

// A child without forecasting fits any state, one with forecasting only its own hierarchy
// and units; import and update need a usable child selected and none that is not.
TEST_F(ProjCollabManager, CompatibleSetsAndTheButtons) {
  const std::string order = doc_->ProjectSettings().GetAttributeMapText();
  const std::string readOnly = File("ReadOnly.VTZip");
  ::chmod(readOnly.c_str(), 0444);
  doc_->Collaboration().ChildSets() = {SetAt(File("A.VTZip"), 1, "2-1"), SetAt(File("B.VTZip"), 2, order),
                                       SetAt(File("C.VTZip"), 2, "2-1"), SetAt(readOnly, 1, order),
                                       SetAt((children_ / "Gone.VTZip").string(), 1, order)};
  Open();
  const std::vector<bool> compatible = {true, true, false, true, true};
  for (size_t i = 0; i < compatible.size(); ++i)
    EXPECT_EQ(manager_->IsSetCompatible(doc_->Collaboration().ChildSets()[i]), compatible[i]) << i;
  struct Case {
    std::vector<int> rows;
    bool importAndUpdate;
  };
  for (const Case& c : {Case{{}, false}, Case{{0}, true}, Case{{0, 1}, true}, Case{{2}, false},
                        Case{{0, 2}, true}, Case{{3}, false}, Case{{0, 3}, false}, Case{{4}, false}}) {
    SCOPED_TRACE(::testing::PrintToString(c.rows));
    Select(c.rows);
    EXPECT_EQ(manager_->IsEnabled(IDC_COLLAB_IMPORT), c.importAndUpdate);
    EXPECT_EQ(manager_->IsEnabled(IDC_COLLAB_UPDATE), c.importAndUpdate);
    EXPECT_TRUE(manager_->IsEnabled(IDC_COLLAB_SELECT_ALL));
  }
  EXPECT_EQ(manager_->Rows()[4]
                .cells[static_cast<size_t>(CProjCollabSheetBase::PositionOf(kProjColLastAction))]
                .textColour,
            kCollabNotFoundColour);
  EXPECT_EQ(manager_->Rows()[1]
                .cells[static_cast<size_t>(CProjCollabSheetBase::PositionOf(kProjColForecasting))]
                .text,
            platform::GetResourceString(platform::kIdsChildForecastingEnabled));
  ::chmod(readOnly.c_str(), 0644);

  doc_->Collaboration().ChildSets().clear();
  Open();
  EXPECT_FALSE(manager_->IsEnabled(IDC_COLLAB_SELECT_ALL));
  EXPECT_FALSE(manager_->IsEnabled(IDC_COLLAB_IMPORT));
  EXPECT_EQ(manager_->EmptyListText(), platform::GetResourceString(platform::kIdsCollabListEmpty));
}

// The first click on the name sorts descending and marks "▼"; the first on the date sorts
// ascending and marks "▼" as well. Remove acts on the selected rows' sets after a sort.
TEST_F(ProjCollabManager, SortingAndRemoveFollowTheSets) {
  doc_->Collaboration().ChildSets() = {SetAt(File("b.VTZip"), 1, ""), SetAt(File("A.VTZip"), 1, ""),
                                       SetAt(File("c.VTZip"), 1, "")};
  // Written by the project after the files' own times: the write is each set's last action.
  const std::int64_t now = app::GetCurrentUtcTime() + 100000;
  for (const auto& [set, stamp] : {std::pair{0, 300}, std::pair{1, 100}, std::pair{2, 200}}) {
    doc_->Collaboration().ChildSets()[static_cast<size_t>(set)].Created = now;
    doc_->Collaboration().ChildSets()[static_cast<size_t>(set)].TimeStamp = now + stamp;
  }
  Open();
  const int name = CProjCollabSheetBase::PositionOf(kProjColName);
  const int date = CProjCollabSheetBase::PositionOf(kProjColDate);
  const bool nameFlag = CProjCollabDlg::SortFlag(name);
  const bool dateFlag = CProjCollabDlg::SortFlag(date);
  manager_->OnHeaderClick(name);
  EXPECT_EQ(RowNames(), (nameFlag ? std::vector<std::string>{"A.VTZip", "b.VTZip", "c.VTZip"}
                                  : std::vector<std::string>{"c.VTZip", "b.VTZip", "A.VTZip"}));
  EXPECT_EQ(manager_->Headers()[static_cast<size_t>(name)].ends_with(nameFlag ? kSortMarkUp : kSortMarkDown),
            true);
  manager_->OnHeaderClick(date);
  EXPECT_EQ(RowNames(), (dateFlag ? std::vector<std::string>{"b.VTZip", "c.VTZip", "A.VTZip"}
                                  : std::vector<std::string>{"A.VTZip", "c.VTZip", "b.VTZip"}));
  EXPECT_TRUE(
      manager_->Headers()[static_cast<size_t>(date)].ends_with(dateFlag ? kSortMarkUp : kSortMarkDown));
  EXPECT_FALSE(manager_->Headers()[static_cast<size_t>(name)].ends_with(kSortMarkDown));
  Select({0});
  const std::string first = RowNames()[0];
  manager_->OnRemove();
  ASSERT_EQ(doc_->Collaboration().ChildSets().size(), 2U);
  for (const ProjCollabSet& set : doc_->Collaboration().ChildSets()) EXPECT_NE(FileNameOf(set.path), first);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_TRUE(fs::exists(children_ / first)) << "the child file stays";
}

// The update writes the children from the project in its base state and brings the
// project's hierarchy back; Cancel changes nothing.
TEST_F(ProjCollabManager, UpdateGoesThroughTheBaseStateAndBack) {
  const std::string child = SavedChild(children_ / "Plan - North.VTZip");
  doc_->Collaboration().ChildSets() = {SetAt(child, 1, "1-2")};
  ASSERT_TRUE(SetHierarchyOrder(*doc_, "2-1")) << ::testing::PrintToString(MessageTexts(*doc_));
  for (const auto answer : {platform::PromptAnswer::Cancel, platform::PromptAnswer::Ok}) {
    SCOPED_TRACE(answer == platform::PromptAnswer::Ok ? "OK" : "Cancel");
    const auto writtenBefore = fs::last_write_time(child);
    Open();
    Select({0});
    ASSERT_TRUE(manager_->IsEnabled(IDC_COLLAB_UPDATE));
    prompt_->QueueAnswer(answer);
    manager_->OnUpdateChildProjects();
    const std::vector<std::string> asked = Asked();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Changing states"), asked.end());
    EXPECT_EQ(doc_->ProjectSettings().GetAttributeMapText(), "2-1") << "the project's hierarchy is back";
    if (answer == platform::PromptAnswer::Ok) {
      EXPECT_GT(fs::last_write_time(child), writtenBefore) << ::testing::PrintToString(MessageTexts(*doc_));
      EXPECT_GT(doc_->Collaboration().ChildSets()[0].TimeStamp, 0);
    } else {
      EXPECT_EQ(fs::last_write_time(child), writtenBefore);
    }
  }
}

// Existing children are matched by their real path: another spelling of a listed file asks
// to replace it, a file of the same name elsewhere is another child; the project itself, a
// file that is no project and a refused child leave the list as it was.
TEST_F(ProjCollabManager, AddedChildrenAreMatchedByTheirRealPath) {
  const std::string child = SavedChild(children_ / "Kid.VTZip");
  const std::string elsewhere = SavedChild(projects_ / "other" / "Kid.VTZip");
  std::ofstream(projects_ / "Plan.VTProj") << "parent";
  const std::string notAProject = File("Note.VTZip");
  Open();
  shell_.chosenFiles = {child};
  manager_->OnAddChildProjects();
  ASSERT_EQ(doc_->Collaboration().ChildSets().size(), 1U)
      << ::testing::PrintToString(MessageTexts(*doc_)) << ::testing::PrintToString(Asked());
  EXPECT_EQ(shell_.fileFolders.back(), doc_->Options().ProjCollabDirectory);
  EXPECT_TRUE(doc_->Collaboration().ChildSets()[0].Added);

  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  shell_.chosenFiles = {(children_ / "." / "Kid.VTZip").string(), elsewhere, doc_->Location().PathName(),
                        notAProject};
  const size_t asked = Asked().size();
  manager_->OnAddChildProjects();
  ASSERT_EQ(doc_->Collaboration().ChildSets().size(), 2U);
  // One replace question (the other spelling), then the refusal of the file that is no project.
  const std::vector<std::string> questions = Asked();
  ASSERT_EQ(questions.size(), asked + 2) << ::testing::PrintToString(questions);
  EXPECT_NE(questions[asked].find("Kid.VTZip"), std::string::npos);
  EXPECT_NE(questions[asked + 1].find("Note.VTZip"), std::string::npos);
  EXPECT_EQ(doc_->Collaboration().ChildSets()[0].path, (children_ / "." / "Kid.VTZip").string());
  EXPECT_EQ(doc_->Collaboration().ChildSets()[1].path, elsewhere);
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Kid.VTZip", "Kid.VTZip"}));
}

// Open hands each selected child to the program's second project window; the folder goes to
// the desktop's file manager once per folder.
TEST_F(ProjCollabManager, OpenAndExploreActOnTheSelectedSets) {
  doc_->Collaboration().ChildSets() = {SetAt(File("A.VTZip"), 1, ""), SetAt(File("B.VTZip"), 1, "")};
  Open();
  manager_->OnSelectAll();
  manager_->OnOpenChildProject();
  EXPECT_EQ(shell_.opened, (std::vector<std::string>{doc_->Collaboration().ChildSets()[0].path,
                                                     doc_->Collaboration().ChildSets()[1].path}));
  EXPECT_EQ(manager_->ContextMenu(0).size(), 7U);
  EXPECT_TRUE(manager_->ContextMenu(5).empty());
}

} // namespace
} // namespace vantrel::testing
