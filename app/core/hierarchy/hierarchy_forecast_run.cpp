// The forecast run over a collection: selection and classification of the items, the serial
// list on the calling thread, the parallel list's blocks taken by the run's threads,
// progress, cancelling and the run's own messages.
//
// Why the run looks as it does:
// - The serial list ends before any worker starts, so groups giving INDEXES and dynamic
//   regression never run beside the parallel items.
// - Machine learning that still has to train runs in the parallel list like any other
//   item: each item trains its own booster on one booster thread (ItemForecastCall::
//   boosterThreads), the library keeps no state shared between boosters, and a serial run
//   trains with the same single booster thread by default (MLMaxThreads 0), so the
//   forecasts do not depend on the thread count. Training is what costs most in a run, so
//   keeping it on the calling thread would leave the other cores idle for most of it.
// - The cancel flag and the progress counter are atomics: a worker polls the flag before
//   each item and counts each item without taking a lock.
// - Workers never talk to the document: their messages are kept per block and added after
//   the join, in list order, so the message list reads the same for any thread count.
// - The calling thread keeps pumping the progress while it waits for the workers, so a
//   cancel reaches the parallel phase too.

#include "app/core/hierarchy/hierarchy_forecast_run.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/items/model.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/string_helpers.h"
#include "platform/strings/string_table.h"
#include "platform/system/worker_threads.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/progress_sink.h"

namespace vantrel {

int ForecastThreadCount(int items, int historyPeriods, unsigned hardwareThreads) {
  const long long work = static_cast<long long>(std::max(historyPeriods, 0)) * std::max(items, 0) / 1000;
  const long long hardware = std::max(1U, hardwareThreads);
  return static_cast<int>(std::max(1LL, std::min(work + 1, hardware)));
}

std::vector<ForecastBlock> SplitForecastBlocks(int items, int threads) {
  constexpr int kBlocksPerThread = 8;
  constexpr int kMostItemsPerBlock = 64;
  std::vector<ForecastBlock> blocks;
  if (items <= 0) return blocks;
  const int n = std::max(threads, 1);
  const int size = std::clamp(items / (n * kBlocksPerThread), 1, kMostItemsPerBlock);
  for (int begin = 0; begin < items;) {
    // Once fewer than two full blocks a thread are left, each block takes half a thread's
    // share of what is left: the last blocks are short, so no thread is left with a long
    // block after the others have ended.
    const int length = std::clamp((items - begin) / (2 * n), 1, size);
    blocks.push_back({begin, begin + length});
    begin += length;
  }
  return blocks;
}

int ProgressGranularity(int range) {
  if (range < 10) return 1;
  if (range < 100) return 5;
  if (range < 1000) return 10;
  if (range < 10000) return 20;
  return 100;
}

namespace {

// A group can give seasonal indexes to its members: no outlier logic of its own or the
// project's, a smoothing model (or none and more than 4 history values), and a history that
// is positive over the project span.
bool CanGiveSeasonalIndexes(const CItem& group) {
  if (!group.bDefined || group.line.nKind != kLineGroup || group.GetOutlierMode() != 0) return false;
  const CModel* model = group.line.pModel.get();
  const bool usable =
      model == nullptr ? group.series[kSeriesHistory]->m_nCount > 4 : model->GetType() == kModelExSm;
  return usable && group.IsHistoryPositive();
}

// The status text: the progress caption, then " done/total ".
std::string ProgressText(int done, int total) {
  return platform::GetResourceString(kStrForecastingItems) + " " + std::to_string(done) + "/" +
         std::to_string(total) + " ";
}

std::string FormatMessage(int id, const std::string& argument) {
  const std::string format = platform::GetResourceString(id);
  if (format.find("%s") == std::string::npos) return format.empty() ? argument : format + " " + argument;
  return app::ReplaceFirst(format, "%s", argument);
}

} // namespace

// Shared by every list of one run.
struct CItemHierarchy::ForecastRunState {
  platform::ProgressSink& sink;
  const std::function<void(const std::string&)>& pump;
  const ItemForecaster& forecaster;
  int holdout = 0;
  int granularity = 100;
  // The items the reporting lists (the calling thread's) have handed to the forecaster in
  // this phase: the progress is reported every `step` of them, across the lists.
  int reportedItems = 0;
  bool canUseGroupIndexes = false;
  bool outlierLogicOff = false;
  bool debugMode = false;
};

// What one list leaves behind: its messages and its last driver result.
struct CItemHierarchy::ForecastListOutcome {
  // One message of the list: its text, item index, and the group when it is the INDEXES
  // message (a member type, so the header's class has no field of a type of this source's
  // anonymous namespace).
  struct RunMessage {
    std::string text;
    int itemIndex = -1;
    int indexesGroup = -1;
  };
  std::vector<RunMessage> messages;
  std::set<int> reportedGroups;
  std::map<std::string, bool> helperFound;
  int lastResult = 0;
};

ItemForecaster ItemDriverForecaster() {
  return [](CItem& item, const ItemForecastCall& call) {
    return item.RunForecast(call.itemIndex, call.startPeriod, call.holdout, true, call.indexesSource);
  };
}

void CItemHierarchy::PrepareForecastSeries(int forecastMode) {
  if (itemContext_ == nullptr) return;
  const int holdout = itemContext_->GetHoldout();
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (!IsForecastableAt(i) || (forecastMode != 3 && !item.bForecastPending)) continue;
    if (item.bHasInactiveDescendant && item.pOptions->SkipDeadSKUs == 0) continue;
    item.ResizeForecastSeries(holdout, true);
  }
}

