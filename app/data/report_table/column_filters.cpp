/*
 * Report columns are filtered in stages. ProfileColumns gathers the kinds and distinct values of a
 * column, BuildFilterValueTable turns a profile into the list of selectable values, and
 * MatchFilterCondition splits that list by a condition, whose matches CombineConditionMatches
 * stores as the filter's selected texts. ApplyColumnFilters then compares the display text of
 * cells with those texts and records excluded rows and hidden columns in the table. Because
 * selection works on text, a number must be formatted alike in the list and in the comparison. The
 * first pass applies value selections, the second the top filters on the rows that are left.
 */
#include "app/data/report_table/column_filters.h"

#include <algorithm>
#include <cmath>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "platform/locale/locale_info.h"

namespace vantrel::app {

namespace {

// Just ASCII capitals change, by setting bit 0x20 ('A' 0x41 becomes 'a' 0x61). Other bytes, such
// as those of UTF-8 sequences, are kept, and the length stays the same.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
  return text;
}

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // A text of blanks alone has to return here, since substr throws when its start is npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Such cells are chosen through their own include switches and not through their text.
bool Flagged(const SheetCell& cell) { return cell.notAvailable || cell.placeholder || cell.error; }

} // namespace

std::string FormatFilterNumber(double value, int decimals, bool useLocale) {
  const int places = std::clamp(decimals, 0, 12);
  std::string text = FormatFixed(places, value);
  if (!useLocale) return text;
  // Group the whole part with the user's thousands character.
  const std::string decimal = platform::LocaleInfo::Instance().Decimal();
  const std::string thousands = platform::LocaleInfo::Instance().Thousands();
  // The sign is left out of the grouping so that no separator lands right after it: "-123456"
  // becomes "-123,456" and not "-,123,456".
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t end = places > 0 ? text.find(decimal) : text.size();
  if (end == std::string::npos) end = text.size();
  // Working from the right keeps the positions still to be visited valid after an insertion. With
  // "1234567.50" and a comma, end is 7: the first comma goes in at 4, the second at 1, giving
  // "1,234,567.50".
  for (std::size_t at = end; at > start + 3; at -= 3) text.insert(at - 3, thousands);
  return text;
}

// A date column takes precedence over number and percent formatting. The number is not scaled
// here, so for a percent column it must already be multiplied by 100: 12.5 with one decimal gives
// "12.5%".
std::string ColumnProfile::FormatNumber(double number, bool useLocale) const {
  if (dates) return FormatDateTimeLocale(OleDate(number));
  std::string text = useLocale ? FormatFilterNumber(number, decimals, true) : FormatFixed(decimals, number);
  if (percent) text += '%';
  return text;
}

