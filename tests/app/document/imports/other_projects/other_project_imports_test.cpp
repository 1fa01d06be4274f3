// Imports from other projects: calculated rows (existing codes skipped but counted, levels
// lifted to this hierarchy, unpinned entries moved by the difference of the forecast
// origins, unpacked files removed), item comments from another project's database, and
// the small navigator commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/document/project_queries.h"
#include "app/document/imports/calculated_rows/calculated_row_import.h"
#include "app/document/imports/comments/item_comment_sources.h"
#include "app/document/imports/layouts/layout_import.h"
#include "app/document/project_file/project_definition_writer.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/document/read_data_fixture.h"
#include "tests/platform/odbc_test_config.h"

namespace vantrel::testing {
namespace {

// Runs imports from another project on real files: calculated rows from a definition file or a
// zipped project, item comments and layout item lists from an SQLite database. MakeProject builds
// our side, a three-level hierarchy against whose paths the foreign items are matched.
// WriteOtherProject, Zip and SeedDatabase produce the other side, which the tests hand in through
// dialogs_ or a connect string. Results are read from the document, its messages and the calls
// recorded by database_. CalculatedRow sets both level fields alike and stores each formula under
// its period number, which for monthly data is year * 12 + period.
ExtType CalculatedRow(const std::string& name, int level, bool pinned, std::map<int, std::string> formulas) {
  ExtType row = MakeRowType(kRowCalculated);
  row.SetName(name);
  row.UpdateBracedCode();
  row.HierLevel = level;
  row.OrigHierLevel = level;
  row.PinToDate = pinned;
  for (const auto& [period, text] : formulas) {
    ExtTypeCell cell;
    cell.text = text;
    row.SetPeriodFormula(period, cell);
  }
  return row;
}

class OtherProjectImportsTest : public ReadDataTest {
 protected:
  // Runs before each test body, so the ODBC configuration is in place before SeedDatabase opens
  // its connection.
  OtherProjectImportsTest() { platform::PrivateOdbcConfig::Ensure(); }

  // Monthly, history to 2021/12, no holdout: origin 2021 x 12 + 12; three levels.
  std::unique_ptr<CScriptDoc> MakeProject() {
    auto doc = MakeRealDocument();
    doc->Location().NameProject("Plan");
    // As a period number this origin is 2021 * 12 + 12 = 24264. The other project ends at 24262,
    // which gives the shift of 2 that the row test expects.
    doc->Calendar() = {2019, 1, 2021, 12, 2019, 1, 2021, 12, 12, 0};
    // The work folder lies inside the test's own directory, so the search for leftover unpacked
    // files can walk it without meeting files of other runs.
    doc->Options().UserDefTempFolderPath = (dir_.path() / "work").string();
    doc->SetProjectState(kStateDataRead);
    CItemHierarchy& items = doc->MainHierarchy();
    // Two nested groups around one item, each group closed by its own _END: North > Shop > Widget,
    // hence three levels, numbered 0 to 2.
    for (const char* text : {"_GROUP=North", "_GROUP=Shop", "Widget", "_END", "_END"}) {
      CItem& item = items.AppendLine(text);
      item.nY1 = 2019;
      item.nP1 = 1;
      item.nPpy = 12;
      item.nPpc = 12;
    }
    // Linking comes after the last line is appended, and child lists, paths and the path map
    // follow in that order. The tests look items up by path, so a project returned without these
    // steps would be of no use to them. The result 0 is what two _GROUP lines with two _END lines
    // must give.
    EXPECT_EQ(items.LinkGroupParents(), 0);
    items.RebuildChildLists();
    items.RebuildItemPaths(true);
    items.RefreshPathItemMap();
    EXPECT_EQ(GetLevelCount(*doc), 3);
    return doc;
  }

