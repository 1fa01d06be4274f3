// The engine's accuracy yardstick.
//
//   engine_accuracy --data <folder> | --train <file> --test <file>
//                   [--peers <peers.md>] [--family N] [--threads N] [--check-naive]
//                   [--forecasts <file>] [--against <forecast file> [--worst K]]
//
// Forecasts every series of the training file through the exported DlkForecastEZ with the
// family asked for (0, expert selection, by default), scores the forecasts against the same
// series in the test file and prints, per period type and overall, the mean sMAPE and MASE
// beside those of the seasonal naive forecast and of the other systems in the peer table,
// the families chosen and the CPU milliseconds per series.
//
// A data folder holds <name>_train.csv, <name>_test.csv and, when there are any, peers.md
// and the peers' per-series forecasts in peers/*.csv; the peers' forecasts are scored here
// as well, which fills the per-period MASE figures the peer table does not give.
//
// --check-naive makes the run fail (exit 3) when a forecast failed or the overall MASE is
// not below that of the seasonal naive forecast: a smoke test that catches a broken engine.
// --forecasts writes this run's forecasts (all digits) in the peers' format, to compare two
// runs; --against lists the K series (default 20) whose MASE is furthest above that of the
// given forecasts, with the model each got.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "accuracy_data.h"
#include "vantrel/forecast_api.h"
#include "vantrel/status_codes.h"

namespace {

namespace fs = std::filesystem;
using vantrel::bench::BenchSeries;
using vantrel::bench::PeerFigures;
using Forecasts = std::map<std::string, std::vector<double>>;

// Filled by ParseOptions and read-only afterwards. An empty path means the matching input or
// output is not wanted, except for train and test, which must be set.
struct Options {
  std::string train;
  std::string test;
  std::string peers;
  // Only a data folder fills this list; no option names a single peer forecast file.
  std::vector<std::string> peerForecasts;
  std::string forecastsOut;
  std::string against;
  // Has an effect only together with against, since PrintWorst is its one reader.
  int worst = 20;
  int family = 0;
  int threads = 1;
  bool checkNaive = false;
};

// The one file in the folder whose name ends with the suffix.
std::string FileEndingWith(const fs::path& folder, const std::string& suffix) {
  std::string found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The length is compared first, because name.size() - suffix.size() would wrap around for a
    // name shorter than the suffix.
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    // Two matches are an error rather than a choice, since directory order is unspecified and
    // could pick a different file on another machine.
    if (!found.empty()) throw std::runtime_error("more than one *" + suffix + " in " + folder.string());
    found = entry.path().string();
  }
  if (found.empty()) throw std::runtime_error("no *" + suffix + " in " + folder.string());
  return found;
}

// Sets train and test at once and throws unless the folder has exactly one file for each. The peer
// inputs are optional, and their absence leaves the options as they were.
void UseDataFolder(const fs::path& folder, Options& options) {
  options.train = FileEndingWith(folder, "_train.csv");
  options.test = FileEndingWith(folder, "_test.csv");
  if (fs::exists(folder / "peers.md")) options.peers = (folder / "peers.md").string();
  if (fs::is_directory(folder / "peers")) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "peers")) {
      if (entry.path().extension() == ".csv") options.peerForecasts.push_back(entry.path().string());
    }
    // Directory iteration has no defined order; sorting keeps the peer columns in the same order
    // from run to run.
    std::sort(options.peerForecasts.begin(), options.peerForecasts.end());
  }
}

// The lower bound comes from the caller: 0 for the family, where 0 is a valid request, and 1 for
// counts. Text that is no number makes std::stoi throw, which the handler in main reports.
int PositiveInt(const std::string& option, const std::string& value, int least) {
  const int number = std::stoi(value);
  if (number < least) throw std::runtime_error(option + " must be at least " + std::to_string(least));
  return number;
}

// Options take effect from left to right, so a --train given after --data replaces the folder's
// training file, while one given before it is overwritten.
Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The one option without a value, so it has to be handled before the code below takes the next
    // argument as a value.
    if (arg == "--check-naive") {
      options.checkNaive = true;
      continue;
    }
    if (i + 1 >= argc) throw std::runtime_error("option " + arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--data") {
      UseDataFolder(value, options);
    } else if (arg == "--train") {
      options.train = value;
    } else if (arg == "--test") {
      options.test = value;
    } else if (arg == "--peers") {
      options.peers = value;
    } else if (arg == "--family") {
      options.family = PositiveInt(arg, value, 0);
    } else if (arg == "--threads") {
      options.threads = PositiveInt(arg, value, 1);
    } else if (arg == "--forecasts") {
      options.forecastsOut = value;
    } else if (arg == "--against") {
      options.against = value;
    } else if (arg == "--worst") {
      options.worst = PositiveInt(arg, value, 1);
    } else {
      throw std::runtime_error("unknown option " + arg);
    }
  }
  // Tested after the loop because --data, or --train and --test in either order, may supply the
  // two paths.
  if (options.train.empty() || options.test.empty())
    throw std::runtime_error("--data, or --train and --test, are required");
  return options;
}

