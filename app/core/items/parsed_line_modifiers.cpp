// The modifier loop of CParsedLine: each modifier is tested against the table below in its
// order and the first test that accepts it applies.

#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

#include "app/core/formulas/formula_tables.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/modifier_recognisers.h"
#include "app/core/items/parse_settings.h"
#include "app/core/items/parsed_line.h"
#include "app/core/utilities/script_line_helpers.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

// Changes only a to z, so bytes of multi-byte characters pass through untouched and the result
// does not depend on the locale.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// What one modifier did to the parse.
enum class Outcome { kNotMine, kTaken, kError, kStop };

// The integer at the start of the text (optional sign, digits); 0 without digits. Values
// beyond the int range saturate instead of wrapping.
int LeadingInteger(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping after each digit keeps the long long itself from overflowing. The cap applies before
    // the sign, so the lowest result is -INT_MAX: "-99999999999" gives -2147483647.
    if (value > INT_MAX) {
      value = INT_MAX;
      break;
    }
  }
  return static_cast<int>(negative ? -value : value);
}

// The absolute period of (year, period), each truncated toward zero; false when the values
// are no usable numbers or the period does not fit an int.
bool AbsolutePeriod(double year, double period, int periodsPerYear, int& absolute) {
  // The bounds keep both casts to long long defined and the product below within 64 bits for any
  // int periodsPerYear. NaN and infinity are turned away here too.
  if (!std::isfinite(year) || !std::isfinite(period) || std::abs(year) > 1e6 || std::abs(period) > 1e9) {
    return false;
  }
  // The year 2024 and period 3 with 12 periods per year give 2024 * 12 + 3 = 24291. The period is
  // not held to the length of a year, so 2024 and 15 give 24303, the same as 2025 and 3.
  const long long value =
      static_cast<long long>(std::trunc(year)) * periodsPerYear + static_cast<long long>(std::trunc(period));
  if (value < INT_MIN || value > INT_MAX) return false;
  absolute = static_cast<int>(value);
  return true;
}

// Machine learning is not part of this test; Event checks it separately. nCurveFit is compared
// with -1 because 0 is a valid curve-fit kind.
bool OtherFamilyChosen(const options& o) {
  return o.bBoxJ || o.bConst || o.bDiscrete || o.bCroston || o.bSma || o.bSaly || o.bAnalog || o.bBass ||
         o.bComponent || o.bDynRegr || o.nCurveFit != -1;
}

// A cheap test before a smoothing model is built to read the token: a form begins with a
// trend and a seasonal letter unless "EXSM" stands somewhere in front of it.
bool MayBeSmoothingForm(std::string_view token) {
  // Reads two characters without a length check, so the caller must test the token's size first.
  const char trend = UpperAscii(token[0]);
  const char seasonal = UpperAscii(token[1]);
  if (std::string_view("*NLDE").find(trend) != std::string_view::npos &&
      std::string_view("*NAM").find(seasonal) != std::string_view::npos) {
    return true;
  }
  // The length is added on the left because subtracting it from an unsigned size would wrap for
  // tokens shorter than four characters.
  for (size_t at = 0; at + 4 <= token.size(); ++at) {
    if (StartsWithKeyword(token.substr(at), "EXSM")) return true;
  }
  return false;
}

std::string UpperIfCaseInsensitive(std::string_view text, bool caseSensitive) {
  return caseSensitive ? std::string(text) : platform::ToUpperText(text);
}

// One run of the modifier loop over a line.
class ModifierParser {
 public:
  // Keeps references and owns none of the arguments, so all of them must outlive Run. Changes to
  // the options and the model pointer are seen by the caller at once, also when Run ends with an
  // error.
  ModifierParser(const CParsedLine& line, optionsex& o, std::unique_ptr<CModel>& model,
                 const LineParseSettings& settings, const FormulaTables& tables)
      : line_(line),
        o_(o),
        model_(model),
        settings_(settings),
        tables_(tables),
        caseSensitive_(settings.caseSensitive) {}

  int Run(std::string_view text);

