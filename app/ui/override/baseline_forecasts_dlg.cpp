/*
 * Lists items with a tick on those that take their baseline from the chosen source, and assigns
 * changed ticks back to the document. FillItemList works out the ticks from the items and keeps a
 * copy in checkedAtFill_; ApplyAssignments later assigns the difference, and goes over the
 * remaining items when a project setting changed. previousSource_ holds the source that the shown
 * ticks belong to, so choosing another source commits under the old one first. SetRowTypes has to
 * come before OnInitDialog if the first fill is to offer rows, and TakeBaselineSnapshot before
 * OnApply, which reads the snapshot.
 */
#include "app/ui/override/baseline_forecasts_dlg.h"

#include <algorithm>
#include <set>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_scopes.h"
#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/document_services.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/window_document.h"
#include "app/document/forecast/baseline_sources.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

constexpr int kRowKindIntegerStat = 7;
constexpr int kRowKindStatForecast = 1;

// Set difference: {4, 5} without {5, 9} is {4}. Duplicates and the original order are lost, and
// items only in the second list are ignored.
std::set<int> Without(const std::vector<int>& from, const std::vector<int>& taken) {
  std::set<int> rest(from.begin(), from.end());
  for (const int item : taken) rest.erase(item);
  return rest;
}

// The row may stand for a forecast, at the deepest level of the hierarchy: a row of every
// level or of that level, one above it that is disaggregated, one below that is aggregated.
bool IsEligible(const ExtType& row, int depth) {
  if (row.ForecastEquivalent == 0) return false;
  if (row.HierLevel == -1 || row.HierLevel == depth) return true;
  return row.HierLevel < depth ? row.Disaggregate : row.Aggregable != 0;
}

} // namespace

