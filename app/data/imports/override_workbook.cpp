/*
 * Turns a sheet table of planner overrides into entries grouped by key path. ImportOverridesTable
 * is the outer entry point: it caps the warnings, then the layout check picks grid or wide, the
 * rows are read and validated, and the horizon filter moves the surviving entries into the
 * caller's map. Headings are located once per table, and their column numbers steer all later cell
 * reads. The read context is shared by all steps and carries the project's limits, labels and
 * callbacks. The layout check has to come first, because the row reader relies on the column
 * positions it has confirmed.
 */
#include "app/data/imports/override_workbook.h"

#include <optional>

#include "app/core/session/message_cap.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/core/utilities/number_functions.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/sheet/sheet_table.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::app {
namespace {

using data::FormatResourceMessage;
using data::OverrideEntry;

// Marks an entry without a number. A cell that holds exactly this number is therefore treated as
// empty.
constexpr double kMissing = data::kMissingOverrideValue;

// Text made only of blanks gives an empty string, so callers can test for empty after trimming.
std::string TrimmedText(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Comment texts lose their line breaks and surrounding blanks.
std::string CleanComment(std::string_view text) {
  // Breaks are dropped, not replaced by a blank: "late" and "order" on two lines become
  // "lateorder".
  std::string out;
  for (const char c : text) {
    if (c != '\r' && c != '\n') out += c;
  }
  return TrimmedText(out);
}

// Both sides are upper-cased, so neither argument needs to be prepared by the caller.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return platform::ToUpperText(a) == platform::ToUpperText(b);
}

// Accepts the fixed word as well as its text in the string table, so a workbook can be read
// whichever of the two it uses.
bool IsWord(const std::string& text, const char* word, int stringId) {
  return EqualsNoCase(text, word) || EqualsNoCase(text, platform::GetResourceString(stringId));
}

std::string JoinPath(const std::vector<std::string>& path) { return JoinStringsWithNull(path, " > "); }

// Without a label callback the message shows the bare period number.
std::string Label(const OverrideReadContext& context, int period) {
  return context.periodLabel ? context.periodLabel(period) : std::to_string(period);
}

// The warnings of one read that are listed one by one.
constexpr std::size_t kListedReadWarnings = 1000;

// The callback is optional; without one the warning is dropped and the read goes on. An item of -1
// means that the message belongs to no item.
void Message(const OverrideReadContext& context, std::string text, int item) {
  if (context.addMessage) context.addMessage(std::move(text), item);
}

// Without a lookup callback each path counts as unknown (-1).
int FindItem(const OverrideReadContext& context, const std::vector<std::string>& path) {
  return context.findItem ? context.findItem(path) : -1;
}

// The heading columns of an overrides table, -1 when absent.
struct OverrideColumns {
  // Date, value and formula stay -1 in the wide layout, and locked stays -1 outside the single-row
  // mode, because FindColumns does not search for them there. Code that uses a column must test
  // for -1 unless an earlier check has ruled it out.
  int date = -1, comment = -1, row = -1, value = -1, formula = -1, locked = -1, lastUpdate = -1, user = -1;
};

// Only the table's first row is searched. The optional result becomes -1, which the layout checks
// count on when they compare positions.
int Find(const CSheetTable& table, std::string_view word, int stringId, int tolerance) {
  return table.FindInRowOrString(word, stringId, table.GetFirstRow(), tolerance).value_or(-1);
}

// Only a translated name exists for some headings: its text is the word searched.
int FindTranslated(const CSheetTable& table, int stringId, int tolerance) {
  return Find(table, platform::GetResourceString(stringId), stringId, tolerance);
}

// The value column of the grid layout: "Adjustment" in the adjustment mode, else
// "Override"; when that fails, "Override" with tolerance.
int FindValueColumn(const CSheetTable& table, const OverrideReadContext& context) {
  // The first try in the override mode uses tolerance 0, so a heading that matches outright wins
  // over one found with tolerance 3. In the adjustment mode a sheet headed "Override" is still
  // accepted through the second search.
  const int column = context.adjustmentMode
                         ? Find(table, kOverrideHeadingAdjustment, platform::kIdsWordAdjustment, 3)
                         : Find(table, kOverrideHeadingOverride, platform::kIdsWordOverride, 0);
  return column >= 0 ? column : Find(table, kOverrideHeadingOverride, platform::kIdsWordOverride, 3);
}

// The absolute period a cell names, -1 when none: a date or period label, else a label of
// the project's own labels.
int CellPeriod(const SheetCell& cell, const OverrideReadContext& context) {
  // The label map is only a fallback and is asked for text cells alone; a number that names no
  // period gives -1 at once. The label must match exactly after trimming, including its case.
  const int period = cell.GetPeriodNumber(context.periodsPerYear, context.labelStyle);
  if (period >= 0) return period;
  if (!cell.IsText()) return -1;
  const auto found = context.labelPeriods.find(TrimmedText(cell.text));
  return found == context.labelPeriods.end() ? -1 : found->second;
}

bool HeadingNamesPeriod(const CSheetTable& table, int column, const OverrideReadContext& context) {
  const SheetCell* cell = table.FindCell(table.GetFirstRow(), column);
  return cell != nullptr && CellPeriod(*cell, context) >= 0;
}

// A number cell's value: the value, its formula text and (adjustment mode) the adjustment.
void SetNumberValue(OverrideEntry& entry, double value, bool adjustmentMode) {
  // A number is stored as a formula text too, so an entry with a number never looks like a
  // comment-only entry to ValidateOverrideEntry. The adjustment gets the same number, but only in
  // the adjustment mode.
  entry.dValue = value;
  entry.strText1 = "=" + FormatNumberCompact(value, 8);
  if (adjustmentMode) entry.dValue2 = value;
}

// A value cell of either layout: number, CLEAR or formula text. False for a cell that
// gives nothing (no cell, an empty or missing number).
bool ReadValueCell(const SheetCell* cell, OverrideEntry& entry, bool adjustmentMode) {
  // The result matters to the wide layout, where false means that the cell makes no entry. The
  // grid layout ignores it, since a row there may carry only a comment.
  if (cell == nullptr) return false;
  if (cell->IsNumber()) {
    const double value = cell->IsDouble() ? cell->number : static_cast<double>(cell->integer);
    if (value == kMissing) return false;
    SetNumberValue(entry, value, adjustmentMode);
    return true;
  }
  if (!cell->IsText()) return false;
  // CLEAR must be tested before the text is taken as a formula. The flag tells the entry apart
  // from one that merely lacks a value: it suppresses the missing-value warning and keeps the
  // Formula column from being applied.
  if (EqualsNoCase(TrimmedText(cell->text), kOverrideValueClear)) {
    entry.clear = true;
    entry.dValue = kMissing;
    entry.strText1.clear();
    return true;
  }
  // Other text is taken as a formula and is not evaluated here, so the number is set to missing.
  data::SetFormula(entry, cell->text);
  entry.dValue = kMissing;
  return true;
}

// The override row of a table row; nullopt when the row is refused (reported).
std::optional<int> ReadRowCell(const CSheetTable& table, int sheetRow, int column,
                               const std::vector<std::string>& path, const OverrideReadContext& context) {
  // The single-row mode has one row per item, so a Row column is not consulted there.
  if (context.singleRowMode || column < 0) return 1;
  const SheetCell* cell = table.FindCell(sheetRow, column);
  if (cell == nullptr) return std::nullopt;
  if (cell->IsNumber()) {
    // A fractional number is cut, so 2.7 counts as row 2. Numbers outside 1 to overrideRows are
    // refused here and never reach ValidateOverrideEntry.
    const int row = cell->IsDouble() ? static_cast<int>(cell->number) : cell->integer;
    if (row >= 1 && row <= context.overrideRows) return row;
    Message(context,
            FormatResourceMessage(platform::kIdsOverrideRowOutOfRange, {JoinPath(path), std::to_string(row)}),
            FindItem(context, path));
    return std::nullopt;
  }
  if (cell->IsText()) {
    // The map's names are upper-cased, so the cell text must be as well. Position 4 is row 1;
    // positions 1 to 3 give rows -2 to 0, which ValidateOverrideEntry accepts only for entries
    // that hold just a comment.
    const auto found = context.rowNames.find(platform::ToUpperText(TrimmedText(cell->text)));
    if (found != context.rowNames.end()) return found->second - 3;
    Message(context, FormatResourceMessage(platform::kIdsUnknownOverrideRow, {JoinPath(path), cell->text}),
            FindItem(context, path));
    return std::nullopt;
  }
  return 1;
}

// A missing cell or an unknown word leaves the lock as FreshEntry set it. For a number, anything
// but zero locks.
void ReadLockedCell(const SheetCell* cell, OverrideEntry& entry) {
  if (cell == nullptr) return;
  if (cell->IsNumber()) {
    entry.bLock = (cell->IsDouble() ? cell->number : static_cast<double>(cell->integer)) != 0.0;
    return;
  }
  if (!cell->IsText()) return;
  const std::string text = TrimmedText(cell->text);
  if (IsWord(text, kOverrideLockedYes, platform::kIdsWordYes) ||
      IsWord(text, kOverrideLockedLocked, platform::kIdsWordLocked)) {
    entry.bLock = true;
  } else if (IsWord(text, kOverrideLockedNo, platform::kIdsWordNo) ||
             IsWord(text, kOverrideLockedUnlocked, platform::kIdsWordUnlocked)) {
    entry.bLock = false;
  }
}

// Searches each heading once per table. The lock column is looked up only in the single-row mode;
// elsewhere entries keep the lock that FreshEntry gives them.
OverrideColumns FindColumns(const CSheetTable& table, bool grid, const OverrideReadContext& context) {
  OverrideColumns columns;
  if (grid) columns.date = Find(table, kOverrideHeadingDate, platform::kIdsWordDate, 0);
  columns.comment = Find(table, kOverrideHeadingComment, platform::kIdsWordComment, 0);
  columns.row = Find(table, kOverrideHeadingRow, platform::kIdsWordRow, 0);
  if (grid) {
    columns.value = FindValueColumn(table, context);
    columns.formula = Find(table, kOverrideHeadingFormula, platform::kIdsWordFormula, 3);
  }
  if (context.singleRowMode)
    columns.locked = Find(table, kOverrideHeadingLocked, platform::kIdsWordLocked, 3);
  columns.lastUpdate = FindTranslated(table, platform::kIdsWordLastUpdate, 3);
  columns.user = FindTranslated(table, platform::kIdsWordUser, 3);
  return columns;
}

// The period columns of the wide layout; unusable headings are reported when asked.
std::vector<std::pair<int, int>> FindPeriodColumns(const CSheetTable& table, const OverrideColumns& used,
                                                   const OverrideReadContext& context) {
  std::vector<std::pair<int, int>> periods; // column, period
  const int head = table.GetFirstRow();
  // The keys and the two columns after them are passed over. With first column 0 and 3 levels the
  // keys are 0 to 2 and the periods begin at 5, the same start that CheckOverridesLayout uses.
  for (int column = table.GetFirstColumn() + context.levelCount + 2; column <= table.GetLastColumn();
       ++column) {
    // Known headings may also stand among or after the periods; without this test they would be
    // reported as bad dates.
    if (column == used.comment || column == used.row || column == used.lastUpdate || column == used.user)
      continue;
    const SheetCell* cell = table.FindCell(head, column);
    const int period = cell == nullptr ? -1 : CellPeriod(*cell, context);
    if (period >= 0) {
      periods.emplace_back(column, period);
    } else if (context.detailedWarnings && cell != nullptr) {
      Message(context,
              FormatResourceMessage(platform::kIdsInvalidDateCell,
                                    {cell->GetText(), FormatCellReference(head, column)}),
              -1);
    }
  }
  return periods;
}

// Gives either a path with one key per level or an empty path, which tells the caller to skip the
// row. With 3 levels, "East", blank, "P1" becomes East, NULL, P1.
std::vector<std::string> ReadKeyPath(const CSheetTable& table, int row, const OverrideReadContext& context) {
  const int levelCount = context.levelCount;
  std::vector<std::string> path;
  bool anyKey = false;
  for (int column = table.GetFirstColumn(); column < table.GetFirstColumn() + levelCount; ++column) {
    const SheetCell* cell = table.FindCell(row, column);
    std::string key = cell == nullptr ? std::string() : TrimmedText(cell->GetText());
    // Noted before the key is replaced, so a row whose cells spell out NULL is kept while a row of
    // blank cells is not.
    if (!key.empty()) anyKey = true;
    if (key.empty() || EqualsNoCase(key, "NULL") ||
        (!context.nullToken.empty() && key == context.nullToken)) {
      key = "NULL";
    }
    path.push_back(std::move(key));
  }
  if (!anyKey) path.clear();
  return path;
}

// The values every entry of a table row shares.
OverrideEntry FreshEntry(const CSheetTable& table, int row, const OverrideColumns& columns, int overrideRow,
                         const OverrideReadContext& context, const std::string& sourceName) {
  OverrideEntry entry;
  // The wide layout sets the period for each column. A grid row keeps this placeholder when its
  // date cannot be read, and the horizon filter then judges it like any other period.
  entry.nPeriod = static_cast<int>(kMissing);
  entry.nRow = overrideRow;
  if (const SheetCell* cell = columns.comment >= 0 ? table.FindCell(row, columns.comment) : nullptr;
      cell != nullptr && cell->IsText()) {
    entry.strComment = CleanComment(cell->text);
  }
  entry.projectId = context.projectId;
  entry.hierarchyId = context.hierarchyId;
  entry.strUnits = context.unitsName;
  entry.originPeriod = context.lastFittedPeriod;
  entry.sourceName = sourceName;
  entry.created = context.now;
  // Entries start locked except in the single-row mode, where they start unlocked and a Locked
  // column may change that.
  entry.bLock = !context.singleRowMode;
  // A usable date in the sheet replaces the import time as the creation time. It is taken as local
  // time and converted when a converter is given; an invalid date leaves the import time in place.
  if (const SheetCell* cell = columns.lastUpdate >= 0 ? table.FindCell(row, columns.lastUpdate) : nullptr) {
    const platform::OleDate local = cell->GetDate();
    if (local.IsValid()) entry.created = context.localToUtc ? context.localToUtc(local) : local;
  }
  if (const SheetCell* cell = columns.user >= 0 ? table.FindCell(row, columns.user) : nullptr) {
    // May stay empty; ReadOverridesTable then fills in the importing user.
    entry.strUser = TrimmedText(cell->GetText());
  }
  return entry;
}

// Takes the entry by value and appends exactly one entry for the row, even when the date or the
// value could not be read. Later steps thus still see the row and can report it.
void ReadGridRow(const CSheetTable& table, int row, const OverrideColumns& columns, OverrideEntry entry,
                 const OverrideReadContext& context, std::vector<OverrideEntry>& out) {
  if (const SheetCell* cell = table.FindCell(row, columns.date)) {
    const int period = CellPeriod(*cell, context);
    if (period >= 0) {
      entry.nPeriod = period;
    } else {
      Message(context,
              FormatResourceMessage(platform::kIdsInvalidDateCell,
                                    {cell->GetText(), FormatCellReference(row, columns.date)}),
              -1);
    }
  }
  ReadValueCell(table.FindCell(row, columns.value), entry, context.adjustmentMode);
  // Read after the value cell, so a formula text is applied on top of what the number left. A
  // CLEAR entry is left out, as a formula would contradict it.
  if (const SheetCell* cell = columns.formula >= 0 ? table.FindCell(row, columns.formula) : nullptr;
      cell != nullptr && cell->IsText() && !entry.clear) {
    data::SetFormula(entry, cell->text);
  }
  if (columns.locked >= 0) ReadLockedCell(table.FindCell(row, columns.locked), entry);
  out.push_back(std::move(entry));
}

} // namespace

