// Feeds arbitrary bytes to the snapshot readers of the forecast block's engine records: no
// input may crash, overrun or allocate beyond what its bytes can hold. The first byte picks
// the record and the file version (50 to 108); the rest is the record.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/core/items/item_snapshot_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  if (size == 0) return 0;
  const int version = 50 + (data[0] >> 2) % 59;
  platform::ArchiveReader in(std::span<const std::uint8_t>(data + 1, size - 1));
  try {
    switch (data[0] & 3) {
      case 0: {
        stdstat stat;
        LoadStdStat(in, stat, version);
        break;
      }
      case 1: {
        smstate state;
        LoadSmState(in, state);
        break;
      }
      default: {
        std::vector<rollstat> stats;
        LoadRollStats(in, stats, version);
        break;
      }
    }
  } catch (const platform::ArchiveEndOfFile&) {
    // A damaged record is refused; that is the expected outcome for most inputs.
  }
  return 0;
}
