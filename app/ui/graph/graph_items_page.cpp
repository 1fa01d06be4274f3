/*
 * Lists the project's items, tracks the selected rows and writes the chosen items and display
 * options to the view slot and the graph options. A check box or include choice goes through
 * OnChange, which reads the controls, settles options that exclude each other, writes the result
 * back and refills the list where its content is affected. Selected rows are positions in
 * entries_, so the two must be replaced together; item indexes are what survives a refill.
 * UpdateState closes each of these steps by comparing the page with what was last applied and
 * enabling the controls. Nothing reaches the graph options before OnApply.
 */
#include "app/ui/graph/graph_items_page.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsIncludeHistory = 33537;
constexpr int kIdsIncludeFitted = 33496;
constexpr int kIdsIncludeForecastHistory = 36644;

// Kept between openings of the page in one run, never stored.
struct RememberedChoices {
  bool singleLevel = false;
  bool sort = false;
  bool ancestry = true;
  int level = -1; // -1: the level of the active item
};

// One instance shared by all pages of the run. OnChange sets the level at once, while the other
// choices are stored only by OnApply.
RememberedChoices& Remembered() {
  static RememberedChoices choices;
  return choices;
}

// Whether the item is a defined end item or group; other kinds of line have to pass
// IsNonForecastKind to be listed.
bool IsEndItemOrGroup(const CItem& item) {
  return item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup);
}

} // namespace

void CGraphItemsDlg::ResetRemembered() { Remembered() = {}; }

CGraphItemsDlg::CGraphItemsDlg(PropertyPageBase& base, int viewKind, bool debugKeys)
    : CGraphPropertyPage(base, viewKind), debugKeys_(debugKeys) {
  pageItems_ = GetOrInsertViewSlot(Document().ProjectSettings().views, ViewKind()).itemSet;
  const GraphOptions& options = GetGraphOptions();
  // The page offers one choice where the options hold three flags, so the first one set wins: with
  // history and fitted both on, the page shows history, and UpdateState counts it as modified
  // because the fitted flag differs.
  include_ = options.InclHistory != 0  ? kIncludeHistory
             : options.InclFitted != 0 ? kIncludeFitted
             : options.InclFCHist != 0 ? kIncludeForecastHistory
                                       : kIncludeNone;
  forecasts_ = options.InclForecasts != 0;
  // The option is stored the other way round: a true scale of 0 is the relative display.
  relative_ = options.TrueScale == 0;
  stackedBars_ = options.GraphStackedBars != 0;
  stackedAreas_ = options.GraphStackedAreas != 0;
  groupByName_ = options.GraphGroupByName != 0;
  normalize_ = options.GraphNormalize != 0;
  title_ = options.MIGraphTitle;
  // An empty hot list would leave nothing to choose from, so the restriction to it is switched off
  // before the page reads it.
  if (Document().HotList().empty()) Document().Options().ShowHotListVars = 0;
  hotListOnly_ = Document().Options().ShowHotListVars != 0;
  singleLevel_ = Remembered().singleLevel;
  sort_ = Remembered().sort;
  ancestry_ = Remembered().ancestry;
}

void CGraphItemsDlg::OnInitDialog() {
  Controls().Show(kIdGiGroupByName, debugKeys_);
  includeEntries_ = {{platform::GetResourceString(platform::kIdsGraphItemsIncludeNone), kIncludeNone},
                     {platform::GetResourceString(kIdsIncludeHistory), kIncludeHistory}};
  // The fitted entry is offered only with the debug keys, like the group-by-name box.
  if (debugKeys_) includeEntries_.push_back({platform::GetResourceString(kIdsIncludeFitted), kIncludeFitted});
  includeEntries_.push_back(
      {platform::GetResourceString(kIdsIncludeForecastHistory), kIncludeForecastHistory});
  WriteControls();
  FillList(pageItems_);
  // What the graph shows when the page opens counts as applied: a page only looked at changes
  // nothing.
  for (const int position : selected_)
    appliedItems_.push_back(entries_[static_cast<std::size_t>(position)].data);
  // Set once the list and the applied items are in place, so that UpdateState has something to
  // compare with.
  Base().SetReady(true);
  UpdateState();
}

// The include choice is missing here on purpose of its path: it arrives through OnIncludeChosen
// and not from a check box.
void CGraphItemsDlg::ReadControls() {
  const DialogControls& c = Controls();
  forecasts_ = c.IsChecked(kIdGiForecasts);
  relative_ = c.IsChecked(kIdGiRelative);
  stackedBars_ = c.IsChecked(kIdGiStackedBars);
  stackedAreas_ = c.IsChecked(kIdGiStackedAreas);
  groupByName_ = c.IsChecked(kIdGiGroupByName);
  normalize_ = c.IsChecked(kIdGiNormalize);
  singleLevel_ = c.IsChecked(kIdGiSingleLevel);
  sort_ = c.IsChecked(kIdGiSort);
  ancestry_ = c.IsChecked(kIdGiAncestry);
  hotListOnly_ = c.IsChecked(kIdGiHotList);
  title_ = c.Text(kIdGiTitle);
}

