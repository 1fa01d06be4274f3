#include "engine/models/smoothing/smoothing_events.h"

#include <algorithm>
#include <map>

#include "engine/records/array_copy.h"

namespace vantrel {
namespace {

// Replaces array by a zeroed one of `size` values that keeps its first `kept` values.
void Regrow(double*& array, std::size_t kept, std::size_t size) {
  double* grown = AllocZeroed<double>(size);
  if (array != nullptr) std::copy(array, array + std::min(kept, size), grown);
  FreeArray(array);
  array = grown;
}

} // namespace

int SeasonalStateCycle(int periodsPerCycle, int span) {
  const long long longest = static_cast<long long>(std::max(span, 0)) + 1;
  return static_cast<int>(std::clamp<long long>(periodsPerCycle, 1, longest));
}

void ReserveStateArrays(smstate& state, int ppc, int capacity) {
  const int periods = std::max(ppc, 1);
  if (state.seas == nullptr || state.ppc < periods) {
    Regrow(state.seas, state.seas != nullptr ? static_cast<std::size_t>(std::max(state.ppc, 0)) : 0,
           static_cast<std::size_t>(periods));
  }
  const int held = std::max(state.nEvents, 0);
  if (held >= capacity && state.xseas != nullptr && state.pfEventCodes != nullptr && state.fEvents != nullptr)
    return;
  const int slots = std::max(capacity, held);
  const auto kept = static_cast<std::size_t>(held) + 1;
  const auto size = static_cast<std::size_t>(slots) + 1;
  Regrow(state.xseas, kept, size);
  Regrow(state.pfEventCodes, kept, size);
  Regrow(state.fEvents, kept, size);
  state.nEvents = slots;
}

void BuildEventCodeIndex(smstate& state, int ppc, const double* events, int count, std::vector<double>& codes,
                         bool callerArrays, int available) {
  const bool withEvents = events != nullptr && count > 0;
  const int readable = withEvents ? (available < 0 ? count : std::min(available, count)) : 0;
  // The events may be the state's own bucket series, which growing the arrays replaces. Copied
  // only when there are some: a range over a null pointer is empty, but an optimised build
  // warns about the null source of the copy.
  std::vector<double> values;
  if (readable > 0) values.assign(events, events + readable);
  const auto eventAt = [&](int i) { return i < readable ? values[static_cast<std::size_t>(i)] : 0.0; };
  std::map<double, int> indexOfCode{{0.0, 0}};
  codes.assign(1, 0.0);
  for (const double code : values) {
    if (indexOfCode.emplace(code, static_cast<int>(codes.size())).second) codes.push_back(code);
  }
  // A caller's state too small for this fit grows: the distinct codes and 0 need up to
  // count + 1 extended indices.
  if (callerArrays) ReserveStateArrays(state, ppc, std::max(count, 0));

  state.ppc = std::max(ppc, 1);
  state.nXsi = static_cast<int>(codes.size());
  state.nEvents = withEvents ? count : 0;
  if (!callerArrays) {
    FreeArray(state.seas);
    FreeArray(state.xseas);
    FreeArray(state.pfEventCodes);
    state.seas = AllocZeroed<double>(static_cast<std::size_t>(state.ppc));
    state.xseas = AllocZeroed<double>(codes.size());
    if (withEvents) state.pfEventCodes = AllocZeroed<double>(static_cast<std::size_t>(count) + 1);
  }
  if (withEvents) {
    for (int i = 0; i < count; ++i) state.pfEventCodes[i] = indexOfCode[eventAt(i)];
  }
}

void KeepBucketSeries(smstate& state, const std::vector<double>& series) {
  ReserveStateArrays(state, state.ppc, static_cast<int>(series.size()));
  std::copy(series.begin(), series.end(), state.fEvents);
  state.nEvents = static_cast<int>(series.size());
}

void InitStateWithoutEvents(smstate& state, int ppc, bool callerArrays) {
  std::vector<double> codes;
  BuildEventCodeIndex(state, ppc, nullptr, 0, codes, callerArrays);
}

} // namespace vantrel