 private:
  Outcome Apply(std::string_view token);
  Outcome ApplyModelKeyword(std::string_view token);
  Outcome ApplySmoothing(std::string_view token);
  Outcome ApplyOptions(std::string_view token);
  Outcome ApplyDated(std::string_view token);
  Outcome MovingAverage(std::string_view token);
  Outcome SeasonalSimplification(std::string_view token);
  Outcome Event(std::string_view token);
  Outcome Const();
  // Replaces the model by a new one of the type; false when none could be made.
  bool SelectModel(int type, int subType, std::string_view token);
  // Records the message but does not end the loop: Run remembers it and goes on with the next
  // modifier.
  Outcome Fail(int message) {
    error_ = message;
    return Outcome::kError;
  }
  // Every family that builds its model through SelectModel reports here, so a model that could not
  // be made is an error and does not count towards models_.
  Outcome Counted(bool created) {
    if (!created) return Fail(kMsgUnknownModifier);
    ++models_;
    return Outcome::kTaken;
  }

  const CParsedLine& line_;
  optionsex& o_;
  // May be null between modifiers, since options can come before any model keyword; test it before
  // use.
  std::unique_ptr<CModel>& model_;
  const LineParseSettings& settings_;
  const FormulaTables& tables_;
  const bool caseSensitive_;
  // Number of model choices that compete on the line. SeasonalSimplification can lower it again
  // when it replaces another family, and Run rejects a line that ends above 1.
  int models_ = 0;
  int error_ = 0;
  std::vector<double> numbers_; // reused by the dated modifiers
};

int ModifierParser::Run(std::string_view text) {
  // The reset comes first so that the defaults from the settings, written next, are what the
  // modifiers start from.
  o_.ResetModelOptions();
  o_.bNegative = settings_.negativeForecasts ? 1 : 0;
  o_.dPow = 1.0;
  o_.szEvents.clear();
  o_.szAnalog.clear();
  o_.bAnalog = 0;
  o_.eSeasSimp = settings_.useSeasSimp ? kSeasSimpAutomatic : kSeasSimpNone;
  o_.bSeasSimpGiven = 0;
  o_.bManualTransform = 0;
  int remembered = 0;
  while (!text.empty()) {
    // The loop ends only when the text is empty, so NextModifier has to shorten it on each call.
    const std::string_view token = NextModifier(text);
    error_ = 0;
    const Outcome outcome = Apply(token);
    // A stop or an unknown modifier ends the parse at once. The rest of the line is not read, the
    // check for several models is skipped, and what earlier modifiers set stays in the options and
    // the model.
    if (outcome == Outcome::kStop) return error_;
    if (outcome == Outcome::kNotMine) return kMsgUnknownModifier;
    if (outcome == Outcome::kError) remembered = error_; // a later error replaces an earlier one
  }
  // Several models outrank a remembered error: two model keywords and an unreadable START give
  // kMsgSeveralModels.
  return models_ > 1 ? kMsgSeveralModels : remembered;
}

bool ModifierParser::SelectModel(int type, int subType, std::string_view token) {
  // Runs before the new model exists and also when none can be made. Callers therefore set their
  // family flag and definition after this call, or the reset could undo them.
  o_.ResetModelOptions();
  model_ = CreateModel(type, subType);
  if (!model_) return false;
  model_->bUnset = 0;
  o_.bMachLearnExpert = 0;
  // Stored for every family, not just the smoothing ones; Event reads it when it has to build a
  // smoothing model.
  o_.nExSmType = subType;
  // The result is not checked here. A caller that must prepare the model before it reads the token
  // passes an empty token and calls ParseModifier itself.
  if (!token.empty()) model_->ParseModifier(token, false);
  return true;
}

Outcome ModifierParser::Apply(std::string_view token) {
  if (MatchKeyword(token, "EXPERT")) return Outcome::kTaken;
  if (StartsWithKeyword(token, "SMA")) {
    const Outcome outcome = MovingAverage(token);
    // A negative term count is not taken here, so the token goes on to the later tests.
    if (outcome != Outcome::kNotMine) return outcome;
  }
  if (MatchKeyword(token, "RW")) {
    // Leaves the same options as a moving average of one term, "SMA=1".
    const bool created = SelectModel(kModelSimple, 0, token);
    o_.bSma = 1;
    o_.nSma = 1;
    return Counted(created);
  }
  // Returns whatever the outcome is, so a token accepted by this prefix test never reaches the
  // steps below.
  if (StartsWithKeyword(token, "SS")) return SeasonalSimplification(token);
  // The order is the priority: the first step that does not answer kNotMine decides, even when its
  // answer is an error.
  for (auto step : {&ModifierParser::ApplyOptions, &ModifierParser::ApplyModelKeyword,
                    &ModifierParser::ApplySmoothing, &ModifierParser::ApplyDated}) {
    const Outcome outcome = (this->*step)(token);
    if (outcome != Outcome::kNotMine) return outcome;
  }
  return Outcome::kNotMine;
}

