// Model-specification texts and their exports.
#include "engine/api/model_text.h"

#include <cstring>

#include "engine/api/export_guard.h"
#include "engine/api/model_text_format.h"
#include "vantrel/model_text_api.h"

namespace vantrel {
namespace {

// Only these two codes bring a seasonal parameter into the text; other codes still show their
// letter but add no number.
bool IsSeasonalForm(int code) { return code == 1 || code == 2; }

std::string Triple(int first, int second, int third) {
  return "(" + std::to_string(first) + "," + std::to_string(second) + "," + std::to_string(third) + ")";
}

} // namespace

// The parameters follow a fixed order: a, b, c or cx, the added cx, d. Trend 2, seasonal 1 and
// xseasonal 2 with addExtended gives three letters and (a,b,c,cx,d); without addExtended it gives
// two letters and (a,b,c,d).
std::string SmoothingModelText(const exsm& model, bool addExtended, bool extendedAsMain) {
  std::string text{TrendLetter(model.trend),
                   SeasonalLetter(extendedAsMain ? model.xseasonal : model.seasonal)};
  if (addExtended) text += SeasonalLetter(model.xseasonal);
  if (model.bConstLevel) text += "-CL";
  text += "(" + FixedText(model.a, 3);
  const bool trended = model.trend >= 1 && model.trend <= 3;
  if (trended) text += "," + FixedText(model.b, 3);
  // The extended form takes the place of the ordinary one here, in the letter and in the number
  // alike, so c is not shown.
  if (extendedAsMain) {
    if (IsSeasonalForm(model.xseasonal)) text += "," + FixedText(model.cx, 3);
  } else if (IsSeasonalForm(model.seasonal)) {
    text += "," + FixedText(model.c, 3);
  }
  if (addExtended && IsSeasonalForm(model.xseasonal)) text += "," + FixedText(model.cx, 3);
  // Trend 1 has b but no d, so this range is narrower than the one for trended.
  if (model.trend == 2 || model.trend == 3) text += "," + FixedText(model.d, 3);
  return text + ")";
}

// The seasonal triple is left out only when all of its orders are zero.
std::string ArimaModelText(const boxj& model) {
  std::string text = "ARIMA" + Triple(model.p, model.d, model.q);
  if (model.sp != 0 || model.sd != 0 || model.sq != 0) text += "*" + Triple(model.sp, model.sd, model.sq);
  return text;
}

std::string MovingAverageModelText(const _sma& model) { return "SMA(" + std::to_string(model.nTerms) + ")"; }

// Uses the full smoothing text, so unlike the short form it can include d and is not cut at 31
// characters.
std::string DiscreteModelText(const _dscr& model) {
  return (model.dist != 0 ? "Poisson " : "NegBin ") + SmoothingModelText(model.exsmModel, false, false);
}

std::string CrostonModelText(const crostonstats& model) {
  return "INTER(" + FixedText(model.dMeanT, 2) + "," + FixedText(model.dMeanX, 2) + ")";
}

// The flags are tested in order of precedence. With bVSDelta set, percent wins over increment and
// no value is shown; with neither of them set, control falls through to the forms below and gives
// FIXED.
std::string SimpleMethodModelText(const settingsex& settings) {
  if (settings.bVSDelta) {
    if (settings.bVSPercent) return "SALYDP";
    if (settings.bVSIncrement) return "SALYDI";
  }
  const std::string value = "(" + FixedText(settings.dVSValue, 2) + ")";
  // Percent and increment together give plain SALY without the value. Percent alone gives SALYP,
  // increment alone SALYI and neither FIXED, each followed by the value in parentheses.
  if (settings.bVSPercent) return settings.bVSIncrement ? std::string("SALY") : "SALYP" + value;
  return (settings.bVSIncrement ? "SALYI" : "FIXED") + value;
}

// Until the model is fitted its parameters are not shown, only the bare name.
std::string BassModelText(const BASSDIFF& model) {
  if (model.bFitted == 0) return "BASS";
  return "BASS(" + FixedText(model.dP, 2) + "," + FixedText(model.dQ, 2) + "," + FixedText(model.dM, 2) + ")";
}

std::string AnalogyModelText(const BYANLG& model) {
  // The value -9999 marks a total that is not available. With 12 periods the text then ends in
  // ,NA,12).
  const std::string total = model.dTotal == -9999.0 ? std::string("NA") : FixedText(model.dTotal, 2);
  return "ANALOG(" + FixedText(model.dScaleTotal, 2) + "," + total + "," + std::to_string(model.nPeriods) +
         ")";
}

// Names only codes 1 to 4; any other code gives the empty text, never null.
std::string CurveModelText(const curvefitting& model) {
  static constexpr const char* kNames[] = {"LINE", "QUAD", "EXPO", "GROW"};
  return model.iCurve >= 1 && model.iCurve <= 4 ? kNames[model.iCurve - 1] : "";
}

std::string MachineLearningModelText(const MACHLEARNSET& set) {
  return "ML(" + std::to_string(set.nDepthUsed) + "," + std::to_string(set.nRoundsUsed) + ")";
}

} // namespace vantrel

