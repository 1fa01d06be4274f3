/*
 * Converts exponential-smoothing and Box-Jenkins models to script modifiers and display texts, and
 * parses modifiers back into settings. A smoothing model holds its form twice, as letters and as
 * numeric codes in its record, and the two are brought into step by explicit calls. Parsing sets
 * the letters first and derives the codes after a weights list; the specification and description
 * read the codes, while the modifier takes its letters from the members and uses the codes to
 * choose which weights to print. Box-Jenkins keeps just its orders, so its texts come straight
 * from the record.
 */
#include "app/core/items/model_exsm.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/core/items/modifier_recognisers.h"
#include "app/core/items/script_characters.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

using platform::GetResourceString;

// Both automatic codes lie one past the end of their letter tables, so the range checks below turn
// them into "*".
constexpr int kTrendAutomatic = 4;
constexpr int kSeasonalAutomatic = 3;

// Changes ASCII letters only, whatever the locale; other bytes pass through as they are.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAsciiCopy(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A weight of the full form; infinity when it is too large for a double.
double ReadWeight(std::string_view text) { return ReadPointDecimal(text); }

} // namespace

// --- Exponential smoothing -------------------------------------------------------------------

CModelExSm::CModelExSm() {
  a = b = c = cx = d = 0.0;
  // The codes start out automatic to agree with the "*" the header gives cTrend and cSeasonal.
  trend = kTrendAutomatic;
  seasonal = kSeasonalAutomatic;
  xseasonal = kSeasonalAutomatic;
  iVariance = 0;
  bConstLevel = 0;
}

std::string CModelExSm::GetFamilyName() const { return GetResourceString(platform::kIdsFamilyExSm); }

void CModelExSm::SetSubType(int subType) {
  nSubType = subType;
  // Cleared for every sub-type, so that leaving the constant-level form drops the flag; only that
  // form's case sets it again.
  bConstLevel = 0;
  // A named form settles the letters and frees the weights but does not touch the trend and
  // seasonal codes. Clearing bCustomForm marks the form as not spelled out by the user.
  auto setNamedForm = [this](char trendLetter, char seasonalLetter, char third) {
    cTrend = trendLetter;
    cSeasonal = seasonalLetter;
    cExtraSeasonal = third;
    bCustomForm = 0;
    bFreeWeights = 1;
    eSeasSimp = kSeasSimpNone;
  };
  switch (subType) {
    case kSubTypeAutomatic:
      cExtraSeasonal = '*';
      break;
    case kExSmSimple:
      setNamedForm('N', 'N', '*');
      break;
    case kExSmHolt:
      setNamedForm('L', 'N', '*');
      // Holt has no seasonal part, so the extended code is set to none here; the other cases leave
      // xseasonal alone.
      xseasonal = 0;
      break;
    case kExSmWinters:
      setNamedForm('L', 'M', 'M');
      break;
    case kExSmConstLevel:
      bConstLevel = 1;
      setNamedForm('N', 'A', 'A');
      break;
    case kExSmFullForm:
      // A third letter read from the modifier is part of the form and stays.
      if (!bExtraSeasonal) cExtraSeasonal = '*';
      break;
    default:
      break;
  }
}

// A fixed "N" for seasonality takes the model out of the automatic class even when the base class
// would accept it.
bool CModelExSm::IsAutoExSm() const { return CModel::IsAutoExSm() && cSeasonal != 'N'; }

// Letters L and A give "LA"; with a third letter M present they give "LAM". The "-CL" ending
// depends on the sub-type, not on bConstLevel.
std::string CModelExSm::GetFormLetters() const {
  std::string letters{cTrend, cSeasonal};
  if (bExtraSeasonal) letters += cExtraSeasonal;
  if (nSubType == kExSmConstLevel) letters += "-CL";
  return letters;
}

