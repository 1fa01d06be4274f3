/*
 * Moves the engine's plain records between memory and XML. On the way in, settings start from
 * defaults, take whatever the element gives and are range-checked by a separate call, which has to
 * come before the counts are used as sizes; the scalars of a series are read and checked in one
 * step. Both checks answer with a text, empty for success and otherwise the reason for refusal. On
 * the way out, a writer obtains its named child under the given parent and fills it in a fixed
 * order, so the same writer serves the answer itself and records nested in others.
 */
#include "engine/xml/record_xml.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/xml/xml_values.h"
#include "platform/xml/xml_document.h"

namespace vantrel::xml {
namespace {

// Pairs an XML name with a pointer to a settings member, so that one loop can fill fields of the
// same type. DoubleField does the same for doubles, since a member pointer is tied to its type.
struct IntField {
  const char* name;
  int settingsex::*member;
};
struct DoubleField {
  const char* name;
  double settingsex::*member;
};

// A setting missing from this table is never read from a request. A new count that needs limits
// also wants a row in kCountFields, and WriteSettings has its own list of what is echoed.
constexpr IntField kIntFields[] = {
    {"iModelFamily", &settingsex::iModelFamily},
    {"bNegative", &settingsex::bNegative},
    {"bConst", &settingsex::bConst},
    {"nSma", &settingsex::nSma},
    {"bQuick", &settingsex::bQuick},
    {"bManualTransform", &settingsex::bManualTransform},
    {"eDefaultXSeas", &settingsex::eDefaultXSeas},
    {"eModelMode", &settingsex::eModelMode},
    {"eSeasSimp", &settingsex::eSeasSimp},
    {"nSeasSimpBucketSize", &settingsex::nSeasSimpBucketSize},
    {"nSeasSimpPpc", &settingsex::nSeasSimpPpc},
    {"bVSPercent", &settingsex::bVSPercent},
    {"bVSIncrement", &settingsex::bVSIncrement},
    {"bVSDelta", &settingsex::bVSDelta},
    {"nFixedAfter", &settingsex::nFixedAfter},
    {"eLogic", &settingsex::eLogic},
    {"nMaxIterations", &settingsex::nMaxIterations},
    {"nDisableCorrForInitial", &settingsex::nDisableCorrForInitial},
    {"nDisableCorrForFinal", &settingsex::nDisableCorrForFinal},
    {"nSetHistZeroFiniteThresh", &settingsex::nSetHistZeroFiniteThresh},
    {"nSetHistZeroTotalThresh", &settingsex::nSetHistZeroTotalThresh},
    {"bCrostonUseNormal", &settingsex::bCrostonUseNormal},
    {"bExSmUseDoubleIndex", &settingsex::bExSmUseDoubleIndex},
    {"bExSmNormalizeComps", &settingsex::bExSmNormalizeComps},
    {"nZeroDemandThreshold", &settingsex::nZeroDemandThreshold},
    {"bExpTryConstLevel", &settingsex::bExpTryConstLevel},
    {"bEnhancedExpertHoldout", &settingsex::bEnhancedExpertHoldout},
    {"bExpOOSCroston", &settingsex::bExpOOSCroston},
    {"bExpTryMachLearn", &settingsex::bExpTryMachLearn},
};
constexpr DoubleField kDoubleFields[] = {
    {"dPow", &settingsex::dPow},
    {"dUpperPercentile", &settingsex::dUpperPercentile},
    {"dLowerPercentile", &settingsex::dLowerPercentile},
    {"dVSValue", &settingsex::dVSValue},
    {"dFixedValue", &settingsex::dFixedValue},
    {"dSigmaThreshold", &settingsex::dSigmaThreshold},
};

// The period counts of the settings and their ranges; -1 stands for the engine's default
// (or "none") wherever a count has one.
struct CountField {
  const char* name;
  int settingsex::*member;
  // Both low and high are themselves allowed.
  int low;
  int high;
};

// The order decides which count is reported when several are out of range. nMaxIterations starts
// at 0 and not at -1; it sizes the outlier table of a run, so its upper limit bounds that
// allocation too.
constexpr CountField kCountFields[] = {
    {"nSma", &settingsex::nSma, -1, kMaxRequestPeriods},
    {"nSeasSimpBucketSize", &settingsex::nSeasSimpBucketSize, -1, kMaxRequestCycle},
    {"nSeasSimpPpc", &settingsex::nSeasSimpPpc, -1, kMaxRequestCycle},
    {"nFixedAfter", &settingsex::nFixedAfter, -1, kMaxRequestPeriods},
    {"nMaxIterations", &settingsex::nMaxIterations, 0, kMaxRequestOutlierPasses},
    {"nDisableCorrForInitial", &settingsex::nDisableCorrForInitial, -1, kMaxRequestPeriods},
    {"nDisableCorrForFinal", &settingsex::nDisableCorrForFinal, -1, kMaxRequestPeriods},
    {"nSetHistZeroFiniteThresh", &settingsex::nSetHistZeroFiniteThresh, -1, kMaxRequestPeriods},
    {"nSetHistZeroTotalThresh", &settingsex::nSetHistZeroTotalThresh, -1, kMaxRequestPeriods},
    {"nZeroDemandThreshold", &settingsex::nZeroDemandThreshold, -1, kMaxRequestPeriods},
};

// The first reason among the checks, or empty when none has one.
std::string FirstReason(std::initializer_list<std::string> reasons) {
  // The strings are all built before the call, so the order of the list picks the message but
  // skips no check.
  for (const std::string& reason : reasons) {
    if (!reason.empty()) return reason;
  }
  return {};
}

void Comment(pugi::xml_node parent, bool comments, const char* text) {
  if (comments) parent.append_child(pugi::node_comment).set_value(text);
}

void Array(pugi::xml_node parent, const char* name, const double* values, int count, bool comments,
           const char* comment) {
  // The comments switch is applied by passing a null comment, as the writers of uncommented arrays
  // do directly.
  AddArray(parent, name, values, count, comments ? comment : nullptr);
}

} // namespace

// Returns an empty text for a value in range, both ends included. For example nLen 0 with limits 1
// and 500 gives "nLen 0 is outside 1 to 500".
std::string CountOutside(const char* name, long long value, long long low, long long high) {
  if (value >= low && value <= high) return {};
  return std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(low) + " to " +
         std::to_string(high);
}

// __DATE__ is the day this source was compiled, so the text can differ between builds of the same
// code; do not compare it for equality.
std::string VersionComment() { return std::string("Vantrel Library ver 7.0.0.8 ") + __DATE__; }

settingsex ReadSettings(pugi::xml_node element, int& holdout, bool& comments) {
  // Defaults have to be in place before the loops run, because a name the element lacks leaves its
  // member as it is.
  settingsex settings;
  settings.dUpperPercentile = 97.5;
  settings.dLowerPercentile = 2.5;
  std::strcpy(settings.szExsm, "**");
  settings.nSeasSimpPpc = 1;
  for (const IntField& field : kIntFields) ReadInt(element, field.name, settings.*field.member);
  for (const DoubleField& field : kDoubleFields) ReadDouble(element, field.name, settings.*field.member);
  if (const pugi::xml_attribute exsm = platform::xml::FindAttribute(element, "szExsm")) {
    // strncpy adds no terminator when the text fills the space it is given, so the cleared last
    // byte supplies it. Longer text is cut: in an array of 4 bytes, ABCDE would be kept as ABC.
    std::memset(settings.szExsm, 0, sizeof settings.szExsm);
    std::strncpy(settings.szExsm, exsm.value(), sizeof settings.szExsm - 1);
  }
  // The holdout and the comments switch are not members of settingsex, so they go back through the
  // reference arguments, with 0 and false as defaults.
  holdout = 0;
  ReadInt(element, "nHoldout", holdout);
  int commentsFlag = 0;
  ReadInt(element, "bComments", commentsFlag);
  comments = commentsFlag != 0;
  return settings;
}

// Stops at the first count out of range and returns its reason; an empty text means that every
// count in the table and the holdout passed.
std::string CheckSettingsCounts(const settingsex& settings, int holdout) {
  for (const CountField& field : kCountFields) {
    std::string reason = CountOutside(field.name, settings.*field.member, field.low, field.high);
    if (!reason.empty()) return reason;
  }
  // The holdout has no -1: a run converts it to an unsigned array size, where a negative number
  // would become enormous.
  return CountOutside("nHoldout", holdout, 0, kMaxRequestPeriods);
}

// Called after a run, this echoes the settings as the engine left them, including the family. Not
// everything that is read is echoed: nDisableCorrForInitial and bExpTryMachLearn, for instance,
// are not.
void WriteSettings(pugi::xml_node parent, const settingsex& s, int holdout) {
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "settingsEx");
  AddDouble(e, "dPow", s.dPow);
  AddDouble(e, "dUpperPercentile", s.dUpperPercentile);
  AddDouble(e, "dLowerPercentile", s.dLowerPercentile);
  AddInt(e, "iModelFamily", s.iModelFamily);
  AddInt(e, "bNegative", s.bNegative);
  AddInt(e, "bConst", s.bConst);
  AddInt(e, "nSma", s.nSma);
  AddInt(e, "bQuick", s.bQuick);
  // strnlen keeps the read inside the array even if szExsm is filled to its last byte without a
  // terminator.
  const std::string exsm(s.szExsm, strnlen(s.szExsm, sizeof s.szExsm));
  AddText(e, "szExsm", exsm.c_str());
  AddInt(e, "bManualTransform", s.bManualTransform);
  AddInt(e, "eDefaultXSeas", s.eDefaultXSeas);
  AddInt(e, "eModelMode", s.eModelMode);
  AddInt(e, "eSeasSimp", s.eSeasSimp);
  AddInt(e, "nSeasSimpBucketSize", s.nSeasSimpBucketSize);
  AddInt(e, "nSeasSimpPpc", s.nSeasSimpPpc);
  AddInt(e, "bVSPercent", s.bVSPercent);
  AddInt(e, "bVSIncrement", s.bVSIncrement);
  AddInt(e, "bVSDelta", s.bVSDelta);
  AddDouble(e, "dVSValue", s.dVSValue);
  AddInt(e, "nFixedAfter", s.nFixedAfter);
  AddDouble(e, "dFixedValue", s.dFixedValue);
  AddInt(e, "eLogic", s.eLogic);
  AddInt(e, "nMaxIterations", s.nMaxIterations);
  AddDouble(e, "dSigmaThreshold", s.dSigmaThreshold);
  AddInt(e, "bCrostonUseNormal", s.bCrostonUseNormal);
  AddInt(e, "bExSmUseDoubleIndex", s.bExSmUseDoubleIndex);
  AddInt(e, "bExSmNormalizeComps", s.bExSmNormalizeComps);
  AddInt(e, "nZeroDemandThreshold", s.nZeroDemandThreshold);
  AddInt(e, "bExpTryConstLevel", s.bExpTryConstLevel);
  AddInt(e, "nHoldout", holdout);
}

