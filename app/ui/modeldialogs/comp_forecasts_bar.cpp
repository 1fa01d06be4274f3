/*
 * A trial model text is kept next to the active item's own text, and a private copy of the item is
 * forecast with it. Changes to the trial text go through BuildModifierText, which loads the copy,
 * forecasts it and stores the resulting series on the compared item for the views to show.
 * CanCompare is the gate that nearly every step asks first, and ClearComparedItem takes the stored
 * series off again by the remembered index. StartComparison must set the bar visible before it
 * builds the text, because a hidden bar makes no forecast.
 */
#include "app/ui/modeldialogs/comp_forecasts_bar.h"

#include <cstdio>
#include <string_view>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/comparison_forecast.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/model_keywords.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/navigation/navigator_labels.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr std::string_view kExpert = "EXPERT";
constexpr int kComparisonWord = 34494;
constexpr int kModelWord = 33605;
constexpr int kSplitArrange = 2921; // the main window's Split arrangement

std::string Trimmed(std::string_view text) { return std::string(app::TrimWhiteSpace(text)); }

void CollapseDoubleBlanks(std::string& text) {
  // The search resumes at the same place after each erase, so longer runs shrink too: three blanks
  // become two, then one.
  for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
}

std::string Bracketed(std::string_view keyword) { return "[" + std::string(keyword) + "]"; }

bool IsDefinedGroup(const CItem& item) { return item.bDefined && item.line.nKind == kLineGroup; }

// "Model: ...", "BIC: ..." and "MAPE: ...%" of an item's fit.
std::string FitLines(const CItem& item) {
  char mape[96];
  // The ratio is turned into a percentage and padded to 64 characters, which is why it is trimmed
  // below: 0.0734 ends up as "7.34%".
  std::snprintf(mape, sizeof(mape), "%64.2lf", item.stat.mape * 100.0);
  char bic[96];
  std::snprintf(bic, sizeof(bic), "%.4g", item.stat.bic);
  return platform::GetResourceString(kModelWord) + ": " + item.GetModelDescription() + "\n" +
         platform::GetResourceString(platform::kIdsBicWord) + ": " + bic + "\n" +
         platform::GetResourceString(platform::kIdsMapeWord) + ": " + Trimmed(mape) + "%";
}

} // namespace

CCompForecastsBar::CCompForecastsBar() = default;
CCompForecastsBar::~CCompForecastsBar() = default;

// Setting the same project again keeps the copy. For another one the copy is dropped, since it was
// created for the old project's document, and the index is forgotten because it counts items of
// that project. The texts stay until Reset.
void CCompForecastsBar::SetDocument(CScriptDoc* doc) {
  if (doc == document_) return;
  document_ = doc;
  comparisonItem_.reset();
  comparedIndex_ = -1;
  compared_ = false;
}

void CCompForecastsBar::Reset() {
  comparisonText_ = ModelTextOfKeyword(kExpert);
  currentText_.clear();
  refusal_.clear();
  // Clearing this flag makes the next showing record graph 1's normal styles afresh instead of
  // putting back those of the previous project.
  comparisonStylesBuilt_ = false;
  comparisonStyles_.clear();
}

std::string CCompForecastsBar::Tagged(const std::string& tag, const std::string& text) {
  return tag.empty() ? text : tag + " " + text;
}

// The tests run from cheap to specific, and the first two also protect the rest: once this returns
// true, the document and the active item are known to exist, which callers such as GetReconcileTag
// rely on.
bool CCompForecastsBar::CanCompare() const {
  if (document_ == nullptr || document_->GetProjectState() != kStateForecastMade) return false;
  const CItem* item = ActiveModelItem(*document_);
  if (item == nullptr || !IsForecastable(item->bDefined, item->line.nKind, item->nExclusion)) return false;
  const int index = document_->GetActiveIndex();
  CItemHierarchy& hierarchy = document_->MainHierarchy();
  if (item->GetIndexes() || item->line.bCall != 0 || hierarchy.InheritsIndexes(index) ||
      hierarchy.InheritsCall(index))
    return false;
  // A collaboration project keeps an item's own time fence; a START period cuts its history.
  if (document_->IsCollaborationProject() && item->line.options.bTimeFence != 0) return false;
  // A start of zero does not rule the item out; only a set, positive start does.
  if (item->line.options.nStart != kNoPeriod && item->line.options.nStart > 0) return false;
  return !hierarchy.IsInactiveOrDiscontinued(index);
}

