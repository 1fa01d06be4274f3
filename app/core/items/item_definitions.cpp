// Definition values and row data of an item: the per-item values of the project's
// definition columns with their option fallbacks, and the per-period rows of external data,
// calculated rows, explanatory variables, conversions and archive read-backs.

#include <algorithm>
#include <cctype>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/row_kinds.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Looks up definition values by name and keeps the item's period rows, which are maps from a row
// index to values per period. Reads answer an absent name, row or period with kMissingValue, false
// or an empty map and do not create an entry. Writes go through the on-first-use holders, so a
// holder is filled only when something is stored in it. When values of another item are added, a
// missing value on either side must not enter the sum as a number.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// With merge, periods in the source overwrite and the others stay: {1:5, 2:6} merged with {2:9}
// gives {1:5, 2:9}, while without merge only {2:9} is left. The row entry is created even when the
// source is empty, so HasRowData then reports it.
void WriteRow(OnFirstUse<RowValueMap>& rows, int index, const PeriodMap& source, bool merge) {
  PeriodMap& row = rows.Write()[index];
  if (!merge) {
    row = source;
    return;
  }
  for (const auto& [period, value] : source) row[period] = value;
}

// The static map outlives every call, which lets GetRowDataMap return a reference when the row is
// absent.
const PeriodMap& EmptyMap() {
  static const PeriodMap empty;
  return empty;
}

// The archive map of the set for the row type: 3, 11 and every other type.
const RowValueMap& ArchiveMap(const std::array<std::array<RowValueMap, 3>, 2>& rows, int set, int rowType) {
  const std::size_t slot = rowType == 3 ? 0 : (rowType == 11 ? 1 : 2);
  return rows[set == 0 ? 0 : 1][slot];
}

} // namespace

// The project maps definition names to columns; the lookup goes by the name as the project
// spells it (definition names are matched exactly, as the document stores them).
double CItem::GetDefinitionValueRaw(const std::string& name) const {
  const std::vector<std::string> names = pDoc->GetDefinitionNames();
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return kMissingValue;
  const auto index = static_cast<std::size_t>(found - names.begin());
  // The item's values can be fewer than the project's names; a name beyond their end counts as
  // missing.
  return index < definitionValues.size() ? definitionValues[index] : kMissingValue;
}

double CItem::GetDefinitionValue(const std::string& name) const {
  const double v = GetDefinitionValueRaw(name);
  // Zero counts as not set here, so a stored 0 for LOWER yields the option's value. A name without
  // an option returns the raw 0 or kMissingValue.
  if (v != kMissingValue && v != 0.0) return v;
  const _inivalex& o = Options();
  if (EqualsIgnoringCase(name, "IRQ")) return o.IntFCDefaultIRQ;
  if (EqualsIgnoringCase(name, "LOWER")) return o.Lower;
  if (EqualsIgnoringCase(name, "UPPER")) return o.Upper;
  if (EqualsIgnoringCase(name, "LEADTIME")) return o.SafetyStockLeadTime;
  return v;
}

DefinitionValueRecord& CItem::GetCallDefinition(DefinitionValueRecord& out) const {
  out = DefinitionValueRecord{};
  const double v = GetDefinitionValueRaw("CALL");
  // The raw lookup keeps a stored 0 as a real value. The two flags are set together, and only when
  // no value is stored.
  if (v != kMissingValue) {
    out.dValue = v;
    out.bFlagA = false;
    out.bFlagB = false;
  } else {
    out.bFlagA = true;
    out.bFlagB = true;
  }
  return out;
}

bool CItem::HasRowData(const RowReference& row) const {
  if (row.nIndex < 0) return false;
  switch (row.nKind) {
    case kRowKindConverted:
      return conversionRows.Read().contains(row.nIndex);
    case kRowKindExternal:
      return externalRows.Read().contains(row.nIndex);
    case kRowKindCalculated:
      return calculatedRows.Read().contains(row.nIndex);
    case kRowKindExplanatory:
      return explanatoryRows.Read().contains(row.nIndex);
    default:
      return false;
  }
}

const PeriodMap& CItem::GetRowDataMap(const RowReference& row) const {
  if (row.nKind == kRowKindConverted) {
    const auto found = conversionRows.Read().find(row.nIndex);
    return found == conversionRows.Read().end() ? EmptyMap() : found->second.factors;
  }
  // A kind that is neither converted, external nor explanatory reads the calculated rows.
  const RowValueMap& rows =
      row.nKind == kRowKindExternal
          ? externalRows.Read()
          : (row.nKind == kRowKindExplanatory ? explanatoryRows.Read() : calculatedRows.Read());
  const auto found = rows.find(row.nIndex);
  return found == rows.end() ? EmptyMap() : found->second;
}

