/*
 * Pins how zero and negative weights are treated when values are divided by weights and when
 * outputs are multiplied back, both in place; the two directions follow different rules.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/outputs/forecast_outputs.h"
#include "vantrel/status_codes.h"

namespace vantrel {
namespace {

TEST(ForecastWeightsTest, DivideFlagsZeroWeightsAndKeepsTheirValues) {
  std::vector<double> values{10, 20, 30, 40};
  const std::vector<double> weights{2, -4, 0, 0.5};
  EXPECT_EQ(DivideByWeights(4, weights.data(), values.data()), VNT_INVALID_WEIGHT);
  // 20 / -4 = -5 shows negative weights divide normally; the zero weight leaves 30 alone, and the
  // loop still goes on to 40 / 0.5 = 80.
  EXPECT_EQ(values, (std::vector<double>{5, -5, 30, 80}));

  std::vector<double> more{1, 2};
  EXPECT_EQ(DivideByWeights(2, weights.data(), more.data()), VNT_OK);
  EXPECT_EQ(DivideByWeights(0, weights.data(), more.data()), VNT_OK);
}

TEST(ForecastWeightsTest, MultiplySkipsNonPositiveHistoryWeightsButNeverForecasts) {
  // Two history periods (weights 2 and -1) and two forecast periods (weights -3 and 0).
  const std::vector<double> weights{2, -1, -3, 0};
  std::vector<double> point(4, 1.0), upper(4, 2.0), lower(4, 0.5), stock(2, 4.0);
  MultiplyOutputsByWeights(point.data(), upper.data(), lower.data(), stock.data(), weights.data(), 2, 4);
  EXPECT_EQ(point, (std::vector<double>{2, 1, -3, 0}));
  EXPECT_EQ(upper, (std::vector<double>{4, 2, -6, 0}));
  EXPECT_EQ(lower, (std::vector<double>{1, 0.5, -1.5, 0}));
  // Stock has horizon entries only, so entry 0 takes the first forecast weight: 4 * -3 = -12.
  EXPECT_EQ(stock, (std::vector<double>{-12, 0}));
  MultiplyOutputsByWeights(point.data(), upper.data(), lower.data(), nullptr, weights.data(), 2, 4);
  EXPECT_EQ(point[0], 4.0) << "a missing stock array is skipped";
}

} // namespace
} // namespace vantrel