// Uses the document without testing it, so callers ask CanCompare first. An item without a parent
// is answered without a search.
bool CCompForecastsBar::HasTopDownAbove() const {
  const CItem* item = ActiveModelItem(*document_);
  if (item == nullptr || !item->bDefined || item->nParent < 0) return false;
  return document_->MainHierarchy().FindTopDownAncestor(document_->GetActiveIndex()) != -1;
}

// A top-down ancestor decides the tag for both texts. Otherwise only a group gets one: the current
// side asks the item, the comparison side looks in the comparison text, so a group whose
// comparison text lacks TOPDOWN shows "[BOTTOMUP]" there.
std::string CCompForecastsBar::GetReconcileTag(bool current) const {
  if (!CanCompare()) return {};
  const CItem& item = *ActiveModelItem(*document_);
  if (HasTopDownAbove()) return Bracketed("TOPDOWN");
  // Only a group reconciles its own forecast with its members'.
  if (!IsDefinedGroup(item)) return {};
  const bool topDown = current ? item.GetTopDown() : app::ContainsModifier(comparisonText_, "TOPDOWN");
  return topDown ? std::string() : Bracketed("BOTTOMUP");
}

// Trimmed because the result is compared character by character with the comparison text, which is
// trimmed as well; a stray blank would make equal texts look different.
std::string CCompForecastsBar::ActiveItemText() const {
  CItem* item = document_ == nullptr ? nullptr : ActiveModelItem(*document_);
  if (item == nullptr) return {};
  return Trimmed(item->line.GetModifierText(false, document_->IsCollaborationProject()));
}

void CCompForecastsBar::EnsureComparisonItem() {
  const CItem* item = document_ == nullptr ? nullptr : ActiveModelItem(*document_);
  // One copy is created on first need and then reused for further items of the project;
  // LoadComparisonCopy loads it anew each time.
  if (comparisonItem_ == nullptr && item != nullptr) comparisonItem_ = std::make_unique<CItem>(item->pDoc);
}

void CCompForecastsBar::ResetComparisonItem() {
  EnsureComparisonItem();
  if (comparisonItem_ == nullptr) return;
  app::RemoveAllOccurrences(comparisonText_, platform::GetResourceString(platform::kIdsCompareNotAvailable));
  const ComparisonCopyResult loaded =
      LoadComparisonCopy(*document_, document_->GetActiveIndex(), *comparisonItem_, comparisonText_);
  // The text is taken back from the loader, so what the bar shows and later applies is what the
  // loader returned, along with its refusal message.
  comparisonText_ = loaded.text;
  refusal_ = loaded.refusal;
}

// Works in a fixed order: tidy the old text, drop it when replacing or when it is only the "not
// available" notice, append the new keyword's text, then load and forecast the copy. Dropping the
// notice first keeps it from becoming part of a model text once a comparable item is active.
void CCompForecastsBar::BuildModifierText(const std::string& modifier, bool replace) {
  const std::string notAvailable = platform::GetResourceString(platform::kIdsCompareNotAvailable);
  comparisonText_ = Trimmed(comparisonText_);
  if (!replace && !CanCompare()) {
    comparisonText_ = notAvailable;
    return;
  }
  if (replace || comparisonText_ == notAvailable) comparisonText_.clear();
  comparisonText_ += " " + ModelTextOfKeyword(Trimmed(modifier));
  comparisonText_ = Trimmed(comparisonText_);
  CollapseDoubleBlanks(comparisonText_);
  if (!CanCompare()) {
    comparisonText_ = notAvailable;
    ClearComparedItem();
    return;
  }
  ResetComparisonItem();
  ForecastComparison();
}

void CCompForecastsBar::ForecastComparison() {
  // The old result goes first, even if no new one can be made. When the active item changes from
  // index 4 to 9, comparedIndex_ is still 4 here, so item 4 is cleared before item 9 is filled.
  ClearComparedItem();
  if (!visible_ || comparisonItem_ == nullptr || !CanCompare()) return;
  const int index = document_->GetActiveIndex();
  const ComparisonSeries series = ForecastComparisonCopy(*document_, index, *comparisonItem_);
  StoreComparison(*document_->GetItem(index), platform::GetResourceString(kComparisonWord), series);
  // Remembered so that the series can be removed from this item later, whichever item is active by
  // then.
  comparedIndex_ = index;
  compared_ = true;
  ApplyComparisonStyles(true);
  SetComparisonRowType(true);
  document_->UpdateOpenViews();
}

