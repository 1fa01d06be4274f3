// Writing a parsed script line back to text in one canonical order (name, model, options),
// replacing its model or all its modifiers, and normalising it.
//
// What is written here is read back by CParsedLine::Parse: dated and limit values use the
// user's decimal character (the parser reads them with it), model parameters a point.

#include <cstdio>

#include "app/core/items/model_exsm.h"
#include "app/core/items/parse_settings.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/script_characters.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/year_index.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

using app::EnsureTrailingBlank;

// Ten (limits, fixed values) or two (lead times) decimals, trailing zeros removed, the
// decimal character kept.
std::string LineNumber(double value, int decimals) {
  // The number is formatted first and its decimal character swapped afterwards, so trimming does
  // not depend on the user's locale setting.
  return WithLineDecimal(FormatTrimmedNumber(value, decimals));
}

// Gives the bare modifier without surrounding blanks; callers add those. With no usable periods
// per year, absolute period 37 and a comma as list separator, START becomes "\START(1,37)".
std::string YearPeriodList(const char* keyword, int absolute, int periodsPerYear) {
  const auto [year, period] = SplitAbsolutePeriod(absolute, periodsPerYear);
  const char separator = GetListSeparatorChar();
  return std::string("\\") + keyword + "(" + std::to_string(year) + separator + std::to_string(period) + ")";
}

// Any code other than 0 and 1 is written as CORRECT. The returned pointers are string literals, so
// nobody frees them.
const char* OutlierModeName(int logic) {
  switch (logic) {
    case 0:
      return "OFF";
    case 1:
      return "DETECT";
    default:
      return "CORRECT";
  }
}

} // namespace

std::pair<int, int> SplitAbsolutePeriod(int absolute, int periodsPerYear) {
  // Without a valid periods-per-year count there is nothing to divide by, so the whole number is
  // kept as the period of year 1.
  if (periodsPerYear < 1) return {1, absolute};
  return YearAndPeriod(absolute, periodsPerYear);
}

std::string FormatPowerModifier(double exponent) {
  std::string text = "\\POW=";
  // The three named exponents are matched exactly, which works because 0, 0.5 and -1 have exact
  // binary forms. Anything else is written as a number with up to four places.
  if (exponent == 0.0) return text + "LOG";
  if (exponent == 0.5) return text + "SQR";
  if (exponent == -1.0) return text + "INV";
  // The parser reads the exponent with a point in every locale.
  return text + FormatTrimmedPlaces(exponent, 4);
}

// A value of exactly zero selects ZEROAFT, which takes no third argument. With ";" as list
// separator and "," as decimal character, year 2025, period 3 and value 12.5 give
// "\FIXEDAFT(2025;3;12,5)", while value 0 gives "\ZEROAFT(2025;3)".
std::string FormatDatedModifier(int year, int period, double value) {
  const char separator = GetListSeparatorChar();
  std::string text = "\\";
  text += value != 0.0 ? "FIXEDAFT(" : "ZEROAFT(";
  text += std::to_string(year) + separator + std::to_string(period);
  if (value != 0.0) text += separator + LineNumber(value, 10);
  return text + ")";
}

std::string FormatDiscontinueModifier(const options& o, int periodsPerYear) {
  // The undated flag wins: when it is set, a date in nDiscontAfter is not written.
  if (o.bDiscont) return "\\DISCONT";
  if (o.nDiscontAfter >= 0) return YearPeriodList("DISCONTAFT", o.nDiscontAfter, periodsPerYear);
  return {};
}

std::string FormatStartModifier(const options& o, int periodsPerYear) {
  return o.nStart < 0 ? std::string() : YearPeriodList("START", o.nStart, periodsPerYear);
}

std::string FormatLaunchModifier(const options& o, int periodsPerYear) {
  return o.nLaunch < 0 ? std::string() : YearPeriodList("LAUNCH", o.nLaunch, periodsPerYear);
}

