// The numeric edit field's check of each keystroke's text.
#include "app/ui/grid/grid_cell_controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel::ui {
namespace {

TEST(NumEditControlTest, AcceptsNumbersOnTheirWayAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    char decimal;
    bool accepted;
  };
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
  for (const char c : std::string("3.14159265")) {
    text += c;
    if (CNumEditControl::ValidateString(text, '.'))
      accepted = text;
    else
      text = accepted; // the cell keeps its old text
  }
  EXPECT_EQ(accepted, "3.141592");
  EXPECT_EQ(StatusComboParameter(5, 3), (3 << 16) | 5);
}

} // namespace
} // namespace vantrel::ui
