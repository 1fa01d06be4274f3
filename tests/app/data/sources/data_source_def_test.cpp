/*
 * Exercises the list of a project's data sources and the single entries in it: adding, removing,
 * merging and sorting, comparing time stamps, and asking whether a source can be reached. Entries
 * belong to numbered slots, and most list operations work within one slot. Time stamp tests use
 * real files in a temporary folder and shift the stored stamp rather than the file. Availability
 * answers can be cached outside the list objects, so the fixture switches that cache off around
 * each test. The ODBC test creates a real SQLite database and asks its table catalog.
 */
#include "app/data/sources/data_source_def.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

using platform::OleDate;

// OleDate values count days, so one second is this fraction of a day.
constexpr double kSecond = 1.0 / 86400.0;

// Flattens a list to "slot:path" texts, so that one comparison checks membership, slot and order
// together.
std::vector<std::string> Paths(const DataSourceList& list) {
  std::vector<std::string> paths;
  for (const auto& source : list.sources) paths.push_back(std::to_string(source.Slot) + ":" + source.Path);
  return paths;
}

// Gives each test its own folder and a cache that is off. The cache is not part of the fixture, so
// without the reset on both sides an answer from one test could reach the next.
class DataSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSourceAvailabilityCache(false); }
  void TearDown() override { ResetSourceAvailabilityCache(false); }
  // Creates the file, with its folders, and returns its full path. The stream is a temporary and
  // closes at the end of its statement, so the file is written out before a test reads its time.
  std::string MakeFile(const std::string& name) {
    const auto file = dir_.path() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x\n";
    return file.string();
  }
  platform::TempDir dir_;
};

TEST_F(DataSourceTest, AddReplacesTheSamePathAndMovesItLast) {
  DataSourceList list;
  list.Add(true, 1, false, "/a/sales.csv", OleDate::Null());
  list.Add(true, 2, false, "/a/sales.csv", OleDate::Null()); // another slot: independent
  list.Add(true, 1, false, "/b/other.csv", OleDate::Null());
  // Within a slot, Add ignores case when it looks for the same path. The first entry is dropped
  // and this one goes to the end, while the equal path in slot 2 stays.
  list.Add(false, 1, false, "/A/SALES.csv", OleDate(45000.0));
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"2:/a/sales.csv", "1:/b/other.csv", "1:/A/SALES.csv"}));
  EXPECT_FALSE(list.sources.back().Active);
  EXPECT_EQ(list.sources.back().LastUpdated, OleDate(45000.0));

  // A file of the same name in another folder is another source and stays.
  list.Add(true, 1, false, "/c/sales.csv", OleDate::Null());
  EXPECT_EQ(list.size(), 4u);
  EXPECT_TRUE(list.ContainsFile(1, "/A/SALES.csv"));
  EXPECT_FALSE(list.ContainsFile(1, "/a/sales.csv")) << "Contains compares paths exactly";
}

TEST_F(DataSourceTest, RemoveByPathOrBareFileName) {
  DataSourceList list;
  list.Add(true, 1, false, "/a/sales.csv", OleDate::Null());
  list.Add(true, 1, false, "/b/sales.csv", OleDate::Null());
  list.Add(true, 3, false, "/a/units.xlsx", OleDate::Null());
  EXPECT_FALSE(list.Remove(1, "units.xlsx")) << "another slot";
  EXPECT_FALSE(list.Remove(1, "/x/sales.csv")) << "a path matches only the whole path";
  EXPECT_EQ(list.size(), 3u);
  // A name without a folder is compared with the file name alone, ignoring case. Two entries of
  // slot 1 match, and only the first, from /a, goes.
  EXPECT_TRUE(list.Remove(1, "SALES.CSV")); // the first entry whose file name matches
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"1:/b/sales.csv", "3:/a/units.xlsx"}));
  // Returns how many entries were removed; the source in slot 3 is untouched.
  EXPECT_EQ(list.RemoveSlotSources(1), 1);
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"3:/a/units.xlsx"}));
}

