#include "app/core/settings/report_options.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace vantrel {

namespace {

using ReportWords = std::array<std::int32_t, sizeof(ReportOptions) / sizeof(std::int32_t)>;

constexpr std::size_t kReorderPointIndex = offsetof(ReportOptions, ColsReorderPoint) / sizeof(std::int32_t);

} // namespace

bool ReportOptions::operator==(const ReportOptions& other) const {
  // The record is nothing but integers, so it is compared as one array of them; the column
  // of the reorder point is the one word left out.
  const auto left = std::bit_cast<ReportWords>(*this);
  const auto right = std::bit_cast<ReportWords>(other);
  return std::equal(left.begin(), left.begin() + kReorderPointIndex, right.begin()) &&
         std::equal(left.begin() + kReorderPointIndex + 1, left.end(),
                    right.begin() + kReorderPointIndex + 1);
}

int CountSeriesColumns(const ReportOptions& o) {
  const std::int32_t columns[] = {
      o.ColsForecast,         o.ColsHistoryPlus, o.ColsHistoryOnly,   o.ColsFittedPlus, o.ColsForecastHist,
      o.ColsCorrectedHist,    o.ColsLower,       o.ColsUpper,         o.ColsStock,      o.ColsStatForecast,
      o.ColsBaselineForecast, o.ColsSeasIndexes, o.ColsLevelComp,     o.ColsTrendComp,  o.ColsTrendCycleComp,
      o.ColsSeasComp,         o.ColsXSeasComp,   o.ColsIrregularComp,
  };
  int count = 0;
  for (const std::int32_t value : columns) count += IsColumnShown(value) ? 1 : 0;
  return count;
}

} // namespace vantrel
