// ZeltInputReads: the readers of input tables and side data: series read from an input
// table (history, helpers, explanatory variables, external data), the input sheet and the
// per-item attribute tables, side series read from a data slot's table, the rows an
// update of external data or explanatory variables writes back, and the query timeout and
// layout checks the readers share.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/data/odbc/sql_dialect.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::app {
class CSheetTable;
}

namespace vantrel::data {

class CZeltDb;
class SqlQuery;
class ZeltDbDocument;
class ZeltInputDocument;
class ZeltItemsDocument;
class ZeltProjectDocument;
class ZeltRunDocument;
class ZeltSchemaDocument;
struct ZeltRowKindTables;

// One row type written back by an update of external data or explanatory variables.
struct ZeltExternalType {
  std::string name;
  int display = 0;            // 1 when the row is shown
  int forecastEquivalent = 0; // external data only
  int aggregable = 0;         // external data only
  int calcScope = 0;          // calculated rows: 1 for a row of its own item
};

class ZeltInputReads {
 public:
  explicit ZeltInputReads(CZeltDb& db);
  ZeltInputReads(const ZeltInputReads&) = delete;
  ZeltInputReads& operator=(const ZeltInputReads&) = delete;

  // ---- input tables ----
  // Series read from an input table: by level keys, and helpers by name.
  using InputSeriesMap = std::map<std::vector<std::string>, InputItemRecord>;
  using HelperSeriesMap = std::map<std::string, InputItemRecord>;
  // A series table of the data kind (1 history, 2 helpers, 11 explanatory variables, any
  // other external data) into the caller's maps, which may hold records already. The code
  // map (value code -> text) codes text values and gets the newly coded texts back.
  bool ReadInputSeries(int kind, std::string_view table, InputSeriesMap& items, HelperSeriesMap& helpers,
                       std::map<double, std::string>* codes = nullptr);
  int GetItemIdColumnCount(std::string_view table);
  // The latest absolute period of any series of the table; 0 when none.
  static int GetLastInputPeriod(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                                std::string_view table);
  // The line kind the input readers give a series read from the data slot.
  static int LineKindOfSlot(int slot);
  // An input table (layout 44) as the input sheet: the rows read, 0 after an error.
  int ReadInputTableToSheet(std::string_view table, app::CSheetTable& sheet);
  // A table of per-item attributes (3 conversion factors, 9 filters, 10 definitions) with one
  // sheet column per attribute name. The table is only verified, never created.
  bool ReadItemAttributesToSheet(std::string_view table, app::CSheetTable& sheet, int kind);
  // The records of items of the main collection into the table TEMP of the connection.
  [[nodiscard]] bool WriteItemsToTempTable(platform::OdbcConnection& connection,
                                           const InputSeriesMap& records);

  // ---- side series ----
  // Side series (3 conversions, 11 explanatory variables, 15 mapped history, others external
  // data) keyed by level keys and series name. A duplicate period empties the map the call
  // filled and keeps the caller's earlier records.
  bool ReadExternalData(int kind, std::string_view table, InputSeriesMap& items);
  // Reads a side-data table of the kind (one source of a data slot) into the records.
  // The document's open connection is borrowed when there is one and is left open;
  // otherwise a connection is opened on the connect string for this read alone and closed
  // again. `sourceName` receives the database's file name. False without a connection or
  // when the read fails.
  static bool ReadSideDataTable(const ZeltDbDocument* document, platform::OdbcConnection* documentConnection,
                                std::string_view connectString, int kind, std::string_view table,
                                InputSeriesMap& records, std::string& sourceName);

  // ---- external data and explanatory variables: rows written back by an update ----
  // Level keys -> name of the external-data type (ExtType 3) or calculated row (4) the
  // project's item rows take their baseline from. A missing table reads as none.
  bool ReadExternalItems(std::map<std::vector<std::string>, std::string>& out);
  // Replaces the project's stored types of the data kind (11 explanatory variables, else
  // external data) by these, matched by name: kept types keep their ids (external data
  // types take the new display flags), new ones are added under the current export record
  // and the project's types that went away are deleted with their values. Other projects'
  // types stay. One transaction; false (rolled back) on failure.
  [[nodiscard]] bool ExportExternalTypes(int dataKind, const std::vector<ZeltExternalType>& types);
  // Adds the project's calculated rows that have no stored type of their exact name to
  // ZELT_Calc_Glob_Types under the current export record (one row per name, ids after the
  // table's largest) and takes the flags of the known ones. Stored types are never deleted
  // here: the formula definitions refer to them. One transaction; false (rolled back) on
  // failure.
  [[nodiscard]] bool WriteCalcGlobTypes(const std::vector<ZeltExternalType>& types);
  // Writes description and baseline source (ExtType, ExtTypeId) of the listed items that
  // have item rows, with `updateKeys` also their level keys (after a rename); one
  // transaction, false (rolled back) on failure.
  [[nodiscard]] bool UpdateItemAttributes(const std::vector<int>& items, bool updateKeys = false);

