/*
 * Settings are handled on a working copy of the active item: its Box-Jenkins model is unpacked
 * into editable fields, and the fields are later read back, fitted and applied. The constructor
 * prepares the copy, fits it and fills the fields through ShowModel. ApplyModel runs
 * ReadModelFromControls, then the fit, then hands the text to the item, and stops at the first
 * refusal. The graph preview takes a side path: it is stored on the active item itself, so
 * EndDiagnosticsPreview has to remove it again.
 */
#include "app/ui/modeldialogs/boxj_settings.h"

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/editing/model_keywords.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// The smallest history value, in the current units, that a power transform accepts.
constexpr double kLowestTransformable = 1e-25;
constexpr int kMsgNotFitted = platform::kIdsModelNotFitted;
constexpr int kMsgModelRefused = platform::kIdsModelTextInvalid;
constexpr int kDiagnosticsView = ToInt(ViewKind::Diagnostics);
constexpr int kHintItemData = 1;
// The places of the differencing orders d and D among the order fields.
constexpr std::size_t kDiffField = 1;
constexpr std::size_t kSeasonalDiffField = 4;

// Null both when the item has no model and when its model is of another kind, so callers test the
// result before they use it.
CModelBoxJ* BoxJModelOf(CItem& item) { return dynamic_cast<CModelBoxJ*>(item.line.pModel.get()); }

// Every history value inside the project's historic periods, in the current units, is at
// least the smallest transformable value; a value without its units factor reads as missing
// and fails too. An item without history passes.
bool HistoryIsPositive(const CItem& item, const ProjectCalendar& calendar) {
  // Both ends of the range are included, and periods without a history value are skipped rather
  // than failed.
  for (int period = calendar.FirstHistoricPeriod(); period <= calendar.LastHistoricPeriod(); ++period) {
    if (!item.HasSeriesValue(kSeriesHistory, period)) continue;
    if (item.GetSeriesValue(kSeriesHistory, period, true) < kLowestTransformable) return false;
  }
  return true;
}

bool IsIndexGroup(const CItem& item) {
  return item.bDefined && item.line.nKind == kLineGroup && item.GetIndexes();
}

} // namespace

// None and Other both give 1.0, so a power such as 0.3 would be lost on the way through here.
// ReadModelFromControls therefore leaves the stored power alone when the transform is Other.
double TransformPower(BoxJTransform transform) {
  switch (transform) {
    case BoxJTransform::Logarithm:
      return 0.0;
    case BoxJTransform::SquareRoot:
      return 0.5;
    case BoxJTransform::Inverse:
      return -1.0;
    case BoxJTransform::None:
    case BoxJTransform::Other:
      break;
  }
  return 1.0;
}

// Exact comparison works because 0, 0.5, -1 and 1 have exact binary forms and TransformPower
// writes the same values. Any other power, say 0.3, becomes Other.
BoxJTransform TransformOfPower(double power) {
  if (power == 0.0) return BoxJTransform::Logarithm;
  if (power == 0.5) return BoxJTransform::SquareRoot;
  if (power == -1.0) return BoxJTransform::Inverse;
  if (power == 1.0) return BoxJTransform::None;
  return BoxJTransform::Other;
}

void EndDiagnosticsPreview(CScriptDoc& doc) {
  CItem* active = ActiveModelItem(doc);
  // With no preview switched on there is nothing to undo, and the early return also spares the
  // graph a redraw.
  if (active == nullptr || !active->diagnosticsPreview.Read().IsOn()) return;
  active->diagnosticsPreview.Reset();
  doc.UpdateView(kDiagnosticsView, kHintItemData);
}

BoxJSettings::BoxJSettings(CScriptDoc& doc, CompareBar bar)
    : CSettingsDlg(doc, kBoxJDialogId, std::move(bar)) {
  if (!HasItem()) return;
  if (CItem* active = ActiveModelItem(doc)) itemText_ = active->GetModifierText(false);
  // An explicit Box-Jenkins model is kept with its discontinuation; anything else starts from
  // automatic selection with the discontinuation cleared.
  const CModelBoxJ* model = BoxJModelOf(Item());
  // The result is dropped here because the next step asks again whether the copy now holds a
  // Box-Jenkins model, and ShowModel leaves the fields at their defaults if it does not.
  if (model == nullptr || model->bUnset != 0) (void)Item().ChangeModel("\\BJ");
  // The opening fit shows the orders automatic selection chose; a failed fit keeps the
  // model's orders and leaves no message behind.
  if (BoxJModelOf(Item()) != nullptr && FitCopy() != 0) doc.Messages().Clear();
  // This is worked out once, for the copy as opened. IsEnabled and ReadModelFromControls both rely
  // on it, so the controls and the stored options follow the same rule.
  canTransform_ = HistoryIsPositive(Item(), doc.Calendar()) && !IsIndexGroup(Item());
  ShowModel();
  SetInitialised(true);
}

// Overwrites whatever was typed with the state of the working copy. After a fit with automatic
// selection the order fields therefore show the orders the copy's model holds, not the ones last
// entered.
void BoxJSettings::ShowModel() {
  const CModelBoxJ* model = HasItem() ? BoxJModelOf(Item()) : nullptr;
  if (model == nullptr) return;
  fields_.custom = model->IsCustom();
  fields_.constant = model->bConst != 0;
  const std::array<short, 6> orders = {model->p, model->d, model->q, model->sp, model->sd, model->sq};
  for (std::size_t i = 0; i < orders.size(); ++i) fields_.orders.at(i) = std::to_string(orders.at(i));
  // The transform comes from the line's options, not from the model object, because that is where
  // ReadModelFromControls stores it.
  fields_.automaticTransform = Item().line.options.bManualTransform == 0;
  fields_.transform = TransformOfPower(Item().line.options.dPow);
}

