/*
 * Turns the benchmark's CSV and Markdown inputs into records and computes the measures they are
 * compared by. Both CSV readers go through ForEachDataLine, which handles line numbers, comments
 * and the header and passes split fields to a callback that parses them; the peer table has its
 * own loop, since its columns are found by header text. Malformed CSV data ends in a
 * std::runtime_error naming the line, whereas an unreadable peer score is just left out.
 * ScaledError and SeasonalNaive take their lag from the same helper, so the scale and the naive
 * forecast follow the same cycle.
 */
#include "accuracy_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace vantrel::bench {
namespace {

// An empty field between two commas is kept as an empty string, but nothing is added after a
// trailing comma: "a,,b," gives "a", "" and "b".
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream stream(line);
  while (std::getline(stream, field, ',')) fields.push_back(field);
  return fields;
}

// The whole text must be one number of type T. Leading spaces are skipped by hand because
// std::from_chars does not skip them; a trailing space or a fraction read as int leaves ptr short
// of end and throws.
template <typename T>
T ParseNumber(const std::string& text, int lineNumber) {
  T value{};
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && *begin == ' ') ++begin;
  const auto [ptr, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || ptr != end) {
    throw std::runtime_error("line " + std::to_string(lineNumber) + ": not a number: '" + text + "'");
  }
  return value;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Text of blanks alone returns here, so the substr below always has a first and a last character
  // to work with.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The cells of a Markdown table row "| a | b |", trimmed.
std::vector<std::string> TableCells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  // Dropping the leading '|' avoids an empty first cell, and getline adds none after the closing
  // one. The line must have passed IsTableRow, since substr(1) throws on an empty string.
  std::istringstream stream(Trim(line).substr(1));
  while (std::getline(stream, cell, '|')) cells.push_back(Trim(cell));
  return cells;
}

bool IsTableRow(const std::string& line) {
  const std::string trimmed = Trim(line);
  return !trimmed.empty() && trimmed[0] == '|';
}

// The method's short name: backticks dropped, cut before its first " (".
std::string MethodName(std::string cell) {
  cell.erase(std::remove(cell.begin(), cell.end(), '`'), cell.end());
  // Without a " (" find returns npos, and substr then keeps the whole cell. A bracket with no
  // space before it stays in the name, which PeerColumns relies on for its matching.
  return Trim(cell.substr(0, cell.find(" (")));
}

// True only when the entire cell is a number, so "0.85 (est.)" is refused. The value may have been
// written even then, so use it only after a true result.
bool ParseScore(const std::string& cell, double& value) {
  const char* begin = cell.data();
  const char* end = begin + cell.size();
  const auto [ptr, error] = std::from_chars(begin, end, value);
  return error == std::errc() && ptr == end;
}

// Which score a header cell names: the kind (sMAPE or MASE) and the period.
bool ScoreColumn(const std::string& header, bool& isMase, std::string& period) {
  std::string lower = header;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  isMase = lower.rfind("mase", 0) == 0;
  // "MASE all" loses four characters and becomes "all"; "sMAPE all" loses five. A bare "yearly"
  // has no prefix and so counts as sMAPE.
  if (lower.rfind("smape", 0) == 0 || isMase) lower = Trim(lower.substr(isMase ? 4 : 5));
  static const std::map<std::string, std::string> kPeriods = {{"all", "ALL"},
                                                              {"yearly", "YEARLY"},
                                                              {"quarterly", "QUARTERLY"},
                                                              {"monthly", "MONTHLY"},
                                                              {"other", "OTHER"}};
  const auto it = kPeriods.find(lower);
  // Columns that name no known period, such as "method", end here with period untouched.
  if (it == kPeriods.end()) return false;
  period = it->second;
  return true;
}

// A full cycle is used only when at least one value lies beyond it: with frequency 12, 13 values
// give lag 12 but 12 values give lag 1.
int Lag(const std::vector<double>& history, int frequency) {
  return static_cast<int>(history.size()) > frequency && frequency > 1 ? frequency : 1;
}

// Calls `row` with the fields and line number of every data line: blank lines, "#" comments
// and the "id" header are skipped; a line with fewer than `minFields` fields is an error.
template <typename Row>
void ForEachDataLine(std::istream& input, size_t minFields, Row row) {
  std::string line;
  int lineNumber = 0;
  while (std::getline(input, line)) {
    ++lineNumber;
    // Files with Windows line ends leave a '\r' that would otherwise stick to the last field and
    // make its number unreadable.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = SplitFields(line);
    // Checked before the header test, so fields[0] exists there; a header line therefore needs
    // minFields fields too.
    if (fields.size() < minFields)
      throw std::runtime_error("line " + std::to_string(lineNumber) + ": too few fields");
    if (fields[0] == "id") continue; // header
    row(fields, lineNumber);
  }
}

} // namespace