std::string CModelExSm::GetLettersFromCodes() const {
  static constexpr char kTrendLetters[] = {'N', 'L', 'D', 'E'};
  static constexpr char kSeasonalLetters[] = {'N', 'A', 'M'};
  std::string letters;
  letters += (trend >= 0 && trend <= 3) ? kTrendLetters[trend] : '*';
  letters += (seasonal >= 0 && seasonal <= 2) ? kSeasonalLetters[seasonal] : '*';
  return letters;
}

// Inverse of GetTrendCode for 0 to 3. Any other code becomes "*", which reads back as 4.
void CModelExSm::SetTrendLetter(int code) {
  static constexpr char kTrendLetters[] = {'N', 'L', 'D', 'E'};
  cTrend = (code >= 0 && code <= 3) ? kTrendLetters[code] : '*';
}

void CModelExSm::SetSeasonalLetter(int code) {
  static constexpr char kSeasonalLetters[] = {'N', 'A', 'M'};
  cSeasonal = (code >= 0 && code <= 2) ? kSeasonalLetters[code] : '*';
}

int CModelExSm::GetTrendCode() const {
  switch (cTrend) {
    case 'N':
      return 0;
    case 'L':
      return 1;
    case 'D':
      return 2;
    case 'E':
      return 3;
    default:
      return kTrendAutomatic;
  }
}

int CModelExSm::GetSeasonalCode() const {
  switch (cSeasonal) {
    case 'N':
      return 0;
    case 'A':
      return 1;
    case 'M':
      return 2;
    default:
      return kSeasonalAutomatic;
  }
}

// Without resolving, 3 is handed back so that the caller can leave the choice open. An explicit
// "N" stays 0 in both modes.
int CModelExSm::GetExtraSeasonalCode(bool resolve) const {
  int code = kSeasonalAutomatic;
  switch (cExtraSeasonal) {
    case 'N':
      code = 0;
      break;
    case 'A':
      code = 1;
      break;
    case 'M':
      code = 2;
      break;
    default:
      break;
  }
  // Seasonality "*" resolves to 2 as well, because only "A" selects the additive form.
  if (resolve && code == kSeasonalAutomatic) code = cSeasonal == 'A' ? 1 : 2;
  return code;
}

// The third letter is resolved, so xseasonal ends as 0, 1 or 2 and never as 3. This holds for
// two-letter forms too: letters L and A with "*" as third give the codes 1, 1 and 1.
void CModelExSm::SetCodesFromLetters() {
  trend = GetTrendCode();
  seasonal = GetSeasonalCode();
  xseasonal = GetExtraSeasonalCode(true);
}

void CModelExSm::LoadFromRecord(const exsm& record) {
  // The cast limits the assignment to the record part. The letters keep their values, so code that
  // needs them to match the loaded codes has to set them itself.
  static_cast<exsm&>(*this) = record;
  bCustomForm = 0;
}

void CModelExSm::StoreToRecord(exsm& record) const { record = static_cast<const exsm&>(*this); }

// Copies the record, the power and the form letters with their flags. bExtendedIndexes and
// nIndexPeriodLength of this object stay as they were.
void CModelExSm::CopyModelFrom(const CModelExSm& other) {
  static_cast<exsm&>(*this) = static_cast<const exsm&>(other);
  dPow = other.dPow;
  cTrend = other.cTrend;
  cSeasonal = other.cSeasonal;
  cExtraSeasonal = other.cExtraSeasonal;
  bCustomForm = other.bCustomForm;
  bFreeWeights = other.bFreeWeights;
  bExtraSeasonal = other.bExtraSeasonal;
  bExtraSeasonalMain = other.bExtraSeasonalMain;
}

