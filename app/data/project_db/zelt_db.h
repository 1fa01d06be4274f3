// CZeltDb: the one class through which the program reads and writes a project database.
//
// It holds the ODBC connection, knows the connection's database system and the number of
// hierarchy levels the database stores (the level count), creates and verifies the tables
// from the schema, runs transactions with their step text and messages, and offers the
// small statement operations every export, read, purge and upgrade uses.
//
// The document holds one object for the life of the project; it is made without a
// connection and owns the one it creates. Commands make short-lived objects, either on a
// connection they hold (borrowed: left open and alive) or without one (owned).
//
// Transactions nest by depth: only the outermost begin and commit reach the database; an
// inner rollback rolls the whole transaction back at once and fails the outer one, whose
// statements are then refused rather than run outside the transaction they were meant for.
//
// Messages go through the connection's prompt with their string id and arguments. One object
// is used by one thread at a time; the document serialises the calls of its workers.
#pragma once

#include <array>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/core/items/product_mapping.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/project_db/archive/zelt_archive_import.h"
#include "app/data/project_db/archive/zelt_waterfall.h"
#include "app/data/project_db/zelt_db_document.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/project_db/zelt_override_records.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::app {
class CSheetTable;
}

namespace vantrel::data {

class SqlQuery;
class ZeltArchive;
class ZeltArchiveStats;
class ZeltExports;
class ZeltForecastExport;
class ZeltHistoryExport;
class ZeltInPlaceOverrides;
class ZeltItemRows;
class ZeltModifierRows;
class ZeltOverrideConversion;
class ZeltOverrideReads;
class ZeltProjectRows;
class ZeltPurges;
class ZeltRoadmap;
class ZeltRowWriter;
class ZeltSchema;
class ZeltSchemaUpgrade;
class ZeltSettingsRows;
class ZeltStructureRows;

// ---- archive item keys and value text ----
// The keys joined by " > "; a blank key shows as "NULL".
std::string FormatItemPath(const std::vector<std::string>& levelKeys);
// Base values (key-column order) to level keys through the level column list; true when
// there are as many keys as values. A column number outside the values gives "NULL".
bool LevelKeysFromBaseValues(const std::vector<int>& levelColumns, const std::vector<std::string>& baseValues,
                             std::vector<std::string>& levelKeys);
// Level keys to base values; levelCount is used when the level column list is empty. A
// base column that no level names makes the result false; when two levels name the same
// column the first wins.
bool BaseValuesFromLevelKeys(const std::vector<int>& levelColumns, int levelCount,
                             const std::vector<std::string>& levelKeys, std::vector<std::string>& baseValues);
// One element of a VALUES list: "NULL" for -9999, else the value rounded to `decimals`
// and written with ten decimals; ", %s" with a leading comma, "%s, " without.
std::string FormatSqlValueItem(double value, int decimals, bool leadingComma);
// The item's keys in key-column order: column n holds the key of the first level the
// hierarchy definition gives column n (level n without a definition), blank when none.
// False when the definition names one column for two levels: such keys are refused.
bool CollectItemLevelKeys(const std::vector<int>& definition, const std::vector<std::string>& levelKeys,
                          int levelCount, std::vector<std::string>& columnKeys);

// One flag per area of the project that changed since it was last written to the project
// database; an area's export clears its flag when it has written the area in full.
enum class PendingArea : int {
  Settings = 0,
  ProjectInfo = 1,
  Items = 2,
  History = 3,
  CorrectedHistory = 4,
  IntegerForecasts = 5,
  Helpers = 6,
  ConversionFactors = 7,
  AttributeFilters = 8,
  Forecasts = 9,
  Overrides = 10,
  OverrideButtonLabels = 11,
  Modifiers = 12,
  EventCodes = 13,
  EventIndices = 14,
  ExternalData = 15,
  ExplanatoryVariables = 16,
  TimeSeriesConversions = 17,
  CalcGlobalFormulae = 18,
  ExternalDataTypes = 19,
  MappedHistory = 20,
  ItemComments = 21,
  ItemStatuses = 22,
  SigmaValues = 23,
  MLModelDescriptions = 24,
};

class PendingExportFlags {
 public:
  static constexpr std::size_t kCount = 25;
  bool Get(PendingArea area) const { return flags_[Index(area)]; }
  void Set(PendingArea area, bool value = true) { flags_[Index(area)] = value; }
  void Clear(PendingArea area) { Set(area, false); }
  bool Any() const;

