/*
 * Turns the dialog's fields into a model text plus an optional dated fixed value, and back. The
 * constructor puts the starting model on the working copy, ShowModel fills fields_ from it, and
 * ReadModelFromControls builds the text from the fields. The dated value travels beside the text
 * in fixedAfter_ and fixedValue_, because it belongs to the item's options and not to its model.
 * ApplyModel reads again, puts both parts on the copy, fits it and passes on the copy's modifier
 * text.
 */
#include "app/ui/modeldialogs/simple_methods.h"

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/items/parsed_line.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/model_keywords.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr SpinRange kTermsRange{1, 100};
constexpr double kLargestChange = 10000.0;
constexpr int kDefaultTerms = 3;

// Null when the copy has no model or one of another class; callers test for it.
CModelVerySimple* VerySimpleOf(CItem& item) {
  return dynamic_cast<CModelVerySimple*>(item.line.pModel.get());
}

// The model text of a same-as-last-year model with the flags and the value.
std::string VerySimpleText(bool percent, bool increment, bool fixed, double value) {
  // A temporary model writes the text, so its syntax stays in GetModifierText and is not built by
  // hand here.
  CModelVerySimple model;
  model.bUnset = 0;
  model.bPercent = percent ? 1 : 0;
  model.bIncrement = increment ? 1 : 0;
  model.bFixed = fixed ? 1 : 0;
  model.nSubType = kSubTypeCustom;
  model.dValue = value;
  return model.GetModifierText();
}

} // namespace

SimpleMethods::SimpleMethods(CScriptDoc& doc, CompareBar bar, SimpleStart start)
    : CSettingsDlg(doc, kSimpleDialogId, std::move(bar)) {
  fields_.period = FirstPeriod();
  if (!HasItem()) return;
  CItem& item = Item();
  const CModelVerySimple* model = VerySimpleOf(item);
  // A start replaces the copy's model only when it is not already of the requested kind, so an
  // item with plus 25 percent opened by PlusPercent keeps its 25 instead of getting 10.
  switch (start) {
    case SimpleStart::MovingAverage:
      if (dynamic_cast<const CModelSimple*>(item.line.pModel.get()) == nullptr)
        (void)item.ChangeModel(ModelTextOfKeyword("SMA") + "=" + std::to_string(kDefaultTerms));
      break;
    case SimpleStart::PlusPercent:
      if (model == nullptr || !model->bPercent || model->bIncrement)
        (void)item.ChangeModel(VerySimpleText(true, false, false, 10.0));
      break;
    case SimpleStart::PlusIncrement:
      if (model == nullptr || !model->bIncrement || model->bPercent)
        (void)item.ChangeModel(VerySimpleText(false, true, false, 1.0));
      break;
    case SimpleStart::FixedValue:
      if (model == nullptr || !model->bFixed) (void)item.ChangeModel(VerySimpleText(false, false, true, 0.0));
      break;
    case SimpleStart::AsItIs:
      break;
  }
  // The fields must be filled from the copy before they are read; the other way round, the model
  // text would describe the field defaults. SetInitialised comes last because it opens
  // OnParametersChanged to control changes.
  ShowModel();
  (void)ReadModelFromControls();
  SetInitialised(true);
}

int SimpleMethods::FirstPeriod() const { return Doc().Calendar().LastHistoricPeriod(); }

// With last historic period 48, horizon 12 and holdout 3 the last period is 57. A holdout longer
// than the horizon would put it before the first, so the maximum collapses the range to one
// period.
int SimpleMethods::LastPeriod() const {
  const CScriptDoc& doc = Doc();
  return std::max(FirstPeriod(), FirstPeriod() + doc.Options().Horizon - doc.Calendar().Holdout);
}

std::string SimpleMethods::PeriodLabel() const { return GetPeriodLabel(Doc(), fields_.period); }

void SimpleMethods::ShowModel() {
  if (!HasItem()) return;
  CItem& item = Item();
  // The moving average can come from the model object or, when that is of another class, from the
  // option bSma with its count in nSma.
  const optionsex& options = item.line.options;
  if (const auto* average = dynamic_cast<const CModelSimple*>(item.line.pModel.get());
      average || options.bSma) {
    const int terms = average ? average->nRequestedTerms : options.nSma;
    fields_.movingAverage = true;
    // Zero terms stands for automatic; the field then shows 3, so unticking automatic leaves a
    // usable number.
    fields_.autoTerms = terms == 0;
    fields_.terms = std::to_string(terms == 0 ? kDefaultTerms : terms);
  } else if (const CModelVerySimple* model = VerySimpleOf(item)) {
    const std::string value = FormatDdxDouble(model->dValue, ".");
    if (model->bFixed) {
      fields_.setForecast = true;
      fields_.value = value;
    } else {
      fields_.saly = true;
      // A model with neither flag set is shown as a percentage; only an increment without a
      // percentage selects the increment field.
      fields_.percent = model->bPercent != 0 || model->bIncrement == 0;
      (fields_.percent ? fields_.percentage : fields_.increment) = value;
    }
  }
  // A dated value can stand beside either method, so this runs after the model branches and
  // overrides the value a fixed model gave. A stored period 70 in a range of 48 to 57 is shown as
  // 57.
  if (options.nFixedAfter > 0) {
    fields_.period = std::clamp(options.nFixedAfter, FirstPeriod(), LastPeriod());
    fields_.setForecast = true;
    fields_.value = FormatDdxDouble(options.dFixedValue, ".");
  }
}

