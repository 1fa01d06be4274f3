// What the Options command must do after OK, worked out from the options before and after
// the property sheet: no GUI, so the rules are tested headless and the handler only acts.
#pragma once

#include "app/core/settings/inival.h"

namespace vantrel {

// The six change watchers: each compares its fields of the edited options with the kept
// copy byte for byte.
struct OptionsWatcherChanges {
  bool fileGroup = false;  // the hierarchy changes shape
  bool data = false;       // the data must be read again
  bool forecast = false;   // the forecasts must be made again
  bool overrides = false;  // override mode or the number of override rows
  bool zeroDemand = false; // the navigator must be rebuilt
  bool integer = false;    // the integer forecasts must be recomputed
};
OptionsWatcherChanges CompareOptionWatchers(const _inivalex& kept, const _inivalex& edited);

// Everything besides the two options records that the decisions read.
struct OptionsDecisionContext {
  int projectState = 0;            // 0 empty .. 4 forecast with in-place overrides
  bool dataRead = false;           // project state 2 or more with main items
  bool hasProjectSources = false;  // the project lists data sources
  bool folderChanged = false;      // input, projects or output folder
  bool outlierViewChanged = false; // outlier view settings or outlier record
  bool paretoAttributeChanged = false;
  bool itemStatusesChanged = false;
  bool forecastsLocked = false;
  int collaborationType = 0; // 1 collaboration child project
};

enum class OptionsFollowUp {
  Unchanged,      // nothing changed: refresh the ribbon only
  ViewsOnly,      // forecasts locked: update the views, nothing else
  NoFollowUp,     // a collaboration child whose forecasts are not locked
  ResetHierarchy, // the file-group option changed: back to state 1 (or 0) and disconnect
  Apply,          // the remaining flags say what to do
};

struct OptionsDecision {
  OptionsWatcherChanges watchers;
  OptionsFollowUp followUp = OptionsFollowUp::Unchanged;
  bool reread = false;             // R: read the data again
  bool reforecast = false;         // F: make the forecasts again
  bool warnBeforeApplying = false; // a forecast exists and F: ask before going on
  bool convertOverrides = false;   // OverrideMode or OverrideMode83 changed
  bool overrideRowsChanged = false;
  bool rebuildNavigator = false; // N
  // The zero-demand threshold or whether it discontinues changed: after the forecast the
  // discontinue periods and the overrides of discontinued items follow.
  bool discontinueRuleChanged = false;
  bool genericDatesChanged = false; // the standard period texts change, with or without data
  bool recomputeIntegers = false;   // I
  bool mappingModeChanged = false;  // ProdMappingMode changed with data read
  bool refreshTimeFence = false;
  bool rebuildPeriodLabels = false;
  bool refreshPareto = false;
  bool scopingChanged = false;
  bool preferredLevelChanged = false; // P
  int stateAfterReset = -1;           // ResetHierarchy: 1 with sources, else 0
  bool closeInputConnection = false;  // R outside the database data modes 5 and 13
  bool showOverrideView = false;      // OverrideMode83 changed and a forecast exists
};

// The decisions of OK in the Options sheet (the warning before applying included).
OptionsDecision DecideOptionsFollowUps(const _inivalex& kept, const _inivalex& edited,
                                       const OptionsDecisionContext& context);

// A re-read with the new options failed: the kept options come back, the project drops to
// state 1 and the data is read again with the kept options. Returns the state to set.
int RollBackFailedReread(const _inivalex& kept, _inivalex& options);

} // namespace vantrel
