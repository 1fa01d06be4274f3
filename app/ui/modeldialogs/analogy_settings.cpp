/*
 * Keeps the planner's controls (fields_) and a forecast-by-analogy model (model_) in step with
 * each other. The constructor fills model_ from the item's own analogy model, if it has one, and
 * lists the usable analogs. After that, OnControlsChanged reads the fields into the model and
 * shows the model again, so a corrected or derived value comes back to the controls. ApplyModel
 * takes the same path and, for a valid analog, puts the finished text on the working copy before
 * applying it. Reading compares the new switches with the flags still in model_, so those flags
 * must keep the previous state until the comparison is done.
 */
#include "app/ui/modeldialogs/analogy_settings.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "app/core/items/item.h"
#include "app/core/items/item_new_product.h"
#include "app/core/items/script_characters.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/year_index.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/model_keywords.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

// Marks a value that does not exist. It is compared with ==, so it must be passed on unchanged;
// arithmetic on it would turn it into an ordinary number.
constexpr double kUnset = -9999.0;
constexpr int kExplanatoryKind = 12;
constexpr int kEstimateLabel = 33462;
constexpr int kVolumeLabel = 33827;
constexpr int kPeriodsLabel = 33694;
constexpr int kTotalFloorMessage = 33180;
constexpr int kMostHorizons = 10;
constexpr int kFirstGraphView = 1;
constexpr int kHintItemData = 1;

// The analog profile's style of the first graph window; null when the project has none.
CSeriesStyle* AnalogProfileStyle(CScriptDoc& doc) {
  // The pointer leads into the document's own map, so a change through it is a change to the
  // project's style, and it must not be kept after the entry is erased.
  SeriesStyleMap& styles = doc.Views().GraphComponents()[0];
  const auto found = styles.find({kGraphSeriesAnalogProfile, 0});
  return found == styles.end() ? nullptr : &found->second;
}

std::string TwoDecimals(double value) { return value == kUnset ? "NA" : FormatTrimmedPlaces(value, 2); }

// A period number as the model's year and period in a calendar of `ppy` periods.
std::pair<int, int> YearAndPeriod(int period, int ppy) {
  // Periods count from 1 within a year: with ppy 12, period 24 gives 12 and period 25 gives 1. The
  // guard keeps a ppy of 0 from reaching the remainder, which would divide by zero.
  if (ppy <= 0) return {0, 0};
  return {YearIndexOfPeriod(ppy, period), (period - 1) % ppy + 1};
}

} // namespace

void ShowAnalogProfile(CScriptDoc& doc) {
  CSeriesStyle* profile = AnalogProfileStyle(doc);
  if (profile == nullptr) return;
  profile->Avail = profile->Display = profile->ShowLegend = true;
  doc.UpdateView(kFirstGraphView, kHintItemData);
}

void HideAnalogProfile(CScriptDoc& doc) {
  CSeriesStyle* profile = AnalogProfileStyle(doc);
  // A profile that is already hidden returns here, which saves a needless redraw. Only Display is
  // cleared below; Avail and ShowLegend keep what ShowAnalogProfile set.
  if (profile == nullptr || !profile->Display) return;
  profile->Display = false;
  doc.UpdateView(kFirstGraphView, kHintItemData);
}

