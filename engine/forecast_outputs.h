// Forecast outputs: the weights that divide a history before fitting and multiply the
// outputs back afterwards.
#pragma once

namespace vantrel {

// Divides each of the first n values in place by its weight. A weight of exactly 0 leaves
// its value unchanged and makes the result 2080; otherwise 2048.
int DivideByWeights(int n, const double* weights, double* values);

// Multiplies the point value and both limits of every period below end by its weight:
// history periods (below nLen) only where the weight is positive, forecast periods
// whatever their weight, and for forecast periods the safety stock (index period - nLen)
// too. stock may be null.
void MultiplyOutputsByWeights(double* point, double* upper, double* lower, double* stock, const double* weights,
                              int nLen, int end);

} // namespace vantrel
