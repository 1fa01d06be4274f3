// The tests' project database session: a fake that answers as the test sets it and records
// the writes it is asked for. Its state (what it holds, answers and recorded) is one
// record, FakeDatabaseState; each area is a fake of its own over that record, and a test
// replaces one area by its own subclass of that area's fake (FakeDatabase::Replace).
#pragma once

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/document_services.h"

namespace vantrel {

// Stands in for a project database in document tests without touching a real one. A test sets
// plain fields here, hands the fake to the document and afterwards reads back what was asked of
// it. The area fakes hold a reference to this one record, so what one area changes shows at once
// in another: opening through the connection decides whether the tables can be ensured. Many
// writes only leave a text or a counter and change none of the stored answers, so a later read
// still gives what the test put in. Reads with no field behind them answer empty, zero, null or
// false.
struct FakeDatabaseState {
  bool transactionOpen = false;
  bool lastStepCurrent = false;
  bool reloadedMarked = false;
  int hotlistSaves = 0;
  std::vector<int> storedHotlist;
  // Every recorded call goes to `calls` and, when set, to the observer.
  void Record(std::string text) {
    // The text is stored first and the observer then gets a reference into `calls`, so it already
    // finds the call in the list. That reference holds only until `calls` grows: an observer that
    // triggers another recorded call must copy the text before.
    calls.push_back(std::move(text));
    if (observer) observer(calls.back());
  }
  std::function<void(const std::string&)> observer;
  std::vector<std::string> calls;
  std::map<PendingExport, bool> exportResults;       // missing: the export succeeded
  std::map<PendingExport, std::string> failedTables; // the table a failing export names
  std::vector<std::string> namedFailures;
  // The row count UpdateOverridesStatus answers for moves out of status 4; moves out of other
  // statuses answer 0.
  int overridesFrom4 = 0;
  int exportId = 0;
  std::vector<data::ProjectUpdateRecord> updateRecords; // the project's export records, in order
  bool exportRecorded = true;
  bool commitSucceeds = true;
  bool deleteIPOverridesSucceeds = true;
  bool supersessionsSucceed = true;
  std::vector<ProductMapping> exportedMappings;
  std::map<int, std::map<int, double>> storedMappedHistory;
  // Only reported through DbmsKind: no fake here behaves differently for another kind.
  int dbmsKind = kDbmsSqlite;
  bool openSucceeds = true;
  bool tablesSucceed = true;
  std::vector<std::string> opened;
  bool hasProject = true;
  int projectDataReads = 0;
  bool modifiersRead = false;
  // False at the start: a test sets it or goes through OpenAndUpgrade before reads that need a
  // connection can succeed.
  bool connected = false;
  bool lastExportInCurrentHierarchy = true;
  bool hasIPOverrideRows = false;
  int levels = 0;
  int closes = 0;
  int exportMarkClears = 0; // the items' export marks cleared after a reset connection
  int compactions = 0;
  // A list and not a set: marking the same kind twice leaves two entries, which a single
  // ClearPending removes together.
  std::vector<PendingExport> pending;
  std::map<int, data::MLModelDescription> mlDescriptions;
  // Kinds the fake has no writer for (CanExport).
  std::vector<PendingExport> unwritable;
  // The modifier text written last for each item, by item index. These writes appear here and not
  // in `calls`.
  std::map<int, std::string> stored;
  bool itemModifiersSucceed = true;
  std::map<double, std::string> storedEventDescriptions;
  int archivedItems = 0;
  // Independent of archivedOriginSet: the count is not taken from the set, so a test whose code
  // reads both must set both, for example 2 here and two origins there.
  int archivedOrigins = 0;
  std::set<int> archivedOriginSet;
  // Not owned, like overrideDatabase below: the test keeps the object alive for as long as the
  // document may ask for it.
  OverrideReportSource* overrideReports = nullptr;
  ProjectOverrideDatabase* overrideDatabase = nullptr;
  std::map<int, std::vector<OverrideRecord>> storedOverrideRows;
  // Without a value the read of changes answers nullopt; an empty map is a read that worked and
  // found no changes.
  std::optional<std::map<int, std::vector<OverrideRecord>>> overrideChanges;
  std::map<int, std::string> storedDateLabels;
  int waterfallLeadReads = 0;
  // Starts false, unlike the other result flags for writes: a test that expects a rename to go
  // through must set it.
  bool renameSucceeds = false;
};

class FakeDatabaseConnection : public DatabaseConnection {
 public:
  explicit FakeDatabaseConnection(FakeDatabaseState& state) : s_(state) {}
  bool IsConnected() const override { return s_.connected; }
  int GetLevelCount() const override { return s_.levels; }
  // Each call counts, also on a connection that is already closed. Afterwards CheckConnection,
  // ReadProjectData and EnsureTablesForItems answer as not connected until the next successful
  // open.
  void Close() override {
    ++s_.closes;
    s_.connected = false;
  }
  void SettleOverridesAtClose() override { s_.Record("settle overrides"); }
  // No commit groups: every step commits by itself, as the recorded calls show.
  bool BeginCommitGroup() override { return false; }
  [[nodiscard]] bool EndCommitGroup() override { return false; }
  bool BeginTransaction(const std::string& name) override {
    // Only the name is recorded; transactionOpen stays as the test set it, so InTransaction does
    // not turn true through this call.
    s_.Record("begin " + name);
    return true;
  }
  [[nodiscard]] bool CommitTransaction() override {
    // Recorded before the answer is given, so a commit set to fail still appears in `calls`; only
    // the return value tells the two apart.
    s_.Record("commit");
    return s_.commitSucceeds;
  }
  // A transaction the test says is open around the calls (the fake opens none itself).
  bool InTransaction() const override { return s_.transactionOpen; }
  // Undoes nothing: counters, pending kinds and stored values written since the begin stay, and a
  // test judges the rollback by its place in `calls`.
  void RollbackTransaction(const std::vector<int>&) override { s_.Record("rollback"); }
  int DbmsKind() const override { return s_.dbmsKind; }
  // Reports the current state whatever the argument, and never opens a connection again.
  bool CheckConnection(bool) override { return s_.connected; }
  data::ArchiveCheck OpenAndUpgrade(const std::string& connect) override {
    // Kept before the outcome is known, so failed attempts are listed too. The next line
    // overwrites the connection state, which means a failed open also ends a connection that was
    // up.
    s_.opened.push_back(connect);
    s_.connected = s_.openSucceeds;
    return s_.connected ? data::ArchiveCheck::Ready : data::ArchiveCheck::NotConnected;
  }
  // The load procedure's reads.
  bool HasProject(std::int32_t) override { return s_.hasProject; }
  bool ReadProjectData(bool withModifiers) override {
    // Counted even when not connected, so the counter gives attempts and not successes.
    // modifiersRead keeps the flag of the latest call only.
    ++s_.projectDataReads;
    s_.modifiersRead = withModifiers;
    return s_.connected;
  }
  void ClearItemExportMarks() override { ++s_.exportMarkClears; }

