// The forecast run: thread count and blocks, which items run alone on the calling thread,
// how the threads take the items, run modes, the INDEXES message, cancelling in both
// phases, and that a run on several threads gives what a run on one gives.

#include "app/core/hierarchy/hierarchy_forecast_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/core/items/item_machine_learning.h"
#include "app/core/series/variable.h"
#include "platform/ui_services/progress_sink.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct ThreadCountCase {
  int items;
  int historyPeriods;
  unsigned hardware;
  int threads;
  std::vector<ForecastBlock> blocks;
};

// Hand-worked from n = min(floor(periods x items / 1000) + 1, hardware) and blocks of
// b = floor(m / 8n) items held between 1 and 64, then, once fewer than 2nb items are left,
// of floor(left / 2n) items, at least one.
TEST(ForecastBlocks, FollowTheWorkloadAndTheHardware) {
  const ThreadCountCase cases[] = {
      {3, 1000, 8, 4, {{0, 1}, {1, 2}, {2, 3}}}, // x = 3: four threads, a block an item
      {7, 1000, 0, 1, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}}, // no hardware count
      // x = 1, b = floor(40 / 16) = 2 while 8 or more are left, then one item a block.
      {40, 30, 8, 2, {{0, 2},   {2, 4},   {4, 6},   {6, 8},   {8, 10},  {10, 12}, {12, 14}, {14, 16},
                      {16, 18}, {18, 20}, {20, 22}, {22, 24}, {24, 26}, {26, 28}, {28, 30}, {30, 32},
                      {32, 34}, {34, 35}, {35, 36}, {36, 37}, {37, 38}, {38, 39}, {39, 40}}},
      // 9 are left at 26: the last block of two.
      {35, 30, 8, 2, {{0, 2},   {2, 4},   {4, 6},   {6, 8},   {8, 10},  {10, 12}, {12, 14},
                      {14, 16}, {16, 18}, {18, 20}, {20, 22}, {22, 24}, {24, 26}, {26, 28},
                      {28, 29}, {29, 30}, {30, 31}, {31, 32}, {32, 33}, {33, 34}, {34, 35}}},
      {0, 120, 8, 1, {}},
  };
  for (const ThreadCountCase& c : cases) {
    const int n = ForecastThreadCount(c.items, c.historyPeriods, c.hardware);
    EXPECT_EQ(n, c.threads) << c.items << " items";
    EXPECT_THAT(SplitForecastBlocks(c.items, n), ElementsAreArray(c.blocks))
        << c.items << " items, " << c.historyPeriods << " periods, " << c.hardware << " threads";
  }
  EXPECT_EQ(ForecastThreadCount(1, 1, 0), 1);
  EXPECT_EQ(ForecastThreadCount(1000, 1000, 0), 1);
  EXPECT_EQ(ForecastThreadCount(5, 100000, 64), 64) << "the run itself never starts more threads than items";
}

// Large lists on 8 threads: 1,000 items go in blocks of b = floor(1000 / 64) = 15 while 240
// or more are left (51 blocks, to 765), then of floor(left / 16); the blocks of 100,000 items
// stop at 64 and shrink once fewer than 1,024 are left. Both end in blocks of one item, and
// the blocks cover the list in order, none longer than the one before.
TEST(ForecastBlocks, StayShortOnLargeListsAndShrinkAtTheirEnd) {
  const std::vector<ForecastBlock> thousand = SplitForecastBlocks(1000, 8);
  ASSERT_GT(thousand.size(), 52U);
  EXPECT_EQ(thousand.front(), (ForecastBlock{0, 15}));
  EXPECT_EQ(thousand[50], (ForecastBlock{750, 765}));
  EXPECT_EQ(thousand[51], (ForecastBlock{765, 779})); // 235 left: 14
  EXPECT_EQ(thousand.back(), (ForecastBlock{999, 1000}));
  const std::vector<ForecastBlock> large = SplitForecastBlocks(100000, 8);
  ASSERT_GT(large.size(), 1548U);
  EXPECT_EQ(large[1], (ForecastBlock{64, 128}));
  EXPECT_EQ(large[1546], (ForecastBlock{98944, 99008})); // 1,056 left: still 64
  EXPECT_EQ(large[1547], (ForecastBlock{99008, 99070})); // 992 left: 62
  EXPECT_EQ(large.back(), (ForecastBlock{99999, 100000}));
  for (const std::vector<ForecastBlock>* blocks : {&thousand, &large}) {
    int expectedBegin = 0;
    int longest = blocks->front().end - blocks->front().begin;
    for (const ForecastBlock& block : *blocks) {
      ASSERT_EQ(block.begin, expectedBegin);
      ASSERT_LE(block.end - block.begin, longest);
      longest = block.end - block.begin;
      expectedBegin = block.end;
    }
  }
}