bool CheckOverridesLayout(const CSheetTable& table, bool grid, const OverrideReadContext& context) {
  const int first = table.GetFirstColumn();
  // With first column 0 and 3 levels this is 2, so the grid layout needs Date in column 3.
  const int keyEnd = first + context.levelCount - 1; // the last key column
  if (grid && Find(table, kOverrideHeadingDate, platform::kIdsWordDate, 0) != keyEnd + 1) return false;
  const int comment = Find(table, kOverrideHeadingComment, platform::kIdsWordComment, 3);
  if (!grid && comment < 0) return false;
  // A comment heading inside the key columns means that the level count does not fit this sheet.
  // An absent comment is allowed in the grid layout only.
  if (comment >= 0 && comment <= keyEnd) return false;
  const int row = Find(table, kOverrideHeadingRow, platform::kIdsWordRow, 0);
  if (!context.singleRowMode && row < 0) return false;
  if (grid) {
    // Catches a missing value column as well, because -1 also lies at or before the last key.
    if (FindValueColumn(table, context) <= keyEnd) return false;
  } else if ((context.singleRowMode ? comment : row) != keyEnd + 1) {
    return false;
  }
  if (!table.HasValueInColumn(table.GetFirstRow(), table.GetLastRow(), first)) return false;
  if (grid) return true;
  // One heading that names a period is enough. Unusable headings do not fail the layout;
  // FindPeriodColumns skips them.
  for (int column = keyEnd + 3; column <= table.GetLastColumn(); ++column) {
    if (HeadingNamesPeriod(table, column, context)) return true;
  }
  return false;
}

