// Calculated rows read back from the workbook the calculated-row export writes (or one made
// by hand in its layout): one row type per data row, plus the formulas of named items.
#include "app/document/imports/calculated_rows/calculated_row_workbook.h"

#include <cstdio>
#include <filesystem>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/hierarchy_item_collection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/user_account.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Turns each named data row of a calculated-row sheet into a row type with formulas by period. The
// header row is scanned first, because the columns it locates decide how the rows below are read:
// leading key columns, a name, an optional level and period columns. Each cell in a period column
// becomes formula text, kept only when its period falls in the window around the end of history. A
// row whose keys lead to an item of this project is scoped to that item, and its formulas may also
// be handed back by row name and item index.
constexpr int kCalculatedRowKind = 4;
constexpr Colour kWhite = 0xFFFFFF;

// -1 means the heading was not found. The level column may be missing; the description column and
// at least one period column may not.
struct CalculatedRowLayout {
  int description = -1;
  int level = -1;
  std::map<int, int> periods; // column -> absolute period
};

// Accepts the English word as well as the resource string, so a header in either wording is
// recognised.
bool IsHeading(const std::string& text, const char* english, int stringId) {
  return platform::EqualsNoCase(text, english) ||
         platform::EqualsNoCase(text, platform::GetResourceString(stringId));
}

// Headings are tested before periods, and columns that are neither are ignored. When a heading
// occurs twice, the rightmost column wins.
CalculatedRowLayout ScanHeader(const CScriptDoc& doc, const app::CSheetTable& table, int row) {
  CalculatedRowLayout layout;
  for (int column = table.GetFirstColumn(); column <= table.GetLastColumn(); ++column) {
    const std::string text = CellDisplayText(table, row, column);
    if (IsHeading(text, "DESCRIPTION", platform::kIdsWordDescription)) {
      layout.description = column;
    } else if (IsHeading(text, "LEVEL", platform::kIdsWordLevel)) {
      layout.level = column;
    } else if (const int period = GetCellPeriod(doc, table.FindCell(row, column)); period >= 1) {
      layout.periods[column] = period;
    }
  }
  return layout;
}

// A level cell: "all" gives -1; a text number 1..levels or any number cell gives n - 1.
void ReadLevel(const app::SheetCell& cell, int levels, int& hierLevel) {
  if (cell.IsNumber()) {
    hierLevel = static_cast<int>(cell.GetNumber(false, {})) - 1;
    return;
  }
  const std::string text(app::TrimWhiteSpace(cell.GetText()));
  if (IsHeading(text, "ALL", platform::kIdsRowCategoryAllRows)) {
    hierLevel = -1;
    return;
  }
  try {
    std::size_t used = 0;
    const int n = std::stoi(text, &used);
    // The whole text must be a number, so "2nd" keeps the default. With 4 levels "4" gives 3,
    // while "5" changes nothing.
    if (used == text.size() && n >= 1 && n <= levels) hierLevel = n - 1;
  } catch (const std::exception&) {
    // any other text keeps the default level
  }
}

} // namespace

// Text is returned unchanged, without adding an equals sign; numbers become constant formulas. An
// empty result means there is nothing to store.
std::string FormulaTextOfCell(const app::SheetCell& cell) {
  if (cell.IsText()) return cell.GetText();
  if (!cell.IsNumber()) return {};
  if (!cell.IsDouble()) return "=" + std::to_string(static_cast<int>(cell.GetNumber(false, {})));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10f", cell.GetNumber(false, {}));
  std::string text = buffer;
  // Ten decimals are always printed, so trimming zeros stops at the decimal point at the latest:
  // 2.5 gives "=2.5", and 100.0 passes through "100." to "=100".
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return "=" + text;
}

