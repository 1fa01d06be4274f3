// A parent project and its child projects on real SQLite project databases: the child is a
// project read and archived by the program, its override rows and comments written by the
// program, zipped with its database. Linking checks the child and pads its keys; the import
// brings new rows and missing comments back by item path, in any time zone.
#include "app/document/imports/child_projects/child_project_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/items/sigma_records.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/state/project_lock_file.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/overrides/override_import.h"
#include "app/document/project_file/project_definition_writer.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/platform/scoped_time_zone.h"

namespace vantrel::testing {
namespace {

// Builds a parent project and a child project on separate SQLite files, links or imports the
// child, and checks the parent's items, settings, messages and database rows. Project() reads and
// archives a project, the child builders add overrides, comments or forecasts, and Zip() packs
// definition and database. A ProjCollabSet then names the zip and carries the time stamps that
// decide which child rows are new. Periods are absolute month numbers, year * 12 + month, so
// January 2022 is 2022 * 12 + 1 = 24265, and the SQL texts spell these numbers out.
constexpr int kFirstForecast = 24265; // January 2022: the history ends in December 2021

// The stamp the program keeps for a UTC wall-clock time: its fields read as local time.
std::int64_t UtcFieldsStamp(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields{};
  // std::tm counts years from 1900 and months from 0, so March 2025 goes in as 125 and 2.
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // With -1, mktime() works out itself whether daylight saving applies on that date. The result
  // depends on the time zone in force at the call, so a test that switches zones has to make its
  // stamps after the switch.
  fields.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&fields));
}

data::OverrideEntry ChildOverrideEntry(int period, double value, const std::string& user,
                                       const platform::OleDate& created) {
  data::OverrideEntry row;
  row.nPeriod = period;
  row.nState = 2;
  row.nRow = 1;
  row.dValue = value;
  row.dBase = 10.0;
  // The formula text drops the fraction: 40 gives "=40", but 12.5 would give "=12". The callers
  // pass whole numbers, so text and value agree.
  row.strText1 = "=" + std::to_string(static_cast<int>(value));
  row.strUser = user;
  row.strUnits = "Base";
  row.bLock = false;
  row.created = created;
  return row;
}

// Holds the builders for both sides of an import. A project's database and CSV file are named
// after the project, so two projects in one test need different names: the parent is "Plan" and
// the child is "Kid".
class ChildProjectImportTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    AppSettings().Options.CaseSensitive = 1; // item keys as the source spells them
  }

  // A project on its own SQLite file, read from the flat and rising sales and archived.
  std::unique_ptr<CScriptDoc> Project(const std::string& name) {
    auto doc = MakeSqliteDocument();
    doc->Location().NameProject(name);
    // At 1, the tests find overrides in ZELT_Overrides83. The tests for in-process overrides set
    // the mode to 0 and look in ZELT_IPOverrides instead.
    doc->Options().OverrideMode83 = 1;
    doc->ProjectSettings().ZELTODBCConnect =
        data::BuildSqliteConnectString((projects_ / (name + ".db")).string(), "", 2);
    doc->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv(name + ".csv", FlatAndRisingSales())}).sources;
    doc->SetProjectState(kStateScriptDefined);
    // The connection and the data sources are set above because this read works from them.
    OnDataRead(*doc);
    bool changed = false;
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one. After a failure the document is still returned, and the printed messages
    // tell why the export failed.
    EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
    return doc;
  }

  // The child "Kid" of the parent: a child project of one set cut at level 1, its rows and
  // comments written into its database, zipped with it as Kid.VTZip. The zip's path.
  std::string Child(const data::OverrideEntryMap& rows, const std::vector<ItemComment>& p2Comments = {},
                    int collabType = 1) {
    auto kid = Project("Kid");
    MakeChildOf(*kid, collabType);
    // The writer gets a copy, so the caller's rows stay as they were passed in.
    data::OverrideEntryMap written = rows;
    if (!written.empty()) {
      EXPECT_TRUE(Db(*kid).Overrides83().WriteOverrides83ByKey(written));
    }
    if (!p2Comments.empty()) {
      const int p2 = kid->MainHierarchy().FindItemByPath({"North", "P2"});
      // The comments all go to North > P2 and are written under the user of the first one, so a
      // list with mixed users would still be passed with that single name.
      EXPECT_TRUE(Db(*kid).Maintenance().WriteItemComments(p2Comments.front().strUser, {{p2, p2Comments}}));
    }
    return Zip(*kid);
  }

  std::unique_ptr<CScriptDoc> Parent() { return Project("Plan"); }

  // The parent forecast in bulk, with the set of the forecasting child zipped at `zip`.
  std::unique_ptr<CScriptDoc> ParentOfForecastingChild(const std::string& zip) {
    // The set is attached after the forecast has run. The parent therefore makes its first
    // forecast as a project without child sets, which keeps no forecast distributions in its
    // items.
    auto parent = Parent();
    parent->RunState().RequestBulkForecast();
    EXPECT_TRUE(RunForecast(*parent));
    ProjCollabSet set = SetOf(zip, 0);
    set.UseCase = 2;
    parent->Collaboration().ChildSets() = {set};
    return parent;
  }

  // The child "Kid" that forecasts: forecast in bulk and archived.
  std::unique_ptr<CScriptDoc> ForecastingChild() {
    // Project() archives once before there is any forecast, so the export is repeated after
    // RunForecast(). The child is returned open and not yet zipped, which lets a test change its
    // stored forecasts or sigma values first.
    auto kid = Project("Kid");
    MakeChildOf(*kid, 1);
    kid->RunState().RequestBulkForecast();
    EXPECT_TRUE(RunForecast(*kid));
    bool changed = false;
    EXPECT_TRUE(ExportItemsToArchive(*kid, true, changed)) << ::testing::PrintToString(MessageTexts(*kid));
    return kid;
  }

  // The project as the child of one set cut at level 1 (collaboration type 0: no child).
  static void MakeChildOf(CScriptDoc& kid, int collabType) {
    kid.ProjectSettings().ProjCollabType = collabType;
    ProjCollabSet own;
    own.HierLevel = 1;
    // The key has one part because the set is cut at level 1. Linking pads it to the parent's
    // depth, so {"North"} becomes {"North", "NULL"} in a two-level parent.
    own.items = {{"North"}};
    kid.Collaboration().ChildSets() = {own};
  }

  // Saves the child's definition and zips it with its database as Kid.VTZip; the zip's path.
  std::string Zip(CScriptDoc& kid) {
    const std::string definition = (projects_ / "Kid.VTProj").string();
    EXPECT_TRUE(WriteProjectDefinition(kid, definition, true));
    // The connection is closed before the database file is copied into the zip, so the copy is not
    // taken from a file still in use. Whatever belongs in the child must be written before Zip()
    // is called.
    kid.Database().Connection().Close();
    const std::string zip = (projects_ / "Kid.VTZip").string();
    EXPECT_TRUE(platform::WriteZipArchiveFromFiles(
        zip, {{definition, "Kid.VTProj"}, {(projects_ / "Kid.db").string(), "Kid.db"}}, nullptr));
    // With the loose definition gone, the import has to take it from the zip.
    std::filesystem::remove(definition);
    return zip;
  }

  // A child without override rows: its in-process overrides, imported as a planner would.
  std::string InProcessChild(const data::OverrideEntryMap& entries) {
    auto kid = Project("Kid");
    // The mode and the number of rows are set before the import below, so that the overrides are
    // kept as in-process ones and rows 1 to 3 exist for them.
    kid->Options().OverrideMode83 = 0;
    kid->Options().OverrideRows = 3;
    MakeChildOf(*kid, 1);
    EXPECT_GT(ImportOverrides(*kid, entries, "plan.csv", false, true), 0)
        << ::testing::PrintToString(MessageTexts(*kid));
    return Zip(*kid);
  }

  static ProjCollabSet SetOf(const std::string& path, std::int64_t stamp) {
    ProjCollabSet set;
    set.path = path;
    set.HierLevel = 1;
    // One stamp serves as both the creation and the last update time, while ApplTimeStamp keeps
    // its default until an import sets it. A stamp of 0 lets child rows dated 2025 count as new.
    set.TimeStamp = stamp;
    set.Created = stamp;
    return set;
  }
};

