// The document's override workbook read and override import, the item-status commands and
// the archived-forecast import, on a two-level monthly project (North: A, B; South: C) whose
// history ends in December 2021 (absolute period 24264) with a six-period horizon, over a
// project database that records what reaches it.
#include "app/document/imports/overrides/override_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/items/item.h"
#include "app/data/imports/archived_forecasts.h"
#include "app/data/imports/override_store.h"
#include "app/document/document/items/item_status_load.h"
#include "app/document/document/project_queries.h"
#include "app/document/imports/item_statuses/item_status_commands.h"
#include "app/document/imports/item_statuses/item_status_import.h"
#include "app/document/imports/overrides/archived_forecast_import.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

using data::OverrideEntry;
using data::OverrideEntryMap;

// Drives the import functions against a document whose project database is an in-memory fake, and
// compares return values, messages to the user and what arrived at the fake. Each test builds its
// document with MakeImportProject, which gives the ImportDatabase away but keeps a raw pointer to
// it; through that pointer a test sets flags and stored records before a call and reads the
// recordings after it. The fake answers through two parts, one for the override store, one for
// item statuses and the forecast archive, and both work on its public fields. Periods count as
// year x 12 + month: 2021 x 12 + 12 = 24264.
constexpr int kHistoryEnd = 24264;

class RecordingStore : public app::OverrideStore {
 public:
  // The ids are fixed values that Entry() does not set, so a 9 or a 2 found later in an entry
  // shows that the import stamped it.
  bool ReadIds(int& projectId, int& hierarchyId) override {
    projectId = 9;
    hierarchyId = 2;
    return true;
  }
  // Text and origin are joined into one string, such as "Importing overrides @24264", so a single
  // comparison of the list checks wording, origin and order of the calls.
  bool AddExport(int origin, const std::string& text) override {
    exports.push_back(text + " @" + std::to_string(origin));
    return true;
  }
  bool DeleteOverride(int item, int period, int row) override {
    deleted.push_back({item, period, row});
    return true;
  }
  // Flattens the batch into one (item, entry) pair per entry, in the order given. The item index
  // arrives as a separate argument, so it is kept beside the entry; a call without entries leaves
  // no trace.
  bool WriteItemOverrides(int item, const std::vector<OverrideEntry>& entries) override {
    for (const OverrideEntry& entry : entries) written.emplace_back(item, entry);
    return true;
  }
  bool ExportOverrides() override {
    ++exportsOfOverrides;
    return true;
  }
  std::vector<std::string> exports;
  std::vector<std::vector<int>> deleted;
  std::vector<std::pair<int, OverrideEntry>> written;
  int exportsOfOverrides = 0;
};

// Imports are logged where the test can read them after the document released the archive.
struct ArchiveLog {
  // One (from, to) pair of origins per ImportForecasts call, so the size also tells how often
  // forecasts were imported.
  std::vector<std::pair<int, int>> imported;
  // Handed out as the matched count of an import; 0 plays an archive in which no item of the
  // project is found.
  int matches = 3;
  bool opens = true;
};

class FakeArchive : public app::ArchiveSource {
 public:
  // The log is held by reference and must outlive the archive, which is why it is a field of
  // ImportDatabase and not of this class.
  explicit FakeArchive(ArchiveLog& log) : log_(log) {}
  // The archive spans origins 40 to 58. The batch test puts its history end at 60, just past this
  // span, so that the retained range begins inside it.
  int FirstOrigin() override { return 40; }
  int LastOrigin() override { return 58; }
  std::string DatabaseFileName() const override { return "archive.db"; }
  bool ImportForecasts(int from, int to, int& matched, int& unmatched) override {
    log_.imported.push_back({from, to});
    matched = log_.matches;
    unmatched = 1;
    return true;
  }
  bool ReadExternalItems(std::map<std::vector<std::string>, std::string>& items) override {
    items[{"North", "A"}] = "Price";
    return true;
  }

 private:
  ArchiveLog& log_;
};

class ImportDatabase : public FakeDatabase {
 public:
  // The fields are already constructed when this body runs, so the parts can keep a reference to
  // the database. They look at the fields on each call, which lets a test change a flag after the
  // document was made.
  ImportDatabase() {
    Use(std::make_unique<ImportDatabaseStoredOverrideRows>(*this));
    Use(std::make_unique<ImportDatabaseArchiveReads>(*this));
  }

  bool withStore = true;
  RecordingStore store;
  std::map<int, ItemStatusRecord> stored;
  bool readable = true;
  ArchiveLog archive;

