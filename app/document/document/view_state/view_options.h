// The per-view display options a report grid keeps beside its record (column sorting,
// filtering, Pareto and heat-map settings, column widths) and the window placement of a
// view's frame. They live in CViewSlot and travel through the definition file and saved
// layouts.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace vantrel {

// The placement of one view's frame window: flags, show command, minimised and maximised
// positions and the normal-position rectangle. `length` is the record size the platform
// record carries; it is never stored in files and is 44 whenever a placement is read.
struct WindowPlacement {
  static constexpr std::uint32_t kLength = 44;
  std::uint32_t length = kLength;
  std::int32_t flags = 0;
  std::int32_t showCmd = 0;
  std::int32_t minX = 0, minY = 0;
  std::int32_t maxX = 0, maxY = 0;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const WindowPlacement&) const = default;
};

// One view the project (or a layout) lists as open, with its placement when one is known.
struct OpenViewEntry {
  int kind = 0;
  std::optional<WindowPlacement> placement;
  bool operator==(const OpenViewEntry&) const = default;
};

// The settings of one column of a report grid. Reset() gives the values of a fresh column
// except the sort time, thousands separator and heat-map values, which keep theirs.
struct ViewColumnSettings {
  std::set<std::string> selectedValues;
  std::int64_t sortTime = 0; // order in which sorts were applied
  bool sorted = false;
  bool ascending = false;
  bool absValue = false;
  bool showAll = true;
  bool thousandsSeparator = false;
  bool blanks = true;
  bool notAvailable = true; // rows with "NA"
  bool nulls = true;        // rows with "NULL"
  bool errors = true;       // rows with "ERR"
  bool hidden = false;
  int precision = 0;
  bool paretoFilter = false;
  bool paretoUseTop = true;
  int paretoType = 1;
  double paretoQuantity = 0.0;
  int heatMapType = 0; // 0..6
  int coldest = 0;
  int fulcrum = 0;
  int hottest = 0;
  std::string customTarget1;
  std::string customTarget2;
  int customComparison1 = 0; // filter operator code
  int customComparison2 = 0;
  bool customOr = false;

  void Reset();
  bool IsAtDefaults() const;
  // A custom filter is set: comparison 1 or 2 is 14 (a test without a target), or a target
  // is given with a comparison above 0.
  bool HasCustomFilter() const;
  bool operator==(const ViewColumnSettings&) const = default;
};

} // namespace vantrel