Outcome ModifierParser::MovingAverage(std::string_view token) {
  // Stays 0 without an equals sign, and LeadingInteger also gives 0 without digits. "SMA=12" gives
  // 12 terms.
  int terms = 0;
  if (token.size() > 3 && token[3] == '=') {
    terms = LeadingInteger(token.substr(4));
    if (terms < 0) return Outcome::kNotMine; // not a moving average; the later tests decide
  }
  const bool created = SelectModel(kModelSimple, 0, token);
  o_.bSma = 1;
  o_.nSma = terms;
  return Counted(created);
}

Outcome ModifierParser::SeasonalSimplification(std::string_view token) {
  const int size = (token.size() > 2 && token[2] == '=') ? LeadingInteger(token.substr(3)) : 0;
  // Fails before anything is changed, so the model and options of earlier modifiers survive the
  // error.
  if (line_.nPpy <= 12) return Fail(kMsgSeasSimpPeriodicity);
  // Another family chosen earlier is dropped and its count taken back, and the smoothing model is
  // counted below instead. After "SMA=3" models_ goes from 1 to 0 and back to 1, so replacing the
  // model this way is not reported as several models.
  if (o_.bBoxJ || o_.bDiscrete || o_.bCroston || o_.bSma || o_.bSaly || o_.bAnalog || o_.bBass ||
      o_.bComponent || o_.bDynRegr || o_.nCurveFit != -1) {
    o_.ResetModelOptions();
    --models_;
  }
  // With a smoothing family already chosen nothing is added, so EXSM followed by SS still counts
  // as one model.
  if (o_.bMachLearn || !o_.bExSm) {
    o_.bExSm = 1;
    ++models_;
  }
  // Removing a model of another type makes the cast below valid. An existing smoothing model is
  // kept with what it has already read instead of being built anew.
  if (model_ && model_->GetType() != kModelExSm) model_.reset();
  if (!model_) model_ = CreateModel(kModelExSm, 0);
  auto& smoothing = static_cast<CModelExSm&>(*model_);
  smoothing.bUnset = 0;
  smoothing.bCustomForm = 1;
  o_.bSeasSimpGiven = 1;
  o_.bMachLearnExpert = 0;
  // "SS=6" selects buckets of 6, plain "SS" the automatic mode with size 0. Mode and size go into
  // both the options and the model, so the two must be changed together.
  o_.eSeasSimp = size > 0 ? kSeasSimpBucket : kSeasSimpAutomatic;
  smoothing.eSeasSimp = o_.eSeasSimp;
  o_.nSeasSimpBucketSize = size;
  smoothing.nSeasSimpBucketSize = size;
  return Outcome::kTaken;
}

// Tests 5 to 9: power, fixed-after, weights and events.
Outcome ModifierParser::ApplyOptions(std::string_view token) {
  if (StartsWithKeyword(token, "POW") && token.size() > 3 && token[3] == '=') {
    o_.dPow = ParsePowerModifier(token);
    o_.bManualTransform = 1;
    // The power may come before the model keyword, when there is no model to mark yet.
    if (model_) model_->bPowGiven = 1;
    // Power and weights both withdraw a component choice from the options; the model object and
    // models_ are left as they are.
    o_.bComponent = 0;
    o_.szComponent.clear();
    return Outcome::kTaken;
  }
  int period = 0;
  if (ParseParenNumbers(token, "ZEROAFT", numbers_, tables_)) {
    // The size is tested first because the right side reads two elements. With 12 periods per
    // year, the numbers 2024 and 6 give the period 24294.
    if (numbers_.size() != 2 || !AbsolutePeriod(numbers_[0], numbers_[1], line_.nPpy, period)) {
      return Fail(kMsgUnreadableLine);
    }
    // Written only after the checks, so an unreadable modifier leaves an earlier fixed-after
    // period in place.
    o_.nFixedAfter = period;
    o_.dFixedValue = 0.0;
    return Outcome::kTaken;
  }
  if (ParseParenNumbers(token, "FIXEDAFT", numbers_, tables_)) {
    if (numbers_.size() != 3 || !AbsolutePeriod(numbers_[0], numbers_[1], line_.nPpy, period)) {
      return Fail(kMsgUnreadableLine);
    }
    o_.nFixedAfter = period;
    o_.dFixedValue = numbers_[2];
    return Outcome::kTaken;
  }
  if (StartsWithKeyword(token, "WGT") && token.size() > 3 && token[3] == '=') {
    o_.bWeights = 1;
    o_.szWeights = UpperIfCaseInsensitive(token.substr(4), caseSensitive_);
    o_.bComponent = 0;
    o_.szComponent.clear();
    return Outcome::kTaken;
  }
  // The length test comes before the index, as for POW and WGT, so a bare keyword is not read past
  // its end.
  if (StartsWithKeyword(token, "EVENT") && token.size() > 5 && token[5] == '=') return Event(token);
  return Outcome::kNotMine;
}

