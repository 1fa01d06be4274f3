// Reading monthly series from a long-format CSV file: a header line, then one row per
// item and month ("item,year,month,demand"), rows of one item consecutive and in time order.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace vantrel::example {

struct MonthlySeries {
  std::string item;
  int firstYear = 0;
  int firstMonth = 0; // 1-based
  std::vector<double> demand;
};

// Reads every series; throws std::runtime_error naming the line of the first bad row
// (wrong column count, bad number, month outside 1-12, a gap or a repeat in the months).
std::vector<MonthlySeries> ReadMonthlySeries(std::istream& input);

// Quotes a CSV field when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);

} // namespace vantrel::example
