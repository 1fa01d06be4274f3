/*
 * Checks the model behind a list of messages, each a text with an item number or -1 for none. The
 * rows shown are capped, while the copied text is built from all messages, and picked rows are
 * turned back into item numbers.
 */
#include "app/ui/dialogs/messages_dialog.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

std::vector<MessageEntry> Messages(std::size_t count) {
  std::vector<MessageEntry> messages;
  for (std::size_t i = 0; i < count; ++i)
    messages.push_back({"Message " + std::to_string(i), static_cast<int>(i % 7)});
  return messages;
}

TEST(MessagesDialogTest, ListsAtMostThirtyThousandThenTheLimitLine) {
  const std::string limit = "The error report limit was exceeded: only the first 30,000 messages are listed.";
  struct Case {
    std::size_t messages, rows;
    bool warned;
  };
  // The limit line comes from 30,000 messages on, not only above that: 30,000 rows and the line
  // make 30,001.
  for (const Case& c :
       {Case{29'999, 29'999, false}, Case{30'000, 30'001, true}, Case{40'000, 30'001, true}}) {
    const std::vector<MessageEntry> messages = Messages(c.messages);
    const MessagesDialogModel model(messages);
    // Stops the test on a wrong count, since back() on an empty list would be undefined.
    ASSERT_EQ(model.Rows().size(), c.rows) << c.messages;
    EXPECT_EQ(model.LimitReached(), c.warned);
    EXPECT_EQ(model.Rows().back().text, c.warned ? limit : "Message 29998") << c.messages;
    // The limit line carries -1, so picking it gives no item. Without it the last row is message
    // 29,998, whose item is 3.
    EXPECT_EQ(model.Rows().back().item, c.warned ? -1 : 29'998 % 7);
  }
  const std::vector<MessageEntry> many = Messages(40'000);
  const std::string copied = MessagesDialogModel(many).CopyText();
  // "Message 39999" and its line end are 15 characters.
  EXPECT_EQ(copied.substr(copied.size() - 15), "Message 39999\r\n") << "the copy holds every message";
}

TEST(MessagesDialogTest, CopyEndsEveryMessageWithCrLfAndKeepsItsText) {
  // The "%s" and the tab must come through untouched, neither formatted nor split into columns.
  const std::vector<MessageEntry> messages{
      {"Row 4 has %s periods", 2}, {"a\tb", -1}, {std::string(10'000, 'x'), 1}};
  const MessagesDialogModel model(messages);
  EXPECT_EQ(model.CopyText(), "Row 4 has %s periods\r\na\tb\r\n" + std::string(10'000, 'x') + "\r\n");
  EXPECT_EQ(model.Rows()[0].text, "Row 4 has %s periods");
  EXPECT_EQ(model.LongestText().size(), 10'000u);
}

TEST(MessagesDialogTest, PickingGivesTheItemAndTheHotListTakesEachItemOnce) {
  const std::vector<MessageEntry> messages{{"one", 5}, {"two", -1}, {"three", 5}, {"four", 2}, {"five", 5}};
  MessagesDialogModel model(messages);
  EXPECT_EQ(model.PickedItem(), -1);
  EXPECT_EQ(model.Pick(3), 2);
  EXPECT_EQ(model.Pick(1), -1) << "a message without an item";
  EXPECT_EQ(model.Pick(99), -1);
  EXPECT_EQ(model.ItemsOfRows({0, 2, 4}), (std::set<int>{5})) << "three messages of one item: one entry";
  // The rows give 5, -1, 2 and 5; the -1 is left out and the set orders the rest.
  EXPECT_EQ(model.ItemsOfRows({4, 1, 3, 0}), (std::set<int>{2, 5}));
}

} // namespace
} // namespace vantrel::ui
