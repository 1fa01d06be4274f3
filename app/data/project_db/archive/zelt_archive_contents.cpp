// ZeltArchiveContents: the archive's tables in a fixed order, each with its row count and,
// where it has rows, its last update and period range; then the database's views.
#include "app/data/project_db/archive/zelt_archive_contents.h"

#include <functional>
#include <utility>

#include "app/core/utilities/date_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

using namespace zelt;

ArchiveContentsRow NamedRow(std::string table, std::optional<long long> count) {
  ArchiveContentsRow row;
  row.table = std::move(table);
  row.count = count;
  return row;
}

class ContentsReader {
 public:
  ContentsReader(CZeltDb& db, const ArchiveContentsRequest& request)
      : db_(db), stats_(db.ArchiveStats()), r_(request.projectOnly) {}

  std::vector<ArchiveContentsRow> Read(const ArchiveContentsRequest& request) {
    FixedRows();
    for (const int table : {kEventCodes, kEventIndices}) AddTableRow(db_.SqlTableName(table));
    Dated(kStats, Exists(kStats) ? Aggregate(3, kStats, "*") : 0, kStats, [this](ArchiveContentsRow& row) {
      row.firstPeriod = stats_.GetFirstArchivedOrigin(r_);
      row.newestPeriod = stats_.GetLastArchivedOrigin(r_);
    });
    Dated(kForecasts, stats_.CountForecastValues(r_), kStats, [this](ArchiveContentsRow& row) {
      row.firstPeriod = stats_.GetFirstForecastPeriod();
      row.newestPeriod = stats_.GetLastForecastPeriod(r_);
    });
    if (request.overrideMode83) {
      for (const int table : {kOverrides83, kInherOverrides}) OverrideTable83(table);
    }
    // The committed overrides: every project's rows counted, dates and periods of the scope.
    ArchiveContentsRow& overrides = Add(kOverrides, Exists(kOverrides) ? stats_.CountOverrideRows() : 0);
    if (*overrides.count > 0) {
      overrides.lastUpdate = stats_.GetLastOverrideCreated(r_);
      overrides.firstPeriod = stats_.GetFirstOverridePeriod(r_);
      overrides.newestPeriod = stats_.GetLastOverridePeriod(r_);
    }
    for (const int table : {kFilters, kFilterVal, kExtDataTypes, kExtDataVal, kCalcGlobTypes, kCalcGlobDef,
                            kCalcGlobVal, kDates, kOutliers, kIntForecasts, kItemComments}) {
      AddTableRow(db_.SqlTableName(table));
    }
    if (request.includeViews) ViewRows();
    return std::move(rows_);
  }

 private:
  void FixedRows() {
    Dated(kExport, Exists(kExport) ? Aggregate(3, kExport, "*", false) : 0, kExport, {});
    for (const int table : {kProjects, kHierarchy, kUnits, kAttributes})
      Add(table, Exists(table) ? Aggregate(3, table, "*", false) : 0);
    Dated(kItems, stats_.CountItems(r_), kItems, {});
    Add(kModifiers, Exists(kModifiers) && Exists(kItems) ? stats_.CountModifiers(r_) : 0);
    Add(kHotlist, stats_.CountHotlistRows(r_));
    Add(kIPOverrides, stats_.CountProjectIPOverrides(r_));
    Dated(kHistory, stats_.CountHistoryRows(r_), kHistory, PeriodRange(kHistory));
    Dated(kConversions, Exists(kConversions) ? Aggregate(3, kConversions, "*") : 0, kConversions, {});
    Dated(kHelpers, stats_.CountHelpers(r_), kHelpers, {});
    Dated(kHelperVal, Exists(kHelperVal) ? Aggregate(3, kHelperVal, "*") : 0, kHelperVal,
          PeriodRange(kHelperVal));
  }

  std::function<void(ArchiveContentsRow&)> PeriodRange(int table) {
    return [this, table](ArchiveContentsRow& row) {
      row.firstPeriod = static_cast<int>(Aggregate(0, table, "Abs_Period"));
      row.newestPeriod = static_cast<int>(Aggregate(4, table, "Abs_Period"));
    };
  }

