// The operations on a table of row types: names, removal and selection by kind, appending
// with a free display order, merging, the display order, renaming with the formula
// references, the split by level and the comparisons of two tables.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

#include "app/core/formulas/formula_text.h"
#include "app/document/document/definitions/row_type.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Both names are upper-cased on each call, so "Sales" and "SALES" are one name here, while
// IndexOfCode, RemoveCode and RenameCode compare with == and treat them as two.
bool SameNameNoCase(const std::string& a, const std::string& b) {
  return platform::ToUpperText(a) == platform::ToUpperText(b);
}

// The other table's row of the kind and the name (ignoring case); null when none.
const ExtType* FindSameRow(const ExtTypeTable& table, const ExtType& row) {
  // The first match wins. The pointer leads into table.rows, so it is good only while that vector
  // is not changed.
  for (const ExtType& other : table.rows) {
    if (other.kind == row.kind && SameNameNoCase(other.name, row.name)) return &other;
  }
  return nullptr;
}

// Display order first; equal orders by name, then kind, so two rows never tie.
bool ComesBefore(const ExtType& a, const ExtType& b) {
  // A row with Order -1 comes ahead of one with Order 0, and Sort counts on this in its first
  // pass.
  return std::tie(a.Order, a.name, a.kind) < std::tie(b.Order, b.name, b.kind);
}

} // namespace

// Rows that share a name give one entry, so the set can be smaller than the table; GetCodeList
// keeps the row order and the repeats.
std::set<std::string> ExtTypeTable::GetCodeSet() const {
  std::set<std::string> codes;
  for (const ExtType& row : rows) codes.insert(row.name);
  return codes;
}

std::vector<std::string> ExtTypeTable::GetCodeList() const {
  std::vector<std::string> codes;
  codes.reserve(rows.size());
  for (const ExtType& row : rows) codes.push_back(row.name);
  return codes;
}

std::set<std::string> ExtTypeTable::CollectCodes() const {
  const std::vector<std::string> codes = GetCodeList();
  return {codes.begin(), codes.end()};
}

bool ExtTypeTable::HasCode(const std::string& code) const { return FindByNameNoCase(code) != nullptr; }

// The first row with exactly this spelling wins. Test for -1 before using the result as a position
// in rows.
int ExtTypeTable::IndexOfCode(const std::string& code) const {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].name == code) return static_cast<int>(i);
  }
  return -1;
}

std::set<std::string> ExtTypeTable::GetReservedNames() const {
  std::set<std::string> names;
  for (const ExtType& row : rows) {
    if (row.Reserved) names.insert(row.name);
  }
  return names;
}

// The names found come back in upper case, not as passed in: with a row "Sales" of another kind,
// {"sales", "Cost"} gives {"SALES"}. A name that the given kind uses as well is still reported.
std::set<std::string> ExtTypeTable::CollectOtherKindNames(int kind,
                                                          const std::set<std::string>& names) const {
  std::set<std::string> otherKinds;
  for (const ExtType& row : rows) {
    if (row.kind != kind) otherKinds.insert(platform::ToUpperText(row.name));
  }
  std::set<std::string> found;
  for (const std::string& name : names) {
    std::string upper = platform::ToUpperText(name);
    if (otherKinds.contains(upper)) found.insert(std::move(upper));
  }
  return found;
}

bool ExtTypeTable::HasIntegerRows(bool statistical) const {
  const int kind = statistical ? 7 : 6;
  return std::any_of(rows.begin(), rows.end(), [kind](const ExtType& row) { return row.kind == kind; });
}

// Takes out every row with exactly this name, whatever its kind, and returns how many went. The
// remaining rows keep their index and Order, so gaps stay until Renumber or Sort runs.
int ExtTypeTable::RemoveCode(const std::string& code) {
  return static_cast<int>(std::erase_if(rows, [&code](const ExtType& row) { return row.name == code; }));
}

int ExtTypeTable::RemoveKind(int kind) {
  return static_cast<int>(std::erase_if(rows, [kind](const ExtType& row) { return row.kind == kind; }));
}

// The rows are copies in their present order, with index and Order unchanged; editing the
// selection does not touch this table.
ExtTypeTable ExtTypeTable::SelectKind(int kind) const {
  ExtTypeTable selected;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(selected.rows),
               [kind](const ExtType& row) { return row.kind == kind; });
  return selected;
}

