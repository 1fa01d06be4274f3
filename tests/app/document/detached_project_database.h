// A project database session that no database is behind, for tests of parts that need
// none: never connected, it stores nothing and reads nothing; every write reports that it
// did not happen. Each area is a class of its own, as the real session's are.
#pragma once

#include <climits>
#include <memory>

#include "app/document/document/document_services.h"

namespace vantrel {

// Keeps no state: each answer is a constant or comes from IsConnected(), so the order of calls
// does not matter and no call changes what a later one returns. The arguments are unnamed because
// none is looked at.
class DetachedDatabaseConnection final : public DatabaseConnection {
 public:
  bool IsConnected() const override { return false; }
  int GetLevelCount() const override { return 0; }
  void ClearCachedArchiveData() override {}
  void Close() override {}
  // A commit group is refused at both ends, unlike the plain transaction below, whose begin and
  // commit both return true. Code that uses groups therefore takes its refusal branch here, and
  // code that uses transactions runs on.
  bool BeginCommitGroup() override { return false; }
  [[nodiscard]] bool EndCommitGroup() override { return false; }
  // Succeeds without opening anything, so code under test that wraps its work in a transaction
  // reaches that work and then its commit. The success says nothing about data being stored.
  bool BeginTransaction(const std::string&) override { return true; }
  [[nodiscard]] bool CommitTransaction() override { return true; }
  // Stays false even between a BeginTransaction and a CommitTransaction that both returned true,
  // because neither leaves a mark. A test cannot use it to find out whether the code under test
  // opened a transaction.
  bool InTransaction() const override { return false; }
  void RollbackTransaction(const std::vector<int>&) override {}
  int DbmsKind() const override { return 0; }
  // Asks IsConnected() instead of returning its own constant, as HasProject and ReadProjectData
  // do. The four answers therefore agree, and a change to IsConnected() changes all of them
  // together.
  bool CheckConnection(bool) override { return IsConnected(); }
  // Gives the reason as well as the failure: the check did not find a bad archive, there was no
  // connection to check. EnsureTablesForItems in the maintenance class answers with the same
  // value.
  data::ArchiveCheck OpenAndUpgrade(const std::string&) override { return data::ArchiveCheck::NotConnected; }
  void SettleOverridesAtClose() override {}
  void ClearItemExportMarks() override {}
  bool HasProject(std::int32_t) override { return IsConnected(); }
  bool ReadProjectData(bool) override { return IsConnected(); }
};

// Holds no set of pending exports, so marking, asking and clearing are independent of each other.
// The exports themselves return false, while the two project-level updates return true.
class DetachedExportPass final : public ExportPass {
 public:
  void SetPending(PendingExport) override {}
  bool IsPending(PendingExport) const override { return false; }
  void ClearPending(PendingExport) override {}
  bool CanExport(PendingExport) const override { return false; }
  // Returns true with nothing written, as SaveSettings does, so a caller that stops when this step
  // fails goes on to the exports, where it then meets false.
  [[nodiscard]] bool UpdateProjectInfo(int) override { return true; }
  [[nodiscard]] bool SaveSettings() override { return true; }
  [[nodiscard]] bool AddExport(int, const std::string&) override { return false; }
  [[nodiscard]] bool Export(PendingExport, const ExportArguments&) override { return false; }
  // Empty even after Export has returned false, since no table names are collected. The failure
  // has to be noticed from the return value of Export, not from this list.
  std::vector<std::string> TakeFailedExportTables() override { return {}; }
  int CurrentExportId() const override { return 0; }
  // An invalid date, not an early one, so a caller has to test validity before it compares or
  // formats the result.
  platform::OleDate GetProjectLastUpdated() override { return platform::OleDate::Invalid(); }
  std::vector<data::ProjectUpdateRecord> ReadUpdateRecords() override { return {}; }
  [[nodiscard]] bool ExportExternalTypes() override { return false; }
  [[nodiscard]] bool ExportProjectOverrides() override { return false; }
  [[nodiscard]] bool ExportAllModifiers() override { return false; }
  [[nodiscard]] bool ExportItemModifiers(const std::vector<int>&) override { return false; }
  // No database object to lay the rows out: the transaction layout cannot be built.
  [[nodiscard]] bool WriteNumericOutputRows(const std::vector<int>&, bool, app::CSheetTable&,
                                            std::map<int, int>&, std::map<int, int>*) override {
    // The sheet and both maps stay exactly as the caller passed them. Rows left there from earlier
    // work are still present after the false, so they must not be taken for output of this call.
    return false;
  }
  // No database object to lay the rows out.
  [[nodiscard]] bool WriteNumericOutputTable(platform::OdbcConnection&, const std::string&,
                                             const std::vector<int>&, bool, const std::set<int>&) override {
    return false;
  }
};

// Reads answer in two ways. Those that return a container or an optional give an empty one; those
// that fill a reference return false and do not touch it. A map that held three entries before
// such a read still holds three afterwards.
class DetachedArchiveReads final : public ArchiveReads {
 public:
  int CountBaselineAssignments() override { return 0; }
  // -1 cannot be a real count, so it stays distinct from 0, an archive without origins. The set
  // from CollectArchivedOrigins is empty all the same, so this count and that set's size, -1
  // against 0, do not match.
  int CountArchivedOrigins() override { return -1; }
  std::set<int> CollectArchivedOrigins() override { return {}; } // no database: no archive
  std::vector<data::ArchiveContentsRow> ReadArchiveContents(const data::ArchiveContentsRequest&) override {
    return {};
  }
  int CountArchivedItems() override { return 0; }
  // Zero is no usable number of periods: a caller that divides by it, or takes a remainder, has to
  // check for it first.
  int ReadArchivePeriodsPerYear() override { return 0; }
  std::optional<ItemExportEntry> ReadItemCreationRecord(int, bool) override { return std::nullopt; }
  std::vector<ItemExportEntry> ReadItemArchiveEntries(int) override { return {}; }
  bool ReadEventDescriptions(std::map<double, std::string>&) override { return false; }
  bool ReadItemStatuses(std::map<int, ItemStatusRecord>&) override { return false; }
  std::map<int, data::MLModelDescription> ReadMLModelDescriptions() override { return {}; }
  std::map<int, data::SigmaRecord> ReadSigmaRecords() override { return {}; }
  std::map<int, std::map<int, double>> ReadTimeFenceValues() override { return {}; }
  // Ownership would pass to the caller, but here the pointer is null and must be tested before it
  // is used. The same goes for OpenArchiveOverrideSets.
  std::unique_ptr<app::ArchiveSource> OpenArchive(const std::string&) override { return nullptr; }
  // Another archive is opened beside the project's own connection, which there is not.
  std::unique_ptr<OverrideReportSource> OpenArchiveOverrideSets(const std::string&) override {
    return nullptr;
  }
  bool ReadDateDescriptions(std::map<int, std::string>&) override { return false; }
  // No archive: no archived forecasts either.
  bool ReadWaterfallLead(int, int, int, data::WaterfallLeadMap&) override { return false; }
  bool ReadArchivedOverrideRows(int, int, int, std::map<int, std::map<int, double>>&) override {
    return false;
  }
  bool ReadArchivedRowValues(int, std::map<KeyPath, InputItemRecord>&) override { return false; }
  bool LoadItemCalcRows(int) override { return false; }
  int LoadLatestItemCalcRows() override { return 0; }
  int ReadArchivedTimeFence() override { return 0; }
};

// The numeric results use two values: 0 where a purge removed nothing, and -1 where no number
// could be found. Callers have to test for a negative result before they show it or add it up.
class DetachedArchiveMaintenance final : public ArchiveMaintenance {
 public:
  bool CompactDatabase() override { return false; }
  void RecreateViews() override {}
  [[nodiscard]] int PurgeOriginsBefore(int) override { return 0; }
  // Returns -1 for either flag and any origin, as CountOverridesBefore does. Adding the two
  // unchecked would give -2, so each has to be tested by itself.
  int CountForecastsBefore(bool, int) override { return -1; }
  int CountOverridesBefore(bool, int) override { return -1; }
  [[nodiscard]] bool PurgeForecasts(bool, int) override { return false; }
  [[nodiscard]] bool PurgeOverrides(bool, int) override { return false; }
  // Answers -1 where PurgeOriginsBefore answers 0, so a test on "not zero" would treat this result
  // as rows removed. Only a value above zero can mean that.
  [[nodiscard]] int PurgeOrphanItems() override { return -1; }
  bool ReadArchiveTable(const std::string&, app::CSheetTable&) override { return false; }
  [[nodiscard]] bool CopyArchiveTableToSqliteFile(const std::string&, const std::string&,
                                                  const data::SaveFileChooser&, std::string&) override {
    // The file chooser is never called, so no file is picked or created, and the string reference
    // is left as it was passed in.
    return false;
  }
  [[nodiscard]] bool CopyArchiveTable(const std::string&, const std::string&) override { return false; }
  [[nodiscard]] bool CreateMonthlyMappingTable(int) override { return false; }
  [[nodiscard]] bool RefreshDateDescriptions(bool) override { return false; }
  data::ArchiveCheck EnsureTablesForItems() override { return data::ArchiveCheck::NotConnected; }
  [[nodiscard]] bool HandleLocaleChanges(char, char, char, char) override { return false; }
};

// Nothing is remembered between calls: a step that was refused does not show up in the searches,
// and the counts stay 0 whatever was called before.
class DetachedRoadmapSteps final : public RoadmapSteps {
 public:
  // Returns true, as DeleteProjectIPOverrides does, and this fits the counts below: with 0 rows
  // reported, there is nothing left to commit or delete.
  bool CommitIPOverrides() override { return true; }
  [[nodiscard]] bool DeleteProjectIPOverrides() override { return true; }
  // Without a database there is no step to restore from.
  int RestoreIPOverrides() override { return 0; }
  int CountProjectIPOverrides() override { return 0; }
  bool HasIPOverrideRows() override { return false; }
  [[nodiscard]] int DeleteProjectIPOverridesBefore(int) override { return 0; }
  int CountProjectOverrides() override { return 0; }
  int CountOriginOverrides(int) override { return 0; }
  // Returns false although CountOriginOverrides reports 0 for the same origin. A caller that skips
  // the delete when the count is 0 never sees this failure; one that deletes unconditionally does.
  [[nodiscard]] bool DeleteOriginOverrides(int, bool) override { return false; }
  int SyncIPOverrideValues() override { return 0; }
  [[nodiscard]] bool AddRoadmapStep(int) override { return false; }
  bool IsLastStepCurrent() override { return false; }
  int FindRestoreStep() override { return 0; }
  // The largest int, so no step number lies after it: for step 5, "5 > last" is false. Do not add
  // 1 to the result, since that overflows a signed int, which is undefined behaviour.
  int FindLastOverrideStep() override { return INT_MAX; }
  [[nodiscard]] bool RestoreRoadmapStep(int) override { return false; }
  int CountForeignOverrides(int) override { return 0; }
  int FindOrCreateHierarchyId(const std::vector<int>&) override { return 0; }
  bool IsLastExportInCurrentHierarchy() override { return false; }
  // Remains false after MarkReloadedOverrides, which keeps no flag, so code that marks once and
  // then checks will see the overrides as unmarked each time.
  bool ReloadedOverridesMarked() const override { return false; }
  void MarkReloadedOverrides() override {}
};

// Besides refusing or finding nothing, some methods here write to their reference parameters: a
// reason text, or a list that is emptied. The other reference parameters are left alone.
class DetachedStoredOverrideRows final : public StoredOverrideRows {
 public:
  int UpdateOverridesStatus(int, int) override { return 0; }
  void DeleteOverridesOfStatus(int) override {}
  // Replaces whatever text the caller had in reason, so the message can be shown as it is whenever
  // the result is false.
  bool CanWriteOverrides(std::string& reason) override {
    reason = "the project has no database";
    return false;
  }
  // The four store accessors return plain pointers, all null here. Callers must test them before
  // use.
  app::OverrideStore* ImportedOverrideStore() override { return nullptr; }
  ProjectOverrideDatabase* OverrideDatabase() override { return nullptr; }
  // A detached project has no database: the overrides stay in memory.
  OverrideRowStore* OverrideRowStorage() override { return nullptr; }
  OverrideReportSource* OverrideReports() override { return nullptr; }
  // No value, as opposed to an empty map: the read failed, which is different from a successful
  // read of a project without overrides. Callers should test the optional before they look inside.
  std::optional<data::OverrideEntriesByItem> ReadStoredOverrides(bool) override { return std::nullopt; }
  // No database, so no stored rows whose units would need a name.
  std::string StoredUnitsName(int) override { return {}; }
  // Nothing is stored without a database: the reads fail.
  std::optional<std::vector<OverrideRecord>> ReadItemOverrideRows(int) override { return std::nullopt; }
  std::optional<std::map<int, std::vector<OverrideRecord>>> ReadOverrideChanges(
      const std::vector<std::string>&, int, int) override {
    return std::nullopt;
  }
  [[nodiscard]] bool ReplaceOverrideFormulaToken(const std::string&, const std::string&) override {
    return false;
  }
  // Nothing is stored: nothing to count or delete.
  int CountItemsOverrides(const std::vector<int>&, const std::set<int>&, bool) override { return 0; }
  [[nodiscard]] int DeleteItemsOverrides(const std::vector<int>&, const std::set<int>&, bool) override {
    return 0;
  }
  int CountItemsOverridesInPeriods(const std::vector<int>&, const std::set<int>&,
                                   std::vector<int>& holders) override {
    // Emptied so that the list agrees with the count: a caller that passes in {4, 9} from an
    // earlier query gets back 0 and an empty list, not 0 with two stale holders.
    holders.clear();
    return 0;
  }
  [[nodiscard]] int DeleteItemsOverridesInPeriods(const std::vector<int>&, const std::set<int>&) override {
    return 0;
  }
  [[nodiscard]] int ConvertTimeFencedOverrideFormulas(std::set<int>& items) override {
    // Items left from an earlier call would otherwise look converted, although the count returned
    // is 0.
    items.clear();
    return 0;
  }
  [[nodiscard]] bool WriteTimeFenceValues(const std::map<int, std::map<int, double>>&) override {
    return false;
  }
  // No database to take another project's rows: the write is refused (the import says so),
  // no stored override is locked and there are no stored row numbers to move.
  [[nodiscard]] bool WriteOverrideRowsByKey(
      std::map<std::vector<std::string>, std::vector<data::OverrideEntry>>&) override {
    return false;
  }
  bool IsInheritedOverrideLocked(const std::vector<std::string>&, int) override { return false; }
  // The optional holds a value, the number 0, so has_value() is true and "if (result)" takes the
  // success branch. This differs from the nullopt of the reads above; whoever needs the number
  // must dereference the optional, not test it.
  [[nodiscard]] std::optional<int> InsertOverrideRow() override { return 0; }
  // Also a held 0, meaning success with no rows renumbered, whichever arguments are given.
  [[nodiscard]] std::optional<int> RenumberInPlaceOverrideRows(int, bool) override { return 0; }
};

// The conversion is refused at its first question, CanConvertOverrides. Code that goes on
// regardless reads empty maps, has its writes refused and gets false from
// FinishOverrideConversion, so no step looks like a completed conversion.
class DetachedOverrideModeStore final : public OverrideModeStore {
 public:
  bool CanConvertOverrides() override { return false; }
  std::map<int, std::vector<OverrideRecord>> ReadItemTransactions() override { return {}; }
  std::map<int, std::map<int, OverrideRecord>> ReadOverrideRecords() override { return {}; }
  [[nodiscard]] bool WriteItemTransactions(int, const std::vector<OverrideRecord>&) override { return false; }
  [[nodiscard]] bool WriteOverrideRecords(int, const std::vector<OverrideRecord>&) override { return false; }
  [[nodiscard]] int DeleteItemTransactions(const std::vector<int>&) override { return 0; }
  [[nodiscard]] bool FinishOverrideConversion(bool) override { return false; }
};

// Deletes count as done, since no row remains afterwards, while updates, renames and exports
// return false because there is no row they could have changed.
class DetachedStoredItemRows final : public StoredItemRows {
 public:
  void StoreItemModifiers(int, const std::string&) override {}
  bool DeleteAllModifiers() override { return true; }
  [[nodiscard]] bool ResetRemappedHistory(bool, int) override { return false; }
  bool ResetItemSupersession(int) override { return false; }
  [[nodiscard]] bool ExportSupersessions(const std::vector<ProductMapping>&, bool) override { return false; }
  bool ReadMappedHistory(std::map<int, std::map<int, double>>&) override { return false; }
  bool ReadProductMappings(std::vector<ProductMapping>&) override { return false; }
  // Nothing is stored without a database.
  [[nodiscard]] StoredRowsDeletion DeleteHelperRows(int) override { return StoredRowsDeletion::NoneStored; }
  // True for any list, the empty one included, so removing items from the project in memory is not
  // held up by this step.
  [[nodiscard]] bool DeleteItemRows(const std::vector<int>&) override { return true; }
  // An empty map carries no sign of failure, so a caller cannot tell it from a project without
  // external items. ReadStoredModifiers, which returns a bool, can and does report the failure.
  std::map<KeyPath, std::string> ReadExternalItems() override { return {}; }
  bool ReadStoredModifiers(std::map<KeyPath, std::string>&) override { return false; }
  [[nodiscard]] bool ApplyStoredModifiers() override { return false; }
  [[nodiscard]] bool WriteExternalTypes(int, const std::vector<ExtType>&) override { return false; }
  [[nodiscard]] bool UpdateItemAttributes(const std::vector<int>&) override { return false; }
  [[nodiscard]] bool UpdateItemKeys(const std::vector<int>&) override { return false; }
  [[nodiscard]] bool RenameCalcGlobType(const std::string&, const std::string&) override { return false; }
};

class DetachedSourceTables final : public SourceTables {
 public:
  bool ReadOverrideTableSource(const std::string&, const std::string&, data::OverrideEntryMap&,
                               std::string&) override {
    // Neither the entry map nor the string is written, so a caller that shows the string after a
    // failure shows whatever it put there beforehand. ReadSideDataTable behaves the same way.
    return false;
  }
  bool ReadOtherProjectOverrides(const std::string&, const data::OtherProjectOverrideQuery&,
                                 data::OverrideEntryMap&) override {
    return false;
  }
  bool ReadSideDataTable(int, const DataSourceDef&, std::map<KeyPath, InputItemRecord>&,
                         std::string&) override {
    return false;
  }
  bool ReadModifierTable(const DataSourceDef&, std::map<KeyPath, std::string>&) override { return false; }
  bool ReadHelperTable(const DataSourceDef&, int, std::map<KeyPath, InputItemRecord>&,
                       std::map<double, std::string>&) override {
    return false;
  }
  // No database: the table cannot be read, and the import says so.
  bool ReadSlotTable(const DataSourceDef&, int, app::CSheetTable&) override { return false; }
};

class DetachedHotListAndLayouts final : public HotListAndLayouts {
 public:
  void DeleteHotlist() override {}
  // Without a database nothing is stored: a save fails and a read finds nothing to read.
  [[nodiscard]] bool SaveHotlist(const std::vector<int>&) override { return false; }
  // No value instead of an empty list, which would mean a stored list with no items. A list just
  // passed to SaveHotlist does not come back from here either.
  std::optional<std::vector<int>> ReadHotlist() override { return std::nullopt; }
  // The map is taken by non-const reference, but no bookmark in it is altered, so the caller's
  // copies are the same after the refused save.
  [[nodiscard]] bool SaveBookmarks(std::map<std::string, CBookmark>&) override { return false; }
  bool LoadBookmarks(std::map<std::string, CBookmark>&) override { return false; }
  bool LoadBookmarkDetails(const std::string&, CBookmark&) override { return false; }
  [[nodiscard]] bool SaveBookmark(const std::string&, CBookmark&) override { return false; }
  [[nodiscard]] bool DeleteBookmark(int) override { return false; }
};

class DetachedItemCommentRows final : public ItemCommentRows {
 public:
  [[nodiscard]] bool ReplaceItemComments(const std::map<int, std::vector<ItemComment>>&) override {
    return false;
  }
  [[nodiscard]] bool WriteItemComments(const std::string&,
                                       const std::map<int, std::vector<ItemComment>>&) override {
    return false;
  }
  // Reports 0 comments removed for any items and date. The two writes above return false instead,
  // so a caller has to treat the results differently: a failure there, an empty delete here.
  [[nodiscard]] int DeleteItemComments(const std::vector<int>&, const platform::OleDate&) override {
    return 0;
  }
};

// Ties the areas together: it owns one object of each class above and hands them out through the
// ProjectDatabase interface. The areas do not refer to each other, so a test can use any one of
// them without preparing the rest.
class DetachedProjectDatabase final : public ProjectDatabase {
 public:
  // A const method can return a non-const reference because constness of the unique_ptr does not
  // extend to the object it points to. There is no null check: the members are filled during
  // construction and nothing here resets them. The reference is valid only as long as this session
  // object lives.
  DatabaseConnection& Connection() const override { return *connection_; }
  ExportPass& Exports() const override { return *exports_; }
  ArchiveReads& Archive() const override { return *archive_; }
  ArchiveMaintenance& Maintenance() const override { return *maintenance_; }
  RoadmapSteps& Roadmap() const override { return *roadmap_; }
  StoredOverrideRows& Overrides() const override { return *overrides_; }
  OverrideModeStore& OverrideModes() const override { return *overrideModes_; }
  StoredItemRows& Items() const override { return *items_; }
  SourceTables& Sources() const override { return *sources_; }
  HotListAndLayouts& Layouts() const override { return *layouts_; }
  ItemCommentRows& Comments() const override { return *comments_; }

