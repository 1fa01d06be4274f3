/*
 * Turns the radio groups and typed weights of the smoothing dialog into a model modifier text, and
 * a model back into those fields. ShowModel fills fields_ from the item's model, IsEnabled and
 * WeightTip derive the state of the controls from fields_, and ReadModelFromControls builds a
 * probe model whose formatted text becomes the dialog's model text. ApplyModel runs that reading
 * first, then sets the text on the item, fits and applies it. Typed fixed weights pass
 * CheckFixedWeights before they are read as numbers, because the reading itself replaces
 * unreadable text with a fallback.
 */
#include "app/ui/modeldialogs/exsm_settings.h"

#include <algorithm>
#include <cstdio>

#include "app/core/items/item.h"
#include "app/core/items/model_exsm.h"
#include "app/document/document/script_doc.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// Weights have to be above zero; this is the smallest one accepted, and also what SetOptimise puts
// in place of unreadable text.
constexpr double kLowestWeight = 1e-6;
constexpr WeightRange kLevelRange{kLowestWeight, 1.0, 32873};
constexpr WeightRange kTrendRange{kLowestWeight, 1.0, 32883};
// The growth factor shares the damping control but has a range of its own: an exponential trend
// takes 1 to 10, a damped trend at most 1.
constexpr WeightRange kGrowthRange{1.0, 10.0, 32872};
constexpr WeightRange kDampingRange{kLowestWeight, 1.0, 32868};
constexpr WeightRange kSeasonRange{kLowestWeight, 1.0, 32877};
constexpr WeightRange kEventRange{kLowestWeight, 1.0, 32870};
constexpr int kMsgNotFitted = platform::kIdsModelNotFitted;
constexpr int kMsgEnterBetween = 34078;
constexpr int kMsgModelRefused = platform::kIdsModelTextInvalid;

// A bound as a planner reads it: up to six decimals, trailing zeros dropped.
std::string FormatBound(double value) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.6f", value);
  // The zeros are dropped from the end up to the decimal point, so 10 goes from "10.000000" to
  // "10." and then "10", keeping the zero before the point. The lowest weight stays "0.000001".
  std::string text = buffer.data();
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Six significant digits: 0.2 shows as "0.2" and 0.1234567 as "0.123457". The text is what the
// dialog reads back later, so digits beyond these are not kept in a fixed weight.
std::string FormatWeight(double value) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.6g", value);
  return buffer.data();
}

// Applies no bounds and reports no error; unreadable text gives the fallback. Callers that must
// refuse bad input run CheckWeight first.
double ReadNumber(const std::string& text, double fallback) {
  const DdxOutcome read = ReadDdxDouble(text, kNoDdxBound, kNoDdxBound, ".", "");
  return read.ok ? read.value : fallback;
}

// Null when the item has no model or one of another type, so callers test the result.
CModelExSm* ExSmModelOf(CItem& item) { return dynamic_cast<CModelExSm*>(item.line.pModel.get()); }

} // namespace

char TrendLetter(ExSmTrend trend) {
  switch (trend) {
    case ExSmTrend::None:
      return 'N';
    case ExSmTrend::Linear:
      return 'L';
    case ExSmTrend::Damped:
      return 'D';
    case ExSmTrend::Exponential:
      return 'E';
    // Automatic leaves the switch and shares the '*' that follows it.
    case ExSmTrend::Automatic:
      break;
  }
  return '*';
}

char SeasonLetter(ExSmSeason season) {
  switch (season) {
    case ExSmSeason::None:
      return 'N';
    case ExSmSeason::Additive:
      return 'A';
    case ExSmSeason::Multiplicative:
      return 'M';
    case ExSmSeason::Automatic:
      break;
  }
  return '*';
}

char EventLetter(ExSmSeason season, ExSmEvents events, char current) {
  // Seasonality decides before the event radios are looked at: an additive season gives 'A' even
  // if the multiplicative radio is ticked, and an automatic season gives '*'.
  if (season != ExSmSeason::None) return SeasonLetter(season);
  switch (events) {
    case ExSmEvents::Automatic:
      return '*';
    case ExSmEvents::Additive:
      return 'A';
    case ExSmEvents::Multiplicative:
      return 'M';
    case ExSmEvents::Unticked:
      break;
  }
  return current;
}