 protected:
  // Protected so that a test's subclass reaches the same record as the other areas. It is a
  // reference, so the state must outlive the fake.
  FakeDatabaseState& s_;
};

class FakeExportPass : public ExportPass {
 public:
  explicit FakeExportPass(FakeDatabaseState& state) : s_(state) {}
  void SetPending(PendingExport kind) override { s_.pending.push_back(kind); }
  bool IsPending(PendingExport kind) const override {
    return std::find(s_.pending.begin(), s_.pending.end(), kind) != s_.pending.end();
  }
  void ClearPending(PendingExport kind) override { std::erase(s_.pending, kind); }
  // All kinds count as writable except those the test lists. Export does not ask this list, so a
  // kind in it still succeeds there unless exportResults says otherwise.
  bool CanExport(PendingExport kind) const override {
    return std::find(s_.unwritable.begin(), s_.unwritable.end(), kind) == s_.unwritable.end();
  }
  // The export pass, recorded as one text per call in call order.
  [[nodiscard]] bool UpdateProjectInfo(int) override {
    s_.Record("info");
    return true;
  }
  [[nodiscard]] bool SaveSettings() override {
    s_.Record("settings");
    return true;
  }
  [[nodiscard]] bool AddExport(int step, const std::string& text) override {
    // The step follows the text: step 3 with the text "Forecast" is recorded as "Forecast @3".
    // This happens also when exportRecorded makes the call fail, and neither updateRecords nor
    // exportId changes.
    s_.Record(text + " @" + std::to_string(step));
    return s_.exportRecorded;
  }
  [[nodiscard]] bool Export(PendingExport kind, const ExportArguments&) override {
    const auto found = s_.exportResults.find(kind);
    // A kind with no entry counts as written; the order of the test matters, since the iterator
    // may only be read when an entry was found. The pending mark is left alone, so clearing it
    // after a success is up to the caller.
    const bool written = found == s_.exportResults.end() || found->second;
    // A table name is noted only for a failure the test gave a name. A failure without one returns
    // false and adds nothing, and a kind that fails twice adds its name twice.
    if (!written && s_.failedTables.contains(kind)) s_.namedFailures.push_back(s_.failedTables.at(kind));
    return written;
  }
  // Hands the names over and empties the list, so a second call without a new failure in between
  // returns nothing.
  std::vector<std::string> TakeFailedExportTables() override { return std::exchange(s_.namedFailures, {}); }
  int CurrentExportId() const override { return s_.exportId; }
  platform::OleDate GetProjectLastUpdated() override {
    // The date comes from the first record in the list; dates are not compared. A test with
    // several records must put the one it wants reported in front.
    return s_.updateRecords.empty() ? platform::OleDate::Invalid() : s_.updateRecords.front().updated;
  }
  std::vector<data::ProjectUpdateRecord> ReadUpdateRecords() override { return s_.updateRecords; }
  [[nodiscard]] bool ExportExternalTypes() override {
    s_.Record("external types");
    return true;
  }
  [[nodiscard]] bool ExportProjectOverrides() override {
    s_.Record("export overrides");
    return true;
  }
  [[nodiscard]] bool ExportAllModifiers() override {
    s_.Record("all modifiers");
    return true;
  }
  [[nodiscard]] bool ExportItemModifiers(const std::vector<int>& items) override {
    s_.Record("item modifiers " + std::to_string(items.size()));
    // Only a success takes the Modifiers mark away; after a failure it stays, so the export still
    // counts as pending. ExportAllModifiers leaves the mark in place even though it succeeds.
    if (s_.itemModifiersSucceed) ClearPending(PendingExport::Modifiers);
    return s_.itemModifiersSucceed;
  }
  bool WriteNumericOutputRows(const std::vector<int>&, bool, app::CSheetTable&, std::map<int, int>&,
                              std::map<int, int>*) override {
    return false;
  }
  [[nodiscard]] bool WriteNumericOutputTable(platform::OdbcConnection&, const std::string&,
                                             const std::vector<int>&, bool, const std::set<int>&) override {
    return false;
  }