 private:
  class ImportDatabaseStoredOverrideRows : public FakeStoredOverrideRows {
   public:
    explicit ImportDatabaseStoredOverrideRows(ImportDatabase& db) : FakeStoredOverrideRows(db), db_(db) {}
    // A null store is how the database says that it is not connected; ImportOverrides must then
    // report that and return 0.
    app::OverrideStore* ImportedOverrideStore() override { return db_.withStore ? &db_.store : nullptr; }

   private:
    ImportDatabase& db_;
  };
  class ImportDatabaseArchiveReads : public FakeArchiveReads {
   public:
    explicit ImportDatabaseArchiveReads(ImportDatabase& db) : FakeArchiveReads(db), db_(db) {}
    // The records are handed over even when the read reports failure. A caller that ignored the
    // return value would therefore still apply them, and the unreadable case would not give 0.
    bool ReadItemStatuses(std::map<int, ItemStatusRecord>& statuses) override {
      statuses = db_.stored;
      return db_.readable;
    }
    // Each call makes a new archive object on the same log, so recordings add up over several
    // imports. The connect string is ignored; the opens flag alone decides between an archive and
    // null.
    std::unique_ptr<app::ArchiveSource> OpenArchive(const std::string&) override {
      return db_.archive.opens ? std::make_unique<FakeArchive>(db_.archive) : nullptr;
    }

   private:
    ImportDatabase& db_;
  };
};

class OverrideImportTest : public InputDataTest {
 protected:
  // The raw pointer has to be taken before the move, which leaves the local pointer empty. The
  // item index is looked up last because the items exist only once the project is made.
  std::unique_ptr<CScriptDoc> MakeImportProject() {
    auto database = std::make_unique<ImportDatabase>();
    importDb_ = database.get();
    ownItemsDatabase_ = std::move(database);
    auto doc = MakeProject();
    doc->Options().OverrideRows = 2;
    a_ = doc->MainItems().FindItemByPath({"North", "A"});
    return doc;
  }
  bool HasMessage(const CScriptDoc& doc, int stringId) const {
    const std::string format = platform::GetResourceString(stringId);
    // Compares just the text behind the last placeholder, as the values filled in are not known
    // here. Adding 2 skips the percent sign and a one-letter conversion: "Row %d is bad" gives the
    // tail " is bad". A format that ends with its placeholder would give an empty tail, which
    // every message matches.
    const std::string tail = format.substr(format.rfind('%') + 2);
    for (const std::string& text : MessageTexts(doc)) {
      if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    }
    return false;
  }
  static OverrideEntry Entry(int period, double value) {
    OverrideEntry entry;
    entry.nPeriod = period;
    entry.nRow = 1;
    entry.dValue = value;
    // The cast drops decimals, so 5.0 gives "=5" but 12.5 would give "=12"; use whole values where
    // the text matters.
    entry.strText1 = "=" + std::to_string(static_cast<int>(value));
    return entry;
  }

  ImportDatabase* importDb_ = nullptr;
  int a_ = -1;
};

