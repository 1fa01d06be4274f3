// The ERP output settings window's rules on a document whose hierarchy levels are Site,
// Customer and Part: what the lists offer and select, when the roles and Apply are enabled,
// and what Apply hands the document.
#include "app/ui/erp_output/epicor_output_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/document/document/view_state/view_kinds.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

using Role = CEpicorOutputDlg::Role;

// Calls the settings window's handlers directly and checks the state they leave in the window and
// in the document. Each test starts on a fresh document whose levels have the positions Site 0,
// Customer 1 and Part 2. Settings go in through the document before Open, or through the handlers
// after it, and reach the document when OnOK runs. A second window on the same document therefore
// starts from what the first one stored.
class ErpOutputSettingsWindowTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    doc_->ReadState().NameLevelsAsRead({"Site", "Customer", "Part"});
  }
  // Assigning the new window destroys the earlier one, so a reference from a previous call must
  // not be used after the next call.
  CEpicorOutputDlg& Open() {
    window_ = std::make_unique<CEpicorOutputDlg>(*doc_);
    window_->OnInitDialog();
    return *window_;
  }
  // The entry of the template list with that code.
  static int EntryOf(const CEpicorOutputDlg& window, int code) {
    const auto& entries = window.Templates();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].code == code) return static_cast<int>(i);
    // Codes and list positions differ, and OnSelChangeLevel takes a position, so tests look the
    // code up here. -1 means that no entry has the code.
    return -1;
  }
  // The order is Part, Customer, Site, the reverse of the hierarchy's, and the expected vectors
  // must follow it.
  static std::vector<bool> Enabled(const CEpicorOutputDlg& window) {
    return {window.IsRoleEnabled(Role::Part), window.IsRoleEnabled(Role::Customer),
            window.IsRoleEnabled(Role::Site)};
  }

  // Declared before the window, so that it is destroyed after the window that was built on it.
  std::unique_ptr<CScriptDoc> doc_;
  std::unique_ptr<CEpicorOutputDlg> window_;
};

