// Modifier, specification and description texts of the model families other than
// exponential smoothing and Box-Jenkins.
//
// Numbers inside a model's parentheses are written and read with "." whatever the locale;
// the list separator between them is the user's. The values after "=" of the
// same-as-last-year family are read like every other modifier value, with the user's decimal
// character, so they are written with it.

#include <cstdio>
#include <vector>

#include "app/core/formulas/formula_tables.h"
#include "app/core/items/model.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/modifier_recognisers.h"
#include "app/core/items/script_characters.h"
#include "app/core/utilities/script_line_helpers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

using platform::GetResourceString;

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAsciiCopy(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

// The first "%s" of a resource text replaced by the value.
std::string FillText(int id, const std::string& value) {
  std::string text = GetResourceString(id);
  // A text without the mark is returned unchanged.
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// The leading integer of a text (sign and digits), saturated at the int range; 0 without one.
int ReadInteger(std::string_view text) {
  text = app::TrimWhiteSpace(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Capping inside the loop keeps a long run of digits from overflowing the wider type. A
    // negative number stops at -2147483647. Text after the digits is ignored, so "12ab" reads as
    // 12.
    if (value > 2147483647LL) {
      value = 2147483647LL;
      break;
    }
  }
  return static_cast<int>(negative ? -value : value);
}

const char* CurveName(int kind) {
  static constexpr const char* kNames[] = {"LINE", "QUAD", "EXPO", "GROW", "SCURVE", "NEWPROD"};
  // Kinds count from 1, so 3 gives "EXPO"; 0, the automatic choice, and anything else outside the
  // range give an empty name.
  return (kind >= 1 && kind <= 6) ? kNames[kind - 1] : "";
}

// Needs current formula tables, because the pointer is dereferenced without a test. Trimming lets
// callers compare an item with "*" directly even when blanks surround it.
std::vector<std::string> TrimmedParenItems(std::string_view token, std::string_view keyword) {
  std::vector<std::string> items;
  ParseParenList(token, keyword, items, *CurrentFormulaTables());
  for (std::string& item : items) item = std::string(app::TrimWhiteSpace(item));
  return items;
}

} // namespace

// --- Dynamic regression, machine learning ----------------------------------------------------

std::string CModelDynRegr::GetSpecText() const { return "DR(" + szDefinition + ")"; }

// Depends on the definition name alone; bUnset is not consulted as it is for the machine-learning
// model.
std::string CModelDynRegr::GetModifierText() const {
  return szDefinition.empty() ? std::string() : "\\DR=" + szDefinition;
}

std::string CModelMachLearn::GetSpecText() const {
  if (!szDefinition.empty()) return "ML(" + szDefinition + ")";
  // Without a named definition the two numeric settings identify the model.
  return "ML(" + std::to_string(nSpec1) + GetListSeparatorChar() + std::to_string(nSpec2) + ")";
}

std::string CModelMachLearn::GetModifierText() const {
  if (bUnset) return {};
  return szDefinition.empty() ? std::string("\\ML") : "\\ML=" + szDefinition;
}

// --- Moving average ----------------------------------------------------------------------------

std::string CModelSimple::GetSpecText() const { return "SMA(" + std::to_string(nTerms) + ")"; }

// Writes the number of terms requested, whereas the specification text shows nTerms. The
// random-walk keyword is used only while one term is requested; otherwise the number is written.
std::string CModelSimple::GetModifierText() const {
  if (bUnset) return {};
  if (IsAutomatic()) return "\\SMA";
  if (bRandomWalk && nRequestedTerms == 1) return "\\RW";
  return "\\SMA=" + std::to_string(nRequestedTerms);
}

bool CModelSimple::ParseModifier(std::string_view token, bool) {
  if (StartsWithKeyword(token, "RW")) {
    nRequestedTerms = 1;
    bRandomWalk = 1;
    nSubType = kSubTypeCustom;
  } else if (StartsWithKeyword(token, "SMA")) {
    bRandomWalk = 0;
    // Five characters guarantee at least one after the "=", so "SMA=" alone falls to the automatic
    // branch.
    if (token.size() >= 5 && token[3] == '=') {
      nRequestedTerms = ReadInteger(token.substr(4));
      // Zero also stands for a text with no leading number, and both mean that the number of terms
      // is chosen automatically.
      nSubType = nRequestedTerms != 0 ? kSubTypeCustom : kSubTypeAutomatic;
    } else {
      nRequestedTerms = 0;
      nSubType = kSubTypeAutomatic;
    }
  } else {
    return false;
  }
  bUnset = 0;
  return true;
}

// --- Discrete, Croston ------------------------------------------------------------------------

std::string CModelDiscrete::GetSpecText() const {
  // A temporary smoothing model formats the embedded record. With both extended flags at 0 only
  // the ordinary seasonal code is shown, for example "Poisson NN(0.200)" for a level weight of 0.2
  // without trend or seasonality.
  CModelExSm smoothing;
  smoothing.LoadFromRecord(exsmModel);
  smoothing.bExtraSeasonal = 0;
  smoothing.bExtraSeasonalMain = 0;
  return (dist != 0 ? "Poisson " : "NegBin ") + smoothing.GetSpecText();
}

std::string CModelDiscrete::GetModifierText() const { return bUnset ? std::string() : "\\DISCRETE"; }

std::string CModelCroston::GetSpecText() const {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "INTER(%.2f%c%.2f)", dMeanT, GetListSeparatorChar(), dMeanX);
  return buffer;
}