Outcome ModifierParser::Event(std::string_view token) {
  // Events belong to smoothing models. With another family chosen the modifier counts as taken and
  // changes nothing, so the line gives no error.
  if (o_.bMachLearn || (!o_.bExSm && OtherFamilyChosen(o_))) return Outcome::kTaken; // ignored
  // The reset must come before the flags below are set. From here on the model is either null or a
  // smoothing model.
  if (model_ && model_->GetType() != kModelExSm) {
    model_.reset();
    o_.ResetModelOptions();
  }
  o_.bEvents = 1;
  o_.bExSm = 1;
  o_.bMachLearnExpert = 0;
  // A second event modifier ends the whole parse: kStop makes Run return this message without
  // reading further.
  if (!o_.szEvents.empty()) {
    error_ = kMsgSeveralEvents;
    return Outcome::kStop;
  }
  o_.szEvents = UpperIfCaseInsensitive(token.substr(6), caseSensitive_);
  // A smoothing model chosen earlier is kept. models_ is not raised for the one built here, so an
  // event followed by HOLT still counts as one model.
  if (!model_) {
    auto smoothing = CreateModel(kModelExSm, 0);
    static_cast<CModelExSm&>(*smoothing).bExtraSeasonal = 1;
    if (o_.nExSmType == kExSmConstLevel) smoothing->SetSubType(kExSmConstLevel);
    model_ = std::move(smoothing);
  }
  return Outcome::kTaken;
}

// Tests 10 to 22 and 30 to 32: the model families other than the smoothing forms.
Outcome ModifierParser::ApplyModelKeyword(std::string_view token) {
  if (line_.ParseAnalogy(token)) {
    // The token is held back because the model needs nPpy before it reads it; the next lines set
    // the periodicity and then parse.
    const bool created = SelectModel(kModelByAnalogy, 0, {});
    if (created) {
      auto& analogy = static_cast<CModelByAnalogy&>(*model_);
      analogy.nPpy = line_.nPpy;
      analogy.ParseModifier(token, false);
      o_.bAnalog = 1;
      o_.szAnalog = analogy.szAnalog;
    }
    return Counted(created);
  }
  if (ParseBassModel(token, tables_)) {
    const bool created = SelectModel(kModelBass, 0, token);
    o_.bBass = 1;
    return Counted(created);
  }
  std::string name;
  if (ParseComponentModel(token, name)) {
    const bool created = SelectModel(kModelComponent, 0, token);
    o_.bComponent = 1;
    // Copied from the model after it has read the token, so options and model hold the same
    // definition. The dynamic regression and machine learning branches do likewise.
    if (created) o_.szComponent = static_cast<CModelComponent&>(*model_).szDefinition;
    return Counted(created);
  }
  if (ParseDynRegrModel(token, name)) {
    const bool created = SelectModel(kModelDynRegr, 0, token);
    o_.bDynRegr = 1;
    if (created) o_.szDynRegr = static_cast<CModelDynRegr&>(*model_).szDefinition;
    return Counted(created);
  }
  // Must be tested before "ML", which is a prefix of it.
  if (app::TrimmedStartsWithNoCase(token, "MLES")) {
    // Takes effect only while no model and no event has been given. A model chosen later clears
    // the flag again in SelectModel, so an explicit model wins in either order.
    if (models_ == 0 && o_.szEvents.empty()) {
      model_.reset();
      o_.ResetModelOptions();
      o_.bMachLearnExpert = 1;
    } else {
      o_.bMachLearnExpert = 0;
    }
    return Outcome::kTaken;
  }
  // A temporary model tries the token first, so one it rejects goes on to the later tests with the
  // current model and options untouched.
  if (app::TrimmedStartsWithNoCase(token, "ML") && CModelMachLearn().ParseModifier(token, false)) {
    const bool created = SelectModel(kModelMachLearn, 0, token);
    o_.bMachLearn = 1;
    if (created) o_.szMachLearn = static_cast<CModelMachLearn&>(*model_).szDefinition;
    return Counted(created);
  }
  if (MatchKeyword(token, "SET_FH_TO_ZERO")) {
    o_.bSetFhToZero = 1;
    return Outcome::kTaken;
  }
  if (MatchKeyword(token, "NEG") || MatchKeyword(token, "POS")) {
    o_.bNegative = token[0] == 'N' ? 1 : 0;
    return Outcome::kTaken;
  }
  if (MatchKeyword(token, "INTER")) {
    const bool created = SelectModel(kModelCroston, 0, token);
    o_.bCroston = 1;
    return Counted(created);
  }
  // "ARIMA" must lead the token: a smoothing form such as "LA(0.2,0.1,NA,0.3)" would also
  // read as three orders.
  const bool arima = StartsWithKeyword(token, "ARIMA") && CModelBoxJ().ParseModifier(token, false);
  // "BJ" leaves the orders open with subtype 0, while readable ARIMA orders make a custom model.
  if (MatchKeyword(token, "BJ") || arima) {
    const bool created = SelectModel(kModelBoxJ, arima ? kSubTypeCustom : 0, token);
    o_.bBoxJ = 1;
    if (created) static_cast<CModelBoxJ&>(*model_).nSeasonLength = line_.nPpc;
    return Counted(created);
  }
  if (MatchKeyword(token, "CONST")) return Const();
  return Outcome::kNotMine;
}