class ChildProjectLinkTest : public ChildProjectImportTest {};

// ---- linking -----------------------------------------------------------------------------

TEST_F(ChildProjectLinkTest, TakesTheChildsSetAndPadsItsKeys) {
  const std::string zip = Child({});
  auto parent = Parent();
  ProjCollabSet set;
  // The path is the one thing the caller fills in. LinkChildProject() reads the level, the items
  // and the creation time from the child itself.
  set.path = zip;
  ASSERT_TRUE(LinkChildProject(*parent, set)) << ::testing::PrintToString(MessageTexts(*parent));
  EXPECT_EQ(set.path, zip);
  EXPECT_TRUE(set.Added);
  EXPECT_EQ(set.HierLevel, 1);
  EXPECT_EQ(set.Items, 2) << "the child's two active end items";
  // Level 1 of a two-level parent: the region, padded to both levels.
  EXPECT_TRUE(set.items.contains(std::vector<std::string>{"North", "NULL"}));
  EXPECT_GT(set.Created, 0);
}

TEST_F(ChildProjectLinkTest, RefusesWhatIsNoCompatibleChild) {
  const std::string zip = Child({}, {}, 0); // an ordinary project
  auto parent = Parent();
  ProjCollabSet set;
  set.path = zip;
  // With collaboration type 0 the definition still holds a child set, so it is the type that makes
  // the link fail. Both messages name the zip without its folder.
  EXPECT_FALSE(LinkChildProject(*parent, set));
  EXPECT_TRUE(HasMessage(*parent, "Error - Kid.VTZip is not a compatible child project"));
  EXPECT_TRUE(HasMessage(*parent, "Error - Kid.VTZip is not a valid child project"));

  ProjCollabSet missing;
  missing.path = (projects_ / "Gone.VTZip").string();
  EXPECT_FALSE(LinkChildProject(*parent, missing));
}

TEST_F(ChildProjectLinkTest, OpensNoDatabaseOutsideTheChildsFolder) {
  auto kid = Project("Kid");
  MakeChildOf(*kid, 1);
  const std::filesystem::path elsewhere = dir_.path() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // The project was read and archived on its own database. The connection is changed afterwards,
  // so it is the saved definition that points out of the folder.
  kid->ProjectSettings().ZELTODBCConnect =
      data::BuildSqliteConnectString((elsewhere / "Other.db").string(), "", 2);
  const std::string definition = (projects_ / "Kid.VTProj").string();
  ASSERT_TRUE(WriteProjectDefinition(*kid, definition, true));
  kid->Database().Connection().Close();
  auto parent = Parent();
  ProjCollabSet set;
  // The link is made to the definition file itself here, not to a zip, so the connection text in
  // the definition is what the check has to judge.
  set.path = definition;
  EXPECT_FALSE(LinkChildProject(*parent, set));
  EXPECT_TRUE(HasMessage(*parent, "only a SQLite file in that project's folder is read"));
  EXPECT_FALSE(HasMessage(*parent, "elsewhere")) << "the connection is not named";
}

// ---- the merge rules ---------------------------------------------------------------------

