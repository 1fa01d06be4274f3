// Internal helpers of the distribution functions (the exported ones are in
// vantrel/statistics_api.h).
#pragma once

namespace vantrel {

// The workers of the exported cumnor, invcumnor, cumchisq and cumf (see
// vantrel/statistics_api.h).
double NormalCdf(double z);
double InverseNormal(double p);
double ChiSquareCdf(double x, int df);
double FCdf(double x, int df1, int df2);

// Gamma(*a) by reduction to (0, 1] and the five-term polynomial for Gamma(1 + a'), about
// five correct digits; -999999 for *a <= 0.
double GammaApprox(const double* a);

} // namespace vantrel
