// The seasonal ARIMA model's difference equation and its back-forecast residual sum of
// squares: the one place where a Box-Jenkins model is evaluated.
//
// With w the prepared series (transformed and differenced) and e the residuals, a `boxj`
// record describes
//   phi(B) Phi(B^s) w_t = constant + theta(B) Theta(B^s) e_t,
// phi(B) = 1 - sum a_j B^j, Phi(B^s) = 1 - sum sa_i B^(i s), theta(B) = 1 - sum b_j B^j,
// Theta(B^s) = 1 - sum sb_i B^(i s). P = p + s sp and Q = q + s sq are the AR and MA spans.
// A prediction reads a value state V and a residual state E, most recent first:
// V[k] = w_(t-1-k), E[k] = e_(t-1-k).
#pragma once

#include "vantrel/model_records.h"

namespace vantrel {

struct RunContext;

// Pre-sample times formed by back-forecasting when the caller gives no window.
inline constexpr int kBackcastExtra = 37;
// Shrinking by 0.9 at a time reaches the stationary region from any finite coefficients well
// within this many rounds (0.9^20000 is about 1e-915).
inline constexpr int kMaxShrinkRounds = 20000;

int ArimaArSpan(const boxj& model, int s); // p + s sp
int ArimaMaSpan(const boxj& model, int s); // q + s sq
// P + Q + 37: the default back-forecast window of a model.
int DefaultBackcastWindow(const boxj& model, int s);

// One-step prediction of w_t from the states.
double PredictArimaStep(const double* V, const double* E, const boxj& model, int s);

// Shifts V[0 .. P-2] to V[1 .. P-1] and puts value at V[0] (when P > 0); the same for E
// with residual (when Q > 0).
void PushArimaState(double* V, double* E, int P, int Q, double value, double residual);

// Pre-sample values and residuals for the stretch w[start .. end-1] by back-forecasting:
// V[j] and E[j] (T values each) belong to time start - 1 - j. Values of w before start are
// not prepared and count as 0. Returns 0, or 1 with status VNT_NUMERIC_FAILURE when memory runs out.
int BackcastArima(RunContext& context, const double* w, int start, int end, double* V, double* E, int T,
                  const boxj& model, int s);

// Residual sum of squares of the model over w[start .. end-1], the T pre-sample residuals
// included. The model's polynomials are first shrunk into the stationary (AR) and invertible
// (MA) region in place. Optional outputs (null when not wanted): predictions[t] and
// residuals[t] for t in [start, end), presample[0 .. T-1] the pre-sample residuals in time
// order. window <= 0 takes the default window. Returns -999999 with status VNT_NUMERIC_FAILURE when memory
// runs out, or with VNT_AR_NOT_STATIONARY when a coefficient is not a finite number.
double ArimaSumOfSquares(RunContext& context, const double* w, int start, int end, boxj& model,
                         double* predictions, double* residuals, double* presample, int s, int window = 0);

// Scales c[0 .. n-1] by 0.9 until 1 - sum c_j B^j passes the stationarity test (for MA
// coefficients: the invertibility test, the same form). Returns 0; 1 when a coefficient is
// not a finite number or the region was not reached (c is then left as it stands).
int ShrinkToStationary(double* c, int n);

// Shrinks a, sa, b and sb of the model; 0, or 1 when one of them could not be shrunk.
int ShrinkArimaPolynomials(boxj& model);

// Free coefficients a, b, sa, sb, then constant when bConst is set.
int ArimaParameterCount(const boxj& model);
// Writes the parameter vector; returns its length.
int PackArimaParameters(const boxj& model, double* beta);
// Reads a parameter vector into the model's coefficients (and constant when bConst is set).
void UnpackArimaParameters(const double* beta, boxj& model);

// All nine entries of a, b, ea, eb, sa, sb, esa and esb become 0; orders, constant and
// bConst stay.
void ClearArimaCoefficients(boxj& model);

} // namespace vantrel
