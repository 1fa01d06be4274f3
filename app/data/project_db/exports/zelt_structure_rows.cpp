// Structure rows of the export steps: helper values, units conversion factors and
// attribute-filter values. The steps hold the transaction; these only write.
#include "app/data/project_db/exports/zelt_structure_rows.h"

#include <string>
#include <vector>

#include "app/core/items/item_queries.h"
#include "app/core/utilities/number_functions.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// Writes the document's helper series, unit conversion factors and filter values as archive rows.
// Each writer first makes sure of its tables and of the parent rows its values point to (helper,
// units, filter or item), then deletes the old values of one helper or item and inserts the new
// ones. Ids are collected in document order, so a position in the document's units or filter list
// is also the position of its id. The value below stands for "no value" throughout and must be
// tested before any arithmetic.
constexpr double kMissing = -9999.0;

platform::OdbcParam DoubleParam(double value) { return value; }

} // namespace

ZeltStructureRows::ZeltStructureRows(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      structureDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Structure)) {}

bool ZeltStructureRows::InsertHelperRows() {
  if (structureDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kHelpers, {}, true)) return false;
  for (int index = 0; index < structureDoc_->HelperCount(); ++index) {
    // Only the kinds this test accepts get rows; WriteHelperValueRows applies the same test, so
    // both methods cover the same helpers.
    if (!IsNonForecastKind(structureDoc_->HelperRecord(index).lineKind)) continue;
    int found = 0;
    if (FindHelperId(index, found)) continue;
    if (GetOrCreateHelperId(index, true) < 1) return false;
  }
  return true;
}

bool ZeltStructureRows::WriteHelperValueRows() {
  if (structureDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kHelperVal, {}, true)) return false;
  const std::string table = db_.SqlTableName(zelt::kHelperVal);
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kHelperVal, columns);
  const std::string head =
      "INSERT INTO " + table + " (" + FormatColumnList(columns, "") + ") VALUES (?, ?, ?, ?)";
  for (int index = 0; index < structureDoc_->HelperCount(); ++index) {
    const ZeltHelperRecord helper = structureDoc_->HelperRecord(index);
    if (!IsNonForecastKind(helper.lineKind)) continue;
    const int id = GetOrCreateHelperId(index, true);
    // Periods are numbered in one running count. With 12 periods a year, a start in period 1 of
    // 2020 gives 12 * 2020 + 1 = 24241, and 24 values end at 24264. ReadHelpers turns the first
    // number back into year and period, so both formulas must change together.
    const int first = helper.periodsPerYear * helper.startYear + helper.startPeriod;
    const int last = first + static_cast<int>(helper.values.size()) - 1;
    const std::string where = " WHERE HelperId = " + std::to_string(id);
    // Read before the delete below, since afterwards the old last period could no longer be found.
    // Zero stands for no usable stored period.
    const int lastStored = QueryPeriodInCalendar(db_, "SELECT MAX(Abs_Period) FROM " + table + where, {},
                                                 "the last period of " + table)
                               .value_or(0);
    const std::string fromFirst = where + " AND Abs_Period >= " + std::to_string(first);
    // Rows from the first period on are replaced; only when they cannot be deleted are the
    // periods after the last stored one added to them.
    bool cleared = true;
    if (db_.QueryInt("SELECT COUNT(*) FROM " + table + fromFirst) > 0) {
      cleared = db_.ExecuteSql("DELETE FROM " + table + fromFirst, true);
    }
    // A helper lacking any of these four numbers has no calendar to place its values in, so none
    // are inserted.
    const bool calendar = helper.startYear != 0 && helper.startPeriod != 0 && helper.periodsPerYear != 0 &&
                          helper.periodsPerCycle != 0;
    if (!calendar) continue;
    // When the delete failed, stored rows reach at least `first`, so the loop starts after the
    // last of them and the index p - first stays at zero or above. With first 24241 and a last
    // stored period of 24250 it starts at 24251, with values[10].
    for (int p = (cleared || lastStored <= 0) ? first : lastStored + 1; p <= last; ++p) {
      const double value = helper.values[static_cast<std::size_t>(p - first)];
      const double factor = structureDoc_->HelperUnitFactor(index, p);
      // A missing value or factor must not be multiplied: -9999 times 0.5 would be stored as
      // -4999.5 and pass for a real value. A value of 120 with that factor is stored as 60.
      const double written = value == kMissing || factor == kMissing ? kMissing : value * factor;
      if (!db_.ExecuteSql(head, true,
                          {IntParam(id), IntParam(db_.ExportId()), IntParam(p), DoubleParam(written)})) {
        return false;
      }
    }
  }
  return true;
}

bool ZeltStructureRows::EnsureUnitsRows() {
  if (projectDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kUnits, {}, true)) return false;
  std::vector<std::string> names = projectDoc_->UnitsNames();
  for (const auto& name : structureDoc_->ConversionUnitsNames()) names.push_back(name);
  for (const auto& name : names) {
    // An id of zero or less means the name has no row, and the step stops before any factor could
    // refer to it.
    if (ZeltProjectRows::FindOrCreateUnitsId(db_.Document(), db_.Connection(), name, true) <= 0) return false;
  }
  return true;
}

// An id the document already holds is used as it is; EnsureItem is asked only when there is none.
int ZeltStructureRows::StructureItemId(int index) {
  const int id = itemsDoc_->ItemRecord(index).archiveItemId;
  return id > 0 ? id : db_.ItemRows().EnsureItem(index, true, true, false);
}