bool CItemHierarchy::CanUseGroupIndexes() const {
  if (itemContext_ == nullptr) return false;
  const _inivalex& options = itemContext_->GetOptions();
  return options.SkipDeadSKUs != 0 && options.Outliers.Logic == 0 && !HasOutlierLogic();
}

void CItemHierarchy::ClassifyForecastItems(const ForecastRunRequest& request, std::vector<int>& serial,
                                           std::vector<int>& parallel) const {
  const bool multiThread = itemContext_->GetOptions().UseMultiThread != 0;
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!IsForecastableAt(i)) continue;
    const bool wanted = item.line.nKind == kLineGroup ? request.forecastGroups : request.forecastEndItems;
    if (!wanted || (request.runMode <= kRunModePendingOnly && !item.bForecastPending)) continue;
    const bool alone =
        item.line.options.GetModelType() == kModelDynRegr || !multiThread || item.line.bIndexes != 0;
    (alone ? serial : parallel).push_back(i);
  }
}

bool CItemHierarchy::ForecastItems(const ForecastRunRequest& request, const ItemForecaster& forecaster,
                                   platform::ProgressSink* sink,
                                   const std::function<void(const std::string&)>& pump) {
  platform::ProgressSink ownSink;
  platform::ProgressSink& progress = sink != nullptr ? *sink : ownSink;
  progressCount_.store(0);
  std::vector<int> serial;
  std::vector<int> parallel;
  if (itemContext_ != nullptr) ClassifyForecastItems(request, serial, parallel);
  const int total = static_cast<int>(serial.size() + parallel.size());
  progressTotal_.store(total);
  progress.Start(total); // also clears the cancel flag

  const _inivalex* options = itemContext_ != nullptr ? &itemContext_->GetOptions() : nullptr;
  const ItemForecaster driver = forecaster ? ItemForecaster{} : ItemDriverForecaster();
  ForecastRunState state{progress, pump, forecaster ? forecaster : driver};
  if (options != nullptr) {
    state.holdout = itemContext_->GetHoldout();
    state.canUseGroupIndexes = CanUseGroupIndexes();
    state.outlierLogicOff = options->Outliers.Logic == 0;
    state.debugMode = itemContext_->IsDebugMode();
  }
  state.granularity = ProgressGranularity(total);

  std::vector<ForecastListOutcome> outcomes(1);
  if (!serial.empty()) ForecastItemList(serial, request, true, 1, state, outcomes[0]);

  if (!parallel.empty()) ForecastParallelList(parallel, request, state, outcomes);

  // The INDEXES message names a group once per run, whichever lists met the group.
  if (document_ != nullptr) {
    std::set<int> reported;
    for (const ForecastListOutcome& outcome : outcomes) {
      for (const ForecastListOutcome::RunMessage& message : outcome.messages) {
        if (message.indexesGroup >= 0 && !reported.insert(message.indexesGroup).second) continue;
        document_->AddMessage(message.text, message.itemIndex);
      }
    }
  }
  return progress.IsCancelled();
}

// The parallel list in blocks that the run's n threads take in turn: n - 1 workers and this
// thread, which reports the progress of the items it forecasts and, once no block is left,
// keeps pumping the progress until every worker has ended. Each block keeps its own
// outcome, so the messages come out in the list's order whichever thread took a block.
// Whatever goes wrong (an exception in any block, in the pump) cancels the others and is
// raised after all of them have ended.
void CItemHierarchy::ForecastParallelList(const std::vector<int>& parallel, const ForecastRunRequest& request,
                                          ForecastRunState& state,
                                          std::vector<ForecastListOutcome>& outcomes) {
  const unsigned hardware =
      request.hardwareThreads != 0 ? request.hardwareThreads : platform::WorkerThreadCount();
  const int history = itemContext_->GetLastHistoricPeriod() - itemContext_->GetFirstHistoricPeriod() + 1;
  const int m = static_cast<int>(parallel.size());
  const int n = std::min(ForecastThreadCount(m, history, hardware), m);
  std::vector<std::vector<int>> lists;
  for (const ForecastBlock& block : SplitForecastBlocks(m, n)) {
    lists.emplace_back(parallel.begin() + block.begin, parallel.begin() + block.end);
  }
  const std::size_t first = outcomes.size();
  outcomes.resize(first + lists.size());
  state.reportedItems = 0;
  const auto cancelling = [&state](const std::function<void()>& work) {
    try {
      work();
    } catch (...) {
      state.sink.RequestCancel();
      throw;
    }
  };
  const auto runBlock = [&](std::size_t j, bool onCallingThread) {
    // Only the blocks this thread takes report the progress.
    cancelling([&] { ForecastItemList(lists[j], request, onCallingThread, n, state, outcomes[first + j]); });
  };
  const auto pump = [&] {
    cancelling([&] { state.pump(ProgressText(GetProgressCount(), GetProgressTotal())); });
  };
  platform::RunTakenBlocks(lists.size(), static_cast<unsigned>(n), runBlock,
                           state.pump ? std::function<void()>(pump) : std::function<void()>());
}

