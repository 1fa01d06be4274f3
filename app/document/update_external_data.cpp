// Updating external data or explanatory variables from the sources of their slot: read
// every source, check every incoming row name, and only then replace the kind's rows,
// carrying over what the user had set on rows that still exist.
#include <algorithm>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

using platform::GetResourceString;
using platform::ToUpperText;

// Another project named as a source: its data come in through the project imports.
bool IsProjectFile(const DataSourceDef& source) {
  if (source.IsODBC || source.Path.size() < 6) return false;
  const std::string upper = ToUpperText(source.Path);
  return upper.ends_with(".VTZIP") || upper.ends_with(".VTPROJ");
}

bool IsInvalidExplanatoryName(const std::string& name, const std::vector<std::string>& helpers) {
  if (name.find_first_of("[]{}") != std::string::npos) return true;
  const std::string upper = ToUpperText(name);
  return std::any_of(helpers.begin(), helpers.end(),
                     [&](const std::string& helper) { return ToUpperText(helper) == upper; });
}

std::string ClashText(const std::string& name) {
  return GetResourceString(platform::kIdsExternalNamesNotUnique) + " (" + name + ")";
}

} // namespace

bool CScriptDoc::UpdateExternalDataFromSources(int dataKind, const std::vector<DataSourceDef>& sources,
                                               bool keepExplanatoryTypes,
                                               const SideDataSourceReader& reader) {
  const bool explanatory = dataKind == kDataKindExplanatory;
  const int rowKind = explanatory ? kRowExplanatory : kRowExternal;
  RowList& rows = projectSettings.Rows(rowKind);
  const std::vector<ExtType> oldTypes = rows.rows;
  const int rowTypeCount = static_cast<int>(GetAllRowTypes().size());
  // Read every source first: nothing of the project changes while reading.
  app::InputRecordMap records;
  std::string sourceName;
  for (const DataSourceDef& source : sources) {
    if (!source.Active || IsProjectFile(source) || source.ImportMark) continue;
    std::string name;
    if (!reader || !reader(dataKind, source, records, name)) {
      std::string text = GetResourceString(platform::kIdsSourceCannotBeOpened);
      if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, source.Path);
      AddMessage(std::move(text));
      continue;
    }
    if (source.IsODBC) sourceName = name;
  }
  // Check every incoming name before anything is removed: a clash with a row of another
  // kind leaves the project's rows (and their stored values) as they are.
  const std::size_t levels = static_cast<std::size_t>(std::max(0, GetLevelCount()));
  std::set<std::string> incoming;
  for (const auto& [key, record] : records) {
    if (key.size() > levels) incoming.insert(key[levels]);
  }
  if (explanatory) {
    bool invalid = false;
    for (const std::string& name : incoming) {
      if (!IsInvalidExplanatoryName(name, Helpers)) continue;
      AddMessage(ClashText(name));
      invalid = true;
    }
    if (invalid) {
      records.clear();
      incoming.clear();
    }
  }
  std::set<std::string> upperIncoming;
  for (const std::string& name : incoming) upperIncoming.insert(ToUpperText(name));
  bool clash = false;
  for (const ExtType& row : GetAllRowTypes()) {
    if (row.kind == rowKind || upperIncoming.count(ToUpperText(row.name)) == 0) continue;
    AddMessage(ClashText(row.name));
    clash = true;
  }
  if (clash) return false;
  modified = true;
  if (!explanatory || !keepExplanatoryTypes) rows.rows.clear();
  ImportExternalData(dataKind, records, sourceName, false);
  // Carry the user's settings over to rows of the same name (any case) and level.
  int nextOrder = rowTypeCount;
  for (ExtType& row : rows.rows) {
    const auto old = std::find_if(oldTypes.begin(), oldTypes.end(), [&](const ExtType& candidate) {
      return ToUpperText(candidate.name) == ToUpperText(row.name) &&
             candidate.OrigHierLevel == row.OrigHierLevel;
    });
    const int index = row.index;
    if (old != oldTypes.end()) {
      row = *old;
      row.index = index;
    } else {
      row.Order = nextOrder++;
      if (activeBookmarkMatches) row.Display = 0; // a new row does not change a saved layout
    }
    row.UpdateBracedCode();
  }
  Database().SetPending(PendingExport::ExternalTypes);
  Database().SetPending(PendingExport::ExternalData);
  Database().SetPending(PendingExport::CalculatedGlobalFormulae);
  if (explanatory) Database().SetPending(PendingExport::ExplanatoryVariables);
  RefreshRowTokens();
  return true;
}

} // namespace vantrel
