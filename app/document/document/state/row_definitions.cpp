/*
 * Builds row definitions afresh from the settings record's row lists on each request; the by-name
 * search runs over the joined table, which is put together from the per-kind tables. Fixed rows
 * are kept outside those lists, so no table or search here yields them.
 */
#include "app/document/document/state/row_definitions.h"

#include "app/document/document/state/project_settings_record.h"
#include "platform/text/text_case.h"

namespace vantrel {

RowDefinition ToRowDefinition(const ExtType& type, int index) {
  RowDefinition row;
  row.kind = type.kind;
  row.name = type.name;
  row.index = index;
  // A stored code is kept as written; only the fallback is upper-cased, so a row named Sales
  // without a code gets {SALES}.
  row.reference = type.BracedCode.empty() ? platform::ToUpperText("{" + type.name + "}") : type.BracedCode;
  row.OverrideRow = type.OverrideRow;
  row.Converts = type.Converts;
  row.Disaggregate = type.Disaggregate;
  row.Aggregable = type.Aggregable != 0;
  row.Display = type.Display > 0;
  row.shownAtLevel = type.shownAtThisLevel != 0;
  row.CalcRowScope = type.CalcRowScope;
  row.Reserved = type.Reserved;
  row.HierLevel = type.HierLevel;
  row.OriginOffset = type.OriginOffset;
  row.ArrIndex = type.ArrIndex;
  for (const auto& [period, cell] : type.formulas) row.formulas[period] = cell.text;
  return row;
}

RowDefinitionTable ToRowDefinitions(const ProjectSettingsRecord& settings, int kind) {
  RowDefinitionTable rows;
  const auto found = settings.RowLists().find(kind);
  if (found == settings.RowLists().end()) return rows;
  const std::vector<ExtType>& types = found->second.rows;
  rows.reserve(types.size());
  for (std::size_t i = 0; i < types.size(); ++i)
    rows.push_back(ToRowDefinition(types[i], static_cast<int>(i)));
  return rows;
}

RowDefinitionTable ToAllRowDefinitions(const ProjectSettingsRecord& settings) {
  RowDefinitionTable rows;
  for (const auto& [kind, list] : settings.RowLists()) {
    RowDefinitionTable ofKind = ToRowDefinitions(settings, kind);
    // Each index still counts from 0 within its kind, so it is not a position in this joined
    // table.
    rows.insert(rows.end(), ofKind.begin(), ofKind.end());
  }
  return rows;
}

std::optional<RowDefinition> FindRowDefinitionByName(const ProjectSettingsRecord& settings,
                                                     std::string_view name) {
  // The match is case-sensitive; among equal names the lowest kind wins, because the map is walked
  // in key order.
  for (RowDefinition& type : ToAllRowDefinitions(settings))
    if (type.name == name) return std::move(type);
  return std::nullopt;
}

} // namespace vantrel
