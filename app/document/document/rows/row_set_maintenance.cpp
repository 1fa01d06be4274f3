/*
 * Carries each change of the row catalogue through to the places that depend on it. A removal
 * changes the catalogue first, then the main items' values, the numbering and the views' row
 * names, and writes the remaining rows to the database last. The order and copy functions move
 * settings between the catalogue and other tables. The visibility checks depend on whether
 * AttributeMaps is still in its identity order.
 */
#include "app/document/document/rows/row_set_maintenance.h"

#include <algorithm>

#include "app/core/items/item.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// {0, 1, 2} is the identity and {1, 0, 2} is not; an empty order counts as the identity.
bool IsIdentityOrder(const std::vector<int>& order) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] != static_cast<int>(i)) return false;
  }
  return true;
}

void ForgetInViews(CScriptDoc& doc, const std::set<std::string>& names) {
  for (auto& [kind, slot] : doc.ProjectSettings().views) {
    for (const std::string& name : names) slot.rowNames.erase(name);
  }
}

// The stored rows of the kind become the catalogue's: the values of the rows that went go
// with them. The catalogue stays changed when the database refuses; the message says so.
void StoreRemainingRows(CScriptDoc& doc, int rowKind, int dataKind) {
  ProjectDatabase& database = doc.Database();
  if (!database.Connection().IsConnected()) return;
  if (!database.Items().WriteExternalTypes(dataKind, doc.ProjectSettings().Rows(rowKind).rows))
    doc.AddMessage("Warning - the removed rows' values could not be deleted from the project database.");
}

template <typename Change>
void ForEachMainItem(CScriptDoc& doc, Change change) {
  ItemCollection& items = doc.MainItems();
  for (int i = 0; i < items.GetItemCount(); ++i) {
    if (CItem* item = items.GetItemAt(i)) change(*item);
  }
}

void RemoveWholeSet(CScriptDoc& doc, int rowKind, int dataKind, OnFirstUse<RowValueMap> CItem::*values) {
  ExtTypeTable& set = doc.ProjectSettings().Rows(rowKind);
  // Taken before Clear, because ForgetInViews still needs the names once the set is empty.
  const std::set<std::string> names = set.GetCodeSet();
  set.Clear();
  ForEachMainItem(doc, [values](CItem& item) { (item.*values).Reset(); });
  RenumberRowTypes(doc);
  ForgetInViews(doc, names);
  RefreshRowTypes(doc);
  StoreRemainingRows(doc, rowKind, dataKind);
}

} // namespace

std::set<std::string> GetDisplayedRowNames(const CScriptDoc& doc) {
  std::set<std::string> names;
  const bool identity = IsIdentityOrder(doc.ProjectSettings().AttributeMaps);
  for (const ExtType& row : GetAllRowTypes(doc)) {
    if (row.Display <= 0) continue;
    // Outside the identity order, a row whose shownAtThisLevel is 0 passes only if it is
    // converted, or if it is calculated and of a kind that IsShownAtLevel judges by the external
    // rows.
    const bool shown = identity || row.IsConverted() ||
                       (IsShownAtLevel(doc, row) && (row.shownAtThisLevel != 0 || row.IsCalculated()));
    if (shown) names.insert(row.GetDisplayName());
  }
  return names;
}

void RemoveAllExternalRows(CScriptDoc& doc) {
  RemoveWholeSet(doc, kRowExternal, CScriptDoc::kDataKindExternal, &CItem::externalRows);
}

void RemoveAllExplanatoryRows(CScriptDoc& doc) {
  RemoveWholeSet(doc, kRowExplanatory, CScriptDoc::kDataKindExplanatory, &CItem::explanatoryRows);
}

