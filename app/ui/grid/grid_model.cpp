/*
 * Stores the grid's cells in rows that grow at their first write, and shares equal styles through
 * an intern table. A cell holds an index into styles_, and styleIndex_ finds the index of a style
 * already there. Row and column 0 are the headings, so the setters size their vectors to the count
 * plus one. Writes of a value or style ask Writable and then use CellAt; reads go through
 * FindCell, for which a cell not yet created is simply empty.
 */
#include "app/ui/grid/grid_model.h"

#include <algorithm>
#include <cstdio>

#include "app/ui/grid/vt_drawing_tools.h"

namespace vantrel::ui {
namespace {

template <typename T>
void Take(std::optional<T>& into, const std::optional<T>& from) {
  if (from) into = from;
}

// A number as the grid keeps it: "%.13g" in plain notation with a point.
std::string PlainNumberText(double number) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.13g", number);
  return buffer;
}

// ValueText returns a reference, so an absent cell needs a string that outlives the call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

} // namespace

// Merges property by property, borders side by side. An unset property in `other` leaves the
// present one, so an override can change a property but not unset it. A field added to CellStyle
// has to be taken here too, or ApplyStyle loses it.
void CellStyle::Override(const CellStyle& other) {
  Take(textColour, other.textColour);
  Take(interior, other.interior);
  Take(weight, other.weight);
  Take(italic, other.italic);
  Take(align, other.align);
  Take(format, other.format);
  Take(decimals, other.decimals);
  for (std::size_t side = 0; side < borders.size(); ++side) Take(borders[side], other.borders[side]);
  Take(readOnly, other.readOnly);
  Take(control, other.control);
  Take(choices, other.choices);
  Take(wrap, other.wrap);
  Take(fontSize, other.fontSize);
  Take(currencyIntegerDigits, other.currencyIntegerDigits);
  Take(currencyDecimals, other.currencyDecimals);
  Take(currencySymbol, other.currencySymbol);
  Take(ofNextColumn, other.ofNextColumn);
}

// The defaults go in first and the cell's own style over them. Interior, font size and the
// currency properties get no default, so callers must still expect those to be unset.
CellStyle CompleteStyle(const CellStyle& own) {
  CellStyle complete;
  complete.textColour = MakeColour(0, 0, 0);
  complete.weight = 400;
  complete.italic = false;
  complete.align = CellAlign::Left;
  complete.format = CellNumberFormat::General;
  complete.decimals = 0;
  for (auto& border : complete.borders) border = CellBorder{};
  complete.readOnly = false;
  complete.control = CellControl::Edit;
  complete.choices = std::string();
  complete.wrap = false;
  complete.ofNextColumn = false;
  complete.Override(own);
  return complete;
}

GridModel::GridModel() {
  // Index 0 has to be the empty style, because OwnStyle falls back to it for an absent cell.
  styles_.emplace_back();
  styleIndex_.emplace(CellStyle{}, 0);
  SetRowCount(0);
}

void GridModel::SetRowCount(int rows) {
  rowCount_ = std::max(rows, 0);
  cells_.resize(static_cast<std::size_t>(rowCount_) + 1);
  heights_.resize(static_cast<std::size_t>(rowCount_) + 1, kDefaultRowHeight);
  // Numbers past the end are forgotten, so rows added later do not come up hidden. The selection
  // is left as it is; SelectedCells clips it when read.
  std::erase_if(hiddenRows_, [this](int row) { return row > rowCount_; });
  if (current_ && current_->first > rowCount_) current_.reset();
}

void GridModel::SetColumnCount(int columns) {
  columnCount_ = std::max(columns, 0);
  for (auto& row : cells_) {
    // Rows are only cut here, not widened: a short row reads as empty and CellAt widens it at its
    // next write.
    if (row.size() > static_cast<std::size_t>(columnCount_) + 1)
      row.resize(static_cast<std::size_t>(columnCount_) + 1);
  }
  widths_.resize(static_cast<std::size_t>(columnCount_) + 1, -1);
  std::erase_if(hiddenColumns_, [this](int column) { return column > columnCount_; });
  if (current_ && current_->second > columnCount_) current_.reset();
}