 private:
  static std::size_t Index(PendingArea area) { return static_cast<std::size_t>(area); }
  std::array<bool, kCount> flags_{};
};

// One row type written back by an update of external data or explanatory variables.
struct ZeltExternalType {
  std::string name;
  int display = 0;            // 1 when the row is shown
  int forecastEquivalent = 0; // external data only
  int aggregable = 0;         // external data only
};

// A layout's item lists as the project database keeps them.
struct ZeltBookmark {
  std::string name;
  std::string description;
  bool useHotList = false;
  std::vector<int> hotList; // main item indexes
  bool useNavigator = false;
  std::vector<int> navigator; // main item indexes
  // Per graph window (0 to 4) the layout shows: its items, main items first and helper
  // series from the main-item count on; nullopt for a window the layout does not show.
  std::array<std::optional<std::vector<int>>, 5> graphs;
};

// One stored item status as another project's database holds it (reads for an import).
struct ZeltStoredStatus {
  int statusId = 1;
  platform::OleDate updated = platform::OleDate::Null(); // when the status was set
  std::string updatedBy;
  platform::OleDate viewed = platform::OleDate::Null();
  std::string viewer;
};

class CZeltDb {
 public:
  // The connection may be null: the object then owns a new, unopened one.
  explicit CZeltDb(const ZeltDbDocument* document, platform::OdbcConnection* connection = nullptr);
  ~CZeltDb();
  CZeltDb(const CZeltDb&) = delete;
  CZeltDb& operator=(const CZeltDb&) = delete;

  // ---- the gateways: one per area of the database, each on this object's connection ----
  ZeltSchema& Schema() { return *schema_; }
  // The table definitions, for code that only reads them.
  const ZeltSchema& Schema() const { return *schema_; }
  ZeltSchemaUpgrade& SchemaUpgrade() { return *schemaUpgrade_; }
  ZeltProjectRows& ProjectRows() { return *projectRows_; }
  ZeltItemRows& ItemRows() { return *itemRows_; }
  ZeltExports& Exports() { return *exports_; }
  ZeltSettingsRows& SettingsRows() { return *settingsRows_; }
  ZeltStructureRows& StructureRows() { return *structureRows_; }
  ZeltHistoryExport& HistoryExport() { return *historyExport_; }
  ZeltForecastExport& ForecastExport() { return *forecastExport_; }
  ZeltModifierRows& ModifierRows() { return *modifierRows_; }
  ZeltRoadmap& Roadmap() { return *roadmap_; }
  ZeltInPlaceOverrides& InPlaceOverrides() { return *inPlaceOverrides_; }
  ZeltOverrideReads& OverrideReads() { return *overrideReads_; }
  ZeltOverrideConversion& OverrideConversion() { return *overrideConversion_; }
  ZeltArchive& Archive() { return *archive_; }
  ZeltArchiveStats& ArchiveStats() { return *archiveStats_; }
  ZeltPurges& Purges() { return *purges_; }

  // ---- construction and state ----
  platform::OdbcConnection& Connection() { return *connection_; }
  bool OwnsConnection() const { return ownedConnection_ != nullptr; }
  const ZeltDbDocument* Document() const { return document_; }
  DbmsKind GetDbmsKind() const { return dbmsKind_; }

  // The system of the open connection; leaves the kind as it is when the connection is
  // closed.
  void ReadDbmsInfo();
  // The level count the database stores: one more than the highest n of the "ItemId<n>"
  // columns of ZELT_Items (the plain ItemId key does not count); 0 when the table is missing.
  int GetLevelCount();
  int LevelCount() const { return levelCount_; }
  void SetLevelCount(int levelCount) { levelCount_ = levelCount; }
  // ReadDbmsInfo, then the level count from ZELT_Items when it exists.
  void RefreshLevelCount();
  // ReadDbmsInfo, then the level count of the document: its hierarchy depth + 1 when it has
  // items, else that of its own open project database, else 0.
  void InitLevelCount();