// The first row is taken as the heading and the data starts below it. Apart from the name and
// decimals, results are added to what the profile already holds, so pass a fresh profile for each
// column.
void ProfileColumn(const CSheetTable& table, int column, ColumnProfile& profile) {
  if (table.IsEmpty()) return;
  const int firstRow = table.GetFirstRow();
  const int lastRow = table.GetLastRow();
  if (const SheetCell* heading = table.FindCell(firstRow, column))
    profile.name = heading->FormatValue(false, table.GetNumberCharacters());
  profile.decimals = 0;
  // The decimals need a pass of their own because the next loop rounds to them: the largest count
  // in the column must be known before the first value is stored.
  for (int row = firstRow + 1; row <= lastRow; ++row) {
    const SheetCell* cell = table.FindCell(row, column);
    if (cell != nullptr && cell->kind == CellKind::Double)
      profile.decimals = std::max(profile.decimals, cell->decimals);
  }
  for (int row = firstRow + 1; row <= lastRow; ++row) {
    const SheetCell* cell = table.FindCell(row, column);
    if (cell == nullptr) {
      profile.blanks = true;
      continue;
    }
    switch (cell->kind) {
      case CellKind::Text:
        // A flagged cell sets one flag, with notAvailable tested before placeholder, and is then
        // left out of the kinds, counts and distinct texts. Its text is therefore not offered as a
        // value.
        if (Flagged(*cell)) {
          (cell->notAvailable  ? profile.naSeen
           : cell->placeholder ? profile.placeholderSeen
                               : profile.errorSeen) = true;
          break;
        }
        profile.kinds.insert(2);
        ++profile.textCount;
        if (cell->coded) {
          profile.coded = true;
          profile.codes.insert(cell->integer);
          // When a code occurs with different texts, the one from the lowest row of the table
          // stays.
          profile.codeTexts[cell->integer] = cell->text;
        } else if (cell->date) {
          profile.dates = true;
          profile.numbers.insert(cell->number);
        }
        // An empty text is a blank just like a missing cell, although it has already been counted
        // as text above.
        if (cell->text.empty()) {
          profile.blanks = true;
        } else {
          profile.distinctTexts.insert(cell->text);
        }
        break;
      case CellKind::Double: {
        profile.kinds.insert(4);
        ++profile.doubleCount;
        if (cell->percent) profile.percent = true;
        profile.smallestDouble = std::min(profile.smallestDouble, cell->number);
        profile.largestDouble = std::max(profile.largestDouble, cell->number);
        const double value = profile.percent ? cell->number * 100.0 : cell->number;
        // Rounding makes values that look the same share one entry: with two decimals, 1.231 and
        // 1.234 are both stored as 1.23. The unrounded values are kept in allNumbers.
        profile.numbers.insert(RoundToDecimals(value, profile.decimals));
        profile.allNumbers.push_back(value);
        break;
      }
      case CellKind::Integer:
        profile.kinds.insert(3);
        ++profile.integerCount;
        profile.smallestInteger = std::min(profile.smallestInteger, cell->integer);
        profile.largestInteger = std::max(profile.largestInteger, cell->integer);
        profile.integers.insert(cell->integer);
        profile.allNumbers.push_back(cell->integer);
        break;
      default:
        break;
    }
  }
}

void ProfileColumns(const CSheetTable& table, std::map<int, ColumnProfile>& profiles) {
  profiles.clear();
  if (table.IsEmpty()) return;
  // Indexing the map creates the profile, so a column without any cells in this range still gets
  // an entry.
  for (int column = table.GetFirstColumn(); column <= table.GetLastColumn(); ++column)
    ProfileColumn(table, column, profiles[column]);
}

// Keys are trimmed and lower-cased, while the entry keeps the display text and its number. Texts
// that differ just in ASCII case or outer blanks share one key, and the last one put there stays.
FilterValueList BuildFilterValueTable(const ColumnProfile& profile, bool useLocale) {
  FilterValueList table;
  const auto put = [&table](const std::string& text, double number) {
    table[Lower(Trim(text))] = {text, number};
  };
  // Codes come first, then dates. Otherwise a number kind must outnumber both other kinds to be
  // listed: with 5 doubles, 3 integers and 2 texts, the doubles alone are offered. Without such a
  // majority the texts are used.
  if (profile.coded) {
    for (const auto& [code, text] : profile.codeTexts) put(text, code);
  } else if (profile.dates ||
             (profile.doubleCount > profile.textCount && profile.doubleCount > profile.integerCount)) {
    for (const double value : profile.numbers) put(profile.FormatNumber(value, useLocale), value);
  } else if (profile.integerCount > profile.doubleCount && profile.integerCount > profile.textCount) {
    for (const int value : profile.integers) put(std::to_string(value), value);
  } else {
    for (const std::string& text : profile.distinctTexts) put(text, kMissingNumber);
  }
  return table;
}

// The whole object is overwritten by a default one, so the settings that outlive a reset are saved
// before and restored after it. A field added to the type is reset too unless it is handled the
// same way here.
void ColumnFilter::Reset() {
  const ColumnFilter fresh;
  const std::int64_t priority = sortPriority;
  const bool locale = localeNumberFormat;
  const Colour low = lowColour;
  const Colour middle = middleColour;
  const Colour high = highColour;
  *this = fresh;
  sortPriority = priority;
  localeNumberFormat = locale;
  lowColour = low;
  middleColour = middle;
  highColour = high;
}

