// CellValue: a small typed value - integer (-9999 when absent), double (-9999.0 when absent)
// and text - used for header cells, attribute values and imported values.
#pragma once

#include <cstdint>
#include <string>

#include "platform/archive/binary_archive.h"

namespace vantrel::app {

struct CellValue {
  std::int32_t integer = -9999;
  double number = -9999.0;
  std::string text;

  CellValue& CopyFrom(const CellValue& other) { return *this = other; }
  // The number is not -9999.0 (NaN counts as a number).
  bool HasNumber() const;
  // The text when there is one; else the integer ("%d") when it is not -9999; else the number
  // with ten decimals and its trailing zeros removed, the point kept (3.0 gives "3."); else
  // the empty text.
  std::string ToText() const;
  // Integer, number, text in that order. Loading first resets the value, so fields not yet
  // read when the archive ends early (ArchiveEndOfFile) keep their reset values.
  void Serialize(platform::ArchiveWriter& archive) const;
  void Serialize(platform::ArchiveReader& archive);

  bool operator==(const CellValue&) const = default;
};

} // namespace vantrel::app