 protected:
  FakeDatabaseState& s_;
};

class FakeArchiveReads : public ArchiveReads {
 public:
  explicit FakeArchiveReads(FakeDatabaseState& state) : s_(state) {}
  bool ReadEventDescriptions(std::map<double, std::string>& descriptions) override {
    // Replaces the caller's map as a whole. With nothing stored the map ends up empty and the
    // result is false, while ReadDateDescriptions below answers true for an empty map.
    descriptions = s_.storedEventDescriptions;
    return !s_.storedEventDescriptions.empty();
  }
  // Not recorded: they answer as a database without these rows (nothing read, nothing written).
  int CountBaselineAssignments() override { return 0; }
  int CountArchivedOrigins() override { return s_.archivedOrigins; }
  std::set<int> CollectArchivedOrigins() override { return s_.archivedOriginSet; }
  std::vector<data::ArchiveContentsRow> ReadArchiveContents(const data::ArchiveContentsRequest&) override {
    return {};
  }
  int CountArchivedItems() override { return s_.archivedItems; }
  int ReadArchivePeriodsPerYear() override { return 0; }
  std::optional<ItemExportEntry> ReadItemCreationRecord(int, bool) override { return std::nullopt; }
  std::vector<ItemExportEntry> ReadItemArchiveEntries(int) override { return {}; }
  bool ReadItemStatuses(std::map<int, ItemStatusRecord>&) override { return false; }
  std::map<int, data::MLModelDescription> ReadMLModelDescriptions() override { return s_.mlDescriptions; }
  std::map<int, data::SigmaRecord> ReadSigmaRecords() override { return {}; }
  std::map<int, std::map<int, double>> ReadTimeFenceValues() override { return {}; }
  std::unique_ptr<app::ArchiveSource> OpenArchive(const std::string&) override { return nullptr; }
  std::unique_ptr<OverrideReportSource> OpenArchiveOverrideSets(const std::string&) override {
    return nullptr;
  }
  bool ReadDateDescriptions(std::map<int, std::string>& labels) override {
    labels = s_.storedDateLabels;
    return true;
  }
  bool ReadWaterfallLead(int, int, int, data::WaterfallLeadMap&) override {
    // The count is the only effect: the caller's map keeps what it held, and the read still counts
    // as a success.
    ++s_.waterfallLeadReads;
    return true;
  }
  bool ReadArchivedOverrideRows(int, int, int, std::map<int, std::map<int, double>>& byItem) override {
    // Cleared so that rows from an earlier read do not pass for this one's; true with an empty map
    // means the read worked and found no rows.
    byItem.clear();
    return true;
  }
  bool ReadArchivedRowValues(int, std::map<KeyPath, InputItemRecord>&) override { return false; }
  bool LoadItemCalcRows(int) override { return false; }
  int LoadLatestItemCalcRows() override { return 0; }
  int ReadArchivedTimeFence() override { return 0; }

