// Writing a child project from its parent: the child's items take the parent's history,
// side data, shared modifiers and forecast snapshots, the child forecasts, takes the
// parent's final and baseline forecasts as its two parent rows and is saved zipped through
// the ordinary save.
// The child is worked on in a second, private document that is never shown and is closed
// again on every path.
#pragma once

#include <string>

#include "app/document/document/collaboration_sets.h"

namespace vantrel {

class CScriptDoc;

// What became of one child project.
enum class ChildSaveResult {
  Saved = 0,          // created or brought up to date and saved
  NotSaved = 1,       // the save left the child modified, or its forecast run was cancelled
  FileMissing = 2,    // the child file does not exist
  CannotOpen = 3,     // the child file exists but cannot be opened
  NoData = 4,         // no history of the set's items could be handed to the child
  NoMatchingItems = 5 // the set has no keys, or none names an item of the parent
};

// Brings the child project of the set up to date with the parent (`create` false), or makes
// a new one (`create` true): the set's path then gives the child's name (a full path its
// base name), made a valid file name in the parent's child-projects folder; an existing file
// is replaced only when the planner picks it in the save dialog. The parent shows its
// default units while a child is made and its own units again afterwards. The set's item
// count, path and time stamps follow the outcome, a new set joins the parent's list; results
// 2 and 3 are for the caller to report.
ChildSaveResult SaveChildProjects(CScriptDoc& parent, ProjCollabSet& set, bool create);

// The two rows a child keeps of its parent's forecasts ("Parent Final Forecast" and "Parent
// Baseline Forecast"), made when missing; their values for each child end item become the
// parent item's adjusted forecast and baseline over its forecast periods. The number of
// child items given values.
int CopyParentRowsToChild(CScriptDoc& parent, CScriptDoc& child);

} // namespace vantrel