void CItemHierarchy::ForecastItemList(const std::vector<int>& list, const ForecastRunRequest& request,
                                      bool report, int threadCount, ForecastRunState& state,
                                      ForecastListOutcome& outcome) {
  const int step = std::max(1, state.granularity / threadCount);
  for (const int index : list) {
    CItem& item = At(index);
    if (!IsForecastableAt(index)) continue;
    if (item.line.nKind == kLineGroup) {
      if (!request.forecastGroups) continue;
      if (item.bHasInactiveDescendant && item.pOptions->SkipDeadSKUs == 0) continue;
    } else if (!request.forecastEndItems) {
      continue;
    }
    if (state.sink.IsCancelled()) break;
    if (request.runMode <= kRunModePendingOnly && !item.bForecastPending) continue;

    ItemForecastCall call;
    call.itemIndex = index;
    call.indexesSource = FindIndexesSource(index, state, outcome);
    if (state.debugMode) CheckHelperReferences(index, outcome);

    // Every s items the reporting thread hands on; the pump runs before the item is counted,
    // so a cancel it brings leaves the item uncounted and still pending.
    if (report && state.pump && (state.reportedItems + 1) % step == 0) {
      state.pump(ProgressText(GetProgressCount() + 1, GetProgressTotal()));
      if (state.sink.IsCancelled()) break;
    }
    if (report) ++state.reportedItems;
    progressCount_.fetch_add(1, std::memory_order_relaxed);
    state.sink.Advance(1);

    call.startPeriod = GetStartPeriod(index);
    call.holdout = state.holdout;
    call.threadCount = threadCount;
    call.boosterThreads = threadCount > 1 ? 1 : 0;
    if (call.boosterThreads > 0) item.mlSpace.nThreads = call.boosterThreads;
    outcome.lastResult = state.forecaster(item, call);
    ReleaseMachLearnWorkspace(item);
  }
}

CItem* CItemHierarchy::FindIndexesSource(int index, ForecastRunState& state, ForecastListOutcome& outcome) {
  const CItem& item = At(index);
  if (!item.bDefined || !IsValidIndex(item.nParent)) return nullptr;
  const int parent = item.nParent;
  const int sourceIndex = At(parent).line.bIndexes != 0 ? parent : FindIndexesAncestor(index);
  if (!IsValidIndex(sourceIndex)) return nullptr;
  CItem& source = At(sourceIndex);
  if (state.outlierLogicOff && IsActiveGroup(sourceIndex) && source.line.pModel != nullptr &&
      source.HasSeasonalExSmModel() && CanGiveSeasonalIndexes(source) && state.canUseGroupIndexes) {
    return &source;
  }
  if (outcome.reportedGroups.insert(sourceIndex).second) {
    outcome.messages.push_back(
        {FormatMessage(kMsgGroupIndexesIgnored, source.line.szName), sourceIndex, sourceIndex});
  }
  return nullptr;
}

// Diagnostic mode: names of helper series the item refers to (event schedule, weights,
// analogy) that the document does not have. Each name is looked up once per list.
void CItemHierarchy::CheckHelperReferences(int index, ForecastListOutcome& outcome) {
  const optionsex& options = At(index).line.options;
  const std::string* names[] = {options.bEvents != 0 ? &options.szEvents.str() : nullptr,
                                options.bWeights != 0 ? &options.szWeights.str() : nullptr,
                                options.bAnalog != 0 ? &options.szAnalog.str() : nullptr};
  for (const std::string* name : names) {
    if (name == nullptr || name->empty()) continue;
    const std::string key = platform::ToUpperText(*name);
    auto found = outcome.helperFound.find(key);
    if (found == outcome.helperFound.end()) {
      found = outcome.helperFound.emplace(key, itemContext_->FindHelperItem(key) != nullptr).first;
    }
    if (!found->second) outcome.messages.push_back({FormatMessage(kMsgHelperNotFound, key), index, -1});
  }
}

} // namespace vantrel
