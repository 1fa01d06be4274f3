// The answers queued for the file dialogs belong to whoever holds them: the newest holder
// answers, the one it replaced answers again once it is gone, and with none held every
// dialog is shown.
#include "app/ui/dialogs/wx/queued_file_answers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantrel::ui {
namespace {

TEST(QueuedFileAnswersTest, TheNewestHolderAnswersAndNoneAnswersOnceAllAreGone) {
  EXPECT_FALSE(HasFileAnswer());
  EXPECT_EQ(TakeFileAnswer("Open"), std::nullopt);
  std::vector<std::string> heard;
  {
    QueuedFileAnswers outer([&heard](const std::string& title) { heard.push_back("outer " + title); });
    outer.Queue("/a/first.xlsx");
    outer.Queue("/a/second.xlsx");
    {
      QueuedFileAnswers inner([&heard](const std::string& title) { heard.push_back("inner " + title); });
      EXPECT_FALSE(HasFileAnswer()) << "the inner holder has queued nothing";
      inner.Queue("/b/inner.xlsx");
      EXPECT_EQ(TakeFileAnswer("Save As"), "/b/inner.xlsx");
      inner.Queue("/b/left.xlsx"); // never taken: it goes with its holder
    }
    EXPECT_EQ(TakeFileAnswer("Open"), "/a/first.xlsx");
    EXPECT_TRUE(outer.HasAnswer());
    EXPECT_EQ(TakeFileAnswer("Open"), "/a/second.xlsx");
    EXPECT_EQ(TakeFileAnswer("Open"), std::nullopt);
    outer.Queue("/a/left.xlsx");
  }
  EXPECT_FALSE(HasFileAnswer());
  EXPECT_EQ(TakeFileAnswer("Open"), std::nullopt);
  EXPECT_EQ(heard, (std::vector<std::string>{"inner Save As", "outer Open", "outer Open"}));
}

} // namespace
} // namespace vantrel::ui
