/*
 * Converts between data source codes, keywords and file extensions, and builds the filter strings
 * that file dialogs take. A code or keyword selects the entry that comes first in a filter,
 * followed by the other formats offered. The expected strings are put together from the same few
 * entries, so the order of the parts is what the comparisons are about.
 */
#include "app/core/settings/data_source_types.h"

#include <gtest/gtest.h>

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

TEST(DataSourceTypes, KeywordsAndCodes) {
  EXPECT_EQ(DataSourceTypeFromString("XLSX"), 12);
  EXPECT_EQ(DataSourceTypeFromString("odbc vtv5"), 5);
  EXPECT_EQ(DataSourceTypeFromString("Json"), 26);
  // 999 is the answer for text that matches no keyword. In the other direction, codes without a
  // keyword give an empty string.
  EXPECT_EQ(DataSourceTypeFromString(""), 999);
  EXPECT_EQ(DataSourceTypeFromString("xlsb"), 999);
  EXPECT_EQ(DataSourceTypeToString(4), "xls");
  EXPECT_EQ(DataSourceTypeToString(21), "VTZip");
  EXPECT_EQ(DataSourceTypeToString(22), "");
  EXPECT_EQ(DataSourceTypeToString(999), "");
  // Walks through the codes 1 to 26 and skips those without a keyword, such as 22. For the rest,
  // the keyword must lead back to the same code, so two codes cannot share one.
  for (int code = 1; code <= 26; ++code) {
    std::string keyword = DataSourceTypeToString(code);
    if (!keyword.empty()) {
      EXPECT_EQ(DataSourceTypeFromString(keyword), code) << keyword;
    }
  }
  // The extension decides, in any letter case; a path without one gives 999.
  EXPECT_EQ(DataSourceTypeFromPath("C:\\data\\sales.CSV"), 17);
  EXPECT_EQ(DataSourceTypeFromPath("/data/sales.db"), 18);
  EXPECT_EQ(DataSourceTypeFromPath("/data/sales"), 999);
}

TEST(DataSourceTypes, InputFilters) {
  const std::string xls = "Excel files (*.xls)|*.xls|";
  const std::string xlsx = "Excel 2007 files (*.xlsx)|*.xlsx|";
  const std::string csv = "CSV files (*.csv)|*.csv|";
  const std::string txt = "Text files (*.txt)|*.txt|";
  const std::string ruz = "RUZ files (*.Ruz)|*.Ruz|";
  const std::string xml = "XML files (*.xml)|*.xml|";
  // An entry is a description and a pattern, each closed by a bar, and one more bar ends the list.
  // Code 3 puts the Lotus entry first. Passing true narrows its pattern from Wk* to Wk1 and adds
  // XML at the end.
  EXPECT_EQ(BuildInputFileFilter(3, false),
            "Lotus files (*.Wk*)|*.Wk*|" + xls + xlsx + csv + txt + ruz + "|");
  EXPECT_EQ(BuildInputFileFilter(3, true),
            "Lotus files (*.Wk1)|*.Wk1|" + xls + xlsx + csv + txt + ruz + xml + "|");
  // This code has no entry of its own, so the Excel entry leads, and the text and RUZ entries are
  // left out.
  EXPECT_EQ(BuildInputFileFilter(22, false), xls + xlsx + csv + "|");
  EXPECT_EQ(BuildInputFileFilter(22, true), xls + xlsx + csv + xml + "|");
  EXPECT_EQ(BuildInputFileFilter(17, false), csv + xls + xlsx + txt + ruz + "|");
  EXPECT_EQ(BuildInputFileFilter(12, true), xlsx + xls + csv + txt + ruz + xml + "|");
  // When XML itself is selected it moves to the front and is not repeated at the end.
  EXPECT_EQ(BuildInputFileFilter(10, true), xml + xls + xlsx + csv + txt + ruz + "|");
  EXPECT_EQ(BuildInputFileFilter(16, true), platform::GetResourceString(platform::kIdsFilterProjects));
  EXPECT_EQ(BuildInputFileFilter(21, false), platform::GetResourceString(platform::kIdsFilterProjects));
}

TEST(DataSourceTypes, ExcelFilters) {
  const std::string xls = "Excel files (*.xls)|*.xls|";
  const std::string xlsx = "Excel 2007 files (*.xlsx)|*.xlsx|";
  const std::string xlsm = "Excel 2007 macro-enabled files (*.xlsm)|*.xlsm|";
  const std::string csv = "CSV files (*.csv)|*.csv|";
  EXPECT_EQ(BuildFileFilterForKeyword("XLS"), xls + xlsx + csv + "|");
  EXPECT_EQ(BuildFileFilterForKeyword("xlsx"), xlsx + xls + csv + "|");
  EXPECT_EQ(BuildFileFilterForKeyword("csv"), csv + xlsx + xls + "|");
  // A keyword outside this group gives the order that xlsx gives.
  EXPECT_EQ(BuildFileFilterForKeyword("json"), xlsx + xls + csv + "|");
  EXPECT_EQ(BuildExcelMacroFileFilter("xlsx"), xlsx + xlsm + "|");
  EXPECT_EQ(BuildExcelMacroFileFilter("xls"), xlsm + xlsx + "|");
  EXPECT_EQ(BuildExcelFileFilter(4), xls + xlsx + "|");
  EXPECT_EQ(BuildExcelFileFilter(17), xlsx + xls + "|");
  // A single entry comes without the extra closing bar, so that further entries can follow it.
  EXPECT_EQ(AppendFileDialogFilter(18, platform::kIdsFilterSQLite, true), "SQLite files (*.db)|*.db|");
}

} // namespace
} // namespace vantrel