std::string ReadSeriesScalars(pugi::xml_node e, tseries& series) {
  // The pointers lead into series, so a value is stored as soon as it is read. These three have no
  // default: the first one absent ends the reading with its name as the reason.
  for (const auto& [name, count] : {std::pair{"nLen", &series.nLen}, std::pair{"nHorizon", &series.nHorizon},
                                    std::pair{"nPpc", &series.nPpc}}) {
    if (!ReadInt(e, name, *count)) return std::string(name) + " is missing";
  }
  // Must follow the reading of nPpc, which is the default: a request with nPpc 12 and no nPpy gets
  // 12 for both.
  series.nPpy = series.nPpc;
  ReadInt(e, "nPpy", series.nPpy);
  series.nY1 = 1;
  ReadInt(e, "nY1", series.nY1);
  series.nP1 = 1;
  ReadInt(e, "nP1", series.nP1);
  // A horizon of 0 is accepted, while the history and both cycle lengths need at least 1.
  return FirstReason({CountOutside("nLen", series.nLen, 1, kMaxRequestPeriods),
                      CountOutside("nHorizon", series.nHorizon, 0, kMaxRequestHorizon),
                      CountOutside("nPpc", series.nPpc, 1, kMaxRequestCycle),
                      CountOutside("nPpy", series.nPpy, 1, kMaxRequestCycle),
                      CountOutside("nP1", series.nP1, 1, kMaxRequestCycle)});
}

