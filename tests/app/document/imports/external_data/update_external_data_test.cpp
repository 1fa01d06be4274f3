// An update of external data from its sources beyond the import itself: reserved rows
// survive it, the rows are written to the project database (a failed write is no success),
// baselines and the selected row follow their rows by name, and views forget rows that
// went away.

#include "app/document/imports/external_data/update_external_data.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

// Records what the update asks of the project database.
class ExternalRowsDatabase : public FakeDatabase {
 public:
  // The three parts get a reference to this object, so they read the fields a test sets below and
  // record into one shared call list. The order of calls across parts can therefore be compared as
  // a whole.
  ExternalRowsDatabase() {
    Use(std::make_unique<ExternalRowsDatabaseStoredItemRows>(*this));
    Use(std::make_unique<ExternalRowsDatabaseExportPass>(*this));
    Use(std::make_unique<ExternalRowsDatabaseSourceTables>(*this));
  }

  // Item path to the name of that item's baseline row, handed out by ReadExternalItems. It holds
  // names and not row indexes, since an update may renumber the rows.
  std::map<KeyPath, std::string> baselines;
  // What a table read delivers. The key is the item path with the row name appended, as in {"B",
  // "PRICE"}.
  std::map<KeyPath, InputItemRecord> sideTable;
  // The result WriteExternalTypes reports. With false the call is still recorded, so a test can
  // tell a failed write from one that was never tried.
  bool typesWritten = true;

 private:
  class ExternalRowsDatabaseStoredItemRows : public FakeStoredItemRows {
   public:
    explicit ExternalRowsDatabaseStoredItemRows(ExternalRowsDatabase& db) : FakeStoredItemRows(db), db_(db) {}
    std::map<KeyPath, std::string> ReadExternalItems() override { return db_.baselines; }
    // Records the names in the order they arrive, so the text also shows how the rows were sorted,
    // for example "types 4: PRICE PROMO".
    bool WriteExternalTypes(int dataKind, const std::vector<ExtType>& types) override {
      std::string text = "types " + std::to_string(dataKind) + ":";
      for (const ExtType& type : types) text += " " + type.name;
      db_.Record(text);
      return db_.typesWritten;
    }
    bool UpdateItemAttributes(const std::vector<int>& items) override {
      db_.Record("attributes of " + std::to_string(items.size()) + " items");
      return true;
    }

   private:
    ExternalRowsDatabase& db_;
  };
  class ExternalRowsDatabaseExportPass : public FakeExportPass {
   public:
    explicit ExternalRowsDatabaseExportPass(ExternalRowsDatabase& db) : FakeExportPass(db), db_(db) {}
    // Only the item export adds a line of its own, with the step it was asked for. Every kind
    // still goes on to the base fake, whose result is returned unchanged.
    bool Export(PendingExport kind, const ExportArguments& arguments) override {
      if (kind == PendingExport::Items) db_.Record("items @" + std::to_string(arguments.stepNumber));
      return FakeExportPass::Export(kind, arguments);
    }

   private:
    ExternalRowsDatabase& db_;
  };
  class ExternalRowsDatabaseSourceTables : public FakeSourceTables {
   public:
    explicit ExternalRowsDatabaseSourceTables(ExternalRowsDatabase& db) : FakeSourceTables(db), db_(db) {}
    // Ignores the data kind and adds to the records without clearing them. The recorded path shows
    // which table the update asked for.
    bool ReadSideDataTable(int, const DataSourceDef& source, std::map<KeyPath, InputItemRecord>& records,
                           std::string& sourceName) override {
      db_.Record("read " + source.Path);
      for (const auto& [key, record] : db_.sideTable) records[key] = record;
      sourceName = "project.db";
      return true;
    }

   private:
    ExternalRowsDatabase& db_;
  };
};