// The complement of SelectKind: for one kind, each row lands in exactly one of the two selections.
ExtTypeTable ExtTypeTable::SelectOtherKinds(int kind) const {
  ExtTypeTable selected;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(selected.rows),
               [kind](const ExtType& row) { return row.kind != kind; });
  return selected;
}

// Existing rows never move; the new one gives way. With the orders 0, 1 and 3 taken, a row with
// Order -1 gets 4, and one with Order 1 moves up to 2.
void ExtTypeTable::AddType(ExtType row) {
  std::set<int> orders;
  // Starting from 0 means that an empty table, or one with only negative orders, gives its first
  // unordered row the Order 1.
  int greatest = 0;
  for (const ExtType& existing : rows) {
    orders.insert(existing.Order);
    greatest = std::max(greatest, existing.Order);
  }
  if (row.Order < 0) row.Order = greatest + 1;
  while (orders.contains(row.Order)) ++row.Order;
  rows.push_back(std::move(row));
}

// A row whose name is not yet here is appended through AddType, which may change its Order. A row
// with the same name and kind only passes on its display properties, so the formulas here stay. A
// name held only under another kind changes nothing. Rows appended earlier in the same merge count
// as present for the later ones.
void ExtTypeTable::Merge(ExtTypeTable other) {
  for (ExtType& row : other.rows) {
    if (!HasCode(row.name)) {
      AddType(std::move(row));
      continue;
    }
    const auto same = std::find_if(rows.begin(), rows.end(), [&row](const ExtType& mine) {
      return mine.name == row.name && mine.kind == row.kind;
    });
    if (same != rows.end()) same->CopyDisplayProps(row);
  }
}

// Sort takes the Order of kind 9 rows from index, so the positions recorded here decide how those
// rows are arranged later.
void ExtTypeTable::Renumber() {
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].index = static_cast<int>(i);
}

// Puts kind 9 rows first by index, then the other ordered rows, then the unordered ones, and
// leaves Order equal to the position. Example: kind 9 rows with index 0 and 1, others with Order
// 0, 2 and -1. The others become 2, 4 and -1, the first sort gives -1, 0, 1, 2, 4, and renumbering
// turns the ordered rows into 0 to 3 and the unordered one into 4.
void ExtTypeTable::Sort() {
  int greatestOverride = 0;
  for (ExtType& row : rows) {
    if (row.kind != 9) continue;
    row.Order = row.index;
    greatestOverride = std::max(greatestOverride, row.Order);
  }
  for (ExtType& row : rows) {
    // The shift lifts an Order of 0 just past the greatest kind 9 order. -1 must stay as it is,
    // because it marks a row without an order for the loops below.
    if (row.kind != 9 && row.Order != -1) row.Order += greatestOverride + 1;
  }
  SortByOrder();
  // One counter runs through both loops: the first closes the gaps among the ordered rows, the
  // second carries on from there.
  int next = 0;
  for (ExtType& row : rows) {
    if (row.Order >= 0) row.Order = next++;
  }
  // The unordered rows sorted first (by name); they go after every ordered row.
  for (ExtType& row : rows) {
    if (row.Order < 0) row.Order = next++;
  }
  SortByOrder();
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Order = static_cast<int>(i);
}

void ExtTypeTable::SortByOrder() { std::stable_sort(rows.begin(), rows.end(), ComesBefore); }

// Numbers start at 1 and follow the present row order, so sort first if they are to match the
// display. Rows that are not numbered overrides keep their OverrideRow.
void ExtTypeTable::NumberOverrideRows() {
  int next = 1;
  for (ExtType& row : rows) {
    if (row.IsNumberedOverride()) row.OverrideRow = next++;
  }
}

// The row is returned, not added. Its name comes from the number of kind 5 rows, so a table with
// two gives "_BLANKTYPE2", and a second call before the row is added gives the same name.
ExtType ExtTypeTable::MakeBlankType() const {
  ExtType blank = MakeRowType(5);
  blank.Export = blank.ForecastEquivalent = blank.Aggregable = 0;
  blank.backgroundColour = kRowWhite;
  const auto blanks =
      std::count_if(rows.begin(), rows.end(), [](const ExtType& row) { return row.kind == 5; });
  blank.SetName("_BLANKTYPE" + std::to_string(blanks));
  return blank;
}