TEST_F(ErpOutputSettingsWindowTest, ANewProjectOffersThePromptAndEveryLevelForEachRole) {
  CEpicorOutputDlg& window = Open();
  ASSERT_EQ(window.Templates().size(), 5u);
  EXPECT_EQ(window.Templates()[0].text, "Choose the output template");
  EXPECT_EQ(window.Templates()[4].text, "Site - Customer - Part");
  EXPECT_EQ(window.SelectedTemplate(), 0);
  EXPECT_EQ(window.LevelChoices(), doc_->ReadState().LevelNames());
  EXPECT_EQ(Enabled(window), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(window.SelectedLevel(Role::Part), -1);
  EXPECT_FALSE(window.CanApply());
  EXPECT_EQ(window.RoleTooltip(Role::Customer), "Which project hierarchy level to use for 'Customer'");
  EXPECT_EQ(window.BrowseTitle(), "Choose the folder for the output files");
}

TEST_F(ErpOutputSettingsWindowTest, RolesFollowTheTemplateAndThePromptLeavesForGood) {
  CEpicorOutputDlg& window = Open();
  const struct {
    int code;
    std::vector<bool> enabled; // Part, Customer, Site
  } cases[] = {
      {1, {true, false, false}}, {2, {true, true, false}}, {3, {true, false, true}}, {4, {true, true, true}}};
  for (const auto& c : cases) {
    // The position is looked up again on each pass because the first choice removes the prompt
    // from the front of the list, and positions noted before that no longer hold.
    window.OnSelChangeLevel(EntryOf(window, c.code));
    EXPECT_EQ(Enabled(window), c.enabled) << c.code;
    EXPECT_EQ(window.Templates()[static_cast<std::size_t>(window.SelectedTemplate())].code, c.code);
  }
  EXPECT_EQ(window.Templates().size(), 4u);
  EXPECT_EQ(EntryOf(window, 0), -1) << "the prompt does not come back";
}

TEST_F(ErpOutputSettingsWindowTest, ApplyWaitsForEveryRoleOfTheTemplateAFolderAndAChange) {
  CEpicorOutputDlg& window = Open();
  window.OnSelChangeLevel(EntryOf(window, 2));
  window.OnFolderEdited("/srv/erp/");
  // Template 2 needs Part and Customer. One of them mapped leaves Apply off even with a folder and
  // a change.
  window.OnSelectLevel(Role::Part, 2);
  EXPECT_FALSE(window.CanApply()) << "Customer - Part with only Part mapped";
  window.OnSelectLevel(Role::Customer, 1);
  EXPECT_TRUE(window.CanApply());
  window.OnFolderEdited("");
  EXPECT_FALSE(window.CanApply()) << "no folder";
  // A browsed folder gains the trailing slash that the typed one already had, so both ways of
  // entry give the same stored text.
  window.OnBrowseFolder("/srv/erp");
  EXPECT_EQ(window.Folder(), "/srv/erp/");
  ASSERT_TRUE(window.CanApply());

  window.OnOK();
  // Roles are stored by level name, not by position: level 1 becomes "Customer" and level 2
  // "Part". Site was never mapped and has no entry.
  const EpicorOutputSettings expected{2, {{"Customer", "Customer"}, {"Part", "Part"}}, "/srv/erp/"};
  EXPECT_EQ(doc_->ProjectSettings().EpicorSettings, expected);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_NE(std::find(frame_->shownViews.begin(), frame_->shownViews.end(), ToInt(ViewKind::EpicorOutput)),
            frame_->shownViews.end());
  EXPECT_FALSE(window.CanApply()) << "nothing left to apply";

  // Opened again on the stored, complete settings: nothing to apply yet.
  CEpicorOutputDlg& again = Open();
  EXPECT_EQ(again.SelectedTemplate(), EntryOf(again, 2));
  EXPECT_EQ(again.SelectedLevel(Role::Customer), 1);
  EXPECT_FALSE(again.CanApply());
}

TEST_F(ErpOutputSettingsWindowTest, AnUnusedRoleStaysMappedAndStoredLevelsMatchWithoutCase) {
  // Template 4 uses all three roles. "part" is found at position 2 and "CUSTOMER" at 1, and the
  // difference in case alone gives nothing to apply.
  doc_->ProjectSettings().EpicorSettings = {
      4, {{"Part", "part"}, {"Customer", "CUSTOMER"}, {"Site", "Site"}}, "/erp/"};
  CEpicorOutputDlg& window = Open();
  EXPECT_EQ(window.SelectedLevel(Role::Part), 2);
  EXPECT_EQ(window.SelectedLevel(Role::Customer), 1);
  EXPECT_EQ(window.SelectedLevel(Role::Site), 0);
  EXPECT_FALSE(window.CanApply());
  // Switching to Customer - Part keeps the site's level in the settings; the stored roles
  // take the project's spelling of the levels.
  window.OnSelChangeLevel(EntryOf(window, 2));
  EXPECT_EQ(window.Edited().roles, (std::map<std::string, std::string>{
                                       {"Customer", "Customer"}, {"Part", "Part"}, {"Site", "Site"}}));
  // The extra Site entry does not count against completeness, since template 2 needs only Customer
  // and Part.
  EXPECT_TRUE(window.Edited().IsMappingComplete());
  EXPECT_TRUE(window.CanApply());
  // A role whose list loses its selection leaves the map.
  window.OnSelectLevel(Role::Customer, -1);
  // Selecting -1 erases the role's key instead of keeping it with an empty level, which makes the
  // mapping incomplete again.
  EXPECT_FALSE(window.Edited().roles.contains("Customer"));
  EXPECT_FALSE(window.CanApply());
}

TEST_F(ErpOutputSettingsWindowTest, ALevelCodeOutsideTheListSelectsNothingAndCannotBeApplied) {
  doc_->ProjectSettings().EpicorSettings = {9, {{"Part", "Part"}}, "/erp/"};
  CEpicorOutputDlg& window = Open();
  EXPECT_EQ(window.SelectedTemplate(), -1);
  EXPECT_EQ(Enabled(window), (std::vector<bool>{false, false, false}));
  // The edit supplies both a folder and a change, so what keeps Apply off here is the missing
  // template selection.
  window.OnFolderEdited("/other/");
  EXPECT_FALSE(window.CanApply());
}

} // namespace
} // namespace vantrel::testing