// Each test builds its document with MakeDocument, sets up rows and item values by hand, runs one
// or more updates and then looks at the rows, the items, the messages and the recorded database
// calls.
class UpdateExternalDataTest : public DocumentTest {
 protected:
  // Items A and B at the top level, periods 2020-01 .. 2021-12, two held out.
  std::unique_ptr<CScriptDoc> MakeDocument(bool connected) {
    DocumentServices services = OwnRunServices();
    services.makeOverrideSources = MakeDocumentOverrideSources;
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    services.dispatcher = dispatcher_;
    services.session = NewSession(prompt_);
    AttachRecordingWindow(services);
    auto database = std::make_unique<ExternalRowsDatabase>();
    database->connected = connected;
    // The pointer is taken before ownership moves through the services into the document. It is
    // valid only as long as that document lives, and another MakeDocument call redirects it to the
    // new document's database.
    db_ = database.get();
    services.database = std::move(database);
    auto doc = std::make_unique<CScriptDoc>(std::move(services));
    // Periods are numbered year * 12 + month, so the history ends at 2021 * 12 + 12 = 24264. With
    // two periods held out the last one before them is 24262, the step the database calls are
    // expected to carry.
    doc->Calendar() = {2020, 1, 2021, 12, 2020, 1, 2021, 12, 12, 2};
    doc->SetProjectState(kStateDataRead);
    CItemHierarchy& hierarchy = doc->MainHierarchy();
    for (const std::string text : {"A", "B"}) {
      CItem& item = hierarchy.AppendLine(text);
      item.nY1 = 2020;
      item.nP1 = 1;
      item.nPpy = 12;
      item.nPpc = 12;
    }
    // Sources and stored baselines name items by path, such as {"A"}, so after the last append the
    // paths are rebuilt first and the path map is refreshed from them last.
    hierarchy.RebuildChildLists();
    hierarchy.RebuildItemPaths(true);
    hierarchy.RefreshPathItemMap();
    return doc;
  }

  // A row as an earlier import left it: external data rows know their item level.
  static ExtType Row(int kind, const std::string& name) {
    ExtType row;
    row.kind = kind;
    row.name = name;
    if (kind == kRowExternal) row.OrigHierLevel = row.HierLevel = 0;
    return row;
  }
  // Returns the names in row order. Comparing the result therefore also checks positions, which
  // matter because items keep their values under the row's index.
  static std::vector<std::string> Names(const CScriptDoc& doc, int kind) {
    std::vector<std::string> names;
    for (const ExtType& row : doc.ProjectSettings().Rows(kind).rows) names.push_back(row.name);
    return names;
  }
  // A source that gives item A one value per row name.
  static CScriptDoc::SideDataSourceReader Reader(std::vector<std::string> names) {
    // The names are captured by copy, so the reader can be called after the argument is gone.
    // Period 24260 is 2021 * 12 + 8, August 2021, which lies before the held-out periods.
    return [names](int, const DataSourceDef&, app::InputRecordMap& records, std::string&) {
      for (const std::string& name : names) records[{"A", name}].values = {{24260, 7.0}};
      return true;
    };
  }
  // The path is never opened in these tests, because the readers passed along with this source
  // leave the source argument unnamed and unused.
  static std::vector<DataSourceDef> OneSource() {
    DataSourceDef source;
    source.Path = "/data/ext.xlsx";
    return {source};
  }
  static bool Update(CScriptDoc& doc, std::vector<std::string> names) {
    return UpdateExternalDataFromSources(doc, CScriptDoc::kDataKindExternal, OneSource(), false,
                                         Reader(names));
  }

  ExternalRowsDatabase* db_ = nullptr;
};

// Two updates run on one document. The first brings no record for the reserved row, the second
// brings one that collides with the reserved value.
TEST_F(UpdateExternalDataTest, ReservedRowsSurviveAndWinAgainstASource) {
  auto doc = MakeDocument(false);
  ExtType parent = Row(kRowExternal, "Parent Baseline");
  parent.Reserved = true;
  doc->ProjectSettings().Rows(kRowExternal).rows = {Row(kRowExternal, "PRICE"), parent};
  // The outer key is the row's index in the list above, the inner key the period. Index 1 is
  // "Parent Baseline".
  doc->MainHierarchy().GetItem(1)->externalRows.Write()[1] = {{24260, 3.0}}; // B's parent baseline

  ASSERT_TRUE(Update(*doc, {"PRICE"}));
  EXPECT_EQ(Names(*doc, kRowExternal), (std::vector<std::string>{"PRICE", "Parent Baseline"}));
  EXPECT_TRUE(doc->ProjectSettings().Rows(kRowExternal).rows[1].Reserved);
  EXPECT_EQ(doc->MainHierarchy().GetItem(1)->externalRows.Read().at(1).at(24260), 3.0);
  EXPECT_TRUE(doc->ReadState().ReservedRecords(SideRecordKind::kExternal).empty());

  // A source that brings the reserved row for B is told off; the reserved value wins and
  // stays kept for the next update.
  const auto clashing = [](int, const DataSourceDef&, app::InputRecordMap& records, std::string&) {
    // This source no longer brings PRICE, so that row goes away and "Parent Baseline" moves from
    // index 1 to index 0. The value 99 is the one that must lose.
    records[{"B", "Parent Baseline"}].values = {{24260, 99.0}};
    return true;
  };
  ASSERT_TRUE(
      UpdateExternalDataFromSources(*doc, CScriptDoc::kDataKindExternal, OneSource(), false, clashing));
  EXPECT_EQ(doc->MainHierarchy().GetItem(1)->externalRows.Read().at(0).at(24260), 3.0);
  const std::string clash = platform::GetResourceString(platform::kIdsDuplicateRowName);
  ASSERT_FALSE(doc->Messages().Entries().empty());
  // Builds the expected text from the resource: the part before the placeholder, the row name,
  // then the part after it, with + 2 stepping over the two characters of "%s". The test so holds
  // for any wording with one placeholder.
  EXPECT_EQ(doc->Messages().Entries().back().text,
            clash.substr(0, clash.find("%s")) + "Parent Baseline" + clash.substr(clash.find("%s") + 2));
  EXPECT_EQ(doc->Messages().Entries().back().item, 1);
  EXPECT_EQ(doc->ReadState().ReservedRecords(SideRecordKind::kExternal).size(), 1u);
}