Outcome ModifierParser::Const() {
  // Read before the flag is set, to tell an addition from a new choice. BJ followed by CONST stays
  // at one model, CONST alone counts as one, and HOLT followed by CONST gives two.
  const bool wasBoxJ = o_.bBoxJ != 0;
  o_.bBoxJ = 1;
  o_.bConst = 1;
  // An existing model of this type is kept, so orders already read from ARIMA stay and only the
  // constant is added.
  if (!model_ || model_->GetType() != kModelBoxJ) model_ = CreateModel(kModelBoxJ, 0);
  auto& arima = static_cast<CModelBoxJ&>(*model_);
  arima.bConst = 1;
  arima.bUnset = 0;
  if (!wasBoxJ) ++models_;
  return Outcome::kTaken;
}

// Tests 23 to 32: the smoothing forms, curve fit, discrete and the same-as-last-year family.
Outcome ModifierParser::ApplySmoothing(std::string_view token) {
  if (EqualsKeywordNoCase(token, "EXSM")) {
    const bool created = SelectModel(kModelExSm, 0, token);
    o_.bExSm = 1;
    // Goes back to the settings' default, undoing what an earlier modifier chose for the
    // simplification.
    o_.eSeasSimp = settings_.useSeasSimp ? kSeasSimpAutomatic : kSeasSimpNone;
    if (created) {
      model_->eSeasSimp = o_.eSeasSimp;
      model_->nSeasSimpBucketSize = 0;
    }
    return Counted(created);
  }
  if (StartsWithKeyword(token, "EXSM") && token.size() > 4 && token[4] == '=') {
    // The form is read upper-cased and at most 1024 characters long.
    std::string form(token.substr(5, 1024));
    for (char& c : form) c = UpperAscii(c);
    // A form the temporary model rejects is no error here; the token falls through to the tests
    // below.
    if (CModelExSm().ParseModifier("\\EXSM=" + form, settings_.useSeasSimp)) {
      const bool created = SelectModel(kModelExSm, 0, token);
      o_.bExSm = 1;
      o_.bSeasSimpGiven = 1;
      // A letter that was not given becomes '*': the form "N" is stored as 'N' and '*'.
      o_.szExsm[0] = !form.empty() ? form[0] : '*';
      o_.szExsm[1] = form.size() > 1 ? form[1] : '*';
      o_.eSeasSimp = kSeasSimpNone;
      // The subtype is known only after SelectModel has let the new model read the token.
      if (created && model_->GetSubType() == kExSmConstLevel) o_.nExSmType = kExSmConstLevel;
      return Counted(created);
    }
  }
  static constexpr struct {
    const char* keyword;
    int subType;
  } kNamedForms[] = {{"SIMPLE", kExSmSimple},    {"HOLT", kExSmHolt},       {"WINTERS", kExSmWinters},
                     {"NA-CL", kExSmConstLevel}, {"SALT", kExSmConstLevel}, {"NACL", kExSmConstLevel}};
  for (const auto& form : kNamedForms) {
    if (!MatchKeyword(token, form.keyword)) continue;
    const bool created = SelectModel(kModelExSm, form.subType, token);
    o_.bExSm = 1;
    if (form.subType == kExSmSimple) o_.szExsm[0] = o_.szExsm[1] = 'N';
    return Counted(created);
  }
  // The length test protects the two index reads in MayBeSmoothingForm, and the costly trial parse
  // comes last. "LA(0.2,0.1,NA,0.3)" has 18 characters, passes on L and A, and stores these two
  // letters.
  if (token.size() > 10 && MayBeSmoothingForm(token) &&
      CModelExSm().ParseModifier(token, settings_.useSeasSimp)) {
    const bool created = SelectModel(kModelExSm, kExSmFullForm, token);
    o_.bExSm = 1;
    o_.bSeasSimpGiven = 1;
    o_.szExsm[0] = UpperAscii(token[0]);
    o_.szExsm[1] = UpperAscii(token[1]);
    o_.eSeasSimp = kSeasSimpNone;
    return Counted(created);
  }
  // Negative means the token is no curve fit. Kind 0 keeps subtype 0, and a positive kind makes a
  // custom model that is also told its curve.
  if (const int kind = ParseCurveFitModel(token); kind >= 0) {
    const bool created = SelectModel(kModelCurveFit, kind != 0 ? kSubTypeCustom : 0, token);
    o_.nCurveFit = kind;
    if (created && model_->IsCustom()) static_cast<CModelCurveFit&>(*model_).iCurve = kind;
    return Counted(created);
  }
  if (MatchKeyword(token, "DISCRETE")) {
    const bool created = SelectModel(kModelDiscrete, 0, token);
    o_.bDiscrete = 1;
    return Counted(created);
  }
  if (ParseSeasonalSimplification(token, tables_)) {
    const bool created = SelectModel(kModelVerySimple, 0, token);
    o_.bSaly = 1;
    return Counted(created);
  }
  return Outcome::kNotMine;
}

