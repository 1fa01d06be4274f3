// Upkeep of the project database: compaction, views and tables, locale and units
// renames, date descriptions, and the control panel's counts, purges and table copies.
#pragma once

#include "app/document/document/database_session/project_database_types.h"

namespace vantrel {

class ArchiveMaintenance {
 public:
  virtual ~ArchiveMaintenance() = default;
  // Compacts and repairs the database file (periodic maintenance on save, and on request);
  // false when it was not compacted (another database system, a transaction open, a
  // locked file).
  virtual bool CompactDatabase() = 0;
  virtual void RecreateViews() = 0;
  // Deletes the archived forecasts, statistics, overrides and intermediate forecasts of this
  // project's origins before the cutoff origin; the number of rows deleted, -1 when the
  // database refused one of the purges.
  [[nodiscard]] virtual int PurgeOriginsBefore(int cutoffOrigin) = 0;
  // The rows the purges below would delete (archived forecast values; override rows); -1
  // when they cannot be counted.
  virtual int CountForecastsBefore(bool projectOnly, int period) = 0;
  virtual int CountOverridesBefore(bool projectOnly, int period) = 0;
  // Deletes the archived forecast values of the periods before `period` with the statistics
  // rows they leave empty, or the override rows before it (this project's only with
  // projectOnly), each in one transaction; false when it was rolled back.
  [[nodiscard]] virtual bool PurgeForecasts(bool projectOnly, int period) = 0;
  [[nodiscard]] virtual bool PurgeOverrides(bool projectOnly, int period) = 0;
  // The debugging purge of this project's archive items that the document no longer has,
  // with every row on them; it shows its counts and asks itself. The number of items
  // deleted, 0 when cancelled or none, -1 when rolled back.
  [[nodiscard]] virtual int PurgeOrphanItems() = 0;
  // The whole archive table, its heading in row 0; false when it cannot be read.
  virtual bool ReadArchiveTable(const std::string& table, app::CSheetTable& sheet) = 0;
  // Copies the archive table under its own name into an SQLite file the chooser names
  // (`path` gets it), or into the database of the connect string; an existing target
  // table is replaced only when the user says so. False when nothing was copied.
  [[nodiscard]] virtual bool CopyArchiveTableToSqliteFile(const std::string& table, const std::string& folder,
                                                          const data::SaveFileChooser& chooser,
                                                          std::string& path) = 0;
  [[nodiscard]] virtual bool CopyArchiveTable(const std::string& table, const std::string& connectString) = 0;
  // Fills the weekly (7 days), two-weekly (14) or three-weekly (21) date map of a monthly
  // project once; false when the table could not be filled.
  [[nodiscard]] virtual bool CreateMonthlyMappingTable(int days) = 0;
  // Stores the label of every period from the first historic one to a year past the horizon
  // that the database lacks (all of them again with `purge`); false when nothing was written.
  [[nodiscard]] virtual bool RefreshDateDescriptions(bool purge) = 0;
  // Verifies the tables and makes the missing ones, with the reporting views and the first
  // rows, for the document's items (after a read): Ready when they are in place.
  virtual data::ArchiveCheck EnsureTablesForItems() = 0;
  // Rewrites the project's stored texts from the saved separators to the current ones; true
  // when every kind was converted.
  [[nodiscard]] virtual bool HandleLocaleChanges(char savedDecimal, char savedList, char currentDecimal,
                                                 char currentList) = 0;
};

} // namespace vantrel
