// Depth search with early stopping: one candidate booster per tree depth, trained on the
// history less a holdout and scored on a blend of in-sample and holdout errors.
#pragma once

#include <string>

#include "engine/ml/ml_training.h"

namespace vantrel {

// Searches depth and rounds; leaves bOptimized set, the chosen booster as the warm start
// and the holdout criterion (times 1.1) in the expert record. Returns nDepthUsed.
int SearchMachineLearning(MlRun& run);

// The criterion of one boosting round on a matrix, from the booster's predictions, exactly
// as the library's own round evaluation defines and prints it (which is not thread-safe):
// root mean squared error when rho is 0, else the mean Tweedie negative log-likelihood with
// variance power rho. False when the booster cannot predict the matrix.
bool BoosterCriterion(void* booster, void* matrix, const float* labels, int rows, float rho, float& value);
// A booster's prediction from its raw margin, as the objective transforms it: the identity for
// squared error (rho 0), the single-precision exponential for Tweedie.
float PredictionFromMargin(float margin, float rho);

// The number after the first `marker` of `line`, up to `stop` or the end; converted in the
// C locale (0 when nothing converts).
float ReadEvalNumber(const std::string& line, char marker, char stop);
// The number at the start of [first, last) with '.' as the decimal point; 0 when none.
double ParseNumberC(const char* first, const char* last);

// The Tweedie variance power of the booster for a series with this analysis, as the booster
// parameter text, or null when the booster minimises squared error; and as a number (0 for
// squared error), parsed the way the library parses it.
const char* TweedieVariancePowerText(const _expert& expert);
float TweedieVariancePower(const _expert& expert);

// ExpertAnalyze into the run's expert record (which need not be the context's).
int AnalyzeForMachineLearning(MlRun& run, const double* y, int n, int total, int ppc);

// The expert stage: the machine-learning candidate's holdout criterion for the contest.
// Returns the expert record's iModelFamily.
int TryMachineLearningForExpert(MACHLEARNSPACE& space, RunContext& context, tseries& series, _expert& expert);

} // namespace vantrel
