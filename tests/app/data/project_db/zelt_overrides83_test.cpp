// Override rows, inherited overrides and roadmap steps on SQLite and PostgreSQL: project 1
// is the document's (items North = 10 and North > Widget = 11); project 2 holds rows of the
// same item keys and periods that no operation may read, change or delete.
#include "app/data/project_db/overrides/zelt_overrides83.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// Writes override rows, inherited overrides and roadmap steps through the database object, then
// checks both the tables and the in-memory rows. The shared fixture seeds two projects, selects
// the first and plants rows of the second under the same periods, so that a statement lacking its
// project condition changes a count or a value. Tests either store rows directly and read them
// through the code, or write through the code and count rows with SQL. Three suites use this
// fixture, one for each group of operations, and each runs on both backends.
constexpr int kWidget = 1; // document index of North > Widget
constexpr int kGroup = 0;  // document index of North

struct OverrideDocument : FakeZeltDbDocument {
  // The periods used below start at 24121, the first one after this origin.
  int ForecastOrigin() const override { return 24120; }
  ZeltArchiveSettings ArchiveSettings() const override {
    ZeltArchiveSettings settings;
    settings.overrideRows = 3;
    return settings;
  }
  // Trailing "NULL" keys stand for levels an item does not have, so {"North", "NULL"} finds North
  // at index 0. Without dropping them a group could not be found by its full-depth key.
  int FindItemByPath(const std::vector<std::string>& levelKeys) const override {
    std::vector<std::string> keys = levelKeys;
    while (!keys.empty() && keys.back() == "NULL") keys.pop_back();
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (items[index].levelKeys == keys) return static_cast<int>(index);
    }
    return -1;
  }
};

// Builds an unlocked row whose creation time is the same in every call, so rows of one period
// collide in time unless a test changes it. The row number keeps its default, and the base value
// 100 is what the in-process test finds again as the previous value.
OverrideEntry Row(int period, int status, double value, const std::string& comment = "plan") {
  OverrideEntry row;
  row.nPeriod = period;
  row.nState = status;
  row.dValue = value;
  row.dBase = 100.0;
  row.strText1 = "=" + std::to_string(static_cast<int>(value));
  row.strComment = comment;
  row.strUser = "planner";
  row.strUnits = "Base";
  row.bLock = false;
  row.created = platform::OleDate(2025, 3, 4, 9, 15, 0);
  return row;
}

