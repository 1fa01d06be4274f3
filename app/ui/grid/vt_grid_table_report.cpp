// The table reports in the report grid: the document's writer fills the kind's sheet table in
// the measuring pass, and the real pass copies its shown cells into the grid with their looks,
// keeps the rows' item links as grid rows, marks the sorted column and fits the columns.
#include <algorithm>
#include <climits>
#include <map>
#include <string_view>

#include "app/document/document/document_services.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/views/report_view_commands.h"
#include "app/ui/grid/vt_grid_view.h"

namespace vantrel::ui {
namespace {

// Grid columns count from 1, so this value matches none of them in the heading's sort test.
constexpr int kNoSortColumn = -9999;
constexpr int kMaxFittedRows = 100000;
constexpr int kCharWidth = 7;    // pixels of an average character of the grid's font
constexpr int kCellPadding = 10; // pixels either side of a cell's text, both together
constexpr int kMinFittedWidth = 24;
constexpr int kWrappedWidth = 200;
constexpr Colour kNoBackground = 0xFFFFFF;
constexpr int kSystemColourTopByte = 65; // text colours from here on name a system colour
constexpr int kFilterRowExtraWidth = 10; // the filter row's combo boxes need 10 pixels more

// The column of the sort entry applied last among the sorted ones; kNoSortColumn when none.
int LastSortedColumn(const CViewSlot& slot) {
  // The comparison below is strict, so of two entries with the same sortTime the one met first is
  // kept.
  int column = kNoSortColumn;
  std::int64_t latest = INT64_MIN;
  for (const auto& [c, settings] : slot.columns) {
    if (settings.sorted && settings.sortTime > latest) {
      latest = settings.sortTime;
      column = c;
    }
  }
  return column;
}

// The number of characters of a UTF-8 text.
int CharacterCount(const std::string& text) {
  // Continuation bytes of UTF-8 have the form 10xxxxxx and are not counted, so a two-byte letter
  // counts as one character.
  return static_cast<int>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The leading space belongs to the suffix: ShowReportTable appends these texts to the caption and
// ColumnCaption takes off exactly the same bytes.
constexpr std::string_view kUpArrow = " \xE2\x86\x91";
constexpr std::string_view kDownArrow = " \xE2\x86\x93";

// Colour 0 is left out as well, so a cell with no colour of its own keeps the black of the plain
// style.
bool IsPlainTextColour(Colour colour) { return colour != 0 && (colour >> 24) < kSystemColourTopByte; }

} // namespace

int ReportViewWindow::TextWidth(const std::string& text, bool bold) const {
  (void)bold;
  // An estimate by character count, the same for bold and normal text: 12 characters give 84
  // pixels.
  return CharacterCount(text) * kCharWidth;
}

// Gives the row position after the last shown row, not the number of shown rows, because that is
// where ShowReportTable leaves its row counter. Table rows 1 to 10 with two left out fill grid
// rows 1 to 8, and the result is 9. An empty table gives 1.
int CVTGridView::TableRowCount(const app::CSheetTable& table) const {
  int rows = 1;
  if (!table.IsEmpty()) {
    const std::set<int>& leftOut = table.ExcludedRows();
    const int first = table.GetFirstRow();
    const int last = table.GetLastRow();
    // Only left-out rows within the table's range may be subtracted; one outside it was never part
    // of last - first + 1.
    const auto inside = std::count_if(leftOut.begin(), leftOut.end(),
                                      [first, last](int r) { return r >= first && r <= last; });
    rows = last - first + 1 - static_cast<int>(inside) + 1;
  }
  const int most = doc_.Options().MaxNumericOutputViewRows;
  // With a limit of 5 this returns 5, while the filling loop stops with its counter at 6;
  // RefillReport then takes the larger of the two, so the grid still ends in one blank row.
  return most > 0 && most < rows ? most : rows;
}

// The two passes share reportTable_: the measuring pass fills it and sizes the grid from it, and
// the real pass copies it out and empties it. The real pass does not run the writer again, so it
// depends on a measuring pass just before it.
void CVTGridView::FillTableReport(int& row, int& column) {
  if (m_bMeasuring) {
    reportTable_.Clear();
    reportTable_.ExcludedRows().clear();
    reportTable_.HiddenColumns().clear();
    // The writer runs over the slot's own scope and applies its filters, sort and repeated
    // keys (the document's rules); the view only shows what it wrote.
    (void)FillReportView(doc_, m_nViewKind, reportTable_);
    RebuildListedItems(Slot());
    // The grid is sized once: the shown rows below the heading and the table's columns.
    row = TableRowCount(reportTable_);
    // At least one column is kept, also for an empty table.
    grid_.SetColumnCount(std::max(reportTable_.IsEmpty() ? 1 : reportTable_.GetLastColumn(), 1));
    return;
  }
  // Taken over before the table is emptied. RefillReport clears the set at its start, so it holds
  // the columns of the latest fill only.
  m_ownColourColumns.insert(reportTable_.OwnColourColumns().begin(), reportTable_.OwnColourColumns().end());
  m_ownColourColumns.insert(reportTable_.ColourScaledColumns().begin(),
                            reportTable_.ColourScaledColumns().end());
  ShowReportTable(reportTable_, row, column);
  reportTable_.Clear();
  reportTable_.ExcludedRows().clear();
  reportTable_.HiddenColumns().clear();
}

// Walks the table's cells and gives each shown table row the next grid row. On entry the slot's
// rowItems and rowPeriods are keyed by table row, on return by grid row, so a second call without
// a new run of the writer would look the items up under the wrong rows.
void CVTGridView::ShowReportTable(app::CSheetTable& table, int& row, int& column) {
  CViewSlot& slot = Slot();
  m_cellTexts.clear();
  const bool empty = table.IsEmpty();
  const int firstRow = empty ? 0 : table.GetFirstRow();
  const int lastRow = empty ? 0 : table.GetLastRow();
  const int firstColumn = empty ? 0 : table.GetFirstColumn();
  const int lastColumn = empty ? 0 : table.GetLastColumn();
  const int sortColumn = LastSortedColumn(slot);
  const bool filtersAllowed = IsTableReport();
  const bool filterRow = slot.applyFilter != 0;
  const bool debugKeys = doc_.RunSession().DebugKeys();
  const int most = doc_.Options().MaxNumericOutputViewRows;
  const CellStyle textStyle = PlainStyle();
  const CellStyle headingStyle = TitleStyle();
  CellStyle wrapStyle = PlainStyle();
  wrapStyle.wrap = true;
  CellStyle statusStyle = PlainStyle();
  statusStyle.control = CellControl::StatusCombo;
  statusStyle.choices = StatusChoices();
  CellStyle filterHeadingStyle = TitleStyle();
  filterHeadingStyle.interior = LighterHeaderColour();
  filterHeadingStyle.control = CellControl::FilterCombo;
  const int startColumn = column;
  const int headingGridRow = row;
  // Collected apart from the slot's maps, which are still being read by table row inside the loop.
  std::map<int, int> gridItems;
  std::map<int, int> gridPeriods;
  std::set<int> wrappingColumns;
  GridModel::LockReleased unlocked(grid_);
  bool frozen = false;
  for (int r = firstRow; !empty && r <= lastRow; ++r) {
    column = startColumn;
    if (table.ExcludedRows().contains(r)) continue;
    if (!frozen) {
      // Replaces the frozen row RefillReport set beforehand: a numeric output view without
      // headings has nothing to keep in sight. It is decided once, at the first row that is not
      // left out.
      const bool freeze =
          IsTableReport() && !(m_nViewKind == kViewKindNumericOutput && doc_.Options().Headings == 0);
      grid_.SetFrozenRows(freeze ? 1 : 0);
      frozen = true;
    }
    // The key changes from table row to grid row here: with two left-out rows above it, table row
    // 7 is kept as grid row 5 when both start at 1.
    if (const auto item = slot.rowItems.find(r); item != slot.rowItems.end()) gridItems[row] = item->second;
    if (const auto period = slot.rowPeriods.find(r); period != slot.rowPeriods.end())
      gridPeriods[row] = period->second;
    for (int c = firstColumn; c <= lastColumn; ++c, ++column) {
      if (table.HiddenColumns().contains(c)) {
        // A hidden column still takes up a grid column, so the numbering stays in step with the
        // table; RefillReport sets its width to 0 after the fill.
        m_hiddenColumns.insert(column);
        continue;
      }
      const app::SheetCell* cell = table.FindCell(r, c);
      // A repeated key is left blank in the grid. KeyTextAbove later finds its text by climbing
      // the column.
      if (cell == nullptr || cell->repeated) continue;
      const Colour textColour = cell->GetTextColour();
      if (cell->IsText()) {
        const std::string& text = cell->text;
        if (r == firstRow && filtersAllowed) {
          std::string caption = text;
          // A grid column is compared with a column number of the table here, which agree when the
          // table's first column equals startColumn.
          if (filterRow && column == sortColumn) {
            const auto entry = slot.columns.find(c);
            if (entry != slot.columns.end() && entry->second.sorted)
              caption += entry->second.ascending ? kUpArrow : kDownArrow;
          }
          WriteText(row, column, caption, filterRow ? filterHeadingStyle : textStyle);
        } else if (r != firstRow && table.StatusColumns().contains(c)) {
          // The status's colour is the text's: the cell keeps the report's background.
          CellStyle status = statusStyle;
          // White and 0 count as no colour, and the text then stays black.
          if (const Colour colour = cell->GetBackground(); colour != kNoBackground && colour != 0)
            status.textColour = colour;
          WriteText(row, column, text, status);
        } else if (cell->styled) {
          WriteText(row, column, text, cell->emphasis ? TitleStyle() : ValueStyle());
        } else if (cell->displayFlag1) {
          WriteText(row, column, text, wrapStyle);
          // Remembered so that the column gets the fixed wrapping width once the loop is done.
          wrappingColumns.insert(column);
        } else if (table.OwnColourColumns().contains(c) && IsPlainTextColour(textColour)) {
          CellStyle coloured = textStyle;
          coloured.textColour = textColour;
          WriteText(row, column, text, coloured);
        } else if (cell->displayFlag2 || cell->comment) {
          // Cut to the width the column has at this moment, before FitReportColumns runs; the full
          // text stays in m_cellTexts for a later refit.
          SetTruncatedCellText(row, column, text);
        } else if (debugKeys && IsPlainTextColour(textColour)) {
          CellStyle coloured = textStyle;
          coloured.textColour = textColour;
          WriteText(row, column, text, coloured);
        } else {
          WriteText(row, column, text, cell->emphasis ? headingStyle : textStyle);
        }
        continue;
      }
      if (cell->IsDouble()) {
        // A negative count of decimals is shown as none.
        const int decimals = std::max(cell->decimals, 0);
        if (cell->percent) {
          WritePercentCell(row, column, cell->number, decimals);
        } else {
          WriteNumberCell(row, column, cell->number, decimals);
        }
      } else if (cell->kind == app::CellKind::Integer) {
        WriteIntegerCell(row, column, cell->integer);
      } else {
        continue;
      }
      if (m_bMeasuring) continue;
      // Only what differs from the number's own style is set here and laid over it, so the format,
      // decimals and alignment written above are not named again.
      CellStyle look;
      if (cell->emphasis) look.weight = 700;
      if (debugKeys && IsPlainTextColour(textColour)) look.textColour = textColour;
      if (const Colour background = cell->GetBackground(); background != kNoBackground)
        look.interior = background;
      if (look != CellStyle{}) grid_.ApplyStyle({row, column, row, column}, look);
    }
    ++row;
    // Tested after the step to the next row: with a limit of 5, rows 1 to 5 are written and the
    // loop ends with row at 6.
    if (most > 0 && most < row) break;
  }
  const int shownRows = row - headingGridRow;
  for (const int wrapping : wrappingColumns) grid_.SetColumnWidth(wrapping, kWrappedWidth);
  if (!empty)
    FitReportColumns(headingGridRow, shownRows, startColumn, startColumn + lastColumn - firstColumn);
  // The fit goes over the wrapping columns too and gives them a stored or measured width, so the
  // fixed width has to be set again after it.
  for (const int wrapping : wrappingColumns) grid_.SetColumnWidth(wrapping, kWrappedWidth);
  slot.rowItems = std::move(gridItems);
  slot.rowPeriods = std::move(gridPeriods);
}

// The heading without its sort arrow. Stored column widths are keyed by this text, so sorting a
// column must not change it.
std::string CVTGridView::ColumnCaption(int column) const {
  std::string caption = grid_.ValueText(1, column);
  for (const std::string_view arrow : {kUpArrow, kDownArrow})
    if (caption.ends_with(arrow)) caption.erase(caption.size() - arrow.size());
  return caption;
}

std::string CVTGridView::StatusChoices() const {
  std::string choices;
  for (const StatusType& type : doc_.ProjectSettings().StatusTypes.types) {
    // The separator goes in front of every name but the first, so the list has no trailing line
    // break that would read as an empty choice.
    if (!choices.empty()) choices += '\n';
    choices += type.name;
  }
  return choices;
}

bool CVTGridView::HasFilterButton(int row, int column) const {
  if (row != 1 || !IsTableReport() || Slot().applyFilter == 0) return false;
  const std::string caption = ColumnCaption(column);
  // A heading of blanks and tabs only gets no button.
  return caption.find_first_not_of(" \t") != std::string::npos;
}

// Keeps the width of a column under its caption, less the filter row's extra: 90 pixels with the
// filter row on are stored as 80. Columns with the same caption share one entry.
void CVTGridView::RecordColumnWidth(int column) {
  if (column < 1 || column > grid_.ColumnCount() || !IsTableReport()) return;
  const std::string caption = ColumnCaption(column);
  if (caption.empty()) return;
  const int extra = Slot().applyFilter != 0 ? kFilterRowExtraWidth : 0;
  Slot().columnWidths[caption] = std::max(grid_.ColumnWidth(column) - extra, 0);
}

void CVTGridView::FitReportColumns(int headingRow, int rowCount, int firstColumn, int lastColumn) {
  if (m_bMeasuring) return;
  CViewSlot& slot = Slot();
  const int clientWidth = window_.ClientWidth();
  // The inner max keeps the cap from falling below the minimum, which std::clamp requires: a
  // client width of 30 would give 15 against 24. Without a known client width there is no cap.
  const int cap = clientWidth > 0 ? std::max(clientWidth / 2, kMinFittedWidth) : INT_MAX;
  const int lastFitted = headingRow + std::min(rowCount, kMaxFittedRows) - 1;
  // The stored widths are those without the filter row's extra pixels.
  const int extra = slot.applyFilter != 0 ? kFilterRowExtraWidth : 0;
  for (int c = firstColumn; c <= lastColumn && c < grid_.ColumnCount() + 1; ++c) {
    if (m_hiddenColumns.contains(c)) continue;
    const std::string caption = headingRow == 1 ? ColumnCaption(c) : grid_.ValueText(headingRow, c);
    if (!caption.empty()) {
      // A stored width wins over measuring and is not held to the cap. As the fit stores its own
      // result further down, a captioned column is measured once and keeps that width in later
      // refills.
      if (const auto stored = slot.columnWidths.find(caption); stored != slot.columnWidths.end()) {
        grid_.SetColumnWidth(c, stored->second + extra);
        continue;
      }
    }
    // The longest text of the column (by characters) is measured, and the caption in bold.
    std::string longest;
    // Starts below zero so that the first row is taken even when it is empty; the test for more
    // than 0 below then skips measuring it.
    int longestCount = -1;
    for (int r = headingRow + 1; r <= lastFitted; ++r) {
      std::string text = grid_.DisplayText(r, c);
      if (const int count = CharacterCount(text); count > longestCount) {
        longestCount = count;
        longest = std::move(text);
      }
    }
    const int widest = std::max(window_.TextWidth(grid_.DisplayText(headingRow, c), true),
                                longestCount > 0 ? window_.TextWidth(longest, false) : 0);
    // A longest text of 12 characters gives 84 + 10 = 94 pixels; with the filter row the column is
    // set to 104, while 94 is what gets stored.
    const int width = std::clamp(widest + kCellPadding, kMinFittedWidth, cap);
    grid_.SetColumnWidth(c, width + extra);
    if (!caption.empty()) slot.columnWidths[caption] = width;
  }
}

// The key shown for a row whose repeated keys are blanked: with "North" in row 2 and blanks in
// rows 3 and 4, row 4 gives "North". When the slot does not hide repeats, a blank is itself the
// answer and the climb ends at once.
std::string CVTGridView::KeyTextAbove(int row, int column) const {
  const bool blanksRepeat = Slot().hideRedundancies;
  for (int r = row; r >= 1; --r) {
    const std::string text = grid_.DisplayText(r, column);
    if (!text.empty() || !blanksRepeat) return text;
  }
  return {};
}

// Finds the document item behind the first selected range or, with no selection, the current cell;
// -1 means none. The row's entry in rowItems comes first, and only rows without a usable one are
// looked up by their key texts.
int CVTGridView::GetSelectedItemIndex() const {
  std::optional<std::pair<int, int>> at;
  if (!grid_.Selection().empty()) {
    at = std::make_pair(grid_.Selection().front().top, grid_.Selection().front().left);
  } else {
    at = grid_.CurrentCell();
  }
  if (!at) return -1;
  const CViewSlot& slot = Slot();
  const auto [top, left] = *at;
  const int k = m_nViewKind;
  // These kinds rely on rowItems alone: their row 1 is not treated as a heading, and their cells
  // are not read as keys.
  if (k == kViewKindForecastReport || k == 6 || k == 21) {
    const auto found = slot.rowItems.find(top);
    return found == slot.rowItems.end() ? -1 : found->second;
  }
  if (top <= 1) return -1;
  if (const auto found = slot.rowItems.find(top); found != slot.rowItems.end() && found->second >= 0)
    return found->second;
  const int levels = GetLevelCount(doc_);
  if (levels <= 0) return -1;
  KeyPath keys;
  // Takes grid columns 1 to levels as the item's keys, in order. One key that stays empty ends the
  // search, as a partial path would not name an item.
  for (int level = 1; level <= levels; ++level) {
    std::string key = KeyTextAbove(top, level);
    if (key.empty()) return -1;
    // The grid shows the user's token for a null key, so it is turned back into the text "NULL"
    // for the lookup.
    if (!doc_.Options().NullOutputToken.empty() && key == doc_.Options().NullOutputToken) key = "NULL";
    keys.push_back(std::move(key));
  }
  return doc_.FindItemIndex(keys);
}

bool CVTGridView::CanGotoItem() const {
  const int index = GetSelectedItemIndex();
  return index >= 0 && index != doc_.GetActiveIndex();
}

bool CVTGridView::OnGotoItem() {
  const int index = GetSelectedItemIndex();
  // The index is worked out again here, so the call needs no earlier CanGotoItem. True means that
  // the message was posted, not that the item is already active.
  if (index < 0 || index == doc_.GetActiveIndex()) return false;
  // The frame's item message settles what the active item's windows hold and makes it active.
  doc_.Dispatcher().Post({kMsgSelectItem, 1, index});
  return true;
}

void CVTGridView::SetItemScope(int scope) {
  // The scope has to be in the slot before the refill starts, since the refill works from the
  // slot.
  Slot().contentVariant = scope;
  RefillReport();
}

void CVTGridView::SelectAll() {
  grid_.ClearSelection();
  // Starts at 1, 1 to leave out the hidden row 0 and column 0.
  if (grid_.RowCount() >= 1 && grid_.ColumnCount() >= 1)
    grid_.AddSelection({1, 1, grid_.RowCount(), grid_.ColumnCount()});
  window_.ShowModelSelection();
}

bool CVTGridView::CanAddListedToHotList() const {
  const bool byRow =
      m_nViewKind == kViewKindNumericOutput ? doc_.Options().Orientation == 1 : IsTableReport();
  return byRow && Slot().applyFilter != 0;
}

std::vector<int> CVTGridView::ListedRowItems() const {
  std::vector<int> items;
  for (const auto& [row, item] : Slot().rowItems)
    if (row >= 2 && row <= grid_.RowCount() - 1) items.push_back(item);
  return items;
}

// Returns the texts of the rectangle around all selected ranges. No selection and no current cell
// gives an empty list, while too many cells gives nullopt, so a caller can tell the two apart.
std::optional<std::vector<std::vector<std::string>>> CVTGridView::SelectionTexts(std::size_t maxCells) const {
  std::vector<std::vector<std::string>> rows;
  std::vector<GridRange> ranges = grid_.Selection();
  if (ranges.empty() && grid_.CurrentCell()) {
    const auto [r, c] = *grid_.CurrentCell();
    ranges.push_back({r, c, r, c});
  }
  if (ranges.empty()) return rows;
  GridRange all = ranges.front();
  // Separate ranges grow into one block: rows 2 to 3 of column 2 together with row 5 of column 4
  // become rows 2 to 5 of columns 2 to 4, 12 cells.
  for (const GridRange& range : ranges) {
    all.top = std::min(all.top, range.top);
    all.left = std::min(all.left, range.left);
    all.bottom = std::max(all.bottom, range.bottom);
    all.right = std::max(all.right, range.right);
  }
  all.top = std::max(all.top, 1);
  all.left = std::max(all.left, 1);
  all.bottom = std::min(all.bottom, grid_.RowCount());
  all.right = std::min(all.right, grid_.ColumnCount());
  if (!all.IsValid()) return rows;
  const auto cells =
      static_cast<std::size_t>(all.bottom - all.top + 1) * static_cast<std::size_t>(all.right - all.left + 1);
  // Hidden rows and columns still count towards the limit, since they are dropped only while the
  // texts are collected.
  if (cells > maxCells) return std::nullopt;
  rows.reserve(static_cast<std::size_t>(all.bottom - all.top + 1));
  for (int r = all.top; r <= all.bottom; ++r) {
    if (grid_.IsRowHidden(r)) continue;
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = all.left; c <= all.right; ++c)
      if (!grid_.IsColumnHidden(c) && grid_.ColumnWidth(c) != 0) row.push_back(grid_.DisplayText(r, c));
  }
  return rows;
}

bool CVTGridView::OnCellDoubleClick(int row, int column) {
  const int k = m_nViewKind;
  // A double click on the heading selects the column's cells below it. The three kinds left out
  // here treat row 1 as an ordinary row.
  if (row == 1 && k != kViewKindForecastReport && k != 6 && k != 21) {
    grid_.ClearSelection();
    if (grid_.RowCount() >= 2) grid_.AddSelection({2, column, grid_.RowCount(), column});
    return true;
  }
  // The selection must go first: GetSelectedItemIndex prefers it to the current cell, so an old
  // selection would send OnGotoItem to another item.
  grid_.ClearSelection();
  grid_.SetCurrentCell(std::make_pair(row, column));
  OnGotoItem();
  return false;
}

} // namespace vantrel::ui

namespace vantrel::ui {

void CVTGridView::OnRestoreScroll(int topRow, int leftColumn) {
  // std::clamp needs its lower bound not above the upper one, so an empty grid has to leave before
  // the call.
  if (grid_.RowCount() < 1 || grid_.ColumnCount() < 1) return;
  window_.ScrollTo(std::clamp(topRow, 1, grid_.RowCount()), std::clamp(leftColumn, 1, grid_.ColumnCount()));
}

void CVTGridView::ScrollToModelDetails() {
  // Drops a pending skip, so that the next RefillReport does its work.
  m_bSkipNextRefill = false;
  // Without model details the row is 0 and is clamped to 1, the top of the grid.
  OnRestoreScroll(m_nModelDetailsRow, 1);
}

} // namespace vantrel::ui
