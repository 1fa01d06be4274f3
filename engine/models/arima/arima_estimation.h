// Estimation of a Box-Jenkins model's coefficients by Marquardt's nonlinear least squares on
// the back-forecast sum of squares, their standard errors, pruning of negligible
// coefficients and the constant implied by the series mean.
#pragma once

#include "vantrel/model_records.h"

namespace vantrel {

struct RunContext;

// The largest number of Marquardt iterations and of damped tries within one iteration.
inline constexpr int kMarquardtIterations = 10;
inline constexpr int kMarquardtTries = 5;
// Coefficients of smaller magnitude are dropped after estimation.
inline constexpr double kPruneThreshold = 0.001;

// Estimates the model on w[start .. end-1] (w copied into scratch, at least end values,
// first). With parameters to estimate it runs EstimateArima and prunes; without any it sets
// the constant to the mean (0 for a differenced series without constant) and copies the
// series into predictions. Returns 0, or 1 when the estimation failed (status set).
int FitArimaParameters(RunContext& context, const double* w, int start, int end, boxj& model,
                       double* predictions, int s, double* scratch, double mean, double tolParam,
                       double tolSS);

// Marquardt iterations (at most 10) from the model's current coefficients; on return the
// model holds the estimates and their standard errors and predictions[start .. end-1] the
// one-step predictions. Starting AR (MA) polynomials outside the stationary (invertible)
// region raise VNT_AR_NOT_STATIONARY (VNT_MA_NOT_INVERTIBLE) and the estimation goes on. Returns 0; 1 when
// working memory cannot be had (VNT_OUT_OF_MEMORY) or a sum of squares failed (its status stays).
int EstimateArima(RunContext& context, const double* w, boxj& model, int start, int end, double* predictions,
                  int s, double tolParam, double tolSS);

// Standard errors sqrt(sigma2 * inverseDiagonal[i]) in the parameter order (a, b, sa, sb,
// then econstant when bConst is set).
void SetArimaStandardErrors(const double* inverseDiagonal, boxj& model, double sigma2);

// Coefficients below 0.001 in magnitude become 0; each order drops while its last
// coefficient is 0.
void PruneArimaCoefficients(boxj& model);

// The constant from the mean of the prepared series: mean (1 - sum a)(1 - sum sa) when the
// series is not differenced or the constant is estimated, else 0.
void SetConstantFromMean(boxj& model, double mean);

} // namespace vantrel
