/*
 * Holds the separate steps that align an existing child's definition with its parent around a new
 * read of the parent's data. Some change the child at once, by removing rows and types or flagging
 * rows as the parent's. Others work in pairs, where the first call keeps helper series, baseline
 * sources or the view in a value and the second puts it back. What is kept goes by name or path
 * where rows are concerned, because removals and the new read can shift indexes.
 */
#include "app/document/exports/child_projects/child_update_steps.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/rows/row_set_maintenance.h"
#include "app/document/document/script_doc.h"
#include "app/document/forecast/baseline_sources.h"
#include "app/document/imports/side_data/helper_sources.h"
#include "app/document/navigation/document_navigator.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Selects helper series of explanatory variables; the explanatory row table is chosen by
// kRowExplanatory in the list below.
constexpr int kExplanatoryKind = 12;
constexpr std::array<const char*, 3> kModifierTypes = {"LOWER", "UPPER", "LEADTIME"};
constexpr std::array<int, 3> kSideDataRowKinds = {kRowUnits, kRowExternal, kRowExplanatory};

// These two rows are the child's copies of its parent's forecasts, so the parent has no need to
// have rows of these names. Without this test they could be deleted as rows the child alone has.
bool IsParentRowName(const std::string& name) {
  return platform::EqualsNoCase(name, platform::GetResourceString(platform::kIdsRowParentFinalForecast)) ||
         platform::EqualsNoCase(name, platform::GetResourceString(platform::kIdsRowParentBaselineForecast));
}

bool ParentHasExternalCode(const CScriptDoc& parent, const std::string& code) {
  const std::vector<ExtType>& rows = parent.ProjectSettings().Rows(kRowExternal).rows;
  return std::any_of(rows.begin(), rows.end(),
                     [&code](const ExtType& row) { return platform::EqualsNoCase(row.name, code); });
}

// The named helpers of the kind with their series, by their one-name path.
void AddHelperRecords(const CScriptDoc& doc, int kind, const std::map<KeyPath, InputItemRecord>* skip,
                      std::map<KeyPath, InputItemRecord>& out) {
  std::map<std::string, int> names;
  GetHelperNameMap(doc, names, kind);
  for (const auto& [name, index] : names) {
    const KeyPath path{name};
    // Skipped names are those already taken from the other document, which therefore has
    // precedence; their series are not even read.
    if (skip != nullptr && skip->contains(path)) continue;
    const CItem* helper = doc.HelperItems().GetItemAt(index);
    if (helper == nullptr) continue;
    InputItemRecord record;
    helper->GetSeriesData(record, true, false);
    record.nKind = kind;
    record.strSource = doc.Location().Title();
    out[path] = std::move(record);
  }
}

} // namespace

bool DeleteExternalRowType(CScriptDoc& doc, const std::string& code) {
  // The code must be in the table before removal starts, so an unknown code changes nothing and
  // returns false.
  if (doc.ProjectSettings().Rows(kRowExternal).IndexOfCode(code) < 0) return false;
  RemoveExternalRow(doc, code);
  return true;
}

int DeleteChildOnlyExternalRows(const CScriptDoc& parent, CScriptDoc& child) {
  // Codes are gathered first and deleted afterwards, since deleting changes the very table this
  // loop walks through. They are copied as strings for the same reason.
  std::vector<std::string> childOnly;
  for (const ExtType& row : child.ProjectSettings().Rows(kRowExternal).rows) {
    if (!IsParentRowName(row.name) && !ParentHasExternalCode(parent, row.name)) childOnly.push_back(row.name);
  }
  int removed = 0;
  for (const std::string& code : childOnly) removed += DeleteExternalRowType(child, code) ? 1 : 0;
  return removed;
}

int MarkParentRowsReserved(const CScriptDoc& parent, CScriptDoc& child) {
  // The three tables' codes go into one lower-case set, so a match may cross tables: a parent
  // explanatory row "Price" also flags a child external row "PRICE".
  std::set<std::string> codes;
  for (const int kind : kSideDataRowKinds) {
    for (const ExtType& row : parent.ProjectSettings().Rows(kind).rows)
      codes.insert(platform::ToLowerText(row.name));
  }
  int flagged = 0;
  for (const int kind : kSideDataRowKinds) {
    for (ExtType& row : child.ProjectSettings().Rows(kind).rows) {
      // Rows already reserved are passed over, so a second call with unchanged tables returns 0.
      if (row.Reserved || !codes.contains(platform::ToLowerText(row.name))) continue;
      row.Reserved = true;
      ++flagged;
    }
  }
  return flagged;
}