 protected:
  FakeDatabaseState& s_;
};

class FakeArchiveMaintenance : public ArchiveMaintenance {
 public:
  explicit FakeArchiveMaintenance(FakeDatabaseState& state) : s_(state) {}
  bool CompactDatabase() override {
    ++s_.compactions;
    return true;
  }
  void RecreateViews() override { s_.Record("views"); }
  data::ArchiveCheck EnsureTablesForItems() override {
    // The connection is checked first, so TablesMissing can only come from a connected fake. With
    // tablesSucceed false and no connection the answer is NotConnected.
    if (!s_.connected) return data::ArchiveCheck::NotConnected;
    return s_.tablesSucceed ? data::ArchiveCheck::Ready : data::ArchiveCheck::TablesMissing;
  }
  // The housekeeping is tested on the real database only.
  int CountForecastsBefore(bool, int) override { return -1; }
  int CountOverridesBefore(bool, int) override { return -1; }
  [[nodiscard]] bool PurgeForecasts(bool, int) override { return false; }
  [[nodiscard]] bool PurgeOverrides(bool, int) override { return false; }
  [[nodiscard]] int PurgeOrphanItems() override { return -1; }
  bool ReadArchiveTable(const std::string&, app::CSheetTable&) override { return false; }
  [[nodiscard]] bool CopyArchiveTableToSqliteFile(const std::string&, const std::string&,
                                                  const data::SaveFileChooser&, std::string&) override {
    return false;
  }
  [[nodiscard]] bool CopyArchiveTable(const std::string&, const std::string&) override { return false; }
  [[nodiscard]] int PurgeOriginsBefore(int cut) override {
    // A cut of 24 gives "purge below 24". Zero origins are reported as removed, and
    // archivedOrigins and archivedOriginSet stay as they were.
    s_.Record("purge below " + std::to_string(cut));
    return 0;
  }
  [[nodiscard]] bool CreateMonthlyMappingTable(int) override { return false; }
  [[nodiscard]] bool RefreshDateDescriptions(bool) override { return true; }
  [[nodiscard]] bool HandleLocaleChanges(char, char, char, char) override { return false; }

