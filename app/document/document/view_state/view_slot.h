// The document's record per view kind (report grids, graphs, override editor): its type
// code, display precision, title and open state. The records live in the project settings
// record's view registry; the GUI binds a frame to a record and reports its visibility.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/document/document/view_state/view_options.h"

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
  int frameId = 0;              // the GUI's number of the bound frame window; 0: none
  bool fillsClientArea = false; // shown with snap-to-grid on, it takes the whole client area
  std::string title;
  // --- Registry rules (view_registry.cpp) ---
  bool fixed = false;  // the forecast report stays open (set by its view command)
  int pendingHint = 0; // update hint sent to all views when the view is shown next
  // --- Display options kept in the definition file (project_file/project_views_section) ---
  // contentVariant is the view's item content code (which items it lists).
  std::string runTimeClass; // class name of the bound frame window (set by the GUI)
  bool hideRedundancies = false;
  int applyFilter = 0;
  int discontinuedItems = 1;
  int inclDesc = 1;
  int inclPareto = 0;
  int inclStatus = 0;
  int itemStatusUser = 0;
  int itemStatusDate = 0;
  int itemStatusViewer = 0;
  int itemStatusViewDate = 0;
  int inclCommentsYN = 0;
  int inclComments = 0;
  std::map<int, ViewColumnSettings> columns; // by column number
  std::set<std::string> attrFilterTypes;
  std::set<std::string> rowNames;           // the rows the view shows, by name
  std::map<std::string, int> columnWidths;  // column label -> width in pixels
  std::optional<WindowPlacement> placement; // the frame's placement as last stored
  bool placementValid = false;              // the placement was read from an open, visible frame
  std::set<int> itemSet;                    // document-wide indexes the view lists; a graph's own items
  // --- Zoom: one view fills the window area, the others wait at their places ---
  bool zoomed = false;                       // this view is the zoomed one
  bool restoredByZoom = false;               // put at its normal place when another view zoomed
  std::optional<WindowPlacement> zoomReturn; // where the view goes back when the zoom ends
  // --- Working state of the report last written for the kind; never stored ---
  std::map<int, int> rowItems;     // table row -> item index the row shows
  std::map<int, int> rowPeriods;   // table row -> absolute period the row shows
  std::map<int, int> outputWidths; // table column -> width in characters that text outputs reserve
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