AnalogySettings::AnalogySettings(CScriptDoc& doc, CompareBar bar)
    : CSettingsDlg(doc, kAnalogyDialogId, std::move(bar)) {
  // Without an item the object stays uninitialised, so OnControlsChanged does nothing, and the
  // span and the period limits stay 0.
  if (!HasItem()) return;
  CItem& item = Item();
  const ProjectCalendar& calendar = doc.Calendar();
  span_ = HistorySpanInProject(item.GetOrigin(), item.GetHistoryCount(false), calendar.FirstHistoricPeriod(),
                               calendar.LastHistoricPeriod());
  first_ = std::max(calendar.FirstHistoricPeriod(), item.GetFirstHistoryPeriod(false));
  // The holdout shortens the forecast's reach: with the last historic period 48, a horizon of 12
  // and a holdout of 3, the last forecast period is 57, and end_ is 69 in a calendar of 12
  // periods.
  lastForecast_ = calendar.LastHistoricPeriod() + doc.Options().Horizon - calendar.Holdout;
  end_ = lastForecast_ + calendar.periodsPerYear;
  if (const auto* own = dynamic_cast<const CModelByAnalogy*>(Model())) {
    // The text is copied before the backslashes are taken out for parsing, so the item's own model
    // is left as it is.
    std::string text = own->GetModifierText();
    std::erase(text, '\\');
    (void)model_.ParseModifier(text, false);
  } else {
    // The estimate aligns seasons only for an item whose model is by analogy.
    (void)item.SetModelModifier(ModelTextOfKeyword("ANALOG"), true);
  }
  model_.nPpy = item.nPpy;
  TakeAnalogLength();
  fields_.periods = model_.bHorizonGiven != 0 ? model_.nPeriods : doc.Options().Horizon;
  if (model_.nAnalogLen > 0) fields_.periods = std::min(fields_.periods, model_.nAnalogLen);
  // Year and period are joined as year * nPpy + period, the reverse of YearAndPeriod: year 2,
  // period 3 with 12 periods gives 27. ShowModel does not set launchDate or expertPeriod, so they
  // must get their starting values here.
  fields_.launchDate = model_.bStartGiven != 0 ? model_.nStartYear * item.nPpy + model_.nStartPeriod : first_;
  fields_.expertPeriod = model_.bDForm != 0 ? model_.nDValue1 * item.nPpy + model_.nDValue2 : lastForecast_;

  HelperList helpers;
  ListHelpers(doc, helpers, 0);
  for (const auto& [name, index] : helpers) {
    const CItem* helper = FindHelper(doc, name);
    if (helper != nullptr && helper->line.nKind != kExplanatoryKind && helper->GetHistoryCount(false) > 0)
      analogs_.push_back(name);
  }
  // The order ignores case, as the name match in ShowModel does.
  std::sort(analogs_.begin(), analogs_.end(),
            [](const std::string& a, const std::string& b) { return platform::CompareNoCase(a, b) < 0; });
  ShowModel();
  SetInitialised(true);
}

const CItem* AnalogySettings::AnalogItem(const std::string& name) const {
  return name.empty() ? nullptr : FindHelper(Doc(), name);
}

void AnalogySettings::TakeAnalogLength() {
  // A name that is not found leaves the previous length in place, so nAnalogLen describes the
  // named analog only when the project holds it.
  if (const CItem* analog = AnalogItem(model_.szAnalog)) model_.nAnalogLen = analog->GetHistoryCount(false);
}

double AnalogySettings::Estimate(const CModelByAnalogy& model) const {
  return ForecastNewProduct(Item(), model);
}

std::string AnalogySettings::ShownTotal(double total) const {
  return FormatFixedPoint(total, ShownDecimals(Doc().Options().Decimals));
}

std::string AnalogySettings::PeriodLabel(int period) const { return GetPeriodLabel(Doc(), period); }

SpinRange AnalogySettings::PeriodsRange() const { return {1, kMostHorizons * Doc().Options().Horizon}; }

SpinRange AnalogySettings::ExpertRange() const {
  const ProjectCalendar& calendar = Doc().Calendar();
  // The range starts at the first held-out period: with the last historic period 48 and a holdout
  // of 3 it begins at 46, and without a holdout at 49.
  return {calendar.LastHistoricPeriod() - calendar.Holdout + 1, end_};
}

std::string AnalogySettings::AnalogTip(const std::string& name) const {
  const CItem* analog = AnalogItem(name);
  if (analog == nullptr) return {};
  std::string tip = analog->strDescription;
  if (Doc().RunSession().DebugKeys()) tip += DebugTipLines(*analog);
  if (span_ > 0) {
    // The estimate runs on a trial model built from the current settings, so asking for the tip of
    // another analog leaves the planner's choice in model_ untouched.
    CModelByAnalogy trial;
    (void)trial.ParseModifier(model_.GetSpecText(), false);
    trial.szAnalog = name;
    trial.nPpy = model_.nPpy;
    tip += "\n" + platform::GetResourceString(kEstimateLabel) + ": " + TwoDecimals(Estimate(trial));
  }
  std::replace(tip.begin(), tip.end(), '&', ' ');
  return tip;
}

