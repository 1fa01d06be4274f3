// The project's input sources: one record per file or ODBC table that the project reads,
// tagged with the data slot it fills.
//
// This is the part of the data-source records that the project document needs; the ODBC
// side (table availability, connect strings) comes with the database layer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/time/ole_date.h"

namespace vantrel {

// The data slot of a source: which kind of data it fills.
enum class DataSlot : int {
  History = 1,
  Helpers = 2,
  ConversionFactors = 3,
  ExternalData = 4,
  Overrides = 5,
  Modifiers = 7,
  Filters = 9,
  Definitions = 10,
  ExplanatoryVariables = 11,
  MappedHistory = 15,
  ChildProjects = 16,
};

// How the last-update time of a source is known.
enum class UpdateTimeKind : int { DateTime = 0, Invalid = 1, None = 2 };

struct DataSourceDef {
  int slot = static_cast<int>(DataSlot::History);
  bool active = true;
  bool odbc = false;
  std::string path; // file path, or the table and connect text of an ODBC source
  platform::OleDate lastUpdated = platform::OleDate::Invalid();
  UpdateTimeKind timeKind = UpdateTimeKind::None;
  bool refreshOnRead = true;

  // Whether an ODBC source's table exists; the database layer supplies the answer.
  using OdbcProbe = std::function<bool(const DataSourceDef&)>;

  // True when the path is not empty and the source exists: a file source when its file
  // exists, an ODBC source when the probe finds its table (false without a probe).
  bool IsAvailable(const OdbcProbe& probe = {}) const;
};

struct DataSourceList {
  std::vector<DataSourceDef> sources;

  // Copies of the sources of one slot, only the active ones when asked.
  std::vector<DataSourceDef> GetSlotSources(DataSlot slot, bool activeOnly) const;
  bool HasSlot(DataSlot slot) const;
};

} // namespace vantrel
