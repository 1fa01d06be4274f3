// The override rows the project database reads and writes: one override of an item at a
// period and grid row with the columns its row keeps, and one listed step of the override
// audit trail (the roadmap).
#pragma once

#include <map>
#include <string>

#include "app/core/overrides/override_record.h"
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

// One override as the project database reads or writes it: the override record, and the
// columns a stored row keeps beside it: the value stored when the row was read, the units,
// project, hierarchy and origin it belongs to and the project's title; and for an import,
// whether the row clears the stored override instead of setting one and where it came from.
// A new row is row 0, locked and without a creation time, as the readers expect.
struct OverrideEntry : OverrideRecord {
  OverrideEntry() {
    nRow = 0;
    created = platform::OleDate::Invalid(); // UTC
    bLock = true;
  }
  // The row that stores the record; its own columns start empty.
  explicit OverrideEntry(const OverrideRecord& record) : OverrideRecord(record) {}

  double storedValue = kMissingOverrideValue;
  std::string projectTitle;
  int projectId = 0;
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
