// Upkeep of the project database file: compacting an SQLite file (VACUUM), and the
// calendar of the items the database stores.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/year_index.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// The file's size in bytes; 0 when there is no file or it cannot be measured.
std::uintmax_t FileSize(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = path.empty() ? 0 : std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

} // namespace

bool ZeltMaintenance::CompactProjectDatabase(CompactionReport* report) {
  // VACUUM is SQLite's, and it refuses to run inside a transaction.
  if (!db_.Connection().IsOpen() || db_.GetDbmsKind() != DbmsKind::SQLite || db_.TransactionDepth() > 0)
    return false;
  const std::string file = GetSqliteDbFile(db_.Connection().ConnectString());
  CompactionReport result;
  result.sizeBefore = FileSize(file);
  const auto started = std::chrono::steady_clock::now();
  // A file that is read-only or locked by another connection refuses, and SQLite leaves it
  // as it was.
  result.compacted = db_.ExecuteSql("VACUUM", true) && db_.Connection().IsOpen();
  result.sizeAfter = FileSize(file);
  result.elapsedMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
          .count();
  if (runDoc_ != nullptr) {
    if (!result.compacted) {
      runDoc_->AddMessage(-1, "Warning - an error occurred when VACUUMING the SQLite database");
    } else if (runDoc_->DiagnosticMode()) {
      runDoc_->AddMessage(-1, "Advisory - after VACUUM, project DB file (" + app::GetPathFileName(file) +
                                  ")\r\nsize changed from " +
                                  FormatByteSize(static_cast<double>(result.sizeBefore)) + " to " +
                                  FormatByteSize(static_cast<double>(result.sizeAfter)) +
                                  "\r\n\r\nElapsed time " + std::to_string(result.elapsedMs) + " msec");
    }
  }
  if (report != nullptr) *report = result;
  return result.compacted;
}

StartPeriodRecord ZeltMaintenance::GetStartPeriod() {
  StartPeriodRecord record;
  if (!db_.Schema().TableExists(zelt::kItems)) return record;
  const std::string items = db_.SqlTableName(zelt::kItems);
  record.periodsPerYear = db_.QueryInt("SELECT MIN(Ppy) FROM " + items + " WHERE Ppy > 0");
  record.periodsPerCycle = db_.QueryInt("SELECT MIN(Ppc) FROM " + items + " WHERE Ppc > 0");
  if (record.periodsPerYear <= 0) return record;
  // The earliest start as one absolute period, so that year and period come from the same
  // item.
  const int first =
      QueryPeriodInCalendar(
          db_,
          "SELECT MIN(StartYear * Ppy + StartPeriod) FROM " + items + " WHERE Ppy = ? AND StartPeriod > 0",
          {platform::OdbcParam{std::int64_t{record.periodsPerYear}}}, "the first period of the stored items")
          .value_or(0);
  if (first <= 0) return record;
  record.startYear = YearIndexOfPeriod(record.periodsPerYear, first);
  record.startPeriod = (first - 1) % record.periodsPerYear + 1;
  return record;
}

} // namespace vantrel::data
