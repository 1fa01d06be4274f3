// Reading planners' override workbooks: the grid layout (one override per row: keys, date,
// row, value or formula, comment, lock) and the wide layout (one row per item and override
// row, one column per forecast period), into entries by key path. Only entries inside the
// forecast horizon reach the caller; the others are reported, as are refused rows.
//
// The sheet readers carry no cell notes (neither the workbook comments nor the legacy note
// records are read into the cell table), so a wide-layout entry keeps the row's Comment
// cell as its comment.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/data/periods/period_label_style.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "platform/time/ole_date.h"

namespace vantrel::app {

class CSheetTable;

// What a read needs of the project; the document fills it.
struct OverrideReadContext {
  int levelCount = 0;   // key columns
  int overrideRows = 0; // override rows per item
  bool adjustmentMode = false;
  bool singleRowMode = false;
  bool detailedWarnings = false; // the option for detailed warnings or the debug mode
  int periodsPerYear = 12;
  PeriodLabelStyle labelStyle; // the project's, for the period labels the cells hold
  std::string nullToken;       // the project's NullOutputToken: a key that reads it becomes "NULL"
  // Upper-cased names of the override view's rows -> their position (row = position - 3).
  std::map<std::string, int> rowNames;
  // Period labels of the project -> absolute period (fallback for date texts).
  std::map<std::string, int> labelPeriods;
  int projectId = 0;
  int hierarchyId = 0;
  std::string unitsName;
  int lastFittedPeriod = 0; // last history period less the holdout (absolute)
  int horizon = 0;
  platform::OleDate now = platform::OleDate::Invalid(); // UTC
  std::function<platform::OleDate(const platform::OleDate&)> localToUtc;
  std::function<std::string(int)> periodLabel;
  std::function<int(const std::vector<std::string>&)> findItem; // -1 when none
  std::function<void(std::string, int)> addMessage;             // text, item index or -1
};

// Whether the table's first row heads a grid layout (grid true) or a wide layout.
bool CheckOverridesLayout(const CSheetTable& table, bool grid, const OverrideReadContext& context);

// Reads every row below the heading into entries (all periods), validated; the count read.
// 0 when a column the layout needs is missing.
int ReadOverrideEntries(const CSheetTable& table, bool grid, const OverrideReadContext& context,
                        const std::string& sourceName, data::OverrideEntryMap& entries);

// Stamps item index and status 2 on every entry and moves the ones inside the horizon into
// `result`; the others are reported (always when a key path has none inside).
void FilterOverridesToHorizon(data::OverrideEntryMap& entries, const OverrideReadContext& context,
                              data::OverrideEntryMap& result);

// The whole read of a table: the layout check (-1 and message 36721 when neither fits),
// the entries, the horizon filter and the default user. The count read (before the filter).
int ImportOverridesTable(const CSheetTable& table, const OverrideReadContext& given,
                         const std::string& sourceName, const std::string& userName,
                         data::OverrideEntryMap& result);

// Corrects the row of an entry and warns about an entry without value and comment; true.
bool ValidateOverrideEntry(const std::vector<std::string>& path, data::OverrideEntry& entry,
                           const OverrideReadContext& context);

} // namespace vantrel::app