// Tests 33 to 42: limits, lead time, time fence, outliers and the dated modifiers.
Outcome ModifierParser::ApplyDated(std::string_view token) {
  // Limits out of range are not an error at this point: the token moves on and, if no later test
  // takes it, ends the parse as an unknown modifier.
  if (line_.ParseConfidence(token, o_, tables_)) return Outcome::kTaken;
  double value = 0.0;
  if (ParseLeadTimeModifier(token, value, tables_)) {
    o_.bLeadTime = 1;
    o_.dLeadTime = value;
    // The lead time must be above 0 and at most the horizon. A refused value also clears a lead
    // time given earlier on the line.
    if (value <= 0.0 || value > settings_.horizon) {
      o_.bLeadTime = 0;
      o_.dLeadTime = 0.0;
      return Fail(kMsgLeadTimeHorizon);
    }
    return Outcome::kTaken;
  }
  if (ParseTimeFenceModifier(token, value, tables_)) {
    // With a horizon of 12, 12.5 is refused although it would truncate to 12, while 3.7 is taken
    // as 3.
    if (value > settings_.horizon) { // checked before truncation: no overflow for huge values
      o_.bTimeFence = 0;
      o_.nTimeFence = 0;
      return Fail(kMsgTimeFenceHorizon);
    }
    o_.bTimeFence = 1;
    o_.nTimeFence = static_cast<int>(value);
    return Outcome::kTaken;
  }
  int mode = 0;
  if (ParseOutlierModifier(token, mode)) {
    o_.bOutlier = 1;
    o_.Outliers.Logic = mode;
    return Outcome::kTaken;
  }
  if (MatchKeyword(token, "NONE")) return Outcome::kTaken;
  static constexpr const char* kDated[] = {"START", "LAUNCH", "DISCONTAFT"};
  for (const char* keyword : kDated) {
    if (!ParseParenNumbers(token, keyword, numbers_, tables_)) continue;
    int period = 0;
    // Both numbers non-zero, and a period the line writer can write back: year 1 or later
    // (with an unknown calendar, any positive period).
    const bool readable = numbers_.size() == 2 && std::trunc(numbers_[0]) != 0.0 &&
                          std::trunc(numbers_[1]) != 0.0 &&
                          AbsolutePeriod(numbers_[0], numbers_[1], line_.nPpy, period) && period >= 1 &&
                          (line_.nPpy <= 0 || period > line_.nPpy);
    // With 12 periods per year the first period accepted is 13, year 1 and period 1; year 1 with
    // period -1 gives 11 and is refused.
    if (!readable) return Fail(kMsgUnreadableLine);
    // Compares pointers, not text. This works because keyword is always an element of kDated
    // itself.
    if (keyword == kDated[0]) {
      o_.nStart = period;
    } else if (keyword == kDated[1]) {
      o_.nLaunch = period;
    } else {
      // DISCONTAFT clears the flag that DISCONT sets, and DISCONT clears the period set here, so
      // the later of the two wins.
      o_.bDiscont = 0;
      o_.nDiscontAfter = period;
    }
    return Outcome::kTaken;
  }
  if (MatchKeyword(token, "DISCONT")) {
    o_.ResetModelOptions();
    o_.bDiscont = 1;
    o_.nDiscontAfter = kNoPeriod;
    o_.nFixedAfter = kNoPeriod;
    o_.dFixedValue = 0.0;
    return Outcome::kTaken;
  }
  if (MatchKeyword(token, "INDEXES") || MatchKeyword(token, "TOPDOWN") || MatchKeyword(token, "CALL")) {
    return Outcome::kTaken; // the group directives are read by Validate
  }
  return Outcome::kNotMine;
}

} // namespace

