// Header names and values of the first row, and the grouped item sheet: the hierarchy
// columns of a horizontal input sheet turned into "_GROUP=" / "_END" bracketing.
#include <string>

#include "app/data/sheet/sheet_table.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::app {
namespace {

constexpr std::string_view kGroupMarker = "_GROUP=";
constexpr std::string_view kEndMarker = "_END";

std::string ItemIdName(long long position) { return "ItemId" + std::to_string(position); }

// A hierarchy cell reading NULL in any letter case means the row has no group at that level.
bool IsNullText(std::string_view text) { return platform::EqualsNoCase(text, "NULL"); }

// Writes the grouped table's rows one after the other.
class GroupedWriter {
 public:
  GroupedWriter(CSheetTable& grouped, int itemColumn, int descriptionColumn)
      : grouped_(grouped), itemColumn_(itemColumn), descriptionColumn_(descriptionColumn) {}

  // The next row: after the last one written, or row 1 while the table is empty.
  int NextRow() const { return grouped_.IsEmpty() ? 1 : grouped_.GetLastRow() + 1; }

  void OpenGroup(int row, const std::string& name, const std::string& levelName) {
    grouped_.SetText(row, itemColumn_, std::string(kGroupMarker) + name);
    grouped_.SetText(row, descriptionColumn_, levelName);
  }
  void AppendEnd() { grouped_.SetText(NextRow(), itemColumn_, std::string(kEndMarker)); }

 private:
  // No row counter is kept: the next position is read from the table itself, so item rows copied
  // in without this writer are counted too.
  CSheetTable& grouped_;
  int itemColumn_;
  int descriptionColumn_;
};

} // namespace

std::vector<std::string> CSheetTable::GetHeaderNames(int maxCount) const {
  std::vector<std::string> names;
  const int row = GetFirstRow();
  const int first = GetFirstColumn();
  const int last = GetLastColumn();
  // The wider type lets the loop end even when the last column is INT_MAX.
  for (long long column = first; column <= last; ++column) {
    const SheetCell* cell = FindCell(row, static_cast<int>(column));
    // A gap is named by its offset from the first column, so a missing second heading becomes
    // "ItemId1".
    names.push_back(cell == nullptr ? ItemIdName(column - first) : DisplayText(*cell));
    // Tested after the append, so a maxCount of zero or less never matches and sets no limit.
    if (static_cast<long long>(names.size()) == maxCount) break;
  }
  return names;
}

void CSheetTable::GetHeaderValues(std::map<int, CellValue>& values) const {
  if (IsEmpty()) return;
  ForEachCellInRow(GetFirstRow(), INT_MIN, [&](int, int column, const SheetCell* cell) {
    if (cell == nullptr) return;
    // Only the field of the cell's kind is filled; the others keep their absent values. Columns
    // without a cell get no entry.
    CellValue value;
    if (cell->kind == CellKind::Text) value.text = cell->text;
    if (cell->kind == CellKind::Integer) value.integer = cell->integer;
    if (cell->kind == CellKind::Double) value.number = cell->number;
    values[column] = value;
  });
}

// Returns 0 on success and 1 on unusable input. Rows already written to the grouped table stay
// there when it returns 1 midway.
int CSheetTable::BuildGroupedSheet(int hierarchyColumns, CSheetTable& grouped,
                                   std::vector<std::string>& levelNames, bool noHeader) const {
  if (!noHeader && hierarchyColumns <= 0) return 1;
  const int firstRow = GetFirstRow();
  const int firstColumn = GetFirstColumn();
  // The last hierarchy column holds the items, the ones before it the groups. With three hierarchy
  // columns starting at column 0, groups are in 0 and 1, items in 2 and descriptions in 3.
  const int groupLevels = hierarchyColumns - 1;
  const int itemColumn = firstColumn + groupLevels;
  const int descriptionColumn = firstColumn + hierarchyColumns;
  GroupedWriter writer(grouped, itemColumn, descriptionColumn);

  levelNames.clear();
  int row = firstRow;
  if (!noHeader) {
    for (int level = 0; level <= groupLevels; ++level) {
      const SheetCell* cell = FindCell(firstRow, firstColumn + level);
      if (cell != nullptr) {
        levelNames.push_back(cell->GetText());
      } else {
        levelNames.push_back(level < groupLevels ? ItemIdName(level)
                                                 : platform::GetResourceString(platform::kIdsItemLevelName));
      }
    }
    row = firstRow + 1;
  }
  // The level name of a group comes from its nesting depth: a level skipped as NULL hands
  // its name to the next level's group.
  int depth = 0;
  const auto levelName = [&]() {
    // Without a header the list is empty, so groups get an empty level name.
    return depth >= 0 && static_cast<size_t>(depth) < levelNames.size()
               ? levelNames[static_cast<size_t>(depth)]
               : std::string();
  };

  // The first data row has no row above to compare with, so it opens a group for each of its
  // levels that is present and not NULL.
  for (int level = 0; level < groupLevels; ++level) {
    const SheetCell* cell = FindCell(row, firstColumn + level);
    if (cell == nullptr) continue;
    const std::string name = cell->GetText();
    if (IsNullText(name)) continue;
    writer.OpenGroup(row + level, name, levelName());
    ++depth;
  }
  // Without group levels the first item goes to row 0, whereas NextRow would start an empty table
  // at row 1.
  CopyRowTo(row, itemColumn, grouped, groupLevels < 1 ? 0 : writer.NextRow());

  for (long long r = static_cast<long long>(row) + 1; r <= GetLastRow(); ++r) {
    const int current = static_cast<int>(r);
    const int above = current - 1;
    // The leftmost group column whose texts differ from the row above.
    std::optional<int> changed;
    // Going right to left leaves the leftmost difference in changed. It also checks every group
    // cell of both rows, which the unchecked FindCell calls below depend on.
    for (int column = itemColumn - 1; column >= firstColumn; --column) {
      const SheetCell* cellAbove = FindCell(above, column);
      const SheetCell* cell = FindCell(current, column);
      if (cellAbove == nullptr || cell == nullptr) return 1;
      if (cellAbove->GetText() != cell->GetText()) changed = column;
    }
    if (changed) {
      // Groups close from the innermost outwards, judged by the row above because that row opened
      // them. A NULL level opened nothing and so gets no end marker.
      for (int column = itemColumn - 1; column >= *changed; --column) {
        if (IsNullText(FindCell(above, column)->GetText())) continue;
        writer.AppendEnd();
        --depth;
      }
      // Everything right of the change reopens even if its text is the same. From (Europe, North)
      // to (Asia, North), two end markers are followed by two new groups.
      for (int column = *changed; column < itemColumn; ++column) {
        const std::string name = FindCell(current, column)->GetText();
        if (IsNullText(name)) continue;
        writer.OpenGroup(writer.NextRow(), name, levelName());
        ++depth;
      }
    }
    CopyRowTo(current, itemColumn, grouped, writer.NextRow());
  }
  // Closes the groups still open after the last row, one end marker for each.
  for (; depth > 0; --depth) writer.AppendEnd();
  return 0;
}

} // namespace vantrel::app
