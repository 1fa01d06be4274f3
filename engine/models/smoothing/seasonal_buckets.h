// Seasonal simplification replaces a long seasonal cycle (13 periods or more) by a coarser
// pattern of buckets of e consecutive periods, carried by the extended seasonality: each
// bucket is an event code and every period of the series carries one.
#pragma once

#include <vector>

namespace vantrel {

// One bucket size with its bucket series (one code per period, 1-based buckets).
struct SeasonalBucketCandidate {
  int size = 0;
  std::vector<double> series;
};

// The bucket sizes tried for a cycle of ppc periods: 2 first, then while ppc / e >= 13 the
// next size: e + 1 for ppc below 259, and for daily cycles (259-261, 311-313, 364-366 with a
// week of 5, 6 or 7 days) 4 after 2, a week after 4 and whole weeks after that.
std::vector<int> SeasonalBucketSizes(int ppc);

// The bucket series of `count` periods for bucket size e, the first period at position nP1
// (1-based) of the cycle: bucket min((p - 1) / e + 1, ppc / e), so the last bucket also takes
// the periods left over when e does not divide ppc.
std::vector<double> SeasSimpBucketSeries(int ppc, int size, int nP1, int count);

// Every bucket size with its series.
std::vector<SeasonalBucketCandidate> SeasSimpCandidates(int ppc, int nP1, int count);

} // namespace vantrel
