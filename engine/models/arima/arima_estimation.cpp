/*
 * Turns a prepared series into the coefficients of a model record and tidies the result.
 * FitArimaParameters works on a scratch copy, hands it to EstimateArima when there is something to
 * estimate and then prunes, which can lower the orders in the record. SetConstantFromMean reads
 * the AR coefficients, so its result holds for the values they have at the time of the call.
 */
#include "engine/models/arima/arima_estimation.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/models/arima/arima_core.h"
#include "engine/stats/lag_polynomials.h"

namespace vantrel {
namespace {

// {0.5, 0.0004, 0.3, 0.0002} at order 4 becomes {0.5, 0, 0.3} at order 3. The inner zero stays,
// since removing it would move 0.3 to another lag.
void PruneCoefficients(double* coefficients, short& order) {
  for (int j = 0; j < order; ++j) {
    if (std::fabs(coefficients[j]) < kPruneThreshold) coefficients[j] = 0.0;
  }
  while (order > 0 && coefficients[order - 1] == 0.0) --order;
}

// 1 - sum c_j B^j as order + 1 coefficients.
std::vector<double> Operator(const double* coefficients, int order) {
  std::vector<double> out(order + 1);
  out[0] = 1.0;
  for (int j = 0; j < order; ++j) out[j + 1] = -coefficients[j];
  return out;
}

} // namespace

int FitArimaParameters(RunContext& context, const double* w, int start, int end, boxj& model,
                       double* predictions, int s, double* scratch, double mean, double tolParam,
                       double tolSS) {
  std::copy(w, w + end, scratch);
  if (ArimaParameterCount(model) > 0) {
    if (EstimateArima(context, scratch, model, start, end, predictions, s, tolParam, tolSS) != 0) return 1;
    PruneArimaCoefficients(model);
    return 0;
  }
  const bool differenced = model.d + model.sd > 0;
  model.constant = differenced && model.bConst == 0 ? 0.0 : mean;
  std::copy(scratch, scratch + end, predictions);
  return 0;
}

// The diagonal is read in sequence, so the orders must be those it was computed for: with p = 2
// the error of b[0] is entry 2, but after a prune to p = 1 entry 1 would be taken.
void SetArimaStandardErrors(const double* inverseDiagonal, boxj& model, double sigma2) {
  int k = 0;
  auto next = [&]() { return std::sqrt(sigma2 * inverseDiagonal[k++]); };
  for (int j = 0; j < model.p; ++j) model.ea[j] = next();
  for (int j = 0; j < model.q; ++j) model.eb[j] = next();
  for (int j = 0; j < model.sp; ++j) model.esa[j] = next();
  for (int j = 0; j < model.sq; ++j) model.esb[j] = next();
  if (model.bConst != 0) model.econstant = next();
}

void PruneArimaCoefficients(boxj& model) {
  PruneCoefficients(model.a, model.p);
  PruneCoefficients(model.b, model.q);
  PruneCoefficients(model.sa, model.sp);
  PruneCoefficients(model.sb, model.sq);
}

void SetConstantFromMean(boxj& model, double mean) {
  if (model.d + model.sd != 0 && model.bConst == 0) {
    model.constant = 0.0;
    return;
  }
  // phi(1) Phi(1) as the sum of the coefficients of the product operator; the seasonal
  // spacing does not change that sum, so the seasonal operator is taken at spacing 1.
  const std::vector<double> regular = Operator(model.a, model.p);
  const std::vector<double> seasonal = Operator(model.sa, model.sp);
  std::vector<double> product(regular.size() + seasonal.size() - 1);
  MultiplyPolynomials(regular.data(), model.p, seasonal.data(), model.sp, product.data());
  // With a = 0.5, sa = 0.2 and mean 10 the product is 1, -0.7, 0.1, its sum 0.4 and the constant
  // 4.
  model.constant = mean * std::accumulate(product.begin(), product.end(), 0.0);
}

} // namespace vantrel