void CCompForecastsBar::ClearComparedItem() {
  if (document_ != nullptr && comparedIndex_ >= 0) {
    // The item is looked up again by index and may be gone, in which case only the bar's own state
    // is reset.
    if (CItem* item = document_->GetItem(comparedIndex_)) ClearComparison(*item);
  }
  comparedIndex_ = -1;
  compared_ = false;
}

void CCompForecastsBar::StartComparison() {
  if (document_ == nullptr) return;
  visible_ = true;
  applied_ = false;
  OpenComparisonViews();
  currentText_ = CanCompare() ? ActiveItemText() : std::string();
  // The text from an earlier showing is taken up again; expert selection is used only when there
  // is none.
  const std::string start = comparisonText_.empty() ? ModelTextOfKeyword(kExpert) : comparisonText_;
  BuildModifierText(start, true);
  // The report, graph and override view side by side.
  document_->Dispatcher().Post({kSplitArrange, 0, 0});
}

void CCompForecastsBar::EndComparison() {
  if (!visible_) return;
  ClearComparedItem();
  if (document_ != nullptr) {
    ApplyComparisonStyles(false);
    SetComparisonRowType(false);
    // The styles and the comparison row are put back before the views are closed, and the redraw
    // comes last so that it shows the final state.
    RestoreViews();
    document_->UpdateOpenViews();
  }
  visible_ = false;
}

bool CCompForecastsBar::FollowActiveItem() {
  if (!CanCompare()) return false;
  currentText_ = ActiveItemText();
  // Appending an empty modifier reloads the copy from the newly active item and forecasts it,
  // while the comparison text carries over.
  BuildModifierText({}, false);
  return true;
}

int CCompForecastsBar::OnApplyComparison() {
  if (!CanApplyComparison()) return 0;
  const int index = document_->GetActiveIndex();
  const int changes = SetItemModifier(*document_, comparisonText_, {index}, true);
  // Nothing was set or the setting failed, so neither the forecast nor the applied mark follows,
  // and the caller gets the value unchanged.
  if (changes <= 0) return changes;
  applied_ = true;
  if (!RunForecast(*document_)) document_->ShowMessages();
  RefreshItemLabel(*document_, index, true);
  // Read back from the item rather than copied from the comparison, so CanApplyComparison and
  // CanCopyCurrent compare against what the item really holds.
  currentText_ = ActiveItemText();
  document_->UpdateOpenViews();
  return changes;
}

void CCompForecastsBar::OnCopyCurrent() {
  if (CanCompare()) BuildModifierText(ActiveItemText(), true);
}

bool CCompForecastsBar::CanApplyComparison() const {
  if (!CanCompare()) return false;
  // Below a top-down ancestor Apply stays available even when both texts are equal.
  return HasTopDownAbove() || currentText_ != comparisonText_;
}

bool CCompForecastsBar::CanCopyCurrent() const { return CanCompare() && currentText_ != comparisonText_; }

std::string CCompForecastsBar::StatisticsTip(bool current) const {
  if (document_ == nullptr || !document_->RunSession().DebugKeys()) return {};
  if (current) {
    const CItem* item = ActiveModelItem(*document_);
    if (item == nullptr || !IsForecastable(item->bDefined, item->line.nKind, item->nExclusion)) return {};
    return FitLines(*item);
  }
  const CItem* copy = ComparisonItem();
  // A copy that has not been fitted has a fit length of zero and gives no tip, so empty statistics
  // are not shown.
  return copy != nullptr && copy->GetFitLength() > 0 ? FitLines(*copy) : std::string();
}

// The copy outlives a hidden bar and a cleared comparison, so both flags are checked to keep an
// outdated forecast from being handed out.
const CItem* CCompForecastsBar::ComparisonItem() const {
  return visible_ && compared_ ? comparisonItem_.get() : nullptr;
}

} // namespace vantrel::ui