// Narrows the output in steps: input arrays only in a full answer, nothing further without
// results, then the forecasts, and the smoothing components last. An array whose pointer is null
// is left out.
void WriteSeries(pugi::xml_node parent, const tseries& s, const SeriesWriteOptions& o) {
  const bool c = o.comments;
  // Added before the element is made, so that the comment stands ahead of a newly added one.
  Comment(parent, c, "Time series data");
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "series");
  AddInt(e, "nLen", s.nLen);
  AddInt(e, "nHorizon", s.nHorizon);
  AddInt(e, "nY1", s.nY1);
  AddInt(e, "nP1", s.nP1);
  AddInt(e, "nPpy", s.nPpy);
  AddInt(e, "nPpc", s.nPpc);
  const int length = s.GetArrayLength(o.holdout);
  const bool full = !o.forecastsOnly;
  if (full) {
    // The history includes the held-out values but nothing for the horizon: nLen 48 with a holdout
    // of 6 writes 54 values.
    if (s.pfY != nullptr) Array(e, "pfY", s.pfY, s.nLen + o.holdout, c, "Historical data");
    if (s.pfEvents != nullptr) Array(e, "pfEvents", s.pfEvents, length, c, "Event variable");
    if (s.pfWeight != nullptr) Array(e, "pfWeight", s.pfWeight, length, c, "Weighting variable");
  }
  if (!o.results) return;
  if (s.pfPoint != nullptr) {
    if (full) {
      Array(e, "pfPoint", s.pfPoint, length, c, "Fitted values and point forecasts");
    } else {
      // The forecasts sit at the end of the array: with length 60 and nHorizon 12 the output
      // starts at index 48 and ends at 59.
      Array(e, "pfPoint", s.pfPoint + (length - s.nHorizon), s.nHorizon, c, "Point forecasts");
    }
  }
  if (full) {
    if (s.pfUpper != nullptr) Array(e, "pfUpper", s.pfUpper, length, c, "Upper confidence limits");
    if (s.pfLower != nullptr) Array(e, "pfLower", s.pfLower, length, c, "Lower confidence limits");
  }
  // Safety stocks have their own array of nHorizon entries, so no offset is needed, and they also
  // appear in a forecasts-only answer.
  if (s.pfStock != nullptr) Array(e, "pfStock", s.pfStock, s.nHorizon, c, "Safety stocks");
  if (!full) return;
  if (s.pfYCorrected != nullptr)
    Array(e, "pfYCorrected", s.pfYCorrected, s.nLen, c, "Values corrected for outliers");
  // Null tests alone would not do here: a run allocates level and trend before its final family is
  // known, so another family would otherwise write them too.
  if (!o.smoothing) return;
  if (s.pfIndex != nullptr) Array(e, "pfIndex", s.pfIndex, length, c, "Seasonal indices");
  if (s.pfLevel != nullptr) Array(e, "pfLevel", s.pfLevel, length, c, "Level");
  if (s.pfTrend != nullptr) Array(e, "pfTrend", s.pfTrend, length, c, "Trend");
  if (s.pfXIndex != nullptr) Array(e, "pfXIndex", s.pfXIndex, length, c, "Extended seasonality indices");
}

