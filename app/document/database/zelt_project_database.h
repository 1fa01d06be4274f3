// The document's real project database: ProjectDatabase over a CZeltDb that owns its ODBC
// connection and reads the document through DocumentZeltView.
//
// Each block below forwards one area of ProjectDatabase to CZeltDb; the functions CZeltDb
// has no counterpart for are written out as doing nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/items/stopwatch.h"
#include "app/document/document/document_services.h"

namespace vantrel::data {
class CZeltDb;
}

namespace vantrel {

class CScriptDoc;
class DocumentZeltView;
class ZeltOverrideDatabase;
class ZeltOverrideRowStore;
class ZeltOverrideReportSource;

class ZeltProjectDatabase final : public ProjectDatabase {
 public:
  // The clock times how long a good connection check is trusted.
  explicit ZeltProjectDatabase(CScriptDoc& doc, const StopwatchClock& clock = DefaultStopwatchClock());
  ~ZeltProjectDatabase() override;
  ZeltProjectDatabase(const ZeltProjectDatabase&) = delete;
  ZeltProjectDatabase& operator=(const ZeltProjectDatabase&) = delete;

  // The database object itself, for code of this layer that needs more than the seam.
  data::CZeltDb& Db() { return *db_; }

  // --- State and pending flags ---------------------------------------------------------
  bool IsConnected() const override;
  int GetLevelCount() const override;
  void ClearCachedArchiveData() override {}
  void SetPending(PendingExport kind) override;
  bool IsPending(PendingExport kind) const override;
  void ClearPending(PendingExport kind) override;
  bool CanExport(PendingExport kind) const override;
  bool CompactDatabase() override;
  void StoreItemModifiers(int item, const std::string& modifierText) override;
  void Close() override;

  // --- Export pass ---------------------------------------------------------------------
  [[nodiscard]] bool UpdateProjectInfo(int reserved) override;
  [[nodiscard]] bool SaveSettings() override;
  [[nodiscard]] bool AddExport(int stepNumber, const std::string& text) override;
  // A step that fails removes the export record its AddExport opened when no row refers to
  // it, so a failed step leaves no empty record behind (and the earlier one is current).
  [[nodiscard]] bool Export(PendingExport kind, const ExportArguments& arguments) override;
  std::vector<std::string> TakeFailedExportTables() override;
  int UpdateOverridesStatus(int from, int to) override;
  void DeleteOverridesOfStatus(int status) override;
  bool BeginCommitGroup() override;
  [[nodiscard]] bool EndCommitGroup() override;
  bool BeginTransaction(const std::string& name) override;
  [[nodiscard]] bool CommitTransaction() override;
  bool InTransaction() const override;
  void RollbackTransaction(const std::vector<int>& tables) override;
  int CurrentExportId() const override;
  void RecreateViews() override;

  // --- Connection ----------------------------------------------------------------------
  int DbmsKind() const override;
  bool CheckConnection(bool silent) override;
  data::ArchiveCheck OpenAndUpgrade(const std::string& connectString) override;

  // --- Closing and loading a project ---------------------------------------------------
  void ClearItemExportMarks() override;
  bool HasProject(std::int32_t projectId) override;
  bool ReadProjectData(bool withModifiers) override;
  void DeleteHotlist() override;
  [[nodiscard]] bool SaveHotlist(const std::vector<int>& items) override;
  std::optional<std::vector<int>> ReadHotlist() override;
  [[nodiscard]] bool DeleteAllModifiers() override;
  [[nodiscard]] bool DeleteProjectIPOverrides() override;

