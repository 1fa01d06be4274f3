// The System attribute table's value conversions (internal to the project file code): a field
// to an attribute value and back, an attribute value as a number or a text, and the table's
// short names for its row kinds. The code that reads and writes attributes by the table uses
// them without the row makers, which need the document.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/system_attributes.h"

namespace vantrel::project_file {

// The rows in the writer's order.
std::vector<SystemAttribute> BuildSystemAttributeTable();

namespace rows {

// The table's words for a row's value type, reader, default rule and children.
using Kind = AttrKind;
using Reader = AttrReader;
using Default = AttrDefault;
using Children = SystemChildren;

template <typename T>
AttrValue ToValue(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<double>(value);
  } else {
    return static_cast<std::int64_t>(value);
  }
}

inline std::int64_t AsInt(const AttrValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  if (const auto* real = std::get_if<double>(&value)) return static_cast<std::int64_t>(*real);
  return ParseInt64Value(std::get<std::string>(value));
}

inline double AsReal(const AttrValue& value) {
  if (const auto* real = std::get_if<double>(&value)) return *real;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return static_cast<double>(*number);
  return ParseRealValue(std::get<std::string>(value));
}

inline std::string AsText(const AttrValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return FormatIntValue(*number);
  return FormatRealValue(std::get<double>(value));
}

template <typename T>
void FromValue(const AttrValue& value, T& field) {
  if constexpr (std::is_same_v<T, std::string>) {
    field = AsText(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    field = static_cast<T>(AsReal(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    field = AsInt(value) != 0;
  } else {
    field = static_cast<T>(AsInt(value)); // narrowed as the stored field is
  }
}

} // namespace rows
} // namespace vantrel::project_file