TEST_F(ChildProjectImportTest, NewRowsAreHalfASecondLaterThanTheReference) {
  const platform::OleDate reference(2025, 3, 4, 9, 0, 0);
  // An OleDate value counts days, so one second is 1/86400 of a day.
  const double second = 1.0 / 86400.0;
  struct Case {
    const char* name;
    platform::OleDate created;
    platform::OleDate reference;
    bool isNew;
  };
  // The cases stand on both sides of the half second, 0.4 and 0.6, so that rounding in the day
  // fraction can't tip them over. A row without a creation date is new when the reference has a
  // date, but not when both are missing.
  const Case cases[] = {
      {"0.4 s later", platform::OleDate(reference.Value() + 0.4 * second), reference, false},
      {"0.6 s later", platform::OleDate(reference.Value() + 0.6 * second), reference, true},
      {"earlier", platform::OleDate(reference.Value() - 60 * second), reference, false},
      {"no creation date", platform::OleDate::Null(), reference, true},
      {"neither has a date", platform::OleDate::Null(), platform::OleDate::Null(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsNewChildRow(c.created, c.reference), c.isNew);
  }
}

TEST_F(ChildProjectImportTest, KeepsTheLatestRowOfEachUser) {
  const std::vector<data::OverrideEntry> rows = {
      ChildOverrideEntry(kFirstForecast, 1, "ann", platform::OleDate(2025, 1, 1, 9, 0, 0)),
      ChildOverrideEntry(kFirstForecast, 2, "bob", platform::OleDate(2025, 1, 1, 9, 0, 0)),
      ChildOverrideEntry(kFirstForecast, 3, "ann", platform::OleDate(2025, 1, 1, 10, 0, 0)),
      ChildOverrideEntry(kFirstForecast, 4, "bob",
                         platform::OleDate(2025, 1, 1, 9, 0, 0)), // a tie: the first stays
      ChildOverrideEntry(kFirstForecast, 5, "Ann", platform::OleDate(2025, 1, 1, 8, 0, 0)), // another user
  };
  const std::vector<data::OverrideEntry> kept = LatestRowPerUser(rows);
  // Five rows come down to three because user names are told apart by case: "Ann" and "ann" are
  // two users.
  ASSERT_EQ(kept.size(), 3U);
  // The result is ordered by user name, and capitals sort before small letters: "Ann", "ann",
  // "bob".
  EXPECT_EQ(kept[0].strUser, "Ann");
  // The row from 10:00 replaces the one from 9:00, so ann keeps the value 3. Both of bob's rows
  // are from 9:00, so his first one, 2, stays.
  EXPECT_EQ(kept[1].dValue, 3);
  EXPECT_EQ(kept[2].dValue, 2);
}

TEST_F(ChildProjectImportTest, ReferenceTimeIsTheSameInEveryTimeZone) {
  // One zone lies west of UTC and the other east, so a shift in either direction would move the
  // expected time.
  for (const char* zone : {"America/New_York", "Asia/Tokyo"}) {
    SCOPED_TRACE(zone);
    const platform::ScopedTimeZone timeZone(zone);
    ProjCollabSet set;
    // The stamps are made inside the loop, after the zone is switched, because UtcFieldsStamp()
    // reads its fields in the current zone.
    set.TimeStamp = UtcFieldsStamp(2025, 3, 4, 9, 0, 0);
    set.ApplTimeStamp = UtcFieldsStamp(2025, 3, 4, 8, 0, 0);
    // The reference is the later of the two stamps: 9:00 wins over 8:00 here, and 11:30 wins over
    // 9:00 after the next change. An import after the child's last update therefore moves the
    // limit forward.
    EXPECT_EQ(ChildRowsReferenceTime(set), platform::OleDate(2025, 3, 4, 9, 0, 0));
    set.ApplTimeStamp = UtcFieldsStamp(2025, 3, 4, 11, 30, 0);
    EXPECT_EQ(ChildRowsReferenceTime(set), platform::OleDate(2025, 3, 4, 11, 30, 0));
  }
}

TEST_F(ChildProjectImportTest, DifferenceReportTexts) {
  auto parent = Parent();
  const auto entry = [](int period, int row, const std::string& formula, const std::string& comment) {
    data::OverrideEntry e;
    e.nPeriod = period;
    e.nRow = row;
    e.strText1 = formula;
    e.strComment = comment;
    return e;
  };
  const std::vector<std::string> p1 = {"North", "P1"};
  const std::vector<std::string> p2 = {"North", "P2"};
  const std::vector<std::string> same = {"North", "P3"};
  // January differs in formula and comment and gives two pairs of lines. February is held by the
  // parent alone and is reported as removed, although its texts are empty. March and P2 exist in
  // the child alone and are new. P3 is the same on both sides and must not appear.
  const ChildOverrideMap mine = {
      {p1, {entry(kFirstForecast, 1, "=5", "a"), entry(kFirstForecast + 1, 1, "", "")}},
      {same, {entry(kFirstForecast, 1, "=1", "x")}}};
  const ChildOverrideMap theirs = {
      {p1, {entry(kFirstForecast, 1, "=6", "b"), entry(kFirstForecast + 2, 2, "=7", "")}},
      {p2, {entry(kFirstForecast, 1, "=9", "new")}},
      {same, {entry(kFirstForecast, 1, "=1", "x")}}};
  const std::string jan = GetPeriodLabel(*parent, kFirstForecast);
  const std::string feb = GetPeriodLabel(*parent, kFirstForecast + 1);
  const std::string mar = GetPeriodLabel(*parent, kFirstForecast + 2);
  const ChildOverrideReport& report = CompareChildOverrides(*parent, mine, theirs);
  // One path can have several lines, so the report is copied into a list of pairs. The comparison
  // then checks the number and the order of the lines as well as their texts.
  std::vector<std::pair<std::vector<std::string>, std::string>> listed(report.begin(), report.end());
  const std::vector<std::pair<std::vector<std::string>, std::string>> expected = {
      {p1, "Formulae for " + jan + ", row 1 are different."},
      {p1, "     Xtrl: =5   Test: =6"},
      {p1, "Comments for " + jan + ", row 1 are different."},
      {p1, "     Xtrl: a   Test: b"},
      {p1, "Formula for " + feb + ", row 1 removed from test."},
      {p1, "New formula for " + mar + ", row 2."},
      {p1, "     Test: =7"},
      {p2, "New override for " + jan + ", row 1."},
      {p2, "   Formula: =9"},
      {p2, "   Comment: new"},
  };
  EXPECT_EQ(listed, expected);
  EXPECT_TRUE(CompareChildOverrides(*parent, {}, {}).empty()) << "each comparison starts empty";
}

// ---- importing ---------------------------------------------------------------------------

TEST_F(ChildProjectImportTest, WritesTheNewRowsOfEachUserAndShowsTheLatest) {
  // The three times lie around the reference of 9:00 used below: the 8:00 rows are old, the 10:00
  // and 11:00 rows are new.
  const platform::OleDate before(2025, 3, 4, 8, 0, 0);
  const platform::OleDate after(2025, 3, 4, 10, 0, 0);
  const platform::OleDate later(2025, 3, 4, 11, 0, 0);
  const std::string zip = Child({
      {{"North", "P2"},
       {ChildOverrideEntry(kFirstForecast, 40, "ann", after),
        ChildOverrideEntry(kFirstForecast, 50, "bob", later),
        ChildOverrideEntry(kFirstForecast + 1, 30, "ann", before)}},
      {{"South", "P9"},
       {ChildOverrideEntry(kFirstForecast, 70, "ann", after),
        ChildOverrideEntry(kFirstForecast + 1, 80, "ann", before)}},
  });
  auto parent = Parent();
  ProjCollabSet set = SetOf(zip, UtcFieldsStamp(2025, 3, 4, 9, 0, 0));
  // The import gets a pointer to the set stored in the parent, not to the local copy. That is why
  // the time stamp and the item count are read from ChildSets() at the end.
  parent->Collaboration().ChildSets() = {set};
  const int imported = ImportFromChildProjects(*parent, {parent->Collaboration().ChildSets().data()});
  // P2 at January (two users) and at February (an old row, still shown) are two groups.
  EXPECT_EQ(imported, 2) << ::testing::PrintToString(MessageTexts(*parent));
  // The item table is joined in because override rows hold an item id and no name. Each check
  // below adds the end item's name in ItemId1 and, where needed, the period.
  const std::string rows = "SELECT COUNT(*) FROM ZELT_Overrides83 o, ZELT_Items i WHERE o.ItemId = i.ItemId";
  EXPECT_EQ(Number(*parent, rows + " AND i.ItemId1 = 'P2' AND o.Abs_Period = 24265"), 2)
      << "one row per user";
  // February's row is not new: it is not copied, but the item shows it and the parent's
  // archive stores what the item shows, once.
  EXPECT_EQ(Number(*parent, rows + " AND i.ItemId1 = 'P2' AND o.Abs_Period = 24266"), 1);
  // P9 sent two rows. The one from 10:00 is stored and the one from 8:00 is left out, so one row
  // remains even though the parent has no such item to show it on.
  EXPECT_EQ(Number(*parent, rows + " AND i.ItemId1 = 'P9'"), 1) << "the new row of an item the parent lacks";

  const CItem* p2 = parent->GetItem(parent->MainHierarchy().FindItemByPath({"North", "P2"}));
  ASSERT_NE(p2, nullptr);
  ASSERT_TRUE(p2->overrideRecords.contains(kFirstForecast));
  // The database keeps the rows of both users, but the item shows one value for a period: bob's 50
  // from 11:00 replaces ann's 40 from 10:00.
  EXPECT_EQ(p2->overrideRecords.at(kFirstForecast).dValue, 50) << "the row made last";
  EXPECT_EQ(p2->overrideRecords.at(kFirstForecast).strUser, "bob");
  EXPECT_EQ(p2->overrideRecords.at(kFirstForecast + 1).dValue, 30);

  EXPECT_TRUE(HasMessage(*parent, "South > P9"));
  EXPECT_TRUE(
      HasMessage(*parent, "because it was created prior to the last updated time of the child project."));
  // The import sets this stamp. It raises the reference time, so rows made before this import are
  // no longer new the next time.
  EXPECT_GT(parent->Collaboration().ChildSets()[0].ApplTimeStamp, 0);
  EXPECT_EQ(parent->Collaboration().ChildSets()[0].Items, 2) << "the child's active end items";
  EXPECT_TRUE(parent->IsModified());
}

TEST_F(ChildProjectImportTest, TakesInheritedOverridesBeyondTheTolerance) {
  // The child's inherited overrides of P1: January 20 + 1e-7 (within 2^-23 of the parent's
  // 20), February 33 (new), April 44 (the parent's April is locked); March it lacks.
  auto kid = Project("Kid");
  MakeChildOf(*kid, 1);
  const int kidP1 = kid->MainHierarchy().FindItemByPath({"North", "P1"});
  // The return type has a const int key because that is the value type of the map these pairs are
  // listed into.
  const auto inherited = [](int period, double value) {
    data::InheritedOverride entry;
    entry.dValue = value;
    entry.created = platform::OleDate(2025, 3, 4, 10, 0, 0);
    entry.strUser = "ann";
    return std::pair<const int, data::InheritedOverride>(period, entry);
  };
  ASSERT_TRUE(Db(*kid).Overrides83().WriteInheritedOverrides(
      {{kidP1,
        {inherited(kFirstForecast, 20.0000001), inherited(kFirstForecast + 1, 33),
         inherited(kFirstForecast + 3, 44)}}},
      {}));
  const std::string zip = Zip(*kid);

  auto parent = Parent();
  CItem* p1 = parent->GetItem(parent->MainHierarchy().FindItemByPath({"North", "P1"}));
  ASSERT_NE(p1, nullptr);
  // The parent holds January at 20, March at 25 and April at 40, and has nothing in February. The
  // fourth field is the lock, set for April alone. With the child's values this gives one period
  // for each outcome: unchanged, new, removed and locked.
  p1->inheritedOverrides.Write()[kFirstForecast] = OverrideSnapshot{-1, kFirstForecast, 20, false, {}, "me"};
  p1->inheritedOverrides.Write()[kFirstForecast + 2] =
      OverrideSnapshot{-1, kFirstForecast + 2, 25, false, {}, "me"};
  p1->inheritedOverrides.Write()[kFirstForecast + 3] =
      OverrideSnapshot{-1, kFirstForecast + 3, 40, true, {}, "me"};
  ProjCollabSet set = SetOf(zip, 0);
  ImportChildOverrides(*parent, set);
  // The recalculation after the merge stores the rows: a new override as saved (1), a
  // removal as a restored baseline (5).
  const std::string rows =
      "SELECT COUNT(*) FROM ZELT_Overrides83 o, ZELT_Items i WHERE o.ItemId = i.ItemId AND "
      "i.ItemId1 = 'P1'";
  // The two values differ by 0.0000001, and 2^-23 is about 0.00000012. The difference is below the
  // limit, so no override is made and no row is stored.
  EXPECT_FALSE(p1->overrideRecords.contains(kFirstForecast)) << "within the tolerance";
  EXPECT_EQ(Number(*parent, rows + " AND o.Abs_Period = 24265"), 0);
  ASSERT_TRUE(p1->overrideRecords.contains(kFirstForecast + 1));
  EXPECT_EQ(p1->overrideRecords.at(kFirstForecast + 1).dValue, 33);
  // The override is credited to the child's zip and not to "ann", who made it in the child.
  EXPECT_EQ(p1->overrideRecords.at(kFirstForecast + 1).strUser, "Kid.VTZip");
  EXPECT_EQ(
      Number(*parent, rows + " AND o.Abs_Period = 24266 AND o.Override_Value = 33 AND o.Override_Status = 1"),
      1);
  // March exists in the parent and not in the child. Such a period is treated as a removal and
  // leaves a row with status 5 instead of no row at all.
  EXPECT_EQ(Number(*parent, rows + " AND o.Abs_Period = 24267 AND o.Override_Status = 5"), 1)
      << "the child removed it";
  EXPECT_FALSE(p1->overrideRecords.contains(kFirstForecast + 3)) << "locked in the parent";
  EXPECT_EQ(Number(*parent, rows + " AND o.Abs_Period = 24268"), 0);
}

TEST_F(ChildProjectImportTest, AddsOnlyTheCommentsTheParentLacks) {
  const platform::OleDate when(2025, 3, 4, 10, 0, 0);
  // This comment is on both sides with the same user, times and text, so the import must recognise
  // it and not add it again.
  ItemComment held{0, 0, "ann", when, when, "already here", false};
  // The text is 100 * 1024 = 102400 characters, to show that a long comment comes through whole.
  ItemComment fresh{0, 0, "ann", when, when, std::string(std::size_t{100} * 1024, 'c'), false};
  // The new comment is handed over twice, so the child gets three comments of which the parent
  // lacks one. The return value of 1 and the list size of 2 below show that the duplicate is
  // dropped too.
  const std::string zip = Child({}, {held, fresh, fresh});
  auto parent = Parent();
  const int p2 = parent->MainHierarchy().FindItemByPath({"North", "P2"});
  parent->GetItem(p2)->comments = {held};
  ProjCollabSet set = SetOf(zip, UtcFieldsStamp(2025, 3, 4, 9, 0, 0));
  EXPECT_EQ(ImportChildOverrides(*parent, set), 1) << ::testing::PrintToString(MessageTexts(*parent));
  ASSERT_EQ(parent->GetItem(p2)->comments.size(), 2U);
  EXPECT_EQ(parent->GetItem(p2)->comments[1].strText.size(), 100U * 1024U);
  // The held comment was put on the item in memory alone, so the count of 2 shows that the
  // parent's database receives it along with the new one.
  EXPECT_EQ(Number(*parent, "SELECT COUNT(*) FROM ZELT_Item_Comments"), 2);
}

TEST_F(ChildProjectImportTest, ConsolidatesInProcessOverridesIntoTheChildProjectRow) {
  const auto entry = [](int period, int row, double value, const std::string& formula,
                        const std::string& comment) {
    data::OverrideEntry e;
    e.nPeriod = period;
    e.nRow = row;
    e.dValue = value;
    e.strText1 = formula;
    e.strComment = comment;
    e.strUser = "ann";
    e.created = platform::OleDate(2025, 3, 4, 10, 0, 0);
    return e;
  };
  // January has values in three rows, 5, 7 and 12.5, and the parent can take one value for the
  // period. February has a single value, and March has an empty formula with just a comment.
  const std::string zip = InProcessChild(
      {{{"North", "P2"},
        {entry(kFirstForecast, 1, 5, "=5", ""), entry(kFirstForecast, 2, 7, "=7", ""),
         entry(kFirstForecast, 3, 12.5, "=12.5", ""), entry(kFirstForecast + 1, 1, 3, "=3", ""),
         entry(kFirstForecast + 2, 1, -9999, "", "only a note")}}});
  auto parent = Parent();
  parent->Options().OverrideMode83 = 0;
  parent->Options().OverrideRows = 2;
  // The parent's own override rows: row 1 "Promotions", row 2 "Sales".
  for (const char* name : {"Promotions", "Sales"}) {
    ExtType row = MakeRowType(kRowOverride);
    row.SetName(name);
    // The number is taken before the row is added, so the first name gets row 1 and the second
    // gets row 2.
    row.OverrideRow = static_cast<int>(parent->ProjectSettings().Rows(kRowOverride).rows.size()) + 1;
    parent->ProjectSettings().Rows(kRowOverride).rows.push_back(row);
  }
  ProjCollabSet set = SetOf(zip, 0);
  // The set is given the parent's own units, so the child's values are expected back as they were
  // entered.
  set.Units = parent->ProjectSettings().GetUnitsName();
  parent->Collaboration().ChildSets() = {set};
  EXPECT_GT(ImportFromChildProjects(*parent, {parent->Collaboration().ChildSets().data()}), 0)
      << ::testing::PrintToString(MessageTexts(*parent));
  const RowList& rows = parent->ProjectSettings().Rows(kRowOverride);
  ASSERT_EQ(rows.rows.size(), 3U);
  // The new row goes in front, and the parent's rows make way for it: "Promotions" moves from 1 to
  // 2 and "Sales" from 2 to 3. The row count in the options has to grow from 2 to 3 with them.
  EXPECT_EQ(rows.rows[0].name, "Child Project");
  EXPECT_EQ(rows.rows[0].OverrideRow, 1);
  EXPECT_EQ(rows.rows[1].OverrideRow, 2) << "the parent's rows move one down";
  EXPECT_EQ(rows.rows[2].OverrideRow, 3);
  EXPECT_EQ(parent->Options().OverrideRows, 3);
  // January: the value of row 3 (12.5); February: 3; March held only a comment.
  const std::string p2 = "SELECT ItemId FROM ZELT_Items WHERE ItemId1 = 'P2'";
  const std::string ip =
      "SELECT COUNT(*) FROM ZELT_IPOverrides WHERE ItemId = (" + p2 + ") AND Override_Row = 1";
  // The rows are not added up: 5 + 7 + 12.5 would be 24.5, and the stored value is 12.5 from the
  // highest row.
  EXPECT_EQ(Number(*parent, ip + " AND Abs_Period = 24265 AND Override_Value = 12.5"), 1);
  EXPECT_EQ(Number(*parent, ip + " AND Abs_Period = 24266 AND Override_Value = 3"), 1);
  EXPECT_EQ(Number(*parent, ip + " AND Abs_Period = 24267"), 0);
}

TEST_F(ChildProjectImportTest, EmptiesTheChildProjectRowWhateverItsNumber) {
  const auto entry = [](int period, double value) {
    data::OverrideEntry e;
    e.nPeriod = period;
    e.nRow = 1;
    e.dValue = value;
    e.strText1 = "=" + std::to_string(static_cast<int>(value));
    e.strUser = "ann";
    return e;
  };
  const std::string zip = InProcessChild({{{"North", "P2"}, {entry(kFirstForecast, 8)}}});
  auto parent = Parent();
  parent->Options().OverrideMode83 = 0;
  parent->Options().OverrideRows = 2;
  // "Child Project" is the parent's row 2; row 1 holds the parent's own promotion.
  for (const char* name : {"Promotions", "Child Project"}) {
    ExtType row = MakeRowType(kRowOverride);
    row.SetName(name);
    row.OverrideRow = static_cast<int>(parent->ProjectSettings().Rows(kRowOverride).rows.size()) + 1;
    parent->ProjectSettings().Rows(kRowOverride).rows.push_back(row);
  }
  // The parent starts with 60 in row 1 of P2 and 70 in row 2 of P1, both in February. The first
  // must outlast the import, and the second belongs to the row that the import empties.
  const data::OverrideEntryMap own = {{{"North", "P2"}, {entry(kFirstForecast + 1, 60)}},
                                      {{"North", "P1"}, {[&] {
                                         // The lambda is called on the spot. It allows the entry's
                                         // row to be changed from 1 to 2 inside the initializer.
                                         data::OverrideEntry old = entry(kFirstForecast + 1, 70);
                                         old.nRow = 2;
                                         return old;
                                       }()}}};
  ASSERT_GT(ImportOverrides(*parent, own, "own.csv", false, true), 0)
      << ::testing::PrintToString(MessageTexts(*parent));
  ProjCollabSet set = SetOf(zip, 0);
  set.Units = parent->ProjectSettings().GetUnitsName();
  // The set is a local one and not among the parent's child sets, so the import works from the
  // pointers it is given.
  EXPECT_GT(ImportFromChildProjects(*parent, {&set}), 0) << ::testing::PrintToString(MessageTexts(*parent));
  EXPECT_EQ(parent->ProjectSettings().Rows(kRowOverride).rows.size(), 2U) << "the row is not made again";
  const std::string ip = "SELECT COUNT(*) FROM ZELT_IPOverrides o, ZELT_Items i WHERE o.ItemId = i.ItemId";
  EXPECT_EQ(Number(*parent, ip + " AND i.ItemId1 = 'P2' AND o.Override_Row = 1 AND o.Abs_Period = 24266"), 1)
      << "the parent's own row 1 stays";
  // The child entered 8 in its own row 1. It arrives in row 2, because the row is found by the
  // name "Child Project" and not by its number.
  EXPECT_EQ(Number(*parent, ip + " AND i.ItemId1 = 'P2' AND o.Override_Row = 2 AND o.Override_Value = 8"), 1);
  // The child sent nothing for P1, and its old 70 is still removed. The clearing covers the items
  // of the child, not just those it sends values for.
  EXPECT_EQ(Number(*parent, ip + " AND i.ItemId1 = 'P1' AND o.Override_Row = 2"), 0)
      << "the child's item's earlier Child Project overrides go";
}

TEST_F(ChildProjectImportTest, ARefusedRowMoveLeavesTheParentsRowsAndImportsNothing) {
  data::OverrideEntry childEntry;
  childEntry.nPeriod = kFirstForecast;
  childEntry.nRow = 1;
  childEntry.dValue = 8;
  childEntry.strText1 = "=8";
  childEntry.strUser = "ann";
  const std::string zip = InProcessChild({{{"North", "P2"}, {childEntry}}});
  auto parent = Parent();
  parent->Options().OverrideMode83 = 0;
  parent->Options().OverrideRows = 1;
  ExtType promotions = MakeRowType(kRowOverride);
  promotions.SetName("Promotions");
  promotions.OverrideRow = 1;
  parent->ProjectSettings().Rows(kRowOverride).rows.push_back(promotions);
  data::OverrideEntry own = childEntry;
  own.nPeriod = kFirstForecast + 1;
  own.dValue = 60;
  own.strText1 = "=60";
  // The parent's override has to be stored before the trigger below exists, since it is the row
  // that the move must update. The trigger fires on UPDATE, so plain inserts would still go
  // through and it is the move itself that fails.
  ASSERT_GT(ImportOverrides(*parent, {{{"North", "P2"}, {own}}}, "own.csv", false, true), 0);
  // The database refuses every change of a stored in-process row.
  Number(
      *parent,
      "CREATE TRIGGER refuse_moves BEFORE UPDATE ON ZELT_IPOverrides BEGIN SELECT RAISE(ABORT, 'no'); END");
  ProjCollabSet set = SetOf(zip, 0);
  set.Units = parent->ProjectSettings().GetUnitsName();
  // Making room for "Child Project" comes before any child value is written, so a failed move ends
  // the import with nothing taken over.
  EXPECT_EQ(ImportFromChildProjects(*parent, {&set}), 0);
  EXPECT_TRUE(HasMessage(*parent, "Error - the project database refused to move its override rows down"));
  const RowList& rows = parent->ProjectSettings().Rows(kRowOverride);
  // The settings must still match the database: one row, numbered 1, and a row count of 1. Had
  // they changed while the stored rows stayed, "Promotions" would point at row 2 with its values
  // still in row 1.
  ASSERT_EQ(rows.rows.size(), 1U) << "no \"Child Project\" row";
  EXPECT_EQ(rows.rows[0].OverrideRow, 1);
  EXPECT_EQ(parent->Options().OverrideRows, 1);
  const std::string ip =
      "SELECT COUNT(*) FROM ZELT_IPOverrides o, ZELT_Items i WHERE o.ItemId = i.ItemId"
      " AND i.ItemId1 = 'P2'";
  // The parent's 60 is still in row 1, and the child's 8 is in no row.
  EXPECT_EQ(Number(*parent, ip + " AND o.Override_Row = 1 AND o.Override_Value = 60"), 1);
  EXPECT_EQ(Number(*parent, ip + " AND o.Override_Value = 8"), 0);
}

TEST_F(ChildProjectImportTest, TakesTheSigmaValuesAndBaselinesOfAForecastingChild) {
  // The child forecasts and archives; its stored baselines are then set to known values:
  // P1 500 + k, P2 1000 + k in the k-th forecast period. P2 carries a sigma record.
  auto kid = ForecastingChild();
  // Each stored period gets the base plus its distance from the first forecast period: for P2,
  // period 24267 gives 1000 + 24267 - 24265 = 1002. Values this regular show at once if an item or
  // a period is mixed up.
  const auto setBaselines = [&kid](const std::string& item, int base) {
    Number(*kid, "UPDATE ZELT_Forecasts SET FC_Baseline = " + std::to_string(base) +
                     " + Abs_Period - 24265 WHERE ForecastId IN (SELECT s.ForecastId FROM ZELT_Stats s, "
                     "ZELT_Items i WHERE s.ItemId = i.ItemId AND i.ItemId1 = '" +
                     item + "')");
  };
  setBaselines("P1", 500);
  setBaselines("P2", 1000);
  // An UPDATE that matches no row is not an error in SQL, so this confirms that the baselines were
  // really changed before anything is built on them.
  ASSERT_GT(
      Number(*kid, "SELECT COUNT(*) FROM ZELT_Forecasts WHERE FC_Baseline = 1000 AND Abs_Period = 24265"), 0);
  data::SigmaRecord sigma;
  sigma.horizon = 2;
  sigma.modelType = 2;
  sigma.power = 0.5;
  sigma.name = "child";
  sigma.series[kFirstForecast] = {1.5, 1.5, 9.0, data::SigmaSeriesPoint::kNoWeight};
  sigma.series[kFirstForecast + 1] = {2.5, 4.0, 9.0, data::SigmaSeriesPoint::kNoWeight};
  const int kidP2 = kid->MainHierarchy().FindItemByPath({"North", "P2"});
  // The record is put on the item first. The map in the next line just names the item's path and
  // leaves the value beside it empty.
  kid->GetItem(kidP2)->WriteSafetyStockData() = FromSigmaRecord(sigma);
  ASSERT_TRUE(Db(*kid).Maintenance().WriteSigmaValues({{{"North", "P2"}, {}}}, true));
  // The zip is made after the direct changes to the database, as it takes the file as it is at
  // this moment.
  const std::string zip = Zip(*kid);

  auto parent = ParentOfForecastingChild(zip);
  // One is the count for the forecasts as a whole, not for each item or period they cover.
  EXPECT_EQ(ImportFromChildProjects(*parent, {parent->Collaboration().ChildSets().data()}), 1)
      << "the forecasts count as one change: no overrides, no comments";

  const RowList& external = parent->ProjectSettings().Rows(kRowExternal);
  const ExtType* row = external.FindByNameNoCase("Child Baseline Forecast");
  ASSERT_NE(row, nullptr) << ::testing::PrintToString(MessageTexts(*parent));
  EXPECT_EQ(row->HierLevel, 1) << "the end-item level of a two-level project";
  EXPECT_EQ(row->backgroundColour, 15781769U);
  CItemHierarchy& items = parent->MainHierarchy();
  const int p1 = items.FindItemByPath({"North", "P1"});
  const int p2 = items.FindItemByPath({"North", "P2"});
  std::vector<int> above;
  items.GetAncestors(p1, above);
  // GetAncestors() can return more than one index. The group wanted is the one exactly one level
  // above P1, so it is picked by depth and not by its place in the list.
  const auto region = std::find_if(
      above.begin(), above.end(), [&](int index) { return items.GetDepth(index) == items.GetDepth(p1) - 1; });
  ASSERT_NE(region, above.end());
  const int north = *region;
  const auto baseline = [&parent](int index, int period) {
    return parent->GetItem(index)->GetSeriesValue(kSeriesBaseline, period, false);
  };
  EXPECT_DOUBLE_EQ(baseline(p1, kFirstForecast), 500);
  EXPECT_DOUBLE_EQ(baseline(p2, kFirstForecast), 1000);
  EXPECT_DOUBLE_EQ(baseline(p2, kFirstForecast + 2), 1002);
  // Two periods after the first, P1 has 500 + 2 and P2 has 1000 + 2, so the region must show 1504.
  // The import recalculates the group, which the child's changed values did not cover.
  EXPECT_DOUBLE_EQ(baseline(north, kFirstForecast + 2), 502 + 1002) << "reconciled up the hierarchy";
  EXPECT_EQ(parent->GetItem(p2)->nBaselineRowKind, kRowExternal);
  // The record was written by the child, stored, zipped and read by the parent. Comparing it whole
  // covers the horizon, type, power, name and both series points.
  EXPECT_EQ(ToSigmaRecord(parent->GetItem(p2)->SafetyStockData()), sigma);
  // The archive after the import stores the child's sigma record for the parent's P2.
  EXPECT_EQ(Number(*parent,
                   "SELECT COUNT(*) FROM ZELT_Sigma_Point p, ZELT_Items i WHERE p.ItemId = i.ItemId "
                   "AND i.ItemId1 = 'P2' AND p.Sigma_ModelType = 2 AND p.Name = 'child'"),
            1);

  // The override view and the first graph show the row.
  for (const int kind : {3, 1}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(parent->ProjectSettings().views.at(kind).rowNames.count("Child Baseline Forecast"), 1U);
  }

  // A second import reuses the row.
  ImportChildOverrides(*parent, parent->Collaboration().ChildSets()[0]);
  EXPECT_EQ(parent->ProjectSettings().Rows(kRowExternal).rows.size(), external.rows.size());
}

TEST_F(ChildProjectImportTest, OnlyAParentWithChildSetsIsACollaborationParent) {
  auto doc = Parent();
  const CItem* p1 = doc->GetItem(doc->MainHierarchy().FindItemByPath({"North", "P1"}));
  ASSERT_NE(p1, nullptr);
  struct Case {
    const char* name;
    int collabType;
    bool withSet;
    bool parent;
  };
  // Two things must hold: a collaboration type of 0 and at least one child set. The type has to be
  // checked because a child project carries a set of its own, as MakeChildOf() shows.
  const Case cases[] = {
      {"an ordinary project", 0, false, false},
      {"a project with a child set", 0, true, true},
      {"a child project with its own set", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same document is changed from case to case, and the item gives a new answer each time.
    // The answer therefore follows the current settings and is not fixed when the item is made.
    doc->ProjectSettings().ProjCollabType = c.collabType;
    doc->Collaboration().ChildSets() =
        c.withSet ? std::vector<ProjCollabSet>{SetOf("Kid.VTZip", 0)} : std::vector<ProjCollabSet>{};
    EXPECT_EQ(p1->pDoc->IsCollaborationParent(), c.parent);
  }
}

// The child's normal sigma values: standard error 10, cumulative error 10 sqrt(k + 1) and
// forecast 100 in the k-th forecast period.
data::SigmaRecord NormalSigma(int horizon) {
  data::SigmaRecord sigma;
  sigma.horizon = horizon;
  sigma.modelType = 0;
  sigma.power = 1.0;
  sigma.name = "";
  // The error for a single period stays at 10 while the cumulative one grows: k = 0 gives 10 and k
  // = 3 gives 10 * sqrt(4) = 20.
  for (int k = 0; k < horizon; ++k)
    sigma.series[kFirstForecast + k] = {10.0, 10.0 * std::sqrt(k + 1.0), 100.0,
                                        data::SigmaSeriesPoint::kNoWeight};
  return sigma;
}

TEST_F(ChildProjectImportTest, ItemsOnTheChildBaselineTakeTheirSafetyStockFromTheChildsSigmaValues) {
  // z(0.975) of the standard normal (printed tables): the 2.5 / 97.5 limits of the parent.
  constexpr double kZ975 = 1.959963984540054;
  auto kid = ForecastingChild();
  const int horizon = kid->Options().Horizon;
  // The checks below use k = 3, the fourth forecast period, so a shorter horizon would leave
  // nothing to compare.
  ASSERT_GE(horizon, 4);
  data::ZeltMaintenance::SigmaRecordsByPath written;
  for (const std::vector<std::string>& path :
       {std::vector<std::string>{"North", "P1"}, std::vector<std::string>{"North", "P2"}}) {
    kid->GetItem(kid->MainHierarchy().FindItemByPath(path))->WriteSafetyStockData() =
        FromSigmaRecord(NormalSigma(horizon));
    written[path] = {};
  }
  const CItemHierarchy& kidItems = kid->MainHierarchy();
  const int kidP1 = kidItems.FindItemByPath({"North", "P1"});
  std::vector<int> above;
  kidItems.GetAncestors(kidP1, above);
  // The group also needs sigma values, since it is to be forecast from the child's figures like
  // its end items. Its index is found by depth, one level above P1.
  const auto region = std::find_if(above.begin(), above.end(), [&](int index) {
    return kidItems.GetDepth(index) == kidItems.GetDepth(kidP1) - 1;
  });
  ASSERT_NE(region, above.end());
  const int kidNorth = *region;
  std::vector<std::string> groupPath;
  // The path is kept because indexes belong to one project. The same path finds the group in the
  // parent further down.
  kidItems.GetLevelNames(kidNorth, groupPath);
  kid->GetItem(kidNorth)->WriteSafetyStockData() = FromSigmaRecord(NormalSigma(horizon));
  written[groupPath] = {};
  // P1, P2 and the group are written in one call, after all three items have been given their
  // records.
  ASSERT_TRUE(Db(*kid).Maintenance().WriteSigmaValues(written, true));
  const std::string zip = Zip(*kid);

  auto parent = ParentOfForecastingChild(zip);
  // The limits are set after the parent's first forecast and before the import, so the offsets
  // checked below have to come from the recalculation that the import makes.
  parent->Options().Upper = 97.5;
  parent->Options().Lower = 2.5;
  EXPECT_EQ(ImportFromChildProjects(*parent, {parent->Collaboration().ChildSets().data()}), 1)
      << ::testing::PrintToString(MessageTexts(*parent));

  CItemHierarchy& items = parent->MainHierarchy();
  for (const char* name : {"P1", "P2"}) {
    SCOPED_TRACE(name);
    const CItem* item = parent->GetItem(items.FindItemByPath({"North", name}));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->UsesChildBaseline());
    // Normal limits 100 +- 10 z become offsets +- 10 z; the stock is z times the cumulative
    // error 10 sqrt(k + 1).
    for (const int k : {0, 3}) {
      const int period = kFirstForecast + k;
      // The engine's inverse normal is good to about 3e-7 relative: 1e-6 relative here.
      const double stock = 10.0 * kZ975 * std::sqrt(k + 1.0);
      EXPECT_NEAR(item->GetSeriesValue(kSeriesUpperOffset, period, false), 10.0 * kZ975, 1e-6 * 10.0 * kZ975);
      EXPECT_NEAR(item->GetSeriesValue(kSeriesLowerOffset, period, false), -10.0 * kZ975,
                  1e-6 * 10.0 * kZ975);
      EXPECT_NEAR(item->GetSeriesValue(kSeriesSafetyStock, period, false), stock, 1e-6 * stock);
    }
  }
  // The group took its sigma values too and, all its end items on the child baseline, was
  // forecast again with them.
  const int north = items.FindItemByPath(groupPath);
  ASSERT_GE(north, 0);
  const CItem* group = parent->GetItem(north);
  // (The database keeps the series as single floats: 10 sqrt(k + 1) comes back rounded.)
  const data::SigmaRecord took = ToSigmaRecord(group->SafetyStockData());
  EXPECT_EQ(took.modelType, 0);
  EXPECT_EQ(took.horizon, horizon);
  ASSERT_EQ(took.series.size(), static_cast<std::size_t>(horizon));
  // Exact comparison works here because sqrt(4) is 2 and 20.0 fits a single float without
  // rounding. A period such as k = 1, with 14.14..., would come back slightly changed.
  EXPECT_EQ(took.series.at(kFirstForecast + 3).cumulative, 20.0);
  EXPECT_EQ(took.series.at(kFirstForecast + 3).value, 10.0);
  EXPECT_TRUE(group->pDoc->AllEndDescendantsUseChildBaseline(north));
  EXPECT_FALSE(group->bForecastPending);

  // The parent's own forecast of every item keeps the child's records and the stock taken
  // from them.
  const PeriodOutputRecord p1Record =
      parent->GetItem(items.FindItemByPath({"North", "P1"}))->SafetyStockData();
  // p1Record above is a copy, so the check after this forecast compares with the values from
  // before it and not with the item itself.
  parent->RunState().RequestBulkForecast();
  ASSERT_TRUE(RunForecast(*parent));
  const CItem* p1 = parent->GetItem(items.FindItemByPath({"North", "P1"}));
  EXPECT_EQ(p1->SafetyStockData(), p1Record);
  EXPECT_EQ(ToSigmaRecord(group->SafetyStockData()), took);
  // At k = 3 the cumulative error is 20, so the stock is 1.96 * 20, about 39.2, the same as before
  // the parent's own forecast.
  const double stock = 10.0 * kZ975 * 2.0; // k = 3
  EXPECT_NEAR(p1->GetSeriesValue(kSeriesSafetyStock, kFirstForecast + 3, false), stock, 1e-6 * stock);
}

TEST_F(ChildProjectImportTest, OnlyAParentWithChildSetsKeepsItsItemsForecastDistributions) {
  struct Case {
    const char* name;
    bool withSet;
  };
  for (const Case& c : {Case{"a project without child sets", false}, Case{"a parent of a child", true}}) {
    SCOPED_TRACE(c.name);
    auto doc = Parent();
    // The set is attached before the forecast here, because the forecast decides by it whether to
    // keep the distributions. No file is needed at that path for this.
    if (c.withSet) doc->Collaboration().ChildSets() = {SetOf("Kid.VTZip", 0)};
    doc->RunState().RequestBulkForecast();
    ASSERT_TRUE(RunForecast(*doc));
    const CItem* p1 = doc->GetItem(doc->MainHierarchy().FindItemByPath({"North", "P1"}));
    const PeriodOutputRecord& record = p1->SafetyStockData();
    EXPECT_EQ(record.nCount > 0, c.withSet);
    // With a child set there is one entry for each forecast period, starting at January 2022.
    // Without one the record is empty.
    EXPECT_EQ(record.values.size(), c.withSet ? static_cast<std::size_t>(doc->Options().Horizon) : 0U);
    // The guard is needed because an empty record has no first entry to look at.
    if (c.withSet) {
      EXPECT_EQ(record.values.begin()->first, kFirstForecast);
    }
  }
}

TEST_F(ChildProjectImportTest, RefusesAChildOfAnotherOrigin) {
  const std::string zip = Child({});
  auto parent = Parent();
  parent->Calendar().Holdout = 1; // the parent's origin moves one period back
  ProjCollabSet set = SetOf(zip, 0);
  // The two projects must start their forecasts at the same period, or values would land against
  // different histories. The check comes before anything is merged, so the result is 0.
  EXPECT_EQ(ImportChildOverrides(*parent, set), 0);
  EXPECT_TRUE(HasMessage(*parent, "Error - child project has a forecast origin of"));
  EXPECT_TRUE(HasMessage(*parent, "Child needs to be updated before it can be imported."));
  // The stamp stays at 0, so a refused child is not marked as imported and its rows still count as
  // new once it has been updated.
  EXPECT_EQ(set.ApplTimeStamp, 0);
}

TEST_F(ChildProjectImportTest, SkipsMissingAndLockedChildren) {
  auto parent = Parent();
  ProjCollabSet gone = SetOf((projects_ / "Gone.VTZip").string(), 0);
  EXPECT_EQ(ImportFromChildProjects(*parent, {&gone}), 0);
  // A missing file is reported to the user in a message box, so the text is looked for in the
  // recorded prompts and not among the document's messages.
  const std::vector<platform::PromptMessage> boxes = prompt_->Messages();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().text.find("was not found. Is it possible it was moved, renamed or deleted?"),
            std::string::npos);
  // An empty list is allowed and counts as nothing imported.
  EXPECT_EQ(ImportFromChildProjects(*parent, {}), 0);
}