template <typename Reader>
auto ReadFile(const std::string& path, Reader reader) {
  std::ifstream input(path);
  if (!input) throw std::runtime_error("cannot open " + path);
  try {
    return reader(input);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
}

// One series to forecast and score. The training series is borrowed, not copied: train points into
// the vector given to MatchCases, which must outlive the cases and must not be resized.
struct Case {
  const BenchSeries* train;
  std::vector<double> actual; // the test values over the horizon scored
};

// What one call of Evaluate yields. The results vector runs parallel to the cases, so entry i
// belongs to cases[i] in every function that takes both.
struct SeriesResult {
  std::vector<double> forecast;
  double smape = 0.0;
  double mase = 0.0;
  int family = -1;
  int status = 0;
  std::string model;
};

struct Score {
  double smape = 0.0;
  double mase = 0.0;
};

// Both measures for one forecast, which needs at least c.actual.size() values. This run, the naive
// forecast and the stored forecasts are all scored through here, so their figures are comparable.
Score ScoreForecast(const Case& c, const std::vector<double>& forecast) {
  return {vantrel::bench::SymmetricApe(c.actual, forecast),
          vantrel::bench::ScaledError(c.train->values, c.train->frequency, c.actual, forecast)};
}

// Forecasts one case and scores the result. It writes only to its own locals, which lets the
// workers in main call it for different cases at once.
SeriesResult Evaluate(const Case& c, int family) {
  SeriesResult result;
  const BenchSeries& train = *c.train;
  // The length comes from the matched test values, not from the training line's horizon, so each
  // forecast value has an actual to be scored against.
  const int horizon = static_cast<int>(c.actual.size());
  // The engine writes through a raw pointer, so the buffer must have its full length before the
  // call.
  result.forecast.assign(static_cast<size_t>(horizon), 0.0);
  // Passed by address, so it goes in as the family asked for and is read afterwards as the family
  // used; main counts the latter.
  result.family = family;
  // Zero-filled so that it reads as an empty string if the engine writes no model text.
  char text[128] = {};
  result.status = DlkForecastEZ(train.values.data(), static_cast<int>(train.values.size()), 2000, 1,
                                train.frequency, train.frequency, result.forecast.data(), horizon,
                                &result.family, text, static_cast<int>(sizeof text));
  result.model = text;
  // Scoring does not depend on the status: a failed forecast still enters the means with whatever
  // the buffer holds, and main counts the failure separately.
  const Score score = ScoreForecast(c, result.forecast);
  result.smape = score.smape;
  result.mase = score.mase;
  return result;
}

// Mean scores per period type and overall.
class Table {
 public:
  // Each series goes into two sums, its own period and "ALL". The overall mean thus weighs series,
  // not periods: one yearly MASE of 3 and three monthly ones of 1 average to 6 / 4 = 1.5.
  void Add(const std::string& period, const Score& score) {
    for (const std::string& key : {period, std::string("ALL")}) {
      Sum& sum = sums_[key];
      ++sum.count;
      sum.smape += score.smape;
      sum.mase += score.mase;
    }
  }
  // Returns nullopt for a period without series, so callers can tell "no figure" from a score of
  // 0.
  std::optional<Score> Mean(const std::string& period) const {
    const auto it = sums_.find(period);
    if (it == sums_.end() || it->second.count == 0) return std::nullopt;
    return Score{it->second.smape / it->second.count, it->second.mase / it->second.count};
  }
  int Count(const std::string& period) const {
    const auto it = sums_.find(period);
    return it == sums_.end() ? 0 : it->second.count;
  }
  std::vector<std::string> Periods() const {
    std::vector<std::string> periods;
    // The fixed list sets the printed order; the map itself would sort alphabetically and put ALL
    // first.
    for (const char* p : {"YEARLY", "QUARTERLY", "MONTHLY", "OTHER", "ALL"}) {
      if (sums_.count(p) != 0) periods.emplace_back(p);
    }
    return periods;
  }

 private:
  // Running totals; they are divided only in Mean, so series can be added in any order.
  struct Sum {
    int count = 0;
    double smape = 0.0;
    double mase = 0.0;
  };
  std::map<std::string, Sum> sums_;
};

// One column of the comparison: a method with its scores as the peer table gives them and
// as this benchmark computes them from the method's forecasts.
struct Column {
  std::string name;
  // Set only for methods found in the peer table. Cell prefers these figures to the ones scored
  // here.
  std::optional<PeerFigures> stated;
  // Set for this run, the naive forecast and peers with a stored forecast file. A peer may have
  // both this and stated.
  std::optional<Table> scored;
  std::string ms;
  bool peer = false; // figures scored here are marked for a peer, not for this run
};

// Peer-table figure where the table has one, else the figure scored here (marked '*').
std::string Cell(const Column& column, const std::string& period, bool mase) {
  char cell[32];
  // The choice is made for each figure: a peer whose row lacks the yearly MASE falls through to
  // the scored value for that cell alone.
  if (column.stated) {
    const auto& figures = mase ? column.stated->mase : column.stated->smape;
    const auto it = figures.find(period);
    if (it != figures.end()) {
      // The trailing blank takes the place of the '*', so the digits line up in marked and
      // unmarked cells.
      std::snprintf(cell, sizeof cell, "%.3f ", it->second);
      return cell;
    }
  }
  if (column.scored) {
    if (const auto score = column.scored->Mean(period)) {
      std::snprintf(cell, sizeof cell, column.peer ? "%.3f*" : "%.3f ", mase ? score->mase : score->smape);
      return cell;
    }
  }
  return "-";
}

// Prints one block for sMAPE and one for MASE. Rows are the periods found in this run, so the
// series count on the left is this run's, even where a peer was scored on fewer series.
void PrintComparison(const Table& ours, const std::vector<Column>& columns) {
  for (const bool mase : {false, true}) {
    std::printf("\n%-10s %6s", mase ? "MASE" : "sMAPE", "series");
    for (const Column& column : columns) std::printf(" %16s", column.name.c_str());
    std::printf("\n");
    for (const std::string& period : ours.Periods()) {
      std::printf("%-10s %6d", period.c_str(), ours.Count(period));
      for (const Column& column : columns) std::printf(" %16s", Cell(column, period, mase).c_str());
      std::printf("\n");
    }
  }
  std::printf("%-17s", "ms/series");
  // The precision cuts the text to 16 characters, since peer timings are free text and could push
  // later columns out of line.
  for (const Column& column : columns) std::printf(" %16.16s", column.ms.c_str());
  std::printf("\n");
  if (std::any_of(columns.begin(), columns.end(), [](const Column& c) { return c.peer && c.scored; }))
    std::printf("* scored here from the method's per-series forecasts (the peer table gives no figure)\n");
}

// Scores every series with a stored forecast of the method; the horizon must match.
Table ScoreStored(const std::vector<Case>& cases, const Forecasts& stored) {
  Table table;
  for (const Case& c : cases) {
    const auto it = stored.find(c.train->id);
    // A series the method has no forecast for, or too short a one, is left out of its mean rather
    // than counted as an error.
    if (it == stored.end() || it->second.size() < c.actual.size()) continue;
    // A longer stored forecast is cut to the scored horizon: with 8 stored values and 6 actuals,
    // the first 6 count.
    const std::vector<double> forecast(it->second.begin(), it->second.begin() + c.actual.size());
    table.Add(c.train->period, ScoreForecast(c, forecast));
  }
  return table;
}

// The method column of a stored forecast file ("ets" in "id,ets,f1,..."), read from its
// first data line.
std::string StoredMethod(const std::string& path) {
  std::ifstream input(path);
  std::string line;
  while (std::getline(input, line)) {
    // Skips the header as well as blank lines; otherwise the header's own second field would be
    // taken for the method.
    if (line.rfind("id,", 0) == 0 || line.empty()) continue;
    const auto first = line.find(',');
    const auto second = line.find(',', first + 1);
    // For "Y1,ets,5,6" the commas are at 2 and 6, so three characters from position 3 give "ets".
    // A line without two commas is passed over.
    if (first != std::string::npos && second != std::string::npos)
      return line.substr(first + 1, second - first - 1);
  }
  // With no usable line the file name stands in: peers/ets.csv gives "ets".
  return fs::path(path).stem().string();
}

// Builds the peer columns in two steps: one for each row of the peer table, then the scores of
// each stored forecast file, joined to a matching column or put in a new one.
std::vector<Column> PeerColumns(const Options& options, const std::vector<Case>& cases) {
  std::vector<Column> columns;
  if (!options.peers.empty()) {
    for (PeerFigures& peer : ReadFile(options.peers, vantrel::bench::ReadPeerTable)) {
      Column column;
      column.peer = true;
      column.name = peer.method;
      // Keeps the figure and drops the remark: "about 1500 (timed ...)" becomes "about 1500".
      column.ms = peer.msPerSeries.substr(0, peer.msPerSeries.find(" ("));
      // Moving comes last, because the name and the timing above are still read from peer.
      column.stated = std::move(peer);
      columns.push_back(std::move(column));
    }
  }
  for (const std::string& path : options.peerForecasts) {
    const std::string method = StoredMethod(path);
    const Table scored = ScoreStored(cases, ReadFile(path, vantrel::bench::ReadForecasts));
    auto it = std::find_if(columns.begin(), columns.end(), [&](const Column& column) {
      // The table may name a method as a call, so "ets" finds a column called "forecast::ets(y)".
      // The added bracket stops "ets" from matching a longer name that merely begins with it.
      return column.name.find(method + "(") != std::string::npos;
    });
    if (it == columns.end()) {
      columns.push_back(Column{method, std::nullopt, std::nullopt, "-", true});
      // push_back may move the columns and invalidate the old iterator, so it is taken afresh.
      it = columns.end() - 1;
    }
    it->scored = scored;
  }
  return columns;
}

// Writes lines that ReadForecasts can load, so one run's output can serve as a later run's
// --against file. The method field carries the family asked for, such as "family0", not the one
// chosen for the series.
void WriteForecasts(const std::string& path, const std::vector<Case>& cases,
                    const std::vector<SeriesResult>& results, int family) {
  std::ofstream output(path);
  if (!output) throw std::runtime_error("cannot write " + path);
  // This line starts with "id" and has three fields, as ForEachDataLine requires of a header when
  // minFields is 3.
  output << "id,method,f1..fh\n";
  char number[32];
  for (size_t i = 0; i < cases.size(); ++i) {
    output << cases[i].train->id << ",family" << family;
    for (const double value : results[i].forecast) {
      // Seventeen significant digits are enough to read back exactly the same double.
      std::snprintf(number, sizeof number, "%.17g", value);
      output << ',' << number;
    }
    output << '\n';
  }
}

// Ranks the series by how far this run's MASE lies above that of the stored forecasts, scoring
// those on the same actuals.
void PrintWorst(const Options& options, const std::vector<Case>& cases,
                const std::vector<SeriesResult>& results) {
  const Forecasts stored = ReadFile(options.against, vantrel::bench::ReadForecasts);
  struct Row {
    // Position in both cases and results; sorting moves only these small rows, so the two vectors
    // stay parallel.
    size_t index;
    Score other;
  };
  std::vector<Row> rows;
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto it = stored.find(cases[i].train->id);
    if (it == stored.end() || it->second.size() < cases[i].actual.size()) continue;
    const std::vector<double> forecast(it->second.begin(), it->second.begin() + cases[i].actual.size());
    rows.push_back({i, ScoreForecast(cases[i], forecast)});
  }
  // Positive where this run did worse: a MASE of 1.5 against 1.1 gives 0.4. Negative rows can
  // still be listed when fewer than K series are worse.
  const auto excess = [&](const Row& row) { return results[row.index].mase - row.other.mase; };
  std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return excess(a) > excess(b); });
  // The minimum keeps resize from adding empty rows when fewer than K series were matched.
  rows.resize(std::min(rows.size(), static_cast<size_t>(options.worst)));
  std::printf("\nseries furthest above %s by MASE\n%-8s %-9s %4s %9s %9s %8s %8s  %s\n",
              options.against.c_str(), "id", "period", "n", "sMAPE", "other", "MASE", "other", "model");
  for (const Row& row : rows) {
    const Case& c = cases[row.index];
    const SeriesResult& r = results[row.index];
    std::printf("%-8s %-9s %4zu %9.3f %9.3f %8.3f %8.3f  %s\n", c.train->id.c_str(), c.train->period.c_str(),
                c.train->values.size(), r.smape, row.other.smape, r.mase, row.other.mase, r.model.c_str());
  }
}