void SimpleMethods::Tick(int control, bool on) {
  if (control == kSimpleMovingAverage) {
    fields_.movingAverage = on;
    // Only ticking clears the other method; unticking leaves both off, which is allowed when just
    // a forecast value is set.
    if (on) fields_.saly = false;
  } else if (control == kSimpleSaly) {
    fields_.saly = on;
    if (on) fields_.movingAverage = false;
  } else if (control == kSimpleAutoTerms) {
    fields_.autoTerms = on;
  } else if (control == kSimpleSetForecast) {
    fields_.setForecast = on;
  } else if (control == kSimplePercent || control == kSimpleIncrement) {
    // Percent and increment share one flag: ticking percent gives true == true, ticking increment
    // false == true, and unticking increment false == false, which selects percent again.
    fields_.percent = (control == kSimplePercent) == on;
  }
}

bool SimpleMethods::IsEnabled(int control) const {
  switch (control) {
    case kSimpleTerms:
      return fields_.movingAverage && !fields_.autoTerms;
    case kSimpleAutoTerms:
      return fields_.movingAverage;
    case kSimplePercent:
    case kSimpleIncrement:
      return fields_.saly;
    case kSimplePercentage:
      return fields_.saly && fields_.percent;
    case kSimpleIncrementValue:
      return fields_.saly && !fields_.percent;
    case kSimpleValue:
    case kSimpleAfter:
    case kSimplePeriodLabel:
    case kSimplePeriod:
      return fields_.setForecast;
    default:
      return true;
  }
}

std::optional<SettingsRefusal> SimpleMethods::ReadModelFromControls() {
  std::string text;
  if (fields_.movingAverage) {
    text = ModelTextOfKeyword("SMA");
    if (!fields_.autoTerms) {
      const DdxOutcome terms =
          ReadDdxSpinInt(fields_.terms, kTermsRange, DialogFieldName(kSimpleDialogId, kSimpleTerms));
      if (!terms.ok) return SettingsRefusal{kSimpleTerms, terms.message};
      // The parsed number replaces what was typed, so the field and the model text agree. With
      // automatic terms the keyword stands without a number.
      fields_.terms = std::to_string(terms.integer);
      text += "=" + fields_.terms;
    }
  } else if (fields_.saly) {
    // The same choice picks the field to read and the control named in a refusal, so the focus
    // returns to the value at fault.
    const int control = fields_.percent ? kSimplePercentage : kSimpleIncrementValue;
    const DdxOutcome change =
        ReadDdxDouble(fields_.percent ? fields_.percentage : fields_.increment, -kLargestChange,
                      kLargestChange, ".", DialogFieldName(kSimpleDialogId, control));
    if (!change.ok) return SettingsRefusal{control, change.message};
    text = VerySimpleText(fields_.percent, !fields_.percent, false, change.value);
  }
  // Cleared on each read that gets this far, or a dated value from an earlier read would survive
  // unticking the set forecast.
  fixedAfter_ = kNoPeriod;
  if (fields_.setForecast) {
    const DdxOutcome value = ReadDdxDouble(fields_.value, kNoDdxBound, kNoDdxBound, ".",
                                           DialogFieldName(kSimpleDialogId, kSimpleValue));
    if (!value.ok) return SettingsRefusal{kSimpleValue, value.message};
    fields_.period = std::clamp(fields_.period, FirstPeriod(), LastPeriod());
    // With first period 48, period 50 keeps the method's text and dates the value from 50. Period
    // 48 covers the whole horizon, so the fixed form replaces the method's text.
    if (fields_.period > FirstPeriod()) {
      fixedAfter_ = fields_.period;
      fixedValue_ = value.value;
    } else {
      text = VerySimpleText(false, false, true, value.value);
    }
  }
  SetModelText(text);
  return std::nullopt;
}

std::optional<SettingsRefusal> SimpleMethods::ApplyModel() {
  if (!HasItem()) return SettingsRefusal{0, platform::GetResourceString(platform::kIdsModelNotFitted)};
  if (auto refused = ReadModelFromControls()) return refused;
  CItem& item = Item();
  // The text is empty when no method is ticked and any set value is dated; the copy then keeps the
  // model it has.
  if (!ModelText().empty() && item.ChangeModel(ModelText()) != 0)
    return SettingsRefusal{0, platform::FormatStringText(platform::kIdsModelTextInvalid, {ModelText()})};
  // Written even when it is kNoPeriod, which removes a dated value the item had before.
  item.line.options.nFixedAfter = fixedAfter_;
  if (fixedAfter_ != kNoPeriod) item.line.options.dFixedValue = fixedValue_;
  item.line.Normalize();
  // The fit comes before ApplyText, so a model that cannot be fitted never reaches the item or the
  // compare bar.
  if (FitCopy() != 0) return SettingsRefusal{0, platform::GetResourceString(platform::kIdsModelNotFitted)};
  (void)ApplyText(std::string(app::TrimWhiteSpace(GetItemModelSpec())));
  // Remembered only after the text was handed on; CanApply compares later readings with it.
  appliedModel_ = Described();
  return std::nullopt;
}

// The dated value is part of the comparison: changing only its period from 50 to 51 leaves
// ModelText() the same but must enable Apply again.
std::string SimpleMethods::Described() const {
  if (fixedAfter_ == kNoPeriod) return ModelText();
  return ModelText() + " " + std::to_string(fixedAfter_) + " " + FormatDdxDouble(fixedValue_, ".");
}

} // namespace vantrel::ui