std::string CModelCroston::GetModifierText() const { return bUnset ? std::string() : "\\INTER"; }

// --- Curve fit -----------------------------------------------------------------------------------

std::string CModelCurveFit::GetSpecText() const {
  std::string text = CurveName(iCurve);
  // At most three parameters are shown, whatever nParms says. With none, the text is the bare
  // curve name without parentheses.
  const int count = nParms < 0 ? 0 : (nParms > 3 ? 3 : nParms);
  // Large enough for any double with two decimals, which can run to more than 300 digits.
  char buffer[400];
  for (int i = 0; i < count; ++i) {
    if (i == 0) {
      std::snprintf(buffer, sizeof buffer, "(%.2f", dTheta[i]);
    } else {
      std::snprintf(buffer, sizeof buffer, "%c%.2f", GetListSeparatorChar(), dTheta[i]);
    }
    text += buffer;
  }
  if (count > 0) text += ')';
  return text;
}

std::string CModelCurveFit::GetModifierText() const {
  if (bUnset) return {};
  std::string text = "\\CFIT";
  // An automatic model is written without a curve name even if iCurve already holds one.
  if (!IsAutomatic() && iCurve >= 1 && iCurve <= 6) text += std::string("=") + CurveName(iCurve);
  return text;
}

bool CModelCurveFit::ParseModifier(std::string_view token, bool) {
  bUnset = 0;
  const int kind = ParseCurveFitModel(token);
  // A negative result means the token is no curve-fit modifier. Zero asks for an automatic choice,
  // and a positive result is the curve kind.
  if (kind < 0) return false;
  iCurve = kind;
  nSubType = kind != 0 ? kSubTypeCustom : kSubTypeAutomatic;
  return true;
}

std::string CModelCurveFit::GetDescription() const {
  std::string text = GetResourceString(platform::kIdsFamilyCurveFit);
  int kindId = 0;
  if (IsAutomatic()) {
    kindId = platform::kIdsCurveAutomatic;
  } else if (iCurve >= 1 && iCurve <= 4) {
    static constexpr int kKinds[] = {platform::kIdsCurveLinear, platform::kIdsCurveQuadratic,
                                     platform::kIdsCurveExponential, platform::kIdsCurveGrowth};
    kindId = kKinds[iCurve - 1];
  }
  if (kindId != 0) text += " - " + GetResourceString(kindId);
  return text;
}

// --- Same as last year, fixed value --------------------------------------------------------------

std::string CModelVerySimple::GetKeyword() const {
  // The delta forms come first because they also carry the percent or increment flag and would
  // otherwise be named "SALYP" or "SALYI".
  if (bDelta) {
    if (bPercent) return "SALYDP";
    if (bIncrement) return "SALYDI";
  }
  if (bFixed) return "FIXED";
  // Plain "SALY" is stored with both flags set, so equal flags mean no percentage or increment was
  // chosen.
  if (bPercent == bIncrement) return "SALY";
  return bPercent ? "SALYP" : "SALYI";
}

std::string CModelVerySimple::GetSpecText() const {
  std::string text = GetKeyword();
  // Delta forms never show a value, and the percent and increment forms hide a zero. A fixed value
  // has neither flag and is shown even when it is 0.
  if ((bPercent || bIncrement) && (bDelta || dValue == 0.0)) return text;
  return text + "(" + WithLineDecimal(FormatTrimmedPlaces(dValue, 10)) + ")";
}

std::string CModelVerySimple::GetModifierText() const {
  if (bUnset) return {};
  std::string text = "\\" + GetKeyword();
  // The value is written only for the forms whose keyword is parsed with one: "FIXED", "SALYP" and
  // "SALYI".
  if (nSubType == kSubTypeCustom && (bFixed || (!bDelta && bPercent != bIncrement))) {
    text += "=" + WithLineDecimal(FormatTrimmedPlaces(dValue, 10));
  }
  return text;
}

