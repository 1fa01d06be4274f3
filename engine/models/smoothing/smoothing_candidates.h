// The candidate forms of the automatic smoothing search and the grid search over them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/models/smoothing/smoothing_fit.h"
#include "engine/models/smoothing/smoothing_model.h"
#include "engine/transform_spec.h"

namespace vantrel {

// One candidate: a form (weights unset) and whether the level weight is held constant.
struct SmoothingCandidate {
  exsm model;
  uint8_t constLevel = 0;
};

// What the candidate list depends on besides the settings of the run context.
struct SmoothingCandidateInputs {
  double power = 1.0;    // Box-Cox power of the fit
  int n = 0;             // fitting length
  int ppc = 1;           // periods per cycle
  bool positive = false; // the history is all positive
  bool trendUndeterminable = false;
  bool seasonalityUndeterminable = false;
  bool events = false;        // an event array is given
  bool tryConstLevel = false; // also try the constant-level twin of N-A
};

// The candidates in search order: seasonal forms outer, trend forms inner, from the letters
// of the run's szExsm and the data (see the .cpp for the rules). Returns their number.
int BuildSmoothingCandidates(const RunContext& context, const SmoothingCandidateInputs& inputs,
                             std::vector<SmoothingCandidate>& candidates);

// Fits every candidate (a multiplicative form as additive on a history that is not all
// positive, and refitted as additive when its indices leave 0.2 .. 5) and keeps the one with
// the smallest penalised mean square in `best` (the earlier one on ties), its constant-level
// mark in `constLevel`. The winner is refitted once more; that refit is kept unless its SSE
// exceeds twice the SSE found in the search. Returns 0 when the status is VNT_OK at the end.
int SearchSmoothingGrid(RunContext& context, const SmoothingFitInputs& inputs,
                        const std::vector<SmoothingCandidate>& candidates, exsm& best, uint8_t& constLevel);

// 1 (additive) when the power is not 1 or history[start .. len-1] is not all positive, else
// 2 (multiplicative).
int ChooseSeasonalForm(double power, const double* history, int start, int len);

} // namespace vantrel
