// The create window of child projects on the real parent project: the child names and their
// cleaning, the counts per scope, the stop at the first child that could not be made, and
// existing child files kept until their successor exists.
#include <sys/stat.h>

#include "app/document/editing/hierarchy_change.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/proj_collab_string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/collaboration/proj_collab_fixture.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

class ProjCollabCreate : public ProjCollabTest {
 protected:
  std::unique_ptr<CProjCollabCreateNewDlg> Open() {
    manager_ = std::make_unique<CProjCollabDlg>(*doc_, shell_);
    manager_->OnInitDialog();
    auto dialog = std::make_unique<CProjCollabCreateNewDlg>(*doc_, *manager_, shell_);
    dialog->OnInitDialog();
    return dialog;
  }
  std::unique_ptr<CProjCollabDlg> manager_;
};

// Each scope's names and the count Create would write, for the items the planner checked.
TEST_F(ProjCollabCreate, NamesAndCountsFollowTheScope) {
  struct Case {
    const char* name;
    int scope;
    int level;
    std::vector<std::pair<int, std::string>> checks; // check combo, text
    std::vector<std::string> names;
    int count;
  };
  const std::string various = platform::GetResourceString(platform::kIdsWordVarious);
  const std::vector<Case> cases = {
      {"one level item",
       kCollabScopeLevelSingle,
       2,
       {{IDC_CHILD_LEVEL_VALUES, "North > P1"}},
       {"Plan - North - P1"},
       1},
      {"two level items in one child",
       kCollabScopeLevelSingle,
       2,
       {{IDC_CHILD_LEVEL_VALUES, "North > P1"}, {IDC_CHILD_LEVEL_VALUES, "North > P2"}},
       {"Plan - " + various},
       2},
      {"one child per level item",
       kCollabScopeLevelMulti,
       2,
       {{IDC_CHILD_LEVEL_VALUES_MULTI, "North > P1"}, {IDC_CHILD_LEVEL_VALUES_MULTI, "North > P2"}},
       {"Plan - North - P1", "Plan - North - P2"},
       2},
      {"a group", kCollabScopeLevelMulti, 1, {{IDC_CHILD_LEVEL_VALUES_MULTI, "North"}}, {"Plan - North"}, 1},
      {"one filter value",
       kCollabScopeFiltered,
       2,
       {{IDC_CREATE_FILTER_VALUES, "East"}},
       {"Plan - Region - East"},
       1},
      {"two filter values",
       kCollabScopeFiltered,
       2,
       {{IDC_CREATE_FILTER_VALUES, "East"}, {IDC_CREATE_FILTER_VALUES, "West"}},
       {"Plan - Region - " + various},
       2},
      {"one child per value",
       kCollabScopeFilteredMulti,
       2,
       {{IDC_CREATE_MULT_VALUES, "East"}, {IDC_CREATE_MULT_VALUES, "West"}},
       {"Plan - Region - East", "Plan - Region - West"},
       2},
      {"nothing checked", kCollabScopeLevelMulti, 2, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dialog = Open();
    dialog->OnComboChosen(IDC_CREATE_LEVEL, c.level);
    dialog->OnScopeClicked(c.scope);
    dialog->OnComboChosen(IDC_CREATE_FILTER_ATTRIBUTE, 0);
    dialog->OnComboChosen(IDC_CREATE_MULT_ATTRIBUTE, 0);
    for (const auto& [combo, text] : c.checks) dialog->OnCheckChanged(combo, text, true);
    EXPECT_EQ(dialog->BuildChildProjectName(), c.names);
    EXPECT_EQ(dialog->CountScopeItems(c.scope), c.count);
    EXPECT_EQ(dialog->Set().Items, c.count);
    EXPECT_EQ(dialog->IsEnabled(IDC_CHILD_CREATE), c.count > 0);
  }
}

// The combos' selections the window shows: the chosen level, and each attribute by its name;
// none before a choice and for an unknown combo.
TEST_F(ProjCollabCreate, TheCombosSelectionsFollowTheChoices) {
  doc_->Collaboration().ChildChoices().FilterName.clear();
  doc_->Collaboration().ChildChoices().FilterNameMult.clear();
  auto dialog = Open();
  EXPECT_EQ(dialog->ComboSelection(IDC_CREATE_FILTER_ATTRIBUTE), -1);
  EXPECT_EQ(dialog->ComboSelection(IDC_CREATE_MULT_ATTRIBUTE), -1);
  EXPECT_EQ(dialog->ComboSelection(IDC_CHILD_FOLDER), -1);
  struct Choice {
    int combo;
    int data;
  };
  for (const Choice& choice :
       {Choice{IDC_CREATE_LEVEL, 1}, Choice{IDC_CREATE_LEVEL, 2}, Choice{IDC_CREATE_FILTER_ATTRIBUTE, 0},
        Choice{IDC_CREATE_MULT_ATTRIBUTE, 0}}) {
    dialog->OnComboChosen(choice.combo, choice.data);
    EXPECT_EQ(dialog->ComboSelection(choice.combo), choice.data) << choice.combo;
  }
  dialog->OnComboChosen(IDC_CREATE_LEVEL, 99); // no such entry: the choice stays
  EXPECT_EQ(dialog->ComboSelection(IDC_CREATE_LEVEL), 2);
}

// Values that are no file names are cleaned character by character; a hot list that is empty
// cannot be chosen, and a remembered hot-list scope falls back to the first scope.
TEST_F(ProjCollabCreate, NamesAreCleanedAndAnEmptyHotListCannotBeChosen) {
  Region({"North", "P1"}, "a/b:c");
  Region({"North", "P2"}, "..");
  doc_->Collaboration().ChildChoices().SetID = kCollabScopeHotList;
  auto dialog = Open();
  EXPECT_EQ(dialog->CheckedScope(), kCollabScopeLevelSingle);
  EXPECT_FALSE(dialog->IsEnabled(kCollabScopeHotList));
  dialog->OnComboChosen(IDC_CREATE_LEVEL, 2);
  dialog->OnScopeClicked(kCollabScopeFilteredMulti);
  dialog->OnComboChosen(IDC_CREATE_MULT_ATTRIBUTE, 0);
  dialog->OnSelectAllFilterValues();
  EXPECT_EQ(dialog->BuildChildProjectName(),
            (std::vector<std::string>{"Plan - Region - ..", "Plan - Region - a_b_c"}));
  EXPECT_EQ(dialog->Tooltip(kCollabScopeFilteredMulti), "2 items");
}

// Each value of the filter makes a child project of its own, named after the value; the
// parent records each set and the window closes.
TEST_F(ProjCollabCreate, CreationMakesAChildForEachValueAndRecordsItsSet) {
  auto dialog = Open();
  dialog->OnComboChosen(IDC_CREATE_LEVEL, 2);
  dialog->OnScopeClicked(kCollabScopeFilteredMulti);
  dialog->OnComboChosen(IDC_CREATE_MULT_ATTRIBUTE, 0);
  dialog->OnSelectAllFilterValues();
  ASSERT_TRUE(dialog->IsEnabled(IDC_CHILD_CREATE));
  EXPECT_EQ(dialog->CreateChildProjects(), 0) << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_TRUE(dialog->Closed());
  EXPECT_TRUE(fs::exists(children_ / "Plan - Region - East.VTZip"));
  EXPECT_TRUE(fs::exists(children_ / "Plan - Region - West.VTZip"));
  EXPECT_EQ(doc_->Collaboration().ChildSets().size(), 2u);
}

// An existing child file may hold a planner's work: Yes replaces it by the new child once
// that is written, leaving nothing aside; No leaves it as it was and says so.
TEST_F(ProjCollabCreate, AnExistingChildFileIsReplacedOnlyOnceItsSuccessorExists) {
  const fs::path existing = children_ / "Plan - Region - East.VTZip";
  for (const auto answer : {platform::PromptAnswer::Yes, platform::PromptAnswer::No}) {
    SCOPED_TRACE(answer == platform::PromptAnswer::Yes ? "Yes" : "No");
    std::ofstream(existing) << "the planner's work";
    doc_->ShowMessages();
    dialogs_->shownMessages.clear();
    prompt_->QueueAnswer(answer);
    auto dialog = Open();
    dialog->OnComboChosen(IDC_CREATE_LEVEL, 2);
    dialog->OnScopeClicked(kCollabScopeFiltered);
    dialog->OnComboChosen(IDC_CREATE_FILTER_ATTRIBUTE, 0);
    dialog->OnCheckChanged(IDC_CREATE_FILTER_VALUES, "East", true);
    const int result = dialog->CreateChildProjects();
    EXPECT_EQ(Asked().back().substr(0, 20),
              platform::GetResourceString(platform::kIdsChildFileExists).substr(0, 20));
    std::ifstream in(existing);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool replaced = answer == platform::PromptAnswer::Yes;
    EXPECT_EQ(kept == "the planner's work", !replaced);
    if (replaced) {
      EXPECT_EQ(kept.substr(0, 2), "PK") << "the new child is a zipped project";
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(children_)) files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{"Plan - Region - East.VTZip"}) << "nothing left aside";
    EXPECT_EQ(result, 0);
    if (!replaced) {
      EXPECT_TRUE(Said("was left as it is"));
      EXPECT_FALSE(Said("could not be made")) << "the save is not tried for a kept file";
    }
  }
}