// Returns the renamed rows plus the counts ReplaceFormulaReference reports, so the result can
// exceed the number of rows. Rows of every kind with exactly the old name are renamed.
int ExtTypeTable::RenameCode(const std::string& oldCode, const std::string& newCode) {
  // A row without a name cannot be referred to: such a rename changes nothing.
  if (oldCode.empty() || newCode.empty() || oldCode == newCode) return 0;
  int count = 0;
  for (ExtType& row : rows) {
    if (row.name != oldCode) continue;
    row.SetName(newCode);
    ++count;
  }
  const std::string from = MakeFormulaReference(oldCode, true);
  const std::string to = MakeFormulaReference(newCode, true);
  // A second pass is needed because any calculated row may refer to the code, including rows that
  // come before the renamed one.
  for (ExtType& row : rows) {
    if (!row.IsCalculated()) continue;
    for (auto& [period, cell] : row.formulas) count += ReplaceFormulaReference(cell.text, from, to);
  }
  return count;
}

// Rows shallower than the level go to neither table. For level 2, rows at -1 and 2 go to atLevel,
// a row at 3 to deeper, and a row at 1 is left out. Neither output is cleared first.
void ExtTypeTable::SplitByLevel(int level, bool calcHiddenRows, ExtTypeTable& deeper,
                                ExtTypeTable& atLevel) const {
  for (const ExtType& row : rows) {
    if (row.Display <= 0 && !calcHiddenRows) continue;
    if (row.HierLevel == level || row.HierLevel == -1) {
      atLevel.Add(row);
    } else if (row.HierLevel > level) {
      deeper.Add(row);
    }
  }
}

ExtTypeTable ExtTypeTable::GetForecastRows() const {
  ExtTypeTable forecasts;
  for (const ExtType& row : rows) {
    if (row.ForecastEquivalent != 0 && row.CanServeAsBaseline()) forecasts.Add(row);
  }
  return forecasts;
}

// The whole row is overwritten, including Order, index and formulas. If the other table repeats a
// name and kind, the last one stays and each copy adds to the count.
int ExtTypeTable::CopyMatching(const ExtTypeTable& other) {
  int count = 0;
  for (ExtType& row : rows) {
    for (const ExtType& source : other.rows) {
      if (source.name != row.name || source.kind != row.kind) continue;
      row = source;
      ++count;
    }
  }
  return count;
}

namespace {

// The order with an empty one read as the input's order of `size` levels.
std::vector<int> OrderOf(const std::vector<int>& order, std::size_t size) {
  if (!order.empty()) return order;
  std::vector<int> identity(size);
  for (std::size_t i = 0; i < size; ++i) identity[i] = static_cast<int>(i);
  return identity;
}

// Both lists must hold the same distinct, non-negative values: {2, 0, 1} and {0, 1, 2} pass, {0,
// 0, 1} fails because its set has only two values. The values need not start at 0.
bool IsPermutationOf(const std::vector<int>& a, const std::vector<int>& b) {
  if (a.size() != b.size()) return false;
  const std::set<int> values(a.begin(), a.end());
  if (values.size() != a.size() || (!values.empty() && *values.begin() < 0)) return false;
  return values == std::set<int>(b.begin(), b.end());
}

} // namespace

// Each list gives the attribute at each level. From {0, 1, 2} to {2, 0, 1}, a row at level 0 holds
// attribute 0, now at position 1, so it moves to level 1. A false result means no row was touched.
bool ExtTypeTable::RemapHierLevels(int currentLevel, const std::vector<int>& newOrder,
                                   const std::vector<int>& oldOrder) {
  const std::size_t size = std::max(newOrder.size(), oldOrder.size());
  const std::vector<int> to = OrderOf(newOrder, size);
  const std::vector<int> from = OrderOf(oldOrder, size);
  if (!IsPermutationOf(to, from)) return false;
  // A reorder moves a row without changing what it is: the forecast-equivalent flag it
  // had stays, so returning to the earlier order gives the row back as it was.
  if (to == from) {
    // With equal orders the rows return to OrigHierLevel instead of keeping their present level.
    // Two empty orders end here too.
    for (ExtType& row : rows) row.MoveToLevel(row.OrigHierLevel, currentLevel);
    return true;
  }
  for (ExtType& row : rows) {
    // Rows outside the old order, such as those at -1, stay put. The sign is tested before the
    // cast, which would turn a negative level into a huge index.
    if (row.HierLevel < 0 || static_cast<std::size_t>(row.HierLevel) >= from.size()) continue;
    const int attribute = from[static_cast<std::size_t>(row.HierLevel)];
    // The permutation check guarantees a hit, so found is never to.end().
    const auto found = std::find(to.begin(), to.end(), attribute);
    row.MoveToLevel(static_cast<int>(found - to.begin()), currentLevel);
  }
  return true;
}

