// The numeric edit field's check of each keystroke's text.
#include "app/ui/grid/grid_cell_controls.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {
namespace {

// The check sees the whole text after each keystroke, so every prefix of a valid number has to
// pass: typing "-0.5" goes through "-", "-0" and "-0.".
TEST(NumEditControlTest, AcceptsNumbersOnTheirWayAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    char decimal;
    bool accepted;
  };
  // Six decimals pass and seven do not. Sixteen digits pass and twenty do not. Only the given
  // decimal character may separate, so "12.5" fails when the decimal is a comma.
  const std::vector<Case> cases = {
      {"", '.', true},         {"-", '.', true},
      {"12", '.', true},       {"-12", '.', true},
      {"12.", '.', true},      {"12.5", '.', true},
      {"0.123456", '.', true}, {"0.1234567", '.', false},
      {"05", '.', false},      {"+5", '.', false},
      {".5", '.', false},      {"1e", '.', false},
      {"1e5", '.', false},     {"abc", '.', false},
      {"1,2,3", '.', false},   {"1,000", '.', false},
      {"12,5", ',', true},     {"12,", ',', true},
      {"12.5", ',', false},    {"1,2,3", ',', false},
      {"1.000,5", ',', false}, {"12345678901234567890", '.', false},
      {"-0.5", '.', true},     {"1234567890123456", '.', true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CNumEditControl::ValidateString(c.text, c.decimal), c.accepted)
        << c.text << " decimal " << c.decimal;
  }
}

TEST(NumEditControlTest, TheSeventhDecimalIsRefusedKeystrokeByKeystroke) {
  std::string text;
  std::string accepted;
  // After "3.141592" the 6 makes a seventh decimal and is refused. The text rolls back, so the 5
  // is tried as "3.1415925" and refused too.
  for (const char c : std::string("3.14159265")) {
    text += c;
    if (CNumEditControl::ValidateString(text, '.'))
      accepted = text;
    else
      text = accepted; // the cell keeps its old text
  }
  EXPECT_EQ(accepted, "3.141592");
  // The second argument goes into the high 16 bits and the first into the low ones: 3 * 65536 + 5
  // = 196613.
  EXPECT_EQ(StatusComboParameter(5, 3), (3 << 16) | 5);
}

// The control an editor keeps: each change is taken or refused as a whole, and a refused
// one leaves the text it had.
TEST(NumEditControlTest, ARefusedChangeKeepsThePreviousText) {
  CNumEditControl control(',');
  control.Reset("443");
  struct Step {
    const char* candidate;
    bool taken;
    const char* text;
  };
  // The steps share one control, so their order matters: "05" is refused while the text is "0",
  // and that "0" is what must remain.
  const std::vector<Step> steps = {
      {"4431", true, "4431"},     {"4431,", true, "4431,"},     {"4431,.", false, "4431,"},
      {"4431,5", true, "4431,5"}, {"4431,5e", false, "4431,5"}, {"", true, ""},
      {"0", true, "0"},           {"05", false, "0"},           {"-", true, "-"},
      {"-1.000", false, "-"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(control.Change(step.candidate), step.taken) << step.candidate;
    EXPECT_EQ(control.Text(), step.text) << step.candidate;
  }
}

TEST(NumEditControlTest, EditedTextsAreStoredAsNumbersAndEditsStartFromThePlainNumber) {
  GridModel grid;
  grid.SetRowCount(3);
  grid.SetColumnCount(2);
  grid.SetNumber(1, 1, 1234.5);
  EXPECT_EQ(CNumEditControl::EditText(grid, 1, 1, ','), "1234,5") << "no grouping, the user's decimal";
  // The dot survives although the user's decimal is a comma, because only numeric cells have their
  // decimal exchanged.
  grid.SetValue(1, 2, "a.b");
  EXPECT_EQ(CNumEditControl::EditText(grid, 1, 2, ','), "a.b") << "texts stay as they are";

  ASSERT_TRUE(CNumEditControl::StoreText(grid, 2, 1, "12,25", ','));
  EXPECT_TRUE(grid.IsNumeric(2, 1));
  EXPECT_DOUBLE_EQ(grid.Number(2, 1), 12.25);
  ASSERT_TRUE(CNumEditControl::StoreText(grid, 2, 1, "", ','));
  EXPECT_TRUE(grid.ValueText(2, 1).empty()) << "clearing empties the cell";
  // A lone minus passes the keystroke check but is no number yet, so it is stored as text.
  ASSERT_TRUE(CNumEditControl::StoreText(grid, 2, 2, "-", ','));
  EXPECT_FALSE(grid.IsNumeric(2, 2));
  EXPECT_EQ(grid.ValueText(2, 2), "-");

  CellStyle locked;
  locked.readOnly = true;
  // The range is top, left, bottom, right, here the single cell in row 3, column 1. The grid
  // starts with its read-only lock on, so the style alone is enough to refuse the edit.
  grid.ApplyStyle({3, 1, 3, 1}, locked);
  EXPECT_FALSE(CNumEditControl::StoreText(grid, 3, 1, "5", ',')) << "a read-only cell refuses the edit";
  EXPECT_TRUE(grid.ValueText(3, 1).empty());
}

} // namespace
} // namespace vantrel::ui
