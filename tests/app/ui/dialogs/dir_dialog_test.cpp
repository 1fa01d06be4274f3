/*
 * Checks the folder chooser's logic without opening it: the folder it starts on, and whether the
 * selected folder may be accepted. SelChanged returns that decision and writes the status text
 * through its second argument.
 */
#include "app/ui/dialogs/dir_dialog.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

TEST(DirDialogTest, TheChooserOpensOnTheInitialFolderWithoutTrailingBlanksAndOneSeparator) {
  const struct {
    const char* initial;
    const char* start;
  } cases[] = {
      {"/data/exports/  \t", "/data/exports"},
      {"/data/exports//", "/data/exports/"}, // one separator only
      {"C:\\Exports\\ ", "C:\\Exports"},
      {"/", "/"}, // the root stays
      {"", ""},
  };
  // Blanks go before the separator: in the C:\Exports case the separator is last only once the
  // blank behind it is gone.
  for (const auto& c : cases) {
    CDirDialog chooser;
    chooser.initialFolder = c.initial;
    EXPECT_EQ(chooser.StartFolder(), c.start) << c.initial;
  }
}

TEST(DirDialogTest, OkFollowsTheRuleOnlyForFoldersBelowTheRoot) {
  CDirDialog chooser;
  std::string status = "old";
  EXPECT_TRUE(chooser.SelChanged("/any/folder", status)) << "without a rule every folder may be taken";
  EXPECT_EQ(status, "");
  EXPECT_FALSE(chooser.SelChanged("", status)) << "a selection without a path";
  // The trailing separator of the root does not matter, and the root itself counts as allowed. The
  // path with ".." is refused because it leads to /data/out.
  chooser.rootFolder = "/data/in/";
  EXPECT_TRUE(chooser.SelChanged("/data/in", status));
  EXPECT_TRUE(chooser.SelChanged("/data/in/sub/", status));
  EXPECT_FALSE(chooser.SelChanged("/data/in2", status)) << "compared by path elements";
  EXPECT_FALSE(chooser.SelChanged("/data/in/../out", status));
  EXPECT_FALSE(chooser.SelChanged("/data", status));
  // The root set above still applies. The rule gives the status text even when it refuses the
  // folder.
  chooser.selectionRule = [](const std::string& folder, std::string& text) {
    text = "Checked " + folder;
    return folder.ends_with("sub");
  };
  EXPECT_FALSE(chooser.SelChanged("/data/in", status));
  EXPECT_EQ(status, "Checked /data/in");
  EXPECT_TRUE(chooser.SelChanged("/data/in/sub", status));
  EXPECT_EQ(chooser.PromptText(), "Open") << "an empty prompt";
  EXPECT_EQ(chooser.Title(), "Select Folder");
}

} // namespace
} // namespace vantrel::ui