namespace {

// A missing record gives the empty text. No exception leaves: a failure (memory running out
// while the text is built) raises the statistics error flag and leaves the empty text.
template <class Record, class Text>
char* WriteText(char* buffer, int length, const Record* record, Text text) noexcept {
  // Null serves as the failure value. The text is built inside the guard because building strings
  // can allocate and throw.
  char* const written = vantrel::GuardedValue<char*>(nullptr, [&] {
    return vantrel::CopyModelText(record != nullptr ? text(*record) : std::string(), buffer, length);
  });
  // Reached after a failure, or when the copy itself returned null. It passes an empty string,
  // which needs no memory, because an exception here would end the program: this function is
  // noexcept.
  return written != nullptr ? written : vantrel::CopyModelText(std::string(), buffer, length);
}

} // namespace

extern "C" {

VNT_API char* GetModelSpecExSm(char* buffer, int length, const exsm* model, bool addExtended,
                               bool extendedAsMain) {
  // The lambda carries the two flags, since WriteText calls its text function with the record
  // alone.
  return WriteText(buffer, length, model, [&](const exsm& m) {
    return vantrel::SmoothingModelText(m, addExtended, extendedAsMain);
  });
}
VNT_API char* GetModelSpecBoxJ(char* buffer, int length, const boxj* model) {
  return WriteText(buffer, length, model, vantrel::ArimaModelText);
}
VNT_API char* GetModelSpecSMAv(char* buffer, int length, const _sma* model) {
  return WriteText(buffer, length, model, vantrel::MovingAverageModelText);
}
VNT_API char* GetModelSpecDisc(char* buffer, int length, const _dscr* model) {
  return WriteText(buffer, length, model, vantrel::DiscreteModelText);
}
VNT_API char* GetModelSpecCrost(char* buffer, int length, const crostonstats* model) {
  return WriteText(buffer, length, model, vantrel::CrostonModelText);
}
VNT_API char* GetModelSpecVSim(char* buffer, int length, const settingsex* settings) {
  return WriteText(buffer, length, settings, vantrel::SimpleMethodModelText);
}
VNT_API char* GetModelSpecBass(char* buffer, int length, const BASSDIFF* model) {
  return WriteText(buffer, length, model, vantrel::BassModelText);
}
VNT_API char* GetModelSpecByAnalogy(char* buffer, int length, const BYANLG* model) {
  return WriteText(buffer, length, model, vantrel::AnalogyModelText);
}
VNT_API char* GetModelSpecCFit(char* buffer, int length, const curvefitting* model) {
  return WriteText(buffer, length, model, vantrel::CurveModelText);
}
VNT_API char* GetModelSpecML(char* buffer, int length, const MACHLEARNSET* set) {
  // Clears the whole buffer before the text is written. The length test matters because a negative
  // length converted to size_t would become a huge count.
  if (buffer != nullptr && length > 0) std::memset(buffer, 0, static_cast<std::size_t>(length));
  return WriteText(buffer, length, set, vantrel::MachineLearningModelText);
}

} // extern "C"
