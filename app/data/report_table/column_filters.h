// Column profiles and column filters of report tables: a report is a CSheetTable whose
// first row holds the headings; each column can be filtered by a picked list of values, up
// to two conditions, a top-N rule and the NA/placeholder/error markers, and hidden.
// Applying filters marks the table's excluded rows and hidden columns; nothing is deleted.
#pragma once

#include <cfloat>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/settings/colour.h"
#include "app/data/sheet/sheet_table.h"

namespace vantrel::app {

// What one column holds below its heading row.
struct ColumnProfile {
  std::string name;
  int textCount = 0;
  int integerCount = 0;
  int doubleCount = 0;
  int decimals = 0;
  bool coded = false;
  bool percent = false; // from the first percentage on, every double is collected x100
  bool blanks = false;
  bool dates = false;
  bool naSeen = false;
  bool placeholderSeen = false;
  bool errorSeen = false;
  std::set<std::string> distinctTexts;
  std::set<int> codes;
  std::map<int, std::string> codeTexts; // a coded cell's text by its code (a period's label)
  std::set<int> integers;
  std::set<double> numbers;
  std::vector<double> allNumbers;
  std::set<int> kinds;
  double smallestDouble = DBL_MAX;
  double largestDouble = -DBL_MAX;
  int smallestInteger = INT_MAX;
  int largestInteger = INT_MIN;

  void CopyFrom(const ColumnProfile& other) { *this = other; }
  // The text a number of this column is listed under: a date and time when the column
  // holds dates, else the number with the profile's decimals (the user's grouping when
  // useLocale), with "%" for a percentage column.
  std::string FormatNumber(double number, bool useLocale) const;
};

// Condition operator codes.
enum FilterOperator : int {
  kOpNone = 0,
  kOpEquals = 1,
  kOpNotEquals = 2,
  kOpGreater = 3,
  kOpGreaterOrEqual = 4,
  kOpLess = 5,
  kOpLessOrEqual = 6,
  kOpBeginsWith = 7,
  kOpNotBeginsWith = 8,
  kOpEndsWith = 9,
  kOpNotEndsWith = 10,
  kOpContains = 11,
  kOpNotContains = 12,
  kOpNotNull = 14,
  kOpNotInList = 16,
};

// Top filter modes.
inline constexpr int kTopPercentOfTotal = 0;
inline constexpr int kTopCount = 1;
inline constexpr int kTopPercentOfRows = 2;

struct ColumnFilter {
  std::set<std::string> selectedValues;
  std::int64_t sortPriority = 0;
  bool sortOn = false;
  bool ascending = false;
  bool byAbsoluteValue = false;
  bool allSelected = true;
  bool localeNumberFormat = false;
  bool includeBlanks = true;
  bool includeNA = true;
  bool includePlaceholders = true;
  bool includeErrors = true;
  bool hideColumn = false;
  int decimals = 0;
  bool topFilterOn = false;
  bool fromLargest = true;
  int topMode = kTopCount;
  double topAmount = 0.0;
  int colourScheme = 0;
  Colour lowColour = 0;
  Colour middleColour = 0;
  Colour highColour = 0;
  std::string operand1;
  std::string operand2;
  int operator1 = kOpNone;
  int operator2 = kOpNone;
  int join = 0; // 1 OR, 0 AND

  // Back to the state of a new filter, except the sort priority, the locale number format
  // and the three colours.
  void Reset();
  // Equal values, flags, top filter, colours and operands; the sort priority, the locale
  // number format and the decimals take no part, an operator only while its operand is
  // given and the join only while both are.
  bool Equals(const ColumnFilter& other) const;
  // The selected values from the values matching condition 1 and condition 2 (see .cpp).
  void CombineConditionMatches(const std::set<std::string>& first, const std::set<std::string>& second);
};

using FilterSet = std::map<int, ColumnFilter>;

// Comparison key (display text, lower case, trimmed) -> (display text, code or value).
using FilterValueList = std::map<std::string, std::pair<std::string, double>>;

void ProfileColumn(const CSheetTable& table, int column, ColumnProfile& profile);

// The column's distinct values, keyed by their display text trimmed and in lower case, by the
// first rule that fits: a coded (period) column its codes' texts with the code; a date column,
// or one of more real numbers than texts and whole numbers, its real numbers as the profile
// formats them (the user's grouping when useLocale); one of more whole numbers than real
// numbers and texts its whole numbers; any other its texts, numbered kMissingNumber. Of two
// texts with one key the later one stays.
FilterValueList BuildFilterValueTable(const ColumnProfile& profile, bool useLocale);
void ProfileColumns(const CSheetTable& table, std::map<int, ColumnProfile>& profiles);

bool FilterSetsEqual(const FilterSet& a, const FilterSet& b);

// Splits the value list by the condition into matching and other values (display texts).
// False when no condition applies (an empty operand other than for "is not NULL", or
// operator 0).
bool MatchFilterCondition(const FilterValueList& values, const ColumnProfile& profile, int op,
                          const std::string& operand, std::set<std::string>& matching,
                          std::set<std::string>& other);

// First pass (secondPass false): clears the marks and excludes rows by the value filters,
// returning how many it excluded. Second pass: the top filters choose among the rows still
// kept; returns 0. Hidden columns are marked in both.
int ApplyColumnFilters(CSheetTable& table, const FilterSet& filters, bool secondPass);

// The number as the filters list it: fixed with the decimals (clamped 0..12), the user's
// decimal character, and the user's grouping when useLocale.
std::string FormatFilterNumber(double value, int decimals, bool useLocale);

} // namespace vantrel::app