// The source brings 7 for the very item, row and period that hold the reserved 3. As with external
// rows the 3 stays, but here no message is given and no reserved record is left over.
TEST_F(UpdateExternalDataTest, ReservedExplanatoryValuesReplaceReadOnesWithoutAWord) {
  auto doc = MakeDocument(false);
  ExtType temperature = Row(kRowExplanatory, "Temp");
  temperature.Reserved = true;
  doc->ProjectSettings().Rows(kRowExplanatory).rows = {temperature};
  doc->MainHierarchy().GetItem(0)->explanatoryRows.Write()[0] = {{24260, 3.0}};
  ASSERT_TRUE(UpdateExternalDataFromSources(*doc, CScriptDoc::kDataKindExplanatory, OneSource(), false,
                                            Reader({"Temp"})));
  EXPECT_EQ(doc->MainHierarchy().GetItem(0)->explanatoryRows.Read().at(0).at(24260),
            3.0); // not the source's 7
  EXPECT_TRUE(doc->ProjectSettings().Rows(kRowExplanatory).rows.at(0).Reserved);
  EXPECT_TRUE(doc->ReadState().ReservedRecords(SideRecordKind::kExplanatory).empty());
  EXPECT_TRUE(doc->Messages().Entries().empty());
}

TEST_F(UpdateExternalDataTest, RowsAreWrittenToTheDatabaseInOrder) {
  auto doc = MakeDocument(true);
  // An item export is already waiting before the update. The update carries it out between writing
  // the types and the attributes, and afterwards it is no longer pending.
  db_->pending.push_back(PendingExport::Items);
  ASSERT_TRUE(Update(*doc, {"PROMO", "PRICE"}));
  // The source lists PROMO before PRICE, yet the types are written in name order. Both steps are
  // 24262, the last period before the two held-out ones.
  const std::vector<std::string> expected{"Exporting external types @24262", "types 4: PRICE PROMO",
                                          "items @24262", "attributes of 2 items"};
  EXPECT_EQ(db_->calls, expected);
  EXPECT_FALSE(db_->Exports().IsPending(PendingExport::Items));
  // Writing the types directly does not settle them: they stay marked for export together with the
  // data and the global formulae.
  for (const PendingExport kind :
       {PendingExport::ExternalTypes, PendingExport::ExternalData, PendingExport::CalculatedGlobalFormulae}) {
    EXPECT_TRUE(db_->Exports().IsPending(kind));
  }
  EXPECT_EQ(db_->closes, 0); // the document's connection stays open
}

TEST_F(UpdateExternalDataTest, AFailedDatabaseWriteIsNoSuccess) {
  auto doc = MakeDocument(true);
  db_->typesWritten = false;
  EXPECT_FALSE(Update(*doc, {"PRICE"}));
  EXPECT_EQ(Names(*doc, kRowExternal), std::vector<std::string>{"PRICE"}); // imported in memory
  EXPECT_TRUE(db_->Exports().IsPending(PendingExport::ExternalTypes));     // written by the next save
  const std::string rolledBack = platform::GetResourceString(platform::kIdsExportRolledBack);
  bool reported = false;
  for (const MessageEntry& entry : doc->Messages().Entries()) {
    // rfind with position 0 matches only at the start of the text, so this is a prefix test. Only
    // the part before the placeholder is compared, because what follows it is filled in at run
    // time. Other messages may stand in the list, hence the search through all entries.
    reported |= entry.text.rfind(rolledBack.substr(0, rolledBack.find("%s")), 0) == 0;
  }
  EXPECT_TRUE(reported);

  // Without a connection nothing is written and the rows wait for the next save.
  auto detached = MakeDocument(false);
  EXPECT_TRUE(Update(*detached, {"PRICE"}));
  // db_ now points to the detached document's database, so these checks say nothing about the
  // failed write above.
  EXPECT_TRUE(db_->calls.empty());
  EXPECT_TRUE(db_->Exports().IsPending(PendingExport::ExternalTypes));
}

