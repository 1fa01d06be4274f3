// The event-code index of a smoothing fit: every distinct event code of a series gets an
// extended seasonal index, code 0 (no event) index 0 and every other code the next index in
// the order of its first appearance.
#pragma once

#include <vector>

#include "vantrel/series_records.h"

namespace vantrel {

// The seasonal indices a smoothing state holds for a fit over `span` periods (history,
// hold-out and horizon): the cycle's periods, at least 1, and never more than span + 1. A
// longer cycle repeats nowhere in the fit: its seasonal position is the period's own index
// in every formula, exactly as with span + 1 periods, and it leaves the fit no seasonal form
// (the history holds less than one cycle). So no state or loop is sized by a cycle the
// caller may have given far beyond the series.
int SeasonalStateCycle(int periodsPerCycle, int span);

// Sets state.ppc (at least 1), nEvents (count, 0 without events), nXsi and the code index of
// each of the `count` periods in pfEventCodes. `codes` receives the distinct codes in index
// order, 0 first. Only the first `available` event values are read (all `count` when
// negative); later periods count as periods without an event. With callerArrays the state's arrays are the
// caller's, grown first where they are too small for ppc and count (ReserveStateArrays); otherwise they
// are allocated here (pfEventCodes with count + 1 values, null without events) and freed with the record.
void BuildEventCodeIndex(smstate& state, int ppc, const double* events, int count, std::vector<double>& codes,
                         bool callerArrays, int available = -1);

// Makes the state's arrays hold at least ppc seasonal indices (at least 1) and capacity + 1
// values each in xseas, pfEventCodes and fEvents, keeping what they held; nEvents then
// records the capacity. A state records its capacity in nEvents (Alloc sets it).
void ReserveStateArrays(smstate& state, int ppc, int capacity);

// Keeps a seasonal-simplification bucket series in the state: its arrays grow to hold all of
// it, and nEvents records how many values it holds (a fit reads no more than that).
void KeepBucketSeries(smstate& state, const std::vector<double>& series);

// The index without events: nXsi 1 and no code array.
void InitStateWithoutEvents(smstate& state, int ppc, bool callerArrays);

} // namespace vantrel