std::string AnalogySettings::DebugTipLines(const CItem& analog) const {
  const std::string periods = platform::GetResourceString(kPeriodsLabel);
  const int length = analog.GetHistoryCount(false);
  std::string lines;
  // Both conditions count: a history of 8 against 12 launch periods gives the line only with
  // extension on, and a history of 12 gives none.
  if (model_.bExtendAnalog != 0 && length < model_.nPeriods)
    lines += "\n" + platform::GetResourceString(platform::kIdsAnalogExtended);
  lines += "\n" + platform::GetResourceString(kVolumeLabel) + ": " +
           TwoDecimals(analog.GetHistoryTotal(0, 0)) + " (" + std::to_string(length) + " " + periods + ")";
  lines +=
      "\n" + platform::FormatStringText(
                 platform::kIdsAnalogFirstPeriods,
                 {std::to_string(span_), TwoDecimals(SumSeriesRange(analog, analog.GetOrigin(), span_))});
  const CItem& item = Item();
  lines += "\n" + item.line.szName + ": " + TwoDecimals(item.GetHistoryTotal(0, 0)) + " (" +
           std::to_string(item.GetHistoryCount(false)) + " " + periods + ")";
  return lines;
}

std::string AnalogySettings::Tip(int control) const {
  // Tips that depend on the model were stored by ShowModel and come first; the switch holds the
  // fixed texts. A control found in neither gets an empty tip.
  if (const auto found = tips_.find(control); found != tips_.end()) return found->second;
  switch (control) {
    case kAnalogList:
    case kAnalogGivePeriods:
    case kAnalogPeriods:
      return platform::GetResourceString(platform::kIdsAnalogPeriodsTip);
    case kAnalogGiveDate:
    case kAnalogDateLabel:
    case kAnalogDateSpin:
      return platform::GetResourceString(platform::kIdsAnalogDateTip);
    default:
      return {};
  }
}

void AnalogySettings::ShowModel() {
  if (!HasItem()) return;
  CScriptDoc& doc = Doc();
  // The remembered total and launch periods belong to one item. When another item becomes active
  // they are dropped, or the next read would offer the old item's figures.
  if (doc.GetActiveIndex() != shownItem_) {
    totalPrepared_ = periodsPrepared_ = false;
    cachedTotal_ = kUnset;
    cachedPeriods_ = -1;
  }
  const auto entry = std::find_if(analogs_.begin(), analogs_.end(), [this](const std::string& name) {
    return platform::EqualsNoCase(name, model_.szAnalog);
  });
  // The list's own spelling is shown, even if the model's name differs in case. An analog that is
  // not in the list shows as no selection.
  fields_.analog = entry == analogs_.end() ? std::string() : *entry;

  const double estimate = model_.IsDefined() ? Estimate(model_) : kUnset;
  estimate_ = span_ == 0 || !model_.IsDefined() ? "NA" : TwoDecimals(estimate);
  const std::string itemName = Item().line.szName;
  if (span_ == 0)
    tips_[kAnalogEstimate] = platform::FormatStringText(platform::kIdsAnalogNoHistory, {itemName});
  else if (model_.IsDefined())
    tips_[kAnalogEstimate] =
        platform::FormatStringText(platform::kIdsAnalogEstimated, {itemName, model_.szAnalog});
  else
    tips_[kAnalogEstimate] = platform::GetResourceString(platform::kIdsAnalogNotSelected);

  // An item without history has nothing to scale the profile by, so its launch total counts as
  // given whatever the model's flag says.
  fields_.giveTotal = model_.bValueGiven != 0 || span_ == 0;
  if (fields_.giveTotal) {
    const double total = model_.dTotal == kUnset ? estimate : model_.dTotal;
    fields_.total = total == kUnset ? "NA" : ShownTotal(total);
    // Filled only while empty, so a total remembered earlier is not replaced by a later estimate.
    if (cachedTotal_ == kUnset) cachedTotal_ = total;
  } else {
    fields_.total = estimate == kUnset ? "NA" : ShownTotal(estimate);
  }
  const std::string totalTip =
      span_ == 0 ? platform::GetResourceString(platform::kIdsAnalogTotalTip)
                 : platform::FormatStringText(platform::kIdsAnalogTotalFloor,
                                              {TwoDecimals(SumSeriesRange(Item(), first_, span_))});
  tips_[kAnalogGiveTotal] = tips_[kAnalogTotal] = totalTip;

  fields_.givePeriods = model_.bHorizonGiven != 0;
  fields_.periods =
      model_.nPeriods >= 1 ? model_.nPeriods : doc.Options().Horizon + Item().GetHistorySpan(true);
  // Without extension the launch cannot outlast the analog: 12 periods asked of an analog with 8
  // show as 8. Only the field changes here; model_.nPeriods follows at the next read. cut_ stays
  // set until TakeCut collects it.
  if (model_.IsDefined() && fields_.givePeriods && model_.bExtendAnalog == 0 && AnalogItem(model_.szAnalog) &&
      model_.nAnalogLen < fields_.periods) {
    cut_ = true;
    fields_.periods = model_.nAnalogLen;
  }
  fields_.giveDate = model_.bStartGiven != 0;
  fields_.extend = model_.bExtendAnalog != 0;
  fields_.align = model_.bAligned != 0;
  fields_.expertAfter = model_.bDForm != 0;
  shownItem_ = doc.GetActiveIndex();
}

