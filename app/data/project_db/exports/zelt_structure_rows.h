// ZeltStructureRows: the structure rows of a project database: the helper series and their
// values, the units rows with the items' conversion factors, and the attribute filters with
// their values.
//
// Helpers are found by name among the project's helper rows (the smallest id when two
// share a name); deletes take the helper's values first, then its row.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace vantrel::data {

class CZeltDb;
struct ZeltFilterEntry;
class ZeltItemsDocument;
class ZeltProjectDocument;
class ZeltStructureDocument;

class ZeltStructureRows {
 public:
  explicit ZeltStructureRows(CZeltDb& db);
  ZeltStructureRows(const ZeltStructureRows&) = delete;
  ZeltStructureRows& operator=(const ZeltStructureRows&) = delete;

  // ---- helper rows ----
  bool FindHelperId(int index, int& helperId);
  int GetOrCreateHelperId(int index, bool create);
  [[nodiscard]] bool InsertHelperRow(int index, int helperId);
  [[nodiscard]] bool DeleteHelper(int index);
  [[nodiscard]] bool DeleteSelectedHelpers(const std::set<std::string>& names);
  // Helpers of kinds 2 and 9 to 12. Their values from the first period on are replaced, so
  // the same helper exported twice gives the same rows.
  [[nodiscard]] bool InsertHelperRows();
  [[nodiscard]] bool WriteHelperValueRows();

  // ---- units, conversion factors and filter values ----
  bool EnsureUnitsRows();
  // Conversion and filter rows are replaced per item under the current export record.
  [[nodiscard]] bool WriteConversionFactorRows();
  bool EnsureFilterRows();
  [[nodiscard]] bool WriteFilterValueRows();

 private:
  [[nodiscard]] bool DeleteHelperRows(int helperId);
  // The archive id of an end item for its structure rows, made when it has none.
  int StructureItemId(int index);
  // Replaces the item's filter rows. Entries of a document item carry a code and stop at
  // the first failure; keyed entries have none and report failures only.
  [[nodiscard]] bool WriteFilterEntries(int itemId, const std::vector<ZeltFilterEntry>& entries,
                                        const std::vector<int>& filterIds, bool itemEntries);

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltStructureDocument* structureDoc_;
};

} // namespace vantrel::data
