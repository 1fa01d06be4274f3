/*
 * Turns forecast request elements into engine runs and writes the outcome as XML. For each element
 * the series and settings are read, the result arrays and model records allocated, one of two
 * engine entry points called, and the answer built from what the run left in them. The settings go
 * to the engine by address and are consulted again afterwards, so whatever depends on the family
 * first asked for has to be saved before the call. Forecasts of one document share the answer
 * switches and no run data.
 */
#include "engine/xml/forecast_request.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/api/model_text.h"
#include "engine/models/family.h"
#include "engine/models/smoothing/smoothing_events.h"
#include "engine/xml/record_xml.h"
#include "engine/xml/request_common.h"
#include "engine/xml/xml_values.h"
#include "platform/xml/xml_document.h"
#include "vantrel/expert_record.h"
#include "vantrel/forecast_api.h"
#include "vantrel/ml_records.h"
#include "vantrel/status_codes.h"

namespace vantrel::xml {
namespace {

using platform::xml::FindChild;

// The 0 set beforehand is the answer for a switch the element does not give; any other number than
// 0 turns it on.
bool Flag(pugi::xml_node element, const char* name) {
  int value = 0;
  ReadInt(element, name, value);
  return value != 0;
}

// Every model record and working record of one run.
struct RunRecords {
  stdstat stats;
  exsm smoothing;
  boxj arima;
  _sma average;
  _dscr discrete;
  crostonstats croston;
  curvefitting curve;
  smstate state;
  _expert expert;
  std::vector<rollstat> rolling;
  MACHLEARNSET set;
};

std::string ModelText(const RunRecords& r, const settingsex& settings, bool events, bool machineLearning) {
  switch (settings.iModelFamily) {
    case kFamilySmoothing:
      return SmoothingModelText(r.smoothing, events, false);
    case kFamilyBoxJenkins:
      return ArimaModelText(r.arima);
    case kFamilyMovingAverage:
      return MovingAverageModelText(r.average);
    case kFamilyDiscrete:
      return DiscreteModelText(r.discrete);
    case kFamilyCroston:
      return CrostonModelText(r.croston);
    case kFamilyCurveFit:
      return CurveModelText(r.curve);
    case kFamilySimpleMethod:
      return SimpleMethodModelText(settings);
    case kFamilyMachineLearning:
      // The engine gets r.set only on the machine-learning path, so without that path there is no
      // result to describe. The empty text makes the caller leave szModelSpec out.
      return machineLearning ? MachineLearningModelText(r.set) : std::string();
    default:
      return {};
  }
}

// Families without a record writer, such as the simple method and machine learning, fall to the
// default and add no model element.
void WriteModel(pugi::xml_node answer, const RunRecords& r, int family) {
  switch (family) {
    case kFamilySmoothing:
      WriteSmoothing(answer, r.smoothing);
      break;
    case kFamilyBoxJenkins:
      WriteArima(answer, r.arima);
      break;
    case kFamilyMovingAverage:
      WriteMovingAverage(answer, r.average);
      break;
    case kFamilyDiscrete:
      WriteDiscrete(answer, r.discrete);
      break;
    case kFamilyCroston:
      WriteCroston(answer, r.croston);
      break;
    case kFamilyCurveFit:
      WriteCurve(answer, r.curve);
      break;
    default:
      break;
  }
}

} // namespace

AnswerSwitches ReadSwitches(pugi::xml_node e) {
  // The values are matched to AnswerSwitches by position. All of them are bool, so a swapped pair
  // would still compile and silently switch the wrong part.
  return {Flag(e, "omitSettings"),  Flag(e, "omitStdStat"),       Flag(e, "omitEACF"),
          Flag(e, "showModelSpec"), Flag(e, "showForecastsOnly"), Flag(e, "omitModel"),
          Flag(e, "omitSmState"),   Flag(e, "omitExpert")};
}

int RunForecastElement(pugi::xml_node request, pugi::xml_node answer, const AnswerSwitches& sw,
                       bool useMachineLearning) {
  OwnedSeries owned;
  tseries& series = owned.series;
  RequestBasics basics = ReadRequestBasics(request, answer, series);
  if (!basics.reason.empty()) return RefuseElement(answer, basics.reason);
  settingsex& settings = basics.settings;
  const int holdout = basics.holdout;
  const bool comments = basics.comments;

  // One length serves the fitted values, limits and components; WriteSeries takes the last
  // nHorizon entries of it as the point forecasts.
  const int length = series.GetArrayLength(holdout);
  series.pfPoint = Zeroed(length);
  series.pfUpper = Zeroed(length);
  series.pfLower = Zeroed(length);
  series.pfStock = Zeroed(series.nHorizon);
  // WriteSeries returns before the components in a forecasts-only answer, so they are not
  // allocated for one.
  if (!sw.showForecastsOnly) {
    series.pfLevel = Zeroed(length);
    series.pfTrend = Zeroed(length);
    series.pfXIndex = Zeroed(length);
  }
  if (settings.eLogic != 0) series.pfYCorrected = Zeroed(length);

  auto records = std::make_unique<RunRecords>();
  RunRecords& r = *records;
  r.rolling.resize(static_cast<std::size_t>(holdout));
  if (settings.eLogic != 0 && settings.nMaxIterations > 0) r.stats.AllocOutliers(settings.nMaxIterations);
  r.state.Alloc(SeasonalStateCycle(series.nPpc, length), length);
  // Saved before the run because the engine can replace the family in settings, while the expert
  // part of the answer depends on what was asked.
  const int requestedFamily = settings.iModelFamily;
  const bool events = series.pfEvents != nullptr;
  int rollCount = holdout;
  // data() of an empty vector need not be null, so a run without holdout passes an explicit null.
  rollstat* rolling = holdout > 0 ? r.rolling.data() : nullptr;
  int status = 0;
  if (useMachineLearning) {
    MACHLEARNSPACE space;
    // space only points at r.set, which outlives this block, so the model text can still read the
    // results.
    space.pSet = &r.set;
    status = DlkForecast7(&series, &r.stats, &settings, &r.smoothing, &r.arima, &space, &r.average,
                          &r.discrete, &r.croston, &r.curve, rolling, &rollCount, &r.state, &r.expert);
  } else {
    status = DlkForecastEx(&series, &r.stats, &settings, &r.smoothing, &r.arima, &r.average, &r.discrete,
                           &r.croston, &r.curve, rolling, &rollCount, &r.state, nullptr, &r.expert);
  }

  if (sw.showModelSpec) {
    const std::string text = ModelText(r, settings, events, useMachineLearning);
    if (!text.empty()) AddText(answer, "szModelSpec", text.c_str());
  }
  // The parts below are written whatever the status is, so a failed run is answered with its
  // records as they stand.
  AddInt(answer, "nResult", status);
  const int family = settings.iModelFamily;
  SeriesWriteOptions options{holdout, true, sw.showForecastsOnly, family == kFamilySmoothing, comments};
  WriteSeries(answer, series, options);
  if (!sw.omitSettings) WriteSettings(answer, settings, holdout);
  if (!sw.omitStdStat) WriteStatistics(answer, r.stats, !sw.omitEACF);
  if (!sw.omitModel) WriteModel(answer, r, family);
  if (!sw.omitSmState && family == kFamilySmoothing) WriteSmoothingState(answer, r.state, comments);
  if (holdout > 0) WriteRollingStats(answer, r.rolling.data(), holdout);
  if (!sw.omitExpert && requestedFamily == kFamilyExpert && !events) WriteExpert(answer, r.expert, comments);
  return status;
}

int RunForecastDocument(const pugi::xml_document& request, pugi::xml_document& answer,
                        bool useMachineLearning) {
  if (const pugi::xml_node root = FindChild(request, "forecasts")) {
    pugi::xml_node answerRoot = answer.append_child("forecasts");
    AddText(answerRoot, "fdt", UtcStamp().c_str());
    const AnswerSwitches switches = ReadSwitches(root);
    int status = VNT_XML_BAD_REQUEST;
    for (pugi::xml_node child : root.children()) {
      if (child.type() != pugi::node_element || !platform::xml::NamesEqual(child.name(), "forecast"))
        continue;
      // Each run overwrites the status: a failure followed by a success returns the success, and
      // the failure has to be looked for in its own forecast element. Without any forecast child
      // the bad-request status set above remains.
      status = RunForecastElement(child, answerRoot.append_child("forecast"), switches, useMachineLearning);
    }
    return status;
  }
  const pugi::xml_node root = FindChild(request, "forecast");
  if (!root) return VNT_XML_BAD_REQUEST;
  return RunForecastElement(root, answer.append_child("forecast"), ReadSwitches(root), useMachineLearning);
}

} // namespace vantrel::xml
