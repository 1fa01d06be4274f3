// The export pass: the kinds of data pending export, the export records and steps, the
// writes of each kind, and the numeric output in the database's row layout.
#pragma once

#include "app/data/project_db/rows/project_update_record.h"
#include "app/document/document/database_session/project_database_types.h"

namespace vantrel {

class ExportPass {
 public:
  virtual ~ExportPass() = default;
  virtual void SetPending(PendingExport kind) = 0;
  virtual bool IsPending(PendingExport kind) const = 0;
  virtual void ClearPending(PendingExport kind) = 0;
  // Whether the program can write the kind's data: a kind it cannot write records no export
  // step and stays pending.
  virtual bool CanExport(PendingExport kind) const = 0;
  // Each write below is false when it failed; the tables it failed on are then named by
  // TakeFailedExportTables.
  // Writes the project information row, and the settings row.
  [[nodiscard]] virtual bool UpdateProjectInfo(int reserved) = 0;
  [[nodiscard]] virtual bool SaveSettings() = 0;
  // Records one export step (its number and text); false when the record was not written.
  [[nodiscard]] virtual bool AddExport(int stepNumber, const std::string& text) = 0;
  // Writes the document's data of the kind; false when it was not written in full (nothing
  // to write is no failure). Flags other than items, history, corrected history, integer
  // forecasts and helpers are cleared here as the export of each kind decides.
  [[nodiscard]] virtual bool Export(PendingExport kind, const ExportArguments& arguments) = 0;
  // The tables whose export failed since the last call (as the database names them); the
  // list is empty again afterwards.
  virtual std::vector<std::string> TakeFailedExportTables() = 0;
  // The id of the export rows written last; 0 when none.
  virtual int CurrentExportId() const = 0;
  // The time stamp of the project's first export record, when it came into the database;
  // invalid without a record or a database.
  virtual platform::OleDate GetProjectLastUpdated() = 0;
  // The project's export records (author and time stamp) in the order they were written;
  // empty without a record or a database.
  virtual std::vector<data::ProjectUpdateRecord> ReadUpdateRecords() = 0;
  // Writes the project's row types of external data and explanatory variables; false when
  // they were not written.
  [[nodiscard]] virtual bool ExportExternalTypes() = 0;
  // Writes the project's overrides (every item) to the committed override table under the
  // origin's latest step; false when they were not written.
  [[nodiscard]] virtual bool ExportProjectOverrides() = 0;
  // Writes every item's modifiers again; false when they were not written.
  [[nodiscard]] virtual bool ExportAllModifiers() = 0;
  // Writes the modifiers of the main items (by index) at once, under the current export
  // record; the modifiers stay pending unless they were written. False when they were not.
  [[nodiscard]] virtual bool ExportItemModifiers(const std::vector<int>& items) = 0;
  // The items' numeric output as the rows of the database's numeric-output table (one row
  // per item and period) into the table, from row 1 and column 1 on: `widths` gets each
  // column's width, `rowItems` (when given) final row -> item index. The table is finished
  // unless the export flag and ExportItems say otherwise. False when the rows could not be
  // built.
  [[nodiscard]] virtual bool WriteNumericOutputRows(const std::vector<int>& items, bool exportFlag,
                                                    app::CSheetTable& table, std::map<int, int>& widths,
                                                    std::map<int, int>* rowItems) = 0;
  // The items' numeric output rows into the table of the open output connection, through a
  // database object of its own over that connection: the table is made (replaced first
  // when DropOutputTable is on) or checked to have the output layout; rows whose numbers
  // are in `skipRows` are left out. False when nothing was written (the messages say why).
  [[nodiscard]] virtual bool WriteNumericOutputTable(platform::OdbcConnection& connection,
                                                     const std::string& table, const std::vector<int>& items,
                                                     bool exportFlag, const std::set<int>& skipRows) = 0;
};

} // namespace vantrel
