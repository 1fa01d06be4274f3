// CZeltDb: the object through which the program reads and writes a project database.
//
// It holds the ODBC connection, knows the connection's database system and the number of
// hierarchy levels the database stores (the level count), runs transactions with their
// step text and messages, offers the small statement operations every area uses, and keeps
// what the areas share: the project row, the current export record, the pending-export
// flags and the tables whose export failed. The work itself is done by its gateways, one
// per area of the database, which it makes with itself and hands out: the schema and its
// upgrades (schema/), the project and item rows, the exports (exports/), the overrides
// (overrides/), the archive (archive/), the supersessions, the maintenance lists, the input
// readers (inputs/) and the numeric output (output/). Each gateway works on this object's
// connection and reads the document through the parts of ZeltDbDocument it needs.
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
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "app/data/project_db/zelt_db_document.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

class SqlQuery;
class ZeltArchive;
class ZeltArchiveStats;
class ZeltCalcRows;
class ZeltExports;
class ZeltForecastExport;
class ZeltHistoryExport;
class ZeltInPlaceOverrides;
class ZeltInputReads;
class ZeltItemRows;
class ZeltMaintenance;
class ZeltModifierRows;
class ZeltNumericOutput;
class ZeltOverrideConversion;
class ZeltOverrideReads;
class ZeltOverrides83;
class ZeltProjectRows;
class ZeltPurges;
class ZeltRoadmap;
class ZeltSchema;
class ZeltSchemaUpgrade;
class ZeltSettingsRows;
class ZeltStructureRows;
class ZeltSupersessions;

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
  ZeltOverrides83& Overrides83() { return *overrides83_; }
  ZeltArchive& Archive() { return *archive_; }
  ZeltArchiveStats& ArchiveStats() { return *archiveStats_; }
  ZeltPurges& Purges() { return *purges_; }
  ZeltSupersessions& Supersessions() { return *supersessions_; }
  ZeltMaintenance& Maintenance() { return *maintenance_; }
  ZeltInputReads& InputReads() { return *inputReads_; }
  ZeltNumericOutput& NumericOutput() { return *numericOutput_; }
  ZeltCalcRows& CalcRows() { return *calcRows_; }

  // ---- what one gateway asks of another ----
  // Defined beside the gateways, so that a gateway reaches the export pass, the forecast
  // export, the structure rows and the modifier rows through this object, without their
  // classes.
  // The export pass's step around a writer (ZeltExports::RunStepWith).
  [[nodiscard]] bool RunExportStep(std::string_view stepText, int tableId,
                                   const std::function<bool()>& writer, std::optional<PendingArea> flag);
  // The settings row of the project and the attribute labels, when the database has none
  // (ZeltExports::InitializeProjectRows).
  [[nodiscard]] bool InitializeProjectRows();
  // The id of the next archived forecast row (ZeltForecastExport::NextForecastId).
  int NextForecastId();
  // The archived origins counted again and their forecast periods read again, after rows
  // were added to the archive.
  void RecountArchivedOrigins();
  // The archive id of the helper, made when asked (ZeltStructureRows::GetOrCreateHelperId).
  int GetOrCreateHelperId(int index, bool create);
  // The temporary item list filled from document items
  // (ZeltModifierRows::FillItemsTempTableFromItems).
  [[nodiscard]] bool FillItemsTempTableFromItems(const std::set<int>& indexes, bool create);

  // ---- the connection and the document ----
  platform::OdbcConnection& Connection() { return *connection_; }
  bool OwnsConnection() const { return ownedConnection_ != nullptr; }
  const ZeltDbDocument* Document() const { return document_; }
  DbmsKind GetDbmsKind() const { return dbmsKind_; }
  // The system of the open connection; leaves the kind as it is when the connection is
  // closed.
  void ReadDbmsInfo();
  std::string GetDatabaseFileName() const;
  // Whether the database answers on the open connection: an Access database's file must
  // exist, any other system must answer a probe query. Never reconnects.
  bool TestConnection();
  // Probes the connection and opens it again (closed first) when the probe fails.
  bool EnsureConnection();
  // Whether the project has rows in the in-process override table.
  bool HasIPOverrideRows();

  // ---- the level count ----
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

  // ---- table and column names ----
  static std::string GetTableName(int tableId, int dimension = 0) {
    return zelt::GetZeltTableName(tableId, dimension);
  }
  // The table's name as statements use it (lower case on PostgreSQL).
  std::string SqlTableName(int tableId, int dimension = 0) const;
  // The names of the tables a step writes, joined by ", ", for the messages that name them.
  std::string SqlTableNames(const std::vector<int>& tableIds) const;
  static std::string GetDbTableNameFor(DbmsKind kind, int tableId, int dimension = 0);
  static std::string ItemIdColumnName(int level) { return data::ItemIdColumnName(level); }

  // ---- transactions ----
  [[nodiscard]] bool BeginTransaction(std::string_view stepText);
  [[nodiscard]] bool CommitTransaction(bool showStatus);
  // Rolls the transaction back and reports the export to the table as failed (a message,
  // and the table named by TakeFailedExportTables).
  bool RollbackTransaction(std::string_view tableName);
  bool RollbackTable(int tableId);
  int TransactionDepth() const { return transactionDepth_; }
  // Whether statements may run now: not inside a transaction an inner rollback has ended.
  bool CanRunStatements() const { return TransactionUsable(); }
  const std::string& StepText() const { return stepText_; }
  // Forgets the step text of the open transaction: its statements are done, so later steps
  // run as steps of their own rather than inside a caller's.
  void ClearStepText() { stepText_.clear(); }

  // ---- commit groups ----
  // Runs the transactions begun until EndCommitGroup inside one transaction of the
  // database, so that together they cost one commit (on SQLite one pair of journal and file
  // syncs) instead of one each. Every step keeps its own all-or-nothing rule: the outermost
  // begin inside the group sets a savepoint, its commit releases it and its rollback undoes
  // that step alone; TransactionDepth and StepText read as they would without the group.
  // Statements outside the steps run inside the group too, and SQLite undoes a failed
  // statement by itself, so a group leaves the rows and tables that committing each step
  // at once left. Only an SQLite connection groups; elsewhere both calls do nothing and
  // every step commits by itself. Groups nest: only the outermost pair counts. Begin is
  // false when no group was opened (the steps then commit by themselves); End is false
  // when the group's commit failed.
  bool BeginCommitGroup();
  [[nodiscard]] bool EndCommitGroup();
  // Commits what the open group holds now, before the connection closes: the steps that
  // follow commit by themselves, and the group's end reports this commit.
  [[nodiscard]] bool CommitGroupNow();
  bool InCommitGroup() const { return groupOpen_; }

  // ---- failed exports ----
  // The tables whose export failed since the last call, in order: each one a step rolled
  // back or could not begin, or the first table of an area that failed without naming one.
  // The list is empty again afterwards.
  std::vector<std::string> TakeFailedExportTables();
  // Reports the export to the table as failed: the message, and the table named by
  // TakeFailedExportTables.
  void ReportExportFailure(int stringId, std::string table);
  // How many are listed, and one more: an area that failed without naming a table names its
  // first.
  std::size_t FailedExportTableCount() const { return failedExportTables_.size(); }
  void AddFailedExportTable(std::string table) { failedExportTables_.push_back(std::move(table)); }

  // ---- statements ----
  // Runs the statement with the values bound to its markers. Refused (false) inside a
  // transaction that an inner rollback has ended.
  [[nodiscard]] bool ExecuteSql(std::string_view sql, bool reportErrors,
                                const std::vector<platform::OdbcParam>& params = {});
  // The first field of the first row as a number; 0 when the query fails or has no row.
  double QueryDouble(std::string_view sql, const std::vector<platform::OdbcParam>& params = {});
  int QueryInt(std::string_view sql, const std::vector<platform::OdbcParam>& params = {});
  // One more than the greatest value of the id column in the table.
  int NextId(std::string_view column, int tableId);
  // A CHAR cell as text without the blanks the database pads it with.
  static std::string GetCharText(const SqlQuery& query, std::size_t row, std::size_t column);

  // ---- what the areas share ----
  PendingExportFlags& Pending() { return pending_; }
  const PendingExportFlags& Pending() const { return pending_; }
  int ProjectId() const { return projectId_; }
  // The project's row, found or made; one made inside the open transaction is forgotten by
  // its rollback.
  void SetProjectId(int projectId, bool madeInTransaction = false);
  // The current export record: its id, and the comment it is written with.
  int ExportId() const { return exportId_; }
  const std::string& ExportComment() const { return exportComment_; }
  void SetExportId(int exportId) { exportId_ = exportId; }
  void SetExportComment(std::string_view comment) { exportComment_ = comment; }
  // The project's row and the current export belong to the database the connection leaves:
  // the next export finds or makes the project's row in the database connected next.
  void ForgetDatabaseRows() {
    projectId_ = 0;
    projectRowUncommitted_ = false;
    projectRowInGroup_ = false;
    exportId_ = -1;
  }

 private:
  bool TransactionUsable() const;
  [[nodiscard]] bool BeginStepSavepoint();
  bool ReleaseStepSavepoint();
  bool RollbackStepSavepoint();

  // In the order of the data model; see the constructor for the starting values.
  DbmsKind dbmsKind_ = DbmsKind::Other;
  std::unique_ptr<platform::OdbcConnection> ownedConnection_;
  platform::OdbcConnection* connection_ = nullptr;
  int levelCount_ = 0;
  const ZeltDbDocument* document_ = nullptr;
  // The parts of the document this object reads itself; all null without a document.
  const ZeltItemsDocument* itemsDoc_ = nullptr;
  const ZeltRunDocument* runDoc_ = nullptr;
  const ZeltSchemaDocument* schemaDoc_ = nullptr;
  PendingExportFlags pending_;
  std::vector<std::string> failedExportTables_;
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
  // Commit groups: how deep BeginCommitGroup nests, whether the outermost one holds the
  // database's transaction, and whether a step of the group made the project's row (its
  // rows stay until the group's commit, whatever a later step's rollback undoes).
  int commitGroupDepth_ = 0;
  bool groupOpen_ = false;
  bool projectRowInGroup_ = false;
  bool groupCommitted_ = true;
  // The group's transaction was rolled back by the database itself (after a write the disk
  // could not take): its steps are gone, no later one may begin and the group commits nothing.
  bool groupLost_ = false;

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
  std::unique_ptr<ZeltOverrides83> overrides83_;
  std::unique_ptr<ZeltArchive> archive_;
  std::unique_ptr<ZeltArchiveStats> archiveStats_;
  std::unique_ptr<ZeltPurges> purges_;
  std::unique_ptr<ZeltSupersessions> supersessions_;
  std::unique_ptr<ZeltMaintenance> maintenance_;
  std::unique_ptr<ZeltInputReads> inputReads_;
  std::unique_ptr<ZeltNumericOutput> numericOutput_;
  std::unique_ptr<ZeltCalcRows> calcRows_;
};

} // namespace vantrel::data
