// Sort keys, sameness and short texts of item comments.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/items/item_records.h"

namespace vantrel {
namespace {

// The defaults let a test state only the fields it is about; origin and creation time are
// otherwise equal.
ItemComment Comment(const std::string& user, const std::string& text, int origin = 5,
                    platform::OleDate created = platform::OleDate(2024, 3, 1, 9, 30, 15)) {
  ItemComment comment;
  comment.strUser = user;
  comment.strText = text;
  comment.nOrigin = origin;
  comment.created = created;
  return comment;
}

// Two comments are the same when neither sorts before the other, which is also how sorting and
// ordered containers see them.
bool Same(const ItemComment& a, const ItemComment& b) { return !(a < b) && !(b < a); }

// The user is trimmed and lower-cased, beyond ASCII too, while the text keeps its case and loses
// its CR-LF pairs and outer blanks. A null date leaves its field empty.
TEST(ItemCommentTest, SortKeyFields) {
  EXPECT_EQ(Comment(" Ann\t", "\r\nGood\r\nplan \n").GetSortKey(), "v1|2024-03-01 09:30:15|5|ann|Goodplan");
  EXPECT_EQ(Comment("\xC3\x89MILE", "x", 12, platform::OleDate::Null()).GetSortKey(),
            "v1||12|\xC3\xA9mile|x");
}

TEST(ItemCommentTest, SamenessIgnoresCaseBlanksAndLineBreakForm) {
  struct Row {
    const char* name;
    ItemComment other;
    bool same;
  };
  // Each row departs from the base in one respect. The CR-LF row differs because removing the pair
  // gives "morestock", without the blank of "more stock".
  const ItemComment base = Comment("planner", "more stock");
  const Row rows[] = {
      {"author case and leading blank", Comment(" PLANNER", "more stock"), true},
      {"trailing blanks in the text", Comment("planner", "more stock  \r\n"), true},
      {"CR-LF pair between words", Comment("planner", "more\r\nstock"), false},
      {"other origin", Comment("planner", "more stock", 6), false},
      {"other second", Comment("planner", "more stock", 5, platform::OleDate(2024, 3, 1, 9, 30, 16)), false},
  };
  for (const Row& row : rows) EXPECT_EQ(Same(base, row.other), row.same) << row.name;
  // The pair is removed, a single line feed stays.
  EXPECT_TRUE(Same(Comment("a", "morestock"), Comment("a", "more\r\nstock")));
  EXPECT_FALSE(Same(Comment("a", "morestock"), Comment("a", "more\nstock")));
  // An extra carriage return before the pair goes with it.
  EXPECT_TRUE(Same(Comment("a", "morestock"), Comment("a", "more\r\r\nstock")));
}

// The creation time outranks user and origin: "earlier" comes first despite user z and origin 9.
// In the sort key an empty date puts '|' where a dated one has a digit, and '|' sorts after the
// digits.
TEST(ItemCommentTest, SortsByCreationTimeUndatedLast) {
  std::vector<ItemComment> comments = {
      Comment("a", "undated", 1, platform::OleDate::Null()),
      Comment("a", "later", 1, platform::OleDate(2024, 5, 1)),
      Comment("z", "earlier", 9, platform::OleDate(2023, 12, 31, 23, 59, 59)),
  };
  std::sort(comments.begin(), comments.end());
  EXPECT_EQ(comments[0].strText, "earlier");
  EXPECT_EQ(comments[1].strText, "later");
  EXPECT_EQ(comments[2].strText, "undated");
}

// Outer blanks are dropped and an inner run of blanks, tabs and line breaks becomes one blank. The
// limit counts characters, so 100 two-byte letters keep 200 bytes.
TEST(ItemCommentTest, ShortText) {
  EXPECT_EQ(Comment("a", std::string(250, 'x')).GetShortText().size(), 100u);
  EXPECT_EQ(Comment("a", "  two\r\n\twords ").GetShortText(), "two words");
  // Cut after 100 characters, never inside one: 120 two-byte letters give 200 bytes.
  std::string accented;
  for (int i = 0; i < 120; ++i) accented += "\xC3\xA9";
  EXPECT_EQ(Comment("a", accented).GetShortText(), accented.substr(0, 200));
}

} // namespace
} // namespace vantrel
