// What the project database does with override entries beyond holding them: the collections
// its reads fill, the formula rule, the comparison the commit uses, the row filter of the
// in-process and project reads, and the map from a row's label to its grid row.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/project_db/document/zelt_override_records.h"

namespace vantrel::data {

class SqlQuery;
class ZeltDbDocument;

// Entries by level keys (compared as case-sensitive texts), appended in read order.
using OverrideEntryMap = std::map<std::vector<std::string>, std::vector<OverrideEntry>>;
// Entries by document item index.
using OverrideEntriesByItem = std::map<int, std::vector<OverrideEntry>>;

// The rows the override mode conversion writes for an item's records or transactions: each
// record as the item's row, its adjustment its value, locked only where the record is.
std::vector<OverrideEntry> OverrideRowsOfItem(int item, const std::vector<OverrideRecord>& records);

// The entry's formula from a text: trimmed; empty: no formula and a missing value;
// otherwise "=" (unless the text has one) and the text without line feeds, carriage returns
// and tabs.
void SetFormula(OverrideEntry& entry, std::string_view text);

// The entry's value and its formula (FormatOverrideFormula, the one text every number's
// formula has).
void SetValue(OverrideEntry& entry, double value);
// Whether the formula is a plain number: one character, or every character after the first
// a digit or the decimal point, with a minus sign allowed right after the first.
bool IsConstantFormula(const OverrideEntry& entry);
// Same period and row, formula (with case), values within 1e-6, units name (with case) and
// hierarchy id, creation times less than 5 seconds apart (rounded to whole seconds), and the
// same comment. Item, status, base, user and lock are not compared.
bool IsSameOverride(const OverrideEntry& a, const OverrideEntry& b);
// IsSameOverride with the bases within 1e-6 as well: what the commit takes as unchanged.
bool Matches(const OverrideEntry& a, const OverrideEntry& b);
// The entry from a record: the record's override with no origin and no stored values; the
// entry keeps its row, units, source, title and project.
void FromOverrideRecord(OverrideEntry& entry, const OverrideRecord& record);
// The record of an entry: its override with units id 0; an empty user is the current user,
// a creation time that is not valid is now.
OverrideRecord ToOverrideRecord(const OverrideEntry& entry, std::string_view currentUser,
                                const platform::OleDate& now);

// ---- lists of entries ----
// The position of the first entry with the same item, units name, period and row; -1 when none.
int FindOverrideEntry(const std::vector<OverrideEntry>& list, const OverrideEntry& entry);
// Removes that entry, keeping the order of the others; false when there is none.
bool RemoveOverrideEntry(std::vector<OverrideEntry>& list, const OverrideEntry& entry);
std::vector<OverrideEntry> SelectOverrideEntriesAtPeriod(const std::vector<OverrideEntry>& list, int period);
void RemoveOverrideEntriesAtPeriod(std::vector<OverrideEntry>& list, int period);
// The periods at which the lists differ: those of each (period, row, formula) that occurs
// fewer than twice over both lists together.
std::set<int> CollectChangedOverridePeriods(const std::vector<OverrideEntry>& first,
                                            const std::vector<OverrideEntry>& second);
// The item's list, made empty when it has none.
std::vector<OverrideEntry>& GetOrCreate(OverrideEntriesByItem& map, int item);
unsigned CountEntries(const OverrideEntriesByItem& map);
// Whether every entry of the first map's list of the item has a same override in the second
// map's list; false when either map has no list for the item.
bool ContainsSameOverrides(const OverrideEntriesByItem& first, int item, const OverrideEntriesByItem& second);

// The row filter of override reads, M the number of override rows (0 in the single-row
// mode): sets the status (1 in the single-row mode, else 2, for a row with a formula or a
// comment; 4 with neither), drops the formula of rows M + 5 and beyond, and tells whether
// the row is kept: a formula only up to row M + 3, a comment only up to row M + 5.
bool ApplyOverrideRowFilter(OverrideEntry& entry, int overrideRows, bool singleRowMode);

// Upper-cased texts naming the override grid's rows (labels and row-type names) -> row kind
// (row number + 3), kinds 2 .. N + 4; a later kind replaces an equal text of an earlier one.
std::map<std::string, int> BuildOverrideRowLabelMap(const ZeltDbDocument& document);

// The row columns the committed and in-process reads select, each with the prefix:
// Abs_Period, Override_Row, Override_Base, Override_Value, Override_Formula,
// Override_Comment, Override_Created, Override_User.
std::string OverrideRowColumns(const std::string& prefix);
inline constexpr std::size_t kOverrideRowColumnCount = 8;
// Those columns of a result row from `column` on. The formula is set after the value (an
// empty formula then leaves the value missing and the stored value kept) unless
// `valueLast`; with `adjustments` the value is the adjustment too.
void ReadOverrideRowColumns(const SqlQuery& query, std::size_t row, std::size_t column, bool adjustments,
                            bool valueLast, OverrideEntry& entry);

} // namespace vantrel::data
