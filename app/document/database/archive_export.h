// The export pass that writes the document's pending changes to the project database, and
// the helpers it is built from. The pass itself is ExportItemsToArchive.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace vantrel {
class CScriptDoc;
class ProjectDatabase;
} // namespace vantrel

namespace vantrel::project_file {

// The export origin: the project's last origin less the holdout, as (year, period).
struct ExportOrigin {
  int year = 0;
  int period = 0;
  int stepNumber = 0; // periods per year x year + period
};

// c = P x Y + Q - H - 1; year c / P, period c mod P + 1 (P = 1: year c, period 1). A
// project without a calendar (P below 1) has the step number 0.
ExportOrigin ComputeExportOrigin(int periodsPerYear, int year, int period, int holdout);

// Saves that take longer than this play the asterisk sound when interactive.
inline constexpr std::chrono::milliseconds kLongSave{10999};
bool IsLongSave(std::chrono::milliseconds elapsed);

// Runs one write of the export (true when it succeeded). A failure goes into the document's
// message list: the export to each table the database names as failed, or else the step.
[[nodiscard]] bool RunExportStep(CScriptDoc& doc, ProjectDatabase& database, const std::string& stepText,
                                 const std::function<bool()>& write);

} // namespace vantrel::project_file

namespace vantrel {

// Works off the pending-export flags in one pass; false when a step failed (each failure
// is in the message list and its flag stays), `changed` tells whether any step ran. `full`
// adds the series data. Without a connected database nothing runs and nothing fails.
[[nodiscard]] bool ExportItemsToArchive(CScriptDoc& doc, bool full, bool& changed);

// The save a change of hierarchy or units makes whatever state the project is in: pending
// items and modifiers, each under an export of its own at the current origin, so that the
// rows the change takes away from the items are in the database to come back from. False
// when a write failed (the message list names it, the flag stays).
[[nodiscard]] bool SaveNewItemsAndModifiers(CScriptDoc& doc);

// Whether the item's trained machine-learning model goes into the project database: an
// included end item or group whose model is machine learning with a trained set, or, with
// ExpTryMachLearn on, one on expert selection.
bool CarriesMLModelDescription(const CScriptDoc& doc, int index);

// The items that carry one; an expert-selection item whose selection is not a trained
// machine-learning model has its stored dump emptied, so that none is kept for it.
std::vector<int> CollectMLModelDescriptionItems(CScriptDoc& doc);

// The export pass of a save: false when the database connection check fails or a step
// of the pass failed.
[[nodiscard]] bool SaveToArchive(CScriptDoc& doc, bool silent);

} // namespace vantrel