void CGraphItemsDlg::WriteControls() {
  DialogControls& c = Controls();
  c.SetChecked(kIdGiForecasts, forecasts_);
  c.SetChecked(kIdGiRelative, relative_);
  c.SetChecked(kIdGiStackedBars, stackedBars_);
  c.SetChecked(kIdGiStackedAreas, stackedAreas_);
  c.SetChecked(kIdGiGroupByName, groupByName_);
  c.SetChecked(kIdGiNormalize, normalize_);
  c.SetChecked(kIdGiSingleLevel, singleLevel_);
  c.SetChecked(kIdGiSort, sort_);
  c.SetChecked(kIdGiAncestry, ancestry_);
  c.SetChecked(kIdGiHotList, hotListOnly_);
  if (c.Text(kIdGiTitle) != title_) c.SetText(kIdGiTitle, title_);
}

// Items with an exclusion are left out whatever their kind.
bool CGraphItemsDlg::IsListed(int index) const {
  const CItem* item = Document().GetItem(index);
  if (item == nullptr || item->nExclusion != 0) return false;
  return IsEndItemOrGroup(*item) || IsNonForecastKind(item->line.nKind);
}

// Gives item indexes in the order the list shows them. The hot list takes precedence over the
// single level, which takes precedence over the whole project. The result may still hold items the
// list does not show; FillList passes them through IsListed.
std::vector<int> CGraphItemsDlg::Candidates() const {
  CScriptDoc& doc = Document();
  const int mains = doc.GetMainItemCount();
  const int all = mains + doc.GetHelperItemCount();
  std::vector<int> candidates;
  // Helper items are numbered directly after the main ones: with 50 mains and 3 helpers they are
  // 50 to 52.
  const auto addHelpers = [&] {
    for (int index = mains; index < all; ++index) {
      const CItem* item = doc.GetItem(index);
      if (item != nullptr && IsNonForecastKind(item->line.nKind)) candidates.push_back(index);
    }
  };
  if (hotListOnly_) {
    candidates = doc.HotList();
  } else if (singleLevel_) {
    int level = Remembered().level;
    // Without a remembered level the active item's decides, and level 0 when no item is active.
    if (level < 0) {
      const CItem* active = doc.GetActiveItem();
      level = active != nullptr ? active->GetItemLevel() : 0;
    }
    for (int index = 0; index < mains; ++index) {
      const CItem* item = doc.GetItem(index);
      if (item != nullptr && item->GetItemLevel() == level) candidates.push_back(index);
    }
    if (Remembered().level == 1) addHelpers();
  } else {
    for (int index = 0; index < mains; ++index) candidates.push_back(index);
    addHelpers();
  }
  if (!sort_) return candidates;
  std::vector<std::pair<std::string, int>> keyed;
  for (const int index : candidates) {
    const CItem* item = doc.GetItem(index);
    if (item == nullptr || item->nExclusion != 0 || !IsEndItemOrGroup(*item)) continue;
    std::string key = item->line.szName;
    // With ancestry the index joins the key, so equal names stay in project order: "Total" at 7
    // and 12 become "Total 0007" and "Total 0012".
    if (ancestry_) {
      char number[16];
      std::snprintf(number, sizeof number, " %04d", index);
      key += number;
    }
    keyed.emplace_back(std::move(key), index);
  }
  // Compares character codes, so capitals come before small letters. The stable sort keeps
  // candidates with equal keys in the order they were gathered.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  candidates.clear();
  for (const auto& entry : keyed) candidates.push_back(entry.second);
  return candidates;
}

// The index must belong to an existing item; FillList asks IsListed first, which rules out a null
// one.
std::string CGraphItemsDlg::EntryText(int index) const {
  const CItem* item = Document().GetItem(index);
  if (!ancestry_) return item->line.szName;
  std::string text;
  // Leaves out the last key, whose place the item's name takes: keys North, Shoes, Boots on an
  // item named Boots give "North > Shoes > Boots". Adding 1 to i, instead of subtracting from the
  // size, keeps an empty key list from wrapping round.
  for (std::size_t i = 0; i + 1 < item->levelKeys.size(); ++i) text += item->levelKeys[i] + " > ";
  return text + item->line.szName;
}