// Warns and corrects but never drops an entry, so the result is true in all cases and the caller
// keeps and counts the entry.
bool ValidateOverrideEntry(const std::vector<std::string>& path, OverrideEntry& entry,
                           const OverrideReadContext& context) {
  if (!context.singleRowMode) {
    const bool commentOnly = !entry.strComment.empty() && entry.strText1.empty();
    // Rows -2 to 0 may hold a comment but no value or formula. With 5 override rows, an entry with
    // a value in row 0 is reported and moved to row 6.
    const int lowest = commentOnly ? -2 : 1;
    if (entry.nRow < lowest || entry.nRow > context.overrideRows) {
      Message(context,
              FormatResourceMessage(platform::kIdsOverrideRowOutOfRange,
                                    {JoinPath(path), std::to_string(entry.nRow)}),
              FindItem(context, path));
      // A row past the last override row: the application refuses it instead of filing the
      // planner's number under some other row.
      entry.nRow = context.overrideRows + 1;
    }
  }
  // An entry without number, formula and comment is only warned about. CLEAR entries are exempt,
  // since having no value is their purpose.
  if (!entry.clear && entry.dValue == kMissing && entry.strText1.empty() && entry.strComment.empty()) {
    Message(context,
            FormatResourceMessage(platform::kIdsOverrideWithoutValue,
                                  {JoinPath(path), Label(context, entry.nPeriod)}),
            FindItem(context, path));
  }
  return true;
}

