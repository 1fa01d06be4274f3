// The document's record per view kind (report grids, graphs, override editor): its type
// code, display precision, title and open state. The records live in the project settings
// record's view registry; the GUI binds a frame to a record and reports its visibility.
#pragma once

#include <map>
#include <set>
#include <string>

namespace vantrel {

inline constexpr int kViewKindCount = 32; // kinds 0 to 31
inline constexpr int kViewKindWithoutRecord = 12;
inline constexpr int kViewKindForecastReport = 0;
inline constexpr int kViewKindNumericOutput = 8;
inline constexpr int kViewKindItemReport = 9;

struct CViewSlot {
  int kind = 0;
  int typeCode = 0;
  int contentVariant = 2; // the item scope: 2 all items
  int decimals = 0;
  int percentPrecision = 0;
  int showUnforecastedItems = 1; // the grid's show-unforecasted-items switch
  bool open = false;
  bool frameExists = false; // set by the GUI while a frame window is bound to the record
  bool frameVisible = false;
  std::string title;
  // --- Registry rules (view_registry.cpp) ---
  bool fixed = false;  // the forecast report stays open (set by its view command)
  int pendingHint = 0; // update hint sent to all views when the view is shown next
  // --- Item rows, item set and status column (view_item_rows.cpp) ---
  // contentVariant doubles as the report's item scope code (which items it lists).
  int inclStatus = 0;             // the item-status column is shown (kinds other than 8, 9)
  std::set<std::string> rowNames; // the calculated and external rows the view shows, by name
  std::set<int> itemSet;          // document-wide indexes the view lists; a graph's own items
};

using ViewRegistry = std::map<int, CViewSlot>;

// The type code a new record of the kind gets; -1 for kind 12 and kinds outside 0..31.
int DefaultViewTypeCode(int kind);

// A record for every kind but 12, with its type code (kind 30 also gets content variant
// 19), the decimals and the percent precision (kind 21: percent precision 0).
ViewRegistry BuildDefaultViewRegistry(int decimals, int percentPrecision);

// The number of records whose open flag is set and whose frame exists and is visible.
int CountVisibleViews(const ViewRegistry& views);

} // namespace vantrel
