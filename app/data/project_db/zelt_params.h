#pragma once

// Bound parameters as the project-database statements write them: whole numbers as 64-bit
// integers, a missing override value or an empty text as a typed NULL, times as timestamps.

#include <cstdint>
#include <string>
#include <utility>

#include "app/data/project_db/document/zelt_override_records.h"
#include "platform/odbc/odbc_types.h"
#include "platform/time/ole_date.h"

namespace vantrel::data {

inline platform::OdbcParam IntParam(int value) { return std::int64_t{value}; }

// A number, or a NULL of type double for a missing override value.
inline platform::OdbcParam NumberParam(double value) {
  if (value == kMissingOverrideValue) return platform::OdbcNull{8};
  return value;
}

inline platform::OdbcParam TextParam(const std::string& text) {
  if (text.empty()) return platform::OdbcNull{};
  return text;
}
// The same for a text the caller no longer needs (a model text of many kilobytes): moved, not
// copied.
inline platform::OdbcParam TextParam(std::string&& text) {
  if (text.empty()) return platform::OdbcNull{};
  return std::move(text);
}

// A timestamp, or a NULL of type timestamp for a time that is not valid.
inline platform::OdbcParam TimeParam(const platform::OleDate& time) {
  const auto fields = time.IsValid() ? time.Fields() : std::nullopt;
  if (!fields) return platform::OdbcNull{93};
  return platform::OdbcTimestamp{
      fields->year, fields->month, fields->day, fields->hour, fields->minute, fields->second, 0};
}

} // namespace vantrel::data