  // The operating-system user written into Last_User and Override_User, read again by
  // every construction.
  static void ReadUserName();
  static std::string UserName();

  std::string GetDatabaseFileName() const;

  // ---- schema ----
  static std::string GetTableName(int tableId, int dimension = 0) {
    return zelt::GetZeltTableName(tableId, dimension);
  }
  // The table's name as statements use it (lower case on PostgreSQL).
  std::string SqlTableName(int tableId, int dimension = 0) const;
  static std::string ItemIdColumnName(int level) { return data::ItemIdColumnName(level); }
  // The line kind the input readers give a series read from the data slot.
  static int LineKindOfSlot(int slot);

  // ---- transactions and statements ----
  bool BeginTransaction(std::string_view stepText);
  bool CommitTransaction(bool showStatus);
  // Rolls the transaction back and reports the export to the table as failed (a message,
  // and the table named by TakeFailedExportTables).
  bool RollbackTransaction(std::string_view tableName);
  bool RollbackTable(int tableId);
  // The tables whose export failed since the last call, in order: each one a step rolled
  // back or could not begin, or the first table of an area that failed without naming one.
  // The list is empty again afterwards.
  std::vector<std::string> TakeFailedExportTables();
  // How many are listed, and one more: an area that failed without naming a table names its
  // first.
  std::size_t FailedExportTableCount() const { return failedExportTables_.size(); }
  void AddFailedExportTable(std::string table) { failedExportTables_.push_back(std::move(table)); }
  int TransactionDepth() const { return transactionDepth_; }
  // Whether statements may run now: not inside a transaction an inner rollback has ended.
  bool CanRunStatements() const { return TransactionUsable(); }
  const std::string& StepText() const { return stepText_; }
  // Forgets the step text of the open transaction: its statements are done, so later steps
  // run as steps of their own rather than inside a caller's.
  void ClearStepText() { stepText_.clear(); }
  // Runs the statement with the values bound to its markers. Refused (false) inside a
  // transaction that an inner rollback has ended.
  bool ExecuteSql(std::string_view sql, bool reportErrors,
                  const std::vector<platform::OdbcParam>& params = {});
  // The first field of the first row as a number; 0 when the query fails or has no row.
  double QueryDouble(std::string_view sql, const std::vector<platform::OdbcParam>& params = {});
  int QueryInt(std::string_view sql, const std::vector<platform::OdbcParam>& params = {});
  // One more than the greatest value of the id column in the table.
  int NextId(std::string_view column, int tableId);
  // Reports the export to the table as failed: the message, and the table named by
  // TakeFailedExportTables.
  void ReportExportFailure(int stringId, std::string table);
  // The project's query timeout on a statement of the input readers.
  void ApplyQueryTimeout(SqlQuery& query) const;
  // A CHAR cell as text without the blanks the database pads it with.
  static std::string GetCharText(const SqlQuery& query, std::size_t row, std::size_t column);

  std::string GetDbTableName(int tableId, int dimension = 0) const {
    return SqlTableName(tableId, dimension);
  }
  static std::string GetDbTableNameFor(DbmsKind kind, int tableId, int dimension = 0);

  // Probes the connection and opens it again (closed first) when the probe fails.
  bool EnsureConnection();

 private:
 public:
  // ---- input tables, side series and numeric output ----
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
  // An input table (layout 44) as the input sheet: the rows read, 0 after an error.
  int ReadInputTableToSheet(std::string_view table, app::CSheetTable& sheet);
  // A table of per-item attributes (3 conversion factors, 9 filters, 10 definitions) with one
  // sheet column per attribute name. The table is only verified, never created.
  bool ReadItemAttributesToSheet(std::string_view table, app::CSheetTable& sheet, int kind);
  // The records of items of the main collection into the table TEMP of the connection.
  bool WriteItemsToTempTable(platform::OdbcConnection& connection, const InputSeriesMap& records);
  // Side series (3 conversions, 11 explanatory variables, 15 mapped history, others external
  // data) keyed by level keys and series name. A duplicate period empties the map the call
  // filled and keeps the caller's earlier records.
  bool ReadExternalData(int kind, std::string_view table, InputSeriesMap& items);

