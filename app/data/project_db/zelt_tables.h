// The tables and views of a project database: their ids, their names and the order in which
// the tables are created.
//
// Statements never spell a table name: they take it from GetZeltTableName by id. The names
// and the creation order are part of the stored format, so databases written by one version
// are read by the next. Callers lower-case a name for PostgreSQL (ZeltSqlName).
#pragma once

#include <array>
#include <string>

#include "app/data/odbc/sql_dialect.h"

namespace vantrel::data::zelt {

// Stored tables.
inline constexpr int kExport = 1;
inline constexpr int kHierarchy = 2;
inline constexpr int kSettings = 3;
inline constexpr int kRowLabels = 4;
inline constexpr int kProjects = 5;
inline constexpr int kAttributes = 6;
inline constexpr int kItems = 7;
inline constexpr int kUnits = 8;
inline constexpr int kFilters = 9;
inline constexpr int kConversions = 10;
inline constexpr int kFilterVal = 11;
inline constexpr int kHistory = 12;
inline constexpr int kHelpers = 13;
inline constexpr int kHelperVal = 14;
inline constexpr int kStats = 15;
inline constexpr int kForecasts = 16;
inline constexpr int kOverrides = 17;
inline constexpr int kRoadmap = 18;
inline constexpr int kProjScript = 19;
inline constexpr int kIPOverrides = 20;
inline constexpr int kModifiers = 21;
inline constexpr int kHotlist = 22;
inline constexpr int kEventCodes = 23;
inline constexpr int kEventIndices = 24;
inline constexpr int kExtDataTypes = 25;
inline constexpr int kExtDataVal = 26;
inline constexpr int kCalcGlobTypes = 27;
inline constexpr int kCalcGlobDef = 28;
inline constexpr int kCalcGlobVal = 29;
inline constexpr int kItemsTemp = 30;
inline constexpr int kMapWeekly = 32;
inline constexpr int kMapBiweekly = 33;
inline constexpr int kMapTriweekly = 34;
inline constexpr int kDates = 68;
inline constexpr int kOutliers = 69;
inline constexpr int kBookmarks = 81;
inline constexpr int kBookmarkHotList = 82;
inline constexpr int kBookmarkNavLayout = 83;
inline constexpr int kBookmarkActItem = 84;
inline constexpr int kBookmarkGraphItems = 85;
inline constexpr int kIntForecasts = 90;
inline constexpr int kBookmarkGraphHelpers = 95;
inline constexpr int kExplVarsTypes = 98;
inline constexpr int kExplVarsVal = 99;
inline constexpr int kTSConversionTypes = 102;
inline constexpr int kTSConversionVal = 103;
inline constexpr int kSupersession = 106;
inline constexpr int kSupersessionSource = 107;
inline constexpr int kSupersessionHistory = 108;
inline constexpr int kCalcItemDef = 112;
inline constexpr int kItemComments = 116;
inline constexpr int kItemsStatus = 118;
inline constexpr int kTimeFence = 120;
inline constexpr int kSigmaSeries = 122;
inline constexpr int kSigmaPoint = 123;
inline constexpr int kInherOverrides = 126;
inline constexpr int kOverrides83 = 128;
inline constexpr int kMLModelSpecification = 130;

// Column layouts without a stored table: the numeric-output table (created under a name
// the user chooses) and archived forecast values by level keys.
inline constexpr int kNumericOutput = 31;
inline constexpr int kArchivedForecastLayout = 56;

// Views whose columns are also input layouts.
inline constexpr int kViewInput = 44;
inline constexpr int kViewHelpers = 45;
inline constexpr int kViewInputConversions = 46;
inline constexpr int kViewInputFilters = 47;
inline constexpr int kViewInputDefinitions = 48;
inline constexpr int kViewExtDataOdbc = 62;
inline constexpr int kViewExplVarsOdbc = 101;
inline constexpr int kViewTSConversionsOdbc = 105;
inline constexpr int kViewSupersessionOdbc = 114;
inline constexpr int kViewItemComments = 117;

// Views named per hierarchy level ("ItemId<n>" filled into their template).
inline constexpr int kViewRollupTo = 36;
inline constexpr int kViewSliceAt = 37;
inline constexpr int kViewFC = 77;
inline constexpr int kViewFCSum = 78;
inline constexpr int kViewHist = 79;
inline constexpr int kViewHistRollupTo = 92;
inline constexpr int kViewOverrideHist = 93;

inline constexpr int kFirstTableId = 1;
inline constexpr int kLastTableId = 132;

// The 58 stored tables in creation order: every referenced table comes before the tables
// that reference it. The first 54 are the ones the name map of an object holds.
inline constexpr std::size_t kNamedTableCount = 54;
inline constexpr std::array<int, 58> kTableCreationOrder = {
    kHierarchy,
    kUnits,
    kFilters,
    kProjects,
    kProjScript,
    kExport,
    kSettings,
    kRowLabels,
    kAttributes,
    kItems,
    kHotlist,
    kIPOverrides,
    kModifiers,
    kHistory,
    kHelpers,
    kHelperVal,
    kStats,
    kForecasts,
    kRoadmap,
    kOverrides,
    kConversions,
    kFilterVal,
    kEventCodes,
    kExtDataTypes,
    kExtDataVal,
    kItemsTemp,
    kCalcGlobTypes,
    kCalcGlobDef,
    kCalcGlobVal,
    kEventIndices,
    kDates,
    kOutliers,
    kBookmarks,
    kBookmarkHotList,
    kBookmarkNavLayout,
    kBookmarkActItem,
    kBookmarkGraphItems,
    kBookmarkGraphHelpers,
    kIntForecasts,
    kExplVarsTypes,
    kExplVarsVal,
    kTSConversionTypes,
    kTSConversionVal,
    kSupersession,
    kSupersessionSource,
    kSupersessionHistory,
    kCalcItemDef,
    kItemsStatus,
    kItemComments,
    kTimeFence,
    kSigmaPoint,
    kSigmaSeries,
    kInherOverrides,
    kOverrides83,
    kMapWeekly,
    kMapBiweekly,
    kMapTriweekly,
    kMLModelSpecification,
};

// The name of a table or view id as stored ("ZELT_Items"); for the per-level view ids the
// template filled with "ItemId" and the dimension. Empty for 31, 56, 124 and any id that
// names nothing.
std::string GetZeltTableName(int tableId, int dimension = 0);

// The name as statements and catalog calls use it: lower case on PostgreSQL, which folds
// names written without quotes to lower case.
std::string ZeltSqlName(std::string_view name, DbmsKind kind);

} // namespace vantrel::data::zelt
