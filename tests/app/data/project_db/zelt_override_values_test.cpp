// The value operations of override records and entries: formulas from texts and numbers,
// the constant-formula test, the same-override comparison and the list operations.
#include <gtest/gtest.h>

#include "app/core/overrides/override_record.h"
#include "app/data/project_db/zelt_override_entry.h"

namespace vantrel::data {
namespace {

// Checks the functions that work on override records and entries in memory, without a database or
// a fixture. The tests go from building formula text, through classifying and comparing single
// entries, to operations on lists and on maps by item, and end with conversions between record,
// snapshot and entry. The list tests lean on the comparison rules, since changed periods and
// contained overrides are found by matching entries. Within a test the order of calls matters,
// because removals and inserts change lists that later checks use.
TEST(ZeltOverrideValuesTest, FormulasFromTexts) {
  const struct {
    const char* text;
    const char* formula;
    bool missing;
  } cases[] = {{" 12 ", "=12", false},
               {"=5+1", "=5+1", false},
               {" \t\n ", "", true},
               {"\t=3", "=3", false},
               {"1\n2\r3\t4", "=1234", false}};
  for (const auto& c : cases) {
    OverrideEntry entry;
    // A value other than missing, so that the blank text is seen to reset it.
    entry.dValue = 7.0;
    // White space goes before the equals sign is looked for: "\t=3" becomes "=3" and not "==3",
    // and breaks inside the text vanish too, so four lines of one digit join into "=1234".
    SetFormula(entry, c.text);
    EXPECT_EQ(entry.strText1, c.formula) << c.text;
    EXPECT_EQ(entry.dValue == kMissingOverrideValue, c.missing) << c.text;
  }
}

TEST(ZeltOverrideValuesTest, OneFormulaTextPerNumber) {
  EXPECT_EQ(FormatOverrideFormula(12.5), "=12.5");
  EXPECT_EQ(FormatOverrideFormula(3.0), "=3");
  EXPECT_EQ(FormatOverrideFormula(-0.25), "=-0.25");
  // The repeating fraction is cut to ten digits, while whole numbers get no decimal point and
  // trailing zeros are left off.
  EXPECT_EQ(FormatOverrideFormula(1.0 / 3.0), "=0.3333333333");
  OverrideRecord record;
  // The record also moves to state 2 here, whereas the entry is checked for its text alone.
  record.SetValue(3.0);
  OverrideEntry entry;
  SetValue(entry, 3.0);
  EXPECT_EQ(record.strText1, entry.strText1) << "the record and the entry write the same text";
  EXPECT_EQ(record.nState, 2);
  OverrideRecord untouched;
  untouched.strText1 = "=4";
  untouched.dValue = 4.0;
  // This number takes a path of its own: the formula is cleared, but the value 4.0 and the state 0
  // stay as they were.
  untouched.SetValue(-9999.0);
  EXPECT_EQ(untouched.strText1, "");
  EXPECT_EQ(untouched.dValue, 4.0);
  EXPECT_EQ(untouched.nState, 0);
}

TEST(ZeltOverrideValuesTest, ConstantFormulas) {
  // A constant is at most one minus sign and a plain decimal number, with or without the equals
  // sign. "=3-1" and "=1e5" evaluate to numbers but do not count, a lone "=" does, and an empty
  // text does not.
  const std::pair<const char*, bool> cases[] = {{"", false},   {"=", true},     {"=12.5", true},
                                                {"=-3", true}, {"=3-1", false}, {"=1e5", false},
                                                {"-5", true},  {"=--3", false}};
  for (const auto& [formula, constant] : cases) {
    OverrideEntry entry;
    entry.strText1 = formula;
    EXPECT_EQ(IsConstantFormula(entry), constant) << formula;
  }
}

TEST(ZeltOverrideValuesTest, SameOverrideWithinFiveSecondsAndAMillionth) {
  OverrideEntry a;
  a.nPeriod = 24121;
  a.nRow = 1;
  a.strText1 = "=3";
  a.dValue = 3.0;
  a.strUnits = "Base";
  a.created = platform::OleDate(2025, 3, 4, 9, 0, 0);
  // An OleDate counts days, so seconds are divided by 86400 before they are added.
  const auto later = [&](double seconds) {
    OverrideEntry b = a;
    b.created = platform::OleDate(a.created.Value() + seconds / 86400.0);
    return b;
  };
  EXPECT_TRUE(IsSameOverride(a, later(4.0)));
  // The limit itself is outside: four seconds apart is the same override, five is another one.
  EXPECT_FALSE(IsSameOverride(a, later(5.0)));
  OverrideEntry b = a;
  // Half a millionth is within the tolerance; the 2e-6 used further down is beyond it. Base value
  // and user are changed along with it to show that they play no part.
  b.dValue = 3.0 + 5e-7;
  b.dBase = 99.0; // not compared
  b.strUser = "other";
  EXPECT_TRUE(IsSameOverride(a, b));
  b.dValue = 3.0 + 2e-6;
  EXPECT_FALSE(IsSameOverride(a, b));
  b = a;
  b.strUnits = "base";
  EXPECT_FALSE(IsSameOverride(a, b)) << "units compared with case";
}

TEST(ZeltOverrideValuesTest, ListOperations) {
  const auto entry = [](int period, int row, const char* formula) {
    OverrideEntry e;
    e.nPeriod = period;
    e.nRow = row;
    e.strText1 = formula;
    return e;
  };
  std::vector<OverrideEntry> first = {entry(1, 1, "=1"), entry(2, 1, "=2"), entry(3, 1, "=3")};
  std::vector<OverrideEntry> second = {entry(1, 1, "=1"), entry(2, 1, "=9")};
  EXPECT_EQ(CollectChangedOverridePeriods(first, first), (std::set<int>{}))
      << "a key twice counts as unchanged";
  // Period 1 matches, period 2 has another formula, and period 3 exists in the first list only;
  // the next check shows that periods found only in the second list count as well.
  EXPECT_EQ(CollectChangedOverridePeriods(first, second), (std::set<int>{2, 3}));
  EXPECT_EQ(CollectChangedOverridePeriods({}, second), (std::set<int>{1, 2}));
  EXPECT_EQ(FindOverrideEntry({}, entry(1, 1, "")), -1);
  EXPECT_FALSE(RemoveOverrideEntry(second, entry(5, 1, "")));
  // An entry is found by period and row, so the differing formula does not matter and the result
  // is index 1.
  EXPECT_EQ(FindOverrideEntry(first, entry(2, 1, "=other")), 1);
  // Removal closes the gap: period 3 moves from index 2 to index 1, so indexes found earlier no
  // longer hold.
  EXPECT_TRUE(RemoveOverrideEntry(first, entry(2, 1, "")));
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1].nPeriod, 3);
  EXPECT_EQ(SelectOverrideEntriesAtPeriod(first, 3).size(), 1u);
  RemoveOverrideEntriesAtPeriod(first, 3);
  EXPECT_EQ(first.size(), 1u);
  OverrideEntriesByItem map;
  // Asking for an item creates its empty list, which puts the item into the map without adding to
  // the count of entries.
  GetOrCreate(map, 4);
  EXPECT_TRUE(map.contains(4));
  EXPECT_EQ(CountEntries(map), 0u);
  // The result refers to the list inside the map, so assigning to it fills item 5.
  GetOrCreate(map, 5) = second;
  EXPECT_EQ(CountEntries(map), 2u);
  OverrideEntriesByItem other;
  // The same two overrides in the other order plus one more: the test is for containment, so order
  // and extras in the other map are ignored, and the reverse question fails on period 7.
  other[5] = {second[1], second[0], entry(7, 1, "=7")};
  EXPECT_TRUE(ContainsSameOverrides(map, 5, other));
  EXPECT_FALSE(ContainsSameOverrides(other, 5, map));
  // An item with an empty list is not reported as contained in a map that lacks the item.
  EXPECT_FALSE(ContainsSameOverrides(map, 4, other));
}