TEST(ForecastChunks, ProgressGranularityByRange) {
  const std::pair<int, int> cases[] = {{0, 1},    {9, 1},     {10, 5},    {99, 5},     {100, 10},
                                       {999, 10}, {1000, 20}, {9999, 20}, {10000, 100}};
  for (const auto& [range, granularity] : cases) EXPECT_EQ(ProgressGranularity(range), granularity) << range;
}

// One call of the fake forecaster.
struct Call {
  int index;
  std::thread::id thread;
  ItemForecastCall call;
};

class ForecastRunTest : public HierarchyTest {
 protected:
  ForecastRunTest() { doc.options.UseMultiThread = 1; }

  // A forecaster that records each call and, like the driver, clears the pending flag.
  ItemForecaster Recorder(std::function<void(CItem&, const ItemForecastCall&)> extra = {}) {
    return [this, extra](CItem& item, const ItemForecastCall& call) {
      if (extra) extra(item, call);
      item.bForecastPending = false;
      const std::lock_guard lock(mutex);
      calls.push_back({call.itemIndex, std::this_thread::get_id(), call});
      return 2048;
    };
  }

  std::vector<int> CalledIndexes() const {
    std::vector<int> indexes;
    for (const Call& c : calls) indexes.push_back(c.index);
    return indexes;
  }

  void BuildEndItems(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("I" + std::to_string(i));
    for (const std::string& name : names) {
      CItem& item = hierarchy.AppendLine(name);
      item.nY1 = 2015;
      item.nP1 = 1;
      item.nPpy = 12;
      item.nPpc = 12;
    }
    ASSERT_EQ(hierarchy.LinkGroupParents(), 0);
    hierarchy.RebuildChildLists();
  }

  std::mutex mutex;
  std::vector<Call> calls;
};

// Script: G(0) A(1) B(2) C(3) _END(4) D(5) E(6). G carries INDEXES, B is untrained
// machine learning, C trained machine learning, D dynamic regression, E expert selection.
class ForecastClassificationTest : public ForecastRunTest {
 protected:
  void SetUp() override {
    Build({"_GROUP=G", "A", "B", "C", "_END", "D", "E"});
    Item(0).line.bIndexes = 1;
    Item(2).line.options.bMachLearn = 1;
    Item(3).line.options.bMachLearn = 1;
    Item(3).mlSet = std::make_unique<MACHLEARNSET>();
    Item(3).mlSet->bModelValid = 1;
    Item(5).line.options.bDynRegr = 1;
  }
};

// Machine learning, trained or not, and expert selection that may end with it train their
// own boosters on one booster thread each: they run in the parallel list.
TEST_F(ForecastClassificationTest, SerialListRunsFirstInScriptOrder) {
  for (const int tryMachineLearning : {0, 1}) {
    SCOPED_TRACE(tryMachineLearning);
    doc.options.ExpTryMachLearn = tryMachineLearning;
    calls.clear();
    ForecastRunRequest request{3, true, true, 1};
    EXPECT_FALSE(hierarchy.ForecastItems(request, Recorder()));
    // Serial: G (INDEXES), D (dynamic regression); then A, B, C, E in parallel.
    EXPECT_THAT(CalledIndexes(), ElementsAre(0, 5, 1, 2, 3, 6));
    EXPECT_EQ(hierarchy.GetProgressTotal(), 6);
    EXPECT_EQ(hierarchy.GetProgressCount(), 6);
  }
}

TEST_F(ForecastClassificationTest, WithoutMultiThreadingEverythingIsSerial) {
  doc.options.UseMultiThread = 0;
  ForecastRunRequest request{3, true, true, 8};
  hierarchy.ForecastItems(request, Recorder());
  EXPECT_THAT(CalledIndexes(), ElementsAre(0, 1, 2, 3, 5, 6));
  for (const Call& c : calls) {
    EXPECT_EQ(c.thread, std::this_thread::get_id());
    EXPECT_EQ(c.call.threadCount, 1);
    EXPECT_EQ(c.call.boosterThreads, 0) << "a serial run leaves the booster threads to the driver";
  }
}

struct RunModeCase {
  const char* name;
  int runMode;
  bool groups;
  bool endItems;
  std::vector<int> called;
};

class ForecastRunModeTest : public ForecastRunTest, public ::testing::WithParamInterface<RunModeCase> {};

