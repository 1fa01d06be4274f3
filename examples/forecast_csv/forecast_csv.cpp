// Runs the bundled monthly series through the engine library's exported C interface.
//
//   forecast_csv <input.csv> <output.csv>
//
// The engine's forecasting entry point is not part of this build yet, so the program
// describes each history with the library's statistics functions (length, mean, standard
// deviation) and says so; it never invents forecasts.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>

#include "series_csv.h"
#include "vantrel/engine_api.h"
#include "vantrel/statistics_api.h"

namespace {

using vantrel::example::CsvField;
using vantrel::example::MonthlySeries;

std::string FormatNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

void WriteSummary(const std::vector<MonthlySeries>& series, std::ostream& output) {
  output << "item,first_year,first_month,periods,mean,stdev\n";
  for (const MonthlySeries& one : series) {
    const int count = static_cast<int>(one.demand.size());
    output << CsvField(one.item) << ',' << one.firstYear << ',' << one.firstMonth << ',' << count << ','
           << FormatNumber(mean(one.demand.data(), count)) << ','
           << FormatNumber(stdev(one.demand.data(), count)) << '\n';
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: forecast_csv <input.csv> <output.csv>\n";
    return 2;
  }
  try {
    std::ifstream input(argv[1]);
    if (!input) throw std::runtime_error(std::string("cannot open ") + argv[1]);
    const std::vector<MonthlySeries> series = vantrel::example::ReadMonthlySeries(input);

    std::ofstream output(argv[2], std::ios::trunc);
    if (!output) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    WriteSummary(series, output);
    output.close();
    if (!output) throw std::runtime_error(std::string("writing ") + argv[2] + " failed");

    std::cout << "Engine interface " << GetMajor() << '.' << GetMinor() << ": read " << series.size()
              << " series.\nThis build has no forecasting entry point yet: wrote a summary of each history "
              << "(periods, mean, standard deviation) to " << argv[2] << ".\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "forecast_csv: " << error.what() << '\n';
    return 1;
  }
}