void WriteStatistics(pugi::xml_node parent, const stdstat& s, bool withEacf) {
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "stdStat");
  // The order of the rows is the order of the values in the XML.
  const std::pair<const char*, double> doubles[] = {
      {"ymean", s.ymean},
      {"ysdev", s.ysdev},
      {"sigma", s.sigma},
      {"rmserr", s.rmserr},
      {"tss", s.tss},
      {"ess", s.ess},
      {"rsq", s.rsq},
      {"adjrsq", s.adjrsq},
      {"fstat", s.fstat},
      {"dw", s.dw},
      {"lbox", s.lbox},
      {"complexity", s.complexity},
      {"aic", s.aic},
      {"bic", s.bic},
      {"mape", s.mape},
      {"smape", s.smape},
      {"rawerr", s.rawerr},
      {"mad", s.mad},
      {"madmeanrat", s.madmeanrat},
  };
  for (const auto& [name, value] : doubles) AddDouble(e, name, value);
  // The count is fixed at 49 whatever neacf holds, so it must stay within the size of the array in
  // stdstat.
  if (withEacf) AddArray(e, "eacf", s.eacf, 49, nullptr);
  AddInt(e, "n", s.n);
  AddInt(e, "lbdf", s.lbdf);
  AddInt(e, "neacf", s.neacf);
  pugi::xml_node outliers = e.append_child("Outliers");
  AddDouble(outliers, "dErrorMean", s.dErrorMean);
  AddDouble(outliers, "dErrorStdDev", s.dErrorStdDev);
  AddInt(outliers, "nIterations", s.nIterations);
  // A run allocates the outlier table only when correction is on and iterations are allowed, hence
  // the null test. One entry is read per iteration, so nIterations must not exceed the entries
  // allocated.
  for (int i = 0; s.pOutliers != nullptr && i < s.nIterations; ++i) {
    const outlierentry& o = s.pOutliers[i];
    pugi::xml_node x = outliers.append_child("Outlier");
    AddInt(x, "nOffset", o.nOffset);
    AddInt(x, "nIteration", o.nIteration);
    AddDouble(x, "dErrorMean", o.dErrorMean);
    AddDouble(x, "dErrorStdDev", o.dErrorStdDev);
    AddDouble(x, "dValue", o.dValue);
    AddDouble(x, "dCorrected", o.dCorrected);
  }
}