void CItem::SetExternalRowData(int index, const PeriodMap& source, bool merge) {
  WriteRow(externalRows, index, source, merge);
}

void CItem::SetExplanatoryRowData(int index, const PeriodMap& source, bool merge) {
  WriteRow(explanatoryRows, index, source, merge);
}

bool CItem::SetExternalRowByCode(const std::string& code, const PeriodMap& values) {
  const int index = pDoc->GetRowTypeIndexOfCode(code);
  if (index < 0) return false;
  externalRows.Write()[index] = values;
  return true;
}

bool CItem::GetExternalRowByCode(const std::string& code, PeriodMap& out) const {
  // Clearing first means that a false result leaves the output empty instead of holding earlier
  // values.
  out.clear();
  const int index = pDoc->GetRowTypeIndexOfCode(code);
  const RowValueMap& rows = externalRows.Read();
  const auto found = index < 0 ? rows.end() : rows.find(index);
  if (found == rows.end()) return false;
  out = found->second;
  return true;
}

void CItem::RemoveExternalRow(int index) {
  RowValueMap* rows = externalRows.WriteIfSet();
  // An index that is not stored returns before the renumbering, so the other rows keep their
  // numbers.
  if (rows == nullptr || rows->erase(index) == 0) return;
  RowValueMap renumbered;
  int next = 0;
  // The remaining rows are numbered from 0 without gaps, so an index taken before the removal may
  // now mean another row.
  for (auto& entry : *rows) renumbered.emplace(next++, std::move(entry.second));
  externalRows.Set(std::move(renumbered));
}

int CItem::AddExternalRowsFrom(const CItem& other) {
  int rows = 0;
  for (const auto& [index, values] : other.externalRows.Read()) {
    // The row is created here and counted below even if the other item's row holds only missing
    // values.
    PeriodMap& mine = externalRows.Write()[index];
    for (const auto& [period, value] : values) {
      if (value == kMissingValue) continue;
      const auto [slot, inserted] = mine.try_emplace(period, value);
      // An existing 4 plus 3 gives 7, and an existing missing value plus 3 gives 3.
      if (!inserted) slot->second = (slot->second == kMissingValue ? 0.0 : slot->second) + value;
    }
    ++rows;
  }
  return rows;
}

void CItem::AddCalculatedValuesFrom(const CItem& other, int period) {
  for (const auto& [index, values] : other.calculatedRows.Read()) {
    // The period is entered as 0 in each row of the other item, even where that item has no value
    // for it.
    double& mine = calculatedRows.Write()[index].try_emplace(period, 0.0).first->second;
    const auto theirs = values.find(period);
    // A missing value on this side counts as 0 rather than entering the sum as -9999.
    if (theirs != values.end() && theirs->second != kMissingValue)
      mine = (mine == kMissingValue ? 0.0 : mine) + theirs->second;
  }
}

void CItem::RemoveCalculatedValuesAt(const std::set<int>& periods) {
  RowValueMap* rows = calculatedRows.WriteIfSet();
  if (periods.empty() || rows == nullptr) return;
  for (auto row = rows->begin(); row != rows->end();) {
    std::erase_if(row->second, [&](const auto& entry) { return periods.contains(entry.first); });
    // Rows left empty are erased, and continuing from the iterator that erase returns keeps the
    // loop valid.
    row = row->second.empty() ? rows->erase(row) : std::next(row);
  }
  if (rows->empty()) calculatedRows.Reset();
}

bool CItem::HasArchiveRowValue(int set, int rowIndex, int rowType, int period) const {
  const RowValueMap& rows = ArchiveMap(archiveRows.Read(), set, rowType);
  const auto row = rows.find(rowIndex);
  return row != rows.end() && row->second.contains(period);
}

double CItem::GetArchiveRowValue(int set, int rowIndex, int rowType, int period) const {
  const RowValueMap& rows = ArchiveMap(archiveRows.Read(), set, rowType);
  const auto row = rows.find(rowIndex);
  if (row == rows.end()) return kMissingValue;
  const auto value = row->second.find(period);
  if (value == row->second.end()) return kMissingValue;
  const double factor = GetCurrentUnitFactor(period);
  // A missing unit factor makes the result missing, because multiplying by the sentinel would give
  // a number that looks real.
  return factor == kMissingValue ? kMissingValue : value->second * factor;
}

} // namespace vantrel