TEST_F(DataSourceTest, NewerFileAndUpToDateWithTheTenSecondGrace) {
  DataSourceDef source;
  source.Path = MakeFile("sales.csv");
  const OleDate fileTime = source.GetSourceFileTime();
  ASSERT_TRUE(fileTime.IsValid());

  struct Case {
    double secondsBeforeFile;
    bool newer;
    bool upToDate;
  };
  // The two answers are not opposites. A stamp 5 seconds older than the file has a newer file and
  // still counts as up to date. The limit lies between 10.4 and 10.6 seconds, not at exactly 10.
  const Case cases[] = {
      {0, false, true},    {5, true, true},   {10, true, true},   {10.4, true, true},
      {10.6, true, false}, {60, true, false}, {-30, false, true}, // stamped after the file was written
  };
  for (const Case& c : cases) {
    // Moves the stamp and leaves the file alone, so `fileTime` stays right for each case.
    source.LastUpdated = OleDate(fileTime.Value() - c.secondsBeforeFile * kSecond);
    EXPECT_EQ(source.HasNewerFile(), c.newer) << c.secondsBeforeFile;
    EXPECT_EQ(source.IsUpToDate(), c.upToDate) << c.secondsBeforeFile;
  }

  // Without a valid stamp there is nothing to compare, and both answers are false.
  source.LastUpdated = OleDate::Invalid();
  EXPECT_FALSE(source.HasNewerFile());
  EXPECT_FALSE(source.IsUpToDate());
  source.LastUpdated = OleDate(fileTime.Value() - 60 * kSecond);
  source.Path = (dir_.path() / "gone.csv").string();
  EXPECT_FALSE(source.HasNewerFile()) << "missing file";
  EXPECT_FALSE(source.IsUpToDate()) << "no valid file time to compare";

  DataSourceDef odbc;
  odbc.IsODBC = true;
  odbc.Path = "Sales";
  // A table has no file to compare, so even an invalid stamp leaves it up to date.
  odbc.LastUpdated = OleDate::Invalid();
  EXPECT_TRUE(odbc.IsUpToDate());
  EXPECT_FALSE(odbc.HasNewerFile());
}

TEST_F(DataSourceTest, ChildProjectsChangedWhenNeverReadOrWrittenSince) {
  DataSourceList list;
  list.Add(true, 16, false, MakeFile("child.VTProj"), OleDate::Null());
  // Refers to an entry inside `list.sources`. It is not used after the next Add, which could move
  // the entries.
  DataSourceDef& child = list.sources.back();
  const OleDate fileTime = child.GetSourceFileTime();
  EXPECT_TRUE(list.ChildProjectsChanged()) << "never read";
  // Both stamps are needed: LastAccessed shows that the project was read at all, LastUpdated is
  // what the file time is compared with.
  child.LastAccessed = fileTime;
  child.LastUpdated = fileTime;
  EXPECT_FALSE(list.ChildProjectsChanged());
  child.LastUpdated = OleDate(fileTime.Value() - 60 * kSecond);
  EXPECT_TRUE(list.ChildProjectsChanged()) << "written after the last read";
  child.Active = false;
  EXPECT_FALSE(list.ChildProjectsChanged()) << "inactive sources do not count";
  list.Add(true, 1, false, MakeFile("data.csv"), OleDate::Null());
  EXPECT_FALSE(list.ChildProjectsChanged()) << "other slots do not count";
}

TEST_F(DataSourceTest, UpdateTimeStampTakesTheFileTimeOfAvailableSources) {
  DataSourceList list;
  list.Add(true, 1, false, MakeFile("a.csv"), OleDate::Null());
  list.Add(true, 1, false, (dir_.path() / "missing.csv").string(), OleDate::Null());
  list.UpdateSlotTimeStamps(1);
  // The stamp becomes the file's own time, not the time of the call.
  EXPECT_EQ(list.sources[0].LastUpdated, list.sources[0].GetSourceFileTime());
  EXPECT_EQ(list.sources[1].LastUpdated.GetStatus(), OleDate::Status::Null) << "unavailable: unchanged";

  // AddFile takes no date; it reads the stamp from the file itself.
  list.AddFile(2, false, MakeFile("b.csv"));
  EXPECT_EQ(list.sources.back().LastUpdated, list.sources.back().GetSourceFileTime());
}

TEST_F(DataSourceTest, AvailabilityCacheAnswersUntilReset) {
  DataSourceDef file;
  file.Path = MakeFile("sales.csv");
  // Passing true empties the cache and turns it on; passing false empties it and leaves it off.
  ResetSourceAvailabilityCache(true);
  EXPECT_TRUE(file.IsAvailable());
  // Deletes the file behind the cache's back, so the next answer can only be true if it was
  // remembered.
  std::filesystem::remove(file.Path);
  EXPECT_TRUE(file.IsAvailable()) << "the cached answer";

  // An ODBC table whose name equals the file path does not take the file's answer.
  DataSourceDef table = file;
  // The path is the same as the cached file's and only the kind differs, so the kind has to be
  // part of what the cache looks up.
  table.IsODBC = true;
  EXPECT_FALSE(table.IsAvailable());

  ResetSourceAvailabilityCache(true);
  EXPECT_FALSE(file.IsAvailable());
  DataSourceDef empty;
  EXPECT_FALSE(empty.IsAvailable());

  // Without the cache every call looks again.
  ResetSourceAvailabilityCache(false);
  MakeFile("sales.csv");
  EXPECT_TRUE(file.IsAvailable());
  std::filesystem::remove(file.Path);
  EXPECT_FALSE(file.IsAvailable());
}

