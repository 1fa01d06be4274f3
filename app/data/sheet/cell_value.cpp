/*
 * Turns a small typed value into text and moves it to and from a binary archive, where reading
 * must follow the order of writing.
 */
#include "app/data/sheet/cell_value.h"

#include "app/core/utilities/number_functions.h"

namespace vantrel::app {

bool CellValue::HasNumber() const { return !(number == -9999.0); }

std::string CellValue::ToText() const {
  if (!text.empty()) return text;
  if (integer != -9999) return std::to_string(integer);
  if (!HasNumber()) return {};
  // The decimal point stops the loop, so zeros of the whole part survive: 100.0 becomes "100." and
  // 2.5 becomes "2.5".
  std::string result = FormatFixedPoint(number, 10);
  while (!result.empty() && result.back() == '0') result.pop_back();
  return result;
}

void CellValue::Serialize(platform::ArchiveWriter& archive) const {
  archive.WriteInt32(integer);
  archive.WriteDouble(number);
  archive.WriteString(text);
}

void CellValue::Serialize(platform::ArchiveReader& archive) {
  *this = CellValue();
  integer = archive.ReadInt32();
  number = archive.ReadDouble();
  text = archive.ReadString();
}

} // namespace vantrel::app