TEST_P(ForecastRunModeTest, SelectsByModeAndKind) {
  doc.options.UseMultiThread = 0;
  Build({"_GROUP=G", "A", "B", "_END", "C"});
  Item(2).bForecastPending = false; // B is up to date
  const RunModeCase& c = GetParam();
  hierarchy.ForecastItems({c.runMode, c.groups, c.endItems, 1}, Recorder());
  EXPECT_EQ(CalledIndexes(), c.called);
  EXPECT_EQ(hierarchy.GetProgressTotal(), static_cast<int>(c.called.size()));
}

INSTANTIATE_TEST_SUITE_P(Modes, ForecastRunModeTest,
                         ::testing::Values(RunModeCase{"PendingOnly", 2, true, true, {0, 1, 4}},
                                           RunModeCase{"Everything", 3, true, true, {0, 1, 2, 4}},
                                           RunModeCase{"GroupsOnly", 3, true, false, {0}},
                                           RunModeCase{"EndItemsOnly", 0, false, true, {1, 4}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ForecastRunTest, EmptyCollectionStartsNothing) {
  platform::ProgressSink sink;
  sink.RequestCancel(); // left over from an earlier run
  EXPECT_FALSE(hierarchy.ForecastItems({3, true, true, 8}, Recorder(), &sink));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(sink.Range(), 0);
}

// The first item does not end before every other item has: with shares of the list fixed
// in advance its thread would hold the items after it and the run would never end. Taken
// in turn, the other thread forecasts them all.
TEST_F(ForecastRunTest, AThreadHeldByOneItemLeavesTheRestToTheOthers) {
  doc.firstHistoric = Period(2015, 1);
  doc.lastHistoric = Period(2024, 12); // 120 history periods: x = floor(1.2) = 1, n = 2
  BuildEndItems(10);
  std::atomic<int> others{0};
  bool waitedTooLong = false;
  const auto firstWaitsForTheOthers = [&](CItem& item, const ItemForecastCall&) {
    if (item.line.szName != "I0") {
      others.fetch_add(1);
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (others.load() < 9 && !waitedTooLong) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      waitedTooLong = std::chrono::steady_clock::now() > deadline;
    }
  };
  hierarchy.ForecastItems({3, true, true, 8}, Recorder(firstWaitsForTheOthers));
  EXPECT_FALSE(waitedTooLong) << "the items after the first waited for its thread";
  ASSERT_EQ(calls.size(), 10U);
  std::map<int, std::thread::id> threadOf;
  for (const Call& c : calls) {
    threadOf[c.index] = c.thread;
    EXPECT_EQ(c.call.threadCount, 2);
    EXPECT_EQ(c.call.boosterThreads, 1);
    EXPECT_EQ(Item(c.index).mlSpace.nThreads, 1) << "one booster thread per worker";
  }
  for (int i = 2; i < 10; ++i) EXPECT_EQ(threadOf[i], threadOf[1]) << i;
  EXPECT_NE(threadOf[1], threadOf[0]);
  const std::thread::id caller = std::this_thread::get_id();
  EXPECT_TRUE(threadOf[0] == caller || threadOf[1] == caller) << "the calling thread takes items too";
}

TEST_F(ForecastRunTest, IndexesGroupWithoutSeasonalModelIsReportedOncePerRun) {
  doc.options.UseMultiThread = 0;
  Build({"_GROUP=G", "A", "B", "_END", "_GROUP=H", "C", "_END"});
  Item(0).line.bIndexes = 1;
  Item(4).line.bIndexes = 1;
  hierarchy.ForecastItems({3, true, true, 1}, Recorder());
  for (const Call& c : calls) EXPECT_EQ(c.call.indexesSource, nullptr) << c.index;
  ASSERT_EQ(shell.messages.size(), 2U);
  EXPECT_EQ(shell.messages[0].second, 0);
  EXPECT_THAT(shell.messages[0].first, ::testing::HasSubstr("G"));
  EXPECT_EQ(shell.messages[1].second, 4);
}

TEST_F(ForecastRunTest, MissingHelperIsReportedInDiagnosticModeForEveryItem) {
  doc.options.UseMultiThread = 0;
  doc.debugMode = true;
  Build({"A", "B"});
  for (const int i : {0, 1}) {
    Item(i).line.options.bEvents = 1;
    Item(i).line.options.szEvents = "promo";
  }
  hierarchy.ForecastItems({3, true, true, 1}, Recorder());
  ASSERT_EQ(shell.messages.size(), 2U);
  EXPECT_THAT(shell.messages[0].first, ::testing::HasSubstr("PROMO"));
  EXPECT_EQ(shell.messages[1].second, 1);
}

TEST_F(ForecastRunTest, CancelInTheSerialListKeepsTheRestPending) {
  doc.options.UseMultiThread = 0;
  Build({"A", "B", "C", "D"});
  platform::ProgressSink sink;
  const auto cancelAtB = [&sink](CItem& item, const ItemForecastCall&) {
    if (item.line.szName == "B") sink.RequestCancel();
  };
  EXPECT_TRUE(hierarchy.ForecastItems({3, true, true, 1}, Recorder(cancelAtB), &sink));
  EXPECT_THAT(CalledIndexes(), ElementsAre(0, 1));
  EXPECT_TRUE(Item(2).bForecastPending);
  EXPECT_TRUE(Item(3).bForecastPending);
  EXPECT_EQ(hierarchy.GetProgressCount(), 2);
}

// Both threads forecast slowly; the pump, called on the calling thread every second item it
// forecasts, cancels once 12 items are counted. An item is counted as it is handed to the
// forecaster, so after the cancel no thread may start one more (the worker at most one whose
// check of the flag came just before it was set), and the items no thread reached stay
// pending.
TEST_F(ForecastRunTest, ACancelFromThePumpStopsEveryThread) {
  doc.firstHistoric = Period(2015, 1);
  doc.lastHistoric = Period(2024, 12);
  BuildEndItems(40); // x = 4, capped by 2 threads; range 40: granularity 5, step 2
  const std::thread::id caller = std::this_thread::get_id();
  platform::ProgressSink sink;
  std::vector<std::thread::id> pumpThreads;
  int countedAtCancel = -1;
  const auto pump = [&](const std::string&) {
    pumpThreads.push_back(std::this_thread::get_id());
    if (countedAtCancel < 0 && hierarchy.GetProgressCount() >= 12) {
      countedAtCancel = hierarchy.GetProgressCount();
      sink.RequestCancel();
    }
  };
  const auto slow = [](CItem&, const ItemForecastCall&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  EXPECT_TRUE(hierarchy.ForecastItems({3, true, true, 2}, Recorder(slow), &sink, pump));
  ASSERT_FALSE(pumpThreads.empty());
  for (const std::thread::id id : pumpThreads) EXPECT_EQ(id, caller);
  int forecast = 0;
  for (int i = 0; i < 40; ++i) forecast += Item(i).bForecastPending ? 0 : 1;
  ASSERT_GE(countedAtCancel, 12);
  EXPECT_GE(forecast, countedAtCancel);
  EXPECT_LE(forecast, countedAtCancel + 1) << "a thread went on after the cancel";
  EXPECT_LT(forecast, 40);
  EXPECT_EQ(forecast, static_cast<int>(calls.size()));
}

// The failing item is the first the run hands out; the others are slow, so the run would
// take many of them if a failure did not stop the taking.
TEST_F(ForecastRunTest, AFailureStopsTheTakingAndIsRaisedAfterEveryThreadEnded) {
  doc.firstHistoric = Period(2015, 1);
  doc.lastHistoric = Period(2024, 12);
  BuildEndItems(20);
  const auto failAtFirst = [](CItem& item, const ItemForecastCall&) {
    if (item.line.szName == "I0") throw std::runtime_error("driver failed");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  EXPECT_THROW(hierarchy.ForecastItems({3, true, true, 2}, Recorder(failAtFirst)), std::runtime_error);
  const std::size_t afterTheRun = calls.size();
  EXPECT_LT(afterTheRun, 5U) << "the threads went on taking items after the failure";
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls.size(), afterTheRun) << "a thread was still forecasting when the failure was raised";
}

TEST_F(ForecastRunTest, PumpSeesProgressEveryStepOfTheCallingThread) {
  doc.options.UseMultiThread = 0;
  BuildEndItems(25); // range 25: granularity 5
  std::vector<std::string> texts;
  hierarchy.ForecastItems({3, true, true, 1}, Recorder(), nullptr,
                          [&texts](const std::string& text) { texts.push_back(text); });
  ASSERT_EQ(texts.size(), 5U);
  EXPECT_THAT(texts[0], ::testing::EndsWith(" 5/25 "));
  EXPECT_THAT(texts[4], ::testing::EndsWith(" 25/25 "));
}

// A deterministic fake forecast from the item's history and its INDEXES source: a run on
// several threads must leave every item and the message list as a run on one thread does.
TEST_F(ForecastRunTest, ThreadsGiveTheSameResultsAsASerialRun) {
  const auto run = [](bool multiThread) {
    FakeDocument document;
    document.firstHistoric = Period(2015, 1);
    document.lastHistoric = Period(2024, 12);
    document.options.UseMultiThread = multiThread ? 1 : 0;
    FakeHierarchyDocument messages;
    CItemHierarchy items(&document, &messages);
    for (int g = 0; g < 6; ++g) {
      items.AppendGroup("G" + std::to_string(g)).line.bIndexes = g % 2 == 0 ? 1 : 0;
      for (int i = 0; i < 40; ++i) {
        CItem& item = items.AppendLine("I" + std::to_string(g) + "_" + std::to_string(i));
        CVariable& history = *item.series[kSeriesHistory];
        history.EnsureSize(24);
        history.m_nCount = 24;
        for (int k = 0; k < 24; ++k) history.GetData()[k] = (g + 1) * 100.0 + ((i * 7 + k * 3) % 11);
      }
      items.AppendEndMarker();
    }
    EXPECT_EQ(items.LinkGroupParents(), 0);
    items.RebuildChildLists();
    const ItemForecaster forecaster = [](CItem& item, const ItemForecastCall& call) {
      const CVariable& history = *item.series[kSeriesHistory];
      double sum = 0;
      for (int k = 0; k < history.m_nCount; ++k) sum += history.GetData()[k];
      item.nFitLength = history.m_nCount;
      item.strModelDescription = std::to_string(sum / std::max(history.m_nCount, 1)) +
                                 (call.indexesSource != nullptr ? "+" : "") +
                                 std::to_string(call.startPeriod);
      item.bForecastPending = false;
      return 2048;
    };
    items.ForecastItems({3, true, true, 4}, forecaster);
    std::vector<std::string> results;
    for (int i = 0; i < items.Count(); ++i) results.push_back(items.GetItem(i)->strModelDescription);
    return std::make_pair(results, messages.messages);
  };
  const auto serial = run(false);
  const auto threaded = run(true);
  EXPECT_EQ(threaded.first, serial.first);
  EXPECT_EQ(threaded.second, serial.second);
  EXPECT_EQ(serial.second.size(), 3U) << "one INDEXES message per group carrying it";
}

TEST_F(ForecastRunTest, PrepareSizesOnlyItemsThatWillRun) {
  Build({"_GROUP=G", "A", "B", "_END"}, 24);
  Item(2).bForecastPending = false;
  hierarchy.PrepareForecastSeries(0);
  EXPECT_GT(Item(1).nFitLength, 0);
  EXPECT_EQ(Item(2).nFitLength, 0);
  hierarchy.PrepareForecastSeries(3);
  EXPECT_GT(Item(2).nFitLength, 0);
}

// What an engine run leaves in the machine-learning space (trees and split statistics read
// from the booster) is dropped once the item is forecast; the set keeps its fields and its
// model dump, which the project saves and a later run reloads, packed.
TEST_F(ForecastRunTest, ForecastItemsKeepTheModelDumpPackedButNotTheTrees) {
  Build({"_GROUP=G", "A", "B", "_END"}, 24);
  const ItemForecaster forecaster = Recorder([](CItem& item, const ItemForecastCall&) {
    item.mlSet = std::make_unique<MACHLEARNSET>();
    item.mlSpace.pSet = item.mlSet.get();
    item.mlSet->sModelDump = "{\"learner\":{}}";
    item.mlSet->bModelValid = 1;
    item.mlSpace.vecTrees.assign(3, MLTREE{{0, MLTREENODE{}}});
    item.mlSpace.mapFeatures[0].nSplits = 2;
  });
  hierarchy.ForecastItems({3, true, true, 2}, forecaster);
  ASSERT_THAT(CalledIndexes(), ::testing::UnorderedElementsAre(0, 1, 2));
  for (int i = 0; i < 3; ++i) {
    const CItem& item = Item(i);
    ASSERT_NE(item.mlSet, nullptr) << i;
    EXPECT_TRUE(IsModelDumpPacked(*item.mlSet)) << i;
    EXPECT_EQ(ModelDumpText(*item.mlSet), "{\"learner\":{}}") << i;
    EXPECT_EQ(item.mlSet->bModelValid, 1) << i;
    EXPECT_EQ(item.mlSpace.pSet, item.mlSet.get()) << i;
    EXPECT_TRUE(item.mlSpace.vecTrees.empty()) << i;
    EXPECT_EQ(item.mlSpace.vecTrees.capacity(), 0U) << i;
    EXPECT_TRUE(item.mlSpace.mapFeatures.empty()) << i;
    EXPECT_FALSE(item.mlSet->hBooster) << i;
  }
}

} // namespace
} // namespace vantrel::testing_support
