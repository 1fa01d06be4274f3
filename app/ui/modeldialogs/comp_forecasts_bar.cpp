#include "app/ui/modeldialogs/comp_forecasts_bar.h"

#include <string_view>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/model_keywords.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr std::string_view kExpert = "EXPERT";

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

void CollapseDoubleBlanks(std::string& text) {
  for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
}

std::string Bracketed(std::string_view keyword) { return "[" + std::string(keyword) + "]"; }

bool IsDefinedGroup(const CItem& item) { return item.bDefined && item.line.nKind == kLineGroup; }

} // namespace

void CCompForecastsBar::Reset() {
  comparisonText_ = ModelTextOfKeyword(kExpert);
  currentText_.clear();
}

std::string CCompForecastsBar::Tagged(const std::string& tag, const std::string& text) {
  return tag.empty() ? text : tag + " " + text;
}

bool CCompForecastsBar::CanCompare() const {
  if (document_ == nullptr || document_->GetProjectState() != kStateForecastMade) return false;
  const CItem* item = ActiveModelItem(*document_);
  if (item == nullptr || !IsForecastable(item->bDefined, item->line.nKind, item->nExclusion)) return false;
  const int index = document_->ActiveItem;
  CItemHierarchy& hierarchy = document_->MainHierarchy();
  if (item->GetIndexes() || item->line.bCall != 0 || hierarchy.InheritsIndexes(index) ||
      hierarchy.InheritsCall(index))
    return false;
  return !hierarchy.IsInactiveOrDiscontinued(index);
}

bool CCompForecastsBar::HasTopDownAbove() const {
  const CItem* item = ActiveModelItem(*document_);
  if (item == nullptr || !item->bDefined || item->nParent < 0) return false;
  return document_->MainHierarchy().FindTopDownAncestor(document_->ActiveItem) != -1;
}

std::string CCompForecastsBar::GetReconcileTag(bool current) const {
  if (!CanCompare()) return {};
  const CItem& item = *ActiveModelItem(*document_);
  if (HasTopDownAbove()) return Bracketed("TOPDOWN");
  // Only a group reconciles its own forecast with its members'.
  if (!IsDefinedGroup(item)) return {};
  const bool topDown =
      current ? item.GetTopDown() : comparisonText_.find(ModelTextOfKeyword("TOPDOWN")) != std::string::npos;
  return topDown ? std::string() : Bracketed("BOTTOMUP");
}

std::string CCompForecastsBar::ActiveItemText() const {
  CItem* item = document_ == nullptr ? nullptr : ActiveModelItem(*document_);
  if (item == nullptr) return {};
  return Trimmed(item->line.GetModifierText(false, document_->IsCollaborationProject()));
}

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
  RemoveStandaloneModifier(comparisonText_, kExpert);
  const CItem* item = document_ == nullptr ? nullptr : ActiveModelItem(*document_);
  if (item != nullptr && item->IsDefinedEndItem()) {
    // Group flags mean nothing on an end item.
    for (std::string_view flag : {"TOPDOWN", "INDEXES", "CALL"})
      RemoveStandaloneModifier(comparisonText_, flag);
  }
  comparisonText_ = Trimmed(comparisonText_);
  CollapseDoubleBlanks(comparisonText_);
  if (!CanCompare()) comparisonText_ = notAvailable;
}

void CCompForecastsBar::StartComparison() {
  visible_ = true;
  applied_ = false;
  currentText_ = CanCompare() ? ActiveItemText() : std::string();
  const std::string start = comparisonText_.empty() ? ModelTextOfKeyword(kExpert) : comparisonText_;
  BuildModifierText(start, true);
}

bool CCompForecastsBar::FollowActiveItem() {
  if (!CanCompare()) return false;
  currentText_ = ActiveItemText();
  BuildModifierText({}, false);
  return true;
}

int CCompForecastsBar::OnApplyComparison() {
  if (!CanApplyComparison()) return 0;
  const int changes = SetItemModifier(*document_, comparisonText_, {document_->ActiveItem}, true);
  if (changes > 0) {
    applied_ = true;
    currentText_ = ActiveItemText();
  }
  return changes;
}

void CCompForecastsBar::OnCopyCurrent() {
  if (CanCompare()) BuildModifierText(ActiveItemText(), true);
}

bool CCompForecastsBar::CanApplyComparison() const {
  if (!CanCompare()) return false;
  return HasTopDownAbove() || currentText_ != comparisonText_;
}

bool CCompForecastsBar::CanCopyCurrent() const { return CanCompare() && currentText_ != comparisonText_; }

} // namespace vantrel::ui
