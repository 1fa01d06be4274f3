/*
 * Holds a private copy of the active item, refits it as the fields change and hands finished text
 * to the project. A preview goes from OnParametersChanged through the derived
 * ReadModelFromControls and IsModelValid to ShowModel, so a refused field or failed fit leaves the
 * fields as typed. ApplyText is a separate step and does not fit anything itself.
 */
#include "app/ui/modeldialogs/model_settings_base.h"

#include <algorithm>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/model_keywords.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/views/view_panes.h"
#include "platform/language/language_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kRunConditional = 2;

} // namespace

std::string DialogFieldName(int dialog, int control) {
  std::string label = platform::DialogText(dialog, control);
  std::erase(label, '&');
  if (!label.empty() && label.back() == ':') label.pop_back();
  return label;
}

// Both ranges include their ends: an item from 5 with length 10 ends at 14, so against [1, 12] the
// result is 12 - 5 + 1 = 8.
int HistorySpanInProject(int itemFirst, int length, int first, int last) {
  const int itemLast = itemFirst + length - 1;
  if (last < itemFirst || itemLast < first) return 0;
  return std::min(itemLast, last) - std::max(itemFirst, first) + 1;
}

CSettingsDlg::CSettingsDlg(CScriptDoc& doc, std::uint32_t dialogId, CompareBar bar)
    : DialogBase(&doc, dialogId), bar_(std::move(bar)) {
  if (const CItem* active = ActiveModelItem(doc)) item_ = std::make_unique<CItem>(*active, true);
}

// Defaulted here because the header only forward-declares CItem, and unique_ptr needs the complete
// type to delete it.
CSettingsDlg::~CSettingsDlg() = default;

CModel* CSettingsDlg::Model() const { return item_ ? item_->line.pModel.get() : nullptr; }

std::string CSettingsDlg::GetItemModelSpec() const { return item_ ? item_->GetModifierText(false) : ""; }

int CSettingsDlg::FitCopy() {
  const int holdout = Doc().Calendar().Holdout;
  item_->ResizeForecastSeries(holdout, false);
  return item_->RunForecast(-1, item_->GetFirstHistoryPeriod(true), holdout, false, nullptr);
}

bool CSettingsDlg::IsModelValid() {
  if (!item_ || modelText_.empty()) return false;
  if (item_->SetModelModifier(modelText_, true) != 0) return false;
  if (Model() == nullptr) return false;
  return FitCopy() == 0;
}

bool CSettingsDlg::OnParametersChanged() {
  if (!Initialised() || busy_ || !item_) return false;
  // ShowModel rewrites the fields; a change event from that would start a nested preview without
  // this flag.
  busy_ = true;
  if (!ReadModelFromControls().has_value() && IsModelValid()) ShowModel();
  busy_ = false;
  return true;
}

AppliedTo CSettingsDlg::ApplyText(const std::string& text) {
  CScriptDoc& doc = Doc();
  if (bar_ && IsCompForecastsBarVisible(doc)) {
    bar_(text);
    savedText_ = text;
    return AppliedTo::CompareBar;
  }
  // Returning here keeps savedText_ at the last text that reached a target.
  if (ActiveModelItem(doc) == nullptr) return AppliedTo::Nothing;
  (void)SetItemModifier(doc, text, {doc.GetActiveIndex()}, true);
  MarkForecastsPending(doc, kRunConditional, false);
  savedText_ = text;
  return AppliedTo::Item;
}

} // namespace vantrel::ui