TEST_F(DataSourceTest, OdbcAvailabilityThroughTheTableCatalog) {
  platform::PrivateOdbcConfig::Ensure();
  const std::string database = (dir_.path() / "input.db").string();
  const std::string connect = data::BuildSqliteConnectString(database, "", 0);
  // ASSERT, since nothing below can work without a connect string.
  ASSERT_FALSE(connect.empty()) << "the SQLite ODBC driver is not registered";
  {
    // The inner block ends the setup connection's lifetime before the sources are asked, so they
    // can't lean on it.
    platform::OdbcConnection setup;
    data::OpenDatabaseConnection(setup, connect);
    ASSERT_TRUE(setup.IsOpen());
    ASSERT_TRUE(data::ExecuteSql(setup, "CREATE TABLE Sales (a INTEGER)", false));
  }
  DataSourceDef source;
  source.IsODBC = true;
  source.Path = "Sales";
  EXPECT_FALSE(source.IsAvailable()) << "no connect string and no open connection";
  source.ODBCConnect = connect;
  EXPECT_TRUE(source.IsAvailable()) << "through a temporary connection";
  EXPECT_EQ(GetSourceDatabaseFile(source), database);
  EXPECT_TRUE(source.HasFileTimeStamp());
  DataSourceDef missing = source;
  missing.Path = "Other";
  EXPECT_FALSE(missing.IsAvailable());

  // The document's open input connection is asked first.
  platform::OdbcConnection input;
  data::OpenDatabaseConnection(input, connect);
  // With its own connect string gone, the source can be found only through `input`. The cache is
  // off here, so the earlier answer doesn't count either.
  source.ODBCConnect.clear();
  EXPECT_TRUE(source.IsAvailable(&input));

  DataSourceList list;
  list.sources = {source};
  // `source` lost its connect string above, so the list's copy needs it again before it can open a
  // connection.
  list.sources[0].ODBCConnect = connect;
  platform::OdbcConnection opened;
  EXPECT_TRUE(list.OpenOdbcConnection(opened));
  EXPECT_TRUE(opened.IsOpen());
  list.ClearOdbcConnectStrings();
  platform::OdbcConnection none;
  EXPECT_FALSE(list.OpenOdbcConnection(none));
}

TEST_F(DataSourceTest, DatabaseFilesAndProjectSources) {
  DataSourceDef odbc;
  odbc.IsODBC = true;
  odbc.ODBCConnect = "ODBC;DSN=Sales;UID=me;PWD=secret;";
  EXPECT_EQ(GetSourceDatabaseFile(odbc), "");
  EXPECT_FALSE(odbc.HasFileTimeStamp());
  // The password is taken out in both spellings, PWD here and Password below, while the user name
  // and the rest of the string stay.
  EXPECT_EQ(odbc.PersistedODBCConnect(), "ODBC;DSN=Sales;UID=me;") << "no password is written";
  odbc.ODBCConnect = "DRIVER=X;Database=/d/in.mdb;Password=p";
  EXPECT_EQ(GetSourceDatabaseFile(odbc), "") << "not an SQLite file";
  EXPECT_EQ(odbc.PersistedODBCConnect(), "DRIVER=X;Database=/d/in.mdb;");

  DataSourceDef file;
  file.Path = "/p/Plan.vtproj";
  EXPECT_TRUE(file.IsProjectSource());
  // Paths are compared without regard to case, in the folder as well as in the file name.
  EXPECT_TRUE(file.IsThisProject("/P/PLAN.VTProj"));
  EXPECT_FALSE(file.IsThisProject("/p/Other.VTProj"));
  file.Path = "/p/Plan.VTZip";
  EXPECT_TRUE(file.IsProjectSource());
  file.Path = "/p/Plan.xlsx";
  EXPECT_FALSE(file.IsProjectSource());
  file.Path = ".VTZip";
  // The path is nothing but the six-character extension; a project source needs a name before it.
  EXPECT_FALSE(file.IsProjectSource()) << "fewer than 6 characters before nothing";
  // True although no such file exists: the answer depends on the kind of source and not on the
  // disk.
  EXPECT_TRUE(file.HasFileTimeStamp());
}

TEST_F(DataSourceTest, SlotKeyColumnsAndCaptions) {
  struct Row {
    int slot;
    const char* column;
    int captionId;
  };
  // Column and caption are independent: slot 7 has a key column but no caption, while slots 5 and
  // 8 have neither. Caption id 0 means no caption and gives an empty text.
  const Row rows[] = {{1, "DESCRIPTION", 33435}, {3, "UNITS", 33810},        {5, "", 0}, {7, "MODIFIER", 0},
                      {11, "VARIABLE", 34356},   {15, "DESCRIPTION", 33435}, {8, "", 0}};
  for (const Row& row : rows) {
    EXPECT_EQ(GetSlotKeyColumn(row.slot), row.column) << row.slot;
    EXPECT_EQ(GetSlotKeyCaptionId(row.slot), row.captionId) << row.slot;
  }
  EXPECT_EQ(GetSlotKeyCaption(3), "Units");
  EXPECT_EQ(GetSlotKeyCaption(7), "");
}

