/*
 * Follows workbook files through a KitWorkbook: a sheet is read into a CSheetTable, and tables are
 * written into a template or into a new formatted sheet. Reading keeps the worksheet's zero-based
 * positions, apart from rows it drops, while both writers take the table as one-based, so table
 * cell (5, 1) becomes A5. The first read also fills templateFormats, the formats that a table cell
 * can name by template index, so the template test reads before it writes. Written books are saved
 * and loaded again, so the checks see what reached the file.
 */
#include "app/data/workbook/kit_workbook.h"

#include <gtest/gtest.h>

#include "app/data/workbook/sheet_writers.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/workbook/workbook_fixtures.h"

namespace vantrel::app {
namespace {

namespace wb = platform::workbook;
using platform::TempDir;

// The returned KitWorkbook owns the loaded book. A gtest ASSERT needs a function returning void,
// so a failed load is only recorded here and the caller goes on with a holder that has no book.
KitWorkbook LoadKit(const std::filesystem::path& file) {
  wb::LoadResult loaded = wb::Workbook::Load(file);
  EXPECT_TRUE(loaded.book) << loaded.error;
  return KitWorkbook(std::move(loaded.book));
}

// The file is packed from raw parts and not saved by Workbook, so the reading test does not depend
// on the kit's own writer.
std::filesystem::path ForeignFile(const TempDir& dir) {
  const auto file = dir.path() / "foreign.xlsm";
  std::string error;
  EXPECT_TRUE(wb::WriteZipFile(file, wb::testing::ForeignWorkbookParts(), error)) << error;
  return file;
}

TEST(KitWorkbookRead, SheetLookupAndCellKinds) {
  TempDir dir;
  KitWorkbook holder = LoadKit(ForeignFile(dir));
  EXPECT_EQ(FindSheetIndexByName(holder, "DLKDATA"), 1); // the sheet is named "dlkData"
  EXPECT_EQ(FindSheetIndexByName(holder, "none"), -1);
  std::set<std::string> names;
  EXPECT_TRUE(CollectSheetNames(holder, names));
  EXPECT_EQ(names, (std::set<std::string>{"Notes", "dlkData"}));

  CSheetTable table;
  UnreadableCells unreadable;
  ASSERT_TRUE(ReadWorksheetIntoSheet(holder, table, "DLKDATA", &unreadable));
  // Positions are zero-based, so (1, 1) is B2.
  EXPECT_EQ(table.FindCell(1, 1)->text, "Item");
  // Blanks at either end of a text are kept, here and in the padded text below.
  EXPECT_EQ(table.FindCell(1, 2)->text, "East ");
  // Cells without a value are not stored: a boolean, and an error value or a formula never
  // computed, which are listed as written at their sheet positions (C3, F3).
  EXPECT_EQ(table.FindCell(2, 1), nullptr);
  EXPECT_EQ(table.FindCell(2, 2), nullptr);
  // The size is asserted because the next lines index the list. The formula flag tells a formula
  // without a result, listed with its equals sign, from an error value, listed as its own text.
  ASSERT_EQ(unreadable.size(), 2u);
  EXPECT_EQ(unreadable[0].row, 2);
  EXPECT_EQ(unreadable[0].column, 2);
  EXPECT_EQ(unreadable[0].written, "#N/A");
  EXPECT_FALSE(unreadable[0].formula);
  EXPECT_EQ(unreadable[1].column, 5);
  EXPECT_EQ(unreadable[1].written, "=2*3");
  EXPECT_TRUE(unreadable[1].formula);
  EXPECT_EQ(table.FindCell(2, 3)->number, 3.0);     // formula's cached value
  EXPECT_EQ(table.FindCell(3, 1)->number, 43831.0); // a date as its serial
  EXPECT_EQ(table.FindCell(3, 2)->text, "  padded  ");
  EXPECT_EQ(table.GetFirstColumn(), 1);
  EXPECT_EQ(table.GetFirstRow(), 1);
  // B2 has a format of its own (template index 4); A1..A3 and C2, C3 have none.
  EXPECT_EQ(holder.templateFormats, (std::map<int, int>{{4, 1}}));

  // Reading an unknown name falls back to the first sheet and still succeeds, although
  // FindSheetIndexByName gives -1 for such a name. The read before this one had nothing in row 0,
  // so the note can only come from this call.
  ASSERT_TRUE(ReadWorksheetIntoSheet(holder, table, "missing"));
  EXPECT_EQ(table.FindCell(0, 0)->text, "note");                   // the first sheet
  EXPECT_EQ(holder.templateFormats, (std::map<int, int>{{4, 1}})); // captured once

  // A holder without a book makes both calls return false.
  KitWorkbook empty;
  EXPECT_FALSE(ReadWorksheetIntoSheet(empty, table, "DLKDATA"));
  EXPECT_FALSE(CollectSheetNames(empty, names));
}

// A row costs the cells it holds: under a heading of 60 columns, rows of one cell each keep
// one cell each, not one for every column of the sheet's width.
TEST(KitWorkbookRead, EachRowKeepsOnlyItsOwnCells) {
  TempDir dir;
  const auto file = dir.path() / "wide.xlsx";
  {
    wb::Workbook book;
    wb::Worksheet* sheet = book.AddSheet("DLKDATA");
    for (int column = 0; column < 60; ++column) sheet->WriteText(0, column, "H" + std::to_string(column));
    for (int row = 1; row <= 500; ++row) sheet->WriteNumber(row, 0, row);
    ASSERT_TRUE(book.Save(file));
  }
  KitWorkbook holder = LoadKit(file);
  CSheetTable table;
  ASSERT_TRUE(ReadWorksheetIntoSheet(holder, table, "DLKDATA"));
  // One key per stored cell gives 560; a filled grid of 501 rows by 60 columns would have 30060.
  EXPECT_EQ(table.KeyCount(), 60u + 500u);
  EXPECT_EQ(table.LastColumnInRow(250), 0);
}

TEST(KitWorkbookRead, RowsWithoutValuesAreDropped) {
  TempDir dir;
  const auto file = dir.path() / "rows.xlsx";
  {
    wb::Workbook book;
    wb::Worksheet* sheet = book.AddSheet("S");
    sheet->WriteText(0, 0, "head");
    // Rows 1 and 2 do hold cells, but neither a boolean nor a blank counts as a value, so both
    // rows go and the number in row 3 closes up to row 1.
    sheet->WriteBoolean(1, 0, true);
    sheet->WriteBlank(2, 1, 0);
    sheet->WriteNumber(3, 0, 7.5);
    ASSERT_TRUE(book.Save(file));
  }
  KitWorkbook holder = LoadKit(file);
  CSheetTable table;
  ASSERT_TRUE(ReadWorksheetIntoSheet(holder, table, "S"));
  EXPECT_EQ(table.FindCell(1, 0)->number, 7.5); // row 4 moved up to row 2
  EXPECT_EQ(table.GetLastRow(), 1);
  EXPECT_EQ(table.FindCell(1, 1), nullptr); // a kept row stores only the cells that hold a value
}

// A template made by the kit: A1 bold, A2 filled, B2 with a border; a "Keydata" sheet.
std::filesystem::path MakeTemplate(const TempDir& dir) {
  const auto file = dir.path() / "template.xlsx";
  wb::Workbook book;
  wb::Worksheet* data = book.AddSheet("Data");
  book.AddSheet("Keydata");
  const int bold = book.AddFont({"Arial", 10, true, false, {}});
  // The members are font, fill, border and number format. Each format departs from the default in
  // just one of them, so a written cell shows by that trait which template cell it took its look
  // from.
  const int a1 = book.AddFormat({bold, {}, {}, 0});
  const int a2 = book.AddFormat({0, {1, wb::ColourRef::Rgb(1, 2, 3)}, {}, 0});
  const int b2 = book.AddFormat({0, {}, {1, wb::ColourRef::Indexed(8)}, 0});
  data->WriteText(0, 0, "A1", a1);
  data->WriteText(1, 0, "A2", a2);
  data->WriteText(2, 0, "A3 shares A2", a2);
  data->WriteText(1, 1, "B2", b2);
  EXPECT_TRUE(book.Save(file));
  return file;
}

TEST(SheetWriters, TemplateWriting) {
  TempDir dir;
  const auto source = MakeTemplate(dir);
  KitWorkbook holder = LoadKit(source);
  CSheetTable read;
  ASSERT_TRUE(ReadWorksheetIntoSheet(holder, read, "Data"));
  // The map has an entry for each formatted cell, not for each distinct format: A1, A2, A3 and B2,
  // although A3 shares A2's.
  ASSERT_EQ(holder.templateFormats.size(), 4u);

  CSheetTable table(NumberCharacters{".", ","});
  // The last argument is the number of decimals, and the stored value itself is rounded to it, not
  // just its display: 1234.567 with 2 is written as 1234.57, and 123.4 with -1 is rounded to tens,
  // 120.
  table.SetNumber(5, 1, 1234.567, 0, 2).SetTemplateFormat(2);    // A5, A2's look
  table.SetNumber(5, 2, 123.4, 0, -1).SetTemplateFormat(4);      // B5
  table.SetPercent(5, 3, 0.1234, 0, 2);                          // C5
  table.SetText(6, 1, "ADJUSTED forecast").SetTemplateFormat(1); // A6
  SheetCell& date = table.SetText(6, 2, "");                     // B6: a date cell without text
  date.kind = CellKind::FormattedBlank;
  date.date = true;
  date.number = 43831.0;
  SheetCell& badDate = table.SetText(6, 3, ""); // C6: no valid date
  badDate.kind = CellKind::FormattedBlank;
  // The cell is marked as a date but its number is never set, so there is no serial to write.
  badDate.date = true;
  ASSERT_TRUE(WriteSheetToWorksheet(holder, "data", table));
  CSheetTable keydata;
  keydata.SetText(1, 1, "k");
  ASSERT_TRUE(WriteSheetToWorksheet(holder, "KEYDATA", keydata));
  // Writing has no fallback: an unknown sheet name fails, where reading would take the first
  // sheet.
  EXPECT_FALSE(WriteSheetToWorksheet(holder, "nope", table));
  const auto target = dir.path() / "written.xlsx";
  ASSERT_TRUE(holder.book->Save(target));

  wb::LoadResult loaded = wb::Workbook::Load(target);
  ASSERT_TRUE(loaded.book) << loaded.error;
  const wb::Workbook& book = *loaded.book;
  const wb::Worksheet& sheet = *book.GetSheet(0);
  EXPECT_EQ(sheet.ReadNumber(4, 0), 1234.57);
  // A5 joins A2's fill to a number format of its own, so the writer must add a format. Changing
  // A2's in place would also restyle A3, which is checked below.
  const wb::FormatSpec& a5 = book.Format(sheet.GetCellFormat(4, 0));
  EXPECT_EQ(a5.fill.foreground, wb::ColourRef::Rgb(1, 2, 3)); // template index 2 = A2
  EXPECT_EQ(a5.numberFormat, 3);
  EXPECT_EQ(book.Format(sheet.GetCellFormat(2, 0)).numberFormat, 0); // A3 shares A2's format, unchanged
  EXPECT_EQ(sheet.ReadNumber(4, 1), 120.0);
  EXPECT_EQ(book.Format(sheet.GetCellFormat(4, 1)).border.bottomStyle, 1);
  // For a percentage the 2 decimals count on the percent value, 12.34%, so 0.1234 is not cut to
  // 0.12.
  EXPECT_EQ(sheet.ReadNumber(4, 2), 0.1234);
  EXPECT_EQ(book.Format(sheet.GetCellFormat(4, 2)).numberFormat, 10);
  // The leading word ADJUSTED is dropped on writing, and what remains starts with a capital.
  EXPECT_EQ(sheet.ReadText(5, 0), "Forecast");
  EXPECT_TRUE(book.Font(book.Format(sheet.GetCellFormat(5, 0)).font).bold);
  EXPECT_EQ(sheet.ReadNumber(5, 1), 43831.0);
  EXPECT_EQ(book.Format(sheet.GetCellFormat(5, 1)).numberFormat, 14);
  EXPECT_EQ(sheet.GetCellType(5, 2), wb::CellType::Blank); // never a -1 serial
  const wb::Worksheet& keys = *book.GetSheet(1);
  EXPECT_EQ(keys.GetCellType(0, 5), wb::CellType::Blank);
  EXPECT_EQ(book.Format(keys.GetCellFormat(0, 5)), wb::FormatSpec{});

  // Everything but the two sheets and the styles is byte for byte as it was.
  std::vector<wb::ZipPart> before, after;
  std::string error;
  ASSERT_TRUE(wb::ReadZipFile(source, {}, before, error));
  ASSERT_TRUE(wb::ReadZipFile(target, {}, after, error));
  // The parts are compared by position, so both lists must have the same length before the loop
  // indexes them.
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    const std::string& name = before[i].name;
    if (name.starts_with("xl/worksheets/sheet") || name == "xl/styles.xml") continue;
    EXPECT_EQ(before[i].bytes, after[i].bytes) << name;
  }
}

TEST(SheetWriters, FormattedWorksheetSharesFormats) {
  TempDir dir;
  KitWorkbook holder(std::make_unique<wb::Workbook>());
  CSheetTable table(NumberCharacters{".", ","});
  table.SetText(1, 1, "a");
  table.SetText(1, 2, "b"); // same look as "a"
  table.SetText(1, 3, "bold").emphasis = true;
  SheetCell& header = table.SetText(1, 4, "header");
  // Red sits in the lowest byte: 0xFECFC6 is red 0xC6, green 0xCF and blue 0xFE, the order in
  // which the file's colour is checked below.
  header.SetBackground(0xFECFC6); // red component 198
  header.styled = true;
  header.SetTextColour(MakeColour(0, 0, 255));
  table.SetNumber(2, 1, 1234.567, 0, 2);
  table.SetNumber(2, 2, 123.4, 0, -1);
  table.SetInteger(2, 3, 42);
  table.SetPercent(2, 4, 0.5, 0, 1);
  ASSERT_TRUE(WriteFormattedWorksheet(holder, "Out", table, {2550, 5100}, {}));
  const auto file = dir.path() / "formatted.xlsx";
  ASSERT_TRUE(holder.book->Save(file));

  std::vector<wb::ZipPart> parts;
  std::string error;
  ASSERT_TRUE(wb::ReadZipFile(file, {}, parts, error));
  std::string styles;
  for (const auto& part : parts)
    if (part.name == "xl/styles.xml") styles = part.bytes;
  // Cells refer to the cellXfs list only. The styles part can hold xf elements in cellStyleXfs
  // too, which would spoil the count if the whole text were searched.
  const std::string xfs =
      styles.substr(styles.find("<cellXfs"), styles.find("</cellXfs>") - styles.find("<cellXfs"));
  std::size_t count = 0;
  for (std::size_t at = xfs.find("<xf "); at != std::string::npos; at = xfs.find("<xf ", at + 1)) ++count;
  EXPECT_EQ(count,
            8u); // the default and one per look: text, bold, header, 2 and -1 decimals, integer, percent
  EXPECT_TRUE(styles.find("<picture") == std::string::npos);

  wb::LoadResult loaded = wb::Workbook::Load(file);
  ASSERT_TRUE(loaded.book);
  const wb::Workbook& book = *loaded.book;
  const wb::Worksheet& sheet = *book.GetSheet(0);
  EXPECT_EQ(sheet.GetCellFormat(0, 0), sheet.GetCellFormat(0, 1));
  EXPECT_NE(sheet.GetCellFormat(0, 0), sheet.GetCellFormat(0, 2));
  const wb::FormatSpec& headerFormat = book.Format(sheet.GetCellFormat(0, 3));
  EXPECT_EQ(headerFormat.border.bottomStyle, 1);
  EXPECT_EQ(headerFormat.border.bottomColour, wb::ColourRef::Indexed(8));
  EXPECT_EQ(headerFormat.fill.foreground, wb::ColourRef::Rgb(0xC6, 0xCF, 0xFE));
  EXPECT_EQ(book.Font(headerFormat.font).colour, wb::ColourRef::Rgb(0, 0, 255));
  EXPECT_TRUE(book.Font(book.Format(sheet.GetCellFormat(0, 2)).font).bold);
  EXPECT_EQ(book.Format(sheet.GetCellFormat(0, 0)).border.bottomStyle, 0);
  EXPECT_EQ(sheet.ReadNumber(1, 0), 1234.57);
  // These are built-in format ids of the workbook standard: 2 is 0.00, 1 is 0, 0 is General and 10
  // is 0.00%. The percentage asked for one decimal and still gets 10.
  EXPECT_EQ(book.Format(sheet.GetCellFormat(1, 0)).numberFormat, 2);
  EXPECT_EQ(sheet.ReadNumber(1, 1), 120.0);
  EXPECT_EQ(book.Format(sheet.GetCellFormat(1, 1)).numberFormat, 1);
  EXPECT_EQ(book.Format(sheet.GetCellFormat(1, 2)).numberFormat, 0);
  EXPECT_EQ(sheet.ReadNumber(1, 3), 0.5);
  EXPECT_EQ(book.Format(sheet.GetCellFormat(1, 3)).numberFormat, 10);
  // The widths were passed as 2550 and 5100, so 255 of the caller's units make one unit of column
  // width in the file.
  EXPECT_EQ(sheet.ColumnWidth(0), 10.0);
  EXPECT_EQ(sheet.ColumnWidth(1), 20.0);
  // The table's last row is 2 in its one-based count, so this is the worksheet row just below the
  // last data.
  EXPECT_EQ(sheet.RowHeight(2), 12.5); // rows 0 to the table's last row

  // The same table goes into a second book with the flag set before writing. Only the formats with
  // grouping differ: 0.00 (2) becomes #,##0.00 (4), and 0 (1) becomes #,##0 (3).
  KitWorkbook thousands(std::make_unique<wb::Workbook>());
  thousands.thousandsSeparators = true;
  ASSERT_TRUE(WriteFormattedWorksheet(thousands, "T", table, {}, {}));
  const wb::Worksheet& t = *thousands.book->GetSheet(0);
  EXPECT_EQ(thousands.book->Format(t.GetCellFormat(1, 0)).numberFormat, 4);
  EXPECT_EQ(thousands.book->Format(t.GetCellFormat(1, 1)).numberFormat, 3);
}

} // namespace
} // namespace vantrel::app
