// The block storage of sheet cells.
#include "app/data/sheet/sheet_cell_arena.h"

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