TEST_F(DataSourceTest, PredicatesOverTheList) {
  DataSourceList list;
  list.Add(true, 1, false, "/a.csv", OleDate::Null());
  list.Add(false, 4, true, "Ext", OleDate::Null());
  // Only the active entry is switched off. The inactive one in slot 4 still refreshes on read,
  // which separates the active-only question from the one over all entries.
  list.sources[0].RefreshOnRead = false;
  EXPECT_TRUE(list.HasUnreadSources());
  EXPECT_TRUE(list.AnySourceNeedsUpdate());
  EXPECT_FALSE(list.AnyActiveRefreshOnRead());
  EXPECT_TRUE(list.AnyRefreshOnRead(0)) << "slot 0 looks at every slot and inactive entries";
  EXPECT_FALSE(list.AnyRefreshOnRead(1));
  EXPECT_FALSE(list.AnyActiveOdbc());
  list.TouchSlot(1);
  EXPECT_TRUE(list.sources[0].LastAccessed.IsValid());
  // The slot 4 entry was not touched, but it is inactive and so does not count as unread.
  EXPECT_FALSE(list.HasUnreadSources());
  EXPECT_FALSE(list.AnySourceNeedsUpdate());
  EXPECT_FALSE(list.AllActiveSourcesAvailable()) << "the file does not exist";
  EXPECT_TRUE(list.AllActiveSourcesUpToDate()) << "unavailable sources are not counted";

  list.sources[1].LastAccessed = OleDate::Null();
  // The argument holds a copy, so the list has to find its own matching entry and stamp that one.
  list.TouchSources({list.sources[1]});
  EXPECT_TRUE(list.sources[1].LastAccessed.IsValid());
  list.DeactivateExternalData();
  // Set by hand after the deactivation; both questions below look at active entries only.
  list.sources[1].Active = true;
  list.sources[1].RefProjectPath = "/r.VTProj";
  EXPECT_TRUE(list.AnyActiveReferenceProject());
  EXPECT_TRUE(list.AnyActiveOdbc());
}

TEST_F(DataSourceTest, MergeGetAndSortOrder) {
  DataSourceList list;
  list.Add(true, 4, false, "/b.csv", OleDate(100.0));
  list.Add(true, 1, false, "/z.csv", OleDate::Null());
  list.Add(false, 1, false, "/y.csv", OleDate::Null());
  DataSourceDef twin = list.sources[0]; // the same file under another spelling, pushed directly
  twin.Path = "/B.csv";
  twin.LastUpdated = OleDate(50.0);
  list.sources.push_back(twin);
  // Slot 1 comes first although 4 was asked for first, and the inactive /y.csv is left out. Within
  // slot 4 the entries keep their list order.
  EXPECT_EQ(Paths(DataSourceList{list.GetSourcesOfSlots({4, 1})}),
            (std::vector<std::string>{"1:/z.csv", "4:/b.csv", "4:/B.csv"}));

  DataSourceList other;
  other.Add(false, 4, false, "/b.csv", OleDate(200.0));
  other.Add(true, 4, false, "/new.csv", OleDate::Null());
  other.Add(true, 1, false, "/ignored.csv", OleDate::Null());
  // Only slot 4 is merged. /b.csv is overwritten in place and /new.csv is appended, so four
  // entries become five; /B.csv and slot 1 stay as they were.
  list.MergeSlotSources(other, 4);
  EXPECT_EQ(list.size(), 5u);
  EXPECT_FALSE(list.sources[0].Active) << "overwritten with the other list's entry";
  EXPECT_EQ(list.sources[0].LastUpdated, OleDate(200.0));
  EXPECT_EQ(list.sources.back().Path, "/new.csv");

  list.Sort();
  // Sorted by slot, then by path without regard to case, then by stamp. /B.csv with 50 goes before
  // /b.csv, which has carried 200 since the merge.
  EXPECT_EQ(Paths(list),
            (std::vector<std::string>{"1:/y.csv", "1:/z.csv", "4:/B.csv", "4:/b.csv", "4:/new.csv"}));
  EXPECT_EQ(list.sources[2].LastUpdated, OleDate(50.0)) << "equal paths: earlier stamp first";

  // Append doesn't look for equal paths: all three entries are added, 5 + 3 = 8, although /b.csv
  // and /new.csv are already in the list.
  list.Append(other);
  EXPECT_EQ(list.size(), 8u);
}

} // namespace
} // namespace vantrel
