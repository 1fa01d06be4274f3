// Item snapshot records written by hand in the layout of an older snapshot version, for the
// tests of the item record and of the snapshot files that hold them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "platform/archive/binary_archive.h"

namespace vantrel::testing_support {

// A hand-built record of the version's layout for an unfitted item: every field the version
// has, with values that differ from the defaults. From version 101 on the record stores the
// item kind; before, the line text decides it.
inline std::vector<std::uint8_t> RecordOfVersion(int v, int periodsPerYear = 12,
                                                 const std::string& line = "ITEM", int kind = 1) {
  platform::ArchiveWriter out;
  const auto periodMap = [&out](int period, double value) {
    out.WriteInt32(1);
    out.WriteInt32(period);
    out.WriteDouble(value);
  };
  const auto rowMap = [&](int row, int period, double value) {
    out.WriteInt32(1);
    out.WriteInt32(row);
    periodMap(period, value);
  };
  out.WriteString(line);
  if (v >= 101) out.WriteInt32(kind);
  out.WriteString("described");
  out.WriteInt16(1);
  for (int value : {2019, 1, periodsPerYear, 12, 0, 0}) out.WriteInt32(value);
  out.WriteInt16(0);
  out.WriteInt32(0);
  out.WriteInt32(0);
  out.WriteString("");
  out.WriteInt16(1);
  if (v >= 51) {
    out.WriteInt32(6);
    out.WriteInt32(8);
  }
  const int series = v >= 80 ? 12 : (v >= 51 ? 11 : 10);
  for (int n = 0; n < series; ++n) {
    const int count = n == kSeriesStatistical ? 2 : (n == kSeriesBaseline ? 1 : 0);
    out.WriteInt32(count);
    out.WriteInt32(count);
    for (int i = 0; i < count; ++i) out.WriteDouble(n == kSeriesBaseline ? 99.0 : 10.0 + i);
  }
  for (int g = 0; g < (v >= 105 ? 5 : 1); ++g) {
    out.WriteInt16(1);
    out.WriteDouble(0.0);
    out.WriteDouble(20.0 + g);
    out.WriteInt16(3);
  }
  if (v >= 51) {
    out.WriteInt32(1);
    out.WriteString("North");
    out.WriteInt32(77);
    if (v >= 104) {
      out.WriteInt32(1);
      out.WriteInt32(1);
      out.WriteDouble(2.0);
      out.WriteInt32(0);
    } else {
      out.WriteInt32(2); // constant factors of units 0 and 1
      out.WriteDouble(1.0);
      out.WriteDouble(2.0);
    }
    out.WriteInt32(2);
    out.WriteDouble(1.5);
    out.WriteDouble(2.5);
  }
  if (v >= 71) {
    out.WriteInt32(1);
    out.WriteInt32(4);
    out.WriteDouble(4.0);
    out.WriteString("four");
  }
  if (v >= 70) {
    out.WriteInt32(24245);
    out.WriteInt32(1);
    out.WriteDouble(12.5);
    out.WriteInt32(3);
    out.WriteDouble(80.0);
  }
  if (v >= 80) {
    out.WriteInt32(1); // baseline row kind 1
    out.WriteInt32(2);
    rowMap(5, 24241, 1.0);
  }
  if (v >= 91 && v <= 107) rowMap(9, 24241, 3.0); // the retired block
  if (v >= 102) rowMap(0, 24243, 7.0);
  if (v >= 106) periodMap(24244, 8.0);
  return out.Bytes();
}

} // namespace vantrel::testing_support
