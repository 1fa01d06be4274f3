/*
 * Switches the units in which a project shows its values. The requests by name and by index differ
 * in how they refuse and whether they ask first, but both look for end items without a factor and
 * then pass to ChangeUnits. That function sets UnitsIndex, the state the whole change turns on,
 * and gets the roadmap step recorded before it aggregates the history again and locks the
 * statistical forecasts. A refused roadmap step puts the index and the lock flag back, so the
 * order of those calls matters.
 */
#include "app/document/editing/units_change.h"

#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kStepUnitsChanged = 3;
constexpr int kIdsDefaultUnits = 33429;
constexpr int kIdsUnitsLockWarning83 = 37359;
constexpr int kIdsUnitsLockWarning = 37358;
constexpr int kIdsItemsWithoutUnits = 34583;
constexpr std::size_t kNamedItems = 10; // the message names this many items, then counts the rest

// The item is dereferenced without a test, so the caller must already know that the index has one.
std::string ItemName(const CScriptDoc& doc, int index) {
  const CItem* item = doc.GetItem(index);
  return item->line.szName;
}

} // namespace

int AddUnitsType(CScriptDoc& doc, const std::string& name, bool asBase) {
  if (const int existing = doc.ProjectSettings().FindUnits(name); existing >= 0) return existing;
  std::vector<ExtType>& units = doc.ProjectSettings().Rows(kRowUnits).rows;
  ExtType entry;
  entry.kind = kRowUnits;
  entry.name = name;
  // The base entry is replaced in place, so the other entries keep their indexes: "Each", "Case"
  // becomes "Default", "Case" when "Default" is asked for as base. An empty list falls through to
  // the append, which gives index 0 as well.
  if (asBase && !units.empty()) {
    entry.index = 0;
    units[0] = entry;
    return 0;
  }
  entry.index = static_cast<int>(units.size());
  units.push_back(entry);
  return entry.index;
}

int AddDefaultUnitsType(CScriptDoc& doc) {
  return AddUnitsType(doc, platform::LoadResourceString(kIdsDefaultUnits).value_or("Default"), true);
}

void SelectDefaultUnits(CScriptDoc& doc) {
  // The fallback name must match the one in AddDefaultUnitsType, or an entry added there would not
  // be found here when the string table has no text.
  const int index =
      doc.ProjectSettings().FindUnits(platform::LoadResourceString(kIdsDefaultUnits).value_or("Default"));
  // Just the index moves: there is no factor check, aggregation or roadmap step as in ChangeUnits.
  doc.ProjectSettings().UnitsIndex = index < 0 ? 0 : index;
}

std::string WhyUnitsUnavailable(const CScriptDoc& doc, int unitsIndex) {
  std::vector<std::string> missing;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    // Groups, inactive items and excluded items do not block a change of units.
    if (item == nullptr || !item->IsDefinedEndItem() || item->bInactive || item->nExclusion != 0) continue;
    if (!item->HasUnitFactor(unitsIndex)) missing.push_back(ItemName(doc, i));
  }
  if (missing.empty()) return {};
  std::string names;
  for (std::size_t k = 0; k < missing.size() && k < kNamedItems; ++k)
    names += (k == 0 ? "" : ", ") + missing[k];
  // With 12 items missing a factor the text lists ten and ends in " and 2 more"; with exactly ten
  // there is no tail.
  if (missing.size() > kNamedItems) names += " and " + std::to_string(missing.size() - kNamedItems) + " more";
  const std::string lead = platform::LoadResourceString(kIdsItemsWithoutUnits)
                               .value_or("Not every item has a conversion factor to these units");
  return lead + ": " + names + ".";
}

