/*
 * Clears the regression records and derives a coefficient's significance on request from its
 * estimate and standard error. The t statistic feeds a probability, which feeds the tail value,
 * and none of them is stored.
 */
#include "vantrel/regression_records.h"

#include <algorithm>

#include "engine/records/array_copy.h"
#include "vantrel/statistics_api.h"

namespace {

constexpr double kZeroMagnitude = 1e-25;
constexpr double kFailure = -999999.0;

// An error of 1e-25 or less gives 0 instead of a division.
double TStat(double coefficient, double standardError) {
  return standardError > kZeroMagnitude ? coefficient / standardError : 0.0;
}

// P(|T| <= |t|) with df degrees of freedom, capped at 1; cumf's failure value when df < 1.
double TProb(double t, int degreesOfFreedom) {
  // The square of a t value follows F with 1 and df degrees of freedom.
  const double squared = t * t;
  return std::min(1.0, cumf(&squared, 1, degreesOfFreedom));
}

// Unless passed through, the failure value would turn into 1000000.
double PStat(double tProbability) { return tProbability == kFailure ? kFailure : 1.0 - tProbability; }

} // namespace

dr::dr() { vantrel::ZeroFill(*this); }

dreg::dreg() { vantrel::ZeroFill(*this); }

double dreg::GetTStatBeta(int i) const { return TStat(dBeta[i], dSigBeta[i]); }
double dreg::GetTStatRho(int i) const { return TStat(dRho[i], dSigRho[i]); }
double dreg::GetTProbBeta(int i) const { return TProb(GetTStatBeta(i), DegreesOfFreedom()); }
double dreg::GetTProbRho(int i) const { return TProb(GetTStatRho(i), DegreesOfFreedom()); }
double dreg::GetPStatBeta(int i) const { return PStat(GetTProbBeta(i)); }
double dreg::GetPStatRho(int i) const { return PStat(GetTProbRho(i)); }

void dreg::SetCalendar(int first, int end, int horizonEnd) {
  t1 = first;
  t2 = end;
  t3 = horizonEnd;
  bCalendar = 1;
}
