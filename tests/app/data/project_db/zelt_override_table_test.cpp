// Override tables of a data source read into entries: row labels and numbers, the unknown
// row message, keys for missing levels, lock, time and user defaults, and local times kept
// as UTC. The tables sit beside the two fixture projects, whose rows the read leaves alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"
#include "tests/platform/scoped_time_zone.h"

namespace vantrel::data {
namespace {

// Runs the override table reader over tables built for each test and checks the entries it puts
// into a map keyed by level keys. The fake document answers what the reader asks for: row names,
// null token, a fixed clock, the one-row mode and the query timeout. A test creates its source
// table, fills it, calls ReadOverrideTable and compares the map, the item messages or the time
// taken. Every test gets a fresh fixture, so a changed mode83 or queryTimeout does not reach the
// next one.
struct TableDocument : FakeZeltDbDocument {
  bool mode83 = false;
  ZeltArchiveSettings settings;
  int queryTimeout = -1; // seconds; below 0 the driver's default
  ZeltInputSettings InputSettings() const override {
    // Starts from the base settings, so the timeout is the one value that differs from the other
    // fixtures.
    ZeltInputSettings input = FakeZeltDbDocument::InputSettings();
    input.queryTimeout = queryTimeout;
    return input;
  }
  bool OverrideMode83() const override { return mode83; }
  ZeltArchiveSettings ArchiveSettings() const override { return settings; }
  int PeriodsPerYear() const override { return 12; }
  std::string NullOutputToken() const override { return "#N/A"; }
  // A fixed clock gives an entry without a time an exact expected value.
  platform::OleDate CurrentLocalTime() const override { return platform::OleDate(2024, 7, 20, 12, 0, 0); }
  // Kind 5 carries a second name, Promo, through which the first test reaches row 2.
  std::vector<std::string> OverrideRowNames(int kind) const override {
    switch (kind) {
      case 2:
        return {"Baseline"};
      case 4:
        return {"Override 1"};
      case 5:
        return {"Override 2", "Promo"};
      case 6:
        return {"Override 3"};
      case 7:
        return {"Period lock"};
      default:
        return {};
    }
  }
  // The whole key list must match, so {"North"} finds index 0 and not North > Widget; -1 tells the
  // caller that no item has these keys.
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (items[index].levelKeys == keys) return static_cast<int>(index);
    }
    return -1;
  }
};

class ZeltOverrideTableTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so without this
    // check the seeding would run without a usable database.
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
    doc_.settings.overrideRows = 3;
    // The order fixes the document indexes: North becomes 0 and North > Widget becomes 1, the
    // index expected in the unknown row message.
    for (const auto& keys : std::vector<std::vector<std::string>>{{"North"}, {"North", "Widget"}}) {
      ZeltItemRecord item;
      item.kind = keys.size() == 1 ? 3 : 1;
      item.levelKeys = keys;
      doc_.items.push_back(item);
    }
    doc_.itemCount = 2;
  }
  // The two key columns match the two levels of the seeded items; the caller supplies the rest,
  // which lets a test leave out a column the reader needs.
  void Source(const std::string& name, const std::string& columns) {
    Run("CREATE TABLE " + name + " (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), " + columns + ")");
  }

  TableDocument doc_;
  // Central European time: UTC+1 in winter, UTC+2 in summer.
  platform::ScopedTimeZone zone_{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

TEST_P(ZeltOverrideTableTest, RowsByLabelAndNumberWithTheirDefaults) {
  // Taken before the source table is filled, to show at the end that reading changed no project
  // row.
  const auto before = ProjectRows();
  Source("ovr_src",
         "FC_Year INTEGER, FC_Period INTEGER, Override_Row VARCHAR(40), Override_Value DOUBLE PRECISION, "
         "Override_Formula VARCHAR(200), Override_Locked INTEGER, Override_Created TIMESTAMP, "
         "Last_User VARCHAR(40), Override_Comment VARCHAR(200)");
  const std::string insert = "INSERT INTO ovr_src VALUES ";
  // The comment is bound as a parameter because it holds line breaks; the read drops them and the
  // trailing space, giving "ab".
  Run(insert + "('North', 'Widget', 2010, 2, 'promo', 5, '2*3', 0, NULL, NULL, ?)", {std::string("a\r\nb ")});
  // The key '#n/a' differs in case from the document's token "#N/A" and still reads as NULL; '7'
  // is taken as a row number.
  Run(insert + "('North', '#n/a', 2010, 3, '7', 4, NULL, 1, '2024-01-15 10:00:00', 'anna', 'note')");
  Run(insert + "('North', 'Widget', 2010, 4, '0', 1, '=1', 1, NULL, 'x', NULL)"); // no row labelled "0"
  Run(insert + "('North', 'null', 2010, 5, '1', 3.5, NULL, 1, NULL, 'x', NULL)"); // value only: dropped
  Run(insert + "('North', '', 2010, 6, 'Override 1', NULL, '=1', NULL, NULL, 'x', NULL)");

  OverrideEntryMap map;
  ASSERT_TRUE(ZeltDb().OverrideReads().ReadOverrideTable("ovr_src", map));
  ASSERT_EQ(map.size(), 2U);
  const std::vector<OverrideEntry>& widget = map.at({"North", "Widget"});
  ASSERT_EQ(widget.size(), 1U);
  EXPECT_EQ(widget[0].nRow, 2) << "label found ignoring case";
  // Periods are counted from year 0 with PeriodsPerYear: 2010 * 12 + 2 = 24122.
  EXPECT_EQ(widget[0].nPeriod, 2010 * 12 + 2);
  EXPECT_EQ(widget[0].strText1, "=2*3") << "the formula wins over the value";
  EXPECT_EQ(widget[0].strComment, "ab");
  EXPECT_FALSE(widget[0].bLock);
  EXPECT_EQ(widget[0].strUser, CZeltDb::UserName()) << "a null user is the current one";
  EXPECT_EQ(widget[0].nState, kOverrideNotSaved);
  // No time: the local now (12:00 in July, UTC+2) kept as UTC.
  EXPECT_NEAR(widget[0].created.Value(), platform::OleDate(2024, 7, 20, 10, 0, 0).Value(), 1e-9);

  // A sorted copy, because the order of entries within a key is not part of what is tested.
  std::vector<OverrideEntry> blank = map.at({"North", "NULL"});
  ASSERT_EQ(blank.size(), 2U) << "the null token, \"null\" and an empty key all read as NULL";
  if (blank[0].nRow > blank[1].nRow) std::swap(blank[0], blank[1]);
  EXPECT_EQ(blank[0].nRow, 1);
  EXPECT_EQ(blank[0].strText1, "=1");
  EXPECT_FALSE(blank[0].bLock) << "a null lock is no lock";
  EXPECT_EQ(blank[1].nRow, 7);
  EXPECT_EQ(blank[1].strText1, "") << "a null formula clears the value's";
  EXPECT_EQ(blank[1].strComment, "note");
  EXPECT_TRUE(blank[1].bLock);
  EXPECT_EQ(blank[1].strUser, "anna");
  EXPECT_NEAR(blank[1].created.Value(), platform::OleDate(2024, 1, 15, 9, 0, 0).Value(), 1e-9)
      << "10:00 local in January is 09:00 UTC";

  ASSERT_EQ(doc_.itemMessages.size(), 1U);
  // The pair holds the document index of the item, 1 for North > Widget, and the text naming its
  // path and the label as the table gave it.
  EXPECT_EQ(doc_.itemMessages[0],
            std::make_pair(1, Message(platform::kIdsUnknownOverrideRow, {"North > Widget", "0"})));
  EXPECT_EQ(ProjectRows(), before);
}

TEST_P(ZeltOverrideTableTest, LayoutsThatCannotBeReadAndTheSingleRowMode) {
  Source("ovr_nope", "FC_Year INTEGER, Override_Value DOUBLE PRECISION");
  OverrideEntryMap map;
  // The table has no period column, so no entry can be placed and the read fails as a whole.
  EXPECT_FALSE(ZeltDb().OverrideReads().ReadOverrideTable("ovr_nope", map));
  EXPECT_FALSE(ZeltDb().OverrideReads().ReadOverrideTable("ovr_src; DROP TABLE ovr_nope", map))
      << "not a table name";
  EXPECT_TRUE(map.empty());
  ASSERT_EQ(doc_.itemMessages.size(), 2U);
  // The index -1 marks a message about the table and not about an item; each of the two refused
  // reads leaves one message.
  EXPECT_EQ(doc_.itemMessages[0],
            std::make_pair(-1, Message(platform::kIdsOverrideTableLayout, {"ovr_nope"})));

  // With the mode on, a table without row, value or lock columns is enough: the entry goes to row
  // 1, is locked, and the text '7' gains its equals sign.
  doc_.mode83 = true;
  Source("ovr_83", "FC_Year INTEGER, FC_Period INTEGER, Override_Formula VARCHAR(200)");
  Run("INSERT INTO ovr_83 VALUES ('North', 'Widget', 2010, 1, '7')");
  ASSERT_TRUE(ZeltDb().OverrideReads().ReadOverrideTable("ovr_83", map));
  ASSERT_EQ(map.at({"North", "Widget"}).size(), 1U);
  EXPECT_EQ(map.at({"North", "Widget"})[0].nRow, 1);
  EXPECT_EQ(map.at({"North", "Widget"})[0].strText1, "=7");
  EXPECT_TRUE(map.at({"North", "Widget"})[0].bLock);
}

// The configured statement timeout reaches the read: a table whose rows take far longer to
// come than the timeout fails the read when the timeout has passed, not when the rows come.
TEST_P(ZeltOverrideTableTest, TheReadStopsAtTheQueryTimeout) {
  if (IsSQLite()) GTEST_SKIP() << "the SQLite driver does not limit a statement's running time";
  Source("ovr_base",
         "FC_Year INTEGER, FC_Period INTEGER, Override_Row INTEGER, Override_Value DOUBLE PRECISION");
  Run("INSERT INTO ovr_base VALUES ('North', 'Widget', 2010, 2, 1, 5)");
  // Every row of the view waits ten seconds before it is given.
  Run("CREATE VIEW ovr_slow AS SELECT b.* FROM ovr_base b, (SELECT 1 AS waited FROM pg_sleep(10)) w");
  // Set before the read, since the reader takes the timeout from the document's input settings.
  doc_.queryTimeout = 1;
  OverrideEntryMap map;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ZeltDb().OverrideReads().ReadOverrideTable("ovr_slow", map));
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Six seconds lies between the one-second timeout and the ten-second wait, which leaves room for
  // a slow machine yet still tells a stopped read from a finished one.
  EXPECT_LT(seconds, 6.0) << "the read ran past its one-second timeout";
  EXPECT_TRUE(map.empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltOverrideTableTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