  // ---- external data and explanatory variables: rows written back by an update ----
  // (zelt_external_types.cpp)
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
  // Reads a side-data table of the kind (one source of a data slot) into the records.
  // The document's open connection is borrowed when there is one and is left open;
  // otherwise a connection is opened on the connect string for this read alone and closed
  // again. `sourceName` receives the database's file name. False without a connection or
  // when the read fails.
  static bool ReadSideDataTable(const ZeltDbDocument* document, platform::OdbcConnection* documentConnection,
                                std::string_view connectString, int kind, std::string_view table,
                                InputSeriesMap& records, std::string& sourceName);
  // Numeric output rows of the items into the table (sheet null) or the sheet; `skip` holds
  // row numbers not written.
  bool WriteNumericOutput(std::string_view table, const std::vector<int>& items, int skipFinish,
                          app::CSheetTable* sheet, const std::set<int>* skip = nullptr);
  // Drops a numeric-output table: only one with the output layout and never a ZELT_ table.
  bool DropOutputTable(std::string_view table);

 private:
  // Shared rule: the object's level count from the table; false when the document's differs.
  bool InputLevelCheck(std::string_view table);
  bool VerifyInputLayout(int layoutId, std::string_view table, bool showMessages);
  std::vector<SqlColumnDef> LayoutColumns(int layoutId) const;

 public:
  // The project's hot list.
  bool ReadHotlistItemIds(std::vector<int>& itemIds);
  bool ReadHotlistItems(std::vector<int>& indexes);
  bool ReadHotlistPaths(std::set<std::vector<std::string>>& paths);
  bool DeleteProjectHotlist(bool flag);
  bool DeleteHotlistItems(const std::vector<int>& indexes);
  // Replaces the stored rows of the document's items by `current` (the navigator's list;
  // nullopt: no active list, the stored items are written back) in one transaction.
  bool SaveHotlist(const std::optional<std::vector<int>>& current);

  // ---- item comments, layout item lists and calculated-row item formulas
  // (zelt_item_comments.cpp) ----
  // Paths are level keys with "NULL" for a blank key; mapping them to items is the caller's.
  using CommentsByPath = std::map<std::vector<std::string>, std::vector<ItemComment>>;
  struct CalcItemFormula {
    std::string formula;
    std::string comment;
    platform::OleDate lastUpdated = platform::OleDate::Null();
    std::string lastUser;
  };
  // (item path, calculated row name) -> absolute period -> formula.
  using CalcFormulasByPath =
      std::map<std::pair<std::vector<std::string>, std::string>, std::map<int, CalcItemFormula>>;
  // Whether the connection works and the items and item comments tables exist.
  bool CheckItemCommentTables();
  // Whether the connection works and the basic tables (projects, exports, items) exist.
  bool CheckArchiveTables();
  // The stored comments (author and origin from their export records), of this object's
  // project or of every project; false when they cannot be read.
  bool ReadItemCommentsByPath(CommentsByPath& comments, bool projectOnly);
  // The same mapped to the document's items (paths it lacks are left out): the number of
  // comments, -1 when they cannot be read.
  int ReadItemComments(std::map<int, std::vector<ItemComment>>& comments, bool projectOnly);
  // A table with the item-comment view's columns (the object's level count of key columns,
  // Last_Updated, Last_User, Item_Comment); created = last updated, origin the default.
  // The number of comments read; a table that is refused or empty is reported (32925).
  int ReadCommentsFromTable(std::string_view tableName, int defaultOrigin, CommentsByPath& comments);
  // Replaces every stored comment of the project by these (item index -> comments), in one
  // transaction; false (nothing changed) when a statement fails.
  bool ReplaceItemComments(const std::map<int, std::vector<ItemComment>>& comments);
  // The stored id of the project's layout of that name; 0 when there is none.
  int FindBookmarkId(std::string_view name);
  // Writes every layout with its item lists under one export record "Save bookmarks" at the
  // current origin, in one transaction; false (rolled back, the failure reported) when a
  // statement fails. Items and helpers without an archive row get one.
  bool SaveBookmarks(const std::vector<ZeltBookmark>& bookmarks);
  // One layout's master row (updated when the project holds the name, else inserted) and its
  // item lists, inside the caller's transaction.
  bool SaveBookmark(const ZeltBookmark& bookmark);
  // Replaces the rows of one layout (and of one graph window when the graph id is 0 or
  // above) in one of its item tables by the items given.
  bool WriteBookmarkItems(int bookmarkId, int tableId, const std::vector<int>& indexes, int graphId);
  // The hot-list (or navigator) items stored for the layout of that name.
  bool ReadBookmarkItemPaths(std::string_view layoutName, bool navigatorItems,
                             std::vector<std::vector<std::string>>& paths);
  // The item-level formulas of calculated rows stored with the exports at the origin.
  bool ReadCalcRowItemFormulas(int origin, CalcFormulasByPath& formulas);

