// The override view's row changes: names checked against every row of the project, numbered
// override rows inserted and deleted with their stored in-place rows renumbered in the
// project database first (a refused renumbering changes nothing), rows renamed and hidden,
// calculated and blank rows added.
#include "app/document/editing/override_rows.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/override_deletion.h"
#include "app/document/editing/row_rename.h"
#include "platform/strings/override_row_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Fetched anew on each call, so names and labels are compared in the language of the loaded
// resource strings.
std::string Text(int id) { return platform::GetResourceString(id); }

// Text of nothing but blanks comes back empty, which callers treat as no name at all. Blanks
// inside the text stay.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Adds the rows' names in upper case, so that a later lookup ignores case. A blank row adds an
// empty string whatever its name holds.
void AddUpperNames(const ExtTypeTable& rows, std::set<std::string>& names) {
  for (const ExtType& row : rows.rows)
    names.insert(row.kind == kRowBlank ? std::string() : platform::ToUpperText(row.name));
}

// The custom labels from the index on move up one (a row was inserted there).
void InsertOverrideRowLabel(_inivalex& options, int index) {
  // A map's keys cannot be changed in place, so the labels move into a new map. With index 1,
  // labels 0, 1 and 2 end up at 0, 2 and 3, which leaves the inserted row at 1 without a custom
  // label.
  std::map<int, std::string> moved;
  for (auto& [at, label] : options.OverrideLabels) moved.emplace(at >= index ? at + 1 : at, std::move(label));
  options.OverrideLabels = std::move(moved);
}

// Every row of the override-editor set at its position: index and display order.
void NumberOverrideSet(ExtTypeTable& set) {
  // Runs after each insertion or erasure in the set, because both numbers must match the row's
  // place in the vector again.
  for (std::size_t i = 0; i < set.size(); ++i) {
    set.rows[i].index = static_cast<int>(i);
    set.rows[i].Order = static_cast<int>(i);
  }
  set.NumberOverrideRows();
}

// With n = 3 the numbered rows are grid rows 4 to 6, and when the collaboration row is on, row 6
// belongs to it. The child project's row has no fixed place and is known by its name instead.
bool IsOwnedOverrideRow(const CScriptDoc& doc, int row) {
  const int n = GetFixedOverrideRowCount(doc.Options());
  if (row < 4 || row > n + 3) return false;
  if (doc.Options().InclOverrideCollabRow != 0 && row == n + 3) return false;
  const ExtType* type = FindRowType(doc, kOverrideGrid, row);
  // A row the row map does not list still counts as owned, since nothing marks it as reserved.
  return type == nullptr || (type->IsNumberedOverride() && !type->Reserved &&
                             !platform::EqualsNoCase(type->name, Text(platform::kIdsRowChildProject)));
}

// After the set changed: the row map, the formula names and the stored settings follow.
void FinishRowChange(CScriptDoc& doc) {
  // Comes last in every change of the rows, once the stored set, the options and the labels agree,
  // because what follows is derived from them.
  RefreshRowTypes(doc);
  doc.RefreshRowTokens();
  ProjectDatabase& database = doc.Database();
  // Both are marked before the write is tried, so that without a connection the change still waits
  // for a later export.
  database.Exports().SetPending(PendingExport::ProjectSettings);
  database.Exports().SetPending(PendingExport::ExternalTypes);
  // The row types go to the project database at once, under their own step keyed by the
  // forecast origin; a refusal keeps them pending for the next export and says so.
  if (database.Connection().IsConnected() &&
      !(database.Exports().AddExport(GetForecastOriginPeriod(doc), "Exporting external types") &&
        database.Exports().ExportExternalTypes()))
    ReportRefusedDatabaseWrite(doc, "the external row types");
  // The document counts as modified even when the database refused the row types, since the change
  // in memory stands.
  doc.SetModified(true);
}

// Takes the override number (grid row less 3), not the grid row. Callers run it before they touch
// the set, the options or the labels, so on false they can simply return with nothing to undo.
bool RenumberStoredRows(CScriptDoc& doc, int number, bool inserted) {
  if (doc.Database().Overrides().RenumberInPlaceOverrideRows(number, inserted).has_value()) return true;
  doc.AddMessage(
      "The stored override rows could not be renumbered: the project database refused the change, "
      "so the override rows are unchanged.");
  doc.ShowMessages();
  return false;
}

} // namespace

