#include "engine/models/smoothing/smoothing_events.h"

#include <algorithm>
#include <map>

#include "engine/records/array_copy.h"

namespace vantrel {

void BuildEventCodeIndex(smstate& state, int ppc, const double* events, int count, std::vector<double>& codes,
                         bool callerArrays, int available) {
  const bool withEvents = events != nullptr && count > 0;
  const int readable = available < 0 ? count : std::min(available, count);
  const auto eventAt = [&](int i) { return i < readable ? events[i] : 0.0; };
  std::map<double, int> indexOfCode{{0.0, 0}};
  codes.assign(1, 0.0);
  if (withEvents) {
    for (int i = 0; i < readable; ++i) {
      if (indexOfCode.emplace(events[i], static_cast<int>(codes.size())).second) codes.push_back(events[i]);
    }
  }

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

void InitStateWithoutEvents(smstate& state, int ppc, bool callerArrays) {
  std::vector<double> codes;
  BuildEventCodeIndex(state, ppc, nullptr, 0, codes, callerArrays);
}

} // namespace vantrel