// Builds the options in a fixed order, each piece ending in a blank. Some pieces have no leading
// blank, so the text before this one must already end in a blank; the callers here see to that
// with EnsureTrailingBlank. The top-down, call and index flags are parameters because they belong
// to the line, not to the options record.
std::string FormatOptionModifiers(const options& o, int periodsPerYear, bool topDown, bool call, bool indexes,
                                  bool omitLimits) {
  std::string text;
  // A component model takes neither a power nor weights: reading either after "COMP" drops
  // the component model, so writing them would change the line.
  const bool component = o.bComponent != 0;
  if (o.bSetFhToZero) text += " \\SET_FH_TO_ZERO ";
  // Period 0 counts as given here; only a negative number means that no fixed value was set.
  if (o.nFixedAfter >= 0) {
    const auto [year, period] = SplitAbsolutePeriod(o.nFixedAfter, periodsPerYear);
    text += " " + FormatDatedModifier(year, period, o.dFixedValue) + " ";
  }
  if (o.bEvents) text += " \\EVENT=" + o.szEvents.str() + " ";
  if (o.bWeights && !component) text += " \\WGT=" + o.szWeights.str() + " ";
  if (topDown) text += " \\TOPDOWN ";
  if (call) text += " \\CALL ";
  if (indexes) text += " \\INDEXES ";
  if (o.bManualTransform && !component) text += " " + FormatPowerModifier(o.dPow) + " ";
  // Leaving out the limits also leaves out the lead time, but not the time fence below.
  if (!omitLimits) {
    // Two limits share one CONF modifier; LOWER or UPPER is used when just one is set. Limits 2.5
    // and 97.5 give "\CONF(2.5,97.5)" with a point as decimal character and a comma as separator.
    if (o.bLower && o.bUpper) {
      text +=
          " \\CONF(" + LineNumber(o.dLower, 10) + GetListSeparatorChar() + LineNumber(o.dUpper, 10) + ") ";
    } else if (o.bLower) {
      text += " \\LOWER=" + LineNumber(o.dLower, 10) + " ";
    } else if (o.bUpper) {
      text += " \\UPPER=" + LineNumber(o.dUpper, 10) + " ";
    }
    if (o.bLeadTime) text += "\\LEADTIME=" + LineNumber(o.dLeadTime, 2) + " ";
  }
  if (o.bTimeFence) text += "\\TIMEFENCE=" + std::to_string(o.nTimeFence) + " ";
  if (o.bOutlier) text += std::string(" \\OUTLIER=") + OutlierModeName(o.Outliers.Logic) + " ";
  if (o.nStart >= 0) text += FormatStartModifier(o, periodsPerYear) + " ";
  if (o.nLaunch >= 0) text += FormatLaunchModifier(o, periodsPerYear) + " ";
  if (o.bDiscont || o.nDiscontAfter != kNoPeriod) text += FormatDiscontinueModifier(o, periodsPerYear) + " ";
  if (o.bMachLearnExpert) text += "\\MLES ";
  return text;
}

std::string CParsedLine::FormatNamePart(bool withIndent) const {
  std::string text;
  // The indent and the group or end prefix belong to the stored script line; without them the bare
  // name is left, as for display.
  if (withIndent) {
    text = szIndent;
    if (nKind == kLineGroup) text += "_GROUP=";
    if (nKind == kLineEnd) text += "_END";
  }
  text += szName;
  if (nKind == kLineItem && !szMapPart.empty() && options.bMap) {
    EnsureTrailingBlank(text);
    text += "\\MAP" + szMapPart.str();
  }
  if (nKind != kLineEnd) EnsureTrailingBlank(text);
  return text;
}

// Not const, because it copies the definition name from the options into the model before asking
// for the text. The options hold the current name, so without that step a component, regression or
// machine learning model could write an outdated one.
std::string CParsedLine::FormatModelPart(bool withExpert) {
  std::string text;
  // EXPERT stands for "no model chosen" and is written only on request; the full line leaves it
  // out.
  if (withExpert && options.GetModelType() == kModelBase) text = "\\EXPERT ";
  if (!pModel) return text;
  switch (pModel->GetType()) {
    // Smoothing models need the line's seasonal-simplification setting to write themselves, which
    // the general GetModifierText cannot receive.
    case kModelExSm:
      return text + static_cast<const CModelExSm&>(*pModel).FormatModifier(
                        ReadLineParseSettings(pSettings).useSeasSimp);
    case kModelComponent:
      static_cast<CModelComponent&>(*pModel).szDefinition = options.szComponent;
      break;
    case kModelDynRegr:
      static_cast<CModelDynRegr&>(*pModel).szDefinition = options.szDynRegr;
      break;
    case kModelMachLearn:
      static_cast<CModelMachLearn&>(*pModel).szDefinition = options.szMachLearn;
      break;
    default:
      break;
  }
  return text + pModel->GetModifierText();
}

