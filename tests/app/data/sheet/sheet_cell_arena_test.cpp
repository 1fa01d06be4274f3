#include "app/data/sheet/sheet_cell_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::app {
namespace {

TEST(SheetCellArenaTest, ReleasedSlotsAreTakenAgainAndEveryCellIsDestroyed) {
  // Leaks of the cells' texts would be reported by the sanitizer run.
  SheetCellArena arena;
  std::vector<std::uint32_t> slots;
  for (int n = 0; n < 2500; ++n) slots.push_back(arena.Emplace(std::string(50, 'a') + std::to_string(n), 3));
  EXPECT_EQ(arena[slots[1234]].text, std::string(50, 'a') + "1234");
  EXPECT_EQ(arena[slots[1234]].GetFormatIndex(), 3);
  const SheetCell* before = &arena[slots[7]];
  arena.Release(slots[7]);
  const std::uint32_t again = arena.Emplace(2.5, 0, 1);
  EXPECT_EQ(again, slots[7]);
  EXPECT_EQ(&arena[again], before);
  EXPECT_DOUBLE_EQ(arena[again].number, 2.5);

  SheetCellArena moved(std::move(arena));
  EXPECT_EQ(moved[slots[2499]].text, std::string(50, 'a') + "2499");
  arena = std::move(moved); // and back into the arena moved from
  EXPECT_EQ(arena[slots[0]].text, std::string(50, 'a') + "0");
  arena.Clear();
  EXPECT_EQ(arena.Emplace(std::string(60, 'b')), 0u);
}

} // namespace
} // namespace vantrel::app