TEST_F(UpdateExternalDataTest, ADatabaseSourceIsReadThroughTheProjectDatabase) {
  auto doc = MakeDocument(false);
  db_->sideTable[{"B", "PRICE"}].values = {{24260, 1.0}};
  DataSourceDef table;
  table.IsODBC = true;
  table.Path = "EXT_TABLE";
  // No reader is passed, so the update chooses its own way to read. For a source marked IsODBC
  // that is the side table read of the project database, with Path as the table name.
  ASSERT_TRUE(UpdateExternalDataFromSources(*doc, CScriptDoc::kDataKindExternal, {table}, false));
  // The read is the only call: the table is read although the document is not connected, but
  // nothing is written back.
  EXPECT_EQ(db_->calls, std::vector<std::string>{"read EXT_TABLE"});
  EXPECT_EQ(doc->MainHierarchy().GetItem(1)->externalRows.Read().at(0).at(24260), 1.0);
  EXPECT_EQ(db_->closes, 0);
}

// "RAIN" differs from the explanatory row "Rain" only in case, and that is enough for a clash
// between the two row kinds. The whole update is then refused: the old list stays and, although
// connected, the database gets no call.
TEST_F(UpdateExternalDataTest, AClashWritesNothing) {
  auto doc = MakeDocument(true);
  doc->ProjectSettings().Rows(kRowExternal).rows = {Row(kRowExternal, "PRICE")};
  doc->ProjectSettings().Rows(kRowExplanatory).rows = {Row(kRowExplanatory, "Rain")};
  EXPECT_FALSE(Update(*doc, {"PRICE", "RAIN"}));
  EXPECT_EQ(Names(*doc, kRowExternal), std::vector<std::string>{"PRICE"});
  EXPECT_TRUE(db_->calls.empty());
}

TEST_F(UpdateExternalDataTest, BaselinesAndTheSelectedRowFollowTheirRowsByName) {
  auto doc = MakeDocument(true);
  doc->ProjectSettings().Rows(kRowExternal).rows = {Row(kRowExternal, "OLD"), Row(kRowExternal, "PRICE")};
  // The update turns OLD, PRICE into PRICE, PROMO. A's baseline PRICE moves from index 1 to 0,
  // while B's baseline OLD has no row left to follow.
  db_->baselines = {{{"A"}, "PRICE"}, {{"B"}, "OLD"}};
  doc->Views().SelectRowType(kRowExternal, 1); // PRICE
  // B starts out with an external baseline, so the zeros expected below show a reset and not a
  // field that was never touched.
  doc->MainHierarchy().GetItem(1)->nBaselineRowKind = kRowExternal;
  ASSERT_TRUE(Update(*doc, {"PROMO", "PRICE"}));
  ASSERT_EQ(Names(*doc, kRowExternal), (std::vector<std::string>{"PRICE", "PROMO"}));
  const CItem& a = *doc->MainHierarchy().GetItem(0);
  const CItem& b = *doc->MainHierarchy().GetItem(1);
  // The 3 is the row kind kRowExternal. It is not the data kind, which the database fake records
  // as 4 for the same rows.
  EXPECT_EQ(std::pair(a.nBaselineRowKind, a.nBaselineRowIndex), std::pair(3, 0));
  EXPECT_EQ(std::pair(b.nBaselineRowKind, b.nBaselineRowIndex), std::pair(0, 0)); // OLD is gone
  EXPECT_EQ(doc->Views().SelectedRowType(), std::pair(3, 0));

  doc->Views().SelectRowType(kRowExternal, 1); // PROMO, which the next update drops
  ASSERT_TRUE(Update(*doc, {"PRICE"}));
  // A selected row that is gone does not hand its index to another row: the selection falls back
  // to the first statistical forecast row.
  EXPECT_EQ(doc->Views().SelectedRowType(), std::pair(static_cast<int>(kRowStatForecast), 0));
}

TEST_F(UpdateExternalDataTest, ViewsKeepShowingRowsThatStillExist) {
  auto doc = MakeDocument(false);
  doc->ProjectSettings().Rows(kRowExternal).rows = {Row(kRowExternal, "OLD"), Row(kRowExternal, "PRICE")};
  doc->ProjectSettings().views[1].rowNames = {"OLD", "PRICE", "History"};
  doc->ProjectSettings().views[2].rowNames = {"OLD"};
  ASSERT_TRUE(Update(*doc, {"PRICE", "NEW"}));
  // OLD is dropped from the view, while History stays although it is not an external row. NEW is
  // not added: an update only takes names out of views.
  EXPECT_EQ(doc->ProjectSettings().views[1].rowNames, (std::set<std::string>{"History", "PRICE"}));
  EXPECT_TRUE(doc->ProjectSettings().views[2].rowNames.empty());
}

} // namespace
} // namespace vantrel::testing
