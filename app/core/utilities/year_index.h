#pragma once

// The calendar year an absolute period lies in, counted from 0: absolute periods run from 1
// as year x periods per year + period within the year.

namespace vantrel {

// p - 1 with one period a year, else (p - 1) / n with the division truncated toward zero;
// 0 for a calendar without a year length (n <= 0), which has nothing to divide by.
int YearIndexOfPeriod(int periodsPerYear, int period);

} // namespace vantrel