bool ColumnFilter::Equals(const ColumnFilter& other) const {
  // The sort priority takes no part: sorting the same column again later is the same filter.
  if (selectedValues != other.selectedValues || sortOn != other.sortOn || ascending != other.ascending ||
      byAbsoluteValue != other.byAbsoluteValue || allSelected != other.allSelected ||
      includeBlanks != other.includeBlanks || includeNA != other.includeNA ||
      includePlaceholders != other.includePlaceholders || includeErrors != other.includeErrors ||
      hideColumn != other.hideColumn || colourScheme != other.colourScheme || lowColour != other.lowColour ||
      middleColour != other.middleColour || highColour != other.highColour ||
      topFilterOn != other.topFilterOn || fromLargest != other.fromLargest || topMode != other.topMode ||
      topAmount != other.topAmount || operand1 != other.operand1 || operand2 != other.operand2)
    return false;
  // Both operands are known to be equal at this point, so testing this side is enough. An operator
  // counts when its operand is filled in, and the join when both are.
  if (!operand1.empty()) {
    if (operator1 != other.operator1) return false;
    if (!operand2.empty() && join != other.join) return false;
  }
  return operand2.empty() || operator2 == other.operator2;
}

// Join 1 takes the values of either condition, any other join those found in both: {A, B} and {B,
// C} give {A, B, C} or {B}. Without a second operand the first set is taken whole.
void ColumnFilter::CombineConditionMatches(const std::set<std::string>& first,
                                           const std::set<std::string>& second) {
  selectedValues.clear();
  const bool either = operand2.empty() || join == 1;
  for (const std::string& value : first)
    if (either || second.contains(value)) selectedValues.insert(value);
  if (!operand2.empty()) {
    for (const std::string& value : second)
      if (join == 1 || first.contains(value)) selectedValues.insert(value);
  }
  if (!selectedValues.empty()) {
    // ApplyColumnFilters keeps a row when allSelected is set, whatever the selected values are,
    // and keeps blanks through includeBlanks. Both must be off for the matches to have an effect.
    allSelected = false;
    includeBlanks = false;
  }
}

// A column missing from one set is compared with a default filter, so a set holding just an
// untouched filter equals an empty set. Both directions are needed because covers walks the
// columns of its first argument.
bool FilterSetsEqual(const FilterSet& a, const FilterSet& b) {
  const ColumnFilter fresh;
  const auto covers = [&](const FilterSet& x, const FilterSet& y) {
    for (const auto& [column, filter] : x) {
      const auto found = y.find(column);
      if (!filter.Equals(found != y.end() ? found->second : fresh)) return false;
    }
    return true;
  };
  return covers(a, b) && covers(b, a);
}

namespace {

// The key and wl arrive in lower case, which makes the text comparisons ignore ASCII case. For the
// four order operators, numeric decides between comparing number with x and comparing the strings.
bool ConditionHolds(int op, bool numeric, const std::string& key, const std::string& display, double number,
                    double x, const std::string& wl, const std::vector<std::string>& list) {
  const std::size_t length = wl.size();
  switch (op) {
    case kOpEquals:
      return MatchesWildcard(wl, key);
    case kOpNotEquals:
      return !MatchesWildcard(wl, key);
    case kOpGreater:
      return numeric ? number > x : key > wl;
    case kOpGreaterOrEqual:
      return numeric ? number >= x : key >= wl;
    case kOpLess:
      return numeric ? number < x : key < wl;
    case kOpLessOrEqual:
      return numeric ? number <= x : key <= wl;
    case kOpBeginsWith:
      return display.size() >= length && key.size() >= length && key.compare(0, length, wl) == 0;
    case kOpNotBeginsWith:
      return !(display.size() >= length && key.size() >= length && key.compare(0, length, wl) == 0);
    case kOpEndsWith:
      // The key length is tested before the subtraction, which is unsigned and would wrap round
      // for a key shorter than the operand.
      return display.size() >= length && key.size() >= length &&
             key.compare(key.size() - length, length, wl) == 0;
    case kOpNotEndsWith:
      return !(display.size() >= length && key.size() >= length &&
               key.compare(key.size() - length, length, wl) == 0);
    case kOpContains:
      return key.find(wl) != std::string::npos;
    case kOpNotContains:
      return key.find(wl) == std::string::npos;
    case kOpNotNull:
      return !key.empty() && Lower(key) != "null";
    case kOpNotInList:
      return std::find(list.begin(), list.end(), key) == list.end();
    default:
      return false;
  }
}

} // namespace