 private:
  // Created by the member initialisers, so the class needs no constructor and is complete once
  // default-constructed. Holding unique_ptr members also rules out copying, so two sessions never
  // share an area. A new area needs both a member with its initialiser here and an accessor above;
  // without the initialiser the accessor would dereference null.
  std::unique_ptr<DetachedDatabaseConnection> connection_ = std::make_unique<DetachedDatabaseConnection>();
  std::unique_ptr<DetachedExportPass> exports_ = std::make_unique<DetachedExportPass>();
  std::unique_ptr<DetachedArchiveReads> archive_ = std::make_unique<DetachedArchiveReads>();
  std::unique_ptr<DetachedArchiveMaintenance> maintenance_ = std::make_unique<DetachedArchiveMaintenance>();
  std::unique_ptr<DetachedRoadmapSteps> roadmap_ = std::make_unique<DetachedRoadmapSteps>();
  std::unique_ptr<DetachedStoredOverrideRows> overrides_ = std::make_unique<DetachedStoredOverrideRows>();
  std::unique_ptr<DetachedOverrideModeStore> overrideModes_ = std::make_unique<DetachedOverrideModeStore>();
  std::unique_ptr<DetachedStoredItemRows> items_ = std::make_unique<DetachedStoredItemRows>();
  std::unique_ptr<DetachedSourceTables> sources_ = std::make_unique<DetachedSourceTables>();
  std::unique_ptr<DetachedHotListAndLayouts> layouts_ = std::make_unique<DetachedHotListAndLayouts>();
  std::unique_ptr<DetachedItemCommentRows> comments_ = std::make_unique<DetachedItemCommentRows>();
};

} // namespace vantrel