// Names that meet in one file, a folder that is a file and a read-only folder refuse Create
// before anything is written.
TEST_F(ProjCollabCreate, CollidingNamesAndUnusableFoldersAreRefused) {
  Region({"North", "P1"}, "a/b");
  Region({"North", "P2"}, "A_b");
  std::ofstream(projects_ / "file") << "x";
  fs::create_directories(projects_ / "locked");
  ::chmod((projects_ / "locked").c_str(), 0555);
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    std::string folder;
    std::vector<std::string> values;
    std::string said;
  };
  for (const Case& c :
       {Case{"colliding names", children_.string(), {"a/b", "A_b"}, "would be written to one file"},
        Case{"a file", (projects_ / "file").string(), {"a/b"}, "does not exist"},
        Case{"read-only", (projects_ / "locked").string(), {"a/b"}, "is read-only"}}) {
    SCOPED_TRACE(c.name);
    if (root && std::string(c.name) == "read-only") continue; // root writes anywhere
    doc_->Options().ProjCollabDirectory = c.folder;
    auto dialog = Open();
    dialog->OnComboChosen(IDC_CREATE_LEVEL, 2);
    dialog->OnScopeClicked(kCollabScopeFilteredMulti);
    dialog->OnComboChosen(IDC_CREATE_MULT_ATTRIBUTE, 0);
    for (const std::string& value : c.values) dialog->OnCheckChanged(IDC_CREATE_MULT_VALUES, value, true);
    EXPECT_EQ(dialog->CreateChildProjects(), -1);
    EXPECT_NE(Asked().back().find(c.said), std::string::npos) << Asked().back();
    EXPECT_FALSE(Said("cannot be made here"));
  }
  ::chmod((projects_ / "locked").c_str(), 0755);
}

// Outside its default hierarchy the project makes children without forecasting only.
TEST_F(ProjCollabCreate, ForecastingInTheChildNeedsTheDefaultHierarchy) {
  doc_->Collaboration().ChildChoices().UseCase = 2;
  auto dialog = Open();
  EXPECT_TRUE(dialog->IsEnabled(IDC_CHILD_FORECASTING));
  EXPECT_TRUE(dialog->IsChecked(IDC_CHILD_FORECASTING));
  ASSERT_TRUE(SetHierarchyOrder(*doc_, "2-1")) << ::testing::PrintToString(MessageTexts(*doc_));
  auto other = Open();
  EXPECT_FALSE(other->IsEnabled(IDC_CHILD_FORECASTING));
  EXPECT_FALSE(other->IsChecked(IDC_CHILD_FORECASTING));
  EXPECT_EQ(other->Set().Hierarchy, "2-1");
}

} // namespace
} // namespace vantrel::testing