bool CModelVerySimple::ParseModifier(std::string_view token, bool) {
  // The flags are cleared first because each branch sets only its own, and a flag kept from an
  // earlier modifier would change the keyword written back.
  bPercent = bIncrement = bDelta = bFixed = 0;
  nSubType = kSubTypeCustom;
  const FormulaTables& tables = *CurrentFormulaTables();
  double value = 0.0;
  if (EqualsKeywordNoCase(token, "SALY")) {
    // Setting both flags is the stored mark of the plain form, which GetKeyword tells apart by
    // their equality.
    bPercent = bIncrement = 1;
    dValue = 0.0;
    nSubType = kSubTypeAutomatic;
  } else if (EqualsKeywordNoCase(token, "SALYDP")) {
    bPercent = bDelta = 1;
    dValue = 0.0;
  } else if (EqualsKeywordNoCase(token, "SALYDI")) {
    bIncrement = bDelta = 1;
    dValue = 0.0;
  } else if (ParseKeywordValue(token, "SALYP", value, tables)) {
    bPercent = 1;
    dValue = value;
  } else if (ParseKeywordValue(token, "SALYI", value, tables)) {
    bIncrement = 1;
    dValue = value;
  } else if (ParseKeywordValue(token, "FIXED", value, tables)) {
    bFixed = 1;
    dValue = value;
  } else {
    return false;
  }
  bUnset = 0;
  return true;
}

std::string CModelVerySimple::GetDescription() const {
  const std::string value = WithLineDecimal(FormatTrimmedPlaces(dValue, 10));
  if (bDelta) {
    if (bPercent) return GetResourceString(platform::kIdsSalyDeltaPercent);
    if (bIncrement) return GetResourceString(platform::kIdsSalyDeltaIncrement);
  } else {
    // Plain "SALY" has this flag set too and is described by the percent text with its value of 0.
    if (bPercent) return FillText(platform::kIdsSalyPercent, value);
    if (bIncrement) return FillText(platform::kIdsSalyIncrement, value);
    if (bFixed) return FillText(platform::kIdsSalyFixed, value);
  }
  return GetResourceString(platform::kIdsFamilyLastYear);
}

// --- By analogy -----------------------------------------------------------------------------------

std::string CModelByAnalogy::GetKeyword() const {
  // The order of the endings matters: ParseModifier takes off a final "D" and then compares with
  // "ANALOGEXAL", so "AL" must follow "EX" and "D" must come last.
  std::string keyword = "ANALOG";
  if (bExtendAnalog) keyword += "EX";
  if (bAligned) keyword += "AL";
  if (bDForm) keyword += "D";
  return keyword;
}

std::string CModelByAnalogy::GetModifierText() const {
  if (szAnalog.empty()) return "\\ANALOG";
  std::string text = "\\" + GetKeyword() + "=" + szAnalog;
  // With no option given the name is written without parentheses.
  if (!(bValueGiven || bHorizonGiven || bStartGiven || bDForm)) return text;
  const char separator = GetListSeparatorChar();
  text += '(';
  // The first two places are always filled, with "*" for a value not given, because the parser
  // finds items by position. A start alone, year 2020 and period 3, gives "(*,*,2020,3)" with a
  // comma as separator.
  text += (bValueGiven && dTotal != -9999.0) ? FormatTrimmedNumber(dTotal, 2) : std::string("*");
  text += separator;
  text += bHorizonGiven ? std::to_string(nPeriods) : std::string("*");
  if (bStartGiven) {
    text += separator + std::to_string(nStartYear) + separator + std::to_string(nStartPeriod);
  }
  // The two D values close the list, after the start if there is one.
  if (bDForm) text += separator + std::to_string(nDValue1) + separator + std::to_string(nDValue2);
  text += ')';
  return text;
}

std::string CModelByAnalogy::GetSpecText() const {
  // Shares the modifier's layout, so a change to GetModifierText shows up here as well; every
  // backslash is removed, including any in the name.
  std::string text = GetModifierText();
  std::erase(text, '\\');
  return text;
}