// Quotes toggle a state and are dropped wherever they stand, so red "big shoe" gives RED and BIG
// SHOE, and an unclosed quote runs to the end of the text. Blank text gives no words, which
// FillItemList treats as no filter.
std::vector<std::string> SplitFilterWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  for (const char c : platform::ToUpperText(text)) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted) {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word is
      // built.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// The page keeps references to the document and its window side, so the document must outlive the
// page.
CBaselineForecastsDlg::CBaselineForecastsDlg(CScriptDoc& doc, std::vector<int> items, bool statisticalFill)
    : doc_(doc), window_(WindowSide(doc)), items_(std::move(items)), statisticalFill_(statisticalFill) {}

namespace {

// A free function, because the delegating constructor below needs the list before the object
// exists.
std::vector<int> EndItemsOf(CScriptDoc& doc) {
  std::vector<int> endItems;
  WindowSide(doc).MainHierarchy().CollectItemsInScope(endItems, kScopeEndItems, false, -1);
  return endItems;
}

} // namespace

CBaselineForecastsDlg::CBaselineForecastsDlg(CScriptDoc& doc)
    : CBaselineForecastsDlg(doc, EndItemsOf(doc),
                            WindowSide(doc).ProjectSettings().MissingBaselineStat != 0) {}

// Before the page is ready the rows are only stored; OnInitDialog then fills the lists from them.
void CBaselineForecastsDlg::SetRowTypes(const ExtTypeTable& rows) {
  rowTypes_ = rows.rows;
  if (ready_) FillSourceLists();
}

void CBaselineForecastsDlg::TakeBaselineSnapshot() {
  snapshot_.clear();
  for (const int i : items_) {
    // Items the hierarchy does not return get no snapshot entry.
    if (const CItem* item = window_.MainHierarchy().GetItem(i)) snapshot_[i] = item->nBaselineRowKind;
  }
}

void CBaselineForecastsDlg::OnInitDialog() {
  FillSourceLists();
  FillItemList(true);
  ready_ = true;
  (void)OnSelchangeSource(sources_.selection);
}

void CBaselineForecastsDlg::FillSourceLists() {
  // The selection is remembered by text, since a list position may mean another row once the lists
  // are rebuilt.
  const std::string remembered = GetComboSelectedText(sources_);
  sources_ = {};
  defaults_ = {};
  AddComboResourceString(sources_.entries, kIdsBaselineDefaultEntry, 0);
  const int depth = window_.MainHierarchy().GetMaxDepth();
  bool rememberedIsRow = false;
  for (std::size_t i = 0; i < rowTypes_.size(); ++i) {
    const ExtType& row = rowTypes_[i];
    if (!IsEligible(row, depth)) continue;
    // Entry data is the position in rowTypes_, not in the list, because ineligible rows are
    // skipped. The source list adds 1 to keep 0 for the default entry: row 3 has data 4 here and 3
    // in the defaults list.
    AddComboItem(sources_.entries, row.name, static_cast<int>(i) + 1);
    AddComboItem(defaults_.entries, row.name, static_cast<int>(i));
    rememberedIsRow = rememberedIsRow || platform::EqualsNoCase(row.name, remembered);
  }
  if (remembered.empty()) {
    sources_.selection = 0;
  } else if (!SelectComboStringNoCase(sources_, remembered)) {
    sources_.selection = -1; // acts as the default entry
  }
  // The project's default source; when the list does not offer it, no entry is selected and
  // a commit leaves the project's default as it is.
  const ExtType selected = DefaultBaselineRowType(doc_);
  defaults_.selection = -1;
  for (std::size_t i = 0; i < rowTypes_.size(); ++i) {
    // Selecting the entry is part of the test: a matching row that was not eligible has no entry,
    // so the search goes on.
    if (rowTypes_[i].kind == selected.kind && rowTypes_[i].name == selected.name &&
        SelectComboItemData(defaults_, static_cast<int>(i)))
      break;
  }
  // When the remembered source is still a row, the item list is left alone and ticks not yet
  // assigned survive the new source lists.
  if (!rememberedIsRow) FillItemList(true);
}

ExtType CBaselineForecastsDlg::SourceOfEntry(int data) const {
  // Data 1 is rowTypes_[0]. Data of 0 or past the end falls through to a default-built row type
  // that carries only the label.
  if (data > 0 && static_cast<std::size_t>(data) <= rowTypes_.size())
    return rowTypes_[static_cast<std::size_t>(data) - 1];
  ExtType standard;
  standard.name = platform::GetResourceString(kIdsBaselineDefaultEntry);
  return standard;
}

ExtType CBaselineForecastsDlg::SelectedSource() const {
  // A negative result, as for no selection, is raised to 0, the default entry.
  return SourceOfEntry(std::max(0, GetComboSelectedData(sources_)));
}

// External and calculated rows are looked up by name in the project's own table, calculated ones
// regardless of case. A name not found gives -1, and FillItemList then ticks nothing.
int CBaselineForecastsDlg::SourceRowIndex(const ExtType& source) const {
  if (source.kind != kRowExternal && source.kind != kRowCalculated)
    return source.kind == 0 ? 0 : source.index;
  const std::vector<ExtType>& rows = window_.ProjectSettings().Rows(source.kind).rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool same = source.kind == kRowCalculated ? platform::EqualsNoCase(rows[i].name, source.name)
                                                    : rows[i].name == source.name;
    if (same) return static_cast<int>(i);
  }
  return -1;
}

std::string CBaselineForecastsDlg::ItemLabel(int item) const {
  const CItem* found = window_.MainHierarchy().GetItem(item);
  return found != nullptr ? JoinStringsWithNull(found->levelKeys, " > ") : std::string();
}

// With refill the entries are rebuilt through the filter; without it the same entries stay. Either
// way the ticks are worked out again from the items' present sources.
void CBaselineForecastsDlg::FillItemList(bool refill) {
  const ExtType source = SelectedSource();
  const int index = SourceRowIndex(source);
  if (refill) {
    entries_.clear();
    const std::vector<std::string> words = SplitFilterWords(filter_);
    for (const int item : items_) {
      std::string label = ItemLabel(item);
      const std::string upper = platform::ToUpperText(label);
      // Every word must occur somewhere in the path, in any order: the filter shoe north shows
      // "North > Red Shoes". With no words all_of is true and each item is listed.
      const bool shown = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
        return upper.find(word) != std::string::npos;
      });
      if (shown) entries_.push_back({std::move(label), false, item});
    }
  }
  for (CheckListEntry& entry : entries_) {
    const CItem* item = window_.MainHierarchy().GetItem(entry.data);
    entry.checked = item != nullptr && index >= 0 && item->nBaselineRowKind == source.kind &&
                    item->nBaselineRowIndex == index;
  }
  // The reference for later differences. It holds only listed items, so one hidden by the filter
  // counts neither as added nor as removed.
  checkedAtFill_ = CheckedItems();
  UpdateModified();
}