std::optional<std::string> CheckWeight(const std::string& text, const WeightRange& range,
                                       const std::string& field) {
  const DdxOutcome read = ReadDdxDouble(text, kNoDdxBound, kNoDdxBound, ".", field);
  // Unreadable text returns the reader's own message, which names the field; a number out of range
  // returns the message of the range. For a level of "1.5" that message gets the bounds 0.000001
  // and 1.
  if (!read.ok) return read.message;
  if (read.value < range.low || read.value > range.high)
    return platform::FormatStringText(range.message, {FormatBound(range.low), FormatBound(range.high)});
  return std::nullopt;
}

ExSmSettings::ExSmSettings(CScriptDoc& doc, CompareBar bar)
    : CSettingsDlg(doc, kExSmDialogId, std::move(bar)) {
  // Without an item there is nothing to show, and the dialog stays uninitialised.
  if (!HasItem()) return;
  hasEvents_ = Item().GetEventScheduleItem() != nullptr;
  // An item without a smoothing model starts from the custom placeholder with even weights.
  if (ExSmModelOf(Item()) == nullptr) {
    (void)Item().ChangeModel("\\EXSM=**");
    if (CModelExSm* model = ExSmModelOf(Item())) {
      model->a = model->b = model->c = model->cx = 0.2;
      model->d = 1.0;
    }
  }
  // Runs after the placeholder model is in place, because ShowModel leaves the fields at their
  // defaults when it finds no smoothing model.
  ShowModel();
  SetInitialised(true);
}

// Derives the radio groups from the model's subtype and form letters, the reverse of TrendLetter,
// SeasonLetter and EventLetter. A letter that is not recognised, '*' included, shows as automatic.
void ExSmSettings::ShowModel() {
  const CModelExSm* model = HasItem() ? ExSmModelOf(Item()) : nullptr;
  if (model == nullptr) return;
  switch (model->nSubType) {
    case kExSmSimple:
      fields_.form = ExSmForm::Simple;
      break;
    case kExSmHolt:
      fields_.form = ExSmForm::Holt;
      break;
    case kExSmWinters:
      fields_.form = ExSmForm::Winters;
      break;
    case kExSmConstLevel:
      fields_.form = ExSmForm::ConstantLevel;
      break;
    default:
      // The full form with fixed weights lands here as well and shows as custom, since it has no
      // radio of its own.
      fields_.form = model->IsAutomatic() ? ExSmForm::Automatic : ExSmForm::Custom;
      break;
  }
  switch (model->cTrend) {
    case 'N':
      fields_.trend = ExSmTrend::None;
      break;
    case 'L':
      fields_.trend = ExSmTrend::Linear;
      break;
    case 'D':
      fields_.trend = ExSmTrend::Damped;
      break;
    case 'E':
      fields_.trend = ExSmTrend::Exponential;
      break;
    default:
      fields_.trend = ExSmTrend::Automatic;
      break;
  }
  switch (model->cSeasonal) {
    case 'N':
      fields_.season = ExSmSeason::None;
      break;
    case 'A':
      fields_.season = ExSmSeason::Additive;
      break;
    case 'M':
      fields_.season = ExSmSeason::Multiplicative;
      break;
    default:
      fields_.season = ExSmSeason::Automatic;
      break;
  }
  switch (model->cExtraSeasonal) {
    case 'A':
      fields_.eventIndex = ExSmEvents::Additive;
      break;
    case 'M':
      fields_.eventIndex = ExSmEvents::Multiplicative;
      break;
    case 'N':
      fields_.eventIndex = ExSmEvents::Unticked;
      break;
    default:
      fields_.eventIndex = ExSmEvents::Automatic;
      break;
  }
  fields_.optimise = model->bFreeWeights != 0;
  ShowWeights();
}

// Overwrites the weights as typed with those of the model. ApplyModel calls it after a fit with
// optimisation on, so that the estimates become visible.
void ExSmSettings::ShowWeights() {
  const CModelExSm* model = ExSmModelOf(Item());
  if (model == nullptr) return;
  fields_.level = FormatWeight(model->a);
  fields_.trendWeight = FormatWeight(model->b);
  fields_.damping = FormatWeight(model->d);
  fields_.seasonal = FormatWeight(model->c);
  fields_.events = FormatWeight(model->cx);
}