std::string CGraphItemsDlg::EntryTooltip(int position, bool overText) const {
  if (!overText || position < 0 || position >= static_cast<int>(entries_.size())) return {};
  const CItem* item = Document().GetItem(entries_[static_cast<std::size_t>(position)].data);
  if (item == nullptr) return {};
  std::string tip = item->strDescription;
  // Each ampersand becomes a space, so the text keeps its length and shows no mnemonic mark.
  std::replace(tip.begin(), tip.end(), '&', ' ');
  return tip;
}

// Rebuilds the rows and selects those whose item is in keep. Keep holds item indexes, because
// positions lose their meaning with the refill; an item no longer listed drops out of the
// selection.
void CGraphItemsDlg::FillList(const std::set<int>& keep) {
  entries_.clear();
  selected_.clear();
  for (const int index : Candidates()) {
    if (IsListed(index)) entries_.push_back({EntryText(index), index});
  }
  // With nothing to keep, the active item is selected, provided it is listed.
  const std::set<int> wanted = keep.empty() ? std::set<int>{Document().GetActiveIndex()} : keep;
  for (std::size_t position = 0; position < entries_.size(); ++position) {
    if (wanted.contains(entries_[position].data)) selected_.push_back(static_cast<int>(position));
  }
}

std::set<int> CGraphItemsDlg::SelectedIndexes() const {
  std::set<int> indexes;
  for (const int position : selected_) indexes.insert(entries_[static_cast<std::size_t>(position)].data);
  return indexes;
}

void CGraphItemsDlg::Beep() {
  ++beeps_;
  Document().Services().frame->PlayAsteriskSound();
}

void CGraphItemsDlg::OnChange() {
  // The old values are saved before ReadControls overwrites them; they show which box was changed.
  const bool singleLevel = singleLevel_;
  const bool sort = sort_;
  const bool ancestry = ancestry_;
  const bool hotListOnly = hotListOnly_;
  const bool stackedBars = stackedBars_;
  ReadControls();
  // Taken while the rows still match the selection, since a refill gives the positions other
  // items.
  std::set<int> keep = SelectedIndexes();
  bool refill = sort != sort_ || ancestry != ancestry_ || hotListOnly != hotListOnly_;
  if (singleLevel != singleLevel_) {
    refill = true;
    if (singleLevel_ && !selected_.empty()) {
      // The first selected item sets the level and stays as the only selection: with items 4 and 9
      // selected and item 4 on level 2, the list shows level 2 with item 4 selected.
      const int first = entries_[static_cast<std::size_t>(selected_.front())].data;
      const CItem* item = Document().GetItem(first);
      Remembered().level = item != nullptr ? item->GetItemLevel() : -1;
      pageItems_ = {first};
      keep = pageItems_;
    } else if (!singleLevel_) {
      Remembered().level = -1;
    }
  }
  // A graph with neither a history series nor forecasts would show nothing, so history is switched
  // back on.
  if (include_ == kIncludeNone && !forecasts_) {
    Beep();
    include_ = kIncludeHistory;
  }
  // Relative display and stacking exclude each other, and relative wins. It is settled first, so
  // the next check meets both stacks only where stacking is allowed.
  if (relative_ && (stackedBars_ || stackedAreas_)) {
    Beep();
    stackedBars_ = stackedAreas_ = false;
  }
  if (stackedBars_ && stackedAreas_) {
    Beep();
    // The newer choice wins: if the bars were on before this change, the areas were just ticked
    // and the bars give way.
    if (stackedBars)
      stackedBars_ = false;
    else
      stackedAreas_ = false;
  }
  // Shows the corrections made above; without it the boxes would keep the refused combination and
  // the next read would bring it back.
  WriteControls();
  if (refill) FillList(keep);
  UpdateState();
}

void CGraphItemsDlg::OnIncludeChosen(int include) {
  include_ = include;
  OnChange();
}

void CGraphItemsDlg::OnSelectionChanged(const std::vector<int>& positions) {
  selected_.clear();
  for (const int position : positions)
    if (position >= 0 && position < static_cast<int>(entries_.size())) selected_.push_back(position);
  // Sorted by row because UpdateState compares in list order and OnChange takes the front entry as
  // the topmost row.
  std::sort(selected_.begin(), selected_.end());
  UpdateState();
}

void CGraphItemsDlg::OnSelectAll() {
  selected_.clear();
  for (std::size_t position = 0; position < entries_.size(); ++position)
    selected_.push_back(static_cast<int>(position));
  UpdateState();
}

void CGraphItemsDlg::OnClearSelection() {
  selected_.clear();
  UpdateState();
}