// Depends on the fields as they are now, so the answer for the transform radios changes with the
// automatic box, and that for the order edits and spins with the custom choice. Controls not
// listed here are enabled.
bool BoxJSettings::IsEnabled(int control) const {
  if (control == kBoxJAutoTransform) return canTransform_;
  if (std::find(kBoxJTransformIds.begin(), kBoxJTransformIds.end(), control) != kBoxJTransformIds.end())
    return canTransform_ && !fields_.automaticTransform;
  if (std::find(kBoxJOrderIds.begin(), kBoxJOrderIds.end(), control) != kBoxJOrderIds.end() ||
      std::find(kBoxJSpinIds.begin(), kBoxJSpinIds.end(), control) != kBoxJSpinIds.end())
    return fields_.custom;
  return true;
}

std::optional<SettingsRefusal> BoxJSettings::ReadModelFromControls() {
  if (!HasItem()) return SettingsRefusal{0, platform::GetResourceString(kMsgNotFitted)};
  // The model is built on a separate object, so an order that cannot be read returns before the
  // working copy's options or model have been touched.
  CModelBoxJ probe;
  probe.bUnset = 0;
  probe.SetSubType(fields_.custom ? kSubTypeCustom : kSubTypeAutomatic);
  if (fields_.custom) {
    std::array<short, 6> orders{};
    for (std::size_t i = 0; i < orders.size(); ++i) {
      const int control = kBoxJOrderIds.at(i);
      // The range limits the result to 0 through 3, so a typed 7 is taken as 3 and the cast to
      // short below cannot lose anything.
      const DdxOutcome read = ReadDdxSpinInt(fields_.orders.at(i), SpinRange{0, kBoxJHighestOrder},
                                             DialogFieldName(kBoxJDialogId, control));
      if (!read.ok) return SettingsRefusal{control, read.message};
      orders.at(i) = static_cast<short>(read.integer);
    }
    // The array follows the order of the edits: fields 1, 1, 0, 0, 1, 1 give p=1, d=1, q=0 and
    // sp=0, sd=1, sq=1. ShowModel fills the fields in the same order, and kDiffField and
    // kSeasonalDiffField index into it.
    probe.p = orders[0];
    probe.d = orders[1];
    probe.q = orders[2];
    probe.sp = orders[3];
    probe.sd = orders[4];
    probe.sq = orders[5];
  }
  probe.bConst = fields_.constant ? 1 : 0;
  // The constant, the fixed transform and its power are the line's options: they outlive a
  // change of the model part, so they are set here rather than left from before.
  optionsex& options = Item().line.options;
  options.bConst = probe.bConst;
  // An item that may not be transformed is stored as automatic even if the fields ask for a fixed
  // transform.
  options.bManualTransform = (canTransform_ && !fields_.automaticTransform) ? 1 : 0;
  if (options.bManualTransform != 0 && fields_.transform != BoxJTransform::Other)
    options.dPow = TransformPower(fields_.transform);
  // Going back to automatic resets the power, so a fixed 0.5 from before does not stay behind in
  // the options.
  if (options.bManualTransform == 0) options.dPow = 1.0;
  std::string text = probe.GetModifierText();
  // The power is added only to the displayed text. SetModelModifier below gets the model part
  // alone, since the power already sits in the options.
  if (options.bManualTransform != 0) text += " " + FormatPowerModifier(options.dPow);
  SetModelText(std::move(text));
  // Success needs both a zero result and a Box-Jenkins model on the copy afterwards; the refusal
  // quotes the full text, power included.
  if (Item().SetModelModifier(probe.GetModifierText(), true) != 0 || BoxJModelOf(Item()) == nullptr)
    return SettingsRefusal{0, platform::FormatStringText(kMsgModelRefused, {ModelText()})};
  return std::nullopt;
}

// Only d and D are read from the fields, so an unreadable p or q does not hold the preview back.
// Constant and transform come from the copy's options, so a changed field for them shows up only
// after ReadModelFromControls has stored it.
void BoxJSettings::RefreshGraph() {
  CItem* active = ActiveModelItem(Doc());
  if (!HasItem() || active == nullptr || !Doc().IsViewOpen(kDiagnosticsView)) return;
  const auto order = [this](std::size_t field) {
    // The field name is left empty because the message of a failed read is never shown here.
    return ReadDdxSpinInt(fields_.orders.at(field), SpinRange{0, kBoxJHighestOrder}, "");
  };
  const DdxOutcome d = order(kDiffField);
  const DdxOutcome seasonalD = order(kSeasonalDiffField);
  if (!d.ok || !seasonalD.ok) return;
  const optionsex& options = Item().line.options;
  active->diagnosticsPreview.Set(DiagnosticsPreview{d.integer, seasonalD.integer, options.bConst != 0,
                                                    options.bManualTransform != 0, options.dPow});
  Doc().UpdateView(kDiagnosticsView, kHintItemData);
}

std::optional<SettingsRefusal> BoxJSettings::ApplyModel() {
  if (auto refusal = ReadModelFromControls()) return refusal;
  // The text is taken before the fit, so what reaches the item is the specification as read from
  // the fields.
  const std::string text = GetItemModelSpec();
  if (FitCopy() != 0) return SettingsRefusal{0, platform::GetResourceString(kMsgNotFitted)};
  if (ApplyText(text) == AppliedTo::Nothing)
    return SettingsRefusal{0, platform::GetResourceString(kMsgNotFitted)};
  // Read back from the item after applying, this becomes the new baseline for CanApply.
  if (CItem* active = ActiveModelItem(Doc())) itemText_ = active->GetModifierText(false);
  ShowModel();
  return std::nullopt;
}

} // namespace vantrel::ui
