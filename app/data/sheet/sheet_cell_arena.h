// SheetCellArena: the storage of a sheet table's cells - blocks of cells side by side, each
// cell in a numbered slot where it stays until released, so a cell costs its own size and no
// allocation of its own, and references to it stay valid while it is stored. Released slots
// are taken again by the next cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "app/data/sheet/sheet_cell.h"

namespace vantrel::app {

class SheetCellArena {
 public:
  SheetCellArena() = default;
  SheetCellArena(const SheetCellArena&) = delete;
  SheetCellArena& operator=(const SheetCellArena&) = delete;
  SheetCellArena(SheetCellArena&& other) noexcept;
  SheetCellArena& operator=(SheetCellArena&& other) noexcept;
  ~SheetCellArena();

  // Builds a cell from the arguments in a free slot; returns the slot.
  template <typename... Args>
  std::uint32_t Emplace(Args&&... args) {
    const std::uint32_t slot = TakeSlot();
    try {
      ::new (Address(slot)) SheetCell(std::forward<Args>(args)...);
    } catch (...) {
      free_.push_back(slot);
      throw;
    }
    live_[slot] = true;
    return slot;
  }
  SheetCell& operator[](std::uint32_t slot) {
    return *std::launder(reinterpret_cast<SheetCell*>(Address(slot)));
  }
  const SheetCell& operator[](std::uint32_t slot) const {
    return *std::launder(reinterpret_cast<const SheetCell*>(Address(slot)));
  }
  // Destroys the slot's cell; the slot is taken again later.
  void Release(std::uint32_t slot);
  // Destroys every cell and frees the blocks.
  void Clear();

 private:
  static constexpr std::uint32_t kBlockCells = 1024;
  struct Block {
    alignas(SheetCell) std::byte bytes[kBlockCells * sizeof(SheetCell)];
  };
  std::uint32_t TakeSlot();
  std::byte* Address(std::uint32_t slot) const {
    return blocks_[slot / kBlockCells]->bytes + (slot % kBlockCells) * sizeof(SheetCell);
  }

  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<std::uint32_t> free_;
  std::vector<bool> live_; // which slots hold a cell, for the destruction
  std::uint32_t used_ = 0; // slots handed out at least once
};

} // namespace vantrel::app