void RemoveExternalRow(CScriptDoc& doc, const std::string& name) {
  ExtTypeTable& set = doc.ProjectSettings().Rows(kRowExternal);
  const int index = set.IndexOfCode(name);
  if (index < 0) return;
  set.rows.erase(set.rows.begin() + index);
  // The items hold these values by the row's position in the catalogue, so both must keep the same
  // order and the index found before the erase serves here too.
  ForEachMainItem(doc, [index](CItem& item) { item.RemoveExternalRow(index); });
  RenumberRowTypes(doc);
  ForgetInViews(doc, {name});
  RefreshRowTypes(doc);
  StoreRemainingRows(doc, kRowExternal, CScriptDoc::kDataKindExternal);
  doc.SetModified(true);
}

void SyncRowOrder(CScriptDoc& doc) {
  ExtTypeTable rows = GetOverrideViewRowTypes(doc, false);
  if (!doc.Database().Connection().IsConnected()) {
    // Without a connection, a kind absent from the override view is filled in from the catalogue
    // before the sort, so its rows get their order too. The check for empty keeps rows already
    // there from being added twice.
    for (int kind : {kRowPreviousForecast, kRowLeadTimeForecast}) {
      if (rows.SelectKind(kind).empty()) rows.Append(doc.ProjectSettings().Rows(kind));
    }
  }
  rows.Sort();
  for (const ExtType& row : rows) {
    if (row.IsOverride()) continue;
    // The lookup gives a const pointer to the catalogue's own row; the cast lets the order be
    // written in place. Rows the catalogue lacks are passed over, and no other setting changes.
    if (ExtType* stored = const_cast<ExtType*>(doc.ProjectSettings().GetRowSettings(row)))
      stored->Order = row.Order;
  }
  RefreshRowTypes(doc);
}

void RefreshFromCatalogue(const CScriptDoc& doc, ExtTypeTable& table) {
  for (ExtType& row : table.rows) {
    // Unnamed and unset rows stay as they are, as does a row the catalogue does not know.
    if (row.name.empty() || row.IsUnset()) continue;
    if (const ExtType* stored = doc.ProjectSettings().GetRowSettings(row)) row = *stored;
  }
}

void CopyConvertedRowDefs(CScriptDoc& doc, const ExtTypeTable& table) {
  ExtTypeTable& converted = doc.ProjectSettings().Rows(kRowUnits);
  for (ExtType& row : converted.rows) {
    // The whole row is assigned, name included, so "Kg" matched by "KG" takes the latter spelling.
    if (const ExtType* source = table.FindByNameNoCase(row.name)) row = *source;
  }
  converted.Renumber();
}

// Kinds 3, 4, 14 and 16 ignore their own flag: they are hidden until a forecast is made, then
// shown in the identity order, and in another order only if no external row is hidden at this
// level. With no external rows that last test passes.
bool IsShownAtLevel(const CScriptDoc& doc, const ExtType& row) {
  const int kind = row.kind;
  if (kind != 3 && kind != 4 && kind != 14 && kind != 16) return row.shownAtThisLevel != 0;
  if (doc.GetProjectState() < kStateForecastMade) return false;
  if (IsIdentityOrder(doc.ProjectSettings().AttributeMaps)) return true;
  const std::vector<ExtType>& external = doc.ProjectSettings().Rows(kRowExternal).rows;
  return std::all_of(external.begin(), external.end(),
                     [](const ExtType& other) { return other.shownAtThisLevel != 0; });
}

void SetReservedAtDeepestLevel(const CScriptDoc& doc, ExtType& row) {
  // Levels count from 0, so a project with 3 levels has its deepest at 2.
  const int deepest = GetLevelCount(doc) - 1;
  row.ForecastEquivalent = 1;
  row.shownAtThisLevel = 1;
  row.OrigHierLevel = deepest;
  row.SetHierLevel(deepest, doc.HierarchyEditing().ShownLevel());
  row.Reserved = true;
}

bool IsCalcRowComputed(const CScriptDoc& doc, const ExtType& row) {
  return row.Display > 0 || doc.Options().CalcHiddenRows != 0;
}

} // namespace vantrel
