// Deep copies and frees of the records that own arrays; ASan reports any double free,
// leak or read past an array.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/models/smoothing/smoothing_events.h"
#include "vantrel/series_records.h"

namespace {

// Entry i gets offset 10 + i and corrected value 100 + i, so entry 2 holds 12 and 102. A count of
// 0 leaves pOutliers null.
stdstat StatsWithOutliers(int count) {
  stdstat stats;
  stats.sigma = 2.5;
  stats.eacf[0] = 10.0;
  // Index 48 equals neacf, so a copy that stopped one value short would lose it.
  stats.eacf[48] = 0.125;
  stats.neacf = 48;
  stats.dErrorStdDev = 1.75;
  stats.AllocOutliers(count);
  for (int i = 0; i < count; ++i) {
    stats.pOutliers[i].nOffset = 10 + i;
    stats.pOutliers[i].dCorrected = 100.0 + i;
  }
  // This has to follow AllocOutliers, which sets nIterations back to 0.
  stats.nIterations = count;
  return stats;
}

TEST(StdStatCopyTest, CopyOwnsItsOwnOutliers) {
  const stdstat source = StatsWithOutliers(3);
  stdstat copy = source;
  ASSERT_NE(copy.pOutliers, nullptr);
  EXPECT_NE(copy.pOutliers, source.pOutliers);
  EXPECT_EQ(copy.nIterations, 3);
  EXPECT_EQ(copy.sigma, 2.5);
  EXPECT_EQ(copy.eacf[48], 0.125);
  EXPECT_EQ(copy.dErrorStdDev, 1.75);
  EXPECT_EQ(copy.pOutliers[2].nOffset, 12);

  // Writing through the copy must not reach the source, which different addresses alone would not
  // show for the contents.
  copy.pOutliers[0].dCorrected = -1.0;
  EXPECT_EQ(source.pOutliers[0].dCorrected, 100.0);
}

TEST(StdStatCopyTest, CopyWithoutOutliersHasNoArray) {
  stdstat source = StatsWithOutliers(0);
  stdstat copy;
  copy.AllocOutliers(4); // assignment must release what the target held
  copy = source;
  EXPECT_EQ(copy.pOutliers, nullptr);
  EXPECT_EQ(copy.nIterations, 0);
  EXPECT_EQ(copy.eacf[0], 10.0);
}

TEST(StdStatCopyTest, AllocOutliersReplacesAndFreeClears) {
  stdstat stats = StatsWithOutliers(2);
  // The array of two is replaced by one of five, and the count starts again at 0 until the caller
  // sets it.
  stats.AllocOutliers(5);
  EXPECT_EQ(stats.nIterations, 0);
  ASSERT_NE(stats.pOutliers, nullptr);
  EXPECT_EQ(stats.pOutliers[4].nOffset, 0) << "new entries are zeroed";
  stats.AllocOutliers(0);
  EXPECT_EQ(stats.pOutliers, nullptr);
  stats = stats; // self-assignment keeps the record intact
  EXPECT_EQ(stats.sigma, 2.5);
}

TEST(SmStateCopyTest, CopyIsIndependentAndKeepsCapacity) {
  smstate source;
  source.Alloc(4, 6);
  source.level = 12.0;
  source.trend = 0.5;
  source.nXsi = 2;
  source.bSSEvents = 1;
  for (int i = 0; i < 4; ++i) source.seas[i] = 1.0 + i;
  source.xseas[1] = 0.8;
  // Alloc(4, 6) gives the event arrays the indices 0 to 6, one more than nEvents, so 6 is the last
  // valid slot.
  source.pfEventCodes[6] = 3.0;
  source.fEvents[6] = 7.0;

  smstate copy = source;
  EXPECT_EQ(copy.ppc, 4);
  EXPECT_EQ(copy.nEvents, 6);
  EXPECT_EQ(copy.nXsi, 2);
  EXPECT_EQ(copy.bSSEvents, 1);
  EXPECT_EQ(copy.level, 12.0);
  EXPECT_EQ(copy.seas[3], 4.0);
  EXPECT_EQ(copy.xseas[1], 0.8);
  EXPECT_EQ(copy.pfEventCodes[6], 3.0) << "event arrays copy nEvents + 1 values";
  EXPECT_EQ(copy.fEvents[6], 7.0);
  copy.xseas[5] = 1.5; // the copy keeps the full capacity for a later fit
  copy.seas[0] = -1.0;
  EXPECT_EQ(source.seas[0], 1.0);

  // Free clears the counts along with the pointers, so no count is left describing arrays that are
  // gone.
  copy.Free();
  EXPECT_EQ(copy.seas, nullptr);
  EXPECT_EQ(copy.nXsi, 0);
  EXPECT_EQ(copy.nEvents, 0);
  EXPECT_EQ(copy.bSSEvents, 0);
}

// A state whose fit left slots unused gives them back and still serves the next fit: it
// grows again keeping what it held, and a smaller fit uses what is left.
TEST(SmStateCopyTest, AStateThatReleasedItsUnusedSlotsGrowsAgainForTheNextFit) {
  smstate state;
  state.Alloc(4, 50);
  // Alloc set nEvents to 50; lowering it tells ReleaseUnusedEventSlots how much is in use. With
  // three periods, the event slots 0 to 3 must survive.
  state.nEvents = 3; // a fit of three periods in a state sized for fifty
  state.nXsi = 2;
  state.xseas[1] = 0.8;
  state.pfEventCodes[3] = 1.0;
  state.fEvents[3] = 5.0;
  state.ReleaseUnusedEventSlots();
  EXPECT_EQ(state.nEvents, 3);
  EXPECT_EQ(state.xseas[1], 0.8);
  EXPECT_EQ(state.fEvents[3], 5.0);

  vantrel::ReserveStateArrays(state, 4, 2);
  EXPECT_EQ(state.nEvents, 3) << "room enough: nothing moves";
  // Twenty periods exceed the three that are left, so the arrays grow and nEvents rises to 20,
  // with the old contents carried over. The request for two above changed nothing, not even
  // nEvents.
  vantrel::ReserveStateArrays(state, 4, 20);
  EXPECT_EQ(state.nEvents, 20);
  EXPECT_EQ(state.xseas[1], 0.8);
  EXPECT_EQ(state.pfEventCodes[3], 1.0);
  EXPECT_EQ(state.fEvents[3], 5.0);
  state.xseas[20] = 1.5; // every slot of the larger fit is there
  state.pfEventCodes[20] = 2.0;
  state.fEvents[20] = 3.0;
  // Slot 4 is the first beyond the earlier fit, and a slot gained by growing reads as zero.
  EXPECT_EQ(state.pfEventCodes[4], 0.0);

  smstate empty;
  empty.ReleaseUnusedEventSlots();
  EXPECT_EQ(empty.xseas, nullptr) << "a state without arrays stays so";
}

TEST(SmStateCopyTest, CopyOfAnEmptyStateHasNoArrays) {
  const smstate source;
  // Null pointers are copied as null, so destroying both states frees nothing twice.
  const smstate copy = source;
  EXPECT_EQ(copy.seas, nullptr);
  EXPECT_EQ(copy.xseas, nullptr);
  EXPECT_EQ(copy.pfEventCodes, nullptr);
  EXPECT_EQ(copy.fEvents, nullptr);
}

TEST(SigmaValuesTest, AllocCopyAndFree) {
  sigmavalues sigma;
  sigma.eModelType = 3;
  // Alloc also sets eModelType back to 0 and dPow to 1.0, so the 3 stored above is lost. Fields
  // that must last are set after it.
  sigma.Alloc(5);
  EXPECT_EQ(sigma.nHorizon, 5);
  EXPECT_EQ(sigma.dPow, 1.0);
  EXPECT_EQ(sigma.eModelType, 0);
  sigma.pfValue[4] = 2.0;
  sigma.pfCum[4] = 3.0;
  sigma.pfOriginal[4] = 4.0;
  sigma.bDeclined = 1;

  sigmavalues copy = sigma;
  EXPECT_NE(copy.pfValue, sigma.pfValue);
  EXPECT_EQ(copy.pfCum[4], 3.0);
  EXPECT_EQ(copy.bDeclined, 1);

  // Free clears the source's arrays, horizon and declined flag together. The copy has arrays of
  // its own and can still be read.
  sigma.Free();
  EXPECT_EQ(sigma.nHorizon, 0);
  EXPECT_EQ(sigma.bDeclined, 0);
  EXPECT_EQ(sigma.pfValue, nullptr);
  EXPECT_EQ(copy.pfOriginal[4], 4.0) << "the copy survives the source's free";
}

TEST(SeriesFreeTest, FreesEveryArrayButTheSigmaRecord) {
  // The arrays come from calloc, so FreeArrays has to release them with free().
  auto doubles = [] { return static_cast<double*>(std::calloc(8, sizeof(double))); };
  sigmavalues sigma;
  tseries series;
  series.pfY = doubles();
  series.pfPoint = doubles();
  series.pfLower = doubles();
  series.pfUpper = doubles();
  series.pfStock = doubles();
  series.pfEvents = doubles();
  series.pfWeight = doubles();
  series.pfYCorrected = doubles();
  series.pfAnalog = doubles();
  series.pfIndex = doubles();
  series.pfLevel = doubles();
  series.pfTrend = doubles();
  series.pfSeasonal = doubles();
  series.pfXIndex = doubles();
  // The sigma record is a local variable that the series only points to. FreeArrays must neither
  // free it nor clear the pointer.
  series.pSigma = &sigma;

  series.FreeArrays(); // LeakSanitizer reports any array left behind
  for (double* array : {series.pfY, series.pfPoint, series.pfLower, series.pfUpper, series.pfStock,
                        series.pfEvents, series.pfWeight, series.pfYCorrected, series.pfAnalog,
                        series.pfIndex, series.pfLevel, series.pfTrend, series.pfSeasonal, series.pfXIndex}) {
    EXPECT_EQ(array, nullptr);
  }
  EXPECT_EQ(series.pSigma, &sigma);
  // This relies on the first call having set the pointers to null, since free() does nothing with
  // null.
  series.FreeArrays(); // a second free finds nothing to release
}

TEST(RollStatTest, ZeroAfterConstruction) {
  // A const object without an initializer compiles only if its type sets its own members or has a
  // constructor for it, so the zeros below come from the type.
  const rollstat roll;
  EXPECT_EQ(roll.dMape, 0.0);
  EXPECT_EQ(roll.nMape, 0);
  EXPECT_EQ(roll.dSumActual, 0.0);
}

} // namespace
