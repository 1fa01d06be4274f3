/*
 * Pins the memory layout, equality and copying of ReportOptions, and the encoding of column
 * widths. The layout tests view the struct as 248 32-bit words, so adding, removing or moving a
 * field shows up here. The column tests run one table through the show, hide and width helpers.
 */
#include "app/core/settings/report_options.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {
namespace {

using Words = std::array<std::int32_t, 248>;

TEST(ReportOptions, IsTwoHundredFortyEightIntegersStartingAtZero) {
  // bit_cast compiles only if both types have the same size, so the struct must be exactly 248 * 4
  // = 992 bytes.
  const auto words = std::bit_cast<Words>(ReportOptions{});
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], 0) << "word " << i;
}

TEST(ReportOptions, FieldsLieInTheirStoredOrder) {
  // Spot checks of positions counted by hand along the field list.
  EXPECT_EQ(offsetof(ReportOptions, Style) / 4, 0u);
  EXPECT_EQ(offsetof(ReportOptions, SavedStyle) / 4, 36u);
  EXPECT_EQ(offsetof(ReportOptions, PrecisionMMR) / 4, 65u);
  EXPECT_EQ(offsetof(ReportOptions, ColsForecast) / 4, 109u);
  EXPECT_EQ(offsetof(ReportOptions, ColsPpc) / 4, 149u);
  EXPECT_EQ(offsetof(ReportOptions, ColsReorderPoint) / 4, 166u);
  EXPECT_EQ(offsetof(ReportOptions, ParetoList) / 4, 186u);
  EXPECT_EQ(offsetof(ReportOptions, ShowRollStats) / 4, 247u);
}

TEST(ReportOptions, EveryWordButTheReorderPointColumnIsCompared) {
  const std::size_t reorderPoint = offsetof(ReportOptions, ColsReorderPoint) / 4;
  const ReportOptions reference{};
  for (std::size_t i = 0; i < 248; ++i) {
    // Starts from a fresh copy each time, so exactly one word differs. A new field forgotten in
    // the comparison fails at its own index.
    auto words = std::bit_cast<Words>(reference);
    words[i] = -11;
    const auto changed = std::bit_cast<ReportOptions>(words);
    EXPECT_EQ(changed == reference, i == reorderPoint) << "word " << i;
  }
}

TEST(ReportOptions, CopiesAsAValue) {
  ReportOptions source{};
  source.ColsDescription = 40;
  source.PrecisionLower = 3;
  ReportOptions copy = source;
  copy.ColsDescription = -41;
  EXPECT_EQ(source.ColsDescription, 40);
  EXPECT_EQ(copy.PrecisionLower, 3);
}

// One stored column number with the results expected from each helper.
struct ColumnCase {
  std::int32_t stored;
  bool shown;
  std::int32_t width;
  std::int32_t hidden;  // value after hiding
  std::int32_t visible; // value after showing
};

TEST(ReportColumns, ComplementKeepsTheWidthWhileHidden) {
  const std::vector<ColumnCase> cases = {
      {10, true, 10, -11, 10},   // shown, width 10: hiding stores -11
      {-11, false, 10, -11, 10}, // hidden width 10: showing restores 10
      {0, true, 0, -1, 0},       // shown width 0: hidden as -1
      {-1, false, 0, -1, 0},     {256, true, 256, -257, 256}, {-41, false, 40, -41, 40},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsColumnShown(c.stored), c.shown) << c.stored;
    EXPECT_EQ(ColumnWidth(c.stored), c.width) << c.stored;
    // Hiding a hidden column must change nothing: -11 stays -11 and is not complemented back to
    // 10.
    EXPECT_EQ(HideColumn(c.stored), c.hidden) << c.stored;
    EXPECT_EQ(ShowColumn(c.stored), c.visible) << c.stored;
    EXPECT_EQ(ShowColumn(HideColumn(c.stored)), c.visible) << c.stored;
    // Rebuilds the stored number from its two parts: hidden with width 40 gives ~40 = -41.
    EXPECT_EQ(ColumnValue(c.shown, c.width), c.stored) << c.stored;
  }
}

} // namespace
} // namespace vantrel