void ExSmSettings::SetOptimise(bool on) {
  // Clamping takes place just on the change from on to off. "1.5" becomes "1", "0.3" stays, and
  // unreadable text becomes the lowest weight.
  if (fields_.optimise && !on) {
    const auto clamp = [](std::string& text) {
      text = FormatWeight(std::clamp(ReadNumber(text, kLowestWeight), kLowestWeight, 1.0));
    };
    clamp(fields_.level);
    // With no trend or an automatic one the trend weight is not in use, so its text is left alone.
    if (fields_.trend == ExSmTrend::Linear || fields_.trend == ExSmTrend::Damped ||
        fields_.trend == ExSmTrend::Exponential)
      clamp(fields_.trendWeight);
  }
  fields_.optimise = on;
}

bool ExSmSettings::IsEnabled(int control) const {
  const bool custom = fields_.form == ExSmForm::Custom;
  const bool autoGroup = fields_.trend == ExSmTrend::Automatic || fields_.season == ExSmSeason::Automatic;
  // The second radio of each group also needs optimisation on. This test has to come before the
  // group searches below, which would find the same ids and ask for the custom form alone.
  if (control == kExSmTrendIds[1] || control == kExSmSeasonIds[1]) return custom && fields_.optimise;
  if (std::find(kExSmTrendIds.begin(), kExSmTrendIds.end(), control) != kExSmTrendIds.end() ||
      std::find(kExSmSeasonIds.begin(), kExSmSeasonIds.end(), control) != kExSmSeasonIds.end())
    return custom;
  if (std::find(kExSmEventIds.begin(), kExSmEventIds.end(), control) != kExSmEventIds.end())
    return custom && hasEvents_ && fields_.season == ExSmSeason::None;
  // An automatic trend or season leaves no fixed form whose weights could be typed, so the switch
  // is locked and the weight fields are disabled with it.
  if (control == kExSmOptimise) return custom && !autoGroup;
  // Common condition of the weight fields. A custom form with damped trend, additive season,
  // optimisation off and no events enables level, trend, damping and season weights, but not the
  // event weight.
  const bool weights = custom && !fields_.optimise && !autoGroup;
  switch (control) {
    case kExSmLevelWeight:
      return weights;
    case kExSmTrendWeight:
      return weights && fields_.trend != ExSmTrend::None;
    case kExSmSeasonWeight:
      return weights &&
             (fields_.season == ExSmSeason::Additive || fields_.season == ExSmSeason::Multiplicative);
    case kExSmDampingWeight:
      return weights && (fields_.trend == ExSmTrend::Damped || fields_.trend == ExSmTrend::Exponential);
    case kExSmEventWeight:
      return weights && hasEvents_;
    default:
      return true;
  }
}

// Describes the controls as a probe model and keeps its text; the item's own model is read for its
// event letter but not changed. A refusal returns before SetModelText, so the previous text
// remains.
std::optional<SettingsRefusal> ExSmSettings::ReadModelFromControls() {
  if (!HasItem()) return SettingsRefusal{0, platform::GetResourceString(kMsgNotFitted)};
  CModelExSm probe;
  probe.bUnset = 0;
  switch (fields_.form) {
    case ExSmForm::Automatic:
      probe.SetSubType(kSubTypeAutomatic);
      break;
    case ExSmForm::Simple:
      probe.SetSubType(kExSmSimple);
      break;
    case ExSmForm::Holt:
      probe.SetSubType(kExSmHolt);
      break;
    case ExSmForm::Winters:
      probe.SetSubType(kExSmWinters);
      break;
    case ExSmForm::ConstantLevel:
      probe.SetSubType(kExSmConstLevel);
      break;
    case ExSmForm::Custom: {
      // Outside the custom form the weights are always estimated.
      const bool fixed = !fields_.optimise && fields_.trend != ExSmTrend::Automatic &&
                         fields_.season != ExSmSeason::Automatic;
      // An automatic trend or season overrides a switched-off optimisation: the subtype is then
      // automatic and the typed weights are not read.
      probe.SetSubType(fixed ? kExSmFullForm : kSubTypeAutomatic);
      probe.bCustomForm = 1;
      probe.cTrend = TrendLetter(fields_.trend);
      probe.cSeasonal = SeasonLetter(fields_.season);
      // The third letter is written only for an item with events.
      if (hasEvents_) {
        const CModelExSm* current = ExSmModelOf(Item());
        probe.cExtraSeasonal = EventLetter(fields_.season, fields_.eventIndex,
                                           current != nullptr ? current->cExtraSeasonal : '*');
        probe.bExtraSeasonal = 1;
      }
      // The codes come from the probe's getters, so they are taken after the letters have been
      // set.
      probe.trend = probe.GetTrendCode();
      probe.seasonal = probe.GetSeasonalCode();
      probe.xseasonal = probe.GetExtraSeasonalCode(false);
      probe.eSeasSimp = kSeasSimpNone;
      if (fixed) {
        // The check comes before the numbers are read. The fallbacks below then serve fields the
        // chosen form does not test, such as an unreadable damping text with a linear trend, which
        // gives 1.
        if (auto refusal = CheckFixedWeights()) return refusal;
        probe.bFreeWeights = 0;
        probe.a = ReadNumber(fields_.level, 0);
        probe.b = fields_.trend == ExSmTrend::None ? 0.0 : ReadNumber(fields_.trendWeight, 0);
        probe.d = ReadNumber(fields_.damping, 1.0);
        probe.c = ReadNumber(fields_.seasonal, 0);
        probe.cx = ReadNumber(fields_.events, 0);
      }
      break;
    }
  }
  SetModelText(probe.FormatModifier(Doc().Options().UseSeasSimp != 0));
  return std::nullopt;
}