  // --- Forecast pipeline -----------------------------------------------------------------
  int CountProjectIPOverrides() override;
  bool HasIPOverrideRows() override;
  [[nodiscard]] int DeleteProjectIPOverridesBefore(int period) override;
  int CountProjectOverrides() override;
  int CountOriginOverrides(int origin) override;
  [[nodiscard]] bool DeleteOriginOverrides(int origin, bool softDelete) override;
  int SyncIPOverrideValues() override;
  [[nodiscard]] bool CommitIPOverrides() override;
  int RestoreIPOverrides() override;
  [[nodiscard]] int PurgeOriginsBefore(int cutoffOrigin) override;
  int CountArchivedOrigins() override;
  std::set<int> CollectArchivedOrigins() override;
  std::vector<data::ArchiveContentsRow> ReadArchiveContents(
      const data::ArchiveContentsRequest& request) override;
  int CountArchivedItems() override;
  int ReadArchivePeriodsPerYear() override;
  int CountForecastsBefore(bool projectOnly, int period) override;
  int CountOverridesBefore(bool projectOnly, int period) override;
  [[nodiscard]] bool PurgeForecasts(bool projectOnly, int period) override;
  [[nodiscard]] bool PurgeOverrides(bool projectOnly, int period) override;
  [[nodiscard]] int PurgeOrphanItems() override;
  bool ReadArchiveTable(const std::string& table, app::CSheetTable& sheet) override;
  [[nodiscard]] bool CopyArchiveTableToSqliteFile(const std::string& table, const std::string& folder,
                                                  const data::SaveFileChooser& chooser,
                                                  std::string& path) override;
  [[nodiscard]] bool CopyArchiveTable(const std::string& table, const std::string& connectString) override;
  [[nodiscard]] bool AddRoadmapStep(int stepType) override;
  bool IsLastStepCurrent() override;
  int FindRestoreStep() override;
  int FindLastOverrideStep() override;
  [[nodiscard]] bool RestoreRoadmapStep(int step) override;
  int CountForeignOverrides(int origin) override;
  int FindOrCreateHierarchyId(const std::vector<int>& levelOrder) override;
  bool IsLastExportInCurrentHierarchy() override;
  [[nodiscard]] bool ExportExternalTypes() override;
  [[nodiscard]] bool ExportProjectOverrides() override;
  bool CanWriteOverrides(std::string& reason) override;
  // The mark lives as long as this object: the connection it is made for.
  bool ReloadedOverridesMarked() const override { return reloadedOverridesMarked_; }
  void MarkReloadedOverrides() override { reloadedOverridesMarked_ = true; }

  // --- Date descriptions ---------------------------------------------------------------
  [[nodiscard]] bool RefreshDateDescriptions(bool purge) override;
  bool ReadDateDescriptions(std::map<int, std::string>& labels) override;
  bool ReadWaterfallLead(int firstPeriod, int lastPeriod, int lead, data::WaterfallLeadMap& items) override;
  bool ReadArchivedOverrideRows(int origin, int period, int rowCount,
                                std::map<int, std::map<int, double>>& byItem) override;
  data::ArchiveCheck EnsureTablesForItems() override;

