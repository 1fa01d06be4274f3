/*
 * Picks the row types chosen for the output and decides what a cell of such a row shows.
 * RowTypeFactsAt gathers the facts from the project, the item and the computed values, and
 * ClassifyRowTypeCell judges by those facts alone. Its checks run in order and the first match
 * wins, so moving one changes cells that meet several.
 */
#include "app/document/output/numeric_output_row_types.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/row_kinds.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/row_definitions.h"

namespace vantrel {

namespace {

constexpr double kMissing = -9999.0;

} // namespace

RowDefinitionTable KeptRowTypes(const CScriptDoc& doc, const std::set<std::string>& names) {
  RowDefinitionTable kept;
  if (names.empty()) return kept;
  for (RowDefinition& type : ToAllRowDefinitions(doc.ProjectSettings()))
    if (names.contains(type.name)) kept.push_back(std::move(type));
  return kept;
}

RowTypeCellKind ClassifyRowTypeCell(const RowTypeCellFacts& f) {
  if (!f.identityOrder && !f.anyOrder) return RowTypeCellKind::NotApplicable;
  if (f.excluded) return RowTypeCellKind::Placeholder;
  // For a type at level 2, an item at level 1 is not applicable unless shown above, and one at
  // level 3 gets a placeholder unless shown below. A negative type level turns both checks off.
  if (f.typeLevel >= 0 && f.itemLevel < f.typeLevel && !f.shownAbove) return RowTypeCellKind::NotApplicable;
  if ((f.typeLevel >= 0 && f.itemLevel > f.typeLevel && !f.shownBelow) || (f.calculated && !f.hasCell))
    return RowTypeCellKind::Placeholder;
  // Numbered override rows are settled here, before the item's end is looked at, so a value beyond
  // that end still shows.
  if (f.overrideCount) return f.value != kMissing ? RowTypeCellKind::Value : RowTypeCellKind::Placeholder;
  if (f.withinItemEnd && f.value != kMissing) return RowTypeCellKind::Value;
  return f.calculated && f.withinItemEnd ? RowTypeCellKind::Error : RowTypeCellKind::Empty;
}

RowTypeCellFacts RowTypeFactsAt(CScriptDoc& doc, int index, const RowDefinition& type,
                                const std::map<int, double>& values, int period, int itemEnd) {
  const CItem* item = doc.GetItem(index);
  RowTypeCellFacts facts;
  facts.identityOrder = doc.ProjectSettings().IsIdentityAttributeMap();
  facts.anyOrder = type.anyOrder;
  facts.excluded = item == nullptr || item->bInactive;
  facts.typeLevel = type.HierLevel;
  facts.itemLevel = doc.GetMainItemCount() > 0 ? doc.MainHierarchy().GetDepth(index) : 0;
  facts.shownAbove = type.Aggregable;
  facts.shownBelow = type.Disaggregate;
  facts.calculated = type.kind == kRowKindCalculated;
  if (facts.calculated && item != nullptr) {
    const auto& rows = item->calculatedRows.Read();
    const auto cells = rows.find(type.index);
    // Records that a cell exists, whatever it holds: a calculated cell that exists without a value
    // is classified as an error, a nonexistent one as a placeholder.
    facts.hasCell = cells != rows.end() && cells->second.contains(period);
  }
  facts.overrideCount = type.kind == kRowKindOverride && type.OverrideRow > 0;
  facts.withinItemEnd = period <= itemEnd;
  if (const auto found = values.find(period); found != values.end()) facts.value = found->second;
  return facts;
}

} // namespace vantrel