std::string ExSmSettings::WeightTip(int control) const {
  // One range does for the other weights too, since level, trend, damping, season and event
  // weights share the bounds 0.000001 and 1. The growth factor is the exception.
  WeightRange range = kLevelRange;
  if (control == kExSmDampingWeight && !fields_.optimise) {
    if (fields_.trend == ExSmTrend::Exponential)
      range = kGrowthRange;
    else if (fields_.trend != ExSmTrend::Damped)
      return {};
  }
  return platform::FormatStringText(kMsgEnterBetween, {FormatBound(range.low), FormatBound(range.high)});
}

// Checks the weights that the chosen form uses, in the order of the table, and returns the first
// refusal together with its control. Text in a field the form does not use cannot block Apply.
std::optional<SettingsRefusal> ExSmSettings::CheckFixedWeights() const {
  struct Check {
    bool tested;
    int control;
    const std::string* text;
    WeightRange range;
  };
  const bool hasTrend = fields_.trend != ExSmTrend::None;
  const bool seasonal =
      fields_.season == ExSmSeason::Additive || fields_.season == ExSmSeason::Multiplicative;
  // The damping control appears twice with conditions that exclude each other. A factor of "0.9"
  // is refused for an exponential trend, whose range starts at 1, and accepted for a damped one.
  const Check checks[] = {
      {true, kExSmLevelWeight, &fields_.level, kLevelRange},
      {hasTrend, kExSmTrendWeight, &fields_.trendWeight, kTrendRange},
      {fields_.trend == ExSmTrend::Exponential, kExSmDampingWeight, &fields_.damping, kGrowthRange},
      {fields_.trend == ExSmTrend::Damped, kExSmDampingWeight, &fields_.damping, kDampingRange},
      {seasonal, kExSmSeasonWeight, &fields_.seasonal, kSeasonRange},
      {hasEvents_, kExSmEventWeight, &fields_.events, kEventRange},
  };
  for (const Check& check : checks) {
    if (!check.tested) continue;
    if (auto refused = CheckWeight(*check.text, check.range, DialogFieldName(kExSmDialogId, check.control)))
      return SettingsRefusal{check.control, *refused};
  }
  return std::nullopt;
}

std::optional<SettingsRefusal> ExSmSettings::ApplyModel() {
  if (auto refusal = ReadModelFromControls()) return refusal;
  // The text has to be accepted and also leave a smoothing model on the item; otherwise the
  // refusal quotes the text.
  if (Item().SetModelModifier(ModelText(), true) != 0 || ExSmModelOf(Item()) == nullptr)
    return SettingsRefusal{0, platform::FormatStringText(kMsgModelRefused, {ModelText()})};
  // The specification is taken before the fit, and this same text is applied once the fit has
  // succeeded.
  const std::string text = GetItemModelSpec();
  if (FitCopy() != 0) return SettingsRefusal{0, platform::GetResourceString(kMsgNotFitted)};
  (void)ApplyText(text);
  // From here CanApply returns false until the model text differs from the applied one.
  appliedModel_ = ModelText();
  // The fitted weights show what optimisation chose.
  if (fields_.optimise) ShowWeights();
  return std::nullopt;
}

} // namespace vantrel::ui
