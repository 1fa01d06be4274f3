/*
 * Checks the CSV reader and the field quoting of the example program. The reader turns rows of
 * item, year, month and demand into one series per item, and throws a runtime_error that names the
 * line when a row does not fit.
 */
#include "series_csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace vantrel::example {
namespace {

TEST(SeriesCsvTest, ReadsItemsInOrderWithTheirStart) {
  // The input mixes line endings, has a comma inside quotes and a blank line, and runs from month
  // 12 of 2023 to month 1 of 2024, which counts as consecutive.
  std::istringstream input(
      "item,year,month,demand\r\n"
      "\"Bolt, M8\",2023,11,5\r\n"
      "\"Bolt, M8\",2023,12,7.5\r\n"
      "\"Bolt, M8\",2024,1,0\r\n"
      "\n"
      "Nut,2024,3,2\n");
  const std::vector<MonthlySeries> series = ReadMonthlySeries(input);
  ASSERT_EQ(series.size(), 2U);
  EXPECT_EQ(series[0].item, "Bolt, M8");
  EXPECT_EQ(series[0].firstYear, 2023);
  EXPECT_EQ(series[0].firstMonth, 11);
  EXPECT_EQ(series[0].demand, (std::vector<double>{5, 7.5, 0}));
  EXPECT_EQ(series[1].item, "Nut");
  EXPECT_EQ(series[1].demand, (std::vector<double>{2}));
}

TEST(SeriesCsvTest, RejectsBadRowsNamingTheLine) {
  const char* const bad[] = {
      "item,year,month,demand\nA,2024,1\n",               // too few columns
      "item,year,month,demand\nA,2024,13,1\n",            // month out of range
      "item,year,month,demand\nA,2024,1,x\n",             // not a number
      "item,year,month,demand\nA,2024,1,1\nA,2024,3,1\n", // gap
      "item,year,month,demand\nA,2024,1,1\nA,2024,1,1\n", // repeat
  };
  for (const char* text : bad) {
    std::istringstream input(text);
    try {
      ReadMonthlySeries(input);
      // Reached only if nothing was thrown; the failure is not fatal, so the remaining texts are
      // still tried.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("line "), std::string::npos) << error.what();
    }
  }
}

TEST(SeriesCsvTest, QuotesFieldsOnlyWhenNeeded) {
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  // A quote inside the field is doubled, and the whole field is then quoted.
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
}

} // namespace
} // namespace vantrel::example