  // ---- reads of another project's database (zelt_other_project_reads.cpp) ----
  // The project of the database's latest export (0 when none); its modifier texts, item
  // count and item statuses by level keys. Read only: no project row is made.
  int LatestExportProjectId();
  bool ReadLatestProjectModifiers(std::map<std::vector<std::string>, std::string>& map);
  int CountLatestProjectItems();
  bool ReadLatestProjectStatuses(std::map<std::vector<std::string>, ZeltStoredStatus>& map);
  // ---- stored item statuses (zelt_item_statuses.cpp) ----
  // The statuses the project's exports stored, by the document item their keys name (a
  // later export's row wins; keys naming no item are passed over). False when the status
  // table cannot be made or holds no row of the project.
  bool ReadItemStatuses(std::map<int, ItemStatusRecord>& statuses);

  // ---- machine-learning model descriptions (zelt_ml_descriptions.cpp) ----
  // Replaces every row of ZELT_ML_ModelSpecification by the models of the listed items
  // that have one and an archive id, under the current export id. False when the table
  // cannot be made or a row cannot be written (the write is rolled back).
  bool WriteMLModelDescriptions(const std::vector<int>& items);
  // The stored models by item index; rows of items the project no longer has are passed
  // over, and a later row of an item replaces an earlier one. False when there is no table.
  bool ReadMLModelDescriptions(std::map<int, MLModelDescription>& descriptions);

  // ---- product mappings and remapped history (zelt_supersessions.cpp) ----
  // Remapped history of one target: values by absolute period and the supersession's text.
  struct MappedHistoryEntry {
    std::map<int, double> values;
    std::string text;
  };
  // Writes the mappings (sources keyed by document item index): a target that already has a
  // supersession keeps its number and row; its listed sources (all of them when the record
  // replaces earlier sources) and its history are rewritten. In its own transaction unless
  // the caller holds one; the first failing statement ends the export with false.
  bool ExportSupersessions(const std::vector<ProductMapping>& mappings, bool inCallerTransaction);
  // The same in a transaction of its own, committed or rolled back as a whole.
  bool ExportProductMapping(const std::vector<ProductMapping>& mappings);
  // The largest value of a schema column of the table; 0 when the table is empty, the
  // column is not one of the table's or the query fails.
  int GetMaxValue(int tableId, std::string_view column);
  // By document item index (targets not found gather under -1).
  bool ReadMappedHistory(std::map<int, MappedHistoryEntry>& out);
  // By the document items' level keys (targets not found are left out).
  bool ReadMappedHistoryByPath(std::map<std::vector<std::string>, MappedHistoryEntry>& out);
  // Another project's database, opened without a document (CZeltDb(nullptr)): every stored
  // target's history from firstPeriod on, keyed by the level keys its Items row stores
  // (groups' lower levels "NULL" as stored). Rules as ReadMappedHistory (-9999, period <= 0,
  // target id <= 0 skipped).
  bool ReadStoredMappedHistory(int firstPeriod, std::map<std::vector<std::string>, MappedHistoryEntry>& out);
  // Deletes every supersession of the item with its sources and history; false when it has
  // none (no transaction is opened then) or a statement fails.
  bool ResetItemSupersession(int itemIndex);
  // Deletes the project's supersessions, or with `groupsOnly` those of its groups: their
  // history (before `beforePeriod` when it is above 0), the source rows naming a group and
  // the groups' supersessions that no history row refers to any more.
  bool ResetRemappedHistory(bool groupsOnly, int beforePeriod);