int ReadOverrideEntries(const CSheetTable& table, bool grid, const OverrideReadContext& context,
                        const std::string& sourceName, data::OverrideEntryMap& entries) {
  const OverrideColumns columns = FindColumns(table, grid, context);
  // These columns are used below without a further test for -1, so the read must stop here when
  // one is absent.
  if (grid && (columns.date < 0 || columns.value < 0)) return 0;
  if (columns.row < 0 && !context.singleRowMode) return 0;
  const auto periodColumns =
      grid ? std::vector<std::pair<int, int>>{} : FindPeriodColumns(table, columns, context);
  int count = 0;
  for (int row = table.GetFirstRow() + 1; row <= table.GetLastRow(); ++row) {
    const std::vector<std::string> path = ReadKeyPath(table, row, context);
    if (path.empty()) continue;
    const auto overrideRow = ReadRowCell(table, row, columns.row, path, context);
    if (!overrideRow) continue;
    // Built once per table row and copied for each period, so all entries of a wide row share
    // comment, user, lock and creation time.
    const OverrideEntry fresh = FreshEntry(table, row, columns, *overrideRow, context, sourceName);
    std::vector<OverrideEntry> read;
    if (grid) {
      ReadGridRow(table, row, columns, fresh, context, read);
    } else {
      for (const auto& [column, period] : periodColumns) {
        OverrideEntry entry = fresh;
        entry.nPeriod = period;
        // Only cells that give something make an entry: a row with 12 period columns and 3 filled
        // cells yields 3 entries.
        if (ReadValueCell(table.FindCell(row, column), entry, context.adjustmentMode))
          read.push_back(std::move(entry));
      }
    }
    // Rows with the same keys add to one list, in sheet order. A path whose row gave no entry
    // still gets an empty list here, which the horizon filter does not carry over.
    auto& target = entries[path];
    for (OverrideEntry& entry : read) {
      ValidateOverrideEntry(path, entry, context);
      target.push_back(std::move(entry));
      ++count;
    }
  }
  return count;
}

