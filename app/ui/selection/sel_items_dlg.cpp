/*
 * Lists project items and applies one of three actions to the ticked ones. Data runs one way:
 * ComputeCandidates fills candidates_, FillList searches these with the filter text and builds
 * rows_, and CollectChecked gathers the ticked rows into ticked_. A change of level or hot list
 * starts at the first step, a change of text, path or search field at the second, and a change of
 * ticks at the third. The captions, button states and Apply work from ticked_, so each change has
 * to end in CollectChecked.
 */
#include "app/ui/selection/sel_items_dlg.h"

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_scopes.h"
#include "app/core/items/item.h"
#include "app/core/session/session.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/document_services.h"
#include "app/document/document/items/attribute_selection.h"
#include "app/document/document/state/project_definition.h"
#include "app/document/document/window_document.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/report_item_status.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "app/ui/navigator/hot_list.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsDeselectAll = 33436;
constexpr int kIdsSelectAll = 36692;
constexpr int kIdsTickedCount = 37239;
constexpr int kUpdateAllViews = -1;
// The window passes its own control ids straight to OnSearchOptionChange, so these numbers must
// match the ones it uses. An id that fits none of them is dropped without a refill.
constexpr int kSwitchName = 1198, kSwitchDescription = 1079, kSwitchFilters = 1131, kSwitchModifiers = 1197,
              kSwitchComment = 1062;

} // namespace

// The function's static object lives until the program ends, and callers get a reference to it, so
// a switch flipped in one dialog is still flipped at the next opening.
SelItemsSwitches& RememberedSelItemsSwitches() {
  static SelItemsSwitches switches;
  return switches;
}

// The switches are held by reference and written on each click, so the caller's object must
// outlive the dialog, and there is no way back to the earlier settings. The source item is kept in
// mode 2 alone.
CSelItemsDlg::CSelItemsDlg(CScriptDoc& doc, int mode, int sourceItem, SelItemsSwitches& switches)
    : doc_(doc),
      window_(WindowSide(doc)),
      mode_(mode),
      sourceItem_(mode == kSelItemsApplyStatus ? sourceItem : -1),
      switches_(switches) {
  // The remembered hot-list switch takes effect only once it is clicked.
  ComputeCandidates(false);
  if (mode_ == kSelItemsAddToHotList) ReloadPreselected();
  FillList();
}

// Copies the list into a set for quick lookups. The copy doesn't follow later changes to the hot
// list, so it has to be taken again after items are added.
void CSelItemsDlg::ReloadPreselected() {
  const std::vector<int> listed = GetHotListIndexes(doc_);
  preselected_ = std::set<int>(listed.begin(), listed.end());
}

void CSelItemsDlg::ComputeCandidates(bool hotList) {
  const CItemHierarchy& tree = window_.MainHierarchy();
  // Without an active main item (none, or a helper series) every level is listed.
  const bool activeMain =
      window_.GetActiveIndex() >= 0 && window_.GetActiveIndex() < MainItemCountOf(window_);
  // The level is the depth of the active item at the time of the call; -1 stands for no limit.
  const int level = switches_.singleLevel && activeMain ? tree.GetDepth(window_.GetActiveIndex()) : -1;
  candidates_.clear();
  if (!hotList) {
    tree.CollectItemsInScope(candidates_, kScopeAll, true, level);
    return;
  }
  // The hot list may name an item twice; each is a candidate once, in list order.
  std::vector<int> listed;
  // With a hot list of 7, 3, 7 the second 7 fails to insert, and listed becomes 7, 3. The set
  // alone would lose the list's order.
  std::set<int> seen;
  for (const int item : GetHotListIndexes(doc_))
    if (seen.insert(item).second) listed.push_back(item);
  tree.FilterItemsAtDepth(listed, candidates_, true, level);
}

std::string CSelItemsDlg::RowText(int item) const {
  const CItemHierarchy& tree = window_.MainHierarchy();
  if (!switches_.ancestry) return window_.GetItem(item)->line.szName;
  std::vector<std::string> names;
  tree.GetPathNames(item, names);
  return JoinStringsWithNull(names, " > ");
}

// Ticks are carried over by item, since row numbers shift with each search. They live in the rows
// alone: with items 4 and 9 ticked, a search that finds just 9 keeps its tick, and item 4 comes
// back unticked once the search is cleared.
void CSelItemsDlg::FillList() {
  std::set<int> before;
  for (const SelItemsRow& row : rows_)
    if (row.ticked) before.insert(row.item);
  CItemHierarchy& tree = window_.MainHierarchy();
  // Comments are loaded on first need and once per dialog. This must come before the search below,
  // which reads them.
  if (switches_.comment && !commentsLoaded_) {
    tree.LoadItemComments();
    commentsLoaded_ = true;
  }
  // Name, path, description, modifiers, attributes, comments; the name is always searched.
  const CItemHierarchy::SearchFields fields{true,
                                            switches_.ancestry,
                                            switches_.description,
                                            switches_.modifiers,
                                            switches_.filters,
                                            switches_.comment};
  std::vector<int> found;
  tree.FindItemsByText(candidates_, found, fields, filter_);
  rows_.clear();
  rows_.reserve(found.size());
  for (const int item : found) rows_.push_back({RowText(item), item, before.contains(item)});
  CollectChecked();
}

// Rebuilds the list from scratch, so it follows row order and not the order of clicking.
void CSelItemsDlg::CollectChecked() {
  ticked_.clear();
  for (const SelItemsRow& row : rows_)
    if (row.ticked) ticked_.push_back(row.item);
}