TEST_F(OverrideImportTest, UnreadableOneRowAndForeignTablesAreRefused) {
  auto doc = MakeImportProject();
  struct Case {
    std::string name;
    std::vector<FixtureRow> rows; // none: the file as it is in the input folder, if at all
    int expected;
    bool layoutMessage;
  };
  // A file that is not there or not a workbook is a failed read (-1), not one without rows.
  std::ofstream(input_ / "text.xlsx") << "this is no workbook\n";
  // The case with the layout message stands last. All cases share one document and HasMessage
  // searches all its texts, so an earlier place could make a later case see a message it does not
  // expect.
  const std::vector<Case> cases = {
      {"missing.xlsx", {}, -1, false},
      {"text.xlsx", {}, -1, false},
      {"heading.xlsx", {{"Region", "Product", "Date", "Row", "Override"}}, 0, false},
      {"foreign.xlsx", {{"Region", "Product", "Value"}, {"North", "A", "#5"}}, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case without rows takes the path as it is, so missing.xlsx stays absent and text.xlsx
    // keeps its plain text instead of being written as a workbook.
    std::string path = c.rows.empty() ? (input_ / c.name).string() : WriteFixture(c.name, c.rows);
    OverrideEntryMap result;
    EXPECT_EQ(ImportOverridesGrid(*doc, path, result, "planner"), c.expected);
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(HasMessage(*doc, platform::kIdsInvalidDataLayout), c.layoutMessage);
  }
}

TEST_F(OverrideImportTest, AGridFileGivesTheEntriesInsideTheHorizon) {
  auto doc = MakeImportProject();
  const auto label = [&](int period) { return GetPeriodLabel(*doc, period); };
  std::string path =
      WriteFixture("plan.xlsx", {{"Region", "Product", "Date", "Row", "Override", "Comment"},
                                 {"North", "A", label(kHistoryEnd + 1), "#1", "#12.5", "promo"},
                                 {"North", "A", label(kHistoryEnd + 7), "#1", "#4", ""},
                                 {"North", "B", label(kHistoryEnd + 2), "#2", "clear", ""},
                                 {"South", "C", label(kHistoryEnd + 9), "#1", "#4", ""}});
  OverrideEntryMap result;
  // The result counts the rows read, not the entries kept: four rows are read, while the map holds
  // two paths. South > C lost its single entry to the horizon and so has no key at all.
  EXPECT_EQ(ImportOverridesGrid(*doc, path, result, "planner"), 4);
  ASSERT_EQ(result.size(), 2u);
  const std::vector<OverrideEntry>& a = result.at({"North", "A"});
  ASSERT_EQ(a.size(), 1u) << "the entry after the horizon is dropped";
  EXPECT_EQ(a[0].nPeriod, kHistoryEnd + 1);
  EXPECT_EQ(a[0].strText1, "=12.5");
  EXPECT_EQ(a[0].strComment, "promo");
  EXPECT_EQ(a[0].strUser, "planner");
  EXPECT_EQ(a[0].nItem, a_);
  EXPECT_EQ(a[0].projectId, 9);
  EXPECT_EQ(a[0].sourceName, "plan.xlsx");
  EXPECT_TRUE(result.at({"North", "B"})[0].clear);
  // The two entries after the horizon are dropped and said (summed up beside the kept ones).
  ASSERT_FALSE(MessageTexts(*doc).empty());
  // Searching backwards from position 0 can succeed only at the very start, so this is a prefix
  // test; the wording after the last period is left open. The range runs from 24265 to 24270,
  // January to June 2022.
  EXPECT_EQ(MessageTexts(*doc).back().rfind("Warning - 2 override(s) outside the forecast periods " +
                                                label(kHistoryEnd + 1) + " to " + label(kHistoryEnd + 6),
                                            0),
            0u);
}

TEST_F(OverrideImportTest, AppliedOverridesReachTheDatabaseAndRefusalsAreSaid) {
  auto doc = MakeImportProject();
  OverrideEntry clear = Entry(kHistoryEnd - 3, -9999.0);
  clear.clear = true;
  // Each entry takes another path: period 24264 is history and is refused, 24265 is written, the
  // clear entry at 24261 becomes a deletion, and North > Z finds no item. The result of 1 counts
  // the written entry alone, not the deletion.
  const OverrideEntryMap entries = {
      {{"North", "A"}, {Entry(kHistoryEnd, 4.0), Entry(kHistoryEnd + 1, 5.0), clear}},
      {{"North", "Z"}, {Entry(kHistoryEnd + 1, 1.0)}}};
  EXPECT_EQ(ImportOverrides(*doc, entries, "plan.xlsx", false, true), 1);
  RecordingStore& store = importDb_->store;
  ASSERT_EQ(store.written.size(), 1u);
  EXPECT_EQ(store.written[0].first, a_);
  EXPECT_EQ(store.written[0].second.nPeriod, kHistoryEnd + 1);
  EXPECT_EQ(store.written[0].second.projectId, 9);
  EXPECT_EQ(store.written[0].second.hierarchyId, 2);
  EXPECT_EQ(store.deleted, (std::vector<std::vector<int>>{{a_, kHistoryEnd - 3, 1}}))
      << "a clear entry deletes even inside history";
  const std::string origin = std::to_string(kHistoryEnd);
  EXPECT_EQ(store.exports, (std::vector<std::string>{"Importing overrides @" + origin,
                                                     "Overrides imported from plan.xlsx @" + origin}));
  EXPECT_EQ(store.exportsOfOverrides, 1);
  EXPECT_TRUE(HasMessage(*doc, platform::kIdsOverrideOutsideHorizon)) << "the last history period";
  EXPECT_TRUE(HasMessage(*doc, platform::kIdsNoItemMatchesRecord)) << "North > Z";
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(OverrideImportTest, WithoutADatabaseTheRowModelStoresNothingAndSaysSo) {
  auto doc = MakeImportProject();
  importDb_->withStore = false;
  EXPECT_EQ(
      ImportOverrides(*doc, {{{"North", "A"}, {Entry(kHistoryEnd + 1, 5.0)}}}, "plan.xlsx", false, true), 0);
  ASSERT_FALSE(MessageTexts(*doc).empty());
  EXPECT_EQ(MessageTexts(*doc).back(),
            "No overrides were imported from plan.xlsx: the project database is not connected");
}

TEST_F(OverrideImportTest, StoredStatusesReachTheItemsAndImportedOnesTheDatabase) {
  auto doc = MakeImportProject();
  ItemStatusRecord status;
  status.nStatus = 3;
  status.changedBy = "ann";
  status.bFlag = true;
  // Index 999 belongs to no item of the project, so one of the two records can be applied.
  importDb_->stored = {{a_, status}, {999, status}};
  EXPECT_EQ(LoadItemStatuses(*doc), 1) << "an index without an item is passed over";
  EXPECT_EQ(doc->GetItem(a_)->status.nStatus, 3);
  EXPECT_EQ(doc->GetItem(a_)->status.changedBy, "ann");
  EXPECT_TRUE(doc->GetItem(a_)->status.bFlag);
  importDb_->readable = false;
  EXPECT_EQ(LoadItemStatuses(*doc), 0);

  // Any earlier mark is removed first, so that the pending export seen below must come from
  // ApplyItemStatuses.
  importDb_->Exports().ClearPending(PendingExport::ItemStatuses);
  CScriptDoc::ItemStatusMap imported;
  imported[a_].statusId = 2;
  ApplyItemStatuses(*doc, imported);
  EXPECT_TRUE(importDb_->Exports().IsPending(PendingExport::ItemStatuses))
      << "written with the next export pass";
}

TEST_F(OverrideImportTest, StatusesFromAZippedProjectLeaveNoUnpackedFiles) {
  AppSettings().Options.UserDefTempFolderPath = (dir_.path() / "base").string();
  const std::filesystem::path archive = projects_ / "Other.VTZip";
  // The project inside the archive is plain text that cannot be read as a project, so the clean-up
  // is checked on an import that has nothing to take over.
  ASSERT_TRUE(platform::WriteZipArchive(archive, {{"Other.VTProj", "not a project"}, {"Other.db", "db"}}));
  auto doc = MakeImportProject();
  dialogs_->openFileName = archive.string();
  // The work folder depends on the temporary folder set at the top of the test, so that setting
  // has to come before this call.
  const std::filesystem::path work = doc->GetZipWorkFolder();
  OnImportItemStatusFromProject(*doc);
  EXPECT_FALSE(std::filesystem::exists(work / "Other.VTProj"));
  EXPECT_FALSE(std::filesystem::exists(work / "Other.db"));
}

TEST_F(OverrideImportTest, BatchArchiveImportsKeepTheRetainedOriginsAndInteractiveOnesSayWhatMatched) {
  auto doc = MakeImportProject();
  doc->Calendar().lastYear = 4; // history ends at absolute period 4 x 12 + 12 = 60
  doc->Calendar().lastPeriod = 12;
  doc->Options().ArchivedOriginsToRetain = 6;
  ArchiveLog& archive = importDb_->archive;
  EXPECT_EQ(ImportArchivedForecasts(*doc, "", false), 0) << "no connect string";
  EXPECT_EQ(ImportArchivedForecasts(*doc, "ODBC;DSN=archive", false), 3);
  // A batch run starts at the history end less the retained origins, 60 - 6 = 54, and stops at the
  // archive's last origin, 58. The older origins 40 to 53 are left out.
  EXPECT_EQ(archive.imported, (std::vector<std::pair<int, int>>{{54, 58}}));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(prompt_->Messages().empty()) << "a batch import shows nothing";

  archive.matches = 0;
  EXPECT_EQ(ImportArchivedForecasts(*doc, "ODBC;DSN=archive", true), 0);
  EXPECT_EQ(archive.imported.back(), std::make_pair(40, 58)) << "interactive: the whole archive offered";
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, "No matching items were found in the database archive.db.");

  archive.opens = false;
  EXPECT_EQ(ImportArchivedForecasts(*doc, "ODBC;DSN=gone", true), 0) << "an archive that does not open";
  // Still the two earlier imports: an archive that does not open adds nothing to the log.
  EXPECT_EQ(archive.imported.size(), 2u);

  archive.opens = true;
  std::map<KeyPath, std::string> items;
  EXPECT_EQ(ReadArchiveExternalItems(*doc, "", items), 0);
  EXPECT_TRUE(items.empty());
  // Both reads return 0, with and without a connect string, so the filled map is what tells them
  // apart.
  EXPECT_EQ(ReadArchiveExternalItems(*doc, "ODBC;DSN=archive", items), 0);
  EXPECT_EQ(items, (std::map<KeyPath, std::string>{{{"North", "A"}, "Price"}}));
}

} // namespace
} // namespace vantrel::testing