// The line without its name: model first, then options, the same order as in FormatLine.
std::string CParsedLine::GetModifierText(bool withExpert, bool omitLimits) {
  std::string text = FormatModelPart(withExpert);
  EnsureTrailingBlank(text);
  text += FormatOptionModifiers(options, nPpy, bTopDown, bCall, bIndexes, omitLimits);
  EnsureTrailingBlank(text);
  return text;
}

// The complete line as stored in szText, with indent, prefix, name, model and all options
// including limits. Normalize and SetIndexes depend on this form, since SetIndexes parses it
// again.
std::string CParsedLine::FormatLine() {
  std::string text = FormatNamePart(true);
  EnsureTrailingBlank(text);
  text += FormatModelPart(false);
  EnsureTrailingBlank(text);
  text += FormatOptionModifiers(options, nPpy, bTopDown, bCall, bIndexes, false);
  EnsureTrailingBlank(text);
  return text;
}

// Like FormatLine but without indent or group and end prefixes, and with limits optional, so the
// result is not a replacement for szText.
std::string CParsedLine::FormatLineText(bool omitLimits) {
  std::string text = szName;
  if (nKind == kLineItem && !szMapPart.empty() && options.bMap) {
    EnsureTrailingBlank(text);
    text += "\\MAP" + szMapPart.str();
  }
  EnsureTrailingBlank(text);
  text += FormatModelPart(false);
  EnsureTrailingBlank(text);
  text += FormatOptionModifiers(options, nPpy, bTopDown, bCall, bIndexes, omitLimits);
  EnsureTrailingBlank(text);
  return text;
}

// The text is rewritten in every case; the result only tells whether it changed apart from letter
// case. A line that differs just in "\event" against "\EVENT" returns false. Nothing is parsed
// again.
bool CParsedLine::Normalize() {
  const std::string before = szText;
  szText = FormatLine();
  return platform::ToUpperText(before) != platform::ToUpperText(szText);
}

// Swaps the model but keeps the other options by writing them out after the new model text and
// parsing the whole line again. Returns what Parse returns.
int CParsedLine::ReplaceModel(std::string_view modelText) {
  // Parse may set the kind anew from the text, so the caller's kind is saved here and put back
  // afterwards.
  const int kind = nKind;
  // The old model's options go before the options are written out, otherwise they could follow the
  // new model into the line.
  options.ResetModelOptions();
  pModel.reset();
  std::string text = FormatNamePart(true);
  EnsureTrailingBlank(text);
  text += modelText;
  EnsureTrailingBlank(text);
  text += FormatOptionModifiers(options, nPpy, bTopDown, bCall, bIndexes, false);
  EnsureTrailingBlank(text);
  szText = std::move(text);
  szIndent = app::GetLeadingBlanks(szText);
  const int result = Parse();
  nKind = kind;
  return result;
}

// Unlike ReplaceModel, this writes no existing options back: after the name the new text holds
// just the given modifiers. With apply false nothing is touched and the result is 0.
int CParsedLine::ReplaceModifiers(std::string_view modifierText, bool apply) {
  if (!apply) return 0;
  // The name part is built before the reset, so it still sees the current map flag.
  std::string text = FormatNamePart(true);
  EnsureTrailingBlank(text);
  text += modifierText;
  options.ResetModelOptions();
  pModel.reset();
  szText = std::move(text);
  szIndent = app::GetLeadingBlanks(szText);
  return Parse();
}

int CParsedLine::SetIndexes(bool on) {
  // Indexes can be switched on only for a line with the default model. The refusal comes before
  // any change, so the line stays as it was; switching off is not restricted.
  if (on && !options.IsDefaultModel()) return kMsgIndexesModel;
  // The flag must be set before FormatLine, which reads it to write or drop "\INDEXES"; the parse
  // that follows then sees the new state.
  bIndexes = on ? 1 : 0;
  szText = FormatLine();
  szIndent = app::GetLeadingBlanks(szText);
  return Parse();
}

} // namespace vantrel