TEST_F(ChildProjectImportTest, SkipsAChildSomeoneWorksIn) {
  const std::string zip =
      Child({{{"North", "P2"},
              {ChildOverrideEntry(kFirstForecast, 40, "ann", platform::OleDate(2025, 3, 4, 10, 0, 0))}}});
  auto parent = Parent();
  ProjCollabSet set = SetOf(zip, 0);
  {
    // The lock lives in this inner block, so it is released at the closing brace. The second
    // import below depends on that.
    ProjectLock planner;
    ASSERT_EQ(planner.Acquire(zip, {}), ProjectLock::Result::Acquired);
    EXPECT_EQ(ImportFromChildProjects(*parent, {&set}), 0);
    // The skipped child is not stamped, so its row from 10:00 is still new when the import is
    // tried again.
    EXPECT_EQ(set.ApplTimeStamp, 0);
  }
  EXPECT_EQ(ImportFromChildProjects(*parent, {&set}), 1) << "once the planner has closed it";
}

TEST_F(ChildProjectImportTest, ACancelBetweenChildrenKeepsWhatCameAndNamesTheRest) {
  const std::string zip =
      Child({{{"North", "P2"},
              {ChildOverrideEntry(kFirstForecast, 40, "ann", platform::OleDate(2025, 3, 4, 10, 0, 0))}}});
  const std::string second = (projects_ / "Kid2.VTZip").string();
  const std::string third = (projects_ / "Kid3.VTZip").string();
  // The three zips have the same content and differ in name. Any of them could be imported, so it
  // is the cancel alone that holds back the second and third.
  std::filesystem::copy_file(zip, second);
  std::filesystem::copy_file(zip, third);
  auto parent = Parent();
  parent->Collaboration().ChildSets() = {SetOf(zip, 0), SetOf(second, 0), SetOf(third, 0)};
  // The planner cancels while the first child's import is shown as done.
  frame_->onStatusText = [&parent](const std::string& text) {
    // The text has to match exactly, so the request comes once, after the first child is done. It
    // takes effect before the second child starts and does not undo the first.
    if (text == "The child project Kid.VTZip was imported.") parent->Progress().RequestCancel();
  };
  std::vector<ProjCollabSet*> sets;
  // The pointers lead into the parent's own vector, so that vector must not grow or be replaced
  // while they are in use. They are used again for the second import.
  for (ProjCollabSet& set : parent->Collaboration().ChildSets()) sets.push_back(&set);
  EXPECT_EQ(ImportFromChildProjects(*parent, sets), 1) << ::testing::PrintToString(MessageTexts(*parent));
  EXPECT_TRUE(HasMessage(*parent,
                         "cancelled after 1 of 3 child projects (what was imported stays); not "
                         "imported: Kid2.VTZip, Kid3.VTZip"));
  EXPECT_GT(parent->Collaboration().ChildSets()[0].ApplTimeStamp, 0);
  EXPECT_EQ(parent->Collaboration().ChildSets()[1].ApplTimeStamp, 0);
  EXPECT_EQ(parent->Collaboration().ChildSets()[2].ApplTimeStamp, 0);
  // The first child's row is in the item and the database once, and archived.
  const CItem* p2 = parent->GetItem(parent->MainHierarchy().FindItemByPath({"North", "P2"}));
  ASSERT_NE(p2, nullptr);
  ASSERT_TRUE(p2->overrideRecords.contains(kFirstForecast));
  EXPECT_EQ(p2->overrideRecords.at(kFirstForecast).dValue, 40);
  // One row in the database shows that the finished child was stored and archived despite the
  // cancel, and that the archive did not add the row a second time.
  EXPECT_EQ(Number(*parent,
                   "SELECT COUNT(*) FROM ZELT_Overrides83 o, ZELT_Items i WHERE o.ItemId = i.ItemId AND "
                   "i.ItemId1 = 'P2' AND o.Abs_Period = 24265"),
            1);
  EXPECT_EQ(parent->Progress().Range(), 0) << "the progress ends with the import";

  // Without a cancel the other two follow.
  frame_->onStatusText = nullptr;
  // The earlier cancel does not carry over: both remaining children are imported, and each counts
  // as one change even though their row matches the one that already came from the first child.
  EXPECT_EQ(ImportFromChildProjects(*parent, {sets[1], sets[2]}), 2);
  EXPECT_GT(parent->Collaboration().ChildSets()[2].ApplTimeStamp, 0);
}

} // namespace
} // namespace vantrel::testing