void AnalogySettings::ReadTotal(double typed) {
  model_.dTotal = fields_.giveTotal ? typed : kUnset;
  model_.bValueGiven = fields_.giveTotal ? 1 : 0;
  if (!fields_.giveTotal || span_ == 0) return;
  const double history = SumSeriesRange(Item(), first_, span_);
  // The launch total may not fall below what the item has already sold in its span: a typed 100
  // against a history of 120.5 becomes 120.5, with a notice. An equal or higher total passes
  // silently, and so does a missing history sum.
  if (history == kUnset || history <= model_.dTotal) return;
  model_.dTotal = cachedTotal_ = history;
  fields_.total = FormatTrimmedPlaces(history, 10);
  notice_ = platform::FormatStringText(
      kTotalFloorMessage, {TwoDecimals(history), DialogFieldName(kAnalogyDialogId, kAnalogGiveTotal)});
}

void AnalogySettings::ReadPeriods() {
  const int horizon = Doc().Options().Horizon;
  if (!periodsPrepared_) {
    cachedPeriods_ = model_.nPeriods > 0 ? model_.nPeriods : horizon + Item().GetHistorySpan(true);
    periodsPrepared_ = true;
  }
  int periods = fields_.periods;
  // The field's switch against the model's flag tells three cases apart. Just turned on, it brings
  // back the remembered number; turned off, it remembers the model's number and uses span plus
  // horizon, such as 6 + 12 = 18; left on, it takes the typed number within the range. The flag is
  // therefore written last.
  if (fields_.givePeriods && model_.bHorizonGiven == 0) {
    periods = cachedPeriods_;
  } else if (!fields_.givePeriods) {
    if (model_.bHorizonGiven != 0) cachedPeriods_ = model_.nPeriods;
    periods = span_ + horizon;
  } else {
    const SpinRange range = PeriodsRange();
    // std::clamp needs an upper bound not below the lower one. With a horizon of 0 the range would
    // be 1 to 0, so the upper bound is raised to 1.
    periods = std::clamp(periods, range.low, std::max(range.low, range.high));
  }
  model_.nPeriods = periods;
  model_.bHorizonGiven = fields_.givePeriods ? 1 : 0;
}

