#pragma once

// The calendar year an absolute period lies in, counted from 0, and its place within that
// year: absolute periods run from 1 as year x periods per year + period within the year.

#include <utility>

namespace vantrel {

// p - 1 with one period a year, else (p - 1) / n with the division truncated toward zero;
// 0 for a calendar without a year length (n <= 0), which has nothing to divide by.
int YearIndexOfPeriod(int periodsPerYear, int period);

// The period's place within its year, 1 .. n: (p - 1) mod n + 1, a period before the first
// counted back from the end of its year; 1 with one period a year or without a year length.
int PeriodOfYear(int periodsPerYear, int period);

// The year and the period within it, as files and tables store them: with one period a year
// or without a year length the year is p - 1 and the period 1.
std::pair<int, int> YearAndPeriod(int absolutePeriod, int periodsPerYear);

} // namespace vantrel
