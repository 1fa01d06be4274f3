#pragma once

// The types of the forecast run over a collection (CItemHierarchy::ForecastItems).
//
// A run forecasts the items that need it through a per-item forecaster: the item's own
// forecast driver unless another one (a test's fake) is injected. Items that must not run
// beside others (dynamic regression, groups that give INDEXES, every item when
// multi-threading is off) form the serial list and run first
// on the calling thread; the rest is split into short blocks of consecutive items that n
// threads, the calling thread one of them, take in turn as each ends its block. Items cost
// very different times (an expert selection that trains boosters against a moving average),
// and a thread can run slower than the others, so fixed shares of the list would leave most
// threads idle while the slowest share ends.
//
// Threads: the forecaster is called for different items on different threads at once; it
// may touch only the item it is given and read-only shared data. Progress and cancelling go
// through a platform::ProgressSink (atomic counter and cancel flag, no lock per item). Only
// the calling thread calls the pump, both while it forecasts its own items and while it
// waits for the workers, so a user interface can show progress and cancel during the whole
// run without any window on a worker thread. Messages of the run are collected per list and
// handed to the document after every thread has ended, in the list's order.

#include <functional>
#include <string>
#include <vector>

#include "platform/strings/string_ids.h"

namespace vantrel {

class CItem;

// What the forecaster is told about one item.
struct ItemForecastCall {
  int itemIndex = -1;
  int startPeriod = 0;            // CItemHierarchy::GetStartPeriod of the item
  int holdout = 0;                // the project's holdout
  CItem* indexesSource = nullptr; // the group giving seasonal indexes (read only), or null
  int threadCount = 1;            // threads of the phase the item runs in
  // Booster threads for a machine-learning fit: 1 in a phase of several threads, so n
  // threads never start n x cores booster threads; 0 lets the driver choose.
  int boosterThreads = 0;
};

// Forecasts one item and returns the driver's status. Tests pass fakes; an empty forecaster
// stands for the item's driver (ItemDriverForecaster).
using ItemForecaster = std::function<int(CItem& item, const ItemForecastCall& call)>;

// The forecaster a run uses when none is injected: the item's own forecast driver,
// item.RunForecast(call.itemIndex, call.startPeriod, call.holdout, true, call.indexesSource).
ItemForecaster ItemDriverForecaster();

// Run modes above this forecast every selected item; at or below it only pending items.
inline constexpr int kRunModePendingOnly = 2;

struct ForecastRunRequest {
  int runMode = 0;
  bool forecastGroups = true;
  bool forecastEndItems = true;
  // The hardware threads to plan with; 0 asks the platform (which may answer 0: one).
  unsigned hardwareThreads = 0;
};

// One block [begin, end) of consecutive positions of the parallel list.
struct ForecastBlock {
  int begin = 0;
  int end = 0;
  bool operator==(const ForecastBlock&) const = default;
};

// n = min(floor(historyPeriods x items / 1000) + 1, hardware threads), at least 1; a
// hardware count of 0 counts as 1.
int ForecastThreadCount(int items, int historyPeriods, unsigned hardwareThreads);
// The blocks the threads take, in order: b = floor(items / (8 n)) positions each, held
// between 1 and 64, until fewer than 2 n b positions are left; from there each block takes
// floor(left / (2 n)) positions, at least 1. Eight blocks a thread or more and at most 64
// items a block keep the threads' ends close together, and the shrinking blocks at the end
// keep a thread from taking a long block just before the others run out; taking a block
// costs one atomic step.
std::vector<ForecastBlock> SplitForecastBlocks(int items, int threads);
// Progress granularity for a range: 1 below 10, 5 below 100, 10 below 1000, 20 below
// 10000, else 100.
int ProgressGranularity(int range);

// String ids of the run.
// The item driver's INDEXES message (group name): the run gives it once per group.
inline constexpr int kMsgGroupIndexesIgnored = 2514;
inline constexpr int kMsgHelperNotFound = platform::kIdsHelperNotFound;     // helper name
inline constexpr int kStrForecastingItems = platform::kIdsForecastingItems; // followed by " n/total "

} // namespace vantrel
