/*
 * Edits a Bass diffusion model directly on the working copy of the item. The constructor makes
 * sure the copy has such a model, ShowModel carries its coefficients to the text fields, and
 * ReadModelFromControls carries them back and renews the model text. ApplyModel reads, checks the
 * model's validity, applies and shows the result again. The history span, measured once in the
 * constructor, decides whether estimation is offered at all. Two free functions let a caller test
 * an item's demand and word the message when there is none.
 */
#include "app/ui/modeldialogs/bass_settings.h"

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/model_keywords.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr double kUnset = -9999.0;
constexpr int kInnovationLabel = 33375;
constexpr int kImitationLabel = 33374;
constexpr int kMarketLabel = 33352;
constexpr int kCannotFitMessage = 34311;
constexpr int kBassModelName = 33351;

CModelBassDiffusion* BassModelOf(CItem& item) {
  // Gives null both for an item without a model and for one whose model is of another type, so
  // callers test once for both.
  return dynamic_cast<CModelBassDiffusion*>(item.line.pModel.get());
}

std::string ShownValue(double value) { return value == kUnset ? "NA" : FormatDdxDouble(value, "."); }

} // namespace

bool HasDemandForBass(const CScriptDoc& doc, const CItem& item) {
  if (item.GetHistoryCount(false) <= 0) return true;
  for (int p = doc.Calendar().FirstHistoricPeriod(); p <= doc.Calendar().LastHistoricPeriod(); ++p) {
    if (!item.HasSeriesValue(kSeriesHistory, p)) continue;
    const double factor = item.GetCurrentUnitFactor(p);
    // A missing factor is tested before the product, because a value of 0 times the marker would
    // be 0 and pass for no demand. With a factor of 2, a value of 0 moves on to the next period
    // and a value of 3 ends the search.
    if (factor == kUnset || item.GetSeriesValue(kSeriesHistory, p, false) * factor != 0.0) return true;
  }
  return false;
}

std::string BassNoDemandMessage() {
  return app::ReplaceFirst(platform::GetResourceString(kCannotFitMessage), "%s",
                           platform::GetResourceString(kBassModelName));
}

BassSettings::BassSettings(CScriptDoc& doc, CompareBar bar)
    : CSettingsDlg(doc, kBassDialogId, std::move(bar)) {
  if (!HasItem()) return;
  CItem& item = Item();
  const ProjectCalendar& calendar = doc.Calendar();
  span_ = HistorySpanInProject(item.GetOrigin(), item.GetHistoryCount(false), calendar.FirstHistoricPeriod(),
                               calendar.LastHistoricPeriod());
  // An item that already has a Bass model keeps it, with its coefficients and without a new fit.
  // Otherwise a fit is tried from five periods on; with four it is skipped. If the fit fails, the
  // document's messages are cleared and the dialog still opens.
  if (BassModelOf(item) == nullptr) {
    (void)item.SetModelModifier(ModelTextOfKeyword("BASS"), true);
    // The estimate is shown from the start where the history allows it.
    if (span_ >= kBassMinimumHistory && FitCopy() != 0) doc.Messages().Clear();
  }
  ShowModel();
  SetInitialised(true);
}

void BassSettings::ShowModel() {
  CModelBassDiffusion* model = HasItem() ? BassModelOf(Item()) : nullptr;
  if (model == nullptr) return;
  // Estimates are shown only when they were asked for and a fit has produced them; until then the
  // entered inputs appear, or "NA" where one is unset.
  const bool estimated = model->bEstimate && model->bFitted;
  fields_.p = ShownValue(estimated ? model->dP : model->dPInput);
  fields_.q = ShownValue(estimated ? model->dQ : model->dQInput);
  fields_.m = ShownValue(estimated ? model->dM : model->dMInput);
  // A model that asks for estimation over too short a history, say 3 periods, shows the switch
  // off, which opens the coefficient fields for entry.
  fields_.automatic = model->bEstimate && span_ >= kBassMinimumHistory;
}

bool BassSettings::IsEnabled(int control) const {
  if (control == kBassAutomatic) return span_ >= kBassMinimumHistory;
  if (control == kBassInnovation || control == kBassImitation || control == kBassMarket)
    return !fields_.automatic;
  return true;
}

std::optional<SettingsRefusal> BassSettings::ReadModelFromControls() {
  CModelBassDiffusion* model = HasItem() ? BassModelOf(Item()) : nullptr;
  if (model == nullptr) return SettingsRefusal{0, platform::GetResourceString(platform::kIdsModelNotFitted)};
  // Written before the coefficients, so the IsDefined test below judges the model in the mode the
  // planner chose.
  model->bEstimate = fields_.automatic ? 1 : 0;
  if (!fields_.automatic) {
    const auto read = [](const std::string& text, int label, int control,
                         double& value) -> std::optional<SettingsRefusal> {
      const DdxOutcome outcome =
          ReadDdxDouble(text, kNoDdxBound, kNoDdxBound, ".", platform::GetResourceString(label));
      if (!outcome.ok) return SettingsRefusal{control, outcome.message};
      value = outcome.value;
      return std::nullopt;
    };
    // Values go into the working copy one by one. If kBassImitation is refused, the innovation
    // value is already stored, but SetModelText is not reached and the model text stays as it was.
    if (auto refused = read(fields_.p, kInnovationLabel, kBassInnovation, model->dPInput)) return refused;
    if (auto refused = read(fields_.q, kImitationLabel, kBassImitation, model->dQInput)) return refused;
    if (auto refused = read(fields_.m, kMarketLabel, kBassMarket, model->dMInput)) return refused;
    // Checked after parsing, since ReadDdxDouble is called without bounds: both 0 and -5 are
    // readable numbers and are refused here.
    if (model->dMInput <= 0)
      return SettingsRefusal{kBassMarket, platform::GetResourceString(platform::kIdsBassMarketPositive)};
    if (!model->IsDefined())
      return SettingsRefusal{kBassInnovation,
                             platform::GetResourceString(platform::kIdsBassCoefficientsGiven)};
  }
  SetModelText(model->GetModifierText());
  return std::nullopt;
}

std::optional<SettingsRefusal> BassSettings::ApplyModel() {
  if (auto refused = ReadModelFromControls()) return refused;
  // Readable fields are not enough: an estimating model skips the coefficient checks above, so its
  // validity is tested here before anything is applied.
  if (!IsModelValid()) return SettingsRefusal{0, platform::GetResourceString(platform::kIdsModelNotFitted)};
  (void)ApplyText(GetItemModelSpec());
  ShowModel();
  return std::nullopt;
}

} // namespace vantrel::ui
