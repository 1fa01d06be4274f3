// ZeltCalcRows: the archive of the project's calculated rows. Per forecast origin it keeps
// the formula of every calculated row per forecast period (ZELT_Calc_Glob_Def), the values
// the items computed from them (ZELT_Calc_Glob_Val) and the entries of item-specific rows
// (ZELT_Calc_Item_Def); it reads the entries back into the items, renames a stored row type
// and rewrites the row references in the project's pending override formulae.
//
// A row of the document and a stored type belong together by name (of two stored types of
// one name the larger id); only this project's types, definitions and entries are read or
// changed, the archive may hold other projects beside it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/project_db/document/zelt_export_document.h"

namespace vantrel::data {

class CZeltDb;

// The row kind of calculated rows in ZeltExportDocument::ItemRowValues.
inline constexpr int kCalculatedRowKind = 4;
class ZeltItemsDocument;
class ZeltProjectDocument;
class ZeltRunDocument;

class ZeltCalcRows {
 public:
  explicit ZeltCalcRows(CZeltDb& db);
  ZeltCalcRows(const ZeltCalcRows&) = delete;
  ZeltCalcRows& operator=(const ZeltCalcRows&) = delete;

  // The calculated global values and the item-specific entries of the current origin, under
  // the current export (one is opened when there is none). True only when both were
  // written; the pending flag of the area is set to the opposite.
  [[nodiscard]] bool ExportCalcRowFormulae();

  // The formula of every calculated row with a stored type for each forecast period of the
  // current origin: updated where a definition exists, inserted where none does, deleted
  // with its values where the row has no formula for the period any more. Each change is
  // logged. Runs inside the caller's transaction (or one of its own when none is open).
  [[nodiscard]] bool ExportCalcGlobDefinitions();
  // Replaces the project's stored values at the current origin by the computed values of the
  // items, written only where a definition of the row's type exists for the period. A value
  // that is not a finite number is stored as missing (-9999). Delete and inserts are one
  // transaction (or part of the caller's); false, rolled back, on failure.
  [[nodiscard]] bool WriteCalcGlobValues(const std::set<int>& items);

  // The item-specific entries of the current origin, one transaction per row: the row's
  // entries at this origin are replaced by the items'. An entry with an empty formula is
  // stored with the value -9999. Items without an item row get one first. The first failure
  // rolls back that row's transaction and ends the writing (earlier rows stay).
  [[nodiscard]] bool WriteItemCalcRows();
  // The project's item-specific entries of the origin for the document's item-specific rows:
  // level keys ("NULL" for a blank key) -> row number -> period -> entry. False when the
  // tables lack their columns or the query fails.
  using EntriesByPath = std::map<std::vector<std::string>, ZeltCalcEntries>;
  bool ReadItemCalcRows(int origin, EntriesByPath& entries);
  // The entries of the origin copied into the document's forecastable items (items the
  // document lacks are skipped); the read's result.
  bool LoadItemCalcRows(int origin);
  // The same for the latest origin at which the project stored entries: the number of
  // entries copied, 0 when there is none.
  int LoadLatestItemCalcRows();

  // Renames the project's stored calculated row type; true, nothing changed, when the
  // project has none of that name. Own transaction; false, rolled back, on failure.
  [[nodiscard]] bool RenameCalcGlobType(const std::string& oldName, const std::string& newName);
  // Replaces every occurrence of the token by the new one in the formulae of the project's
  // pending overrides. Own transaction; false, rolled back, on failure.
  bool ReplaceOverrideFormulaToken(const std::string& oldToken, const std::string& newToken);

  // The project's stored calculated row types: name -> id (of two of one name, the larger).
  bool ReadProjectTypes(std::map<std::string, int>& ids);

 private:
  [[nodiscard]] bool WriteRowDefinitions(const ZeltCalcRowDefinition& row, int typeId, int origin);
  [[nodiscard]] bool WriteRowEntries(int typeId, int row, const std::vector<int>& items, int origin);
  int EntriesOrigin();

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltExportDocument* exportDoc_;
};

} // namespace vantrel::data
