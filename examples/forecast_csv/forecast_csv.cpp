// Forecasts the bundled monthly series through the engine library's exported C interface.
//
//   forecast_csv <input.csv> <output-folder> [--family N] [--horizon H]
//
// Every series goes through DlkForecast7 with the family asked for (0, expert selection, by
// default) and 95% limits. Writes <output-folder>/forecasts.csv (item, year, month,
// forecast, lower, upper) and <output-folder>/models.csv (item, status, family used,
// in-sample MAPE), and says on the console which series could not be forecast and why.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "series_csv.h"
#include "vantrel/forecast_api.h"
#include "vantrel/status_codes.h"

namespace {

using vantrel::example::CsvField;
using vantrel::example::MonthlySeries;

struct Options {
  std::string input;
  std::filesystem::path outputFolder;
  int family = 0;
  int horizon = 12;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // An option given last, without a value, falls through to the positional arguments. "in.csv
    // out --family" therefore counts three of them and ends in the usage error. A value that
    // std::stoi cannot read throws as well, and main reports it.
    if ((argument == "--family" || argument == "--horizon") && i + 1 < argc) {
      (argument == "--family" ? options.family : options.horizon) = std::stoi(argv[++i]);
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2 || options.horizon < 1) {
    throw std::invalid_argument("usage: forecast_csv <input.csv> <output-folder> [--family N] [--horizon H]");
  }
  options.input = positional[0];
  options.outputFolder = positional[1];
  return options;
}

// Names the family code found in the settings after a run. Code 0 and codes not listed here give
// "none".
const char* FamilyName(int family) {
  switch (family) {
    case 1:
      return "exponential smoothing";
    case 2:
      return "Box-Jenkins";
    case 4:
      return "moving average";
    case 5:
      return "discrete distribution";
    case 6:
      return "Croston";
    case 12:
      return "curve fitting";
    case 14:
      return "simple method";
    case 19:
      return "machine learning";
    default:
      return "none";
  }
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// The engine's records for one series, with arrays sized for the history and horizon.
struct SeriesForecast {
  // The point and limit arrays cover the history followed by the horizon, while stock covers the
  // horizon alone: 36 months and a horizon of 12 give 48 and 12 entries. The record holds raw
  // pointers into these vectors, so they must not be resized once the constructor has set them.
  SeriesForecast(const MonthlySeries& monthly, int horizon)
      : history(monthly.demand),
        point(history.size() + horizon),
        upper(point.size()),
        lower(point.size()),
        stock(horizon) {
    series.nLen = static_cast<int>(history.size());
    series.nHorizon = horizon;
    series.nPpc = 12;
    series.nPpy = 12;
    series.nY1 = monthly.firstYear;
    series.nP1 = monthly.firstMonth;
    series.pfY = history.data();
    series.pfPoint = point.data();
    series.pfUpper = upper.data();
    series.pfLower = lower.data();
    series.pfStock = stock.data();
    // The two percentiles leave 2.5% in each tail, which makes the 95% limits.
    settings.dUpperPercentile = 97.5;
    settings.dLowerPercentile = 2.5;
    std::strcpy(settings.szExsm, "**");
  }

  // The family field carries data both ways: it holds the request before the call, and main reads
  // it afterwards as the family used. The optional records are passed as null because this program
  // reads just the series, statistics and settings.
  int Run(int family) {
    settings.iModelFamily = family;
    return DlkForecast7(&series, &stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr);
  }

  // Members are initialised in this order, not in the order of the constructor's list. history
  // must stay ahead of point, and point ahead of upper and lower, since each size is taken from an
  // earlier vector.
  std::vector<double> history, point, upper, lower, stock;
  tseries series;
  stdstat stats;
  settingsex settings;
};

} // namespace

// Exits with 0 when every series was forecast, 1 when at least one was not, and 2 when an
// exception ended the run. An input without data rows counts as 0 of 0 and exits with 0.
int main(int argc, char** argv) {
  try {
    const Options options = ParseOptions(argc, argv);
    std::ifstream input(options.input);
    if (!input) throw std::runtime_error("cannot open " + options.input);
    // The whole input is parsed before the output files are opened, so a bad row ends the run
    // without truncating results from an earlier one.
    const std::vector<MonthlySeries> allSeries = vantrel::example::ReadMonthlySeries(input);

    std::filesystem::create_directories(options.outputFolder);
    std::ofstream forecasts(options.outputFolder / "forecasts.csv", std::ios::trunc);
    std::ofstream models(options.outputFolder / "models.csv", std::ios::trunc);
    if (!forecasts || !models) throw std::runtime_error("cannot write to " + options.outputFolder.string());
    forecasts << "item,year,month,forecast,lower,upper\n";
    models << "item,status,family,mape\n";

    int forecastCount = 0;
    for (const MonthlySeries& monthly : allSeries) {
      // A new record set for each series keeps one run's settings and statistics from reaching the
      // next.
      SeriesForecast run(monthly, options.horizon);
      const int status = run.Run(options.family);
      const int used = run.settings.iModelFamily;
      // This row is written before the status test, so a series that fails still appears in
      // models.csv with its status, though it gets no rows in forecasts.csv.
      models << CsvField(monthly.item) << ',' << status << ',' << CsvField(FamilyName(used)) << ','
             << Number(run.stats.mape) << '\n';
      if (status != VNT_OK) {
        std::cout << monthly.item << ": not forecast, engine status " << status << '\n';
        continue;
      }
      ++forecastCount;
      // Counts months from January of the first year, starting at 0, and begins just after the
      // history. A series of three values from November starts at 10 + 3 = 13: 13 / 12 adds one
      // year and 13 % 12 + 1 gives month 2, February.
      int month = monthly.firstMonth - 1 + static_cast<int>(monthly.demand.size());
      for (int h = 0; h < options.horizon; ++h, ++month) {
        // Forecasts follow the fitted history in the same arrays, so with 36 months of history the
        // first one is at index 36.
        const int t = run.series.nLen + h;
        forecasts << CsvField(monthly.item) << ',' << monthly.firstYear + month / 12 << ',' << month % 12 + 1
                  << ',' << Number(run.point[t]) << ',' << Number(run.lower[t]) << ',' << Number(run.upper[t])
                  << '\n';
      }
      std::cout << monthly.item << ": " << FamilyName(used) << '\n';
    }
    // Closing flushes what is still buffered, so a late write failure, such as a full disk, shows
    // in the stream state only after this point.
    forecasts.close();
    models.close();
    if (!forecasts || !models) throw std::runtime_error("writing the output files failed");
    std::cout << "Forecast " << forecastCount << " of " << allSeries.size() << " series; see "
              << (options.outputFolder / "forecasts.csv").string() << " and "
              << (options.outputFolder / "models.csv").string() << '\n';
    return forecastCount == static_cast<int>(allSeries.size()) ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "forecast_csv: " << error.what() << '\n';
    return 2;
  }
}