class Overrides83Fixture : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    // The base class may have skipped the backend or failed to open it; seeding must not go on
    // then.
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(doc_);
    doc_.units = {"Base"};
    doc_.unitsIndex = 0;
    // The rest of the fixture relies on project 1 being the current one, so a wrong project stops
    // the test here.
    ASSERT_EQ(ZeltDb().ProjectRows().GetProjectId(), kProjectA);
    // Rows written by the code under test go to this export, which is why the counts below ask for
    // ExportId = 1.
    ZeltDb().SetExportId(1);
    // Project 2's rows of the same keys and periods.
    for (const int period : {24121, 24122, 24123}) {
      // The other project's rows are dated a day after project 1's and hold 999, so one that
      // slipped into a read would win as the latest and show at once.
      Run("INSERT INTO " + Name(zelt::kOverrides83) +
              " (ExportId, ItemId, Abs_Period, Override_Status, Override_Value, Override_Created) "
              "VALUES (2, 21, ?, 1, 999, ?)",
          {std::int64_t{period}, platform::OdbcTimestamp{2025, 3, 5, 9, 0, 0, 0}});
      Run("INSERT INTO " + Name(zelt::kInherOverrides) +
              " (ExportId, ItemId, Abs_Period, Override_Locked, Override_Value) VALUES (2, 21, ?, 1, 999)",
          {std::int64_t{period}});
    }
  }
  ZeltOverrides83& Rows() { return ZeltDb().Overrides83(); }
  // Three periods in each of two tables make six, the number expected after every write.
  int OtherProjectRows() {
    return Count(zelt::kOverrides83, "ExportId = 2") + Count(zelt::kInherOverrides, "ExportId = 2");
  }
  // A stored row of project 1's Widget.
  void Stored(int period, int status, double value, int minute) {
    // The minute is the only part of the time that varies, so it alone decides which of two stored
    // rows is later.
    Run("INSERT INTO " + Name(zelt::kOverrides83) +
            " (ExportId, ItemId, Abs_Period, Override_Status, Override_Value, Override_Formula, "
            "Override_Created, Override_Comment) VALUES (1, 11, ?, ?, ?, '=1', ?, 'c')",
        {std::int64_t{period}, std::int64_t{status}, value,
         platform::OdbcTimestamp{2025, 3, 4, 10, minute, 0, 0}});
  }
  // Makes every insert of the period refused by the database.
  void RefuseInsertsAt(int period) {
    const std::string table = Name(zelt::kOverrides83);
    // SQLite takes the condition and the refusal in the trigger itself; PostgreSQL needs a
    // function for it, which must return NEW so that rows of other periods are still inserted.
    if (IsSQLite()) {
      Run("CREATE TRIGGER refuse BEFORE INSERT ON " + table +
          " WHEN NEW.Abs_Period = " + std::to_string(period) + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
      Run("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.abs_period = " +
          std::to_string(period) +
          " THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
      Run("CREATE TRIGGER refuse BEFORE INSERT ON " + table + " FOR EACH ROW EXECUTE FUNCTION refuse()");
    }
  }

  OverrideDocument doc_;
};

// The suites add nothing to the fixture; separate classes only give each group its own name in the
// test list.
class ZeltOverrides83Test : public Overrides83Fixture {};
class ZeltInheritedOverridesTest : public Overrides83Fixture {};
class ZeltRoadmapStepsTest : public Overrides83Fixture {};

// ---- writing override rows ----

TEST_P(ZeltOverrides83Test, StatusesMoveAsWrittenAndDeletedRowsLeaveMemory) {
  // One row for each state from 0 to 5, in the periods 24121 to 24126, so that a period names the
  // state it started with.
  std::map<int, ItemOverrideRows> rows;
  for (int status = 0; status <= 5; ++status)
    rows[kWidget][24121 + status] = Row(24121 + status, status, 10.0 + status);
  ASSERT_TRUE(Rows().WriteOverrides83(rows));
  // The write opens a transaction of its own and has to close it, or later statements would join
  // it unnoticed.
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  // In memory -> written status: 0 -> 0, 2 -> 1, 3 -> 5, 4 -> 4; 1 and 5 are stored already.
  const std::vector<std::pair<int, int>> written = {{24121, 0}, {24123, 1}, {24124, 5}, {24125, 4}};
  EXPECT_EQ(Count(zelt::kOverrides83, "ExportId = 1"), 4);
  for (const auto& [period, status] : written) {
    EXPECT_EQ(Count(zelt::kOverrides83, "ExportId = 1 AND Abs_Period = " + std::to_string(period) +
                                            " AND Override_Status = " + std::to_string(status)),
              1)
        << period;
  }
  const ItemOverrideRows& memory = rows[kWidget];
  EXPECT_EQ(memory.at(24121).nState, 0);
  // State 1 counts as stored, so period 24122 stays in memory and yet has no row in the table.
  EXPECT_EQ(memory.at(24122).nState, 1);
  EXPECT_EQ(memory.at(24123).nState, 1);
  EXPECT_FALSE(memory.contains(24124)) << "a stored deletion leaves the item";
  EXPECT_EQ(memory.at(24125).nState, 4);
  EXPECT_EQ(memory.at(24126).nState, 5) << "a row restored before is not touched";
  EXPECT_EQ(OtherProjectRows(), 6);
}

TEST_P(ZeltOverrides83Test, ARefusedRowRollsBackTheWholeWriteAndKeepsTheRowsPending) {
  // A row from before the write, which the rollback must leave in place.
  Stored(24121, 1, 7.0, 0);
  RefuseInsertsAt(24123);
  std::map<int, ItemOverrideRows> rows;
  // The table would accept this row on its own; that it is missing afterwards shows that one
  // refusal undoes the whole call.
  rows[kWidget][24122] = Row(24122, kOverrideNotSaved, 5.0);
  rows[kWidget][24123] = Row(24123, kOverrideDeletePending, 6.0);
  const auto before = rows;
  EXPECT_FALSE(Rows().WriteOverrides83(rows));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(Count(zelt::kOverrides83, "ExportId = 1"), 1) << "the table holds what it held";
  // The state may move on only once the write has been committed. A row marked saved after a
  // rollback would be passed over by the next write and lost.
  EXPECT_EQ(rows.at(kWidget).at(24122).nState, kOverrideNotSaved);
  EXPECT_EQ(rows.at(kWidget).at(24123).nState, kOverrideDeletePending);
  EXPECT_EQ(rows.size(), before.size());
  EXPECT_FALSE(Messages().empty()) << "the rollback is reported";
  EXPECT_EQ(OtherProjectRows(), 6);
}

TEST_P(ZeltOverrides83Test, ANewItemsRowIsForgottenWhenItsWriteIsRolledBack) {
  // The item has no row in the database yet, so the write must first create one and remember its
  // id, within the same transaction as the override.
  ZeltItemRecord item;
  item.kind = 1;
  item.levelKeys = {"South", "Gadget"};
  doc_.items.push_back(item);
  doc_.itemCount = 3;
  RefuseInsertsAt(24121);
  std::map<int, ItemOverrideRows> rows;
  rows[2][24121] = Row(24121, kOverrideNotSaved, 5.0);
  EXPECT_FALSE(Rows().WriteOverrides83(rows));
  // Keeping the id would make later writes refer to an item row that no longer exists.
  EXPECT_EQ(doc_.items[2].archiveItemId, 0) << "the item row went with the rollback";
  EXPECT_EQ(Count(zelt::kItems, "ItemId0 = 'South'"), 0);
}

TEST_P(ZeltOverrides83Test, WritingByKeyMakesTheMissingItemRowsOfItsKeys) {
  std::map<std::vector<std::string>, std::vector<OverrideEntry>> rows;
  rows[{"North", "Widget"}] = {Row(24121, kOverrideNotSaved, 5.0)};
  // The quote and the semicolon would break a statement that was put together from the key texts.
  rows[{"O'Brien", "a;b"}] = {Row(24121, kOverrideNotSaved, 6.0)};
  // "NULL" as a level key becomes an SQL NULL in the column, not the four letters.
  rows[{"--x", "NULL"}] = {};
  ASSERT_TRUE(Rows().WriteOverrides83ByKey(rows));
  EXPECT_EQ(Count(zelt::kItems, "ItemId0 = 'O''Brien' AND ItemId1 = 'a;b'"), 1);
  EXPECT_EQ(Count(zelt::kItems, "ItemId0 = '--x' AND ItemId1 IS NULL"), 1)
      << "a key without rows still gets its row";
  EXPECT_EQ(Count(zelt::kOverrides83, "ExportId = 1 AND Override_Status = 1"), 2);
  EXPECT_EQ(Count(zelt::kOverrides83, "ExportId = 1 AND ItemId = 11"), 1)
      << "the known key keeps its item row";
  // The caller's own list is updated too, so writing the same map again would not store the row
  // twice.
  EXPECT_EQ(rows.at({"O'Brien", "a;b"}).front().nState, kOverrideSaved);
  EXPECT_EQ(OtherProjectRows(), 6);
}

TEST_P(ZeltOverrides83Test, HostileTextsAreStoredAsTheyAreAndBadNumbersAsMissing) {
  std::map<int, ItemOverrideRows> rows;
  // Quotes, a percent sign, a backslash, a comment mark and a whole statement: each must come back
  // character for character.
  OverrideEntry quoted = Row(24121, kOverrideNotSaved, 5.0, "it's; 50% \\ \"off\" -- ok");
  quoted.strUser = "O'Brien";
  quoted.strText1 = "=5+'x';DROP TABLE x";
  rows[kWidget][24121] = quoted;
  // 64 KiB of text shows that a long comment is neither cut nor refused.
  rows[kWidget][24122] = Row(24122, kOverrideNotSaved, 6.0, std::string(64 * 1024, 'w'));
  // The length is given because the text holds a NUL, at which a plain literal would end after
  // "a".
  rows[kWidget][24123] = Row(24123, kOverrideNotSaved, 7.0, std::string("a\0b\xff\xfe", 5));
  // The two values of 1e308 are finite but still count as missing, just like the infinities and
  // not-a-number.
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        1e308,
                        -1e308,
                        -9999.0};
  for (int i = 0; i < 6; ++i) rows[kWidget][24130 + i] = Row(24130 + i, kOverrideNotSaved, bad[i]);
  ASSERT_TRUE(Rows().WriteOverrides83(rows));
  std::map<int, OverrideEntry> current;
  ASSERT_TRUE(Rows().LoadItemOverrides83(kWidget, current));
  EXPECT_EQ(current.at(24121).strComment, quoted.strComment);
  EXPECT_EQ(current.at(24121).strUser, "O'Brien");
  EXPECT_EQ(current.at(24121).strText1, quoted.strText1);
  // The size is compared instead of the text, which keeps a failure message readable.
  EXPECT_EQ(current.at(24122).strComment.size(), 64u * 1024u);
  EXPECT_EQ(current.at(24123).strComment, "ab??") << "NUL dropped, bytes that are not text replaced";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(current.at(24130 + i).dValue, kMissingOverrideValue) << i;
  EXPECT_EQ(Count(zelt::kItems), 4) << "no table was touched by the texts";
  EXPECT_EQ(OtherProjectRows(), 6);
}