HelperRecordsByKind CollectChildHelperRecords(const CScriptDoc& parent, const CScriptDoc& child) {
  HelperRecordsByKind records;
  for (const int kind : {kLineHelper, kExplanatoryKind}) {
    std::map<KeyPath, InputItemRecord>& ofKind = records[kind];
    AddHelperRecords(parent, kind, nullptr, ofKind);
    std::map<KeyPath, InputItemRecord> childOnly;
    AddHelperRecords(child, kind, &ofKind, childOnly);
    // The child's records were collected with the parent's names skipped, so no keys collide and
    // merge moves every one of them. For parent {A, B} and child {B, C} the result is A and B from
    // the parent and C from the child.
    ofKind.merge(childOnly);
  }
  return records;
}

int ApplyChildHelperRecords(CScriptDoc& child, HelperRecordsByKind& records) {
  int count = 0;
  for (auto& [kind, ofKind] : records) {
    if (ofKind.empty()) continue;
    UpdateHelpers(child, kind, ofKind, {}, true);
    // Counts the records handed over, not the helpers whose data changed. A kind without records
    // is passed over above, so UpdateHelpers is not called with an empty map.
    count += static_cast<int>(ofKind.size());
  }
  return count;
}

// The name can be an ancillary type, a definition name or both, so both places are tried and
// either one makes the result true. An ancillary type also leaves the list of types received from
// the parent.
bool RemoveAncillaryType(CScriptDoc& doc, const std::string& name) {
  bool removed = false;
  if (doc.Definition().RemoveAncillaryType(name)) {
    doc.Collaboration().DropParentAncillaryType(name);
    removed = true;
  }
  // Imported definitions keep their values per item in the order of the definition names.
  if (const std::optional<std::size_t> removedColumn = doc.Definition().RemoveDefinitionName(name)) {
    const std::size_t column = *removedColumn;
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      CItem* item = doc.GetItem(i);
      // Values are matched to names by position, so the column must leave each item along with the
      // name. Removing column 1 from {5, 7, 9} gives {5, 9}; otherwise 7 would be read under the
      // next name. An item with a shorter vector has nothing there to erase.
      if (item != nullptr && column < item->definitionValues.size())
        item->definitionValues.erase(item->definitionValues.begin() + static_cast<std::ptrdiff_t>(column));
    }
    // The saved read state holds the same columns and has to lose this one too, to stay in step
    // with the items.
    doc.ReadState().EraseSavedDefinitionColumn(column);
    removed = true;
  }
  if (removed) doc.SetModified(true);
  return removed;
}

int DropParentModifierTypes(const CScriptDoc& parent, CScriptDoc& child) {
  int removed = 0;
  for (const char* name : kModifierTypes) {
    const ProjectDefinition& given = parent.Definition();
    // The parent may hold the type as a definition name or as an ancillary type; either counts.
    // Types the parent lacks stay in the child.
    const bool imported = given.HasDefinitionName(name) ||
                          std::ranges::find(given.AncillaryTypes(), name) != given.AncillaryTypes().end();
    if (imported && RemoveAncillaryType(child, name)) ++removed;
  }
  return removed;
}

std::map<KeyPath, std::string> KeepBaselineSources(CScriptDoc& child) {
  std::map<KeyPath, std::string> sources;
  for (int i = 0; i < child.GetMainItemCount(); ++i) {
    const CItem* item = child.GetItem(i);
    // Kind 0 means no baseline row is assigned; such items get no entry, so the restore leaves
    // them alone.
    if (item == nullptr || item->nBaselineRowKind == 0) continue;
    const ExtType row = GetExtType(child, item->nBaselineRowKind, item->nBaselineRowIndex);
    // The name is kept rather than the kind and index, as the index may denote another row once
    // rows have been removed. A row that no longer resolves to a name is not kept.
    if (!row.name.empty()) sources[item->GetLevelKeys()] = row.name;
  }
  return sources;
}

int RestoreBaselineSources(CScriptDoc& child, const std::map<KeyPath, std::string>& sources) {
  return sources.empty() ? 0 : ApplyBaselineAssignments(child, sources);
}

// Must run before the child's data are read again, while the navigator and selected row still show
// what the planner had.
ChildViewState KeepChildViewState(CScriptDoc& child) {
  ChildViewState state;
  state.navigatorKept = SaveNavigatorState(child, state.navigator);
  state.selectedRow = GetSelectedRowType(child);
  return state;
}

void RestoreChildViewState(CScriptDoc& child, const ChildViewState& state) {
  // Restored ahead of the navigator test, so the selected row comes back even when no navigator
  // state could be kept.
  SetSelectedRowType(child, state.selectedRow);
  if (!state.navigatorKept) return;
  const int active = RestoreNavigatorState(child, state.navigator);
  // A negative index means the former active item was not found again, and the document's present
  // active item is left as it is.
  if (active >= 0) child.AssignActiveIndex(active);
}

} // namespace vantrel
