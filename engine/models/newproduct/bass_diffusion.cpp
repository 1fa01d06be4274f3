#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/models/newproduct/new_product.h"
#include "engine/stats/least_squares.h"

namespace vantrel {
namespace {

// Least squares of y_t on 1, Y_t and Y_t^2 (Y_t the volume before t); false when the normal
// equations cannot be solved.
bool EstimateQuadratic(RunContext& context, const double* y, int T, double* beta) {
  std::vector<double> ones(T, 1.0), cumulative(T), squared(T);
  double sum = 0.0;
  for (int t = 0; t < T; ++t) {
    cumulative[t] = sum;
    squared[t] = sum * sum;
    sum += y[t];
  }
  double* columns[4] = {const_cast<double*>(y), ones.data(), cumulative.data(), squared.data()};
  PackedMatrix a(3);
  double b[4] = {};
  CrossProductMatrix(columns, 0, T, 4, a.Rows(), b);
  const int entryStatus = GetStatus(context);
  if (CholeskySolve(context, a.Rows(), b + 1, beta, 3, nullptr) != 0) {
    SetStatus(context, entryStatus);
    return false;
  }
  return true;
}

void WriteCurve(const BASSDIFF& model, double* point, int N) {
  double cumulative = 0.0;
  for (int t = 0; t < N; ++t) {
    if (model.bFitted) {
      const double v = model.dA + model.dB * cumulative + model.dC * cumulative * cumulative;
      point[t] = v;
      cumulative += v;
    } else {
      point[t] = 0.0;
    }
  }
}

// The market potential from the estimated coefficients: the larger root of A + B m + C m^2.
void DeriveMarket(BASSDIFF& model) {
  model.dDiscriminant = model.dB * model.dB - 4.0 * model.dA * model.dC;
  model.bFitted = 0;
  if (model.dDiscriminant < 0.0 || model.dC == 0.0) return;
  const double root = std::sqrt(model.dDiscriminant);
  model.dRoot1 = (root - model.dB) / (2.0 * model.dC);
  model.dRoot2 = (-model.dB - root) / (2.0 * model.dC);
  model.dM = std::max(model.dRoot1, model.dRoot2);
  if (model.dM <= 0.0) return;
  model.bFitted = 1;
  model.dP = model.dA / model.dM;
  model.dQ = -model.dM * model.dC;
  model.dPInput = model.dP;
  model.dQInput = model.dQ;
  model.dMInput = model.dM;
}

} // namespace

int FitBassDiffusion(RunContext& context, tseries& series, settingsex&, BASSDIFF& model, const double* y,
                     int start, int T, int N) {
  (void)start;
  if (model.bEstimate) {
    if (T < 5) return SetStatus(context, VNT_TOO_FEW_FOR_MODEL);
    double beta[3] = {};
    if (!EstimateQuadratic(context, y, T, beta)) {
      model.bFitted = 0;
      SetStatus(context, VNT_TOO_FEW_FOR_MODEL);
    } else {
      model.dPInput = model.dQInput = model.dMInput = kNotAvailable;
      model.dA = beta[0];
      model.dB = beta[1];
      model.dC = beta[2];
      DeriveMarket(model);
      // Without a market potential there is no model to forecast with.
      SetStatus(context, model.bFitted ? VNT_OK : VNT_TOO_FEW_FOR_MODEL);
    }
  } else {
    const double m = model.dMInput;
    model.bFitted = m > 0.0;
    if (m <= 0.0) {
      SetStatus(context, VNT_TOO_FEW_FOR_MODEL);
    } else {
      model.dA = model.dPInput * m;
      model.dB = model.dQInput - model.dPInput;
      model.dC = -model.dQInput / m;
      model.dDiscriminant = model.dB * model.dB - 4.0 * model.dA * model.dC;
      // q = 0 is pure innovation, v = p (m - Y): a valid model with dC = 0.
      model.bFitted = model.dDiscriminant >= 0.0;
      model.dP = model.dPInput;
      model.dQ = model.dQInput;
      model.dM = m;
      SetStatus(context, model.bFitted ? VNT_OK : VNT_TOO_FEW_FOR_MODEL);
    }
  }
  if (series.pfPoint != nullptr) WriteCurve(model, series.pfPoint, N);
  return GetStatus(context);
}

} // namespace vantrel
