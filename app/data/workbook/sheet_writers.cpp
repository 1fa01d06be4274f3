/*
 * Writes a CSheetTable into a workbook in two ways. WriteSheetToWorksheet fills a sheet that
 * already exists and derives its number formats from the formats found there, while the formatted
 * writers add a new sheet and build each format from the cell's own look. Both go through the
 * table cell by cell and stop with false at the first failed write, without undoing the cells
 * already written. Both also keep a cache for the length of one call, so that cells with the same
 * needs share one format of the book.
 */
#include "app/data/workbook/sheet_writers.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "app/core/utilities/file_format_texts.h"
#include "app/core/utilities/number_functions.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::app {

namespace wb = platform::workbook;

namespace {

constexpr int kIntegerThousands = 3;
// Compared with the red part of a background alone: green and blue have no say in whether a cell
// gets a border.
constexpr std::uint8_t kHeaderBorderRed = 198;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

wb::ColourRef Rgb(Colour colour) {
  return wb::ColourRef::Rgb(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

// The date serial number of a date-flagged cell: its date (a text read as one, or its
// number as an OLE date); nothing for an invalid date, which is written as an empty cell.
std::optional<double> CellDateSerial(const SheetCell& cell) {
  // The cell's own date comes first; its number is tried only when that date is invalid and the
  // number is not the missing marker.
  platform::OleDate date = cell.GetDate();
  if (!date.IsValid() && cell.number != kMissingNumber) date = platform::OleDate(cell.number);
  const auto fields = date.Fields();
  if (!date.IsValid() || !fields) return std::nullopt;
  // Only the day is packed, so a time of day is lost: OLE date 45292.75, 18:00 on 1 January 2024,
  // goes in as 2024, 1, 1.
  return wb::DatePack(fields->year, fields->month, fields->day);
}

// Formats derived from a template cell's format with another number format, one per
// (format, number format): the template format itself is shared by every cell that uses
// it, so it must not change.
class DerivedFormats {
 public:
  explicit DerivedFormats(wb::Workbook& book) : book_(book) {}
  // The -1 put in by try_emplace is only a placeholder, replaced before the first call for a key
  // returns. Later calls with the same pair get the stored index, so a thousand cells sharing one
  // format and number format add one format to the book.
  int With(int format, int numberFormat) {
    const auto [it, added] = cache_.try_emplace({format, numberFormat}, -1);
    if (!added) return it->second;
    wb::FormatSpec spec;
    // A clone keeps the font, fill and border of the template format. Without a format to start
    // from, a default one with just the number format is added.
    if (format >= 0) {
      it->second = book_.CloneFormat(format);
      spec = book_.Format(it->second);
      spec.numberFormat = numberFormat;
      book_.SetFormat(it->second, spec);
    } else {
      spec.numberFormat = numberFormat;
      it->second = book_.AddFormat(spec);
    }
    return it->second;
  }

 private:
  // Held by reference, so the book must outlive this object; the cached indices mean nothing in
  // another book.
  wb::Workbook& book_;
  std::map<std::pair<int, int>, int> cache_;
};

// Writes one cell in the format its place on the sheet already has, changing the number format
// where the value needs it. The date flag counts only in the default branch: a flagged cell that
// holds a number or a text is written as that number or text.
bool WriteTemplateCell(wb::Worksheet& sheet, int row, int column, const SheetCell& cell,
                       DerivedFormats& derived, const std::string& adjustedLabel,
                       const std::string& forecastLabel) {
  // Read back from the sheet, so the caller must have set the cell's template format before this
  // call.
  const int format = sheet.GetCellFormat(row, column);
  switch (cell.kind) {
    case CellKind::Double:
      // A percentage is written unrounded and gets its number format even where the cell has none,
      // since 0.25 would otherwise not show as 25%.
      if (cell.percent)
        return sheet.WriteNumber(row, column, cell.number, derived.With(format, wb::kNumberFormatPercent));
      // A cell without a format stays without one here: -1 is passed on instead of deriving a
      // format.
      return sheet.WriteNumber(row, column, RoundToDecimals(cell.number, cell.decimals),
                               format >= 0 ? derived.With(format, kIntegerThousands) : -1);
    case CellKind::Integer:
      return sheet.WriteNumber(row, column, cell.integer,
                               format >= 0 ? derived.With(format, kIntegerThousands) : -1);
    case CellKind::Text:
      // A text equal to the adjusted forecast label, apart from ASCII case, goes out as the plain
      // forecast label.
      return sheet.WriteText(
          row, column, EqualIgnoringCase(cell.text, adjustedLabel) ? forecastLabel : cell.text.str(), format);
    default:
      // A cell with neither value nor date flag is skipped and counts as success, so what the
      // sheet holds there stays.
      if (!cell.date) return true;
      if (const std::optional<double> serial = CellDateSerial(cell))
        return sheet.WriteNumber(row, column, *serial, derived.With(format, wb::kNumberFormatDate));
      return sheet.WriteBlank(row, column, format);
  }
}

} // namespace

bool WriteSheetToWorksheet(KitWorkbook& holder, std::string_view sheetName, const CSheetTable& table) {
  const int index = FindSheetIndexByName(holder, sheetName);
  // The index is -1 without a book too, so the dereferences below are reached only when there is
  // one.
  if (index < 0) return false;
  wb::Workbook& book = *holder.book;
  wb::Worksheet& sheet = *book.GetSheet(index);
  const int plain = book.AddFormat(wb::FormatSpec{});
  DerivedFormats derived(book);
  const std::string adjustedLabel = platform::GetResourceString(platform::kIdsRowAdjustedForecast);
  const std::string forecastLabel = platform::GetResourceString(platform::kIdsRowForecast);
  const bool written = table.ForEachCell([&](int tableRow, int tableColumn, const SheetCell* cell) {
    if (cell == nullptr) return true;
    // Table cells count from 1 and sheet cells from 0: table cell (3, 2) goes to row 2, column 1,
    // which is B3.
    const int row = tableRow - 1;
    const int column = tableColumn - 1;
    // The template format must go on before the value, because WriteTemplateCell reads it back
    // from the sheet. A cell whose template index was not captured keeps the format the sheet
    // already has.
    const auto found = holder.templateFormats.find(cell->GetTemplateFormat());
    if (found != holder.templateFormats.end() && !sheet.SetCellFormat(row, column, found->second))
      return false;
    return WriteTemplateCell(sheet, row, column, *cell, derived, adjustedLabel, forecastLabel);
  });
  if (!written) return false;
  // F1 of this sheet is blanked after the table is written, so a value the table put there is
  // removed as well.
  if (EqualIgnoringCase(sheetName, kCollabSheetKeydata) && !sheet.WriteBlank(0, 5, plain)) return false;
  return true;
}

// The key under which WriteFormattedCells shares formats. It must hold every property of the cell
// that BuildStyleFormat reads: one used there but left out here would give cells that differ only
// in it the format of whichever came first.
CellLook CellLookOf(const SheetCell& cell) {
  // Packs the three parts into one number: red 198, green 0, blue 16 gives 0xC60010.
  const auto rgb = [](Colour colour) {
    return (ColourRed(colour) << 16) | (ColourGreen(colour) << 8) | ColourBlue(colour);
  };
  return CellLook{cell.emphasis ? 1 : 0,
                  rgb(cell.GetTextColour()),
                  rgb(cell.GetBackground()),
                  cell.styled ? 1 : 0,
                  ColourRed(cell.GetBackground()) == kHeaderBorderRed ? 1 : 0,
                  static_cast<int>(cell.kind),
                  cell.decimals,
                  cell.percent ? 1 : 0,
                  cell.date ? 1 : 0};
}

namespace {

// Called once per distinct look, as each call adds a font and a format to the book.
int BuildStyleFormat(wb::Workbook& book, const SheetCell& cell, bool thousands) {
  wb::FontSpec font{"Arial", 10.0, cell.emphasis, false, Rgb(cell.GetTextColour())};
  wb::FormatSpec spec;
  spec.font = book.AddFont(font);
  // The border follows the background's red even when the cell is not styled; the fill below needs
  // the styled flag.
  if (ColourRed(cell.GetBackground()) == kHeaderBorderRed) spec.border = {1, wb::ColourRef::Indexed(8)};
  if (cell.styled) spec.fill = {1, Rgb(cell.GetBackground())};
  if (cell.kind == CellKind::Double) {
    // Decimals choose the second format of each pair: with thousands a cell with 2 decimals gets 4
    // and one with none gets 3; without thousands they get 2 and 1. A percentage then overrides
    // the choice.
    spec.numberFormat = thousands ? (cell.decimals > 0 ? 4 : 3) : (cell.decimals > 0 ? 2 : 1);
    if (cell.percent) spec.numberFormat = wb::kNumberFormatPercent;
    spec.align = wb::HorizontalAlign::Left;
  } else if (cell.kind == CellKind::Integer) {
    spec.align = wb::HorizontalAlign::Left;
  } else if (cell.date) {
    spec.numberFormat = wb::kNumberFormatDate;
  }
  return book.AddFormat(spec);
}

bool WriteStyledCell(wb::Worksheet& sheet, int row, int column, const SheetCell& cell, int format,
                     const wb::Workbook& book) {
  switch (cell.kind) {
    case CellKind::Double:
      // Percentages keep their full value: 0.256 rounded to 0 decimals would be written as 0.
      return sheet.WriteNumber(
          row, column, cell.percent ? cell.number : RoundToDecimals(cell.number, cell.decimals), format);
    case CellKind::Integer:
      return sheet.WriteNumber(row, column, cell.integer, format);
    case CellKind::Text: {
      wb::RichText text;
      // The single run takes its font from the cell's format, so the text looks the way the format
      // says.
      text.runs.push_back(wb::TextRun{cell.text, book.Format(format).font, {}});
      return sheet.WriteRichText(row, column, text, format);
    }
    default:
      if (cell.date) {
        if (const std::optional<double> serial = CellDateSerial(cell))
          return sheet.WriteNumber(row, column, *serial, format);
        return sheet.WriteBlank(row, column, format);
      }
      // A formatted blank is written so that its fill and border appear; a cell of no kind and no
      // date leaves no trace on the sheet.
      if (cell.kind == CellKind::FormattedBlank) return sheet.WriteBlank(row, column, format);
      return true;
  }
}

} // namespace

namespace {

// The table as it is, one row up and one column left: table cell (1, 1) in A1.
class ShiftedPlacement final : public CellPlacement {
 public:
  explicit ShiftedPlacement(const CSheetTable& table) : table_(table) {}
  std::optional<std::pair<int, int>> Place(const CellKey& key) const override {
    return std::pair{key.row - 1, key.column - 1};
  }
  // An empty table answers 0, so the first sheet row still gets its height.
  int LastHeightRow() const override { return table_.IsEmpty() ? 0 : table_.GetLastRow(); }

 private:
  const CSheetTable& table_;
};

} // namespace

bool WriteFormattedWorksheet(KitWorkbook& holder, std::string_view sheetName, const CSheetTable& table,
                             const std::vector<std::uint16_t>& columnWidths,
                             const std::filesystem::path& picturePath) {
  // The temporary placement lives until the call returns, which covers its whole use.
  return WriteFormattedWorksheet(holder, sheetName, table, columnWidths, picturePath,
                                 ShiftedPlacement(table));
}

namespace {

// The cells go onto the sheet in the table's row and column order, which `walk` gives: every
// key with its cell (null for a key without one) to the visit, until the visit answers false.
template <typename Walk>
bool WriteFormattedCells(KitWorkbook& holder, std::string_view sheetName,
                         const std::vector<std::uint16_t>& columnWidths,
                         const std::filesystem::path& picturePath, const CellPlacement& placement,
                         Walk walk) {
  if (!holder.book) return false;
  wb::Workbook& book = *holder.book;
  wb::Worksheet* sheet = book.AddSheet(sheetName);
  if (sheet == nullptr) return false;
  if (!picturePath.empty()) {
    // A missing or unreadable picture leaves the sheet without it; the data still go out.
    const int picture = book.AddPicture(picturePath);
    if (picture >= 0) sheet->PlacePicture(0, 0, picture, 894, 312);
  }
  // Kept per call, since the indices belong to this book and the thousands setting, which is not
  // part of the key, is fixed for the call.
  std::map<CellLook, int> formats;
  const bool written = walk([&](int tableRow, int tableColumn, const SheetCell* cell) {
    if (cell == nullptr) return true;
    const std::optional<std::pair<int, int>> at = placement.Place(CellKey{tableRow, tableColumn});
    // A cell the placement gives no position is left out; that is not a failure.
    if (!at) return true;
    const auto [row, column] = *at;
    // Set anew for each cell written, so a column without cells, or past the end of the list,
    // keeps the sheet's own width. An entry of 2550 becomes a width of 10.
    if (column >= 0 && static_cast<std::size_t>(column) < columnWidths.size())
      sheet->SetColumnWidth(column, column, columnWidths[static_cast<std::size_t>(column)] / 255.0);
    const auto [it, added] = formats.try_emplace(CellLookOf(*cell), -1);
    if (added) it->second = BuildStyleFormat(book, *cell, holder.thousandsSeparators);
    return WriteStyledCell(*sheet, row, column, *cell, it->second, book);
  });
  // The added sheet stays in the book after a failure, holding the cells written up to then.
  if (!written) return false;
  // Asked only after the walk, when MoveTableToWorksheet has already emptied its table. A
  // placement used there must know its last row by itself: one that asks the table, as
  // ShiftedPlacement does, would answer 0.
  const int lastRow = placement.LastHeightRow();
  for (int row = 0; row <= lastRow; ++row) sheet->SetRowHeight(row, 12.5);
  return true;
}

} // namespace

bool WriteFormattedWorksheet(KitWorkbook& holder, std::string_view sheetName, const CSheetTable& table,
                             const std::vector<std::uint16_t>& columnWidths,
                             const std::filesystem::path& picturePath, const CellPlacement& placement) {
  return WriteFormattedCells(holder, sheetName, columnWidths, picturePath, placement,
                             [&table](const auto& visit) { return table.ForEachCell(visit); });
}

bool MoveTableToWorksheet(KitWorkbook& holder, std::string_view sheetName, CSheetTable& table,
                          const std::vector<std::uint16_t>& columnWidths,
                          const std::filesystem::path& picturePath, const CellPlacement& placement) {
  // A row taken out of the table is released when the next one is taken, so the table's
  // memory goes to the sheet's cells as they are written.
  const bool written = WriteFormattedCells(holder, sheetName, columnWidths, picturePath, placement,
                                           [&table](const auto& visit) {
                                             // Declared outside the loop because it owns the cells
                                             // just taken: the pointers given to the visit are
                                             // valid until the next clear.
                                             RowCells row;
                                             // The loop ends because TakeRowCells removes the row
                                             // from the table, which brings the next first row
                                             // forward.
                                             while (!table.IsEmpty()) {
                                               const int number = table.FirstKeyRow();
                                               row.cells.clear();
                                               table.TakeRowCells(number, row);
                                               for (const auto& [column, cell] : row.cells)
                                                 if (!visit(number, column, cell.get())) return false;
                                             }
                                             return true;
                                           });
  // After a failed write the remaining rows are dropped too, so the table is empty either way and
  // a caller cannot try again with it.
  table.Clear();
  return written;
}

} // namespace vantrel::app