bool MatchFilterCondition(const FilterValueList& values, const ColumnProfile& profile, int op,
                          const std::string& operand, std::set<std::string>& matching,
                          std::set<std::string>& other) {
  // False means that the condition was not evaluated and both sets are unchanged; it does not mean
  // that nothing matched. Not-null is the one operator that needs no operand.
  if (operand.empty() && op != kOpNotNull) return false;
  const bool textMode = !profile.distinctTexts.empty() ||
                        (profile.integers.empty() && profile.numbers.empty()) || profile.coded;
  const std::string wl = Lower(operand);
  double x = kMissingNumber;
  if (textMode) {
    const auto found = values.find(wl);
    // In a coded column this turns a label into its code, so order comparisons follow the codes:
    // if "High" has code 3, greater than "High" holds for codes above 3.
    if (found != values.end()) x = found->second.second;
  } else {
    x = ParseNumberLocale(operand);
  }
  if (op == kOpNone) return false;
  std::vector<std::string> list;
  if (op == kOpNotInList) {
    std::vector<DelimitedField> fields;
    SplitFieldsKeepingEmpty(wl, fields, U',', U'\'');
    // List entries are trimmed because the keys they are compared with are: "a, b" must give "a"
    // and "b". The operand was lower-cased before the split.
    for (const DelimitedField& field : fields) list.push_back(Trim(field.text));
  }
  // 13 and 15 are never offered: their values go into neither set.
  const bool placed = op != 13 && op != 15;
  const bool numeric = !textMode || profile.coded;
  for (const auto& [key, entry] : values) {
    if (!placed) continue;
    // The condition is tested on the key, but the display text goes into the sets, since that is
    // what ApplyColumnFilters looks up later. The sets are added to and not cleared here.
    const bool holds = ConditionHolds(op, numeric, key, entry.first, entry.second, x, wl, list);
    (holds ? matching : other).insert(entry.first);
  }
  return true;
}