// Pairs training and test series by id, in training order. A training series without test values
// is an error, while a test series missing from the training file is ignored.
std::vector<Case> MatchCases(const std::vector<BenchSeries>& train, const std::vector<BenchSeries>& test) {
  std::map<std::string, const BenchSeries*> testById;
  for (const BenchSeries& s : test) testById[s.id] = &s;
  std::vector<Case> cases;
  for (const BenchSeries& s : train) {
    const auto it = testById.find(s.id);
    if (it == testById.end()) throw std::runtime_error("series " + s.id + " has no test values");
    const std::vector<double>& values = it->second->values;
    // The shorter of the two lengths counts: a horizon of 6 with 4 test values is scored over 4.
    const auto horizon = std::min(static_cast<size_t>(s.horizon), values.size());
    cases.push_back({&s, std::vector<double>(values.begin(), values.begin() + static_cast<long>(horizon))});
  }
  return cases;
}

} // namespace

// Reads and matches the data, forecasts in parallel, then does all summing and printing on this
// thread. Exit code 0 means success, 1 an exception and 3 a failed --check-naive.
int main(int argc, char** argv) {
  try {
    const Options options = ParseOptions(argc, argv);
    const std::vector<BenchSeries> train = ReadFile(options.train, vantrel::bench::ReadBenchSeries);
    const std::vector<BenchSeries> test = ReadFile(options.test, vantrel::bench::ReadBenchSeries);
    const std::vector<Case> cases = MatchCases(train, test);

    // Sized before the threads start, so each worker writes to its own element and no lock is
    // needed.
    std::vector<SeriesResult> results(cases.size());
    std::atomic<size_t> next{0};
    // Both clocks start after the files are read, so input time is not charged to the forecasts.
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    auto worker = [&] {
      // next++ is atomic and hands each index to one worker. Taking one series at a time evens out
      // the load when some take longer than others.
      for (size_t i = next++; i < cases.size(); i = next++) results[i] = Evaluate(cases[i], options.family);
    };
    std::vector<std::thread> threads;
    // Counting starts at 1 because this thread works too: --threads 4 starts three more.
    for (int t = 1; t < options.threads; ++t) threads.emplace_back(worker);
    worker();
    // The results may be read only after every worker has finished.
    for (std::thread& thread : threads) thread.join();
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();

    // The naive forecasts are made and scored from here on, outside the time measured above.
    Table ours;
    Table naive;
    std::map<std::string, std::map<int, int>> families;
    int failures = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      ours.Add(c.train->period, {results[i].smape, results[i].mase});
      naive.Add(c.train->period,
                ScoreForecast(c, vantrel::bench::SeasonalNaive(c.train->values, c.train->frequency,
                                                               static_cast<int>(c.actual.size()))));
      ++families[c.train->period][results[i].family];
      ++families["ALL"][results[i].family];
      if (results[i].status != VNT_OK) ++failures;
    }
    const double perSeries = cases.empty() ? 0.0 : cpuMs / static_cast<double>(cases.size());
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f", perSeries);

    std::printf("family %d, %zu series, %d thread(s)\n", options.family, cases.size(), options.threads);
    std::vector<Column> columns{{"this run", std::nullopt, ours, ms},
                                {"seasonal naive", std::nullopt, naive, "-"}};
    for (Column& column : PeerColumns(options, cases)) columns.push_back(std::move(column));
    PrintComparison(ours, columns);
    std::printf("\nfamilies used:");
    for (const auto& [period, counts] : families) {
      std::printf("  %s", period.c_str());
      // Each pair reads family:count, so "3:12" means that family 3 was used for 12 series.
      for (const auto& [family, count] : counts) std::printf(" %d:%d", family, count);
    }
    std::printf("\nnot 2048: %d   CPU ms per series %.3f   wall ms per series %.3f\n", failures, perSeries,
                cases.empty() ? 0.0 : wallMs / static_cast<double>(cases.size()));

    // Written before the check below, so the forecasts are on disk even when the run ends with
    // exit code 3.
    if (!options.forecastsOut.empty()) WriteForecasts(options.forecastsOut, cases, results, options.family);
    if (!options.against.empty()) PrintWorst(options, cases, results);

    if (options.checkNaive) {
      const auto mine = ours.Mean("ALL");
      const auto benchmark = naive.Mean("ALL");
      // The negated comparison also fails the check on equal scores and on a NaN, for which a
      // plain >= would be false.
      if (failures > 0 || !mine || !benchmark || !(mine->mase < benchmark->mase)) {
        std::fprintf(stderr,
                     "engine_accuracy: check failed: %d failed forecasts, MASE %.3f against %.3f of the "
                     "seasonal naive forecast\n",
                     failures, mine ? mine->mase : 0.0, benchmark ? benchmark->mase : 0.0);
        return 3;
      }
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "engine_accuracy: " << error.what() << '\n';
    return 1;
  }
}