bool ZeltStructureRows::WriteConversionFactorRows() {
  if (projectDoc_ == nullptr || !EnsureUnitsRows() || !db_.Schema().CreateTable(zelt::kConversions, {}, true))
    return false;
  std::vector<int> unitsIds;
  // Needs the rows EnsureUnitsRows has just made. Entry u belongs to the project's units name u,
  // the same number that keys an item's conversionFactors.
  for (std::size_t u = 0; u < projectDoc_->UnitsNames().size(); ++u) {
    unitsIds.push_back(ZeltProjectRows::GetUnitsId(db_.Document(), db_.Connection(), static_cast<int>(u)));
  }
  const std::string table = db_.SqlTableName(zelt::kConversions);
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kConversions, columns);
  const std::string head =
      "INSERT INTO " + table + " (" + FormatColumnList(columns, "") + ") VALUES (?, ?, ?, ?)";
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    const ZeltItemAttributes attributes = structureDoc_->ItemAttributes(index);
    // Items passed over here keep the factors stored for them earlier, because the delete comes
    // after this test.
    if (!db_.ItemRows().ItemQualifies(index) || !attributes.hasAttributes) continue;
    const int id = StructureItemId(index);
    // The item's old factors stay when the delete is refused: new ones beside them would double.
    if (!db_.ExecuteSql("DELETE FROM " + table + " WHERE ItemId = ?", true, {IntParam(id)})) return false;
    for (std::size_t u = 0; u < unitsIds.size(); ++u) {
      const auto found = attributes.conversionFactors.find(static_cast<int>(u));
      // The first units are the base and always get 1.0, as do units the item has no entry for. An
      // entry that is itself missing gets no row: with three units and the entries 1 = 12 and 2 =
      // -9999, the rows are 1.0 and 12.
      const double factor = u == 0 || found == attributes.conversionFactors.end() ? 1.0 : found->second;
      if (factor == kMissing) continue;
      if (!db_.ExecuteSql(
              head, true,
              {IntParam(id), IntParam(db_.ExportId()), IntParam(unitsIds[u]), DoubleParam(factor)})) {
        return false;
      }
    }
  }
  return true;
}

bool ZeltStructureRows::EnsureFilterRows() {
  if (structureDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kFilters, {}, true)) return false;
  for (const auto& description : structureDoc_->FilterDescriptions()) {
    if (db_.ProjectRows().FindOrCreateFilterId(description) <= 0) return false;
  }
  return true;
}

bool ZeltStructureRows::WriteFilterEntries(int itemId, const std::vector<ZeltFilterEntry>& entries,
                                           const std::vector<int>& filterIds, bool itemEntries) {
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kFilterVal, columns);
  const std::string table = db_.SqlTableName(zelt::kFilterVal);
  const std::string head =
      "INSERT INTO " + table + " (" + FormatColumnList(columns, "") + ") VALUES (?, ?, ?, ?, ?)";
  // Old rows go even when every new entry is empty, so an item whose filters were cleared ends up
  // without filter rows.
  if (!db_.ExecuteSql("DELETE FROM " + table + " WHERE ItemId = ?", true, {IntParam(itemId)})) return false;
  bool result = true;
  // Entry k belongs to filterIds[k]; whatever the longer of the two lists has beyond the shorter
  // is left out.
  for (std::size_t k = 0; k < entries.size() && k < filterIds.size(); ++k) {
    const ZeltFilterEntry& entry = entries[k];
    // An item's entry that has only a code still gets a row, with an empty text and -9999 as its
    // number. For keyed entries the code is not looked at.
    const bool empty =
        entry.text.empty() && entry.number == kMissing && (!itemEntries || entry.code == kMissing);
    if (empty) continue;
    if (!db_.ExecuteSql(head, true,
                        {IntParam(itemId), IntParam(db_.ExportId()), IntParam(filterIds[k]), entry.text,
                         DoubleParam(entry.number)})) {
      // For a keyed series the remaining entries are still tried, and the failure shows in the
      // return value.
      result = false;
      if (itemEntries) return false;
    }
  }
  return result;
}

bool ZeltStructureRows::WriteFilterValueRows() {
  if (structureDoc_ == nullptr || !EnsureFilterRows() ||
      !db_.Schema().CreateTable(zelt::kFilterVal, {}, true))
    return false;
  // The descriptions are walked in the same order as in EnsureFilterRows, and this order ties each
  // id to its entry in WriteFilterEntries.
  std::vector<int> filterIds;
  for (const auto& description : structureDoc_->FilterDescriptions()) {
    filterIds.push_back(db_.ProjectRows().FindOrCreateFilterId(description));
  }
  bool result = true;
  // The first item that fails ends the loop and makes the whole method return false, whatever the
  // keyed series do afterwards.
  for (int index = 0; index < itemsDoc_->ItemCount() && result; ++index) {
    const ZeltItemAttributes attributes = structureDoc_->ItemAttributes(index);
    if (!db_.ItemRows().ItemQualifies(index) || !attributes.hasAttributes) continue;
    result = WriteFilterEntries(StructureItemId(index), attributes.filters, filterIds, true);
  }
  // Series known only by their keys: their failures are reported and do not stop the writer.
  for (const auto& record : structureDoc_->KeyedFilterValues()) {
    // A series for which no item id comes back is passed over without touching any filter row.
    const int id = db_.ItemRows().EnsureItemByKeys(record.keys, db_.ProjectRows().GetProjectId(), 2);
    if (id > 0) (void)WriteFilterEntries(id, record.filters, filterIds, false);
  }
  return result;
}

} // namespace vantrel::data