// Also used for the model inside a discrete record and inside the expert record; the parent passed
// in decides where exSm ends up.
void WriteSmoothing(pugi::xml_node parent, const exsm& m) {
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "exSm");
  AddDouble(e, "a", m.a);
  AddDouble(e, "b", m.b);
  AddDouble(e, "c", m.c);
  AddDouble(e, "cx", m.cx);
  AddDouble(e, "d", m.d);
  AddInt(e, "iVariance", m.iVariance);
  AddInt(e, "seasonal", m.seasonal);
  AddInt(e, "trend", m.trend);
  AddInt(e, "xseasonal", m.xseasonal);
  AddInt(e, "bConstLevel", m.bConstLevel);
}

void WriteArima(pugi::xml_node parent, const boxj& m) {
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "boxJ");
  AddDouble(e, "constant", m.constant);
  AddDouble(e, "econstant", m.econstant);
  AddInt(e, "bConst", m.bConst);
  AddInt(e, "p", m.p);
  AddInt(e, "d", m.d);
  AddInt(e, "q", m.q);
  AddInt(e, "sp", m.sp);
  AddInt(e, "sd", m.sd);
  AddInt(e, "sq", m.sq);
  const std::pair<const char*, const double*> arrays[] = {{"a", m.a},     {"b", m.b},    {"ea", m.ea},
                                                          {"eb", m.eb},   {"sa", m.sa},  {"sb", m.sb},
                                                          {"esa", m.esa}, {"esb", m.esb}};
  // Each array goes out with 9 values whatever the orders p, q, sp and sq are, so all of them need
  // at least 9 elements.
  for (const auto& [name, values] : arrays) AddArray(e, name, values, 9, nullptr);
}

void WriteMovingAverage(pugi::xml_node parent, const _sma& m) {
  AddInt(platform::xml::ReplaceChild(parent, "simple"), "nTerms", m.nTerms);
}

void WriteDiscrete(pugi::xml_node parent, const _dscr& m) {
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "discrete");
  AddInt(e, "dist", m.dist);
  AddDouble(e, "dVarToMean", m.dVarToMean);
  // Nested under discrete, which keeps it apart from an exSm element directly in the answer.
  WriteSmoothing(e, m.exsmModel);
}

void WriteCroston(pugi::xml_node parent, const crostonstats& m) {
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "crostonStats");
  AddInt(e, "bHaveEnoughPoints", m.bHaveEnoughPoints);
  AddInt(e, "bNormal", m.bNormal);
  AddInt(e, "bWithinHitThresh", m.bWithinHitThresh);
  AddInt(e, "bWithinNegThresh", m.bWithinNegThresh);
  AddDouble(e, "dMeanLogX", m.dMeanLogX);
  AddDouble(e, "dMeanT", m.dMeanT);
  AddDouble(e, "dMeanX", m.dMeanX);
  AddDouble(e, "dPHit", m.dPHit);
  AddDouble(e, "dSigmaLogX", m.dSigmaLogX);
  AddDouble(e, "dSigmaX", m.dSigmaX);
  AddInt(e, "tLast", m.tLast);
}

void WriteCurve(pugi::xml_node parent, const curvefitting& m) {
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "curveFit");
  AddInt(e, "iCurve", m.iCurve);
  AddInt(e, "nParms", m.nParms);
  // As with the ARIMA coefficients, the length is fixed: 3 values are written whatever nParms
  // says.
  AddArray(e, "dSigma", m.dSigma, 3, nullptr);
  AddArray(e, "dTheta", m.dTheta, 3, nullptr);
}

void WriteSmoothingState(pugi::xml_node parent, const smstate& s, bool comments) {
  Comment(parent, comments, "Smoothing state");
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "smState");
  AddInt(e, "bSSEvents", s.bSSEvents);
  AddDouble(e, "level", s.level);
  AddInt(e, "nEvents", s.nEvents);
  AddInt(e, "nXsi", s.nXsi);
  AddInt(e, "ppc", s.ppc);
  AddDouble(e, "trend", s.trend);
  if (s.seas != nullptr) Array(e, "seas", s.seas, s.ppc, comments, "Seasonal indices");
  // The extended indices are written either for event models or when nXsi is above 1, so an answer
  // can hold xseas without fEvents.
  if ((s.bSSEvents || s.nXsi > 1) && s.xseas != nullptr) {
    // The smaller count bounds the read: nXsi 5 with nEvents 3 writes 3 values.
    Array(e, "xseas", s.xseas, std::min(s.nXsi, s.nEvents), comments, "Extended seasonality (event) indices");
  }
  if (s.bSSEvents && s.fEvents != nullptr) AddArray(e, "fEvents", s.fEvents, s.nEvents, nullptr);
}