// Gathers every name in use in upper case and looks the new one up. A row's own present name is
// among them, so a caller that renames has to deal with the unchanged name first.
bool IsRowNameAvailable(CScriptDoc& doc, const std::string& name) {
  // Must come before the lookup: an empty name stands for a blank row, of which there may be
  // several.
  if (name.empty()) return false;
  std::set<std::string> taken;
  AddUpperNames(GetRowTypesByCategory(doc, 0, kRowTreeAll), taken);
  AddUpperNames(GetRowTypesByCategory(doc, 3, kRowTreeAll), taken);
  // Rows the override view may not list at the moment keep their names too.
  AddUpperNames(doc.ProjectSettings().Rows(kRowOverride), taken);
  // The names come from the stored settings here, not from what a view shows, so a hidden row
  // still blocks its name.
  AddUpperNames(doc.ProjectSettings().Rows(kRowCalculated), taken);
  // The fixed rows' labels and the formulas' row keywords ("{FORECAST}") are the program's.
  for (int row = 1; row <= GetFixedOverrideRowCount(doc.Options()) + 5; ++row)
    taken.insert(platform::ToUpperText(GetRowLabel(doc, kOverrideGrid, row)));
  // The outer braces are cut off, so "{FORECAST}" with its 10 characters gives the 8 of
  // "FORECAST". Tokens of two characters or fewer hold no keyword, and the size test also keeps
  // the subtraction from wrapping around.
  for (const std::string& token : doc.RowKeywordTokens()) {
    if (token.size() > 2) taken.insert(platform::ToUpperText(token.substr(1, token.size() - 2)));
  }
  // The name is reserved both as the resource text gives it and in fixed English, so it stays
  // taken whatever language is loaded.
  taken.insert(platform::ToUpperText(Text(platform::kIdsExcelCollaboration)));
  taken.insert("EXCEL COLLABORATION");
  return !taken.contains(platform::ToUpperText(name));
}

// The first reason found wins: characters, then length, then uniqueness. An empty name passes the
// first two and is refused with the caller's uniqueness message.
std::string RowNameRefusal(CScriptDoc& doc, const std::string& name, int uniqueMessageId) {
  if (name.find_first_of("{}\";'") != std::string::npos) return Text(platform::kIdsRowNameBadCharacters);
  // The size counts bytes, so a name in a multi-byte encoding reaches the limit with fewer
  // characters. A size of 255 passes and 256 is refused.
  if (name.size() > kMaxRowNameLength)
    return app::FillFormatMarkers(Text(platform::kIdsRowNameTooLong), {std::to_string(kMaxRowNameLength)});
  if (!IsRowNameAvailable(doc, name)) return Text(uniqueMessageId);
  return {};
}

// With 5 fixed rows, the collaboration row on and a child project row, 3 are left. Deletion relies
// on this count to keep the last owned row.
int OwnedOverrideRowCount(const CScriptDoc& doc) {
  int owned = GetFixedOverrideRowCount(doc.Options());
  if (doc.Options().InclOverrideCollabRow != 0) --owned;
  if (doc.ProjectSettings().HasChildProjectRow()) --owned;
  return owned;
}

// With n = 3, rows 2 and 3 give 4, rows 4 and 5 give 5 and 6, row 6 gives 6 and row 7 gives 7.
// With n = 0, row 4 still gives 4, so a first row can be added.
int OverrideRowInsertPosition(const _inivalex& options, int row) {
  const int n = GetFixedOverrideRowCount(options);
  if (options.OverrideMode83 != 0) return 0;
  if (row == 2 || row == 3) return 4;
  if (row >= 4 && row <= n + 2) return row + 1;
  if (row == n + 3 && n > 0) return row;
  if (row == n + 4) return n + 4;
  return 0;
}