 protected:
  FakeDatabaseState& s_;
};

class FakeRoadmapSteps : public RoadmapSteps {
 public:
  explicit FakeRoadmapSteps(FakeDatabaseState& state) : s_(state) {}
  // The forecast pipeline's roadmap and export steps, recorded like the export pass.
  [[nodiscard]] bool AddRoadmapStep(int type) override {
    s_.Record("roadmap " + std::to_string(type));
    return true;
  }
  bool IsLastStepCurrent() override { return s_.lastStepCurrent; }
  // No stored roadmap: nothing to restore, no hierarchy rows.
  int FindRestoreStep() override { return 0; }
  // No int is greater than INT_MAX, so no step number can compare as later than the last override
  // step.
  int FindLastOverrideStep() override { return INT_MAX; }
  [[nodiscard]] bool RestoreRoadmapStep(int) override { return false; }
  int CountForeignOverrides(int) override { return 0; }
  int FindOrCreateHierarchyId(const std::vector<int>&) override { return 0; }
  bool IsLastExportInCurrentHierarchy() override { return s_.lastExportInCurrentHierarchy; }
  bool ReloadedOverridesMarked() const override { return s_.reloadedMarked; }
  // Nothing in the fake takes the mark back, so a test that runs several rounds over one database
  // resets the field itself.
  void MarkReloadedOverrides() override { s_.reloadedMarked = true; }
  bool CommitIPOverrides() override { return true; }
  // Gives the result only and leaves hasIPOverrideRows alone: after a successful delete
  // HasIPOverrideRows still answers what the test set.
  [[nodiscard]] bool DeleteProjectIPOverrides() override { return s_.deleteIPOverridesSucceeds; }
  int RestoreIPOverrides() override { return 0; }
  int CountProjectIPOverrides() override { return 0; }
  bool HasIPOverrideRows() override { return s_.hasIPOverrideRows; }
  [[nodiscard]] int DeleteProjectIPOverridesBefore(int) override { return 0; }
  int CountProjectOverrides() override { return 0; }
  int CountOriginOverrides(int) override { return 0; }
  [[nodiscard]] bool DeleteOriginOverrides(int, bool) override { return true; }
  int SyncIPOverrideValues() override { return 0; }

 protected:
  FakeDatabaseState& s_;
};

class FakeStoredOverrideRows : public StoredOverrideRows {
 public:
  explicit FakeStoredOverrideRows(FakeDatabaseState& state) : s_(state) {}
  int UpdateOverridesStatus(int from, int to) override {
    // From 4 to 1 is recorded as "status 4>1". No rows move, so repeating the call gives the same
    // count again.
    s_.Record("status " + std::to_string(from) + ">" + std::to_string(to));
    return from == 4 ? s_.overridesFrom4 : 0;
  }
  void DeleteOverridesOfStatus(int status) override { s_.Record("delete " + std::to_string(status)); }
  bool CanWriteOverrides(std::string&) override { return true; }
  app::OverrideStore* ImportedOverrideStore() override { return nullptr; }
  // The override database the test hands the hierarchy; none unless set.
  ProjectOverrideDatabase* OverrideDatabase() override { return s_.overrideDatabase; }
  OverrideRowStore* OverrideRowStorage() override { return nullptr; }
  // The override report source the test hands the document; none unless set.
  OverrideReportSource* OverrideReports() override { return s_.overrideReports; }
  std::optional<data::OverrideEntriesByItem> ReadStoredOverrides(bool) override { return std::nullopt; }
  std::string StoredUnitsName(int) override { return {}; }
  // The override view's reads: what the test stores here, nullopt when it stores nothing.
  std::optional<std::vector<OverrideRecord>> ReadItemOverrideRows(int item) override {
    const auto hit = s_.storedOverrideRows.find(item);
    // An item the test never stored gives nullopt, while one stored with an empty list gives that
    // empty list, so both cases can be tested.
    if (hit == s_.storedOverrideRows.end()) return std::nullopt;
    return hit->second;
  }
  std::optional<std::map<int, std::vector<OverrideRecord>>> ReadOverrideChanges(
      const std::vector<std::string>&, int, int) override {
    // The arguments do not filter anything: the whole stored answer comes back whatever keys and
    // limits are asked for.
    return s_.overrideChanges;
  }
  [[nodiscard]] bool ReplaceOverrideFormulaToken(const std::string& oldToken,
                                                 const std::string& newToken) override {
    s_.Record("replace token " + oldToken + " " + newToken);
    return true;
  }
  int CountItemsOverrides(const std::vector<int>&, const std::set<int>&, bool) override { return 0; }
  [[nodiscard]] int DeleteItemsOverrides(const std::vector<int>&, const std::set<int>&, bool) override {
    return 0;
  }
  int CountItemsOverridesInPeriods(const std::vector<int>&, const std::set<int>&,
                                   std::vector<int>& holders) override {
    // Emptied along with the zero count, so the list cannot still name holders from before the
    // call.
    holders.clear();
    return 0;
  }
  [[nodiscard]] int DeleteItemsOverridesInPeriods(const std::vector<int>&, const std::set<int>&) override {
    return 0;
  }
  [[nodiscard]] int ConvertTimeFencedOverrideFormulas(std::set<int>& items) override {
    items.clear();
    return 0;
  }
  [[nodiscard]] bool WriteTimeFenceValues(const std::map<int, std::map<int, double>>&) override {
    return false;
  }
  // Stores nothing of another project: the write is refused, nothing is locked or moved.
  [[nodiscard]] bool WriteOverrideRowsByKey(
      std::map<std::vector<std::string>, std::vector<data::OverrideEntry>>&) override {
    return false;
  }
  bool IsInheritedOverrideLocked(const std::vector<std::string>&, int) override { return false; }
  // A set optional holding 0, which is not the same as nullopt: a caller that tests the optional
  // sees a value.
  [[nodiscard]] std::optional<int> InsertOverrideRow() override { return 0; }
  [[nodiscard]] std::optional<int> RenumberInPlaceOverrideRows(int, bool) override { return 0; }