  // Another project whose forecast origin lies two periods before ours (history to
  // 2021/10), with its calculated rows, written as a definition file.
  std::string WriteOtherProject(const std::vector<ExtType>& rows) {
    auto other = MakeRealDocument();
    // Written in lower case although the row is called SHIFTED. The row test later finds SHIFTED
    // in our view 1, so view names are matched to rows without regard to case.
    other->ProjectSettings().views[1].rowNames = {"shifted"};
    other->Calendar() = {2019, 1, 2021, 10, 2019, 1, 2021, 10, 12, 0};
    other->ProjectSettings().defaultPeriodsPerCycle = 12;
    other->ProjectSettings().Rows(kRowCalculated).rows = rows;
    const std::string path = (projects_ / "Other.VTProj").string();
    EXPECT_TRUE(WriteProjectDefinition(*other, path, true));
    return path;
  }

  // The definition packed as a zipped project, with a database file beside it.
  std::string Zip(const std::string& definition) {
    const std::string database = (projects_ / "Other.db").string();
    // The content is no database. The file gives the import a second entry to unpack, which must
    // be gone from the work folder afterwards too.
    std::ofstream(database) << "x";
    const std::string archive = (projects_ / "Shared.VTZip").string();
    EXPECT_TRUE(platform::WriteZipArchiveFromFiles(
        archive, {{definition, "Other.VTProj"}, {database, "Other.db"}}, nullptr));
    return archive;
  }

  // Another project's database as an SQLite file: its projects, export and items tables
  // (items NORTH > SHOP > WIDGET, SOUTH > SHOP > GONE and the group NORTH) and the
  // statements given. The connect string.
  std::string SeedDatabase(const std::string& name, const std::vector<std::string>& statements) {
    const std::string connect = data::BuildSqliteConnectString((projects_ / name).string(), "", 0);
    platform::OdbcConnection connection;
    data::OpenDatabaseConnection(connection, connect);
    EXPECT_TRUE(connection.IsOpen());
    // The connection is declared first and so destroyed last; the object that holds its address
    // never outlives it.
    data::CZeltDb db(nullptr, &connection);
    db.ReadDbmsInfo();
    // The base tables hold one export of project 1, with origin 24200 and user ann. 24200 differs
    // from our origin 24264, so a test can tell which of the two a comment received. Item 3 fills
    // the first level column alone and stands for the group NORTH.
    std::vector<std::string> all = {
        "CREATE TABLE ZELT_Projects (ProjectId INTEGER)",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over two lines
        "CREATE TABLE ZELT_Export (ExportId INTEGER, ProjectId INTEGER, Abs_Period_Orig INTEGER, Last_User "
        "VARCHAR(40))",
        "CREATE TABLE ZELT_Items (ItemId INTEGER, ExportId INTEGER, ItemId0 VARCHAR(40), ItemId1 "
        "VARCHAR(40), "
        "ItemId2 VARCHAR(40))",
        "INSERT INTO ZELT_Export (ExportId, ProjectId, Abs_Period_Orig, Last_User) VALUES (1, 1, 24200, "
        "'ann')",
        "INSERT INTO ZELT_Items (ItemId, ExportId, ItemId0, ItemId1, ItemId2) VALUES (1, 1, 'NORTH', 'SHOP', "
        "'WIDGET')",
        "INSERT INTO ZELT_Items (ItemId, ExportId, ItemId0, ItemId1, ItemId2) VALUES (2, 1, 'SOUTH', 'SHOP', "
        "'GONE')",
        "INSERT INTO ZELT_Items (ItemId, ExportId, ItemId0) VALUES (3, 1, 'NORTH')"};
    // The caller's statements go last, after the base tables and rows have been created.
    all.insert(all.end(), statements.begin(), statements.end());
    // One transaction spans all statements, which spares SQLite a separate commit for each insert.
    EXPECT_TRUE(db.BeginTransaction("seed"));
    for (const std::string& sql : all) EXPECT_TRUE(db.ExecuteSql(sql, false)) << sql;
    EXPECT_TRUE(db.CommitTransaction(false));
    return connect;
  }

