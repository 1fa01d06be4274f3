// Layout detection, header search, fill-down of group columns and text cleaning.
#include <algorithm>

#include "app/data/sheet/sheet_table.h"
#include "app/data/sheet/sheet_text.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::app {
namespace {

constexpr std::string_view kDescription = "DESCRIPTION";
constexpr int kDescriptionTolerance = 3;
// A shortened heading is never compared over fewer characters than this.
constexpr size_t kShortestHeading = 6;

// The first `count` characters of the text (all of it when shorter).
std::string_view Prefix(std::string_view text, size_t count) {
  return text.substr(0, platform::Utf8PrefixBytes(text, count));
}

// The texts compared over at most `count` characters, ignoring case; a text shorter than
// that takes part with its end, so it must match whole.
bool EqualOver(std::string_view a, std::string_view b, size_t count) {
  return platform::EqualsNoCase(Prefix(a, count), Prefix(b, count));
}

bool IsTextCell(const SheetCell* cell) { return cell != nullptr && cell->IsText(); }

} // namespace

int CSheetTable::GetOrientation() const {
  const SheetCell* corner = FindCell(bounds_.firstRow, bounds_.firstColumn);
  if (!IsTextCell(corner)) return kOrientationNone;
  const std::string_view text = TrimBlanks(corner->text);
  if (platform::EqualsNoCase(text, "HORIZONTAL")) return kOrientationHorizontal;
  if (platform::EqualsNoCase(text, "VERTICAL")) return kOrientationVertical;
  return kOrientationNone;
}

int CSheetTable::DetectLayout() const {
  if (IsEmpty()) return kLayoutUndecided;
  const int firstRow = bounds_.firstRow;
  const int firstColumn = bounds_.firstColumn;
  if (const SheetCell* corner = FindCell(firstRow, firstColumn); IsTextCell(corner)) {
    if (platform::EqualsNoCase(corner->text, "HORIZONTAL")) return kLayoutHorizontal;
    if (platform::EqualsNoCase(corner->text, "VERTICAL")) return kLayoutVertical;
  }
  if (FindTextInRow(firstRow, firstColumn, kDescription)) return kLayoutHorizontal;
  if (FindTextInColumn(firstColumn, firstRow, kDescription)) return kLayoutVertical;
  if (IsColumnAllText(firstColumn) && firstColumn < INT_MAX && IsColumnAllText(firstColumn + 1)) {
    return kLayoutHorizontal;
  }
  if (IsRowAllText(firstRow) && bounds_.lastRow > firstRow) {
    return IsRowAllText(firstRow + 1) ? kLayoutVertical : kLayoutUndecided;
  }
  return kLayoutUndecided;
}

bool CSheetTable::HasKnownLayout() const { return !IsEmpty() && DetectLayout() != kLayoutUndecided; }

int CSheetTable::FindDescriptionColumn() const {
  const std::optional<int> column = FindInRow(kDescription, GetFirstRow(), kDescriptionTolerance);
  return column ? *column - GetFirstColumn() : -1;
}

std::optional<int> CSheetTable::FindDescriptionRow(int column) const {
  std::optional<int> found;
  VisitColumn(column, INT_MIN, INT_MAX, [&](int row, const SheetCell* cell) {
    if (IsTextCell(cell) && platform::StartsWithNoCase(DisplayText(*cell), kDescription)) found = row;
    return found.has_value();
  });
  return found;
}

std::optional<int> CSheetTable::FindInRow(std::string_view text, int row, int tolerance) const {
  const size_t length = platform::CountCodePoints(text);
  const auto found = rows_.find(row);
  if (found == rows_.end()) return std::nullopt;
  for (const CellEntry& entry : found->second) {
    const SheetCell* cell = CellOf(entry);
    if (!IsTextCell(cell)) continue;
    const std::string display = DisplayText(*cell);
    for (int j = 0; j <= tolerance; ++j) {
      const size_t shortened = length > static_cast<size_t>(j) ? length - static_cast<size_t>(j) : 0;
      if (EqualOver(display, text, std::max(shortened, kShortestHeading))) return entry.column;
    }
  }
  return std::nullopt;
}

std::optional<int> CSheetTable::FindEitherInRow(std::string_view text1, std::string_view text2, int row,
                                                int tolerance) const {
  if (auto column = FindInRow(text1, row, tolerance)) return column;
  return FindInRow(text2, row, tolerance);
}

std::optional<int> CSheetTable::FindInRowOrString(std::string_view text, int stringId, int row,
                                                  int tolerance) const {
  if (auto column = FindInRow(text, row, tolerance)) return column;
  const std::optional<std::string> translated = platform::LoadResourceString(stringId);
  if (!translated) return std::nullopt;
  return FindInRow(*translated, row, tolerance);
}

