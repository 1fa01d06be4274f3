// The collection's item sequence in the snapshot, export marks after applying overrides and
// items without history.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/items/exclusion_codes.h"
#include "app/core/series/variable.h"
#include "platform/archive/binary_archive.h"
#include "platform/ui_services/progress_sink.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

using ::testing::ElementsAre;

constexpr int kVersion = 108;

// The stream must carry the raw line with its options, the description and the history, and the
// reader must use up exactly the bytes written. Progress counts items, the group and _END lines
// included, hence 4.
TEST_F(HierarchyTest, SnapshotRoundTripKeepsEveryItem) {
  Build({"_GROUP=G", "X \\EXSM", "Y", "_END"}, 5);
  Item(1).strDescription = "first";
  Item(2).series[kSeriesHistory]->GetData()[3] = 42.5;
  platform::ArchiveWriter writer;
  platform::ProgressSink storing;
  hierarchy.Serialize(writer, &storing);
  EXPECT_EQ(storing.Position(), 4);

  FakeHierarchyDocument shell2;
  // The loaded collection shares the document but has a shell of its own, so it takes nothing from
  // the shell of the collection that was stored.
  CItemHierarchy loaded(&doc, &shell2);
  platform::ArchiveReader reader(writer.Bytes());
  platform::ProgressSink loading;
  loaded.Serialize(reader, kVersion, true, &loading);
  EXPECT_EQ(reader.BytesLeft(), 0U);
  ASSERT_EQ(loaded.Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded.GetItem(i)->line.szText, Item(i).line.szText) << i;
  EXPECT_EQ(loaded.GetItem(1)->strDescription, "first");
  EXPECT_EQ(loaded.GetItem(2)->series[kSeriesHistory]->GetData()[3], 42.5);
  EXPECT_EQ(loaded.GetItem(2)->series[kSeriesHistory]->m_nCount, 5);
  EXPECT_EQ(loading.Range(), 0) << "the progress ends after loading";
}

// On several threads the items' records are made apart and joined in order: the bytes are
// those of one thread, over several blocks of items and a last block cut short.
TEST_F(HierarchyTest, SnapshotOnSeveralThreadsWritesTheBytesOfOne) {
  std::vector<std::string> lines = {"_GROUP=G"};
  for (int i = 0; i < 1100; ++i) lines.push_back("I" + std::to_string(i) + (i % 3 == 0 ? " \\EXSM" : ""));
  lines.push_back("_END");
  // These are pointers into the strings of lines, so lines must not grow or change until Build has
  // run.
  std::vector<const char*> texts;
  for (const std::string& line : lines) texts.push_back(line.c_str());
  Build(texts, 30);
  // Descriptions of 0 to 39 characters give records of different lengths, so a block joined at the
  // wrong offset or in the wrong order changes the bytes. The group header and the _END line are
  // left as built.
  for (int i = 1; i < hierarchy.Count() - 1; ++i) {
    Item(i).strDescription = std::string(static_cast<std::size_t>(i % 40), 'd');
    Item(i).series[kSeriesHistory]->GetData()[i % 30] = -0.5 * i;
  }
  platform::ArchiveWriter one;
  hierarchy.Serialize(one);
  for (const unsigned threads : {2U, 3U, 8U}) {
    std::vector<std::uint8_t> received;
    // The stream writer passes its bytes on in blocks, and the callback appends them in the order
    // of arrival. Finish() has to come before the comparison, since received grows only through
    // this callback.
    platform::ArchiveWriter streamed([&received](std::span<const std::uint8_t> block) {
      received.insert(received.end(), block.begin(), block.end());
      return true;
    });
    platform::ProgressSink storing;
    hierarchy.Serialize(streamed, &storing, threads);
    ASSERT_TRUE(streamed.Finish());
    EXPECT_EQ(received, one.Bytes()) << threads << " threads";
    EXPECT_EQ(storing.Position(), hierarchy.Count()) << threads << " threads";
  }
}