std::vector<BenchSeries> ReadBenchSeries(std::istream& input) {
  std::vector<BenchSeries> all;
  ForEachDataLine(input, 5, [&](const std::vector<std::string>& fields, int lineNumber) {
    BenchSeries series;
    series.id = fields[0];
    series.period = fields[1];
    if (series.period != "YEARLY" && series.period != "QUARTERLY" && series.period != "MONTHLY" &&
        series.period != "OTHER") {
      throw std::runtime_error("line " + std::to_string(lineNumber) + ": unknown period '" + series.period +
                               "'");
    }
    series.frequency = ParseNumber<int>(fields[2], lineNumber);
    series.horizon = ParseNumber<int>(fields[3], lineNumber);
    const int n = ParseNumber<int>(fields[4], lineNumber);
    // ForEachDataLine has assured five fields, so the subtraction cannot wrap, and n < 1 is tested
    // before n is cast to an unsigned type.
    if (series.frequency < 1 || series.horizon < 1 || n < 1 || static_cast<size_t>(n) != fields.size() - 5) {
      throw std::runtime_error("line " + std::to_string(lineNumber) + ": counts do not match the values");
    }
    for (size_t i = 5; i < fields.size(); ++i)
      series.values.push_back(ParseNumber<double>(fields[i], lineNumber));
    all.push_back(std::move(series));
  });
  return all;
}

std::map<std::string, std::vector<double>> ReadForecasts(std::istream& input) {
  std::map<std::string, std::vector<double>> all;
  ForEachDataLine(input, 3, [&](const std::vector<std::string>& fields, int lineNumber) {
    std::vector<double>& forecast = all[fields[0]];
    // When an id occurs twice, the later line replaces the earlier forecast instead of extending
    // it. The method in fields[1] is not read.
    forecast.clear();
    for (size_t i = 2; i < fields.size(); ++i) forecast.push_back(ParseNumber<double>(fields[i], lineNumber));
  });
  return all;
}

std::vector<PeerFigures> ReadPeerTable(std::istream& input) {
  std::vector<PeerFigures> peers;
  std::vector<std::string> header;
  std::string line;
  while (std::getline(input, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!IsTableRow(line)) {
      if (!header.empty()) break; // the table ended
      continue;
    }
    const std::vector<std::string> cells = TableCells(line);
    if (header.empty()) {
      // Table rows before a header whose first cell is exactly "method" are passed over, so other
      // tables may come first.
      if (!cells.empty() && cells[0] == "method") header = cells;
      continue;
    }
    // A row whose first cell is empty also matches, and is skipped like the rule row.
    if (!cells.empty() && cells[0].find_first_not_of("-: ") == std::string::npos) continue; // rule row
    PeerFigures peer;
    peer.method = cells.empty() ? std::string() : MethodName(cells[0]);
    // Cells pair with headers by position; a short row leaves its missing scores out, and cells
    // beyond the header are ignored.
    for (size_t c = 1; c < cells.size() && c < header.size(); ++c) {
      bool isMase = false;
      std::string period;
      double value = 0.0;
      if (header[c] == "ms/series") {
        peer.msPerSeries = cells[c];
      } else if (ScoreColumn(header[c], isMase, period) && ParseScore(cells[c], value)) {
        (isMase ? peer.mase : peer.smape)[period] = value;
      }
    }
    peers.push_back(std::move(peer));
  }
  if (header.empty()) throw std::runtime_error("no table with a method column");
  return peers;
}

double SymmetricApe(const std::vector<double>& actual, const std::vector<double>& forecast) {
  double sum = 0.0;
  for (size_t i = 0; i < actual.size(); ++i) {
    // The forecast needs at least as many values as actual. An actual of 100 against 110 adds 200
    // * 10 / 210, about 9.52; the largest possible term is 200.
    const double denominator = std::fabs(actual[i]) + std::fabs(forecast[i]);
    if (denominator > 0.0) sum += 200.0 * std::fabs(actual[i] - forecast[i]) / denominator;
  }
  return actual.empty() ? 0.0 : sum / static_cast<double>(actual.size());
}

double ScaledError(const std::vector<double>& history, int frequency, const std::vector<double>& actual,
                   const std::vector<double>& forecast) {
  const int lag = Lag(history, frequency);
  double scale = 0.0;
  int count = 0;
  for (size_t t = lag; t < history.size(); ++t) {
    scale += std::fabs(history[t] - history[t - lag]);
    ++count;
  }
  // A constant history has a scale of 0 and would divide by zero; it scores 0, as do a history of
  // a single value and an empty horizon.
  if (count == 0 || scale <= 0.0 || actual.empty()) return 0.0;
  scale /= count;
  double error = 0.0;
  for (size_t i = 0; i < actual.size(); ++i) error += std::fabs(actual[i] - forecast[i]);
  // For history 1, 3, 2, 4 and frequency 2 the scale is (1 + 1) / 2 = 1, so an actual of 5
  // forecast as 3 scores 2.
  return error / static_cast<double>(actual.size()) / scale;
}

std::vector<double> SeasonalNaive(const std::vector<double>& history, int frequency, int horizon) {
  const int lag = Lag(history, frequency);
  const int n = static_cast<int>(history.size());
  std::vector<double> forecast(horizon);
  // History 1 to 5 with frequency 4 and horizon 6 gives 2, 3, 4, 5, 2, 3. The history must not be
  // empty, or the index falls before its start; ReadBenchSeries rejects such series.
  for (int h = 0; h < horizon; ++h) forecast[h] = history[n - lag + h % lag];
  return forecast;
}

} // namespace vantrel::bench