std::optional<int> CSheetTable::FindTextInRow(int row, int firstColumn, std::string_view text) const {
  std::optional<int> found;
  ForEachCellInRow(row, firstColumn, [&](int, int column, const SheetCell* cell) {
    if (!found && IsTextCell(cell) && platform::EqualsNoCase(cell->text, text)) found = column;
  });
  return found;
}

std::optional<int> CSheetTable::FindTextInColumn(int column, int firstRow, std::string_view text) const {
  std::optional<int> found;
  VisitColumn(column, firstRow, INT_MAX, [&](int row, const SheetCell* cell) {
    if (IsTextCell(cell) && platform::EqualsNoCase(cell->text, text)) found = row;
    return found.has_value();
  });
  return found;
}

std::optional<int> CSheetTable::FindRecordTypeColumn(int row, int firstColumn) const {
  const std::optional<std::string> heading = platform::LoadResourceString(platform::kIdsRecordTypeHeading);
  if (!heading) return std::nullopt;
  return FindTextInRow(row, firstColumn, *heading);
}

bool CSheetTable::IsColumnAllText(int column) const {
  bool any = false;
  const bool other = VisitColumn(column, INT_MIN, INT_MAX, [&](int, const SheetCell* cell) {
    if (cell == nullptr) return false; // keys without a cell are skipped
    any = true;
    return !cell->IsText();
  });
  return any && !other;
}

bool CSheetTable::IsRowAllText(int row) const {
  bool any = false;
  bool other = false;
  ForEachCellInRow(row, INT_MIN, [&](int, int, const SheetCell* cell) {
    if (cell == nullptr) return;
    any = true;
    other = other || !cell->IsText();
  });
  return any && !other;
}

int CSheetTable::FillDownGroupColumns() {
  const std::optional<int> description = FindInRow(kDescription, GetFirstRow(), kDescriptionTolerance);
  if (!description) return 1;
  const int firstColumn = GetFirstColumn();
  const int firstDataRow = GetFirstRow() + 1;
  const int lastRow = GetLastRow();
  // The group levels end two columns left of the heading: the column just left of it holds
  // the items, which are never filled.
  for (long long column = firstColumn; column <= static_cast<long long>(*description) - 2; ++column) {
    const int c = static_cast<int>(column);
    std::string carried;
    std::vector<std::string> pathAbove;
    for (long long r = firstDataRow; r <= lastRow; ++r) {
      const int row = static_cast<int>(r);
      std::vector<std::string> path;
      for (int left = firstColumn; left < c; ++left) {
        const SheetCell* cell = FindCell(row, left);
        path.push_back(cell != nullptr ? cell->GetText() : std::string());
      }
      std::string value;
      if (const SheetCell* cell = FindCell(row, c)) {
        value = cell->GetText();
        carried = value;
      }
      if (value.empty()) {
        // A blank may only repeat the group above when the row belongs to the same groups
        // to its left.
        if (row == firstDataRow || path != pathAbove) return 1;
        SetText(row, c, carried);
      }
      pathAbove = std::move(path);
    }
  }
  return 0;
}

int CSheetTable::TrimTextCells() {
  int removed = 0;
  for (const auto& [row, cells] : rows_) {
    for (const CellEntry& entry : cells) {
      SheetCell* cell = CellOf(entry);
      if (!IsTextCell(cell) || cell->text.empty()) continue;
      const std::string_view trimmed = TrimBlanks(cell->text);
      if (trimmed.size() == cell->text.size()) continue;
      removed += static_cast<int>(cell->text.size() - trimmed.size());
      cell->text = std::string(trimmed);
    }
  }
  return removed;
}

int CSheetTable::CountNullCells(int columnCount) {
  if (IsEmpty() || columnCount <= 0) return 0;
  const long long lastColumn = static_cast<long long>(bounds_.firstColumn) + columnCount - 1;
  int count = 0;
  for (auto row = rows_.upper_bound(bounds_.firstRow); row != rows_.end(); ++row) {
    for (const CellEntry& entry : row->second) {
      SheetCell* cell = CellOf(entry);
      if (entry.column > lastColumn || !IsTextCell(cell) || cell->text.empty()) continue;
      cell->text = std::string(TrimBlanks(cell->text));
      if (platform::EqualsNoCase(cell->text, "NULL")) {
        cell->text = "NULL";
        ++count;
      }
    }
  }
  return count;
}

} // namespace vantrel::app