bool SetUnitsByName(CScriptDoc& doc, const std::string& name) {
  const int index = doc.ProjectSettings().FindUnits(name);
  if (index < 0) {
    doc.AddMessage("Error - the units \"" + name + "\" are not defined in this project.");
    return false;
  }
  if (const std::string why = WhyUnitsUnavailable(doc, index); !why.empty()) {
    doc.AddMessage("Error - the values cannot be shown in \"" + name + "\": " + why);
    return false;
  }
  // Units that are already current give false without a message, so false alone does not mean an
  // error.
  if (index == doc.ProjectSettings().UnitsIndex) return false;
  return ChangeUnits(doc, index) == StructureChange::Changed;
}

void OnChangeUnits(CScriptDoc& doc, int unitsIndex) {
  if (unitsIndex == doc.ProjectSettings().UnitsIndex) return;
  const int count = static_cast<int>(doc.ProjectSettings().Rows(kRowUnits).rows.size());
  // Index 0 passes even when the list is empty, because the base units need no entry. With three
  // entries 0 to 2 pass; with none, 1 is refused.
  if (unitsIndex < 0 || (unitsIndex > 0 && unitsIndex >= count)) {
    doc.ReportError("The units were not changed: the project has no units entry " +
                    std::to_string(unitsIndex) + ".");
    return;
  }
  if (const std::string why = WhyUnitsUnavailable(doc, unitsIndex); !why.empty()) {
    doc.ReportError(why);
    return;
  }
  // Asked after the checks, so nobody confirms a change that would then be refused.
  if (!ConfirmLock(doc, false, {kIdsUnitsLockWarning83, kIdsUnitsLockWarning, "Changing the display units"}))
    return;
  ChangeUnits(doc, unitsIndex);
}

// Neither the index nor the factors are checked here; a caller has to do that first, as the two
// functions above do.
StructureChange ChangeUnits(CScriptDoc& doc, int unitsIndex) {
  // Comes before any change, so a dialog that stays open leaves the units untouched.
  if (!doc.Services().dataSourcesUi->CloseProductMappingDialog()) return StructureChange::WindowClosed;
  doc.Views().ClearActiveItemCaches();
  SaveBeforeLeavingDefaultState(doc);
  // Both values are read before the index moves, because the failure branch below restores them.
  const int unitsBefore = doc.ProjectSettings().UnitsIndex;
  const int lockedBefore = doc.HierarchyEditing().ForecastsLockedFlag();
  doc.ProjectSettings().UnitsIndex = unitsIndex;
  doc.Log("Changing units to " + doc.ProjectSettings().GetUnitsName(unitsIndex));
  if (!SaveNewItemsAndModifiers(doc))
    doc.AddMessage("Warning - the new items or modifiers could not be saved to the project database");
  // The roadmap first: a database that cannot follow leaves the units as they were.
  if (!FollowRoadmap(doc, kStepUnitsChanged, "Units changed")) {
    // The history is aggregated after this branch, so there are no converted sums to turn back.
    doc.ProjectSettings().UnitsIndex = unitsBefore;
    doc.HierarchyEditing().RestoreForecastsLockedFlag(lockedBefore);
    doc.ReportError("The units were not changed: the project database could not record the change.");
    return StructureChange::Failed;
  }
  CItemHierarchy& tree = doc.MainHierarchy();
  tree.AggregateSeries(kSeriesHistory, false, true);
  // The new units stand; overrides the database would not delete fail a batch run.
  if (!LockStatisticalForecasts(doc)) doc.RunSession().RecordRefusedJobStep();
  // The export is tried only while factors are pending, and a failure gives a warning without
  // undoing the new units.
  if (doc.Database().Exports().IsPending(PendingExport::ConversionFactors) &&
      !doc.Database().Exports().Export(PendingExport::ConversionFactors, {}))
    doc.AddMessage("Warning - the conversion factors could not be written to the project database");
  doc.SetModified(true);
  if (doc.Services().frame) doc.Services().frame->RefreshUnits();
  FinishStructureChange(doc);
  return StructureChange::Changed;
}

} // namespace vantrel