std::optional<SettingsRefusal> AnalogySettings::ReadModelFromControls() {
  if (!HasItem()) return SettingsRefusal{0, platform::GetResourceString(platform::kIdsModelNotFitted)};
  // The text is emptied first and set again only at the end. After a refusal, or with no analog
  // selected, it stays empty and CanApply answers false.
  SetModelText({});
  model_.szAnalog = fields_.analog;
  if (model_.szAnalog.empty()) return std::nullopt;
  TakeAnalogLength();
  if (!totalPrepared_ && fields_.giveTotal) {
    cachedTotal_ = model_.dTotal != kUnset ? model_.dTotal : Estimate(model_);
    if (cachedTotal_ == kUnset) cachedTotal_ = 0.0;
    totalPrepared_ = true;
  }
  // This must come before ReadTotal, which overwrites bValueGiven. Turning the switch on puts the
  // remembered total into the field, where it is then parsed like typed text; turning it off saves
  // the model's total for the next time.
  if (fields_.giveTotal != (model_.bValueGiven != 0)) {
    if (fields_.giveTotal) {
      fields_.total = FormatTrimmedPlaces(cachedTotal_, 10);
    } else {
      cachedTotal_ = model_.dTotal;
      totalPrepared_ = true;
    }
  }
  double typed = kUnset;
  if (fields_.giveTotal) {
    const DdxOutcome outcome = ReadDdxDouble(fields_.total, kNoDdxBound, kNoDdxBound, ".",
                                             DialogFieldName(kAnalogyDialogId, kAnalogGiveTotal));
    if (!outcome.ok) return SettingsRefusal{kAnalogTotal, outcome.message};
    typed = outcome.value;
  }
  ReadTotal(typed);
  ReadPeriods();
  const int ppy = Item().nPpy;
  model_.nPpy = ppy;
  model_.bStartGiven = fields_.giveDate ? 1 : 0;
  // Both dates are stored even while their switches are off; bStartGiven and bDForm record whether
  // the planner turned them on.
  std::tie(model_.nStartYear, model_.nStartPeriod) = YearAndPeriod(fields_.launchDate, ppy);
  std::tie(model_.nDValue1, model_.nDValue2) = YearAndPeriod(fields_.expertPeriod, ppy);
  model_.bExtendAnalog = fields_.extend ? 1 : 0;
  model_.bAligned = fields_.align ? 1 : 0;
  model_.bDForm = fields_.expertAfter ? 1 : 0;
  SetModelText(model_.GetModifierText());
  return std::nullopt;
}

std::optional<SettingsRefusal> AnalogySettings::OnControlsChanged() {
  if (!Initialised()) return std::nullopt;
  // A refusal returns before ShowModel, so the text the planner typed stays in the field to be
  // corrected.
  if (auto refused = ReadModelFromControls()) return refused;
  ShowModel();
  return std::nullopt;
}

bool AnalogySettings::IsAnalogValid() const {
  if (model_.szAnalog.empty()) return false;
  const CItem* analog = AnalogItem(model_.szAnalog);
  if (analog == nullptr) return true;
  return IsAnalogUsable(Item(), *analog, first_, Doc().Calendar().LastHistoricPeriod(), model_.nPeriods);
}

bool AnalogySettings::IsEnabled(int control) const {
  // The history span splits the controls: with history the planner may switch the total on or off
  // but not set a launch date; without it the date is open and the total switch is locked.
  const bool usable = HasItem() && IsAnalogValid();
  switch (control) {
    case kAnalogExtend:
    case kAnalogAlign:
    case kAnalogGivePeriods:
    case kAnalogExpertAfter:
      return usable;
    case kAnalogGiveTotal:
      return usable && span_ > 0;
    case kAnalogTotal:
      return usable && fields_.giveTotal;
    case kAnalogPeriods:
      return usable && fields_.givePeriods;
    case kAnalogGiveDate:
      return usable && span_ == 0;
    case kAnalogDateLabel:
    case kAnalogDateSpin:
      return usable && span_ == 0 && fields_.giveDate;
    case kAnalogExpertLabel:
    case kAnalogExpertSpin:
      return usable && fields_.expertAfter;
    default:
      return true;
  }
}

bool AnalogySettings::CanApply() const {
  if (!HasItem() || !IsAnalogValid() || ModelText().empty()) return false;
  const CItem* active = ActiveModelItem(Doc());
  const std::string current =
      active != nullptr && active->line.pModel ? active->line.pModel->GetModifierText() : "";
  // Case and outer blanks do not count as a change. An active item without a model compares as
  // empty text, so a finished model can be applied to it.
  return !platform::EqualsNoCase(app::TrimWhiteSpace(ModelText()), app::TrimWhiteSpace(current));
}

std::optional<SettingsRefusal> AnalogySettings::ApplyModel() {
  if (auto refused = ReadModelFromControls()) return refused;
  // The order of the conditions matters. The working copy must take the text before
  // GetItemModelSpec reads it back, and the debug keys are asked last so that the model is applied
  // with them off too. An invalid analog applies nothing, yet it is not reported as a refusal.
  if (IsAnalogValid() && Item().SetModelModifier(ModelText(), true) == 0 &&
      ApplyText(GetItemModelSpec()) == AppliedTo::Item && Doc().RunSession().DebugKeys())
    ShowAnalogProfile(Doc());
  ShowModel();
  return std::nullopt;
}

} // namespace vantrel::ui