TEST_P(ZeltOverrides83Test, InProcessRowsConvertUnlockedWithTheirRowLabel) {
  OverrideEntriesByItem entries;
  // The row goes in with number 2 and a lock. The table gets the number as a suffix to the user,
  // 'planner(2)', and the lock as 0.
  OverrideEntry row = Row(24121, kOverrideNotSaved, 5.0);
  row.nRow = 2;
  row.bLock = true;
  entries[kWidget] = {row};
  // An item with an empty list must neither fail the call nor leave a row behind.
  entries[kGroup] = {};
  ASSERT_TRUE(Rows().WriteOverrides83FromIPOverrides(entries));
  EXPECT_EQ(Count(zelt::kOverrides83,
                  "ExportId = 1 AND ItemId = 11 AND Override_Locked = 0 AND "
                  "Override_User = 'planner(2)' AND Override_Previous = 100"),
            1);
  EXPECT_EQ(Count(zelt::kOverrides83, "ItemId = 10"), 0) << "an item without rows writes none";
  EXPECT_EQ(OtherProjectRows(), 6);
}

// The table keeps whole seconds and the reader passes over a row that is not strictly later
// than the one before: a second import of a period within the same second as the first, in a
// later call or in the same one, is stored one second on and is the current row; the rows of
// other periods keep their times.
TEST_P(ZeltOverrides83Test, ASecondImportOfAPeriodWithinOneSecondIsTheCurrentRow) {
  const platform::OleDate first = Row(0, 0, 0).created; // 09:15:00
  // 0.4 seconds, written as a fraction of a day; cut to whole seconds it is 09:15:00 again, the
  // same as the first time.
  const platform::OleDate sameSecond(first.Value() + 0.4 / 86400.0);
  // Both writers are wrapped into one signature so that the same steps run against each of them.
  const auto byKey = [this](const std::vector<OverrideEntry>& records) {
    std::map<std::vector<std::string>, std::vector<OverrideEntry>> rows;
    rows[{"North", "Widget"}] = records;
    return Rows().WriteOverrides83ByKey(rows);
  };
  const auto fromInProcess = [this](std::vector<OverrideEntry> entries) {
    // All entries go to the same row number, which leaves period and time as what sets them apart.
    for (OverrideEntry& entry : entries) entry.nRow = 1;
    return Rows().WriteOverrides83FromIPOverrides({{kWidget, entries}});
  };
  struct Case {
    const char* writer;
    std::function<bool(const std::vector<OverrideEntry>&)> write;
    int period;
  };
  // The start periods lie 20 apart. Each case also uses the periods 10 and 11 further on, so the
  // by-key case takes 24121, 24131 and 24132 and never meets the other one's rows.
  const Case cases[] = {{"by key", byKey, 24121}, {"from in-process rows", fromInProcess, 24141}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer);
    OverrideEntry earlier = Row(c.period, kOverrideNotSaved, 5.0);
    OverrideEntry again = Row(c.period, kOverrideNotSaved, 6.0);
    again.created = sameSecond;
    // Two separate calls: the second one has to learn the time of the row already in the table,
    // since nothing in memory links them.
    ASSERT_TRUE(c.write({earlier}));
    ASSERT_TRUE(c.write({again}));
    std::map<int, OverrideEntry> current;
    ASSERT_TRUE(Rows().LoadItemOverrides83(kWidget, current));
    ASSERT_TRUE(current.contains(c.period));
    EXPECT_DOUBLE_EQ(current.at(c.period).dValue, 6.0) << "the second import is the current row";
    // 09:15:00.4 is stored as 09:15:01, one second after the first row. The tolerance of a tenth
    // of a second is far below the step being tested.
    EXPECT_NEAR(current.at(c.period).created.Value(), first.Value() + 1.0 / 86400.0, 0.1 / 86400.0);

    // Two rows of one period in one call: the later of them is stored after the other.
    const int next = c.period + 10;
    OverrideEntry one = Row(next, kOverrideNotSaved, 7.0);
    OverrideEntry two = Row(next, kOverrideNotSaved, 8.0);
    OverrideEntry other = Row(next + 1, kOverrideNotSaved, 9.0);
    // All three rows carry 09:15:00. The second becomes 09:15:01 because its period is already
    // taken in this call, while the third has its period to itself.
    ASSERT_TRUE(c.write({one, two, other}));
    ASSERT_TRUE(Rows().LoadItemOverrides83(kWidget, current));
    ASSERT_TRUE(current.contains(next));
    EXPECT_DOUBLE_EQ(current.at(next).dValue, 8.0);
    ASSERT_TRUE(current.contains(next + 1));
    EXPECT_NEAR(current.at(next + 1).created.Value(), first.Value(), 0.1 / 86400.0)
        << "a row alone in its period keeps its time";
  }
  EXPECT_EQ(OtherProjectRows(), 6);
}