std::vector<int> CBaselineForecastsDlg::CheckedItems() const {
  std::vector<int> checked;
  for (const CheckListEntry& entry : entries_) {
    if (entry.checked) checked.push_back(entry.data);
  }
  return checked;
}

// Both lists follow the order of entries_, so comparing them as vectors is enough.
void CBaselineForecastsDlg::UpdateModified() { modified_ = CheckedItems() != checkedAtFill_; }

void CBaselineForecastsDlg::StoreSettings(bool& missingChanged, bool& defaultChanged) {
  ProjectSettingsRecord& settings = window_.ProjectSettings();
  const int missing = statisticalFill_ ? 1 : 0;
  missingChanged = settings.MissingBaselineStat != missing;
  settings.MissingBaselineStat = missing;
  defaultChanged = false;
  const std::string name = GetComboSelectedText(defaults_);
  // No default source is selected; defaultChanged is already false, so the caller reads a valid
  // value.
  if (name.empty()) return;
  // The settings hold a kind and an index within it, so the name is resolved to that pair.
  const auto [kind, index] = FindRowTypeByName(doc_, name);
  defaultChanged = settings.DefaultBaselineType != kind || settings.DefaultBaselineOffset != index;
  settings.DefaultBaselineType = kind;
  settings.DefaultBaselineOffset = index;
  if (missingChanged || defaultChanged) window_.SetModified(true);
}

bool CBaselineForecastsDlg::ApplyAssignments(int data, bool missingChanged, bool defaultChanged) {
  // A negative value means that no source was recorded yet, so the ticks belong to none and
  // nothing is assigned.
  if (data < 0 || static_cast<std::size_t>(data) > rowTypes_.size()) return true;
  const ExtType source = SourceOfEntry(data);
  const std::vector<int> checked = CheckedItems();
  // If 4 and 5 were ticked at the fill and 5 and 9 are now, 9 takes the source and 4 goes back to
  // the default source.
  const std::set<int> added = Without(checked, checkedAtFill_);
  const std::set<int> removed = Without(checkedAtFill_, checked);
  bool stood = true;
  if (!added.empty()) stood = AssignBaseline(doc_, source, added, true) == BaselineAssignment::Assigned;
  if (!removed.empty())
    stood = AssignBaseline(doc_, SourceOfEntry(0), removed, false) == BaselineAssignment::Assigned && stood;
  if (missingChanged || defaultChanged) {
    // Every other end item takes its own source again, so its baseline follows the new rule.
    std::map<std::pair<int, int>, std::set<int>> groups;
    for (const int i : items_) {
      const CItem* item = window_.MainHierarchy().GetItem(i);
      // Added and removed items were assigned just above, after the settings were stored, so they
      // are left out.
      if (item == nullptr || added.contains(i) || removed.contains(i)) continue;
      // Grouping by kind and index needs one assignment per distinct source rather than one per
      // item.
      groups[{item->nBaselineRowKind, item->nBaselineRowIndex}].insert(i);
    }
    for (const auto& [row, members] : groups) {
      const ExtType again = row.first == 0 ? SourceOfEntry(0) : GetExtType(doc_, row.first, row.second);
      stood = AssignBaseline(doc_, again, members, false) == BaselineAssignment::Assigned && stood;
    }
  }
  FillItemList(false);
  return stood;
}

bool CBaselineForecastsDlg::OnSelchangeSource(int index) {
  // The new selection is set first so that the refill inside ApplyAssignments ticks for the new
  // source, while previousSource_ still names the one to commit.
  sources_.selection = index;
  if (!ready_) return true;
  bool missingChanged = false;
  bool defaultChanged = false;
  StoreSettings(missingChanged, defaultChanged);
  const bool stood = ApplyAssignments(previousSource_, missingChanged, defaultChanged);
  // On the first call ApplyAssignments returned before its own refill, so the ticks are filled
  // here.
  if (previousSource_ < 0) FillItemList(false);
  previousSource_ = std::max(0, GetComboSelectedData(sources_));
  const bool anyUnchecked = std::any_of(entries_.begin(), entries_.end(),
                                        [](const CheckListEntry& entry) { return !entry.checked; });
  selectAllText_ = anyUnchecked ? kIdsBaselineSelectAll : kIdsBaselineClearAll;
  return stood;
}

