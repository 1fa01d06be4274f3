/*
 * Checks the run context, which carries one status code and the record pointers of an engine call,
 * and the exported error functions that work on a shared context. A status is set, tested for
 * abort, cleared if soft, or taken, which returns it and leaves success behind. Pointers enter
 * through a full or a basic initialiser and can later be rebound or detached, while the statistics
 * and settings stay bound. The exports reach the same status through a context that each thread
 * has for itself, so tests using them clear it before or after their work.
 */
#include "engine/run_context.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "vantrel/engine_api.h"

namespace vantrel {
namespace {

// The expected behaviour of one code. The last member is the status left after a soft clear: the
// code itself, except that 2075 turns into 2048.
struct StatusCase {
  int code;
  bool isAbort;
  int afterSoftClear;
};

// Every code of the status table: only 2058 and 2076 abort, only 2075 is soft.
constexpr StatusCase kStatusCases[] = {
    {2048, false, 2048}, {2049, false, 2049}, {2051, false, 2051}, {2052, false, 2052}, {2054, false, 2054},
    {2055, false, 2055}, {2056, false, 2056}, {2057, false, 2057}, {2058, true, 2058},  {2059, false, 2059},
    {2060, false, 2060}, {2069, false, 2069}, {2073, false, 2073}, {2075, false, 2048}, {2076, true, 2076},
    {2077, false, 2077}, {2078, false, 2078}, {2079, false, 2079}, {2080, false, 2080}, {2081, false, 2081},
    {2082, false, 2082}, {2083, false, 2083}, {2085, false, 2085}, {2086, false, 2086}, {2087, false, 2087},
    {2088, false, 2088},
};

TEST(RunContextTest, StatusProtocolOverEveryCode) {
  for (const StatusCase& row : kStatusCases) {
    SCOPED_TRACE(row.code);
    // A new context for each row keeps one code's status from reaching the next.
    RunContext context;
    InitSharedRunContext(context);
    EXPECT_EQ(SetStatus(context, row.code), row.code);
    EXPECT_EQ(IsAbortStatus(context), row.isAbort);

    ClearSoftStatus(context);
    EXPECT_EQ(GetStatus(context), row.afterSoftClear);

    // Set again because the soft clear may have replaced the code: for 2075 the status is 2048 by
    // now, and taking it would not return 2075.
    SetStatus(context, row.code);
    EXPECT_EQ(TakeStatus(context), row.code);
    EXPECT_EQ(GetStatus(context), VNT_OK);
  }
}

TEST(RunContextTest, InitStoresRecordsAndStartsClean) {
  int rollCount = 3;
  ForecastBounds bounds = UnboundedForecastBounds();
  // Made-up addresses, distinct and not null, so a swapped or dropped argument shows. They must
  // never be dereferenced, which holds only while the initialiser just stores them.
  auto* series = reinterpret_cast<tseries*>(0x10);
  auto* stats = reinterpret_cast<stdstat*>(0x20);
  auto* settings = reinterpret_cast<settingsex*>(0x30);
  auto* roll = reinterpret_cast<rollstat*>(0x40);
  auto* smState = reinterpret_cast<smstate*>(0x50);
  auto* expert = reinterpret_cast<_expert*>(0x60);

  RunContext context;
  // Dirties the context first, so the checks below prove that the initialiser resets old values.
  context.nStatus = VNT_NUMERIC_FAILURE;
  context.bOutlierPass = 1;
  context.settings.nHorizon = 9;
  InitRunContext(context, series, stats, settings, roll, &rollCount, smState, &bounds, expert);

  EXPECT_EQ(context.nStatus, VNT_OK);
  EXPECT_EQ(context.settings.nHorizon, 0);
  EXPECT_EQ(context.bOutlierPass, 0);
  // Initialising does not mark a full call; whoever makes the context sets that flag afterwards.
  EXPECT_EQ(context.bFullCall, 0);
  EXPECT_EQ(context.pSeries, series);
  EXPECT_EQ(context.pStdStat, stats);
  EXPECT_EQ(context.pSettings, settings);
  EXPECT_EQ(context.pRollStats, roll);
  EXPECT_EQ(context.pRollCount, &rollCount);
  EXPECT_EQ(context.pSmState, smState);
  EXPECT_EQ(context.pBounds, &bounds);
  EXPECT_EQ(context.pExpert, expert);

  // Reuses the context while it still holds the three optional pointers, so the nulls below show
  // that the basic form clears them.
  InitRunContextBasic(context, series, stats, settings, roll, &rollCount);
  EXPECT_EQ(context.pSmState, nullptr);
  EXPECT_EQ(context.pBounds, nullptr);
  EXPECT_EQ(context.pExpert, nullptr);
}

TEST(RunContextTest, UnboundedBoundsClipNothing) {
  const ForecastBounds bounds = UnboundedForecastBounds();
  EXPECT_EQ(bounds.dMax, std::numeric_limits<double>::max());
  // The lower bound is the negated maximum, since numeric_limits<double>::min() is the smallest
  // positive normal value.
  EXPECT_EQ(bounds.dMin, -std::numeric_limits<double>::max());
  EXPECT_EQ(bounds.bUseMax, 0);
  EXPECT_EQ(bounds.bUseMin, 0);
}

TEST(RunContextTest, RollingCountOnlyInAFullCall) {
  int rollCount = 5;
  RunContext context;
  InitRunContextBasic(context, nullptr, nullptr, nullptr, nullptr, &rollCount);
  // The count of 5 is bound but ignored until the full-call flag is set.
  EXPECT_EQ(GetRollingCount(context), 0) << "a context not made by a full entry point";
  context.bFullCall = 1;
  EXPECT_EQ(GetRollingCount(context), 5);
  // Even in a full call, a null count pointer means zero rolling origins.
  context.pRollCount = nullptr;
  EXPECT_EQ(GetRollingCount(context), 0);
}

TEST(RunContextTest, RebindAndDetachTouchOnlyTheFiveRecords) {
  int rollCount = 2;
  ForecastBounds bounds = UnboundedForecastBounds();
  auto* stats = reinterpret_cast<stdstat*>(0x20);
  auto* settings = reinterpret_cast<settingsex*>(0x30);
  RunContext context;
  InitRunContextBasic(context, nullptr, stats, settings, nullptr, nullptr);

  auto* series = reinterpret_cast<tseries*>(0x10);
  RebindRunRecords(context, series, nullptr, &rollCount, nullptr, &bounds);
  EXPECT_EQ(context.pSeries, series);
  EXPECT_EQ(context.pRollCount, &rollCount);
  EXPECT_EQ(context.pBounds, &bounds);

  // Drops what the rebind stored; the statistics and settings from the initialiser must remain.
  DetachRunRecords(context);
  EXPECT_EQ(context.pSeries, nullptr);
  EXPECT_EQ(context.pRollCount, nullptr);
  EXPECT_EQ(context.pBounds, nullptr);
  EXPECT_EQ(context.pStdStat, stats);
  EXPECT_EQ(context.pSettings, settings);
}

TEST(StatErrorTest, ExportsActOnTheSharedContext) {
  // The shared status outlives a single test, so an earlier code on this thread has to go first.
  ClearStatError();
  EXPECT_EQ(GetStatError(), VNT_OK);
  EXPECT_EQ(SetStatError(VNT_SINGULAR_MATRIX), VNT_SINGULAR_MATRIX);
  EXPECT_EQ(GetStatus(SharedRunContext()), VNT_SINGULAR_MATRIX);
  EXPECT_EQ(ClearStatError(), VNT_SINGULAR_MATRIX);
  EXPECT_EQ(GetStatError(), VNT_OK);
  EXPECT_EQ(GetMajor(), 7);
  EXPECT_EQ(GetMinor(), 0);
}

TEST(StatErrorTest, EachThreadSeesOnlyItsOwnFlag) {
  // Two threads interleave clear-set-read sequences many times; a shared flag would let
  // one thread read the other's code.
  constexpr int kRounds = 20000;
  auto worker = [](int code, int& mismatches) {
    for (int i = 0; i < kRounds; ++i) {
      ClearStatError();
      SetStatError(code);
      if (GetStatError() != code) ++mismatches;
      if (ClearStatError() != code) ++mismatches;
      if (GetStatError() != VNT_OK) ++mismatches;
    }
  };
  // One counter per thread, read only after both joins, so the counting itself needs no lock.
  int mismatchesA = 0;
  int mismatchesB = 0;
  // The two codes must differ, or a mixed-up read would go unnoticed. std::ref is needed because
  // std::thread copies its arguments.
  std::thread a(worker, VNT_SINGULAR_MATRIX, std::ref(mismatchesA));
  std::thread b(worker, VNT_NOT_POSITIVE_DEFINITE, std::ref(mismatchesB));
  a.join();
  b.join();
  EXPECT_EQ(mismatchesA, 0);
  EXPECT_EQ(mismatchesB, 0);
}

TEST(StatErrorTest, NewThreadStartsAtSuccess) {
  // Leaves a failure on this thread, which the new thread would see if the status were shared or
  // inherited.
  SetStatError(VNT_NUMERIC_FAILURE);
  int seen = 0;
  std::thread([&seen] { seen = GetStatError(); }).join();
  EXPECT_EQ(seen, VNT_OK);
  // Removes the failure so that later tests on this thread do not find it.
  ClearStatError();
}

} // namespace
} // namespace vantrel