 protected:
  FakeDatabaseState& s_;
};

// Answers as a store that cannot convert: the reads find no rows, and the writes and the finishing
// step report false. A test of the conversion itself has to put its own subclass in place.
class FakeOverrideModeStore : public OverrideModeStore {
 public:
  explicit FakeOverrideModeStore(FakeDatabaseState& state) : s_(state) {}
  bool CanConvertOverrides() override { return false; }
  std::map<int, std::vector<OverrideRecord>> ReadItemTransactions() override { return {}; }
  std::map<int, std::map<int, OverrideRecord>> ReadOverrideRecords() override { return {}; }
  [[nodiscard]] bool WriteItemTransactions(int, const std::vector<OverrideRecord>&) override { return false; }
  [[nodiscard]] bool WriteOverrideRecords(int, const std::vector<OverrideRecord>&) override { return false; }
  int DeleteItemTransactions(const std::vector<int>&) override { return 0; }
  [[nodiscard]] bool FinishOverrideConversion(bool) override { return false; }

 protected:
  FakeDatabaseState& s_;
};

class FakeStoredItemRows : public StoredItemRows {
 public:
  explicit FakeStoredItemRows(FakeDatabaseState& state) : s_(state) {}
  void StoreItemModifiers(int item, const std::string& text) override { s_.stored[item] = text; }
  // Product mappings: what was written, and the stored remapped history reads give.
  [[nodiscard]] bool ResetRemappedHistory(bool groupsOnly, int beforePeriod) override {
    // The scope comes before the period, so groupsOnly with 202001 reads "reset remapped groups
    // 202001". storedMappedHistory is not emptied, and ReadMappedHistory still returns it
    // afterwards.
    s_.Record(std::string("reset remapped ") + (groupsOnly ? "groups" : "all") + " " +
              std::to_string(beforePeriod));
    return true;
  }
  bool ResetItemSupersession(int itemIndex) override {
    s_.Record("reset supersession " + std::to_string(itemIndex));
    return true;
  }
  [[nodiscard]] bool ExportSupersessions(const std::vector<ProductMapping>& mappings,
                                         bool inCallerTransaction) override {
    // The suffix shows who owns the transaction: "supersessions in caller" when it runs inside the
    // caller's, "supersessions own" otherwise.
    s_.Record(std::string("supersessions") + (inCallerTransaction ? " in caller" : " own"));
    // Appended and not replaced, so several calls add up. It happens before the result is
    // returned, so mappings of an export set to fail are in the list as well.
    s_.exportedMappings.insert(s_.exportedMappings.end(), mappings.begin(), mappings.end());
    return s_.supersessionsSucceed;
  }
  bool ReadMappedHistory(std::map<int, std::map<int, double>>& history) override {
    // Overwrites what the caller passed in, and an empty stored history still counts as a
    // successful read.
    history = s_.storedMappedHistory;
    return true;
  }
  [[nodiscard]] StoredRowsDeletion DeleteHelperRows(int helperIndex) override {
    // The index is recorded and the answer is Deleted for any helper, whether or not a test knows
    // of it.
    s_.Record("delete helper " + std::to_string(helperIndex));
    return StoredRowsDeletion::Deleted;
  }
  [[nodiscard]] bool DeleteItemRows(const std::vector<int>& itemIds) override {
    // Only the number of ids is kept: deleting items 4, 7 and 9 is recorded as "delete items 3",
    // so a test cannot tell from this text which ones were meant.
    s_.Record("delete items " + std::to_string(itemIds.size()));
    return true;
  }
  bool DeleteAllModifiers() override { return true; }
  bool ReadProductMappings(std::vector<ProductMapping>&) override { return false; }
  std::map<KeyPath, std::string> ReadExternalItems() override { return {}; }
  bool ReadStoredModifiers(std::map<KeyPath, std::string>&) override { return false; }
  bool ApplyStoredModifiers() override { return false; }
  [[nodiscard]] bool WriteExternalTypes(int, const std::vector<ExtType>&) override { return false; }
  [[nodiscard]] bool UpdateItemAttributes(const std::vector<int>&) override { return false; }
  [[nodiscard]] bool UpdateItemKeys(const std::vector<int>&) override { return false; }
  // A rename is refused unless the test allows it.
  [[nodiscard]] bool RenameCalcGlobType(const std::string& oldName, const std::string& newName) override {
    s_.Record("rename type " + oldName + " " + newName);
    return s_.renameSucceeds;
  }