  // --- Override sources ----------------------------------------------------------
  bool ReadOverrideTableSource(const std::string& connectString, const std::string& table,
                               data::OverrideEntryMap& rows, std::string& displayName) override;
  bool ReadOtherProjectOverrides(const std::string& connectString,
                                 const data::OtherProjectOverrideQuery& query,
                                 data::OverrideEntryMap& rows) override;
  // --- Item comment import -----------------------------------------------------------
  [[nodiscard]] bool ReplaceItemComments(const std::map<int, std::vector<ItemComment>>& comments) override;
  [[nodiscard]] bool WriteItemComments(const std::string& user,
                                       const std::map<int, std::vector<ItemComment>>& comments) override;
  // --- External data and explanatory variables (update from their sources) -------------
  std::map<KeyPath, std::string> ReadExternalItems() override;
  bool ReadSideDataTable(int dataKind, const DataSourceDef& source,
                         std::map<KeyPath, InputItemRecord>& records, std::string& sourceName) override;
  bool ReadModifierTable(const DataSourceDef& source, std::map<KeyPath, std::string>& modifiers) override;
  bool ReadStoredModifiers(std::map<KeyPath, std::string>& modifiers) override;
  [[nodiscard]] bool ApplyStoredModifiers() override;
  bool ReadHelperTable(const DataSourceDef& source, int slot, std::map<KeyPath, InputItemRecord>& records,
                       std::map<double, std::string>& codes) override;
  bool ReadSlotTable(const DataSourceDef& source, int slot, app::CSheetTable& sheet) override;
  [[nodiscard]] bool WriteExternalTypes(int dataKind, const std::vector<ExtType>& types) override;
  [[nodiscard]] bool UpdateItemAttributes(const std::vector<int>& items) override;
  [[nodiscard]] bool UpdateItemKeys(const std::vector<int>& items) override;
  bool ReadArchivedRowValues(int dataKind, std::map<KeyPath, InputItemRecord>& records) override;
  bool LoadItemCalcRows(int origin) override;
  int LoadLatestItemCalcRows() override;
  [[nodiscard]] bool RenameCalcGlobType(const std::string& oldName, const std::string& newName) override;
  [[nodiscard]] bool ReplaceOverrideFormulaToken(const std::string& oldToken,
                                                 const std::string& newToken) override;
  [[nodiscard]] bool HandleLocaleChanges(char savedDecimal, char savedList, char currentDecimal,
                                         char currentList) override;
  [[nodiscard]] bool ChangeDefaultUnits(const std::string& name) override;
  // --- Deleting overrides and comments ---------------------------------------------------
  int CountItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                          bool perPeriodMode) override;
  [[nodiscard]] int DeleteItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                         bool perPeriodMode) override;
  int CountItemsOverridesInPeriods(const std::vector<int>& items, const std::set<int>& periods,
                                   std::vector<int>& holders) override;
  [[nodiscard]] int DeleteItemsOverridesInPeriods(const std::vector<int>& items,
                                                  const std::set<int>& periods) override;
  [[nodiscard]] int DeleteItemComments(const std::vector<int>& items,
                                       const platform::OleDate& before) override;
  int ReadArchivedTimeFence() override;
  [[nodiscard]] bool WriteTimeFenceValues(const std::map<int, std::map<int, double>>& values) override;
  // The rows are laid out by the database's numeric-output layout without a connection:
  // only the table is written.
  [[nodiscard]] bool WriteNumericOutputRows(const std::vector<int>& items, bool exportFlag,
                                            app::CSheetTable& table, std::map<int, int>& widths,
                                            std::map<int, int>* rowItems) override;
  [[nodiscard]] bool WriteNumericOutputTable(platform::OdbcConnection& connection, const std::string& table,
                                             const std::vector<int>& items, bool exportFlag,
                                             const std::set<int>& skipRows) override;
  // --- Override rows of another project ---------------------------------------------------
  [[nodiscard]] bool WriteOverrideRowsByKey(
      std::map<std::vector<std::string>, std::vector<data::OverrideEntry>>& rows) override;
  bool IsInheritedOverrideLocked(const std::vector<std::string>& keys, int period) override;
  [[nodiscard]] std::optional<int> InsertOverrideRow() override;
  [[nodiscard]] int ConvertTimeFencedOverrideFormulas(std::set<int>& items) override;

  // --- Product mappings and remapped history ----------------------------------------------
  [[nodiscard]] bool ResetRemappedHistory(bool groupsOnly, int beforePeriod) override;
  bool ResetItemSupersession(int itemIndex) override;
  [[nodiscard]] bool ExportSupersessions(const std::vector<ProductMapping>& mappings,
                                         bool inCallerTransaction) override;
  bool ReadMappedHistory(std::map<int, std::map<int, double>>& history) override;
  bool ReadProductMappings(std::vector<ProductMapping>& mappings) override;
  [[nodiscard]] bool ExportAllModifiers() override;
  [[nodiscard]] bool ExportItemModifiers(const std::vector<int>& items) override;
  bool ReadEventDescriptions(std::map<double, std::string>& descriptions) override;
  [[nodiscard]] StoredRowsDeletion DeleteHelperRows(int helperIndex) override;
  [[nodiscard]] bool DeleteItemRows(const std::vector<int>& itemIds) override;
  // --- Override mode conversion (records <-> transactions) ------------------------------
  bool CanConvertOverrides() override;
  std::map<int, std::vector<OverrideRecord>> ReadItemTransactions() override;
  std::map<int, std::map<int, OverrideRecord>> ReadOverrideRecords() override;
  [[nodiscard]] bool WriteItemTransactions(int item, const std::vector<OverrideRecord>& rows) override;
  [[nodiscard]] bool WriteOverrideRecords(int item, const std::vector<OverrideRecord>& records) override;
  [[nodiscard]] int DeleteItemTransactions(const std::vector<int>& items) override;
  [[nodiscard]] bool FinishOverrideConversion(bool toRecords) override;
  // --- Imported overrides, item statuses and archived forecasts --------------------------
  // The store and the archive borrow this object's database and connection; an archive
  // opens and closes its own connection.
  app::OverrideStore* ImportedOverrideStore() override;
  // The same object for the database's whole life; it reads nothing while not connected.
  ProjectOverrideDatabase* OverrideDatabase() override;
  // The same object for the database's whole life; it writes nothing while not connected.
  OverrideRowStore* OverrideRowStorage() override;
  // The same object for the database's whole life; it reads nothing while not connected.
  OverrideReportSource* OverrideReports() override;
  std::optional<data::OverrideEntriesByItem> ReadStoredOverrides(bool perPeriodMode) override;
  std::string StoredUnitsName(int unitsId) override;
  bool ReadItemStatuses(std::map<int, ItemStatusRecord>& statuses) override;
  std::map<int, data::MLModelDescription> ReadMLModelDescriptions() override;
  std::map<int, data::SigmaRecord> ReadSigmaRecords() override;
  std::map<int, std::map<int, double>> ReadTimeFenceValues() override;
  std::optional<std::vector<OverrideRecord>> ReadItemOverrideRows(int item) override;
  std::optional<std::map<int, std::vector<OverrideRecord>>> ReadOverrideChanges(
      const std::vector<std::string>& itemKeys, int firstPeriod, int lastPeriod) override;
  std::unique_ptr<app::ArchiveSource> OpenArchive(const std::string& connectString) override;
  std::unique_ptr<OverrideReportSource> OpenArchiveOverrideSets(const std::string& connectString) override;

  int CountBaselineAssignments() override;
  void SettleOverridesAtClose() override;

  [[nodiscard]] bool SaveBookmarks(std::map<std::string, CBookmark>& layouts) override;
  bool LoadBookmarks(std::map<std::string, CBookmark>& layouts) override;
  [[nodiscard]] bool SaveBookmark(const std::string& name, CBookmark& layout) override;
  [[nodiscard]] bool DeleteBookmark(int bookmarkId) override;
  // The table of the day count (7, 14, 21), with the project's intermediate forecast periods.
  [[nodiscard]] bool CreateMonthlyMappingTable(int days) override;

 private:
  // The connect string to open: the given one, or for a project without a database that
  // keeps SQLite projects, a new temporary SQLite file that the first save names after the
  // project. Empty when there is nothing to open.
  std::string ResolveConnectString(const std::string& connectString);
  // Removes the record of a step that failed (see Export).
  void DiscardOpenedExport();

  CScriptDoc& doc_;
  std::unique_ptr<DocumentZeltView> view_;
  std::unique_ptr<data::CZeltDb> db_;
  std::unique_ptr<app::OverrideStore> overrideStore_; // made on the first override import
  std::unique_ptr<ZeltOverrideDatabase> overrideDatabase_;
  std::unique_ptr<ZeltOverrideRowStore> overrideRowStore_;
  std::unique_ptr<ZeltOverrideReportSource> overrideReports_;
  bool reloadedOverridesMarked_ = false;
  // The export record the last AddExport opened, until the step's Export has run, and the
  // record that was current before it: a failed step's record is removed again.
  int openedExportId_ = 0;
  int exportIdBefore_ = -1;
  // The last successful connection check: a second check within the memo's span runs no query.
  const StopwatchClock* clock_;
  std::uint32_t lastGoodCheck_ = 0; // the clock's milliseconds at the last good check
  bool checkedOnce_ = false;
};

// The factory the program hands the document (DocumentServices::makeDatabase).
std::unique_ptr<ProjectDatabase> MakeZeltProjectDatabase(CScriptDoc& doc);

} // namespace vantrel
