// Cells as clipboard text: what the override view writes when it copies and how it reads
// text a spreadsheet put on the clipboard (tabs, line breaks of every kind, quoted cells,
// ten thousand rows).
#include "app/ui/override/override_clipboard_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::ui {
namespace {

TEST(OverrideClipboardText, CellsGoThroughTheTextAndBackUnchanged) {
  const ClipboardCells cells = {
      {"100", "=OVR1*1.1", ""}, {"tab\there", "two\r\nlines", "say \"hi\""}, {"{Final Forecast}"}};
  const std::string text = MakeClipboardText(cells);
  EXPECT_EQ(text.substr(0, 16), "100\t=OVR1*1.1\t\r\n");
  EXPECT_NE(text.find("\"tab\there\"\t\"two\r\nlines\"\t\"say \"\"hi\"\"\""), std::string::npos);
  EXPECT_EQ(ParseClipboardText(text), cells);
}

TEST(OverrideClipboardText, SpreadsheetTextWithAnyLineBreaks) {
  const struct {
    const char* text;
    ClipboardCells cells;
  } cases[] = {
      {"", {}},
      {"1", {{"1"}}},
      {"1\t2\t3\r\n4\t5\t6\r\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
      {"1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
      {"1\r2\r", {{"1"}, {"2"}}},
      {"\t\r\n", {{"", ""}}},
      {"1\r\n\r\n2", {{"1"}, {""}, {"2"}}},
      {"\"unclosed\t2", {{"\"unclosed", "2"}}}, // a quote never closed is text as written
      {"a\"b\tc", {{"a\"b", "c"}}},             // a quote inside a cell is a character
      {"\"x\"y\t1", {{"\"x\"y", "1"}}},         // nor one followed by more text
  };
  for (const auto& c : cases) EXPECT_EQ(ParseClipboardText(c.text), c.cells) << c.text;
}

TEST(OverrideClipboardText, TenThousandRowsAreReadOrCutShort) {
  std::string text;
  for (int row = 1; row <= 10000; ++row)
    text += std::to_string(row) + "\t" + std::to_string(row * 2) + "\r\n";
  const ClipboardCells all = ParseClipboardText(text);
  ASSERT_EQ(all.size(), 10000u);
  EXPECT_EQ(all.back(), (std::vector<std::string>{"10000", "20000"}));
  const ClipboardCells first = ParseClipboardText(text, 1);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], (std::vector<std::string>{"1", "2"}));
}

} // namespace
} // namespace vantrel::ui
