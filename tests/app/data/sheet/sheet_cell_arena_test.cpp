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

// Cells released in the order they were made give their blocks back (all but the newest);
// the next cells take those slots, the blocks are made again, and every cell reads back what
// was put in it (the sanitizer run reports a slot used in a block given back).
TEST(SheetCellArenaTest, BlocksEmptiedInOrderAreGivenBackAndMadeAgain) {
  SheetCellArena arena;
  std::vector<std::uint32_t> slots;
  for (int n = 0; n < 3 * 1024 + 10; ++n)
    slots.push_back(arena.Emplace(std::string(40, 'c') + std::to_string(n)));
  for (int n = 0; n < 2048; ++n) arena.Release(slots[static_cast<std::size_t>(n)]);
  EXPECT_EQ(arena[slots[2048]].text, std::string(40, 'c') + "2048");
  EXPECT_EQ(arena[slots[3 * 1024 + 9]].text, std::string(40, 'c') + "3081");
  // The block's last slot released before the others: the block stays until they go.
  arena.Release(slots[3071]);
  EXPECT_EQ(arena[slots[3070]].text, std::string(40, 'c') + "3070");
  std::vector<std::uint32_t> again;
  for (int n = 0; n < 2049; ++n) again.push_back(arena.Emplace(static_cast<double>(n), 0, 2));
  for (std::size_t n = 0; n < again.size(); ++n)
    EXPECT_DOUBLE_EQ(arena[again[n]].number, static_cast<double>(n));
  EXPECT_EQ(arena.Emplace(std::string("fresh")), 3u * 1024 + 10); // the released slots are all taken
  SheetCellArena moved(std::move(arena));
  EXPECT_EQ(moved[slots[2500]].text, std::string(40, 'c') + "2500");
  EXPECT_DOUBLE_EQ(moved[again[0]].number, 0.0);
}

} // namespace
} // namespace vantrel::app
