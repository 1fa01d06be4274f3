// Internal helpers of the distribution functions (the exported ones are in
// vantrel/statistics_api.h).
#pragma once

namespace vantrel {

// Gamma(*a) by reduction to (0, 1] and the five-term polynomial for Gamma(1 + a'), about
// five correct digits; -999999 for *a <= 0.
double gamma_approx(const double* a);

} // namespace vantrel
