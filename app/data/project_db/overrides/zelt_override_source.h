// Override rows from sources outside the project's own tables: a data source's override
// table, and another project's database (an override source that names a project).
#pragma once

#include <string>
#include <string_view>

#include "app/data/project_db/zelt_override_entry.h"

namespace vantrel::platform {
class OdbcConnection;
}

namespace vantrel::data {

class ZeltDbDocument;

// Which override rows of another project's database are read.
struct OtherProjectOverrideQuery {
  enum class Rows {
    Project, // the rows of the project's latest roadmap step in the forecast window
    Origin,  // the rows of the latest step at `origin` with the current hierarchy and units
  };
  Rows rows = Rows::Project;
  int origin = 0; // year x periods per year + period
  // The other project's snapshot format version: below 107 its committed override rows are
  // renumbered once before the read (ZeltPurges::HandleOverrideRowOffset); 0 when not known.
  int snapshotVersion = 0;
};

// Whether two connect strings reach the same database: a bare or empty source string names
// the project's own; otherwise they compare without their "ODBC;" prefix, secrets and case.
bool ConnectStringsNameSameDatabase(std::string_view projectConnect, std::string_view sourceConnect);

// Reads the override rows of a data source's table (ZeltOverrideReads::ReadOverrideTable) into
// `rows`. The project's open connection serves when the source names the same database;
// otherwise a connection is opened with the source's connect string and closed again.
// `displayName` receives the database's file name. False when no connection opens or the
// table cannot be read; a name that is neither a plain identifier nor a table of the
// database is refused with a message, and no statement names it.
bool ReadOverrideTableSource(const ZeltDbDocument& document, platform::OdbcConnection* projectConnection,
                             std::string_view projectConnect, std::string_view sourceConnect,
                             std::string_view tableName, OverrideEntryMap& rows, std::string& displayName);

// Opens another project's database with its connect string and reads the rows the query
// names; false when it does not open or lacks the project tables (override and export).
bool ReadOtherProjectOverrides(const ZeltDbDocument& document, std::string_view connectString,
                               const OtherProjectOverrideQuery& query, OverrideEntryMap& rows);

} // namespace vantrel::data
