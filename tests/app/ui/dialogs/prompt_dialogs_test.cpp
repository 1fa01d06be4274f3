/*
 * Checks the models of several small prompts. Each is driven as its dialog would drive it, by
 * On... calls for edits and selections, and then asked for its OK state or its result. The last
 * test works on a real document, because that model reads an option when it is built and writes it
 * back on continue.
 */
#include "app/ui/dialogs/prompt_dialogs.h"

#include <gtest/gtest.h>

#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

TEST(PromptDialogsTest, NameAndDescriptionNeedANewNameOrAChangedDescription) {
  CEditNameDescDlg model("", "Old", {"Spring", "Summer"});
  EXPECT_FALSE(model.OkEnabled()) << "no name";
  model.OnNameChanged("SPRING");
  EXPECT_FALSE(model.OkEnabled()) << "an existing name in another case, description unchanged";
  model.OnDescriptionChanged("New");
  EXPECT_TRUE(model.OkEnabled());
  // The blanks around the name are trimmed for the result, and a new name is enough for OK
  // although the description is back to its old text.
  model.OnNameChanged("  Autumn ");
  model.OnDescriptionChanged("Old");
  EXPECT_TRUE(model.OkEnabled());
  EXPECT_EQ(model.ResultName(), "Autumn");
}

TEST(PromptDialogsTest, TheListResultFollowsTheSelectionInListOrder) {
  CListBoxDlg multiple({"a", "b", "c"}, true);
  EXPECT_TRUE(multiple.OkEnabled()) << "OK starts enabled";
  EXPECT_TRUE(multiple.Result().empty()) << "OK with nothing selected returns nothing";
  multiple.OnSelectionChanged({2, 0});
  EXPECT_EQ(multiple.Result(), (std::vector<std::string>{"a", "c"}));
  // OK is on at the start with nothing selected, but from the first change it follows the
  // selection, so emptying the selection turns it off.
  multiple.OnSelectionChanged({});
  EXPECT_FALSE(multiple.OkEnabled());
  CListBoxDlg single({"a", "b"}, false);
  single.OnSelectionChanged({1});
  EXPECT_EQ(single.Result(), (std::vector<std::string>{"b"}));
}

TEST(PromptDialogsTest, PasswordsThatDifferOnlyByBlanksAreAccepted) {
  CEditPasswordDlg model("secret");
  // Accepting without an edit returns the password passed in, so both fields must start out with
  // it.
  EXPECT_EQ(model.Accept(), "secret");
  model.OnPasswordChanged("  pass word ");
  model.OnRepeatChanged("pass word");
  EXPECT_EQ(model.Accept(), "pass word");
  // Only blanks at the ends are ignored; a doubled blank inside makes the two entries differ, and
  // no value is returned.
  model.OnRepeatChanged("pass  word");
  EXPECT_EQ(model.Accept(), std::nullopt);
  EXPECT_EQ(CEditPasswordDlg::MismatchMessage(),
            "The passwords do not match. Please type the same password twice.");
  model.OnClear();
  // An empty password is an accepted result and must be kept apart from nullopt, which means a
  // mismatch.
  EXPECT_EQ(model.Accept(), "");
}

TEST(PromptDialogsTest, ReplacingFilesStopsAskingAfterYesToAllOrCancel) {
  struct Case {
    int answer;
    bool askAgain, replaces;
  };
  // The two questions are independent: closing the dialog ends the asking without replacing, yes
  // to all ends it and replaces.
  for (const Case& c :
       {Case{0, true, false}, Case{kAnswerYes, true, true}, Case{kAnswerYesToAll, false, true},
        Case{kAnswerNo, true, false}, Case{kAnswerClosed, false, false}}) {
    EXPECT_EQ(CYesNoToAllDlg::AskAgain(c.answer), c.askAgain) << c.answer;
    EXPECT_EQ(CYesNoToAllDlg::Replaces(c.answer), c.replaces) << c.answer;
  }
  CCustomPromptDlg prompt(0);
  EXPECT_EQ(prompt.prompt, "");
  EXPECT_EQ(prompt.firstText, "Retain");
  EXPECT_EQ(prompt.secondText, "Delete");
  EXPECT_FALSE(prompt.firstChosen || prompt.secondChosen);
}

class WarnToContinueTest : public testing::DocumentTest {};

TEST_F(WarnToContinueTest, ContinueStoresTheOppositeOfTheExcludeBox) {
  auto doc = MakeDocument();
  doc->Options().ExpTryMachLearn = 1;
  CWarnToContinueDlg model(*doc);
  EXPECT_FALSE(model.Exclude());
  // The box only changes the model; the option is written by OnContinue, so that call has to come
  // last.
  model.OnExcludeChanged(true);
  model.OnContinue();
  EXPECT_EQ(doc->Options().ExpTryMachLearn, 0);
}

} // namespace
} // namespace vantrel::ui