void FilterOverridesToHorizon(data::OverrideEntryMap& entries, const OverrideReadContext& context,
                              data::OverrideEntryMap& result) {
  // With the last fitted period 100 and a horizon of 12, periods 101 to 112 are kept, both ends
  // included. A horizon of 0 keeps nothing.
  const int first = context.lastFittedPeriod + 1;
  const int last = context.lastFittedPeriod + context.horizon;
  const auto inside = [&](const OverrideEntry& entry) {
    return entry.nPeriod >= first && entry.nPeriod <= last;
  };
  // Counted over all paths before anything is moved, because the total decides how drops are
  // reported: if nothing lies inside, each drop gets its own message.
  int insideCount = 0;
  for (const auto& [path, list] : entries) {
    for (const OverrideEntry& entry : list) insideCount += inside(entry) ? 1 : 0;
  }
  // Drops that are not reported one by one are summed up, so that no planner's number
  // leaves the import unmentioned.
  int unlisted = 0;
  std::string firstUnlisted;
  for (auto& [path, list] : entries) {
    // Looked up once per path. An unknown item gives -1, and its entries are still passed on with
    // that index.
    const int item = FindItem(context, path);
    for (OverrideEntry& entry : list) {
      entry.nItem = item;
      entry.nState = data::kOverrideNotSaved;
      if (inside(entry)) {
        // The entry is moved out, so the source map must not be used for its contents afterwards.
        // A path gets a list in the result only when at least one entry is kept.
        result[path].push_back(std::move(entry));
      } else if (insideCount == 0 || context.detailedWarnings) {
        Message(context,
                FormatResourceMessage(platform::kIdsOverrideOutsideHorizon,
                                      {JoinPath(path), Label(context, entry.nPeriod), Label(context, first),
                                       Label(context, last)}),
                item);
      } else if (unlisted++ == 0) {
        firstUnlisted = JoinPath(path) + " on " + Label(context, entry.nPeriod);
      }
    }
  }
  if (unlisted > 0) {
    Message(context,
            "Warning - " + std::to_string(unlisted) + " override(s) outside the forecast periods " +
                Label(context, first) + " to " + Label(context, last) +
                " were not imported (the first: " + firstUnlisted + ")",
            -1);
  }
}

