// Seeded simulations of seasonal ARIMA processes for the Box-Jenkins tests, written from the
// model's definition without any engine routine.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace vantrel::testing_arima {

struct SimulatedModel {
  std::vector<double> ar;  // phi_1 .. phi_p of 1 - sum phi_j B^j
  std::vector<double> ma;  // theta_1 .. theta_q of 1 - sum theta_j B^j
  std::vector<double> sar; // seasonal, at multiples of s
  std::vector<double> sma;
  int s = 1;
  int d = 0;
  int sd = 0;
  double constant = 0.0;
  double sigma = 1.0;
};

// Coefficients of 1 - sum c_j B^(j * spacing) times the operator `other`.
inline std::vector<double> TimesOperator(const std::vector<double>& other, const std::vector<double>& c,
                                         int spacing) {
  std::vector<double> own(c.size() * spacing + 1, 0.0);
  own[0] = 1.0;
  for (std::size_t j = 0; j < c.size(); ++j) own[(j + 1) * spacing] = -c[j];
  std::vector<double> out(other.size() + own.size() - 1, 0.0);
  for (std::size_t i = 0; i < other.size(); ++i) {
    for (std::size_t j = 0; j < own.size(); ++j) out[i + j] += other[i] * own[j];
  }
  return out;
}

// n values of the process after a burn-in of 500 values (the stationary part starts from 0;
// integration starts from 100 so Box-Cox-free tests stay away from 0).
inline std::vector<double> Simulate(const SimulatedModel& m, int n, std::uint64_t seed) {
  const std::vector<double> arOp = TimesOperator(TimesOperator({1.0}, m.ar, 1), m.sar, m.s);
  const std::vector<double> maOp = TimesOperator(TimesOperator({1.0}, m.ma, 1), m.sma, m.s);
  std::mt19937_64 engine(seed);
  std::normal_distribution<double> normal(0.0, m.sigma);
  const int burn = 500;
  const int total = n + burn;
  std::vector<double> e(total), w(total, 0.0);
  for (int t = 0; t < total; ++t) {
    e[t] = normal(engine);
    double value = m.constant + e[t];
    for (std::size_t j = 1; j < arOp.size(); ++j)
      value -= t >= static_cast<int>(j) ? arOp[j] * w[t - j] : 0.0;
    for (std::size_t j = 1; j < maOp.size(); ++j)
      value += t >= static_cast<int>(j) ? maOp[j] * e[t - j] : 0.0;
    w[t] = value;
  }
  std::vector<double> x(w.begin() + burn, w.end());
  // Integrate: seasonal sums, then regular sums.
  for (int k = 0; k < m.sd; ++k) {
    for (int t = m.s; t < n; ++t) x[t] += x[t - m.s];
  }
  for (int k = 0; k < m.d; ++k) {
    for (int t = 1; t < n; ++t) x[t] += x[t - 1];
  }
  if (m.d + m.sd > 0) {
    for (double& v : x) v += 100.0;
  }
  return x;
}

} // namespace vantrel::testing_arima
