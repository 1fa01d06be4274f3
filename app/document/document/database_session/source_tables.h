// Data-source tables read through the project database's connection (or one of their own):
// modifiers, helpers, per-item values, side data and override rows of tables and of other
// projects.
#pragma once

#include "app/document/document/database_session/project_database_types.h"

namespace vantrel {

class SourceTables {
 public:
  virtual ~SourceTables() = default;
  // Reads the override rows of a data source's table (data::ReadOverrideTableSource): on
  // the project's connection when the source names the project database, else on one of
  // its own. `displayName` receives the database file name. False when nothing was read.
  virtual bool ReadOverrideTableSource(const std::string& connectString, const std::string& table,
                                       data::OverrideEntryMap& rows, std::string& displayName) = 0;
  // Reads the override rows of another project's database (its archive connect string):
  // the query says which (data::ReadOtherProjectOverrides). False when nothing was read.
  virtual bool ReadOtherProjectOverrides(const std::string& connectString,
                                         const data::OtherProjectOverrideQuery& query,
                                         data::OverrideEntryMap& rows) = 0;
  // Reads a database source's side-data table of the data kind into the records (keys:
  // item path + row name); `sourceName` receives the database's file name. The document's
  // own open connection is borrowed and left open. False when the table was not read.
  virtual bool ReadSideDataTable(int dataKind, const DataSourceDef& source,
                                 std::map<KeyPath, InputItemRecord>& records, std::string& sourceName) = 0;
  // Reads a database source's modifier table (item key columns, then "Modifier") into the
  // map by item path; a later row wins. The document's own open connection is borrowed and
  // left open; one opened for the source is closed again. False when nothing was read.
  virtual bool ReadModifierTable(const DataSourceDef& source, std::map<KeyPath, std::string>& modifiers) = 0;
  // Reads a database source's helper table (kind 2 helpers, 11 explanatory variables) into
  // the records by item path (helpers by their one-element name path); text values become
  // event codes in `codes`. Connections as ReadModifierTable. False when nothing was read.
  virtual bool ReadHelperTable(const DataSourceDef& source, int slot,
                               std::map<KeyPath, InputItemRecord>& records,
                               std::map<double, std::string>& codes) = 0;
  // Reads a database source's table of per-item values of the slot (3 conversion factors,
  // 9 attribute filters, 10 definitions) into the sheet: the item key columns, then one
  // column per value name under a heading row. Connections as ReadModifierTable. False
  // when the table was not read.
  virtual bool ReadSlotTable(const DataSourceDef& source, int slot, app::CSheetTable& sheet) = 0;
};

} // namespace vantrel