  bool Exists(int table) { return db_.Schema().TableExists(table); }
  long long Aggregate(int code, int table, const char* column) { return Aggregate(code, table, column, r_); }
  long long Aggregate(int code, int table, const char* column, bool projectOnly) {
    return static_cast<long long>(stats_.QueryAggregate(code, table, column, projectOnly));
  }

  ArchiveContentsRow& Add(int table, long long count) {
    rows_.push_back(NamedRow(db_.SqlTableName(table), count));
    return rows_.back();
  }

  // A row whose last update is that of the exports the rows of `updateTable` reference.
  void Dated(int table, long long count, int updateTable,
             const std::function<void(ArchiveContentsRow&)>& range) {
    ArchiveContentsRow& row = Add(table, count);
    if (count < 1) return;
    row.lastUpdate = stats_.GetLastUpdateText(updateTable);
    if (range) range(row);
  }

  // The 8.3 override tables name no export: their newest creation time, shown in local time.
  void OverrideTable83(int table) {
    ArchiveContentsRow& row = Add(table, Exists(table) ? Aggregate(3, table, "*", false) : 0);
    if (*row.count < 1) return;
    const platform::OleDate latest = stats_.GetLatestDate(table, "Override_Created");
    if (latest.IsValid()) row.lastUpdate = app::FormatUtcDateTimeLocal(latest);
    row.firstPeriod = stats_.GetMinPeriod(table);
    row.newestPeriod = stats_.GetMaxPeriod(table);
  }

  // Any table or view by name: counted over every project; the schema's tables show their
  // last update and period range when they have those columns.
  void AddTableRow(const std::string& name) {
    ArchiveContentsRow row = NamedRow(name, std::nullopt);
    const std::optional<std::string> quoted = QuoteSqlIdentifier(db_.Connection(), name);
    DbValue value;
    if (!quoted || !QueryScalar(db_.Connection(), "SELECT COUNT(*) FROM " + *quoted + " ", value)) {
      row.failed = true;
      rows_.push_back(std::move(row));
      return;
    }
    row.count = static_cast<long long>(DBVariantToDouble(value));
    const int id = db_.Schema().FindTableId(name);
    if (*row.count > 0 && id != 0) {
      if (db_.Schema().TableHasColumn(id, "ExportId")) row.lastUpdate = stats_.GetLastUpdateText(id);
      if (db_.Schema().TableHasColumn(id, "Abs_Period")) {
        row.firstPeriod = stats_.GetMinPeriod(id);
        row.newestPeriod = stats_.GetMaxPeriod(id);
      }
    }
    rows_.push_back(std::move(row));
  }

  void ViewRows() {
    const int archivedItems = Exists(kItems) ? static_cast<int>(Aggregate(3, kItems, "*", false)) : 0;
    std::vector<CTableInfo> entries;
    if (!ListTablesAndViews(db_.Connection(), entries)) return;
    for (const CTableInfo& entry : entries) {
      const std::string upper = platform::ToUpperText(entry.tableName);
      if (platform::ToUpperText(entry.tableType) != "VIEW" && upper.find("VIEW") == std::string::npos)
        continue;
      if (IsHeavyArchiveView(entry.tableName, archivedItems)) {
        rows_.push_back(NamedRow(entry.tableName, std::nullopt));
      } else {
        AddTableRow(entry.tableName);
      }
    }
  }

  CZeltDb& db_;
  ZeltArchiveStats& stats_;
  const bool r_;
  std::vector<ArchiveContentsRow> rows_;
};

} // namespace

bool IsHeavyArchiveView(const std::string& name, int archivedItems) {
  if (archivedItems < kHeavyViewItemCount) return false;
  const std::string upper = platform::ToUpperText(name);
  return upper == "ZELT_VIEW_OVERRIDES_FORECASTS" || upper == "ZELT_VIEW_HISTORY_FORECASTS" ||
         upper.find("ZELT_VIEW_SLICE") != std::string::npos ||
         upper.find("ZELT_VIEW_ROLLUP") != std::string::npos;
}

std::vector<ArchiveContentsRow> ReadArchiveContents(CZeltDb& db, const ArchiveContentsRequest& request) {
  return ContentsReader(db, request).Read(request);
}

} // namespace vantrel::data
