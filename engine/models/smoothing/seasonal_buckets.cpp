#include "engine/models/smoothing/seasonal_buckets.h"

#include <algorithm>

namespace vantrel {

namespace {

// Days of the week counted by a daily cycle of ppc periods; 0 for any other cycle.
int WeekLength(int ppc) {
  if (ppc >= 364 && ppc <= 366) return 7;
  if (ppc >= 311 && ppc <= 313) return 6;
  if (ppc >= 259 && ppc <= 261) return 5;
  return 0;
}

int NextBucketSize(int ppc, int size) {
  if (ppc < 259) return size + 1;
  // Long cycles that are not daily go on in steps of 4 after 2 and 4 (8, 12, ...), so the
  // list stays short and ends.
  const int week = WeekLength(ppc);
  const int step = week > 0 ? week : 4;
  if (size == 2) return 4;
  if (size == 4) return week > 0 ? week : 8;
  return size + step;
}

} // namespace

std::vector<int> SeasonalBucketSizes(int ppc) {
  std::vector<int> sizes{2};
  for (int size = NextBucketSize(ppc, 2); size > sizes.back() && ppc / size >= 13;
       size = NextBucketSize(ppc, size)) {
    sizes.push_back(size);
  }
  return sizes;
}

std::vector<double> SeasSimpBucketSeries(int ppc, int size, int nP1, int count) {
  std::vector<double> series(static_cast<std::size_t>(std::max(count, 0)));
  // A bucket size given by the caller is kept within 1 .. ppc, so no bucket is empty.
  ppc = std::max(ppc, 1);
  size = std::clamp(size, 1, ppc);
  // The first period's place within the cycle, taken first so a place far beyond any cycle
  // cannot overflow the positions that follow it.
  const int offset = (std::max(nP1, 1) - 1) % ppc;
  const int lastBucket = ppc / size;
  for (int i = 0; i < count; ++i) {
    const int position = (offset + i) % ppc + 1;
    series[i] = std::min((position - 1) / size + 1, lastBucket);
  }
  return series;
}

std::vector<SeasonalBucketCandidate> SeasSimpCandidates(int ppc, int nP1, int count) {
  std::vector<SeasonalBucketCandidate> candidates;
  for (const int size : SeasonalBucketSizes(ppc)) {
    candidates.push_back({size, SeasSimpBucketSeries(ppc, size, nP1, count)});
  }
  return candidates;
}

} // namespace vantrel