void GridModel::InsertRows(int row, int count) {
  if (count <= 0) return;
  // Row 0 stays on top, and a position past the end appends.
  row = std::clamp(row, 1, rowCount_ + 1);
  const auto at = static_cast<std::ptrdiff_t>(row);
  cells_.insert(cells_.begin() + at, static_cast<std::size_t>(count), {});
  heights_.insert(heights_.begin() + at, static_cast<std::size_t>(count), kDefaultRowHeight);
  rowCount_ += count;
  // Elements of a std::set cannot be changed in place, so the shifted numbers go into a new set.
  // With 2 rows inserted at row 3, hidden rows 2 and 4 become 2 and 6.
  std::set<int> hidden;
  for (const int hiddenRow : hiddenRows_) hidden.insert(hiddenRow >= row ? hiddenRow + count : hiddenRow);
  hiddenRows_ = std::move(hidden);
}

bool GridModel::Inside(int row, int column) const {
  return row >= 0 && column >= 0 && row <= rowCount_ && column <= columnCount_;
}

// Read-only cells refuse a write only while the lock is on; with it off they can be filled like
// the others.
bool GridModel::Writable(int row, int column) const {
  return Inside(row, column) && !(readOnlyLock_ && IsReadOnly(row, column));
}

// Does not check the row or column, so callers ask Writable first. The reference holds only until
// the row's vector is resized.
GridCell& GridModel::CellAt(int row, int column) {
  auto& cells = cells_[static_cast<std::size_t>(row)];
  // A row takes all its columns at its first write.
  if (cells.size() <= static_cast<std::size_t>(column))
    cells.resize(std::max(static_cast<std::size_t>(column), static_cast<std::size_t>(columnCount_)) + 1);
  return cells[static_cast<std::size_t>(column)];
}