bool CModelByAnalogy::ParseModifier(std::string_view token, bool) {
  token = app::TrimWhiteSpace(token);
  if (EqualsKeywordNoCase(token, "ANALOG")) {
    // The bare keyword is accepted without naming an analogue. It clears the name and leaves the
    // option flags as they are.
    bFitted = 0;
    szAnalog.clear();
    return true;
  }
  // The whole token is raised to upper case, so the stored analogue name is upper case too.
  const std::string upper = platform::ToUpperText(token);
  const size_t equals = upper.find('=');
  if (equals == std::string::npos) return false;
  std::string_view keyword = std::string_view(upper).substr(0, equals);
  bAligned = bDForm = bHorizonGiven = bStartGiven = bValueGiven = 0;
  bExtendAnalog = 0;
  // The length test admits "D" only as an ending after "ANALOG", so "ANALOGD" becomes "ANALOG"
  // with the flag set.
  if (keyword.size() > 6 && keyword.back() == 'D') {
    bDForm = 1;
    keyword.remove_suffix(1);
  }
  if (keyword == "ANALOGEX" || keyword == "ANALOGEXAL") bExtendAnalog = 1;
  if (keyword == "ANALOGAL" || keyword == "ANALOGEXAL") bAligned = 1;
  if (keyword != "ANALOG" && !bExtendAnalog && !bAligned) {
    bDForm = 0;
    return false;
  }
  szAnalog.clear();
  // The total, the start and their flags are reset before the list is read, so omitted items do
  // not keep values from an earlier modifier.
  dTotal = -9999.0;
  nStartYear = nStartPeriod = -1;
  const size_t open = upper.find('(', equals);
  std::string name;
  std::vector<std::string> items;
  if (open == std::string::npos) {
    if (bDForm) return false; // the D form needs its two values
    name = upper.substr(equals + 1);
  } else {
    name = upper.substr(equals + 1, open - equals - 1);
    // The analogue name serves as the keyword in front of the parentheses. Without a closing
    // parenthesis no items are read.
    if (upper.find(')', open) != std::string::npos) items = TrimmedParenItems(upper, name);
  }
  size_t k = 0;
  // A "*" keeps the place but leaves the flag at 0, which GetModifierText turns back into "*".
  if (!items.empty() && items[0] != "*") {
    dTotal = ReadPointDecimal(items[0]);
    bValueGiven = 1;
  }
  if (items.size() > 1 && items[1] != "*") {
    nPeriods = ReadInteger(items[1]);
    bHorizonGiven = 1;
  }
  // Index of the first item after total and horizon, or the item count if the list is shorter.
  k = items.size() < 2 ? items.size() : 2;
  // Decides whether a start stands before the D values. Four items without D have k at 2, and 3 <
  // 4 takes the last two as the start. Four items with D give 5 < 4, which fails, so the last two
  // are the D values. Six items with D hold both pairs.
  if ((bDForm ? k + 3 : k + 1) < items.size()) {
    if (items[k] != "*" && items[k + 1] != "*") {
      nStartYear = ReadInteger(items[k]);
      nStartPeriod = ReadInteger(items[k + 1]);
      bStartGiven = 1;
    }
    // The pair is stepped over even when one of its items is "*", so that the D values are still
    // found behind it.
    k += 2;
  }
  if (bDForm) {
    if (items.size() < k + 2) return false;
    nDValue1 = ReadInteger(items[k]);
    nDValue2 = ReadInteger(items[k + 1]);
  }
  szAnalog = name;
  if (!bValueGiven) dTotal = -9999.0;
  // "ANALOG=" with nothing after the sign is refused here.
  return !szAnalog.empty();
}

// --- Bass diffusion --------------------------------------------------------------------------------

std::string CModelBassDiffusion::GetSpecText() const {
  // Shows the fitted parameters and so has none to show before a fit. GetModifierText writes the
  // input values instead.
  if (!bFitted) return "BASS";
  const char separator = GetListSeparatorChar();
  return "BASS(" + FormatTrimmedPlaces(dP, 4) + separator + " " + FormatTrimmedPlaces(dQ, 4) + separator +
         " " + FormatTrimmedPlaces(dM, 2) + ")";
}

std::string CModelBassDiffusion::GetModifierText() const {
  if (bEstimate) return "\\BASS";
  const char separator = GetListSeparatorChar();
  return "\\BASS(" + FormatTrimmedNumber(dPInput, 6) + separator + FormatTrimmedNumber(dQInput, 6) +
         separator + FormatTrimmedNumber(dMInput, 2) + ")";
}

bool CModelBassDiffusion::ParseModifier(std::string_view token, bool) {
  const std::string upper = UpperAsciiCopy(token);
  if (upper.find("BASS") == std::string::npos) return false;
  const std::vector<std::string> items = TrimmedParenItems(upper, "BASS");
  // Either all three parameters are given or none is, and an empty list asks for estimation. One,
  // two or more than three items are refused before any member changes.
  if (items.size() == 3) {
    bEstimate = 0;
    dPInput = ReadPointDecimal(items[0]);
    dQInput = ReadPointDecimal(items[1]);
    dMInput = ReadPointDecimal(items[2]);
  } else if (items.empty()) {
    bEstimate = 1;
  } else {
    return false;
  }
  bUnset = 0;
  return true;
}

// Parameters to be estimated need no input. Given ones must all be present: zero and the
// missing-value mark -9999 both count as not given, so 0.03, 0.38 and 0 is not a defined model.
bool CModelBassDiffusion::IsDefined() const {
  if (bEstimate) return true;
  for (const double given : {dPInput, dQInput, dMInput}) {
    if (given == 0.0 || given == -9999.0) return false;
  }
  return true;
}

} // namespace vantrel
