// An in-place override row as the override tests store it: the period, grid row, formula,
// value and comment, made by the planner on 5 January 2024.
#pragma once

#include <string>

#include "app/data/project_db/document/zelt_override_records.h"
#include "platform/time/ole_date.h"

namespace vantrel::testing {

inline data::OverrideEntry OverrideRowEntry(int period, int row, const std::string& formula, double value,
                                            const std::string& comment = {}) {
  data::OverrideEntry entry;
  entry.nPeriod = period;
  entry.nRow = row;
  entry.strText1 = formula;
  entry.dValue = value;
  entry.strComment = comment;
  entry.strUser = "planner";
  entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  return entry;
}

} // namespace vantrel::testing
