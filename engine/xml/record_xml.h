// The engine's records as XML elements: writers for the answer documents and saved
// requests, readers for the request elements.
#pragma once

#include <pugixml.hpp>
#include <string>

#include "vantrel/expert_record.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel::xml {

// Upper bound of every count read from a request (periods, horizon, holdout, outliers):
// requests are outside input and their counts size allocations.
inline constexpr int kMaxRequestPeriods = 1'000'000;
// Upper bound of a request's forecast horizon: the error-weight and rolling computations of
// some families grow with its square.
inline constexpr int kMaxRequestHorizon = 10'000;
// Upper bound of a request's outlier passes: each pass is a full fit, the usual setting is
// 4, and a hundred already corrects more outliers than a sound series holds.
inline constexpr int kMaxRequestOutlierPasses = 100;
// Upper bound of a request's periods per cycle and per year (and so of the first period's
// place in its year): an hourly year holds 8,784 periods, the longest calendar cycle of a
// demand series.
inline constexpr int kMaxRequestCycle = 10'000;

// Why a count read from a request cannot be used ("nPpc 1000000 is outside 1 to 10000"), or
// empty when it lies in [low, high].
std::string CountOutside(const char* name, long long value, long long low, long long high);

// The version comment "Vantrel Library ver 7.0.0.8 <build date>".
std::string VersionComment();

// Settings from the construction defaults with the request's attributes over them; holdout
// and comments receive "nHoldout" and "bComments".
settingsex ReadSettings(pugi::xml_node element, int& holdout, bool& comments);
// Why the counts of read settings cannot be used (one outside its range; -1 is every
// period count's "default" or "none"), or empty when they can.
std::string CheckSettingsCounts(const settingsex& settings, int holdout);
void WriteSettings(pugi::xml_node parent, const settingsex& settings, int holdout);

// Scalars of a series request. Returns why the element cannot be used (a required attribute
// missing or a count out of range), empty when it can.
std::string ReadSeriesScalars(pugi::xml_node element, tseries& series);

struct SeriesWriteOptions {
  int holdout = 0;
  bool results = false;       // the output arrays too
  bool forecastsOnly = false; // only the point forecasts of the outputs
  bool smoothing = false;     // the family used was exponential smoothing
  bool comments = false;
};
void WriteSeries(pugi::xml_node parent, const tseries& series, const SeriesWriteOptions& options);

void WriteStatistics(pugi::xml_node parent, const stdstat& stats, bool withEacf);
void WriteSmoothing(pugi::xml_node parent, const exsm& model);
void WriteArima(pugi::xml_node parent, const boxj& model);
void WriteMovingAverage(pugi::xml_node parent, const _sma& model);
void WriteDiscrete(pugi::xml_node parent, const _dscr& model);
void WriteCroston(pugi::xml_node parent, const crostonstats& model);
void WriteCurve(pugi::xml_node parent, const curvefitting& model);
void WriteSmoothingState(pugi::xml_node parent, const smstate& state, bool comments);
void WriteRollingStats(pugi::xml_node parent, const rollstat* rolling, int count);
void WriteExpert(pugi::xml_node parent, const _expert& expert, bool comments);

} // namespace vantrel::xml