// Null means either outside the grid or in a part of the row that no write has created yet.
const GridCell* GridModel::FindCell(int row, int column) const {
  if (!Inside(row, column)) return nullptr;
  const auto& cells = cells_[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(column) < cells.size() ? &cells[static_cast<std::size_t>(column)] : nullptr;
}

int GridModel::Intern(const CellStyle& style) {
  // The present size is the index a new style would get; for a known style emplace ignores it and
  // returns the stored one. Map and vector must grow together.
  const auto [found, added] = styleIndex_.emplace(style, static_cast<int>(styles_.size()));
  if (added) styles_.push_back(style);
  return found->second;
}

bool GridModel::SetValue(int row, int column, const std::string& text) {
  if (!Writable(row, column)) return false;
  GridCell& cell = CellAt(row, column);
  cell.value = text;
  // A text stays a text even when it looks like a number, and the old number is reset so that
  // Number() does not return it.
  cell.numeric = false;
  cell.number = 0;
  return true;
}

bool GridModel::SetNumber(int row, int column, double number) {
  if (!Writable(row, column)) return false;
  GridCell& cell = CellAt(row, column);
  // The text keeps 13 significant digits while `number` keeps the full double: 1.0 / 3 has the
  // text 0.3333333333333.
  cell.value = PlainNumberText(number);
  cell.numeric = true;
  cell.number = number;
  return true;
}

bool GridModel::ClearValue(int row, int column) { return SetValue(row, column, std::string()); }

const std::string& GridModel::ValueText(int row, int column) const {
  const GridCell* cell = FindCell(row, column);
  return cell == nullptr ? EmptyText() : cell->value;
}

bool GridModel::IsNumeric(int row, int column) const {
  const GridCell* cell = FindCell(row, column);
  return cell != nullptr && cell->numeric;
}

double GridModel::Number(int row, int column) const {
  const GridCell* cell = FindCell(row, column);
  return cell == nullptr ? 0.0 : cell->number;
}

std::string GridModel::DisplayText(int row, int column) const {
  const GridCell* cell = FindCell(row, column);
  if (cell == nullptr) return {};
  return CVTDrawingTools::FormatCellText(Style(row, column), cell->value, cell->numeric);
}

bool GridModel::ApplyStyle(const GridRange& range, const CellStyle& style) {
  bool all = true;
  // Cells that shared a style share the merged one: each is merged and interned once.
  std::map<int, int> merged;
  // Clipping a range that reaches past the grid is no failure; only a cell that refuses the write
  // makes the result false, and the others are still styled.
  const int bottom = std::min(range.bottom, rowCount_);
  const int right = std::min(range.right, columnCount_);
  for (int row = std::max(range.top, 0); row <= bottom; ++row) {
    for (int column = std::max(range.left, 0); column <= right; ++column) {
      if (!Writable(row, column)) {
        all = false;
        continue;
      }
      GridCell& cell = CellAt(row, column);
      // Maps an old style index to its merged one; the 0 is a placeholder, replaced right below. A
      // thousand cells sharing two styles need two merges.
      const auto [found, added] = merged.emplace(cell.style, 0);
      if (added) {
        // Worked on as a copy: other cells may share the entry, and Intern can reallocate styles_.
        CellStyle combined = styles_[static_cast<std::size_t>(cell.style)];
        combined.Override(style);
        found->second = Intern(combined);
      }
      cell.style = found->second;
    }
  }
  return all;
}

// Replaces the cell's whole own style, where ApplyStyle merges into it.
bool GridModel::SetStyle(int row, int column, const CellStyle& style) {
  if (!Writable(row, column)) return false;
  CellAt(row, column).style = Intern(style);
  return true;
}

void GridModel::ClearRow(int row) {
  if (row < 0 || row > rowCount_) return;
  // Drops values and styles together, read-only cells included. The row itself stays, with its
  // height and hidden state.
  cells_[static_cast<std::size_t>(row)].clear();
}

// The reference points into styles_ and may dangle once a new style is interned.
const CellStyle& GridModel::OwnStyle(int row, int column) const {
  const GridCell* cell = FindCell(row, column);
  return styles_[cell == nullptr ? 0 : static_cast<std::size_t>(cell->style)];
}

bool GridModel::IsReadOnly(int row, int column) const {
  return OwnStyle(row, column).readOnly.value_or(false);
}

int GridModel::ColumnWidth(int column) const {
  if (column < 0 || column > columnCount_) return 0;
  const int width = widths_[static_cast<std::size_t>(column)];
  // A negative entry means no width of its own, so the column follows defaultWidth_; 0 is a real
  // width.
  return width < 0 ? defaultWidth_ : width;
}

void GridModel::SetColumnWidth(int column, int width) {
  if (column < 0 || column > columnCount_) return;
  widths_[static_cast<std::size_t>(column)] = std::max(width, 0);
}

int GridModel::RowHeight(int row) const {
  if (row < 0 || row > rowCount_) return 0;
  return heights_[static_cast<std::size_t>(row)];
}

void GridModel::SetRowHeight(int row, int height) {
  if (row < 0 || row > rowCount_) return;
  heights_[static_cast<std::size_t>(row)] = std::max(height, 0);
}

void GridModel::SetRowHidden(int row, bool hidden) {
  if (hidden)
    hiddenRows_.insert(row);
  else
    hiddenRows_.erase(row);
}

void GridModel::SetColumnHidden(int column, bool hidden) {
  if (hidden)
    hiddenColumns_.insert(column);
  else
    hiddenColumns_.erase(column);
}

void GridModel::RemoveFirstSelection() {
  if (!selection_.empty()) selection_.erase(selection_.begin());
}

std::vector<std::pair<int, int>> GridModel::SelectedCells() const {
  // The set returns a cell covered by several ranges once, and orders the result by row, then
  // column.
  std::set<std::pair<int, int>> cells;
  for (const GridRange& range : selection_) {
    // An open bottom or right (0) stands for the last row or column.
    const int bottom = std::min(range.bottom <= 0 ? rowCount_ : range.bottom, rowCount_);
    // With 10 columns, left 2 and right 0 cover columns 2 to 10.
    const int right = std::min(range.right <= 0 ? columnCount_ : range.right, columnCount_);
    for (int row = std::max(range.top, 1); row <= bottom; ++row) {
      if (IsRowHidden(row)) continue;
      for (int column = std::max(range.left, 1); column <= right; ++column) {
        if (!IsColumnHidden(column)) cells.emplace(row, column);
      }
    }
  }
  return {cells.begin(), cells.end()};
}

void GridModel::SetZoom(int percent) { zoom_ = std::clamp(percent, 25, 400); }

} // namespace vantrel::ui