// ---- reading override rows ----

TEST_P(ZeltOverrides83Test, TheCurrentOverrideIsTheLatestSavedRowUnlessALaterOneRestoredTheBaseline) {
  Stored(24121, 1, 1.0, 0);
  Stored(24121, 1, 2.0, 5); // later: wins
  Stored(24122, 1, 3.0, 0);
  Stored(24122, 5, 0.0, 5); // later deletion: no override
  Stored(24123, 1, 4.0, 0);
  Stored(24123, 5, 0.0, 5);
  Stored(24123, 1, 6.0, 9); // saved again
  Stored(24124, 1, 7.0, 3);
  Stored(24124, 1, 8.0, 3); // same time: only the first counts
  std::map<int, OverrideEntry> current;
  ASSERT_TRUE(Rows().LoadItemOverrides83(kWidget, current));
  // The periods 24121, 24123 and 24124 remain; 24122 ends with a deletion and therefore has no
  // entry at all.
  ASSERT_EQ(current.size(), 3u);
  EXPECT_DOUBLE_EQ(current.at(24121).dValue, 2.0);
  EXPECT_FALSE(current.contains(24122));
  EXPECT_DOUBLE_EQ(current.at(24123).dValue, 6.0);
  // A row with an equal time does not replace the one before it. This is why the writers move a
  // second import on by a second.
  EXPECT_DOUBLE_EQ(current.at(24124).dValue, 7.0);
  EXPECT_EQ(current.at(24121).nItem, kWidget);
  // Having no rows is a success. The map still held three entries from the previous call, so its
  // being empty also shows that the read clears it first.
  EXPECT_TRUE(Rows().LoadItemOverrides83(kGroup, current));
  EXPECT_TRUE(current.empty()) << "the group has no rows";
  // Without an id the item's rows cannot be looked up, so the call reports failure and again
  // leaves no old entries behind.
  doc_.items[kWidget].archiveItemId = 0;
  EXPECT_FALSE(Rows().LoadItemOverrides83(kWidget, current));
  EXPECT_TRUE(current.empty());
}