std::string CModelExSm::FormatModifier(bool useSeasSimp) const {
  if (bUnset) return {};
  std::string text = "\\";
  const bool automatic = IsAutomatic();
  // An automatic model whose seasonal simplification may not be implied fails this test and,
  // unless it is constant-level, reaches the last branch, where its letters are written out.
  if (automatic && !bExtraSeasonal && (useSeasSimp || eSeasSimp == kSeasSimpNone)) {
    text += "EXSM";
  } else if (automatic && bExtraSeasonal) {
    // An automatic model with a third letter has no modifier, so the text is empty rather than a
    // lone backslash.
    return {};
  } else if (nSubType == kExSmConstLevel || bConstLevel) {
    return text + "NA-CL"; // a constant-level model never carries "SS"
  } else if (nSubType == kExSmSimple) {
    text += "SIMPLE";
  } else if (nSubType == kExSmHolt) {
    text += "HOLT";
  } else if (nSubType == kExSmWinters) {
    text += "WINTERS";
  } else if (nSubType == kExSmFullForm && !bFreeWeights) {
    // The letters come from cTrend and cSeasonal but the "NA" choices from the codes, so the two
    // must agree here. With trend 1 and seasonal 1 the list holds the level weight, the trend
    // weight, "NA" for damping and the seasonal weight. The trend weight is written even when the
    // form has no trend.
    const char separator = GetListSeparatorChar();
    text += GetFormLetters();
    text += '(';
    text += FormatTrimmedNumber(a, 8) + separator;
    text += FormatTrimmedNumber(b, 9) + separator;
    text += (trend == 2 || trend == 3) ? FormatTrimmedNumber(d, 8) : std::string("NA");
    text += separator;
    text += (seasonal == 1 || seasonal == 2) ? FormatTrimmedNumber(bExtraSeasonalMain ? cx : c, 8)
                                             : std::string("NA");
    if (bExtraSeasonal && !bExtraSeasonalMain) {
      text += separator;
      text += FormatTrimmedNumber(cx, 8);
    }
    text += ')';
  } else {
    text += "EXSM=" + GetFormLetters();
  }
  // A group's INDEXES directive stands for the multiplicative model it implies.
  if (bImpliedByIndexes && cTrend != 'N' && cTrend != 'L' && cTrend != 'D' && cTrend != 'E' &&
      cSeasonal == 'M' && eSeasSimp == kSeasSimpNone) {
    // Happens only while the trend is still open. A fixed trend letter says more than the
    // directive does, so that form keeps its modifier.
    text.clear();
  }
  // Simplification is written only for forms the user spelled out, and not beside a third letter.
  // A bucket size of 4 gives " \SS=4"; the other kinds give a plain " \SS".
  const bool userForm = (nSubType == kSubTypeAutomatic && bCustomForm) || nSubType == kExSmFullForm;
  if (!bExtraSeasonal && userForm && eSeasSimp != kSeasSimpNone) {
    text += " \\SS";
    if (eSeasSimp == kSeasSimpBucket) text += "=" + std::to_string(nSeasSimpBucketSize);
  }
  return text;
}