namespace {

// includeBlanks plays no part because allSelected already keeps blank rows.
bool IsNeutral(const ColumnFilter& filter) {
  return filter.allSelected && !filter.topFilterOn && filter.includeNA && filter.includePlaceholders &&
         filter.includeErrors;
}

// The rows a top filter keeps among the data rows.
std::set<int> TopRows(const CSheetTable& table, int column, const ColumnFilter& filter,
                      const std::vector<int>& rows) {
  std::vector<std::pair<double, int>> collected;
  double sum = 0.0;
  for (const int row : rows) {
    const SheetCell* cell = table.FindCell(row, column);
    // Rows without a number are not ranked, so a top filter excludes them.
    if (cell == nullptr || !cell->IsNumber()) continue;
    const double value = cell->kind == CellKind::Integer ? cell->integer : cell->number;
    if (std::isnan(value)) continue; // no place in an order of values
    collected.emplace_back(value, row);
    sum += value;
  }
  // Pairs sort by value and then by row, so among equal values the earlier row comes first when
  // the smallest are wanted.
  std::sort(collected.begin(), collected.end());
  if (filter.fromLargest) std::reverse(collected.begin(), collected.end()); // equal values: later row first
  std::set<int> kept;
  int count = 0;
  double total = 0.0;
  const double n = filter.topAmount;
  for (const auto& [value, row] : collected) {
    // The row is kept before the limit is tested, so the row that reaches or crosses it belongs to
    // the result. For 30 percent of 4 rows, one row gives 25 and two give 50, so two are kept. For
    // 60 percent of the sum of 50, 30 and 20, the shares are 50 and then 80, again two rows.
    kept.insert(row);
    ++count;
    total += value;
    // Percentages in floating point: an integer quotient would be 0 until the last row.
    const bool done = filter.topMode == kTopCount ? count >= static_cast<int>(n)
                      : filter.topMode == kTopPercentOfRows
                          ? static_cast<double>(count) / static_cast<double>(collected.size()) * 100.0 >= n
                          : total / sum * 100.0 >= n;
    if (done) break;
  }
  return kept;
}

// The result is compared as a string with the selected values, so any change in number format here
// must be made in the value list too. A percent cell is scaled first: 0.125 with one decimal gives
// "12.5%". A missing cell gives an empty text and so counts as blank.
std::string FilterDisplayText(const SheetCell* cell, const ColumnFilter& filter) {
  if (cell == nullptr) return {};
  switch (cell->kind) {
    case CellKind::Text:
      return cell->text;
    case CellKind::Double: {
      const double value = cell->percent ? cell->number * 100.0 : cell->number;
      std::string text = filter.localeNumberFormat ? FormatFilterNumber(value, filter.decimals, true)
                                                   : FormatFixed(filter.decimals, value);
      if (cell->percent) text += '%';
      return text;
    }
    case CellKind::Integer:
      return std::to_string(cell->integer);
    default:
      return {};
  }
}

} // namespace

// Call it with secondPass false first, which clears the earlier result, and then with true, which
// adds to it. The first call returns the number of rows it excluded; the second returns 0 even
// when it excludes rows.
int ApplyColumnFilters(CSheetTable& table, const FilterSet& filters, bool secondPass) {
  if (!secondPass) {
    table.ExcludedRows().clear();
    table.HiddenColumns().clear();
  }
  if (table.IsEmpty()) return 0;
  int excluded = 0;
  for (const auto& [column, filter] : filters) {
    // Hiding comes before the neutral test below, because a filter that keeps all rows may still
    // hide its column.
    if (filter.hideColumn) table.HiddenColumns().insert(column);
    std::vector<int> rows;
    // The rows are collected anew for each filter, without those already excluded. A row failing
    // two filters is thus counted once, and a top filter ranks just the rows still left.
    for (int row = table.GetFirstRow() + 1; row <= table.GetLastRow(); ++row)
      if (!table.ExcludedRows().contains(row)) rows.push_back(row);
    std::set<int> kept;
    if (secondPass && filter.topFilterOn) kept = TopRows(table, column, filter, rows);
    if (IsNeutral(filter)) continue;
    for (const int row : rows) {
      if (secondPass) {
        if (filter.topFilterOn && !kept.contains(row)) table.ExcludedRows().insert(row);
        continue;
      }
      const SheetCell* cell = table.FindCell(row, column);
      bool keep = true;
      if (cell != nullptr && Flagged(*cell)) {
        keep = cell->notAvailable  ? filter.includeNA
               : cell->placeholder ? filter.includePlaceholders
                                   : filter.includeErrors;
      } else {
        const std::string text = FilterDisplayText(cell, filter);
        // A blank cell stays through includeBlanks or allSelected; other cells need their exact
        // display text, including case, among the selected values unless all are selected.
        keep = (text.empty() && filter.includeBlanks) || filter.selectedValues.contains(text) ||
               filter.allSelected;
      }
      if (!keep) {
        table.ExcludedRows().insert(row);
        ++excluded;
      }
    }
  }
  return secondPass ? 0 : excluded;
}

} // namespace vantrel::app