TEST_P(ZeltOverrides83Test, ReadFiltersSelectByItemPeriodCreationAndCondition) {
  Stored(24121, 1, 1.0, 0);
  Stored(24122, 1, 2.0, 10);
  Stored(24123, 1, 3.0, 20);
  // The read result is nested by level keys and then by period, so the rows are added up over both
  // levels.
  const auto count = [&](const Override83Filter& filter, const SqlCondition& condition = {}) {
    Override83Read read;
    EXPECT_TRUE(Rows().ReadOverrides83(read, filter, condition));
    std::size_t n = 0;
    for (const auto& [keys, periods] : read) {
      for (const auto& [period, list] : periods) n += list.size();
    }
    return n;
  };
  EXPECT_EQ(count({}), 3u) << "project 2's rows are never read";
  // The fields are given by position: item index, one exact period, first period, earliest
  // creation time. An index of -1 or a zero elsewhere sets no limit.
  EXPECT_EQ(count({kWidget, 0, 0, 0}), 3u);
  EXPECT_EQ(count({kGroup, 0, 0, 0}), 0u);
  EXPECT_EQ(count({-1, 24122, 0, 0}), 1u);
  // The third field is a lower bound that includes itself: 24122 and 24123 pass.
  EXPECT_EQ(count({-1, 0, 24122, 0}), 2u);
  // 2025-03-04 10:10 UTC in seconds since 1970.
  EXPECT_EQ(count({-1, 0, 0, 1741083000}), 2u);
  // An added condition names columns through the aliases of the read statement, "o." for the
  // override row and "i." for the item.
  EXPECT_EQ(count({}, {"o.Override_Value > ?", {OdbcParam{1.5}}}), 2u);
  EXPECT_EQ(count({}, ZeltOverrides83::BuildLevelFilter({"North", "Gadget"}, "i.")), 0u);
  // The second level is unknown and adds no condition, so every row below North is found.
  EXPECT_EQ(count({}, ZeltOverrides83::BuildLevelFilter({"North", "NULL"}, "i.")), 3u);
}

TEST_P(ZeltOverrides83Test, TheLevelFilterBindsTheKnownLevelsAndHasNoConditionWithoutOne) {
  // The blank first level is left out, but East keeps column ItemId1: the column follows the
  // position in the list, not the number of conditions.
  const SqlCondition filter = ZeltOverrides83::BuildLevelFilter({" ", "East"}, "");
  EXPECT_EQ(filter.text, "(ItemId1 = ? OR ItemId1 = ? OR ItemId1 IS NULL)");
  // Three alternatives but two parameters, because IS NULL binds nothing. Values stand in the
  // order of their question marks.
  ASSERT_EQ(filter.params.size(), 2u);
  EXPECT_EQ(std::get<std::string>(filter.params[0]), "East");
  EXPECT_EQ(std::get<std::string>(filter.params[1]), "NULL");
  // An empty text tells the caller to leave out the condition altogether; a lower-case "null"
  // counts as unknown too.
  EXPECT_TRUE(ZeltOverrides83::BuildLevelFilter({"", "null"}, "").text.empty());
  // The key texts appear only as parameters, so the statement reads the same whatever they
  // contain.
  const SqlCondition hostile = ZeltOverrides83::BuildLevelFilter({"O'Brien", "a;b"}, "i.");
  EXPECT_EQ(hostile.text,
            "(i.ItemId0 = ? OR i.ItemId0 = ? OR i.ItemId0 IS NULL) AND "
            "(i.ItemId1 = ? OR i.ItemId1 = ? OR i.ItemId1 IS NULL)");
}

TEST_P(ZeltOverrides83Test, HistoryAtAPeriodListsTheItemAndItsRelativesNewestFirst) {
  // The item's rows are made at 10:00 and 10:30 and its group's at 10:15, so the right order mixes
  // the two items: 2, then 9, then 1.
  Stored(24121, 1, 1.0, 0);
  Stored(24121, 1, 2.0, 30);
  Run("INSERT INTO " + Name(zelt::kOverrides83) +
          " (ExportId, ItemId, Abs_Period, Override_Status, Override_Value, Override_Created) "
          "VALUES (1, 10, 24121, 1, 9, ?)",
      {platform::OdbcTimestamp{2025, 3, 4, 10, 15, 0, 0}});
  std::vector<OverrideHistoryEntry> history;
  ASSERT_TRUE(Rows().ListOverrideHistoryAtPeriod({"North", "Widget"}, 24121, history));
  ASSERT_EQ(history.size(), 3u) << "the item and its group, not project 2's rows";
  EXPECT_DOUBLE_EQ(history[0].record.dValue, 2.0);
  EXPECT_DOUBLE_EQ(history[1].record.dValue, 9.0);
  EXPECT_EQ(history[1].record.nItem, kGroup);
  EXPECT_DOUBLE_EQ(history[2].record.dValue, 1.0);
  // The same history built from a read of everything; the size stays 3 and not 6, so the call
  // replaces what the list held.
  Override83Read all;
  ASSERT_TRUE(Rows().ReadOverrides83(all, {}, {}));
  ASSERT_TRUE(Rows().ListOverrideHistory(all, history));
  EXPECT_EQ(history.size(), 3u);
}

