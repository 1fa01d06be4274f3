// The series values grid's typed values: what a cell shows for each kind, and what OK makes of
// the text typed into it, the entry keeping its kind (a real number keeps its value when the
// text is no number, a whole number takes the text's leading digits).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ui/item_dialogs/edit_values.h"

namespace vantrel {
namespace {

using ui::TypedValue;

TEST(TypedValues, ACellShowsARealNumberWithTheDecimalsAWholeNumberAsItIsElseTheText) {
  EXPECT_EQ(ui::TypedValueText(TypedValue(0.5), 3), "0.500");
  EXPECT_EQ(ui::TypedValueText(TypedValue::Whole(12), 3), "12");
  EXPECT_EQ(ui::TypedValueText(TypedValue(std::string("spring")), 3), "spring");
  EXPECT_EQ(ui::TypedValueText(TypedValue(), 3), ""); // both slots none: the (empty) text
}

TEST(TypedValues, OkTakesTheTypedTextInTheEntrysOwnKind) {
  struct Case {
    TypedValue entry;
    const char* typed;
    TypedValue expected;
  };
  const std::vector<Case> cases = {
      {TypedValue(0.5), "0.75", TypedValue(0.75)},
      {TypedValue(0.5), " 2 ", TypedValue(2.0)},
      {TypedValue(0.5), "abc", TypedValue(0.5)}, // no number: the value stays
      {TypedValue(0.5), "7x", TypedValue(0.5)},
      {TypedValue(0.5), "1e400", TypedValue(0.5)}, // beyond a double
      {TypedValue(0.5), "", TypedValue(0.5)},
      {TypedValue::Whole(12), "7x", TypedValue::Whole(7)},
      {TypedValue::Whole(12), "-3", TypedValue::Whole(-3)},
      {TypedValue::Whole(12), "x", TypedValue::Whole(0)},
      {TypedValue::Whole(12), "99999999999", TypedValue::Whole(2147483647)},
      {TypedValue(std::string("spring")), "12", TypedValue(std::string("12"))},
      {TypedValue(), "12", TypedValue()}, // nothing stays nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::TakeTypedText(c.entry, c.typed), c.expected)
        << "\"" << c.typed << "\" into " << ui::TypedValueText(c.entry, 2);
}

TEST(TypedValues, AnEntrysNumberIsItsRealNumberElseItsWholeNumber) {
  EXPECT_EQ(ui::NumberOf(TypedValue(0.25)), 0.25);
  EXPECT_EQ(ui::NumberOf(TypedValue::Whole(4)), 4.0);
  EXPECT_EQ(ui::NumberOf(TypedValue(std::string("4"))), std::nullopt);
  EXPECT_EQ(ui::NumberOf(TypedValue()), std::nullopt);
}

// The grid window: answers with the queued texts, or Cancel.
class TypedAnswers final : public ui::ValuesEditor {
 public:
  std::optional<std::vector<std::string>> EditValues(const ui::ValueGrid&) override { return texts; }
  std::optional<std::vector<std::string>> texts;
};

TEST(TypedValues, OkTakesEachRowsTextAndCancelGivesNothing) {
  ui::ValueGrid grid{"Period", "Index", 3, {{"Jan", TypedValue(0.5)}, {"Feb", TypedValue::Whole(12)}}};
  TypedAnswers editor;
  EXPECT_EQ(ui::EditTypedValues(editor, grid), std::nullopt);
  editor.texts = std::vector<std::string>{"abc", "7x"};
  const auto rows = ui::EditTypedValues(editor, grid);
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 2U);
  EXPECT_EQ((*rows)[0].label, "Jan");
  EXPECT_EQ((*rows)[0].value, TypedValue(0.5));
  EXPECT_EQ((*rows)[1].value, TypedValue::Whole(7));
}

} // namespace
} // namespace vantrel