// Only entries present in both tables can differ here; a row or period that one side lacks is
// passed over, unlike in CollectChangedPeriods. The outputs are written only when the result is
// true.
bool ExtTypeTable::FindChangedEntry(const ExtTypeTable& other, std::string& name, int& period) const {
  for (const ExtType& row : rows) {
    for (const ExtType& theirs : other.rows) {
      if (theirs.kind != row.kind || !SameNameNoCase(theirs.name, row.name)) continue;
      for (const auto& [at, cell] : row.formulas) {
        const auto found = theirs.formulas.find(at);
        if (found == theirs.formulas.end() || SameNameNoCase(found->second.text, cell.text)) continue;
        name = row.name;
        period = at;
        return true;
      }
    }
  }
  return false;
}

// The result counts entries and the set holds periods: two rows changed in the same period add 2
// to the count but one period. Entries that only the other table has are not seen.
int ExtTypeTable::CollectChangedPeriods(const ExtTypeTable& other, std::set<int>& periods) const {
  int count = 0;
  for (const ExtType& row : rows) {
    if (row.Display <= 0) continue;
    const ExtType* theirs = FindSameRow(other, row);
    for (const auto& [at, cell] : row.formulas) {
      // The order of the tests matters: theirs may be null, and at() throws for a period that is
      // not in the map.
      const bool changed = theirs == nullptr || !theirs->HasEntry(at) ||
                           !SameNameNoCase(theirs->formulas.at(at).text, cell.text);
      if (!changed) continue;
      periods.insert(at);
      ++count;
    }
  }
  return count;
}

// Row order does not matter. The sizes are compared first because the sets would hide a repeated
// name and kind.
bool ExtTypeTable::IsSameLayout(const ExtTypeTable& other) const {
  if (rows.size() != other.rows.size()) return false;
  std::set<std::pair<std::string, int>> mine;
  std::set<std::pair<std::string, int>> theirs;
  for (const ExtType& row : rows) {
    mine.emplace(row.name, row.kind);
    for (const ExtType& their : other.rows) {
      if (their.name == row.name && their.kind == row.kind && !row.HasSameStyle(their)) return false;
    }
  }
  for (const ExtType& row : other.rows) theirs.emplace(row.name, row.kind);
  return mine == theirs;
}

bool ExtType::SameEntries(const std::map<int, ExtTypeCell>& a, const std::map<int, ExtTypeCell>& b) {
  // OLE dates count in days, so half a second is about 0.0000058.
  constexpr double kHalfSecondInDays = 0.5 / 86400.0;
  const auto sameTime = [](const platform::OleDate& x, const platform::OleDate& y) {
    using Status = platform::OleDate::Status;
    // A null time equals only another null one. A time that is neither null nor valid equals
    // nothing, not even itself.
    if (x.GetStatus() == Status::Null || y.GetStatus() == Status::Null) return x.GetStatus() == y.GetStatus();
    return x.IsValid() && y.IsValid() && std::abs(x.Value() - y.Value()) < kHalfSecondInDays;
  };
  // Maps iterate by ascending period, so the pairs line up, and the four-iterator form also fails
  // on different lengths.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const auto& x, const auto& y) {
    const ExtTypeCell& p = x.second;
    const ExtTypeCell& q = y.second;
    return x.first == y.first && p.value == q.value && p.text == q.text && p.comment == q.comment &&
           sameTime(p.lastUpdated, q.lastUpdated) && p.lastUser == q.lastUser;
  });
}

// Rows are compared by position, so the same rows in another order differ. Fields absent from the
// tie, such as index, OverrideRow, OrigHierLevel and Reserved, do not count; a new field has to be
// added there to be noticed.
bool ExtTypeTable::Differs(const ExtTypeTable& other) const {
  const auto compared = [](const ExtType& r) {
    return std::tie(r.name, r.kind, r.Display, r.Precision, r.ColorType, r.backgroundColour, r.Format,
                    r.Shared, r.Bold, r.Italic, r.RedNegative, r.Order, r.HierLevel, r.ForecastEquivalent,
                    r.Converts, r.Aggregable, r.Disaggregate, r.PinToDate, r.ShowRowTotal, r.Export,
                    r.CalcRowScope);
  };
  return !std::equal(rows.begin(), rows.end(), other.rows.begin(), other.rows.end(),
                     [&](const ExtType& x, const ExtType& y) {
                       return compared(x) == compared(y) && ExtType::SameEntries(x.formulas, y.formulas);
                     });
}

} // namespace vantrel