// types is emptied once the file is known to exist, whereas rowCount and itemCells are added to,
// so their earlier contents remain.
bool ReadCalculatedRowWorkbook(CScriptDoc& doc, const std::string& path, int& rowCount,
                               std::vector<ExtType>& types, CScriptDoc::CalculatedRowCells& itemCells,
                               bool& result) {
  result = false;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return false;
  types.clear();
  // Periods are absolute: year 2024, period 6 of 12 and no holdout give 2024 * 12 + 6 = 24294.
  // With 3 override history periods and a horizon of 12, the window runs from 24292 to 24330.
  const int historyEnd = doc.Calendar().lastYear * doc.Calendar().periodsPerYear + doc.Calendar().lastPeriod -
                         doc.Calendar().Holdout;
  const int windowFirst = historyEnd - doc.Options().OverrideHistPeriods + 1;
  const int windowLast = historyEnd + doc.Options().Horizon + 2 * doc.Calendar().periodsPerYear;

  const int levels = GetLevelCount(doc);
  app::CSheetTable table;
  std::string readPath = path;
  if (!ReadExcelSheet(doc, doc.Settings()->Paths.ExtDataDirectory, readPath, table, levels, false) ||
      table.IsEmpty()) {
    return false;
  }
  table.CountNullCells(levels);
  const platform::OleDate written = app::GetFileWriteOleDateLocal(path);
  const std::string user = platform::GetCurrentUserName();
  const std::string source = std::filesystem::path(path).filename().string();

  const int header = table.GetFirstRow();
  const int firstColumn = table.GetFirstColumn();
  const CalculatedRowLayout layout = ScanHeader(doc, table, header);
  // The description stands either first or right after one key column per level. With 3 levels and
  // first column 1, only columns 1 and 4 are accepted.
  const bool placed = layout.description == firstColumn || layout.description == firstColumn + levels;
  if (!placed || layout.periods.empty()) {
    doc.Prompt().Ask({ImportText(platform::kIdsOverrideTableLayout, {path}), platform::PromptButtons::Ok,
                      platform::PromptIcon::Error, platform::PromptAnswer::Ok});
    return false;
  }
  const int pathColumns = layout.description - firstColumn;
  const int depth = std::max(levels - 1, 0);
  for (int row = header + 1; row <= table.GetLastRow(); ++row) {
    ExtType type;
    type.SetKind(kCalculatedRowKind);
    type.backgroundColour = kWhite;
    type.Order = -1;
    type.PinToDate = true;
    type.ShowRowTotal = 1;
    // Without a usable level cell the row belongs to the deepest level.
    int hierLevel = depth;
    const KeyPath keys =
        pathColumns > 0 ? ReadRowKeyPath(doc, table, row, firstColumn, pathColumns) : KeyPath{};
    type.SetName(CellDisplayText(table, row, layout.description));
    // Rows without a name are skipped and not counted.
    if (type.name.empty()) continue;
    type.UpdateBracedCode();
    if (const app::SheetCell* cell = table.FindCell(row, layout.level);
        layout.level >= 0 && cell != nullptr) {
      ReadLevel(*cell, levels, hierLevel);
    }
    std::map<int, std::string> texts;
    for (const auto& [column, period] : layout.periods) {
      const app::SheetCell* cell = table.FindCell(row, column);
      if (cell == nullptr || period < windowFirst || period > windowLast) continue;
      std::string formula = FormulaTextOfCell(*cell);
      if (formula.empty()) continue;
      ExtTypeCell stored;
      stored.text = formula;
      // Each formula records the workbook's file name, its write time and the current user.
      stored.comment = source;
      stored.lastUpdated = written;
      stored.lastUser = user;
      type.SetPeriodFormula(period, stored);
      texts[period] = std::move(formula);
    }
    // Keys that match no item leave the index at -1, and the row is still imported as an ordinary
    // one.
    const int index = keys.empty() ? -1 : doc.MainItems().FindItemByPath(keys);
    CItem* item = index >= 0 ? doc.GetItem(index) : nullptr;
    if (item != nullptr) {
      type.CalcRowScope = true;
      // Replaces whatever the level cell said, so this must come after ReadLevel.
      hierLevel = -1;
      type.Disaggregate = false;
      type.ShowRowTotal = 0;
    }
    type.SetHierLevel(hierLevel, doc.HierarchyEditing().ShownLevel());
    type.OrigHierLevel = type.HierLevel;
    types.push_back(type);
    ++rowCount;
    // A later row with the same name and item replaces the earlier formulas here, though both row
    // types stay in types.
    if (item != nullptr && IsImportTarget(*item)) itemCells[{type.name, index}] = texts;
  }
  result = true;
  return true;
}

} // namespace vantrel