namespace {

// The table's rows into entries, each refused row named through the context.
int ReadOverridesTable(const CSheetTable& table, const OverrideReadContext& context,
                       const std::string& sourceName, const std::string& userName,
                       data::OverrideEntryMap& result) {
  // Grid is tried first and wins when both would fit. The single-row mode accepts no other layout.
  bool grid = CheckOverridesLayout(table, true, context);
  if (!grid && (context.singleRowMode || !CheckOverridesLayout(table, false, context))) {
    Message(context, platform::GetResourceString(platform::kIdsInvalidDataLayout), -1);
    return -1;
  }
  // A map of its own keeps the filter away from entries that the caller's map already holds.
  data::OverrideEntryMap read;
  const int count = ReadOverrideEntries(table, grid, context, sourceName, read);
  data::OverrideEntryMap kept;
  FilterOverridesToHorizon(read, context, kept);
  for (auto& [path, list] : kept) {
    for (OverrideEntry& entry : list) {
      // Only a user missing from the sheet is filled in, so a name given there survives.
      if (entry.strUser.empty()) entry.strUser = userName;
    }
    auto& target = result[path];
    // Appends instead of replacing, so results of several tables can be gathered in one map,
    // duplicates included.
    target.insert(target.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
  }
  return count;
}

} // namespace

int ImportOverridesTable(const CSheetTable& table, const OverrideReadContext& given,
                         const std::string& sourceName, const std::string& userName,
                         data::OverrideEntryMap& result) {
  // A table with nothing below its heading gives 0 without a message, unlike a wrong layout, which
  // gives -1.
  if (table.IsEmpty() || table.GetFirstRow() == table.GetLastRow()) return 0;
  // Without a callback there are no warnings to limit, so the context is used as it is.
  if (!given.addMessage) return ReadOverridesTable(table, given, sourceName, userName, result);
  // A file of a million refused rows would give millions of warnings: the first ones are
  // listed, the rest counted in one message at the end.
  MessageCap cap(kListedReadWarnings);
  // Works on a copy so that the caller's callback stays unchanged. The new callback holds
  // references to the cap and the given context, so it must not outlive this call.
  OverrideReadContext context = given;
  context.addMessage = [&given, &cap](std::string text, int item) {
    if (cap.Take()) given.addMessage(std::move(text), item);
  };
  const int count = ReadOverridesTable(table, context, sourceName, userName, result);
  // Goes straight to the caller's callback, because the limited one would swallow it once the cap
  // is used up.
  if (const std::optional<std::string> leftOut = cap.TakeLeftOutMessage()) given.addMessage(*leftOut, -1);
  return count;
}

} // namespace vantrel::app