// -1 clears the selection and other positions outside the list are ignored. The project's setting
// changes only when StoreSettings runs.
void CBaselineForecastsDlg::OnSelchangeDefault(int index) {
  if (index >= -1 && index < static_cast<int>(defaults_.entries.size())) defaults_.selection = index;
}

void CBaselineForecastsDlg::SetStatisticalFill(bool on) { statisticalFill_ = on; }

void CBaselineForecastsDlg::OnSelchangeItemList(const std::vector<int>& positions) {
  if (positions.size() >= 2) {
    for (const int position : positions) {
      if (position >= 0 && static_cast<std::size_t>(position) < entries_.size())
        entries_[static_cast<std::size_t>(position)].checked = true;
    }
  }
  UpdateModified();
}

void CBaselineForecastsDlg::OnCheckChangeItemList(int position, bool checked) {
  if (!ready_ || position < 0 || static_cast<std::size_t>(position) >= entries_.size()) return;
  entries_[static_cast<std::size_t>(position)].checked = checked;
  // An item on the statistical forecast row cannot be taken off it here: unchecking it would
  // give it the default source, which the default entry assigns.
  if (SelectedSource().kind == kRowKindStatForecast) {
    const std::set<int> atFill(checkedAtFill_.begin(), checkedAtFill_.end());
    const bool unchecked = std::any_of(entries_.begin(), entries_.end(), [&](const CheckListEntry& entry) {
      return !entry.checked && atFill.contains(entry.data);
    });
    if (unchecked) {
      // Puts back the ticks held at the last fill and keeps those added since: with 4 and 5 at the
      // fill, unticking 4 after ticking 9 leaves 4, 5 and 9.
      for (CheckListEntry& entry : entries_) entry.checked = entry.checked || atFill.contains(entry.data);
      window_.Services().frame->PlayAsteriskSound();
    }
  }
  UpdateModified();
}

void CBaselineForecastsDlg::OnSelectAll() {
  // One unticked entry is enough to tick all; only a fully ticked list is cleared. Items hidden by
  // the filter are not touched.
  const bool anyUnchecked = std::any_of(entries_.begin(), entries_.end(),
                                        [](const CheckListEntry& entry) { return !entry.checked; });
  for (CheckListEntry& entry : entries_) entry.checked = anyUnchecked;
  selectAllText_ = anyUnchecked ? kIdsBaselineClearAll : kIdsBaselineSelectAll;
  UpdateModified();
}

void CBaselineForecastsDlg::OnHotList() {
  const std::vector<int>& hot = window_.HotList();
  const std::set<int> listed(hot.begin(), hot.end());
  for (CheckListEntry& entry : entries_) entry.checked = listed.contains(entry.data);
  UpdateModified();
}

void CBaselineForecastsDlg::OnChangeFilter(const std::string& text) {
  filter_ = text;
  FillItemList(true);
}

void CBaselineForecastsDlg::OnClearFilter() { OnChangeFilter({}); }

bool CBaselineForecastsDlg::OnApply() {
  bool missingChanged = false;
  bool defaultChanged = false;
  StoreSettings(missingChanged, defaultChanged);
  // StoreSettings has already run, so this tests the new default source; the snapshot adds the
  // kinds items had when it was taken. The options are only switched on here, never off.
  const bool integerRows = window_.ProjectSettings().DefaultBaselineType == kRowKindIntegerStat ||
                           std::any_of(snapshot_.begin(), snapshot_.end(),
                                       [](const auto& entry) { return entry.second == kRowKindIntegerStat; });
  if (integerRows) {
    window_.Options().IntForecasts = 1;
    window_.Options().IntStatForecasts = 1;
  }
  const int current = std::max(0, GetComboSelectedData(sources_));
  const bool stood = ApplyAssignments(current, missingChanged, defaultChanged);
  // The shown ticks still belong to this source, so a later change of source commits from here.
  previousSource_ = current;
  modified_ = false;
  ready_ = true;
  return stood;
}

} // namespace vantrel::ui