 protected:
  FakeDatabaseState& s_;
};

// No source can be read here: each read returns false and leaves the caller's maps, table and text
// as they were, so no message comes with the failure. Tests that import from a table replace this
// area.
class FakeSourceTables : public SourceTables {
 public:
  explicit FakeSourceTables(FakeDatabaseState& state) : s_(state) {}
  bool ReadOverrideTableSource(const std::string&, const std::string&, data::OverrideEntryMap&,
                               std::string&) override {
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
  bool ReadSlotTable(const DataSourceDef&, int, app::CSheetTable&) override { return false; }

 protected:
  FakeDatabaseState& s_;
};

class FakeHotListAndLayouts : public HotListAndLayouts {
 public:
  explicit FakeHotListAndLayouts(FakeDatabaseState& state) : s_(state) {}
  void DeleteHotlist() override { s_.calls.push_back("delete hotlist"); }
  // The hot list saved last, which a read gives back.
  [[nodiscard]] bool SaveHotlist(const std::vector<int>& items) override {
    // The counter tells repeated saves of the same list apart, which storedHotlist alone cannot
    // show.
    ++s_.hotlistSaves;
    s_.storedHotlist = items;
    return true;
  }
  // Always a set optional: before the first save it holds an empty list and not nullopt.
  std::optional<std::vector<int>> ReadHotlist() override { return s_.storedHotlist; }
  [[nodiscard]] bool SaveBookmarks(std::map<std::string, CBookmark>&) override { return false; }
  bool LoadBookmarks(std::map<std::string, CBookmark>&) override { return false; }
  bool LoadBookmarkDetails(const std::string&, CBookmark&) override { return false; }
  [[nodiscard]] bool SaveBookmark(const std::string&, CBookmark&) override { return false; }
  [[nodiscard]] bool DeleteBookmark(int) override { return false; }