TEST_F(HierarchyTest, SnapshotCountsAreBoundedByTheStream) {
  // The count is read low byte first, so the first stream says 2147483647 and the second -1. All
  // three end in the same end-of-file exception, the negative count too.
  const std::vector<std::vector<std::uint8_t>> streams = {
      {0xFF, 0xFF, 0xFF, 0x7F}, // two thousand million items in four bytes
      {0xFF, 0xFF, 0xFF, 0xFF}, // a negative count
      {0x02, 0x00},             // not even a whole count
  };
  for (const auto& bytes : streams) {
    CItemHierarchy loaded(&doc, &shell);
    platform::ArchiveReader reader(bytes);
    EXPECT_THROW(loaded.Serialize(reader, kVersion, true), platform::ArchiveEndOfFile);
    EXPECT_EQ(loaded.Count(), 0) << "nothing is created before the count is checked";
  }
}

TEST_F(HierarchyTest, EmptySnapshotLeavesTheCollectionAlone) {
  platform::ArchiveWriter writer;
  // A snapshot holding only the count 0. The progress range stays 0, as after a finished load.
  writer.WriteInt32(0);
  platform::ArchiveReader reader(writer.Bytes());
  platform::ProgressSink sink;
  hierarchy.Serialize(reader, kVersion, true, &sink);
  EXPECT_EQ(hierarchy.Count(), 0);
  EXPECT_EQ(sink.Range(), 0);
}

TEST_F(HierarchyTest, OldSnapshotHelperHeaderTakesTheHelperRootName) {
  Build({"X", "_GROUP=Old", "H1", "_END"});
  // Turns H1 into a helper line. On loading, the group header above it, stored as "Old", takes the
  // name of the helper root, while X in front of the group keeps its own.
  Item(2).line.nKind = 2;
  platform::ArchiveWriter writer;
  hierarchy.Serialize(writer);
  CItemHierarchy loaded(&doc, &shell);
  platform::ArchiveReader reader(writer.Bytes());
  loaded.Serialize(reader, kVersion, false);
  EXPECT_EQ(loaded.GetItem(1)->line.szName, "_Helpers");
  EXPECT_EQ(loaded.GetItem(0)->line.szName, "X");
}

TEST_F(HierarchyTest, LoadingWithoutAncillaryTypesDropsAncillaryValues) {
  Build({"X"});
  Item(0).definitionValues = {1.0, 2.0};
  platform::ArchiveWriter writer;
  hierarchy.Serialize(writer);
  // Both passes read the same bytes, so the ancillary values are in the stream each time and the
  // flag decides during loading whether they are kept.
  for (const bool keep : {true, false}) {
    CItemHierarchy loaded(&doc, &shell);
    platform::ArchiveReader reader(writer.Bytes());
    loaded.Serialize(reader, kVersion, keep);
    EXPECT_EQ(loaded.GetItem(0)->definitionValues.size(), keep ? 2U : 0U);
  }
}

// X and Y are forecast over a 12-period horizon from 2024/7 with adjusted values 100 ... 111.
class ExportMarkTest : public HierarchyTest {
 protected:
  void SetUp() override {
    Build({"_GROUP=G", "X", "Y", "_END"}, 54);
    for (const int i : {1, 2}) {
      CItem& item = Item(i);
      // 54 fitted periods plus the horizon of 12 make the 66 values below. Index 54 is the first
      // forecast period with 100 + 54 - 54 = 100, and index 65 is the last with 111.
      item.nFitLength = 54;
      CVariable& adjusted = *item.series[kSeriesAdjusted];
      adjusted.EnsureSize(66);
      adjusted.m_nCount = 66;
      for (int k = 0; k < 66; ++k) adjusted.GetData()[k] = 100.0 + k - 54;
      // Starts from a cleared mark, so a mark found later was set by the call under test.
      item.bExportPending = false;
    }
  }
  // Keyed by item index, with one adjusted value for each period of the horizon, the first
  // forecast period first.
  std::map<int, std::vector<double>> snapshot;
};