  // ---- cached state ----
  PendingExportFlags& Pending() { return pending_; }
  const PendingExportFlags& Pending() const { return pending_; }
  const std::string& ExportComment() const { return exportComment_; }
  int ProjectId() const { return projectId_; }
  // The project's row, found or made; one made inside the open transaction is forgotten by
  // its rollback.
  void SetProjectId(int projectId, bool madeInTransaction = false) {
    projectId_ = projectId;
    projectRowUncommitted_ = madeInTransaction;
  }
  // The project's row and the current export belong to the database the connection leaves:
  // the next export finds or makes the project's row in the database connected next.
  void ForgetDatabaseRows() {
    projectId_ = 0;
    projectRowUncommitted_ = false;
    exportId_ = -1;
  }
  int ExportId() const { return exportId_; }
  // The current export record: its id, and the comment it is written with.
  void SetExportId(int exportId) { exportId_ = exportId; }
  void SetExportComment(std::string_view comment) { exportComment_ = comment; }

 private:
  bool TransactionUsable() const;

  std::vector<std::string> failedExportTables_;

  // In the order of the data model; see the constructor for the starting values.
  DbmsKind dbmsKind_ = DbmsKind::Other;
  std::unique_ptr<platform::OdbcConnection> ownedConnection_;
  platform::OdbcConnection* connection_ = nullptr;
  int levelCount_ = 0;
  const ZeltDbDocument* document_ = nullptr;
  // The parts of the document the areas read; all null without a document.
  const ZeltProjectDocument* projectDoc_ = nullptr;
  const ZeltItemsDocument* itemsDoc_ = nullptr;
  const ZeltRunDocument* runDoc_ = nullptr;
  const ZeltSchemaDocument* schemaDoc_ = nullptr;
  const ZeltExportDocument* exportDoc_ = nullptr;
  const ZeltStructureDocument* structureDoc_ = nullptr;
  const ZeltModifierDocument* modifierDoc_ = nullptr;
  const ZeltOverrideDocument* overrideDoc_ = nullptr;
  const ZeltCommitDocument* commitDoc_ = nullptr;
  const ZeltArchiveDocument* archiveDoc_ = nullptr;
  const ZeltInputDocument* inputDoc_ = nullptr;
  const ZeltNumericOutputDocument* outputDoc_ = nullptr;
  PendingExportFlags pending_;
  std::string exportComment_;
  std::string stepText_;
  int projectId_ = 0;
  // The cached project row was made inside the open transaction: a rollback forgets it.
  bool projectRowUncommitted_ = false;
  int exportId_ = -1;

  // Transactions: how deep the begins nest, and whether an inner rollback ended the
  // transaction the outer levels still hold.
  int transactionDepth_ = 0;
  bool transactionAborted_ = false;

  // The gateways, made with the object and living as long as it.
  std::unique_ptr<ZeltSchema> schema_;
  std::unique_ptr<ZeltSchemaUpgrade> schemaUpgrade_;
  std::unique_ptr<ZeltProjectRows> projectRows_;
  std::unique_ptr<ZeltItemRows> itemRows_;
  std::unique_ptr<ZeltExports> exports_;
  std::unique_ptr<ZeltSettingsRows> settingsRows_;
  std::unique_ptr<ZeltStructureRows> structureRows_;
  std::unique_ptr<ZeltHistoryExport> historyExport_;
  std::unique_ptr<ZeltForecastExport> forecastExport_;
  std::unique_ptr<ZeltModifierRows> modifierRows_;
  std::unique_ptr<ZeltRoadmap> roadmap_;
  std::unique_ptr<ZeltInPlaceOverrides> inPlaceOverrides_;
  std::unique_ptr<ZeltOverrideReads> overrideReads_;
  std::unique_ptr<ZeltOverrideConversion> overrideConversion_;
  std::unique_ptr<ZeltArchive> archive_;
  std::unique_ptr<ZeltArchiveStats> archiveStats_;
  std::unique_ptr<ZeltPurges> purges_;
};

} // namespace vantrel::data