 protected:
  FakeDatabaseState& s_;
};

class FakeItemCommentRows : public ItemCommentRows {
 public:
  explicit FakeItemCommentRows(FakeDatabaseState& state) : s_(state) {}
  [[nodiscard]] bool ReplaceItemComments(const std::map<int, std::vector<ItemComment>>&) override {
    return false;
  }
  [[nodiscard]] bool WriteItemComments(const std::string&,
                                       const std::map<int, std::vector<ItemComment>>&) override {
    return false;
  }
  // Zero comments deleted, whatever the items and the date, while the two writes above are refused
  // with false.
  [[nodiscard]] int DeleteItemComments(const std::vector<int>&, const platform::OleDate&) override {
    return 0;
  }

 protected:
  FakeDatabaseState& s_;
};

// Deriving from the state as well as the interface lets a test set answers directly on the
// database object, which also converts to the reference the area fakes are built from. The areas
// point back into this object, so it must stay at its address while they are in use.
class FakeDatabase : public ProjectDatabase, public FakeDatabaseState {
 public:
  // The accessors are const but give out a changeable area, since the pointer and not its target
  // is const. The reference lasts only until Use replaces that area.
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

  // Puts the test's own fake of an area (a subclass of that area's fake over this state)
  // in the place of the one it has.
  void Use(std::unique_ptr<FakeDatabaseConnection> area) { connection_ = std::move(area); }
  // The overload follows from the area the subclass derives from, so passing a unique_ptr to the
  // subclass is enough. The old fake is destroyed here, and a null pointer must not be passed
  // because the accessor dereferences it unchecked. The new fake must be built over this same
  // database, or its records land in another state.
  void Use(std::unique_ptr<FakeExportPass> area) { exports_ = std::move(area); }
  void Use(std::unique_ptr<FakeArchiveReads> area) { archive_ = std::move(area); }
  void Use(std::unique_ptr<FakeArchiveMaintenance> area) { maintenance_ = std::move(area); }
  void Use(std::unique_ptr<FakeRoadmapSteps> area) { roadmap_ = std::move(area); }
  void Use(std::unique_ptr<FakeStoredOverrideRows> area) { overrides_ = std::move(area); }
  void Use(std::unique_ptr<FakeOverrideModeStore> area) { overrideModes_ = std::move(area); }
  void Use(std::unique_ptr<FakeStoredItemRows> area) { items_ = std::move(area); }
  void Use(std::unique_ptr<FakeSourceTables> area) { sources_ = std::move(area); }
  void Use(std::unique_ptr<FakeHotListAndLayouts> area) { layouts_ = std::move(area); }
  void Use(std::unique_ptr<FakeItemCommentRows> area) { comments_ = std::move(area); }

 private:
  // Base classes are built before members, so the state exists when the areas bind to it through
  // *this. In reverse, members are destroyed first, so no area outlives the state it refers to.
  std::unique_ptr<FakeDatabaseConnection> connection_ = std::make_unique<FakeDatabaseConnection>(*this);
  std::unique_ptr<FakeExportPass> exports_ = std::make_unique<FakeExportPass>(*this);
  std::unique_ptr<FakeArchiveReads> archive_ = std::make_unique<FakeArchiveReads>(*this);
  std::unique_ptr<FakeArchiveMaintenance> maintenance_ = std::make_unique<FakeArchiveMaintenance>(*this);
  std::unique_ptr<FakeRoadmapSteps> roadmap_ = std::make_unique<FakeRoadmapSteps>(*this);
  std::unique_ptr<FakeStoredOverrideRows> overrides_ = std::make_unique<FakeStoredOverrideRows>(*this);
  std::unique_ptr<FakeOverrideModeStore> overrideModes_ = std::make_unique<FakeOverrideModeStore>(*this);
  std::unique_ptr<FakeStoredItemRows> items_ = std::make_unique<FakeStoredItemRows>(*this);
  std::unique_ptr<FakeSourceTables> sources_ = std::make_unique<FakeSourceTables>(*this);
  std::unique_ptr<FakeHotListAndLayouts> layouts_ = std::make_unique<FakeHotListAndLayouts>(*this);
  std::unique_ptr<FakeItemCommentRows> comments_ = std::make_unique<FakeItemCommentRows>(*this);
};

} // namespace vantrel