std::string NextOverrideRowName(const _inivalex& options, const std::vector<std::string>& labels) {
  (void)options;
  const std::string format = Text(platform::kIdsRowOverrideNumbered);
  int highest = 0;
  // Each candidate label is built from the resource text and compared, so no number has to be
  // parsed out of a translated label. The loop runs on after a match because the highest k counts:
  // labels 1 and 3 give 4, not the gap at 2, and no match gives 1.
  for (int k = 1; k <= 99; ++k) {
    const std::string label = app::FillFormatMarkers(format, {std::to_string(k)});
    if (std::any_of(labels.begin(), labels.end(), [&label](const std::string& text) {
          return platform::EqualsNoCase(Trimmed(text), label);
        }))
      highest = k;
  }
  return app::FillFormatMarkers(format, {std::to_string(highest + 1)});
}

// One position serves four numberings. Grid position 5 is override number 2, index 4 in the set
// and label index 1.
bool InsertOverrideRow(CScriptDoc& doc, int position, const std::string& name) {
  const int n = GetFixedOverrideRowCount(doc.Options());
  ExtTypeTable& set = doc.ProjectSettings().Rows(kRowOverride);
  // A position one past the set's last row appends. Anything further would put the insertion
  // iterator outside the vector, so it is refused.
  if (doc.Options().OverrideMode83 != 0 || position < 4 || position > n + 4 ||
      static_cast<std::size_t>(position - 1) > set.size())
    return false;
  const int number = position - 3;
  // The only step that can refuse, so it comes before every change in memory.
  if (!RenumberStoredRows(doc, number, true)) return false;
  ExtType row = MakeRowType(kRowOverride);
  row.OverrideRow = number;
  row.ShowRowTotal = 0;
  row.Display = 1;
  row.Precision = doc.Options().Decimals;
  row.backgroundColour = DefaultRowColour(kRowOverride, number);
  row.SetName(name);
  set.rows.insert(set.rows.begin() + (position - 1), row);
  NumberOverrideSet(set);
  // The catalogue rows keep their place after the override rows.
  for (const ExtType& shown : doc.OverrideEditing().RowMap().sortedRowTypes.rows) {
    // NumberOverrideSet has already placed the override rows, which now take one more place, so
    // just the other rows move down. A negative Order is left as it is.
    if (shown.IsOverride()) continue;
    if (ExtType* stored = doc.ProjectSettings().GetRowSettings(shown);
        stored != nullptr && stored->Order >= 0)
      ++stored->Order;
  }
  ++doc.Options().OverrideRows;
  InsertOverrideRowLabel(doc.Options(), position - 4);
  FinishRowChange(doc);
  return true;
}

// Counts over every item of the main hierarchy, and grid row 4 asks for override number 1. A
// negative result from the count is given as 0.
int CountOverrideRowRecords(CScriptDoc& doc, int row) {
  std::vector<int> items;
  for (int i = 0; i < doc.MainHierarchy().Count(); ++i) items.push_back(i);
  if (items.empty()) return 0;
  return std::max(0, CountItemsOverrides(doc, items, {row - 3}));
}

bool DeleteOverrideRow(CScriptDoc& doc, int row) {
  const int n = GetFixedOverrideRowCount(doc.Options());
  ExtTypeTable& set = doc.ProjectSettings().Rows(kRowOverride);
  // Refuses to delete the last owned row, so the project keeps at least one. The size test guards
  // the erasure at row - 1.
  if (doc.Options().OverrideMode83 != 0 || OwnedOverrideRowCount(doc) <= 1 || !IsOwnedOverrideRow(doc, row) ||
      static_cast<std::size_t>(row) > set.size())
    return false;
  // As with insertion, the database goes first and a refusal leaves set, count and labels
  // untouched.
  if (!RenumberStoredRows(doc, row - 3, false)) return false;
  set.rows.erase(set.rows.begin() + (row - 1));
  NumberOverrideSet(set);
  if (row == n + 3 && doc.Options().InclOverrideCollabRow != 0) doc.Options().InclOverrideCollabRow = 0;
  --doc.Options().OverrideRows;
  // Labels count from 0 at grid row 4, so deleting row 5 removes label 1.
  doc.Options().RemoveOverrideRowLabel(row - 4);
  FinishRowChange(doc);
  return true;
}