TEST_P(ZeltOverrides83Test, AnOlderTableWithoutTheLaterColumnsReadsThemAsMissing) {
  // The table is made again with six columns only, without formula, comment, lock, user, source or
  // previous value.
  Run("DROP TABLE " + Name(zelt::kOverrides83));
  Run("CREATE TABLE " + Name(zelt::kOverrides83) +
      " (ExportId INTEGER, ItemId INTEGER, Abs_Period INTEGER, Override_Status INTEGER, Override_Value "
      "DOUBLE PRECISION, Override_Created TIMESTAMP)");
  Run("INSERT INTO " + Name(zelt::kOverrides83) +
          " (ExportId, ItemId, Abs_Period, Override_Status, Override_Value, Override_Created) "
          "VALUES (1, 11, 24121, 1, 4, ?)",
      {platform::OdbcTimestamp{2025, 3, 4, 10, 0, 0, 0}});
  std::map<int, OverrideEntry> current;
  ASSERT_TRUE(Rows().LoadItemOverrides83(kWidget, current));
  ASSERT_EQ(current.size(), 1u);
  EXPECT_DOUBLE_EQ(current.at(24121).dValue, 4.0);
  // A text from an absent column reads as empty and a number as missing, so callers need no
  // separate case for the older layout.
  EXPECT_TRUE(current.at(24121).strSource.empty());
  EXPECT_EQ(current.at(24121).dPrevious, kMissingOverrideValue);
}

// ---- inherited overrides ----

TEST_P(ZeltInheritedOverridesTest, ListedItemsAndPeriodsAreReplacedAndGroupsGetNoRows) {
  // All three periods start with the value 1, which tells a row left alone from one rewritten with
  // 42.
  for (const int period : {24121, 24122, 24123}) {
    Run("INSERT INTO " + Name(zelt::kInherOverrides) +
            " (ExportId, ItemId, Abs_Period, Override_Locked, Override_Value) VALUES (1, 11, ?, 0, 1)",
        {std::int64_t{period}});
  }
  InheritedOverride value;
  value.dValue = 42.0;
  value.bLock = true;
  value.strUser = "O'Brien";
  value.created = platform::OleDate(2025, 3, 4, 9, 0, 0);
  std::map<int, InheritedOverridesByPeriod> items;
  // The value for 24123 is offered although the call lists only 24121 and 24122, and it must be
  // ignored.
  items[kWidget] = {{24121, value}, {24123, value}};
  items[kGroup] = {{24121, value}};
  // The set of periods decides which rows are removed, and the map decides what is put in their
  // place. A period that is in the set but not in the map, here 24122, therefore ends without a
  // row.
  ASSERT_TRUE(Rows().WriteInheritedOverrides(items, {24121, 24122}));
  EXPECT_EQ(Count(zelt::kInherOverrides,
                  "ExportId = 1 AND ItemId = 11 AND Abs_Period = 24121 AND Override_Value = 42"),
            1);
  EXPECT_EQ(Count(zelt::kInherOverrides, "ExportId = 1 AND ItemId = 11 AND Abs_Period = 24122"), 0)
      << "a listed period without a value loses its row";
  EXPECT_EQ(Count(zelt::kInherOverrides,
                  "ExportId = 1 AND ItemId = 11 AND Abs_Period = 24123 AND Override_Value = 1"),
            1)
      << "a period outside the set keeps its row";
  EXPECT_EQ(Count(zelt::kInherOverrides, "ItemId = 10"), 0) << "a group inherits nothing";
  EXPECT_EQ(OtherProjectRows(), 6);
  std::map<int, InheritedOverridesByPeriod> read;
  ASSERT_TRUE(Rows().LoadInheritedOverrides(read));
  // Only Widget comes back: the group was given no row, and the other project's rows are not read.
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.at(kWidget).at(24121).strUser, "O'Brien");
  EXPECT_TRUE(read.at(kWidget).at(24121).bLock);
  EXPECT_EQ(read.at(kWidget).at(24121).nItem, kWidget);
}