  // ---- row values archived per forecast origin ----
  // The main items' values of external data, explanatory variables and time-series
  // conversions under the current export record, for the document rows whose name the
  // project stored as a type of the kind (conversions: only rows with the archive flag).
  // First the project's stored values of each of its types go: those of exports at `origin`
  // for a row with the archive flag, those of every origin for any other (conversions keep
  // the latest values only: their table holds one value per type, item and period). Delete
  // and inserts are one transaction (or part of the caller's); false, rolled back, on
  // failure. Items without an item row get one; an item that cannot have one is left out
  // and named in one message, as are values that are not finite numbers.
  [[nodiscard]] bool ExportExternalDataValues(int origin) { return WriteRowValues(4, origin); }
  [[nodiscard]] bool ExportExplanatoryValues(int origin) { return WriteRowValues(11, origin); }
  [[nodiscard]] bool ExportConversionValues(int origin) { return WriteRowValues(3, origin); }
  // The project's archived values of external data (explanatory variables) as input
  // records keyed by the item's level keys and the type's name; a later export's value of a
  // period replaces an earlier one's. Cleared first; false when the tables cannot be read.
  bool ReadExternalDataValues(InputSeriesMap& records) { return ReadRowValues(4, records); }
  bool ReadExplanatoryValues(InputSeriesMap& records) { return ReadRowValues(11, records); }
  // Deletes the project's external-data type (explanatory variable) of that exact name with
  // the project's values of it, in one transaction (or the caller's). A type whose id values
  // of another project still use stays for them. False, nothing changed, when the project
  // has no type of that name or the delete failed (rolled back).
  [[nodiscard]] bool DeleteExternalData(const std::string& name);
  [[nodiscard]] bool DeleteExplanatoryVariable(const std::string& name);

  // ---- another project's database: its active end items and stored helpers ----
  // The archive ids of the active end item rows by their trimmed level keys (a later row of
  // the same keys wins). A row with a blank key names no item: it is left out, and the rows
  // left out are named in one message. True with an empty map when there is no item table;
  // false when the rows cannot be read (a database of another layout).
  bool ReadActiveEndItemIds(std::map<std::vector<std::string>, int>& ids);
  // The stored helper series by name, added to the records: description, periods per year
  // and cycle, subtype (`defaultSubtype` where the table has no subtype column), values by
  // absolute period and the first year and period. Of two helpers of one name the first
  // keeps its fields and the values of both are merged. True without a helper table.
  bool ReadHelpers(HelperSeriesMap& records, int defaultSubtype);

  // ---- what the readers share ----
  // The object's level count from the table; false when the document's differs.
  bool InputLevelCheck(std::string_view table);
  bool VerifyInputLayout(int layoutId, std::string_view table, bool showMessages);
  std::vector<SqlColumnDef> LayoutColumns(int layoutId) const;
  // The project's query timeout on a statement of the readers.
  void ApplyQueryTimeout(SqlQuery& query) const;

 private:
  // The archive of one data kind (4 external data, 11 explanatory variables, 3 time-series
  // conversions) and its read.
  [[nodiscard]] bool WriteRowValues(int dataKind, int origin);
  bool ReadRowValues(int dataKind, InputSeriesMap& records);
  // The project's stored types of the kind's table by name (of two of one name, the later).
  bool ReadProjectRowTypes(const ZeltRowKindTables& tables, int project, std::map<std::string, int>& ids);
  // Deletes the project's values of the type, then the type unless other values use it.
  [[nodiscard]] bool DeleteProjectRowType(const ZeltRowKindTables& tables, int typeId, int project);
  [[nodiscard]] bool DeleteRowType(int dataKind, const std::string& name);
  // One item row's description, baseline source (typeId: the stored type id of the row)
  // and, with `updateKeys`, level keys; no transaction of its own.
  [[nodiscard]] bool UpdateItemRow(int index, int typeId, bool updateKeys);

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltSchemaDocument* schemaDoc_;
  const ZeltInputDocument* inputDoc_;
};

} // namespace vantrel::data