// The entries carry no index of their own, so their position is all that tells them apart and the
// array order has to be kept. A count of 0 would give an empty rollStats element.
void WriteRollingStats(pugi::xml_node parent, const rollstat* rolling, int count) {
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "rollStats");
  for (int i = 0; i < count; ++i) {
    const rollstat& r = rolling[i];
    pugi::xml_node x = e.append_child("rollStat");
    AddDouble(x, "dMape", r.dMape);
    AddDouble(x, "dMad", r.dMad);
    AddDouble(x, "dGmrae", r.dGmrae);
    AddDouble(x, "dNaiveMape", r.dNaiveMape);
    AddInt(x, "nMape", r.nMape);
    AddInt(x, "nMad", r.nMad);
    AddInt(x, "nGmrae", r.nGmrae);
    AddInt(x, "nUnder", r.nUnder);
    AddInt(x, "nOver", r.nOver);
    AddInt(x, "nBetterThanNaive", r.nBetterThanNaive);
  }
}

void WriteExpert(pugi::xml_node parent, const _expert& x, bool comments) {
  Comment(parent, comments, "Expert selection decision bases");
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "expert");
  const std::pair<const char*, int> flags[] = {
      {"bAlmostAllZero", x.bAlmostAllZero},
      {"bAnticorrelated", x.bAnticorrelated},
      {"bConstant", x.bConstant},
      {"bCroston", x.bCroston},
      {"bDiscrete", x.bDiscrete},
      {"bExogenous", x.bExogenous},
      {"bMultiplicative", x.bMultiplicative},
      {"bNonnegative", x.bNonnegative},
      {"bOftenZero", x.bOftenZero},
      {"bPositive", x.bPositive},
      {"bSeasonal", x.bSeasonal},
      {"bStationary", x.bStationary},
      {"bTrended", x.bTrended},
      {"bValidDF", x.bValidDF},
      {"bVolatile", x.bVolatile},
  };
  // Flags are written as whole numbers under their member names, in table order.
  for (const auto& [name, value] : flags) AddInt(e, name, value);
  AddDouble(e, "dBestBic", x.dBestBic);
  AddDouble(e, "dBjCrit", x.dBjCrit);
  AddDouble(e, "dBjPow", x.dBjPow);
  AddDouble(e, "dExSmCrit", x.dExSmCrit);
  AddDouble(e, "dExSmPow", x.dExSmPow);
  AddInt(e, "bConstLevelTried", x.bConstLevelTried);
  AddInt(e, "bConstLevelUsed", x.bConstLevelUsed);
  AddDouble(e, "dConstLevelCrit", x.dConstLevelCrit);
  const std::pair<const char*, double> stats[] = {
      {"dPow", x.dPow},   {"dyMax", x.dyMax},   {"dyMean", x.dyMean}, {"dyMin", x.dyMin},
      {"dyVar", x.dyVar}, {"dyVarC", x.dyVarC}, {"dyVarI", x.dyVarI}, {"dyVarS", x.dyVarS}};
  for (const auto& [name, value] : stats) AddDouble(e, name, value);
  const std::pair<const char*, int> counts[] = {{"iModelFamily", x.iModelFamily},
                                                {"nAttemptedForecasts", x.nAttemptedForecasts},
                                                {"nDif", x.nDif},
                                                {"nLen", x.nLen},
                                                {"nMaximumHorizon", x.nMaximumHorizon},
                                                {"bZeroDemand", x.bZeroDemand},
                                                {"nPpc", x.nPpc},
                                                {"nPpcOrig", x.nPpcOrig},
                                                {"nSDif", x.nSDif}};
  for (const auto& [name, value] : counts) AddInt(e, name, value);
  // This comment goes inside the expert element, whereas the first one was added to its parent.
  Comment(e, comments, "Box-Jenkins and smoothing model results");
  // Both candidate models are written whichever family iModelFamily names, so their presence does
  // not show which one was chosen.
  WriteArima(e, x.boxjModel);
  WriteSmoothing(e, x.exsmModel);
}

} // namespace vantrel::xml
