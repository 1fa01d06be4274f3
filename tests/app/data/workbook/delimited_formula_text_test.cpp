// Texts of a delimited table file that a spreadsheet would run as formulas are kept inert,
// and a line break inside a text is quoted so that the record does not end there.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/data/workbook/table_export.h"

namespace vantrel::app {
namespace {

TEST(DelimitedFormulaText, FormulaLikeTextsGetTheApostropheAndLineBreaksAreQuoted) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"=CMD|' /C calc'!A0", "'=CMD|' /C calc'!A0"},
      {"+1", "'+1"},
      {"@x", "'@x"},
      {"-2+3", "'-2+3"},
      {"-12.5", "-12.5"},
      {"-", "-"},
      {"plain", "plain"},
      {"a\r\nb", "\"a\r\nb\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
  };
  for (const auto& [text, field] : cases) {
    CSheetTable table;
    table.SetText(0, 0, text);
    table.SetText(0, 1, "next");
    ExportOptions options;
    options.quoteWhenNeeded = true;
    EXPECT_EQ(FormatDelimitedLine(table, 0, ',', options), field + ",next") << text;
  }
}

} // namespace
} // namespace vantrel::app