bool CModelExSm::ParseModifier(std::string_view token, bool) {
  if (!token.empty() && token.front() == '\\') token.remove_prefix(1);
  const std::string upper = UpperAsciiCopy(token);
  bUnset = 0;
  std::string_view rest = upper;
  // "EXSM=" has to be tried before "EXSM", otherwise the "=" would stay in front and be taken for
  // the trend letter. For example "\exsm=la" becomes "EXSM=LA" and leaves "LA". The remaining text
  // is a view into upper, which must outlive it.
  if (const size_t at = rest.find("EXSM="); at != std::string_view::npos) {
    rest = rest.substr(at + 5);
  } else if (const size_t plain = rest.find("EXSM"); plain != std::string_view::npos) {
    rest = rest.substr(plain + 4);
  }
  // Reached by "EXSM", "EXSM=" and an empty token: the search chooses the form, estimates the
  // weights and may simplify the seasonality.
  if (rest.empty()) {
    nSubType = kSubTypeAutomatic;
    bCustomForm = 0;
    bFreeWeights = 1;
    eSeasSimp = kSeasSimpAutomatic;
    return true;
  }
  if (rest == "SIMPLE" || rest == "HOLT" || rest == "WINTERS") {
    SetSubType(rest == "SIMPLE" ? kExSmSimple : rest == "HOLT" ? kExSmHolt : kExSmWinters);
    return true;
  }
  // These spellings must be caught before the letter test, since "NA-CL" and "NACL" would also
  // pass it as trend N with seasonality A.
  if (rest == "NA-CL" || rest == "SALT" || rest == "NACL") {
    SetSubType(kExSmConstLevel);
    return true;
  }
  bCustomForm = 1;
  // The length is tested first because both letters are indexed in the same condition.
  if (rest.size() < 2 || std::string_view("*NLDE").find(rest[0]) == std::string_view::npos ||
      std::string_view("*NAM").find(rest[1]) == std::string_view::npos) {
    return false;
  }
  cTrend = rest[0];
  cSeasonal = rest[1];
  // "N" is not taken as a third letter. In "LA(" the third character is the parenthesis, so the
  // form has two letters.
  if (rest.size() > 2 && (rest[2] == '*' || rest[2] == 'A' || rest[2] == 'M')) {
    bExtraSeasonal = 1;
    cExtraSeasonal = rest[2];
  } else {
    bExtraSeasonal = 0;
  }
  // Six characters is the length of a three-letter form with the ending, such as "NAA-CL"; plain
  // "NA-CL" has five and was handled above. SetSubType then replaces the letters just read.
  if (rest.size() > 5 && rest.find("-CL", 2) != std::string_view::npos) SetSubType(kExSmConstLevel);
  const size_t open = rest.find('(');
  if (open == std::string_view::npos) {
    // Letters only: the driver sets the trend and seasonal codes. An event letter fixes the
    // form the events take; "*" leaves it to the search.
    if (bExtraSeasonal && cExtraSeasonal != '*') xseasonal = GetExtraSeasonalCode(false);
    return true;
  }
  // The list must start right after the letters: position 2 in "LA(", position 3 in "LAM(".
  if (open >= 4) return false;
  const bool parsed = ParseWeights(rest.substr(open));
  // Must follow ParseWeights, whose SetSubType call resets the third letter to "*" for a
  // two-letter form; the extended code then follows the seasonal letter.
  SetCodesFromLetters();
  return parsed;
}

// The weights list of a full form, from its "(": values are runs of digits, "-", "." and the
// letters of "NA"; "(", ")", the list separator and blanks separate them.
bool CModelExSm::ParseWeights(std::string_view list) {
  const char separator = GetListSeparatorChar();
  std::vector<double> values;
  std::string current;
  bool open = false;
  bool closed = false;
  for (const char ch : list) {
    const bool isSeparator = ch == '(' || ch == ')' || ch == separator || ch == ' ';
    // A value is finished only by a separator, so the closing parenthesis is what stores the last
    // one. Blanks next to a separator add nothing because the current text is already empty.
    if (isSeparator && !current.empty()) {
      const size_t position = values.size() + 1; // 1-based position of this value
      if (current == "NA") {
        // A list of 0.2, 0.1, NA and 0.3 is stored as 0.2, 0.1, 1.0 and 0.3; "NA" in any other
        // position becomes 0.
        values.push_back(position == 3 ? 1.0 : 0.0); // no damping is a damping factor of 1
      } else {
        values.push_back(ReadWeight(current));
      }
      current.clear();
    }
    if (ch == '(') {
      if (open) return false;
      open = true;
    } else if (ch == ')') {
      if (!open) break;
      open = false;
      closed = true;
    } else if (!isSeparator && (IsDigit(ch) || ch == '-' || ch == '.' || ch == 'N' || ch == 'A')) {
      current += ch;
    }
  }
  if (open || !closed) return false;
  // A third letter adds a fifth weight. Count and finiteness are checked before any member is
  // written, so a rejected list leaves the weights as they were.
  const size_t expected = bExtraSeasonal ? 5 : 4;
  if (values.size() != expected) return false;
  for (const double value : values) {
    if (!std::isfinite(value)) return false; // a weight no double holds is no weight
  }
  a = values[0];
  b = values[1];
  // The third value is the damping and the fourth the seasonal weight, unlike the order
  // GetSpecText displays.
  d = values[2];
  c = values[3];
  // With four values the extended weight takes the seasonal one.
  cx = values.size() == 5 ? values[4] : values[3];
  // The full-form case of SetSubType does not touch this flag, so it stays 0 and FormatModifier
  // writes the weights back.
  bFreeWeights = 0;
  SetSubType(kExSmFullForm);
  return true;
}

