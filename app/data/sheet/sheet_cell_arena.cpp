// The block storage of sheet cells.
#include "app/data/sheet/sheet_cell_arena.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace vantrel::app {

SheetCellArena::SheetCellArena(SheetCellArena&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      free_(std::move(other.free_)),
      live_(std::move(other.live_)),
      used_(std::exchange(other.used_, 0)) {
  other.blocks_.clear();
  other.free_.clear();
  other.live_.clear();
}

SheetCellArena& SheetCellArena::operator=(SheetCellArena&& other) noexcept {
  if (this != &other) {
    Clear();
    blocks_ = std::move(other.blocks_);
    free_ = std::move(other.free_);
    live_ = std::move(other.live_);
    used_ = std::exchange(other.used_, 0);
    other.blocks_.clear();
    other.free_.clear();
    other.live_.clear();
  }
  return *this;
}

SheetCellArena::~SheetCellArena() { Clear(); }

std::uint32_t SheetCellArena::TakeSlot() {
  if (!free_.empty()) {
    const std::uint32_t slot = free_.back();
    free_.pop_back();
    std::unique_ptr<Block>& block = blocks_[slot / kBlockCells];
    if (!block) block = std::make_unique_for_overwrite<Block>(); // given back when it emptied
    return slot;
  }
  if (used_ == std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("SheetCellArena: too many cells");
  if (used_ % kBlockCells == 0) {
    blocks_.push_back(std::make_unique_for_overwrite<Block>());
    live_.resize(live_.size() + kBlockCells, false);
  }
  return used_++;
}

void SheetCellArena::Release(std::uint32_t slot) {
  (*this)[slot].~SheetCell();
  live_[slot] = false;
  free_.push_back(slot);
  // A table emptied in the order it was filled (a workbook taking an output's rows) releases
  // a block's last slot with its others: a block empty then goes back to the system, so the
  // table's memory goes as its rows do. The newest block stays for the next cells; a freed
  // block is made again when one of its slots is taken.
  const std::size_t block = slot / kBlockCells;
  if (slot % kBlockCells == kBlockCells - 1 && block + 1 < blocks_.size()) {
    const auto first = live_.begin() + static_cast<std::ptrdiff_t>(block * kBlockCells);
    if (std::find(first, first + kBlockCells, true) == first + kBlockCells) blocks_[block].reset();
  }
}

void SheetCellArena::Clear() {
  for (std::uint32_t slot = 0; slot < used_; ++slot)
    if (live_[slot]) (*this)[slot].~SheetCell();
  blocks_.clear();
  free_.clear();
  live_.clear();
  used_ = 0;
}

} // namespace vantrel::app
