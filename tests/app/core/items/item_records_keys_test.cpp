// Item records (the exchange form of one series) and padded level keys.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::Period;

// Copies the m_nCount values of series slot 0 into a vector, so that one comparison checks the
// length of the history as well as its values. The missing code -9999 comes through as an ordinary
// number.
std::vector<double> History(const CItem& item) {
  const CVariable& h = *item.series[0];
  return {h.GetData(), h.GetData() + h.m_nCount};
}

TEST(ItemRecords, GetDropsZerosUnlessAskedAndMarksMissingFactors) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 4, "WIDGET");
  item->strDescription = "Blue";
  // Zeroing 2020/2 makes it the one period that the first call leaves out and that the second
  // call, which asks for zeros, returns as the fourth entry.
  item->series[0]->GetData()[1] = 0.0;
  ItemRecord record;
  item->GetItemRecord(record, false);
  EXPECT_EQ(record.values,
            (std::map<int, double>{{Period(2020, 1), 1.0}, {Period(2020, 3), 3.0}, {Period(2020, 4), 4.0}}));
  EXPECT_EQ(record.name, "WIDGET");
  EXPECT_EQ(record.description, "Blue");
  EXPECT_EQ(record.kind, kLineItem);
  EXPECT_EQ(record.periodsPerCycle, 12);
  item->GetItemRecord(record, true);
  EXPECT_EQ(record.values.size(), 4U);

  // Only 2020/1 gets a factor: its value 1 is returned as 1 x 2 = 2, while 2020/3 has a value but
  // no factor, so it is returned as -9999 and not dropped.
  testing_support::ShowInUnitsWithFactors(doc, *item, {{Period(2020, 1), 2.0}});
  item->GetItemRecord(record, false);
  EXPECT_EQ(record.values.at(Period(2020, 1)), 2.0);
  EXPECT_EQ(record.values.at(Period(2020, 3)), -9999.0);
}

// The first period of the record becomes the item's start, and the three periods between 2021/5
// and 2021/9 become zeros, which gives five values in all.
TEST(ItemRecords, SetFillsGapsWithZeros) {
  FakeDocument doc;
  CItem item(&doc);
  item.nPpy = 12;
  ItemRecord record;
  record.periodsPerCycle = 12;
  record.values = {{Period(2021, 5), 5.0}, {Period(2021, 9), 9.0}};
  item.SetFromItemRecord(record);
  EXPECT_EQ(item.nY1, 2021);
  EXPECT_EQ(item.nP1, 5);
  EXPECT_EQ(History(item), (std::vector<double>{5, 0, 0, 0, 9}));
}

// Only the periods before the record's first one keep their old values. From 2020/4 on the record
// decides everything: the old 5 and 6 of 2020/5 and 2020/6 become 0 because the record has no
// value for them.
TEST(ItemRecords, LaterStartingRecordKeepsTheEarlierHistory) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 6); // 2020/1 .. 2020/6: 1 .. 6
  ItemRecord record;
  record.periodsPerCycle = 12;
  record.values = {{Period(2020, 4), 40.0}, {Period(2020, 8), 80.0}};
  item->SetFromItemRecord(record);
  EXPECT_EQ(item->nY1, 2020);
  EXPECT_EQ(item->nP1, 1);
  EXPECT_EQ(History(*item), (std::vector<double>{1, 2, 3, 40, 0, 0, 0, 80}));
}

// Without values there is no first period to start from, so the item starts at 2020/1 and holds 48
// zeros.
TEST(ItemRecords, EmptyRecordGivesZerosThroughTheHorizon) {
  FakeDocument doc;
  CItem item(&doc);
  item.nPpy = 12;
  item.SetFromItemRecord(ItemRecord{});
  EXPECT_EQ(item.GetOrigin(), Period(2020, 1));
  EXPECT_EQ(History(item), std::vector<double>(36 + 12, 0.0));
}

// The reverse of GetItemRecord: a record's values are in the shown units, so 10 is stored as 10 /
// 2 = 5. Without a factor at 2020/2 the stored value is -9999, not the undivided 10.
TEST(ItemRecords, SetDividesByTheFactorOfAConvertedItem) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 2);
  testing_support::ShowInUnitsWithFactors(doc, *item, {{Period(2020, 1), 2.0}});
  ItemRecord record;
  record.periodsPerCycle = 12;
  record.values = {{Period(2020, 1), 10.0}, {Period(2020, 2), 10.0}};
  item->SetFromItemRecord(record);
  EXPECT_EQ(History(*item), (std::vector<double>{5, -9999}));
}

TEST(ItemRecords, PreparedRecordSetsLineAndCalendar) {
  FakeDocument doc;
  CItem item(&doc);
  ItemRecord record{{{Period(2020, 1), 0.0}, {Period(2020, 2), 3.0}}, "NEW", "desc", kLineItem, 12};
  item.SetFromRecordPrepared(record);
  EXPECT_EQ(item.line.szName, "NEW");
  EXPECT_EQ(item.strDescription, "desc");
  EXPECT_EQ(item.nPpy, 12);
  EXPECT_EQ(item.GetOrigin(), Period(2020, 2)); // the fake's rules dropped the leading zero
  EXPECT_EQ(History(item), (std::vector<double>{3}));
}

TEST(ItemRecords, RemoveValuesByCode) {
  ItemRecord record;
  record.values = {{1, 5.0}, {2, 7.0}, {3, 5.0}, {4, 0.0}};
  EXPECT_EQ(record.RemoveValues({5.0, 9.0}), 2);
  EXPECT_EQ(record.values, (std::map<int, double>{{2, 7.0}, {4, 0.0}}));
}

TEST(ItemLevelKeys, PaddedToTheDepthByValue) {
  FakeDocument doc;
  auto group = MakeEndItem(doc, 1, "_GROUP=B");
  group->levelKeys = {"A", "B"};
  doc.hierarchy.depth = 3;
  // A depth of 3 gives four keys, one more than the depth, so the two keys of the group are
  // followed by two "NULL" entries.
  const std::vector<std::string> keys = group->GetLevelKeys();
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "NULL", "NULL"}));
  auto other = MakeEndItem(doc, 1, "X");
  other->levelKeys = {"Q"};
  other->GetLevelKeys();
  EXPECT_EQ(keys[0], "A"); // a later call leaves an earlier result alone

  // Without items in the hierarchy its depth no longer counts, and the database's level count is
  // used as it is: 3 levels give three keys. With neither source the keys stay unpadded.
  doc.hierarchy.itemCount = 0;
  doc.databaseLevels = 3;
  EXPECT_EQ(group->GetLevelKeys(), (std::vector<std::string>{"A", "B", "NULL"}));
  doc.databaseLevels.reset();
  EXPECT_EQ(group->GetLevelKeys(), (std::vector<std::string>{"A", "B"}));
  doc.hierarchy.depth = 0;
  doc.hierarchy.itemCount = 5;
  EXPECT_EQ(group->GetLevelKeys(), (std::vector<std::string>{"A", "B"})); // never shortened
}

} // namespace
} // namespace vantrel
