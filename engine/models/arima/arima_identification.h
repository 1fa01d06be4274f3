// Identification of a seasonal ARIMA model: the Box-Cox power and differencing orders, the
// automatic search of the ARMA orders p, q, sp, sq by canonical correlations and the
// Schwarz criterion, and the starting values of the coefficients.
#pragma once

#include "engine/models/family.h"
#include "engine/transform_spec.h"
#include "vantrel/model_records.h"

namespace vantrel {

struct RunContext;

// Autocovariances are taken at up to this many lags, with at least this many products in the
// sum of the last lag.
inline constexpr int kMaxIdentificationLags = 18;
inline constexpr int kMinLastLagProducts = 8;
// Largest order of each ARMA part the record can hold.
inline constexpr int kMaxArimaOrder = 9;

// With step below 2: p = arOrder, q = maOrder, a[i] = x[i], b[j] = -x[arOrder + j]; with step 2 or more the
// same for sp, sq, sa and sb. Entries beyond the new orders stay.
void StoreArmaCoefficients(const double* x, int arOrder, int maOrder, int step, boxj& model);

// Searches the orders of one part (seasonal or regular) among the candidates that the state
// order D and the part's differencing allow, fitting each to the impulse response
// psi[0 .. psiCount-1] and ranking by the Schwarz criterion of its sum of squares on
// w[start .. end-1]. The winner replaces the record. Returns 0, or 1 with VNT_ARIMA_NO_CRITERION when no
// candidate could be evaluated.
int EvaluateArmaCandidates(RunContext& context, const double* psi, int psiCount, int C, boxj& model, int D,
                           const double* w, int start, int end, int s, bool seasonal);

// The automatic order search on the prepared series w[start .. end-1] (orders and
// coefficients out; d and sd stay). Two passes of seasonal then regular steps (one when
// evaluateOnly). Returns 0, or 1 when a step failed (the status tells).
int SearchArimaOrders(RunContext& context, boxj& model, const double* w, int start, int end, int s,
                      bool evaluateOnly);

// Starting values for the orders in the record from canonical correlations of w[start ..
// end-1] (and of the residuals of the other part). Returns their sum of squares, or -999999
// when a step failed (VNT_TOO_FEW_FOR_DIFFERENCING when the series has fewer lags than the orders).
double InitialArimaEstimates(RunContext& context, const double* w, int start, int end, boxj& model, int s);

// Box-Cox transform of y[0 .. n-1] into w with the power, then the model's differencing.
void PrepareArimaSeries(const double* y, double* w, int n, double power, const boxj& model, int s);

// Working arrays of the identification: the prepared series, the predictions and scratch,
// each at least nLen values.
struct ArimaScratch {
  double* w = nullptr;
  double* predictions = nullptr;
  double* scratch = nullptr;
};

// Relative tolerances of the parameters and of the sum of squares in the estimation.
struct ArimaTolerances {
  double parameters = 0.0;
  double sumOfSquares = 0.0;
};

// Chooses (fit mode 0) or takes the power and differencing orders, prepares the fit's
// history into w, searches the orders (mode 0), sets starting values and estimates the
// model. The fit's transform receives the power used. Returns 0, or 1 when a step failed
// (status set).
int IdentifyArima(RunContext& context, const FamilyFit& fit, boxj& model, const ArimaScratch& work,
                  const ArimaTolerances& tolerances);

} // namespace vantrel
