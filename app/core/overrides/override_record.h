// OverrideRecord: one override of an item at a period and override row, as the items keep
// it, the imports bring it and the project database stores it.
//
// The item's per-period override mode keeps one record per period; the in-place rows keep
// one per period and override row. The project database reads and writes these records;
// where its rows hold more (the stored value, the project, hierarchy and origin a row
// belongs to), its row type carries those columns beside the record and converts at the
// database's edge. A missing number is -9999 (kMissingValue).
#pragma once

#include <string>

#include "app/core/items/formula_value.h"
#include "platform/time/ole_date.h"

namespace vantrel {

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
  std::string strUnits; // the units the override was entered in
  platform::OleDate created = platform::OleDate::Null();
  // The items' states (2 pending reset, 3 reset); of a stored row its status (0 not set,
  // 1 saved, 2 not saved yet, 3 delete pending, 4 soft delete pending, 5 baseline restored).
  int nState = 0;
  int nKind = 0; // 3 and 5 are bookkeeping rows that do not count as overrides
  bool bLock = false;
  unsigned char bFlag = 0;
  bool operator==(const OverrideRecord&) const = default;
};

} // namespace vantrel