int CParsedLine::ParseModifiers(optionsex& lineOptions, std::string_view modifierText,
                                std::unique_ptr<CModel>& model) {
  const LineParseSettings settings = ReadLineParseSettings(pSettings);
  // This thread's view of the current characters; nothing else on the thread reads this
  // view while the loop runs, so the reference stays valid throughout.
  thread_local FormulaTablesView view;
  // The parser refers to the local settings and the view, so it must not be kept beyond this call.
  ModifierParser parser(*this, lineOptions, model, settings, view.Get());
  return parser.Run(modifierText);
}

bool CParsedLine::ParseConfidence(std::string_view token, optionsex& lineOptions,
                                  const FormulaTables& tables) const {
  const LineParseSettings settings = ReadLineParseSettings(pSettings);
  std::vector<double> limits;
  const bool conf = ParseParenNumbers(token, "CONF", limits, tables);
  double lower = 0.0;
  double upper = 0.0;
  // A modifier that names one limit is tried before the general one; CONF supplies only what is
  // still open.
  bool lowerGiven = ParseLowerConfModifier(token, lower, tables);
  if (!lowerGiven && conf) {
    lower = limits[0];
    lowerGiven = true;
  }
  bool upperGiven = ParseUpperConfModifier(token, upper, tables);
  if (!upperGiven && conf && limits.size() > 1) {
    upper = limits[1];
    upperGiven = true;
  }
  // Both ranges leave out 50 itself. A limit outside its range is dropped without spoiling the
  // other: 5 and 40 take the lower limit and ignore the upper.
  const bool lowerTaken = lowerGiven && lower >= 0.1 && lower < 50.0;
  const bool upperTaken = upperGiven && upper > 50.0 && upper <= 99.9;
  if (lowerTaken) {
    lineOptions.bLower = 1;
    lineOptions.dLower = lower;
  }
  if (upperTaken) {
    lineOptions.bUpper = 1;
    lineOptions.dUpper = upper;
  }
  // A limit not taken is checked at the project default.
  if (!lowerTaken) lower = settings.lower;
  if (!upperTaken) upper = settings.upper;
  return (lowerTaken || upperTaken) && lower <= upper && lower >= 0.1 && lower < 50.0 && upper > 50.0 &&
         upper <= 99.9;
}

bool CParsedLine::ParseAnalogy(std::string_view token) const {
  token = app::TrimWhiteSpace(token);
  if (!StartsWithKeyword(token, "ANALOG")) return false; // "ANALOGEX" begins with it too
  // The bare keyword is accepted without a trial parse; with anything after it, a temporary model
  // decides.
  if (EqualsKeywordNoCase(token, "ANALOG")) return true;
  CModelByAnalogy analogy;
  // Set before the parse, in the same order ApplyModelKeyword uses for the real model.
  analogy.nPpy = nPpy;
  return analogy.ParseModifier(token, false);
}

} // namespace vantrel
