/*
 * Table and view ids are turned into the names stored in the database. Ids of per-level views are
 * looked up first, and their prefix is completed with the column name for the requested dimension;
 * other ids go to a map filled from a constant list on first use. An id found in neither place
 * gives an empty name. The result keeps its stored capitals, so a name meant for a PostgreSQL
 * statement still has to pass through ZeltSqlName.
 */
#include "app/data/project_db/zelt_tables.h"

#include <map>
#include <utility>

#include "app/core/utilities/string_helpers.h"

namespace vantrel::data::zelt {

namespace {

// Per-level views: the template takes "ItemId<n>".
constexpr std::pair<int, const char*> kLevelViewTemplates[] = {
    {kViewRollupTo, "ZELT_View_Rollup_To_"},
    {kViewSliceAt, "ZELT_View_Slice_At_"},
    {kViewFC, "ZELT_View_FC_"},
    {kViewFCSum, "ZELT_View_FC_Sum_"},
    {kViewHist, "ZELT_View_Hist_"},
    {kViewHistRollupTo, "ZELT_View_Hist_Rollup_To_"},
    {kViewOverrideHist, "ZELT_View_Override_Hist_"},
};

// The id is written beside each name, so the order of entries carries no meaning and gaps do no
// harm. Ids 36, 37, 77 to 79, 92 and 93 are absent because the per-level list above holds them,
// and 31, 56 and 124 have no name at all. An id must appear once: the map built from this list
// keeps a single entry per key and drops a second one without an error.
constexpr std::pair<int, const char*> kFixedNames[] = {
    {1, "ZELT_Export"},
    {2, "ZELT_Hierarchy"},
    {3, "ZELT_Settings"},
    {4, "ZELT_Row_Labels"},
    {5, "ZELT_Projects"},
    {6, "ZELT_Attributes"},
    {7, "ZELT_Items"},
    {8, "ZELT_Units"},
    {9, "ZELT_Filters"},
    {10, "ZELT_Conversions"},
    {11, "ZELT_Filter_Val"},
    {12, "ZELT_History"},
    {13, "ZELT_Helpers"},
    {14, "ZELT_Helper_Val"},
    {15, "ZELT_Stats"},
    {16, "ZELT_Forecasts"},
    {17, "ZELT_Overrides"},
    {18, "ZELT_Roadmap"},
    {19, "ZELT_Proj_Script"},
    {20, "ZELT_IPOverrides"},
    {21, "ZELT_Modifiers"},
    {22, "ZELT_Hotlist"},
    {23, "ZELT_Event_Codes"},
    {24, "ZELT_Event_Indices"},
    {25, "ZELT_Ext_Data_Types"},
    {26, "ZELT_Ext_Data_Val"},
    {27, "ZELT_Calc_Glob_Types"},
    {28, "ZELT_Calc_Glob_Def"},
    {29, "ZELT_Calc_Glob_Val"},
    {30, "ZELT_Items_Temp"},
    {32, "ZELT_Map_Weekly"},
    {33, "ZELT_Map_Biweekly"},
    {34, "ZELT_Map_Triweekly"},
    {35, "ZELT_View_History_Forecasts"},
    {38, "ZELT_View_Overrides"},
    {39, "ZELT_View_Overrides_State"},
    {40, "ZELT_View_Overrides_Forecasts"},
    {41, "ZELT_View_History"},
    {42, "ZELT_View_History_Audit"},
    {43, "ZELT_View_Forecasts_Audit"},
    {44, "ZELT_View_Input"},
    {45, "ZELT_View_Helpers"},
    {46, "ZELT_View_Input_Conversions"},
    {47, "ZELT_View_Input_Filters"},
    {48, "ZELT_View_Input_Definitions"},
    {49, "ZELT_View_Roadmap"},
    {50, "ZELT_View_Stats_Rollup"},
    {51, "ZELT_View_Stats"},
    {52, "ZELT_View_Output"},
    {53, "ZELT_View_Project_Items"},
    {54, "ZELT_View_Forecasts"},
    {55, "ZELT_View_Forecasts_Time_Fence"},
    {57, "ZELT_View_Ext_Data_Values"},
    {58, "ZELT_View_Calc_Glob_Formulae_Base"},
    {59, "ZELT_View_Calc_Glob_Formulae"},
    {60, "ZELT_View_Calc_Glob_Values"},
    {61, "ZELT_View_Item_Baseline_Src"},
    {62, "ZELT_View_Ext_Data_ODBC"},
    {63, "ZELT_View_Modifiers"},
    {64, "ZELT_View_Baselines"},
    {65, "ZELT_View_Events"},
    {66, "ZELT_View_Event_Indices"},
    {67, "ZELT_View_Items"},
    {68, "ZELT_Dates"},
    {69, "ZELT_Outliers"},
    {70, "ZELT_View_Outliers"},
    {71, "ZELT_View_Events_Indices"},
    {72, "ZELT_View_Events_Indices_Hist"},
    {73, "ZELT_View_Items_Dupe_Count"},
    {74, "ZELT_View_Items_Dupes"},
    {75, "ZELT_View_Export"},
    {76, "ZELT_View_Origin"},
    {80, "ZELT_View_HISTFC"},
    {81, "ZELT_Bookmarks"},
    {82, "ZELT_Bookmark_HotList"},
    {83, "ZELT_Bookmark_NavLayout"},
    {84, "ZELT_Bookmark_ActItem"},
    {85, "ZELT_Bookmark_GraphItems"},
    {86, "ZELT_View_Bookmark_HotList"},
    {87, "ZELT_View_Bookmark_NavLayout"},
    {88, "ZELT_View_Bookmark_ActItem"},
    {89, "ZELT_View_Bookmark_GraphItems"},
    {90, "ZELT_Int_Forecasts"},
    {91, "ZELT_View_Int_Forecasts"},
    {94, "ZELT_View_Override_Hist"},
    {95, "ZELT_Bookmark_GraphHelpers"},
    {96, "ZELT_View_Bookmark_GraphHelpers"},
    {97, "ZELT_View_IP_Overrides"},
    {98, "ZELT_Expl_Vars_Types"},
    {99, "ZELT_Expl_Vars_Val"},
    {100, "ZELT_View_Item_Expl_Vars"},
    {101, "ZELT_View_Expl_Vars_ODBC"},
    {102, "ZELT_TS_Conversion_Types"},
    {103, "ZELT_TS_Conversion_Val"},
    {104, "ZELT_View_TS_Conversions"},
    {105, "ZELT_View_TS_Conversions_ODBC"},
    {106, "ZELT_Supersession"},
    {107, "ZELT_Supersession_Source"},
    {108, "ZELT_Supersession_History"},
    {109, "ZELT_View_Supersession"},
    {110, "ZELT_View_Supersession_Source"},
    {111, "ZELT_View_Supersession_History"},
    {112, "ZELT_Calc_Item_Def"},
    {113, "ZELT_View_Calc_Rows_Item_Spec"},
    {114, "ZELT_View_Supersession_ODBC"},
    {115, "ZELT_View_Overrides_ODBC"},
    {116, "ZELT_Item_Comments"},
    {117, "ZELT_View_Item_Comments"},
    {118, "ZELT_Items_Status"},
    {119, "ZELT_View_Item_Statuses"},
    {120, "ZELT_Time_Fence"},
    {121, "ZELT_View_Time_Fence"},
    {122, "ZELT_Sigma_Series"},
    {123, "ZELT_Sigma_Point"},
    {125, "ZELT_View_Sigma_Values"},
    {126, "ZELT_Inher_Overrides"},
    {127, "ZELT_View_Inher_Overrides"},
    {128, "ZELT_Overrides83"},
    {129, "ZELT_View_Overrides83"},
    {130, "ZELT_ML_ModelSpecification"},
    {131, "ZELT_View_ML_ModelSpecification"},
    {132, "ZELT_View_Overrides_Std"},
};

// The map is built on the first call and then just read. Being a local static it is initialised
// once even when threads arrive together, and the returned reference stays valid between calls.
const std::map<int, std::string>& FixedNames() {
  static const std::map<int, std::string> names(std::begin(kFixedNames), std::end(kFixedNames));
  return names;
}

} // namespace

// The dimension matters for per-level ids alone: id 77 with dimension 3 gives "ZELT_View_FC_"
// followed by ItemIdColumnName(3), while id 7 gives "ZELT_Items" whatever the dimension. No range
// check is made on the dimension here.
std::string GetZeltTableName(int tableId, int dimension) {
  // This list is searched before the map, so an id entered in both would take its per-level name.
  for (const auto& [id, prefix] : kLevelViewTemplates) {
    if (id == tableId) return prefix + ItemIdColumnName(dimension);
  }
  const auto& names = FixedNames();
  const auto found = names.find(tableId);
  // An unknown id is reported by the empty string and nothing else, so a caller that puts the name
  // into a statement has to know that its id is listed.
  return found == names.end() ? std::string() : found->second;
}

// Lowering ASCII letters is enough because the names listed here are plain ASCII: "ZELT_Items"
// becomes "zelt_items" for PostgreSQL and stays as it is for other databases.
std::string ZeltSqlName(std::string_view name, DbmsKind kind) {
  return kind == DbmsKind::PostgreSql ? app::ToLowerAscii(name) : std::string(name);
}

} // namespace vantrel::data::zelt
