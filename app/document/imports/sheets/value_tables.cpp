// Value tables: a sheet of per-item values, wide (one column per period, named by its
// heading) or long (one row per item and period), into an InputRecordMap keyed by the
// texts of the leading key columns. Neither reader changes items.
#include "app/document/imports/sheets/value_tables.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/year_index.h"
#include "app/core/values/formula_value.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "app/data/read_messages/read_messages.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/sheets/import_support.h"
#include "platform/strings/string_ids.h"

namespace vantrel {
namespace {

// Two values for the same item and period that lie closer together than this count as equal, so a
// repeated row raises no conflict over rounding.
constexpr double kValueTolerance = 1e-6;
constexpr int kShortestHeading = 6;
// The tolerances are set per keyword length so that the compared part stays at six characters:
// Hist_Year 9 - 3, Hist_Period 11 - 5 and Hist_Value 10 - 4 all give 6. That sixth character (Y, P
// or V) is the first one in which the three differ, so a larger minimum is harmless but a smaller
// one would confuse them.
constexpr int kKeyTolerance = 3;
constexpr int kYearTolerance = 3;
constexpr int kPeriodTolerance = 5;
constexpr int kValueColumnTolerance = 4;

// A heading cell matches the keyword when their first max(6, length - tolerance) characters
// agree without regard to case. A keyword shorter than six characters ("UNITS") is matched
// over its own length, or it could never match at all.
bool MatchesHeading(std::string_view text, std::string_view keyword, int tolerance) {
  // A slot without a caption passes an empty keyword here, which must not claim a heading.
  if (keyword.empty()) return false;
  const int shortest = std::min(kShortestHeading, static_cast<int>(keyword.size()));
  return MatchesAbbreviation(text, keyword, tolerance, shortest);
}

bool MatchesAny(std::string_view text, std::initializer_list<std::string_view> keywords, int tolerance) {
  for (const std::string_view keyword : keywords) {
    if (MatchesHeading(text, keyword, tolerance)) return true;
  }
  return false;
}

// The columns of the heading row by role; the rightmost cell of a role wins.
struct HeadingRoles {
  std::map<int, int> periods; // column -> absolute period
  std::optional<int> key, year, period, value, date;
  // A value column alone is not enough: the period must come from a date column or from year and
  // period together.
  bool IsLong() const { return value && (date || (year && period)); }
};

HeadingRoles ScanHeadings(const CScriptDoc& document, const app::CSheetTable& table, int slot) {
  HeadingRoles roles;
  const std::string keyword = GetSlotKeyColumn(slot);
  const std::string caption = GetSlotKeyCaption(slot);
  const int row = table.GetFirstRow();
  for (int column = table.GetFirstColumn(); column <= table.GetLastColumn(); ++column) {
    const app::SheetCell* cell = table.FindCell(row, column);
    if (cell == nullptr) continue;
    // The period test comes before the text test, so a heading cell that is not text can still
    // name a period. A cell that names one takes no other role.
    if (const int period = GetCellPeriod(document, cell); period >= 1) {
      roles.periods[column] = period;
      continue;
    }
    if (!cell->IsText()) continue;
    const std::string_view text = cell->text;
    // The roles are tried in order and the first match ends the chain, so the slot's own key
    // heading goes before the fixed names.
    if (MatchesHeading(text, keyword, kKeyTolerance) || MatchesHeading(text, caption, kKeyTolerance))
      roles.key = column;
    else if (MatchesAny(text, {"Hist_Year", "FC_Year", "VTYear"}, kYearTolerance))
      roles.year = column;
    else if (MatchesAny(text, {"Hist_Period", "FC_Period", "VTPeriod"}, kPeriodTolerance))
      roles.period = column;
    else if (MatchesAny(text, {"Hist_Value", "FC_Value", "VTValue"}, kValueColumnTolerance))
      roles.value = column;
    else if (MatchesHeading(text, "VTDate", kValueColumnTolerance))
      roles.date = column;
  }
  return roles;
}

int MissingKeyColumnMessage(int slot) {
  if (slot == 3) return platform::kIdsUnitsColumnMissing;
  if (slot == 11) return platform::kIdsVariableColumnMissing;
  return platform::kIdsDescriptionColumnMissing;
}

bool Differs(double a, double b) { return std::fabs(a - b) >= kValueTolerance; }

// The record starts without values; row is the sheet row that first brought the item in.
InputItemRecord FreshRecord(const CScriptDoc& document, int row) {
  InputItemRecord record;
  record.nPpy = document.Calendar().periodsPerYear;
  record.nPpc = GetPeriodsPerCycle(document);
  record.nFirstRow = row;
  return record;
}

// Year, period and value of a long-layout row; nullopt unless all three are there.
struct LongColumns {
  std::optional<int> year, period, value, date;
};

// Columns that are not set leave their part at kMissingValue, which is also how an unreadable cell
// shows up, so one test at the end covers both cases.
std::optional<std::pair<int, double>> ReadLongRow(const CScriptDoc& document, const app::CSheetTable& table,
                                                  int row, const LongColumns& columns) {
  double year = kMissingValue;
  double period = kMissingValue;
  double value = kMissingValue;
  if (columns.year) year = CellValueOrMissing(table, row, *columns.year);
  if (columns.period) period = CellValueOrMissing(table, row, *columns.period);
  if (columns.value) value = CellValueOrMissing(table, row, *columns.value);
  // Read after the year and period columns, so a date that names a period overrides them; a date
  // cell that names none leaves them in force.
  if (columns.date) {
    if (const int absolute = GetCellPeriod(document, table.FindCell(row, *columns.date)); absolute >= 1) {
      const auto [dateYear, datePeriod] = YearAndPeriod(absolute, document.Calendar().periodsPerYear);
      year = dateYear;
      period = datePeriod;
    }
  }
  if (year == kMissingValue || period == kMissingValue || value == kMissingValue) return std::nullopt;
  const int ppy = document.Calendar().periodsPerYear;
  // The absolute period is year * periods per year + period: with 12 periods, year 2024 and period
  // 3 give 24288 + 3 = 24291. Fractions in the year or period cell are cut off.
  return std::make_pair(static_cast<int>(year) * ppy + static_cast<int>(period), value);
}

} // namespace

// Returns true with the map untouched for some sheets of slots 11 and 15 that hold no period
// values. Returns false for an unusable heading row, or after a full read that met conflicts; in
// that last case the map is filled all the same.
bool ImportHistoryForecastTable(CScriptDoc& doc, int slot, const app::CSheetTable& table, const std::string&,
                                app::InputRecordMap& records, int keyColumns) {
  const int headingRow = table.GetFirstRow();
  // Slot 15 needs its key heading matched with no tolerance, before the looser scan below; without
  // it the sheet is refused with no message.
  if (slot == 15) {
    const std::string keyword = GetSlotKeyColumn(slot);
    const std::string caption = GetSlotKeyCaption(slot);
    bool found = false;
    for (int column = table.GetFirstColumn(); column <= table.GetLastColumn() && !found; ++column) {
      const app::SheetCell* cell = table.FindCell(headingRow, column);
      found = cell != nullptr && cell->IsText() &&
              (MatchesAbbreviation(cell->text, keyword, 0, 0) ||
               (!caption.empty() && MatchesAbbreviation(cell->text, caption, 0, 0)));
    }
    if (!found) return false;
  }

  const HeadingRoles roles = ScanHeadings(doc, table, slot);
  const bool isLong = roles.IsLong();
  // A key column with no year, period or date column, and no period named just to its right, marks
  // a sheet without period values, which is no error for these two slots.
  if ((slot == 11 || slot == 15) && roles.key && !roles.year && !roles.period && !roles.date &&
      GetCellPeriod(doc, table.FindCell(headingRow, *roles.key + 1)) < 1)
    return true;
  if (slot == 11 && roles.key && *roles.key == table.GetFirstColumn()) return true;
  if (roles.periods.empty() && !isLong) {
    if (slot == 11 || slot == 15) return true;
    doc.AddMessage(app::datamsg::Text(app::datamsg::kDataFormatInvalid), -1);
    return false;
  }
  if (!roles.key) {
    doc.AddMessage(ImportText(MissingKeyColumnMessage(slot)), -1);
    return false;
  }

  KeyPathValidator validator(doc);
  // With the first column at 1 and three key columns, values start at column 4.
  const int firstValueColumn = table.GetFirstColumn() + keyColumns;
  // A role found among the key columns is dropped, so key texts are never read as values.
  const auto right = [firstValueColumn](const std::optional<int>& column) {
    return column && *column >= firstValueColumn ? column : std::nullopt;
  };
  const LongColumns longColumns{right(roles.year), right(roles.period), right(roles.value),
                                right(roles.date)};
  int conflicts = 0;
  const auto reportConflict = [&doc, &conflicts](const KeyPath& path, int period) {
    doc.AddMessage(ImportText(platform::kIdsConflictingValues,
                              {JoinStringsWithNull(path, " > "), GetPeriodLabel(doc, period)}),
                   -1);
    ++conflicts;
  };

  for (int row = headingRow + 1; row <= table.GetLastRow(); ++row) {
    KeyPath path = ReadRowKeyPath(doc, table, row, table.GetFirstColumn(), keyColumns);
    validator.Validate(path);
    InputItemRecord fresh = FreshRecord(doc, row);
    if (isLong) {
      const auto entry = ReadLongRow(doc, table, row, longColumns);
      if (!entry) continue;
      const auto [period, value] = *entry;
      // Rows of one path share a record: the first creates it, later ones add their periods to it.
      auto [stored, added] = records.try_emplace(path, std::move(fresh));
      auto& values = stored->second.values;
      if (!added) {
        const auto old = values.find(period);
        if (old != values.end() && Differs(old->second, value)) reportConflict(path, period);
      }
      // In the long layout the last value wins, even after a conflict: 10 and then 12 for one
      // period leaves 12 and counts one conflict.
      values[period] = value;
      continue;
    }
    for (const auto& [column, period] : roles.periods) {
      if (column < firstValueColumn) continue;
      const app::SheetCell* cell = table.FindCell(row, column);
      if (cell == nullptr || !cell->IsNumber()) continue;
      const double value = cell->kind == app::CellKind::Integer ? cell->integer : cell->number;
      // Cells holding the missing marker are left out, so a wide row may yield a record without
      // values.
      if (value != kMissingValue) fresh.values[period] = value;
    }
    // The record is copied, not moved, because a repeated path still needs its values below.
    auto [stored, added] = records.try_emplace(path, fresh);
    if (added) continue;
    auto& values = stored->second.values;
    const bool storedEmpty =
        std::all_of(values.begin(), values.end(), [](const auto& v) { return v.second == kMissingValue; });
    // An earlier row that gave no real value yields to this one completely, first row number
    // included. An empty map counts as no value too.
    if (storedEmpty) {
      if (!fresh.values.empty()) stored->second = std::move(fresh);
      continue;
    }
    for (const auto& [period, value] : fresh.values) {
      // In the wide layout the first value stays: 10 and then 12 for one period keeps 10 and
      // counts one conflict. Periods not yet held are added.
      const auto [old, inserted] = values.try_emplace(period, value);
      if (!inserted && Differs(old->second, value)) reportConflict(path, period);
    }
  }
  // Done after the last row, since any row can still add a period to an earlier record. It covers
  // records the caller had already put in the map.
  if (isLong) {
    for (auto& [path, record] : records) app::RecomputeRecordStart(record);
  }
  return conflicts == 0;
}

// Finds its columns by the Hist_ names and VTDate only, and skips rows that lack a year, period or
// value. Conflicts are reported but do not change the result, and the later value is kept.
int ReadLongValueTable(CScriptDoc& doc, int keyColumns, const app::CSheetTable& table,
                       app::InputRecordMap& records) {
  const int headingRow = table.GetFirstRow();
  const int firstColumn = table.GetFirstColumn();
  const LongColumns columns{table.FindTextInRow(headingRow, firstColumn, "Hist_Year"),
                            table.FindTextInRow(headingRow, firstColumn, "Hist_Period"),
                            table.FindTextInRow(headingRow, firstColumn, "Hist_Value"),
                            table.FindTextInRow(headingRow, firstColumn, "VTDate")};
  KeyPathValidator validator(doc);
  int counted = 0;
  for (int row = headingRow + 1; row <= table.GetLastRow(); ++row) {
    KeyPath path = ReadRowKeyPath(doc, table, row, firstColumn, keyColumns);
    validator.Validate(path);
    const auto entry = ReadLongRow(doc, table, row, columns);
    if (!entry) continue;
    const auto [period, value] = *entry;
    auto [stored, added] = records.try_emplace(path, FreshRecord(doc, row));
    auto& values = stored->second.values;
    if (!added) {
      const auto old = values.find(period);
      if (old != values.end() && Differs(old->second, value))
        doc.AddMessage(ImportText(platform::kIdsConflictingValues,
                                  {JoinStringsWithNull(path, " > "), GetPeriodLabel(doc, period)}),
                       -1);
      // Counts only rows whose path was already in the map: three usable rows of one new path
      // return 2.
      ++counted;
    }
    values[period] = value;
  }
  for (auto& [path, record] : records) app::RecomputeRecordStart(record);
  return counted;
}

} // namespace vantrel