bool RenameOverrideViewRow(CScriptDoc& doc, int grid, int row, const std::string& name,
                           std::string& message) {
  const ExtType* type = FindRowType(doc, grid, row);
  const bool overrideRow = grid == kOverrideGrid && type != nullptr && type->IsNumberedOverride();
  const bool calculated = grid == kCatalogueRowGrid && type != nullptr && type->IsCalculated();
  // Without a type both flags are false, so the function returns before Reserved is read.
  if ((!overrideRow && !calculated) || type->Reserved) return false;
  const std::string trimmed = Trimmed(name);
  // Has to precede the refusal check, which would find the unchanged name taken by this very row.
  // A change of case alone is not caught here and goes through the check.
  if (trimmed == type->name) return true;
  message = RowNameRefusal(doc, trimmed, platform::kIdsEnterUniqueName);
  if (!message.empty()) return false;
  const ExtTypeTable& set = doc.ProjectSettings().Rows(type->kind);
  // The type was found through the row map, while the rename works on the stored set, so the row's
  // index there is looked up by name.
  const int index = set.IndexOfCode(type->name);
  if (index < 0 || !RenameRowType(doc, type->kind, index, trimmed)) return false;
  if (calculated) {
    // Views list their rows by name, so the old name is exchanged wherever it is listed. A view
    // that did not list the row does not gain it.
    for (auto& [kind, slot] : doc.ProjectSettings().views) {
      if (slot.rowNames.erase(type->name) > 0) slot.rowNames.insert(trimmed);
    }
    RenumberRowTypes(doc);
  } else if (auto label = doc.Options().OverrideLabels.find(row - 4);
             label != doc.Options().OverrideLabels.end()) {
    // Just an existing custom label follows the rename. Without one, none is made.
    label->second = trimmed;
  }
  FinishRowChange(doc);
  return true;
}

// Clears the display flag alone, so the row keeps its definition and its name stays taken.
bool HideRowType(CScriptDoc& doc, const ExtType& row) {
  ExtType* stored = doc.ProjectSettings().GetRowSettings(row);
  if (stored == nullptr) return false;
  stored->Display = 0;
  doc.SetModified(true);
  RefreshRowTypes(doc);
  return true;
}

// Goes by the number of rows, not by their names, so the offer may already be in use.
// AddCalculatedRow checks it like any typed name.
std::string DefaultCalculatedRowName(const CScriptDoc& doc) {
  const std::size_t count = doc.ProjectSettings().Rows(kRowCalculated).size();
  return app::FillFormatMarkers(Text(platform::kIdsCalcRowDefaultName), {std::to_string(count + 1)});
}

bool AddCalculatedRow(CScriptDoc& doc, const std::string& name, bool itemSpecific, int level,
                      std::string& message) {
  const std::string trimmed = Trimmed(name);
  ExtType row;
  // Blank rows skip the name check, since they may repeat.
  if (trimmed.empty()) {
    row = doc.OverrideEditing().RowMap().sortedRowTypes.MakeBlankType();
    row.Display = 1;
  } else {
    message = RowNameRefusal(doc, trimmed, platform::kIdsExternalNamesNotUnique);
    if (!message.empty()) return false;
    row = MakeRowType(kRowCalculated);
    row.Aggregable = 1;
    row.Display = 1;
    row.Export = 0;
    row.ForecastEquivalent = 0;
    row.OrigHierLevel = row.HierLevel = level;
    // An item-specific row has no single level, so HierLevel becomes -1 while OrigHierLevel keeps
    // the level passed in. It is neither disaggregated nor totalled.
    if (itemSpecific) {
      row.CalcRowScope = true;
      row.HierLevel = -1;
      row.Disaggregate = false;
      row.ShowRowTotal = 0;
    }
    row.SetName(trimmed);
  }
  doc.ProjectSettings().Rows(row.kind).AddType(row);
  if (row.kind == kRowCalculated) {
    RenumberRowTypes(doc);
    doc.Database().Exports().SetPending(PendingExport::CalculatedGlobalFormulae);
  }
  // The override view shows rows by name, so the new name is entered in its slot, which is made
  // first if missing.
  GetOrInsertViewSlot(doc.ProjectSettings().views, 3).rowNames.insert(row.name);
  FinishRowChange(doc);
  return true;
}

} // namespace vantrel