// Works from the codes alone, so a model that has just loaded a record can be shown without
// setting its letters. Weights the form lacks are left out instead of shown as "NA", and damping
// comes last: trend 2 and seasonal 1 with a 0.2, b 0.1, c 0.3 and d 0.9 give "DA(0.200, 0.100,
// 0.300, 0.900)" when the separator is a comma.
std::string CModelExSm::GetSpecText() const {
  const char separator = GetListSeparatorChar();
  static constexpr char kTrendLetters[] = {'N', 'L', 'D', 'E'};
  static constexpr char kSeasonalLetters[] = {'N', 'A', 'M'};
  auto seasonalLetter = [](int code) { return (code >= 0 && code <= 2) ? kSeasonalLetters[code] : '*'; };
  std::string text;
  text += (trend >= 0 && trend <= 3) ? kTrendLetters[trend] : '*';
  text += seasonalLetter(bExtraSeasonalMain ? xseasonal : seasonal);
  if (bExtraSeasonal) text += seasonalLetter(xseasonal);
  if (bConstLevel) text += "-CL";
  char buffer[64];
  // Each format has to take a character and then a double, in that order, to match the arguments
  // passed.
  auto append = [&](const char* format, double value) {
    std::snprintf(buffer, sizeof buffer, format, separator, value);
    text += buffer;
  };
  std::snprintf(buffer, sizeof buffer, "(%.3f", a);
  text += buffer;
  const bool trended = trend >= 1 && trend <= 3;
  const bool extraPresent = xseasonal == 1 || xseasonal == 2;
  if (trended) append("%c %.3f", b);
  if (bExtraSeasonalMain && extraPresent) {
    append("%c %.3f", cx);
  } else if (seasonal == 1 || seasonal == 2) {
    append("%c %.3f", c);
  }
  if (bExtraSeasonal && extraPresent) append("%c %.3f", cx);
  if (trend == 2 || trend == 3) append("%c %.3f", d);
  text += ')';
  return text;
}

std::string CModelExSm::GetDescription() const {
  static constexpr int kTrendNames[] = {platform::kIdsTrendNone, platform::kIdsTrendLinear,
                                        platform::kIdsTrendDamped, platform::kIdsTrendExponential};
  // Rows follow the trend code and columns the seasonal code: trend 1 with seasonal 2 picks the
  // multiplicative Winters text.
  static constexpr int kForms[4][3] = {
      {platform::kIdsDescSimple, platform::kIdsDescNoTrendAdditive, platform::kIdsDescNoTrendMultiplicative},
      {platform::kIdsDescHolt, platform::kIdsDescWintersAdditive, platform::kIdsDescWintersMultiplicative},
      {platform::kIdsDescDampedNone, platform::kIdsDescDampedAdditive,
       platform::kIdsDescDampedMultiplicative},
      {platform::kIdsDescExpNone, platform::kIdsDescExpAdditive, platform::kIdsDescExpMultiplicative}};
  const bool knownTrend = trend >= 0 && trend <= 3;
  // Checked first because the table is indexed by the ordinary seasonal code, which does not
  // describe the form here; the text is put together from trend and extended seasonality instead.
  if (bExtraSeasonalMain) {
    std::string text = GetResourceString(platform::kIdsFamilyExSm) + ": ";
    if (knownTrend) text += GetResourceString(kTrendNames[trend]);
    if (xseasonal == 1) text += GetResourceString(platform::kIdsSimplifiedAdditive);
    if (xseasonal == 2) text += GetResourceString(platform::kIdsSimplifiedMultiplicative);
    return text;
  }
  if (bConstLevel) return GetResourceString(platform::kIdsDescConstantLevel);
  // Guards the table index. Automatic codes, 4 for trend or 3 for seasonality, give an empty
  // description.
  if (!knownTrend || seasonal < 0 || seasonal > 2) return {};
  return GetResourceString(kForms[trend][seasonal]);
}