TEST(ZeltOverrideValuesTest, RecordsSnapshotsAndEntriesConvert) {
  OverrideRecord record;
  record.nItem = 3;
  record.nPeriod = 24121;
  // No formula text is set, so the "=8" expected later has to come from the value.
  record.dValue = 8.0;
  record.bLock = true;
  record.strUser = "planner";
  record.created = platform::OleDate(2025, 3, 4, 9, 0, 0);
  const OverrideSnapshot snapshot = record.ToSnapshot();
  const OverrideRecord back = OverrideRecordFromSnapshot(snapshot);
  // A snapshot does not bring back state or base value, so both return to their defaults, while
  // the second snapshot still equals the first.
  EXPECT_EQ(back.nState, 0);
  EXPECT_EQ(back.dBase, kMissingValue);
  EXPECT_EQ(back.strText1, "=8");
  EXPECT_TRUE(back.bLock);
  EXPECT_EQ(back.ToSnapshot(), snapshot);
  OverrideEntry entry;
  // Row and units are set beforehand because converting from a record must leave them alone.
  entry.nRow = 2;
  entry.strUnits = "Cases";
  FromOverrideRecord(entry, record);
  EXPECT_EQ(entry.nRow, 2);
  EXPECT_EQ(entry.strUnits, "Cases");
  EXPECT_EQ(entry.dValue, 8.0);
  // With user and time emptied, the conversion falls back on the arguments "me" and now; units id
  // and previous value get their neutral values.
  entry.strUser.clear();
  entry.created = platform::OleDate::Invalid();
  const platform::OleDate now(2026, 1, 1, 0, 0, 0);
  const OverrideRecord converted = ToOverrideRecord(entry, "me", now);
  EXPECT_EQ(converted.strUser, "me");
  EXPECT_EQ(converted.created.Value(), now.Value());
  EXPECT_EQ(converted.nUnitsId, 0);
  EXPECT_EQ(converted.dPrevious, kMissingValue);
}

} // namespace
} // namespace vantrel::data
