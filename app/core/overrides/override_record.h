// OverrideRecord: one override of an item at a period and override row, as the items keep
// it, the imports bring it and the project database stores it.
//
// The item's per-period override mode keeps one record per period; the in-place rows keep
// one per period and override row. The project database reads and writes these records;
// where its rows hold more (the stored value, the project, hierarchy and origin a row
// belongs to), its row type carries those columns beside the record and converts at the
// database's edge. A missing number is -9999 (kMissingValue).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/core/values/formula_value.h"
#include "platform/time/ole_date.h"

namespace vantrel {

// A small copy of a record's value, lock, time and user: what the recalculation and the
// merge of another project's rows compare.
struct OverrideSnapshot {
  int nItem = -1;
  int nPeriod = -1;
  double dValue = kMissingValue;
  bool bLock = false;
  platform::OleDate created = platform::OleDate(0.0);
  std::string strUser;
  bool operator==(const OverrideSnapshot&) const = default;
};

// Rows: -1 baseline, 0 inherited overrides, 1 .. N override rows, N + 1 period lock.
struct OverrideRecord {
  int nItem = -1; // main item index
  int nRow = -1;
  int nPeriod = 0;                  // absolute period
  double dValue = kMissingValue;    // the override value
  double dValue2 = kMissingValue;   // the second value (the value the second text gives; the adjustment)
  double dBase = kMissingValue;     // the base it was made against
  double dAdjusted = kMissingValue; // the item's adjusted forecast when the record was stored
  std::string strText1;             // first text: the override as entered (formula or number)
  std::string strText2;             // second text: the pending (not yet applied) entry
  std::string strComment;
  std::string strUser;
  std::string strUnits;             // the units the override was entered in
  double dPrevious = kMissingValue; // the override's value before this change, as stored
  int nUnitsId = 0;                 // UnitsId of the units it was entered in
  int nUnitsIndex = -1;             // the project's units index of the value; -1: the units shown
  int hierarchyId = 0;              // HierarchyId of the hierarchy in force when it was made
  int originPeriod = 0;             // the forecast origin (absolute period) when it was made
  std::string strSource;            // where it came from (an imported file's name)
  std::string strHierarchy;         // the hierarchy's level numbers joined by "-" (1-2-3)
  platform::OleDate created = platform::OleDate::Null();
  // The items' states (2 pending reset, 3 reset); of a stored row its status (0 not set,
  // 1 saved, 2 not saved yet, 3 delete pending, 4 soft delete pending, 5 baseline restored).
  int nState = 0;
  int nKind = 0; // 3 and 5 are bookkeeping rows that do not count as overrides
  bool bLock = false;
  unsigned char bFlag = 0;
  bool operator==(const OverrideRecord&) const = default;

  OverrideSnapshot ToSnapshot() const;
  // The text of the record's status (OverrideStatusText).
  std::string GetStatusText() const;
  // Sets the value and its formula (FormatOverrideFormula) and marks the record not saved
  // (status 2); a missing value only empties the formula.
  void SetValue(double value);
};

// The text of a stored record's status: 0 "Uninitialized", 1 saved, 2 not saved, 3 "Delete
// pending", 4 "Soft delete pending", 5 baseline restored; empty for any other code.
std::string OverrideStatusText(int status);

// A record made from a snapshot: its value and formula, time, user, lock and item, with
// status 0 and no base.
OverrideRecord OverrideRecordFromSnapshot(const OverrideSnapshot& snapshot);

// The formula text of a number: "=" and the number with at most ten decimals in the user's
// decimal character (the formula engine's), trailing zeros and a trailing decimal character
// dropped ("=3", "=12.5"), so equal overrides made from numbers compare equal as texts.
std::string FormatOverrideFormula(double value);

} // namespace vantrel