  // The lookup ignores case, so MARGIN finds our row Margin. The tests dereference the result
  // directly, so a row must be known to exist before it is asked for.
  static const ExtType* Row(const CScriptDoc& doc, const std::string& name) {
    return doc.ProjectSettings().Rows(kRowCalculated).FindByNameNoCase(name);
  }
};

TEST_F(OtherProjectImportsTest, CalculatedRowsAreAddedFittedAndMovedToThisOrigin) {
  // This is 24262. The keys below count from it: + 1 is the first period after their history and +
  // 3 the third.
  const int theirOrigin = 2021 * 12 + 10;
  const std::string definition = WriteOtherProject({
      CalculatedRow("MARGIN", 0, false, {{theirOrigin + 1, "=1"}}), // we have it: skipped, counted
      CalculatedRow("DEEP", 5, true, {}),                           // level 5 of 0..2: lifted
      CalculatedRow("SHIFTED", 1, false, {{theirOrigin + 1, "=2"}, {theirOrigin + 3, "=3"}}),
      CalculatedRow("PINNED", 1, true, {{theirOrigin + 3, "=4"}}),
  });
  auto doc = MakeProject();
  // Our row differs from theirs in case, level, pin and formula, so any part taken over from
  // MARGIN would show.
  doc->ProjectSettings().Rows(kRowCalculated).rows = {CalculatedRow("Margin", 2, true, {{5, "=own"}})};
  SetDebugKeys(true); // diagnostic mode: the advisory is kept
  dialogs_->openFileName = Zip(definition);

  ASSERT_TRUE(OnImportCgf(*doc));

  const RowList& rows = doc->ProjectSettings().Rows(kRowCalculated);
  // Our Margin plus DEEP, SHIFTED and PINNED; their MARGIN adds nothing. This is an ASSERT because
  // the lines below dereference the rows they look up.
  ASSERT_EQ(rows.rows.size(), 4U);
  EXPECT_EQ(Row(*doc, "MARGIN")->formulas.begin()->second.text, "=own") << "our definition stays";
  // The deepest level here is 2, so level 5 is cut to 2, and the original level is changed with
  // it.
  EXPECT_EQ(Row(*doc, "DEEP")->HierLevel, 2);
  EXPECT_EQ(Row(*doc, "DEEP")->OrigHierLevel, 2);
  // Our origin (2021/12) is two periods after theirs (2021/10).
  std::vector<int> shifted;
  for (const auto& [period, cell] : Row(*doc, "SHIFTED")->formulas) shifted.push_back(period);
  // Both keys move by 24264 - 24262 = 2, so + 1 becomes + 3 and + 3 becomes + 5. Measured from our
  // own origin they are again the first and third forecast period.
  EXPECT_EQ(shifted, (std::vector<int>{theirOrigin + 3, theirOrigin + 5}));
  // The formula text travels with its key: what stood at + 3 is now found at + 5.
  EXPECT_EQ(Row(*doc, "SHIFTED")->formulas.at(theirOrigin + 5).text, "=3");
  EXPECT_EQ(Row(*doc, "PINNED")->formulas.begin()->first, theirOrigin + 3) << "pinned: not moved";

  // The advisory may end up in the document's messages or be shown through the dialogs; either
  // place satisfies the check.
  EXPECT_TRUE(HasMessage(*doc, "Advisory - hierarchy level for {DEEP} changed from 5 to 2") ||
              std::any_of(dialogs_->shownMessages.begin(), dialogs_->shownMessages.end(),
                          [](const MessageEntry& entry) {
                            return entry.text == "Advisory - hierarchy level for {DEEP} changed from 5 to 2";
                          }));
  // Counted rows recalculate and export; the pending areas are the types and formulae.
  EXPECT_TRUE(database_->Exports().IsPending(PendingExport::CalculatedGlobalFormulae));
  // The recorded call carries 24264, our origin and not theirs, so the export runs for the period
  // of this project.
  EXPECT_NE(std::find(database_->calls.begin(), database_->calls.end(),
                      "Exporting calc rows @" + std::to_string(2021 * 12 + 12)),
            database_->calls.end());
  EXPECT_TRUE(doc->IsModified());
  // The graph view that showed a new row there shows it here.
  EXPECT_TRUE(doc->ProjectSettings().views.at(1).rowNames.contains("SHIFTED"));
  // Their view 1 listed the shifted row alone. PINNED is imported as a row but is not put into a
  // view that did not show it there.
  EXPECT_FALSE(doc->ProjectSettings().views.at(1).rowNames.contains("PINNED"));
  // Nothing unpacked is left in the work folder.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() / "work"))
    EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

TEST_F(OtherProjectImportsTest, ImportingRowsWeAllHaveStillCountsAndACancelledDialogChangesNothing) {
  const std::string definition = WriteOtherProject({CalculatedRow("MARGIN", 0, false, {})});
  auto doc = MakeProject();
  // The names differ in case only, which is enough for the row to count as one we already have.
  doc->ProjectSettings().Rows(kRowCalculated).rows = {CalculatedRow("margin", 0, true, {})};
  // No file name has been given to the dialog yet, which it reports as cancelled; the empty call
  // list shows that no export was started.
  EXPECT_FALSE(OnImportCgf(*doc)) << "cancelled: nothing";
  EXPECT_TRUE(database_->calls.empty());

  dialogs_->openFileName = definition;
  // The result follows the rows found in the file and not the rows added: here one is counted and
  // none is added.
  EXPECT_TRUE(OnImportCgf(*doc)) << "counted, though nothing was added";
  EXPECT_EQ(doc->ProjectSettings().Rows(kRowCalculated).rows.size(), 1U);
  EXPECT_FALSE(database_->calls.empty()) << "the recalculation and export still run";
}

TEST_F(OtherProjectImportsTest, TheCommandNeedsAForecastAndTheDefinedLevelOrder) {
  auto doc = MakeProject();
  // MakeProject leaves the state at data read, which is not enough for this command.
  EXPECT_FALSE(OnUpdateImportCgf(*doc));
  doc->AssignProjectState(kStateForecastMade);
  EXPECT_TRUE(OnUpdateImportCgf(*doc));
  // The first two levels change places. The forecast state is unchanged, so the reordering alone
  // turns the command off.
  doc->ProjectSettings().AttributeMaps = {1, 0, 2};
  EXPECT_FALSE(OnUpdateImportCgf(*doc));
}

TEST_F(OtherProjectImportsTest, CommentsOfAnotherProjectsDatabaseAreMappedByPath) {
  const std::string connect = SeedDatabase(
      "Theirs.db",
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over two lines
      {"CREATE TABLE ZELT_Item_Comments (ExportId INTEGER, ItemId INTEGER, Created TIMESTAMP, Last_Updated "
       "TIMESTAMP, Item_Comment VARCHAR(200))",
       "INSERT INTO ZELT_Item_Comments (ExportId, ItemId, Item_Comment) VALUES (1, 1, 'restock')",
       "INSERT INTO ZELT_Item_Comments (ExportId, ItemId, Item_Comment) VALUES (1, 1, 'promo')",
       "INSERT INTO ZELT_Item_Comments (ExportId, ItemId, Item_Comment) VALUES (1, 2, 'not ours')",
       "INSERT INTO ZELT_Item_Comments (ExportId, ItemId, Item_Comment) VALUES (1, 3, 'region')"});
  auto doc = MakeProject();
  CScriptDoc::ItemCommentMap comments;
  // Of four comment rows, two belong to WIDGET and one to NORTH, which makes 3. The fourth hangs
  // on SOUTH > SHOP > GONE, a path our hierarchy does not have.
  EXPECT_EQ(ReadProjectItemComments(*doc, connect, comments), 3) << "the item we lack is left out";
  // Three comments but two keys: the map is keyed by our item index and holds a list for each
  // item.
  ASSERT_EQ(comments.size(), 2U);
  const int widget = doc->MainHierarchy().FindItemByPath({"NORTH", "SHOP", "WIDGET"});
  ASSERT_EQ(comments.at(widget).size(), 2U);
  // The comment rows name neither user nor origin; both values come from the export row that their
  // ExportId points to.
  EXPECT_EQ(comments.at(widget)[0].strUser, "ann");
  EXPECT_EQ(comments.at(widget)[0].nOrigin, 24200);
  // Levels that the group row leaves unset are looked up as the text NULL, so a group path is
  // padded to the full three levels.
  EXPECT_EQ(comments.at(doc->MainHierarchy().FindItemByPath({"NORTH", "NULL", "NULL"})).at(0).strText,
            "region");
  EXPECT_FALSE(HasMessage(*doc, "No item matches")) << "a project's comments are mapped silently";

  EXPECT_EQ(ReadProjectItemComments(*doc, "", comments), 0);
  // A database file that was never seeded yields 0, the same as a project without comments, and
  // not a failed test or an exception.
  EXPECT_EQ(ReadProjectItemComments(
                *doc, data::BuildSqliteConnectString((projects_ / "none.db").string(), "", 0), comments),
            0)
      << "no comment tables";
}

TEST_F(OtherProjectImportsTest, ACommentTableIsPickedFromTheDatabaseAndUnmatchedRowsReported) {
  // This table has no item ids or export ids. It names the levels in its own columns, so its rows
  // are matched by those three values.
  const std::string connect = SeedDatabase(
      "Notes.db",
      {"CREATE TABLE NOTES (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), ItemId2 VARCHAR(40), "
       "Last_Updated TIMESTAMP, Last_User VARCHAR(40), Item_Comment VARCHAR(200))",
       "INSERT INTO NOTES VALUES ('NORTH', 'SHOP', 'WIDGET', '2024-03-01 10:00:00', 'ann', 'check')",
       "INSERT INTO NOTES VALUES ('WEST', '', '', '2024-03-01 10:00:00', 'bob', 'lost')"});
  auto doc = MakeProject();
  CScriptDoc::ItemCommentMap comments;
  // No table has been chosen yet. The list of tables was offered all the same, which the next
  // check relies on.
  EXPECT_EQ(ReadOdbcItemComments(*doc, connect, comments), 0) << "the browser was cancelled";
  EXPECT_NE(std::find(dialogs_->offeredTables.begin(), dialogs_->offeredTables.end(), "NOTES"),
            dialogs_->offeredTables.end());

  dialogs_->chosenTable = "NOTES";
  // Two rows are read and one is counted: WEST has no counterpart in our hierarchy and leads to
  // the message checked below.
  EXPECT_EQ(ReadOdbcItemComments(*doc, connect, comments), 1);
  const ItemComment& comment =
      comments.at(doc->MainHierarchy().FindItemByPath({"NORTH", "SHOP", "WIDGET"})).at(0);
  EXPECT_EQ(comment.strText, "check");
  // NOTES has no origin column, so the comment gets our origin, 24264.
  EXPECT_EQ(comment.nOrigin, 2021 * 12 + 12) << "the current origin";
  // The two empty level values of the WEST row appear as NULL in the reported path.
  EXPECT_TRUE(HasMessage(*doc, "No item matches WEST > NULL > NULL."))
      << ::testing::PrintToString(MessageTexts(*doc));

  // Without a string the user picks the data source; none picked, nothing read.
  comments.clear();
  EXPECT_EQ(ReadOdbcItemComments(*doc, "", comments), 0);
  // The chosen table is still NOTES from above, so picking the data source is all that this call
  // needs to read its one comment.
  dialogs_->selectedDataSource = connect;
  EXPECT_EQ(ReadOdbcItemComments(*doc, "", comments), 1);
}

TEST_F(OtherProjectImportsTest, LayoutItemListsAreTheSwitchedOnListsOfItemsWeHave) {
  // Bookmark 1 is Main and 2 is Both. Main has items 1 and 2 in its hot list and item 3 in its
  // navigator list; Both has item 3 in each.
  const std::string connect = SeedDatabase(
      "Layouts.db",
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over two lines
      {"CREATE TABLE ZELT_Bookmarks (BookmarkId INTEGER, ExportId INTEGER, BookmarkName "
       "VARCHAR(40))",
       "CREATE TABLE ZELT_Bookmark_HotList (BookmarkId INTEGER, ItemId INTEGER)",
       "CREATE TABLE ZELT_Bookmark_NavLayout (BookmarkId INTEGER, ItemId INTEGER)",
       "INSERT INTO ZELT_Bookmarks VALUES (1, 1, 'Main')", "INSERT INTO ZELT_Bookmarks VALUES (2, 1, 'Both')",
       "INSERT INTO ZELT_Bookmark_HotList VALUES (1, 1)", "INSERT INTO ZELT_Bookmark_HotList VALUES (1, 2)",
       "INSERT INTO ZELT_Bookmark_NavLayout VALUES (1, 3)",
       "INSERT INTO ZELT_Bookmark_NavLayout VALUES (2, 3)",
       "INSERT INTO ZELT_Bookmark_HotList VALUES (2, 3)"});
  auto doc = MakeProject();
  BookmarkMap layouts;
  layouts["Main"].UseNavLayout = 0;
  // Indexing alone inserts a layout with default values. Both of its lists are filled below, so
  // the two switches are on unless turned off as for Main.
  layouts["Both"];
  ReadLayoutItemLists(*doc, connect, layouts);
  const int widget = doc->MainHierarchy().FindItemByPath({"NORTH", "SHOP", "WIDGET"});
  const int north = doc->MainHierarchy().FindItemByPath({"NORTH", "NULL", "NULL"});
  // The database lists items 1 and 2 for Main; item 2 is SOUTH > SHOP > GONE, so the widget alone
  // remains.
  EXPECT_EQ(layouts["Main"].hotListItems, std::vector<int>{widget}) << "the item we lack is left out";
  // The database does hold an entry here, item 3; it is the switch set to 0 that keeps the list
  // empty.
  EXPECT_TRUE(layouts["Main"].navigatorItems.empty()) << "the layout does not use its navigator list";
  EXPECT_EQ(layouts["Both"].hotListItems, std::vector<int>{north});
  EXPECT_EQ(layouts["Both"].navigatorItems, std::vector<int>{north});

  BookmarkMap untouched = {{"Main", CBookmark{}}};
  ReadLayoutItemLists(*doc, "ODBC;", untouched); // a project without a database
  EXPECT_TRUE(untouched["Main"].hotListItems.empty());
}

TEST_F(OtherProjectImportsTest, NavigatorRefreshMarksEveryLabelAndTheEmptyCommandFollowsModified) {
  auto doc = MakeProject();
  // Taking the labels also empties the set, so marks left by building the project are discarded
  // and the count below comes from the refresh alone.
  doc->TakeDirtyItemLabels();
  OnRefreshNavigator(*doc);
  EXPECT_EQ(doc->TakeDirtyItemLabels().size(), static_cast<std::size_t>(doc->GetMainItemCount()));
  doc->SetModified(false);
  // The command is available while the document has no unsaved changes and goes off as soon as it
  // is modified.
  EXPECT_TRUE(doc->OnUpdateObfuscateProject());
  doc->SetModified(true);
  EXPECT_FALSE(doc->OnUpdateObfuscateProject());
}

} // namespace
} // namespace vantrel::testing