void CSelItemsDlg::OnFilterChange(std::string text) {
  filter_ = std::move(text);
  FillList();
}

void CSelItemsDlg::OnSearchOptionChange(int control, bool on) {
  switch (control) {
    // The search reads the name whatever this switch says; the switch matters to RowTip alone.
    case kSwitchName:
      switches_.name = on;
      break;
    case kSwitchDescription:
      switches_.description = on;
      break;
    case kSwitchFilters:
      switches_.filters = on;
      break;
    case kSwitchModifiers:
      switches_.modifiers = on;
      break;
    case kSwitchComment:
      switches_.comment = on;
      break;
    default:
      return;
  }
  FillList();
}

void CSelItemsDlg::OnClearFilter() { OnFilterChange({}); }

// Flips the switch instead of taking a value, so a caller must first check that the state really
// differs. The level decides which items are candidates, hence the new ComputeCandidates before
// the refill.
void CSelItemsDlg::OnSingleLevel() {
  switches_.singleLevel = !switches_.singleLevel;
  ComputeCandidates(switches_.hotList);
  FillList();
}

// The path alters the row text and the searched fields but not the candidates, so a refill is
// enough.
void CSelItemsDlg::OnShowAncestry() {
  switches_.ancestry = !switches_.ancestry;
  FillList();
}

void CSelItemsDlg::OnHotList() {
  switches_.hotList = !switches_.hotList;
  ComputeCandidates(switches_.hotList);
  FillList();
}

void CSelItemsDlg::OnCheckChange(int row, bool ticked) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  rows_[static_cast<std::size_t>(row)].ticked = ticked;
  CollectChecked();
}

// The caption decides the direction. With 2 of 5 rows ticked it offers to select, and all 5 get
// ticked; the next click finds 5 of 5 and unticks them.
void CSelItemsDlg::OnSelectAll() {
  const bool tick = platform::ToUpperText(SelectAllCaption()) ==
                    platform::ToUpperText(platform::GetResourceString(kIdsSelectAll));
  for (SelItemsRow& row : rows_) row.ticked = tick;
  CollectChecked();
}

// ticked_ is drawn from rows_, so equal sizes mean that no row is left unticked.
std::string CSelItemsDlg::SelectAllCaption() const {
  return platform::GetResourceString(ticked_.size() == rows_.size() ? kIdsDeselectAll : kIdsSelectAll);
}

// With items 3 and 8 in the hot list, ticking 3 alone leaves the button disabled in mode 0;
// ticking 3 and 5 enables it because of 5.
bool CSelItemsDlg::ApplyEnabled() const {
  if (mode_ != kSelItemsAddToHotList) return !ticked_.empty();
  return std::any_of(ticked_.begin(), ticked_.end(),
                     [this](int item) { return !preselected_.contains(item); });
}

int CSelItemsDlg::Apply() {
  CollectChecked();
  switch (mode_) {
    case kSelItemsAddToHotList: {
      // Unticking an item of the hot list does not remove it.
      std::vector<int> added;
      for (const int item : ticked_)
        if (!preselected_.contains(item)) added.push_back(item);
      const int count = AddToHotList(doc_, added);
      // The added items now count as preselected, so ApplyEnabled and a second Apply judge the
      // ticks against the new hot list.
      ReloadPreselected();
      return count;
    }
    case kSelItemsCopyModifiers:
      return CopyActiveItemModifiers(doc_, ticked_);
    case kSelItemsApplyStatus: {
      const int count = CopyItemStatus(doc_, sourceItem_, ticked_);
      // The views are redrawn only if some status was copied, and the views service may be absent.
      if (count > 0 && window_.Services().views) window_.Services().views->UpdateView(kUpdateAllViews, 0);
      return count;
    }
    default:
      return 0;
  }
}

std::string CSelItemsDlg::RowTip(int row, int mouseX, int textWidth) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || mouseX >= textWidth) return {};
  CItem* item = window_.GetItem(rows_[static_cast<std::size_t>(row)].item);
  if (item == nullptr) return {};
  std::string tip;
  if (switches_.name) tip = item->line.szName;
  if (switches_.description) tip = item->strDescription;
  if (switches_.filters) {
    // The loop stops at the shorter of the two lists, as an item may hold fewer values than there
    // are filter types. Empty values get no line.
    for (std::size_t i = 0; i < window_.Definition().FilterTypes().size() && i < item->attributeValues.size();
         ++i) {
      const std::string value = AttributeValueText(item->attributeValues[i]);
      if (!value.empty()) tip += "\r\n" + window_.Definition().FilterTypes()[i] + ": " + value;
    }
  }
  // Puts a line break between parts but not before the first, and skips empty texts.
  const auto addLine = [&tip](const std::string& text) {
    if (text.empty()) return;
    tip += (tip.empty() ? "" : "\r\n") + text;
  };
  if (switches_.modifiers) {
    addLine(item->GetModifierText(false));
    if (IsDebugModeOf(window_) && window_.GetProjectState() > 2) addLine(item->GetModelDescription());
  }
  // Runs after the parts are joined, so it reaches each of them: "A&B" reads "A B".
  std::replace(tip.begin(), tip.end(), '&', ' ');
  return tip;
}

std::string CSelItemsDlg::CountTip() const {
  if (!SessionOf(window_).DebugKeys()) return {};
  return platform::FormatStringText(kIdsTickedCount,
                                    {std::to_string(ticked_.size()), std::to_string(rows_.size())});
}

} // namespace vantrel::ui
