// The engine records of the snapshot's forecast block.

#include "app/core/items/item_snapshot_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vantrel {
namespace {

using platform::ArchiveEndOfFile;
using platform::ArchiveReader;
using platform::ArchiveWriter;

stdstat StatWithOutliers() {
  stdstat stat;
  stat.ymean = 10.5;
  stat.smape = 0.25;
  stat.madmeanrat = 0.5;
  stat.eacf[48] = 0.125;
  stat.n = 24;
  stat.neacf = 12;
  stat.AllocOutliers(3);
  stat.nIterations = 3;
  for (int i = 0; i < 3; ++i) stat.pOutliers[i] = {10 + i, i + 1, 0.5, 1.5, 99.0 + i, 12.0};
  return stat;
}

TEST(SnapshotStdStat, RoundTripKeepsIterationBeforeOffset) {
  const stdstat stat = StatWithOutliers();
  ArchiveWriter out;
  StoreStdStat(out, stat);
  // 15 + 4 doubles, 49 eacf, 3 ints, 2 doubles, the count: the first outlier starts here.
  const std::size_t first = std::size_t{19 + 49} * 8 + std::size_t{3} * 4 + std::size_t{2} * 8 + 4;
  ASSERT_EQ(out.Bytes().size(), first + std::size_t{3} * 40);
  EXPECT_EQ(out.Bytes()[first], 1);      // nIteration of entry 0
  EXPECT_EQ(out.Bytes()[first + 4], 10); // then nOffset

  stdstat loaded;
  ArchiveReader in(out.Bytes());
  LoadStdStat(in, loaded, 108);
  EXPECT_EQ(in.BytesLeft(), 0u);
  ASSERT_EQ(loaded.nIterations, 3);
  EXPECT_EQ(loaded.pOutliers[2].nOffset, 12);
  EXPECT_EQ(loaded.pOutliers[2].nIteration, 3);
  ArchiveWriter again;
  StoreStdStat(again, loaded);
  EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST(SnapshotStdStat, BeforeVersion71TheErrorRatiosAreMissing) {
  ArchiveWriter out;
  for (int i = 0; i < 17 + 49; ++i) out.WriteDouble(1.0); // no smape, no madmeanrat
  for (int i = 0; i < 3; ++i) out.WriteInt32(0);
  out.WriteDouble(0.0);
  out.WriteDouble(0.0);
  out.WriteInt32(0);
  stdstat loaded;
  ArchiveReader in(out.Bytes());
  LoadStdStat(in, loaded, 70);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(loaded.smape, -9999.0);
  EXPECT_EQ(loaded.madmeanrat, -9999.0);
  EXPECT_EQ(loaded.mad, 1.0);
}

TEST(SnapshotSmState, RoundTripAndCountsBeyondTheBytes) {
  smstate state;
  state.Alloc(4, 2);
  state.level = 3.0;
  state.nXsi = 2;
  for (int i = 0; i < 4; ++i) state.seas[i] = 1.0 + i;
  state.xseas[1] = 0.75;
  state.fEvents[2] = 6.0;
  state.bSSEvents = 1;
  ArchiveWriter out;
  StoreSmState(out, state);
  EXPECT_EQ(out.Bytes().size(), 2 * 4 + (2 + 4 + 2) * 8 + 4 + 2 * 3 * 8 + 1u);
  smstate loaded;
  ArchiveReader in(out.Bytes());
  LoadSmState(in, loaded);
  EXPECT_EQ(in.BytesLeft(), 0u);
  ArchiveWriter again;
  StoreSmState(again, loaded);
  EXPECT_EQ(again.Bytes(), out.Bytes());

  for (std::int32_t events : {std::numeric_limits<std::int32_t>::max(), -1, 1 << 26}) {
    std::vector<std::uint8_t> bad = out.Bytes();
    for (std::size_t i = 0; i < 4; ++i)
      bad[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(events) >> (8 * i));
    smstate damaged;
    ArchiveReader badIn(bad);
    EXPECT_THROW(LoadSmState(badIn, damaged), ArchiveEndOfFile) << events;
  }
}

// A fit leaves the state's arrays sized for every trial it ran; once the unused slots are
// released the record and a state read back write the same bytes, and a copy what a copy wrote.
// ASan fails the test should any of them read past what was kept.
TEST(SnapshotSmState, ReleasingTheSlotsAFitLeftUnusedWritesTheSameBytes) {
  struct Case {
    int events;
    int codes;
  };
  for (const Case c : {Case{0, 1}, Case{3, 3}, Case{3, 4}, Case{0, 3}, Case{59, 2}}) {
    smstate state;
    state.Alloc(12, 60);
    for (int i = 0; i < 12; ++i) state.seas[i] = 0.5 + i;
    for (int i = 0; i <= 60; ++i) {
      state.xseas[i] = 1.0 + i;
      state.pfEventCodes[i] = 2.0 + i; // slots beyond the fit's hold what a trial left
      state.fEvents[i] = 3.0 + i;
    }
    state.nEvents = c.events;
    state.nXsi = c.codes;
    state.bSSEvents = 1;
    ArchiveWriter before;
    StoreSmState(before, state);
    const smstate copyBefore = state;
    ArchiveWriter copiedBefore;
    StoreSmState(copiedBefore, copyBefore);

    state.ReleaseUnusedEventSlots();
    ArchiveWriter after;
    StoreSmState(after, state);
    EXPECT_EQ(after.Bytes(), before.Bytes()) << c.events << " events, " << c.codes << " codes";
    const int held = std::max(c.codes, c.events + 1);
    EXPECT_EQ(state.xseas[held - 1], 1.0 * held);
    EXPECT_EQ(state.pfEventCodes[held - 1], 1.0 + held);
    EXPECT_EQ(state.fEvents[c.events], 3.0 + c.events);

    // A copy writes what a copy of the whole state wrote.
    const smstate copy = state;
    ArchiveWriter copied;
    StoreSmState(copied, copy);
    EXPECT_EQ(copied.Bytes(), copiedBefore.Bytes());
    smstate loaded;
    ArchiveReader in(before.Bytes());
    LoadSmState(in, loaded);
    loaded.ReleaseUnusedEventSlots();
    ArchiveWriter again;
    StoreSmState(again, loaded);
    EXPECT_EQ(again.Bytes(), before.Bytes());
  }
}

TEST(SnapshotRollStats, RoundTripOlderLayoutAndTruncation) {
  std::vector<rollstat> stats(2);
  stats[1].dMape = 0.2;
  stats[1].nOver = 3;
  stats[1].dSumActual = 40.0;
  ArchiveWriter out;
  StoreRollStats(out, stats);
  std::vector<rollstat> loaded;
  ArchiveReader in(out.Bytes());
  LoadRollStats(in, loaded, 108);
  ArchiveWriter again;
  StoreRollStats(again, loaded);
  EXPECT_EQ(again.Bytes(), out.Bytes());

  // Version 69 records lack the last three fields: 56 bytes each.
  ArchiveWriter old;
  old.WriteInt32(1);
  for (int i = 0; i < 4; ++i) old.WriteDouble(1.0);
  for (int i = 0; i < 6; ++i) old.WriteInt32(2);
  ArchiveReader oldIn(old.Bytes());
  LoadRollStats(oldIn, loaded, 69);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].nUnder, 2);
  EXPECT_EQ(loaded[0].dSumActual, 0.0);

  for (std::size_t length = 0; length < out.Bytes().size(); ++length) {
    ArchiveReader shortIn(std::span<const std::uint8_t>(out.Bytes().data(), length));
    EXPECT_THROW(LoadRollStats(shortIn, loaded, 108), ArchiveEndOfFile) << length;
  }
}

} // namespace
} // namespace vantrel
