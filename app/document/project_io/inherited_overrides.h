// The planner's overrides turned into inherited overrides (command 2582), the statistical
// forecasts unlocked again in the default state (command 2645), and the check made when a
// project is loaded that the overrides it keeps agree with the project database.
#pragma once

#include "app/data/project_db/zelt_override_entry.h"

namespace vantrel {

class CScriptDoc;

// 2582: saves unsaved changes first (asked), then asks and moves the overrides.
void OnInheritOverrides(CScriptDoc& doc);
// Enabled once a forecast has been made.
bool OnUpdateInheritOverrides(const CScriptDoc& doc);
// Copies every item's adjusted forecast into its inherited overrides and removes the
// overrides, under a new export record and roadmap step (type 8). In the per-period mode the
// removed overrides are stored as restored baselines and the inherited overrides written;
// otherwise the project's in-process rows go. Outside the default state the statistical
// forecasts are locked. With `refresh` the navigator labels and the views are redrawn. False
// (with a message, nothing moved) when the database refused the record, the step or the
// delete of the in-process rows.
[[nodiscard]] bool MoveInPlaceOverridesToInherited(CScriptDoc& doc, bool refresh);
// 2645: in the default state the statistical forecasts are unlocked; elsewhere nothing.
void OnUnlockStatForecasts(CScriptDoc& doc);
bool OnUpdateUnlockStatForecasts(const CScriptDoc& doc);
// The overrides the document holds now, by main item index.
data::OverrideEntriesByItem CollectDocumentOverrides(const CScriptDoc& doc);
// Whether the document's overrides equal those the project database holds; on false the
// overrides are marked for export, so that the next save writes them.
bool CrossCheckOverrides(CScriptDoc& doc);

} // namespace vantrel
