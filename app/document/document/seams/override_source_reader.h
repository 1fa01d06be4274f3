// The readers and writers behind the override import of the override sources
// (ImportOverridesFromSource).
//
// The import itself decides the order of the sources, which ones to skip, the log lines,
// the error result and the final steps; reading a source and applying what was read belong
// to the override readers of the data layer and the item editing commands, reached through
// this seam (the document's own: DocumentOverrideSources).
#pragma once

#include <string>
#include <vector>

#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/sources/data_source_def.h"

namespace vantrel {

using OverrideRowsByPath = data::OverrideEntryMap;

// What reading another project's overrides gave.
enum class ProjectOverrideRead {
  NotRead,      // not opened, no project tables or nothing to read
  Read,         // rows read into the map
  Applied,      // the rows were applied by the reader itself (dialog or record mode)
  Incompatible, // the other project's override mode differs from this project's
};

class OverrideSourceReader {
 public:
  virtual ~OverrideSourceReader() = default;
  // The overrides the project holds: end items with overrides in the horizon plus the rows
  // of the project database's input-override table.
  virtual int CountExistingOverrides() = 0;
  // Deletes the project's overrides before the sources are loaded (the user chose so); false
  // (with a message) when the database refused, the overrides then staying.
  [[nodiscard]] virtual bool DeleteExistingOverrides() = 0;
  // The project's input overrides deleted: the in-process rows of the project database, in
  // record mode the items' per-period rows; the number, -1 when the database refused.
  virtual int ClearInputOverrides() = 0;
  // An ODBC table of overrides; false when no connection could be opened.
  virtual bool ReadTable(const DataSourceDef& source, OverrideRowsByPath& rows, std::string& displayName) = 0;
  // Another project (definition file or zipped project); `pendingRecords` counts the
  // record-mode overrides collected for later. In the super-project refresh the rows of the
  // current forecast origin are read (`originRows`).
  virtual ProjectOverrideRead ReadProject(const DataSourceDef& source, OverrideRowsByPath& rows,
                                          std::string& displayName, int& pendingRecords, bool originRows) = 0;
  // Super-project refresh: imports the archived forecasts of every child project and loads
  // them into the items.
  virtual void ImportChildArchivedForecasts() = 0;
  // An overrides grid workbook (xls, xlsx, csv); negative on a failed read.
  virtual int ReadWorkbook(const std::string& path, OverrideRowsByPath& rows) = 0;
  // Applies the rows to the items; the number applied.
  virtual int ApplyOverrides(const OverrideRowsByPath& rows, const std::string& displayName) = 0;
  // Re-applies the overrides of every item (after the existing ones were cleared).
  virtual void ApplyOverridesToAllItems() = 0;
  // Empties the override row store of the override editor.
  virtual void ClearOverrideRowStore() = 0;
};

} // namespace vantrel
