// CBookmark: a saved layout of a project's windows (the project file calls it a bookmark):
// which views are open, the sizes of the main frame and the navigator, the selected item,
// optionally the hierarchy and units, and a copy of the settings of the views it covers.
// The document keeps its layouts by name (case-sensitive, ascending) with the name of the
// active one.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings/graph_options.h"
#include "app/core/settings/inival.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

// The graph settings a layout keeps for one graph window.
struct BookmarkGraph {
  GraphOptions options = GraphOptionsDefaults();
  GraphComponentMap components;
  std::set<int> items; // the graph's own item list
};

struct CBookmark {
  std::string name;
  std::string description;
  ViewRegistry views; // the layout's view registry
  // Exception report settings by exception report type (0, 3, 4, 5, 7, 9).
  std::map<int, ExceptionsReportOptions> exceptions;
  RowList customYRows;
  int Decimals = 0;
  int PercentPrecision = 0;
  int ShowThousands = 0;
  int MainFrmWidth = -1; // -1: not stored
  int MainFrmHeight = -1;
  int NavigatorWidth = -1;
  int HotListHeight = -1;
  int BookmarkId = 0;
  int UseHotList = 1;
  int UseNavLayout = 1;
  int UseSelItem = 1;
  std::vector<std::string> activeItem; // key path of the selected item
  int ProjState = 0;                   // non-zero: the hierarchy and units go with the layout
  std::string Hierarchy;
  std::string Units;
  // The option fields of the covered views: report, item report and numeric output records
  // and file options, outlier and override report, override view switches, tracking lead
  // times, query report, advanced diagnostics.
  _inivalex options;
  std::array<BookmarkGraph, kGraphWindowCount> graphs;
  RowList overrideRows; // the override view's rows (display settings only)
  FVAReportSettings FVASettings;
  ProductMappingReportSettings ProductMappingSettings;
  EpicorOutputSettings EpicorSettings;
  std::set<int> openViews;     // view kinds open in the layout
  std::set<int> settingsViews; // view kinds whose settings the layout keeps
  // --- Item lists the layout keeps in the project database (layout imports) ---
  std::vector<int> hotListItems;   // main item indexes of the layout's hot list
  std::vector<int> navigatorItems; // main item indexes of the layout's navigator layout
};

using BookmarkMap = std::map<std::string, CBookmark>;

} // namespace vantrel