void CGraphItemsDlg::UpdateState() {
  std::vector<int> listed;
  for (const int position : selected_) listed.push_back(entries_[static_cast<std::size_t>(position)].data);
  const GraphOptions& options = GetGraphOptions();
  // The items are compared in list order, so applied items 4 and 9 now listed as 9 and 4 count as
  // a change.
  modified_ = listed != appliedItems_ || (include_ == kIncludeHistory) != (options.InclHistory != 0) ||
              (include_ == kIncludeFitted) != (options.InclFitted != 0) ||
              (include_ == kIncludeForecastHistory) != (options.InclFCHist != 0) ||
              forecasts_ != (options.InclForecasts != 0) || relative_ != (options.TrueScale == 0) ||
              stackedBars_ != (options.GraphStackedBars != 0) ||
              stackedAreas_ != (options.GraphStackedAreas != 0) ||
              groupByName_ != (options.GraphGroupByName != 0) ||
              normalize_ != (options.GraphNormalize != 0) || title_ != options.MIGraphTitle;
  DialogControls& c = Controls();
  c.Enable(kIdGiHotList, !Document().HotList().empty());
  c.Enable(kIdGiRelative, selected_.size() >= 2);
  // Candidates ignores the single level while the hot list is in force, so its box is locked.
  c.Enable(kIdGiSingleLevel, !hotListOnly_);
  c.Enable(kIdGiStackedBars, !relative_);
  c.Enable(kIdGiStackedAreas, !relative_);
  c.Enable(kIdGiNormalize, stackedBars_ || stackedAreas_);
  // Leaving the multi-item graph needs one.
  c.Enable(kIdGiLeave, !pageItems_.empty());
}

std::optional<PageRefusal> CGraphItemsDlg::RefusedInput() const {
  if (selected_.empty()) return PageRefusal{kIdGiList, platform::GetResourceString(kIdsGraphItemsNone)};
  if (selected_.size() > static_cast<std::size_t>(kMaxGraphItems))
    return PageRefusal{kIdGiList,
                       platform::FormatStringText(kIdsGraphItemsLimit, {std::to_string(kMaxGraphItems)})};
  return std::nullopt;
}

bool CGraphItemsDlg::OnApply() {
  // A refused Apply writes nothing. An empty selection is also replaced by the active item, so the
  // user has a starting point; too large a selection is left for the user to reduce.
  if (RefusedInput()) {
    if (selected_.empty()) FillList({});
    return false;
  }
  CScriptDoc& doc = Document();
  GraphOptions& options = GetGraphOptions();
  // Applying this page puts the graph in the time-series layout, where 1 would be year over year.
  options.GraphType = 0;
  appliedItems_.clear();
  for (const int position : selected_)
    appliedItems_.push_back(entries_[static_cast<std::size_t>(position)].data);
  std::set<int>& viewItems = GetOrInsertViewSlot(doc.ProjectSettings().views, ViewKind()).itemSet;
  viewItems.clear();
  // The active item alone is stored as an empty set, the state of an ordinary graph; a single
  // other item is stored like a larger choice.
  const bool activeAlone = appliedItems_.size() == 1 && appliedItems_.front() == doc.GetActiveIndex();
  if (!activeAlone) viewItems.insert(appliedItems_.begin(), appliedItems_.end());
  pageItems_ = viewItems;
  Remembered().ancestry = ancestry_;
  Remembered().sort = sort_;
  Remembered().singleLevel = singleLevel_;
  doc.Options().ShowHotListVars = hotListOnly_ ? 1 : 0;
  options.InclHistory = include_ == kIncludeHistory ? 1 : 0;
  options.InclFitted = include_ == kIncludeFitted ? 1 : 0;
  options.InclFCHist = include_ == kIncludeForecastHistory ? 1 : 0;
  options.InclForecasts = forecasts_ ? 1 : 0;
  options.TrueScale = relative_ ? 0 : 1;
  options.GraphStackedBars = stackedBars_ ? 1 : 0;
  options.GraphStackedAreas = stackedAreas_ ? 1 : 0;
  options.MIGraphTitle = title_;
  options.GraphGroupByName = groupByName_ ? 1 : 0;
  options.GraphNormalize = normalize_ ? 1 : 0;
  // Cancel later keeps what was applied.
  PropertyPageBase::TakeSnapshots(doc);
  // Follows the writes and the new snapshots; UpdateState then compares the page with the options
  // just stored and finds it unmodified.
  FinishApply();
  Base().SetReady(true);
  UpdateState();
  return true;
}

bool CGraphItemsDlg::OnLeaveMultiItemGraph() {
  const CItem* active = Document().GetActiveItem();
  if (active == nullptr) return false;
  // Replaces the list by a single selected row for the active item, so that OnApply finds it alone
  // and empties the view's item set. The other options on the page are applied along with it.
  entries_ = {{active->line.szName, Document().GetActiveIndex()}};
  selected_ = {0};
  return OnApply();
}

} // namespace vantrel::ui