TEST_P(ZeltInheritedOverridesTest, TheLockTestNeedsARowAndEveryRowLocked) {
  // The other project has a locked row in this very period, so this also fails if the lookup
  // leaves out the project.
  EXPECT_FALSE(Rows().IsInheritedOverrideLocked({"North", "Widget"}, 24121)) << "no row of project 1";
  Run("INSERT INTO " + Name(zelt::kInherOverrides) +
      " (ExportId, ItemId, Abs_Period, Override_Locked, Override_Value) VALUES (1, 11, 24121, 0, 1)");
  EXPECT_FALSE(Rows().IsInheritedOverrideLocked({"North", "Widget"}, 24121)) << "one unlocked row";
  Run("UPDATE " + Name(zelt::kInherOverrides) + " SET Override_Locked = 1 WHERE ExportId = 1");
  EXPECT_TRUE(Rows().IsInheritedOverrideLocked({"North", "Widget"}, 24121));
  // An item that does not exist has no row either and so counts as unlocked, and the quote in its
  // key causes no error.
  EXPECT_FALSE(Rows().IsInheritedOverrideLocked({"O'Brien", "NULL"}, 24121));
}

// ---- roadmap steps ----

// A step of the project under an export of its own, with override rows on its item.
void AddStep(CZeltDb& db, int exportId, int project, int hierarchy, int units, int step, int overrides) {
  // A failed assertion here returns from the helper only; the calling test goes on with whatever
  // was inserted up to then.
  ASSERT_TRUE(ExecuteSql(
      db.Connection(),
      "INSERT INTO " + db.SqlTableName(zelt::kExport) +
          " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_User) "
          "VALUES (?, 'step', ?, ?, ?, 24120, 'u')",
      false, {std::int64_t{exportId}, std::int64_t{hierarchy}, std::int64_t{units}, std::int64_t{project}}));
  ASSERT_TRUE(ExecuteSql(
      db.Connection(),
      "INSERT INTO " + db.SqlTableName(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (?, ?, 1)",
      false, {std::int64_t{exportId}, std::int64_t{step}}));
  for (int i = 0; i < overrides; ++i) {
    // The overrides take consecutive periods from 24121 on. They carry no project of their own, so
    // the item, 11 or 21, is what ties them to one.
    ASSERT_TRUE(ExecuteSql(
        db.Connection(),
        "INSERT INTO " + db.SqlTableName(zelt::kOverrides) +
            " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, Override_Value) "
            "VALUES (?, ?, 1, ?, 1, 5)",
        false, {std::int64_t{project == 1 ? 11 : 21}, std::int64_t{step}, std::int64_t{24121 + i}}));
  }
}

TEST_P(ZeltRoadmapStepsTest, TheStepToRestoreIsTheNewestOfTheCurrentHierarchyAndUnits) {
  Run("INSERT INTO " + Name(zelt::kHierarchy) + " (HierarchyId, BaseColId0, BaseColId1) VALUES (2, 1, 0)");
  Run("INSERT INTO " + Name(zelt::kUnits) + " (UnitsId, Description) VALUES (2, 'Cases')");
  // Step 7 alone fits the current hierarchy 1 and units 1. Step 9 differs in the hierarchy and
  // step 10 in the units, so both are newer but passed over.
  AddStep(ZeltDb(), 7, kProjectA, 1, 1, 7, 0);
  AddStep(ZeltDb(), 9, kProjectA, 2, 1, 9, 0);
  AddStep(ZeltDb(), 10, kProjectA, 1, 2, 10, 0);
  AddStep(ZeltDb(), 11, kProjectB, 2, 2, 11, 3); // project 2's newer step with overrides
  EXPECT_EQ(ZeltDb().Roadmap().FindRestoreStep(), 7);
  // One override on step 9 is enough: going back to step 7 would cross work done in another
  // hierarchy, so the answer changes from 7 to 0.
  Run("INSERT INTO " + Name(zelt::kOverrides) +
      " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row) VALUES (11, 9, 1, 24121, 1)");
  EXPECT_EQ(ZeltDb().Roadmap().FindRestoreStep(), 0) << "step 9 holds overrides of another hierarchy";
  EXPECT_EQ(ZeltDb().Roadmap().CountForeignOverrides(24120), 1) << "project 2's overrides do not count";
}

// The one-row mode writes its rows under exports of their own, after the step the project
// stands on: they are that step's overrides. A row written in another hierarchy since the
// step of the current one leaves nothing to return to; rows of another project, or written
// before the origin's first step, belong to no step.
TEST_P(ZeltRoadmapStepsTest, OneRowModeRowsBelongToTheStepTheProjectStoodOnWhenTheyWereWritten) {
  Run("INSERT INTO " + Name(zelt::kHierarchy) + " (HierarchyId, BaseColId0, BaseColId1) VALUES (2, 1, 0)");
  // Makes an export without a roadmap step, the way the one-row mode leaves its rows.
  const auto exportOf = [this](int exportId, int project, int hierarchy) {
    Run("INSERT INTO " + Name(zelt::kExport) +
            " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_User) "
            "VALUES (?, 'rows', ?, 1, ?, 24120, 'u')",
        {std::int64_t{exportId}, std::int64_t{hierarchy}, std::int64_t{project}});
  };
  const auto oneRow = [this](int exportId, int itemId) {
    Run("INSERT INTO " + Name(zelt::kOverrides83) +
            " (ExportId, ItemId, Abs_Period, Override_Status, Override_Value) VALUES (?, ?, 24121, 1, 55)",
        {std::int64_t{exportId}, std::int64_t{itemId}});
  };
  // Number 5 is below the first step, 7, so its row has no step to belong to and does not count as
  // an override made since.
  exportOf(5, kProjectA, 2);
  oneRow(5, 11); // before the first step of the origin
  AddStep(ZeltDb(), 7, kProjectA, 1, 1, 7, 0);
  AddStep(ZeltDb(), 9, kProjectA, 2, 1, 9, 0);
  exportOf(12, kProjectB, 2);
  oneRow(12, 21);
  EXPECT_EQ(ZeltDb().Roadmap().FindRestoreStep(), 7);
  EXPECT_EQ(ZeltDb().Roadmap().FindLastOverrideStep(), 7) << "no step holds rows: the oldest";

  // Made after export 9 but with a lower number: the export number decides, so the row falls
  // between steps 7 and 9 and belongs to 7.
  exportOf(8, kProjectA, 1);
  oneRow(8, 11); // written while step 7 was the newest
  EXPECT_EQ(ZeltDb().Roadmap().FindRestoreStep(), 7);
  EXPECT_EQ(ZeltDb().Roadmap().FindLastOverrideStep(), 7);

  // Number 10 comes after step 9, so the row counts for that step, whose hierarchy is not the
  // current one.
  exportOf(10, kProjectA, 2);
  oneRow(10, 11); // written in the other hierarchy, on step 9
  EXPECT_EQ(ZeltDb().Roadmap().FindRestoreStep(), 0) << "an override was made in another hierarchy since";
  EXPECT_EQ(ZeltDb().Roadmap().FindLastOverrideStep(), 9);
  // Export 8 is left out as it was written in the current hierarchy. Export 5 is counted even
  // though it belongs to no step.
  EXPECT_EQ(ZeltDb().Roadmap().CountForeignOverrides(24120), 2)
      << "the rows of exports 5 and 10; project 2's do not count";
}

TEST_P(ZeltRoadmapStepsTest, TheLastOverrideStepIsTheNewestWithOverridesElseTheOldest) {
  // Without any step there is neither a newest nor an oldest one, and the result is INT_MAX,
  // larger than any real step number.
  EXPECT_EQ(ZeltDb().Roadmap().FindLastOverrideStep(), INT_MAX);
  AddStep(ZeltDb(), 4, kProjectA, 1, 1, 4, 0);
  AddStep(ZeltDb(), 5, kProjectA, 1, 1, 5, 0);
  AddStep(ZeltDb(), 6, kProjectA, 1, 1, 6, 0);
  EXPECT_EQ(ZeltDb().Roadmap().FindLastOverrideStep(), 4) << "none has overrides: the oldest";
  Run("INSERT INTO " + Name(zelt::kOverrides) +
      " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row) VALUES (11, 4, 1, 24121, 1)");
  // Step 8 is newer and has overrides, but on the other project's item, so it must not take the
  // place of step 4.
  AddStep(ZeltDb(), 8, kProjectB, 1, 1, 8, 2);
  EXPECT_EQ(ZeltDb().Roadmap().FindLastOverrideStep(), 4);
}

TEST_P(ZeltRoadmapStepsTest, RestoringAStepDeletesOnlyTheLaterStepsOfThisProject) {
  // The other project's step 5 lies between the two of project 1, so deleting simply by "later
  // than 4" would take it as well.
  AddStep(ZeltDb(), 4, kProjectA, 1, 1, 4, 1);
  AddStep(ZeltDb(), 5, kProjectB, 1, 1, 5, 2);
  AddStep(ZeltDb(), 6, kProjectA, 1, 1, 6, 3);
  ASSERT_TRUE(ZeltDb().Roadmap().RestoreRoadmapStep(4));
  EXPECT_EQ(Count(zelt::kRoadmap, "Step_Id = 4"), 1);
  EXPECT_EQ(Count(zelt::kRoadmap, "Step_Id = 5"), 1) << "project 2's later step stays";
  EXPECT_EQ(Count(zelt::kRoadmap, "Step_Id = 6"), 0);
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 5"), 2);
  // The three overrides of step 6 go along with the step; left behind, they would belong to a step
  // that no longer exists.
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 6"), 0);
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 4"), 1);
  std::vector<OverrideEntry> history;
  doc_.items[kWidget].archiveItemId = 11;
  ASSERT_TRUE(ZeltDb().Roadmap().ReadItemOverrideHistory(24120, kWidget, history, -1));
  // Of the four overrides stored for Widget, three went with step 6, which leaves the one written
  // on step 4.
  ASSERT_EQ(history.size(), 1u) << "what is left of the item at the origin";
  EXPECT_EQ(history[0].nPeriod, 24121);
  EXPECT_EQ(history[0].nItem, kWidget);
}

// Runs each test once per backend, with the backend's name in the test name; a suite without such
// a line would not run its tests.
INSTANTIATE_TEST_SUITE_P(Backends, ZeltOverrides83Test,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, ZeltInheritedOverridesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, ZeltRoadmapStepsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