// --- Box-Jenkins ------------------------------------------------------------------------------

CModelBoxJ::CModelBoxJ() = default;

std::string CModelBoxJ::GetFamilyName() const { return GetResourceString(platform::kIdsFamilyBoxJenkins); }

void CModelBoxJ::CopyModelFrom(const CModelBoxJ& other) {
  static_cast<boxj&>(*this) = static_cast<const boxj&>(other);
  nDataLength = other.nDataLength;
  nSeasonLength = other.nSeasonLength;
  dPow = other.dPow;
  bUnset = other.bUnset;
}

std::string CModelBoxJ::GetSpecText() const {
  const char s = GetListSeparatorChar();
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "ARIMA(%d%c %d%c %d)", p, s, d, s, q);
  std::string text = buffer;
  // One non-zero seasonal order is enough to show all three, as in "ARIMA(1, 1, 0)*(0, 1, 1)".
  if (sp != 0 || sd != 0 || sq != 0) {
    std::snprintf(buffer, sizeof buffer, "*(%d%c %d%c %d)", sp, s, sd, s, sq);
    text += buffer;
  }
  return text;
}

// Unlike the specification text, the orders have no blank after the separator. The constant is
// added to the automatic form too; ParseModifier below does not read or change it.
std::string CModelBoxJ::GetModifierText() const {
  if (bUnset) return {};
  const char s = GetListSeparatorChar();
  std::string text = "\\";
  if (IsCustom()) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "ARIMA(%d%c%d%c%d)", p, s, d, s, q);
    text += buffer;
    if (sp != 0 || sd != 0 || sq != 0) {
      std::snprintf(buffer, sizeof buffer, "*(%d%c%d%c%d)", sp, s, sd, s, sq);
      text += buffer;
    }
  } else {
    text += "BJ";
  }
  if (bConst) text += " \\CONST";
  return text;
}

bool CModelBoxJ::ParseModifier(std::string_view token, bool) {
  if (EqualsKeywordNoCase(token, "BJ")) {
    bUnset = 0;
    SetSubType(kSubTypeAutomatic);
    return true;
  }
  const char separator = GetListSeparatorChar();
  std::vector<int> orders;
  std::string current;
  bool open = false;
  // An empty run counts as success, so neighbouring separators such as ", " or the "(" after "*"
  // add no order. The limit of 32767 lets the later casts to short keep the value.
  auto store = [&]() {
    if (current.empty()) return true;
    int value = 0;
    const auto result = std::from_chars(current.data(), current.data() + current.size(), value);
    current.clear();
    // An order too large for the record is no model order.
    if (result.ec != std::errc() || value > 32767) return false;
    orders.push_back(value);
    return true;
  };
  for (const char ch : token) {
    const bool isSeparator = ch == '(' || ch == ')' || ch == separator || ch == ' ';
    if (isSeparator && !store()) return false;
    if (ch == '(') {
      if (open) return false;
      open = true;
    } else if (ch == ')') {
      if (!open) break;
      open = false;
    } else if (IsDigit(ch)) {
      // Only digits are collected; keyword letters and the "*" between the two groups are passed
      // over.
      current += ch;
    }
  }
  if (open) return false;
  // Either the three plain orders or all six. No member has been changed up to here, so a refused
  // token leaves the model as it was.
  if (orders.size() != 3 && orders.size() != 6) return false;
  p = static_cast<short>(orders[0]);
  d = static_cast<short>(orders[1]);
  q = static_cast<short>(orders[2]);
  if (orders.size() == 6) {
    sp = static_cast<short>(orders[3]);
    sd = static_cast<short>(orders[4]);
    sq = static_cast<short>(orders[5]);
  }
  bUnset = 0;
  SetSubType(kSubTypeCustom);
  return true;
}

} // namespace vantrel
