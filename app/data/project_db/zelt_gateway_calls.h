// What one gateway asks of another gateway's class: functions over the database object,
// defined beside the gateways (gateways/zelt_gateway_calls.cpp), so that a gateway reaches
// another only through CZeltDb and includes no other gateway's header.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "app/data/project_db/document/zelt_export_document.h"

namespace vantrel::data {

class CZeltDb;
class SqlQuery;

namespace other_gateways {

// The archive's figures (ZeltArchiveStats): the stored attribute rows, the first archived
// origin and the first and last archived forecast periods; 0 when there are none.
int CountAttributeRows(CZeltDb& db);
int FirstArchivedOrigin(CZeltDb& db, bool projectOnly);
int LastForecastPeriod(CZeltDb& db, bool projectOnly);
int FirstForecastPeriod(CZeltDb& db);

// (item path, calculated row name) -> absolute period -> entry.
using CalcEntriesByPathAndRow =
    std::map<std::pair<std::vector<std::string>, std::string>, std::map<int, ZeltCalcEntry>>;
// The project's item-specific calculated-row entries stored at the origin
// (ZeltMaintenance::ReadCalcRowItemFormulas); false when they could not be read.
bool ReadCalcRowItemEntries(CZeltDb& db, int origin, CalcEntriesByPathAndRow& entries);
// The items' machine-learning descriptions written (ZeltMaintenance).
[[nodiscard]] bool WriteMLModelDescriptions(CZeltDb& db, const std::vector<int>& items);
// Every item's overrides written to the committed table (ZeltRoadmap::ExportProjectOverrides).
[[nodiscard]] bool ExportAllProjectOverrides(CZeltDb& db);
// The main items the query's item-key columns name (ZeltInPlaceOverrides::FindItemsByQuery).
bool FindItemsByQuery(CZeltDb& db, const std::string& sql, std::vector<int>& indexes);
// The columns of the input layout, and the query timeout the input reads use (ZeltInputReads).
std::vector<SqlColumnDef> LayoutColumns(CZeltDb& db, int layoutId);
void ApplyQueryTimeout(CZeltDb& db, SqlQuery& query);
// The stored override rows renumbered once for a database of an old version (ZeltPurges).
int HandleOverrideRowOffset(CZeltDb& db);
// The temporary item list filled with the archive item ids (ZeltModifierRows).
[[nodiscard]] bool FillItemsTempTable(CZeltDb& db, const std::set<int>& itemIds);

} // namespace other_gateways
} // namespace vantrel::data
