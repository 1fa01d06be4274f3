// What the imports of item statuses, calculated-row workbooks and product mappings share.
#pragma once

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/data/sheet/sheet_cell.h"
#include "app/data/sheet/sheet_table.h"

namespace vantrel {

// An item imports may write to: active, and an end item or a group.
inline bool IsImportTarget(const CItem& item) {
  return !item.bInactive && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup);
}

// A formula cell as text: a text unchanged, a double "=" with up to 10 decimals and no
// trailing zeros (always a point), an integer "=%d"; empty for other cells.
std::string FormulaTextOfCell(const app::SheetCell& cell);

// A key path as messages show it: the keys joined with " > ".
inline std::string JoinPath(const std::vector<std::string>& path) {
  std::string text;
  for (const std::string& key : path) text += (text.empty() ? "" : " > ") + key;
  return text;
}

// The column (from firstColumn on) of a header row whose heading starts with the name, in any case; the last
// matching cell wins, -1 when none.
int FindHeadingByPrefix(const app::CSheetTable& table, int row, int firstColumn, const std::string& name);

class CScriptDoc;

// The main item of a key path read from another project's database; a group's path, whose
// lower levels read "NULL", also finds the group by its shorter path. -1 when none.
int FindItemOfStoredPath(const CScriptDoc& document, std::vector<std::string> path);

} // namespace vantrel
