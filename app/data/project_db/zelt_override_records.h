// The override records the project database reads and writes: one override of an item at a
// period and grid row, and one listed step of the override audit trail (the roadmap).
#pragma once

#include <map>
#include <string>

#include "platform/time/ole_date.h"

namespace vantrel::data {

inline constexpr double kMissingOverrideValue = -9999.0;

// Override statuses of committed rows.
inline constexpr int kOverrideUninitialised = 0;
inline constexpr int kOverrideSaved = 1;
inline constexpr int kOverrideNotSaved = 2;
inline constexpr int kOverrideDeletePending = 3;
inline constexpr int kOverrideSoftDeletePending = 4;
inline constexpr int kOverrideBaselineRestored = 5;

// One override as read from or written to a database. Rows: -1 baseline, 0 inherited
// overrides, 1 .. N override rows, N + 1 period lock. A missing number is -9999.
struct OverrideEntry {
  int period = 0; // absolute period
  int row = 0;
  int itemIndex = -1;
  int status = kOverrideUninitialised;
  std::string formula;
  double baseValue = kMissingOverrideValue;
  double value = kMissingOverrideValue;
  double storedValue = kMissingOverrideValue;
  double adjustment = kMissingOverrideValue;
  std::string unitsName;
  int hierarchyId = 0;
  int originPeriod = 0;
  platform::OleDate created = platform::OleDate::Invalid(); // UTC
  std::string comment;
  std::string projectTitle;
  std::string user;
  int projectId = 0;
  bool locked = true;
  // Imports: the entry deletes the stored override instead of setting one; where it came from.
  bool clear = false;
  std::string sourceName;
};

// One listed roadmap step with the counts and times of its override rows.
struct RoadmapStep {
  platform::OleDate firstTime = platform::OleDate::Invalid();
  platform::OleDate lastTime = platform::OleDate::Invalid();
  int overrideCount = 0;
  int stepNumber = 0; // position among consecutive listed steps of one origin, from 1
  int hierarchyId = -1;
  int unitsId = -1;
  int originPeriod = -1; // Abs_Period_Orig
  int projectId = -1;
  int stepId = -1;
  int stepType = 0;
  std::map<int, int> countsByStatus;
};

} // namespace vantrel::data
