/*
 * Opens a second project database over a connection of its own and makes its archived forecasts
 * available to the open project. Open works in stages: it connects, wraps the connection in a
 * source object, then checks for the archive tables, and a failed connection or check gives null.
 * Afterwards the origins, file name and external items are read through the archive's own database
 * object. The import runs the other way round: the open project's archive object is called, with
 * the other database passed in as the source.
 */
#include "app/data/imports/zelt_archive_source.h"

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::app {

// The archive object receives a raw pointer to the connection, so connection_ has to be
// initialised before archive_. The order of the member declarations in the class settles that, not
// the order of this list.
ZeltArchiveSource::ZeltArchiveSource(data::CZeltDb& project,
                                     std::unique_ptr<platform::OdbcConnection> connection)
    : project_(project),
      connection_(std::move(connection)),
      archive_(std::make_unique<data::CZeltDb>(project.Document(), connection_.get())) {}

ZeltArchiveSource::~ZeltArchiveSource() {
  archive_.reset(); // the database object goes before its connection
  if (connection_) connection_->Close();
}

std::unique_ptr<platform::OdbcConnection> OpenArchiveConnection(data::CZeltDb& project,
                                                                const std::string& connectString) {
  if (connectString.empty()) return nullptr;
  std::unique_ptr<platform::OdbcConnection> connection;
  try {
    connection = std::make_unique<platform::OdbcConnection>();
    connection->SetPrompt(project.Connection().SharedPrompt());
  } catch (const std::exception&) {
    return nullptr; // no driver manager environment
  }
  if (!data::OpenDatabaseConnection(*connection, connectString).IsOpen()) return nullptr;
  return connection;
}

std::unique_ptr<ZeltArchiveSource> ZeltArchiveSource::Open(data::CZeltDb& project,
                                                           const std::string& connectString) {
  std::unique_ptr<platform::OdbcConnection> connection = OpenArchiveConnection(project, connectString);
  if (!connection) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<ZeltArchiveSource> source(new ZeltArchiveSource(project, std::move(connection)));
  data::CZeltDb& archive = *source->archive_;
  // The DBMS kind first, then the level count of the archive's own items table (0 without it).
  archive.RefreshLevelCount();
  const bool archiveTables = archive.Schema().VerifyTable(data::zelt::kExport, false) &&
                             archive.Schema().TableExists(data::zelt::kItems) &&
                             archive.Schema().TableExists(data::zelt::kStats);
  // When a table check fails, source is destroyed on return, and its destructor drops the database
  // object and closes the connection.
  return archiveTables ? std::move(source) : nullptr;
}

int ZeltArchiveSource::FirstOrigin() { return archive_->ArchiveStats().GetFirstArchivedOrigin(false); }

int ZeltArchiveSource::LastOrigin() { return archive_->ArchiveStats().GetLastArchivedOrigin(false); }

std::string ZeltArchiveSource::DatabaseFileName() const { return archive_->GetDatabaseFileName(); }

bool ZeltArchiveSource::ImportForecasts(int from, int to, int& matched, int& unmatched) {
  return project_.Archive().ImportArchivedForecastsFrom(*archive_, from, to, matched, unmatched);
}

bool ZeltArchiveSource::ReadExternalItems(std::map<std::vector<std::string>, std::string>& items) {
  return archive_->InputReads().ReadExternalItems(items);
}

} // namespace vantrel::app