TEST_F(ExportMarkTest, SnapshotHoldsTheHorizonOfEndItemsWithForecasts) {
  hierarchy.SnapshotAdjustedForecasts(snapshot);
  ASSERT_EQ(snapshot.size(), 2U);
  EXPECT_THAT(snapshot[1], ElementsAre(100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111));
}

TEST_F(ExportMarkTest, OnlyChangedItemsAreMarked) {
  hierarchy.SnapshotAdjustedForecasts(snapshot);
  // Index 60 is the seventh period of the horizon (60 - 54 = 6, counted from 0), where the
  // snapshot holds 106.
  Item(2).series[kSeriesAdjusted]->GetData()[60] = 7.0;
  EXPECT_EQ(hierarchy.MarkChangedForecasts(snapshot), 1);
  EXPECT_FALSE(Item(1).bExportPending);
  EXPECT_TRUE(Item(2).bExportPending);
}

TEST_F(ExportMarkTest, GrownHorizonMarksShrunkHorizonDoesNot) {
  hierarchy.SnapshotAdjustedForecasts(snapshot);
  Item(1).bOwnHorizon = true;
  // X now has 11 periods against 12 in the snapshot. The 11 that remain are unchanged, so there is
  // nothing new to export and X stays unmarked.
  Item(1).nHorizon = 11;
  Item(2).bOwnHorizon = true;
  Item(2).nHorizon = 12;
  snapshot[2].pop_back(); // as if Y's horizon was 11 when the snapshot was taken
  EXPECT_EQ(hierarchy.MarkChangedForecasts(snapshot), 1);
  EXPECT_FALSE(Item(1).bExportPending);
  EXPECT_TRUE(Item(2).bExportPending);
  snapshot.erase(1);
  // The result counts the items that differ, not the marks newly set: Y is counted again although
  // its mark is still there from the first call.
  EXPECT_EQ(hierarchy.MarkChangedForecasts(snapshot), 2) << "an item missing from the snapshot is marked";
}

TEST_F(ExportMarkTest, ExportPendingForForecastableItemsOnly) {
  Item(2).nExclusion = kExclusionNoHistory;
  // Clears the marks first, so those left clear below were passed over by SetExportPending and
  // those set were set by it. The group is marked along with X.
  for (int i = 0; i < hierarchy.Count(); ++i) Item(i).bExportPending = false;
  hierarchy.SetExportPending(true);
  EXPECT_TRUE(Item(0).bExportPending);
  EXPECT_TRUE(Item(1).bExportPending);
  EXPECT_FALSE(Item(2).bExportPending);
  EXPECT_FALSE(Item(3).bExportPending) << "_END";
}

TEST_F(HierarchyTest, ItemWithoutHistoryStartsAtTheFirstForecastPeriod) {
  doc.lastHistoric = Period(2020, 12);
  Build({"X", "Y", "Z"}, 6);
  // Only the count is cleared, and that is what makes X an item without history. With the last
  // historic period at 2020/12, its start moves to the next period, which crosses into the new
  // year: 2021/1.
  Item(0).series[kSeriesHistory]->m_nCount = 0;
  Item(0).nExclusion = kExclusionNoHistory;
  Item(2).nY1 = 2021; // history after the project's data only
  EXPECT_EQ(hierarchy.UpdateEmptyItems(true), 1);
  EXPECT_EQ(Item(0).nExclusion, 0);
  EXPECT_EQ(Item(0).nY1, 2021);
  EXPECT_EQ(Item(0).nP1, 1);
  EXPECT_EQ(Item(1).nExclusion, 0);
  EXPECT_EQ(Item(2).nExclusion, kExclusionNoHistory);
}

} // namespace
} // namespace vantrel::testing_support
