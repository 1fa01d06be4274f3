/*
 * Reads item and month rows into one MonthlySeries per run of equal item names, and quotes fields
 * for writing. ReadMonthlySeries takes a line at a time, splits it, converts the numbers strictly
 * and checks that each month follows the one before. The first bad row throws, so a caller gets
 * either the complete list or nothing.
 */
#include "series_csv.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace vantrel::example {
namespace {

std::vector<std::string> SplitCsvLine(std::string_view line) {
  // Starting with one empty field means a line has one field more than its separating commas, so a
  // trailing comma yields an empty last field.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // A doubled quote inside quotes must be tested before the toggle below, or it would close and
    // reopen the field and lose the character. "5"" pipe" reads as 5" pipe.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

template <class Number>
Number ParseNumber(const std::string& text, int lineNumber, const char* what) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The number must fill the whole field: an empty field, "12x" and " 12" are all refused.
  if (error != std::errc() || stop != end) {
    throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + what + " \"" + text +
                             "\" is not a number");
  }
  return value;
}

// Gives consecutive months consecutive numbers across a year end: December 2023 is 24287 and
// January 2024 is 24288.
int MonthIndex(int year, int month) { return year * 12 + (month - 1); }

} // namespace

std::vector<MonthlySeries> ReadMonthlySeries(std::istream& input) {
  std::vector<MonthlySeries> series;
  std::string line;
  int lineNumber = 0;
  int lastIndex = 0;
  while (std::getline(input, line)) {
    ++lineNumber;
    // Removes the carriage return of Windows line ends, which would otherwise make the demand
    // field fail as a number.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNumber == 1 || line.empty()) continue; // header, blank lines
    const std::vector<std::string> fields = SplitCsvLine(line);
    if (fields.size() != 4) {
      throw std::runtime_error("line " + std::to_string(lineNumber) + ": expected item,year,month,demand");
    }
    const int year = ParseNumber<int>(fields[1], lineNumber, "year");
    const int month = ParseNumber<int>(fields[2], lineNumber, "month");
    const double demand = ParseNumber<double>(fields[3], lineNumber, "demand");
    if (month < 1 || month > 12) {
      throw std::runtime_error("line " + std::to_string(lineNumber) + ": month must be 1 to 12");
    }
    const int index = MonthIndex(year, month);
    // Only the latest series is compared, so an item that comes back after another one starts a
    // new series. The first row of a series has no predecessor, so lastIndex is not consulted for
    // it.
    if (series.empty() || series.back().item != fields[0]) {
      series.push_back(MonthlySeries{fields[0], year, month, {}});
    } else if (index != lastIndex + 1) {
      throw std::runtime_error("line " + std::to_string(lineNumber) + ": months of \"" + fields[0] +
                               "\" must follow each other without gaps");
    }
    series.back().demand.push_back(demand);
    lastIndex = index;
  }
  return series;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

} // namespace vantrel::example
