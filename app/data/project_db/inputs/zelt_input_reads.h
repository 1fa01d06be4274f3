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

// One row type written back by an update of external data or explanatory variables.
struct ZeltExternalType {
  std::string name;
  int display = 0;            // 1 when the row is shown
  int forecastEquivalent = 0; // external data only
  int aggregable = 0;         // external data only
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
  bool WriteItemsToTempTable(platform::OdbcConnection& connection, const InputSeriesMap& records);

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
  bool ExportExternalTypes(int dataKind, const std::vector<ZeltExternalType>& types);
  // Writes description and baseline source (ExtType, ExtTypeId) of the listed items that
  // have item rows; one transaction, false (rolled back) on failure.
  bool UpdateItemAttributes(const std::vector<int>& items);

  // ---- what the readers share ----
  // The object's level count from the table; false when the document's differs.
  bool InputLevelCheck(std::string_view table);
  bool VerifyInputLayout(int layoutId, std::string_view table, bool showMessages);
  std::vector<SqlColumnDef> LayoutColumns(int layoutId) const;
  // The project's query timeout on a statement of the readers.
  void ApplyQueryTimeout(SqlQuery& query) const;

 private:
  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltSchemaDocument* schemaDoc_;
  const ZeltInputDocument* inputDoc_;
};

} // namespace vantrel::data
