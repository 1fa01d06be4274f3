/*
 * Counts and deletes the overrides of the active item, alone or with its descendants. Each change
 * of choice goes through Refresh, which rebuilds items_ and count_ together; OnOK refreshes once
 * more, then confirms and deletes what was counted.
 */
#include "app/ui/override/delete_overrides_dlg.h"

#include <algorithm>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/override_deletion.h"
#include "platform/strings/override_row_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

std::vector<OverrideRowChoice> OverrideRowChoices(const CScriptDoc& doc) {
  std::vector<OverrideRowChoice> rows;
  for (const ExtType& row : doc.ProjectSettings().Rows(kRowOverride).rows) {
    if (row.IsNumberedOverride()) rows.push_back({row.name, row.OverrideRow});
  }
  return rows;
}

// entries_, tips_, rows_ and chosen_ run in parallel: one index means the same row in all four.
CDeleteOverridesDlg::CDeleteOverridesDlg(CScriptDoc& doc, std::vector<OverrideRowChoice> rows) : doc_(doc) {
  for (OverrideRowChoice& row : rows) {
    const auto feed = row.text.find('\n');
    // "Promo\nSpring" gives the entry Promo and the tip Spring; without a line feed the whole text
    // is the entry.
    entries_.push_back(row.text.substr(0, feed));
    tips_.push_back(feed == std::string::npos ? std::string() : row.text.substr(feed + 1));
    rows_.push_back(row.row);
    chosen_.push_back(true);
  }
  Refresh();
}

std::string CDeleteOverridesDlg::TipOf(int index) const {
  std::string tip = tips_.at(static_cast<std::size_t>(index));
  std::replace(tip.begin(), tip.end(), '&', ' ');
  return tip;
}

bool CDeleteOverridesDlg::RowsEnabled() const { return doc_.Options().OverrideMode83 == 0; }

void CDeleteOverridesDlg::OnChooseRow(int index, bool chosen) {
  // at() throws on an index outside the list.
  chosen_.at(static_cast<std::size_t>(index)) = chosen;
  Refresh();
}

void CDeleteOverridesDlg::OnWithDescendants(bool withDescendants) {
  withDescendants_ = withDescendants;
  Refresh();
}

std::set<int> CDeleteOverridesDlg::ChosenRows() const {
  std::set<int> rows;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (chosen_[i]) rows.insert(rows_[i]);
  }
  return rows;
}

std::string CDeleteOverridesDlg::CountText() const {
  return app::FillFormatMarkers(platform::GetResourceString(platform::kIdsOverridesAffected),
                                {std::to_string(count_)});
}

void CDeleteOverridesDlg::Refresh() {
  items_.clear();
  const int active = doc_.GetActiveIndex();
  // Without a valid active item the list stays empty and the count is 0, which disables OK.
  if (active >= 0 && active < doc_.GetMainItemCount()) {
    if (withDescendants_) doc_.MainHierarchy().CollectDescendants(active, items_, false);
    // The item itself last, once (the descendants may list it).
    std::erase(items_, active);
    items_.push_back(active);
  }
  // Where rows are not offered, the planner's choices are ignored and a fixed set is counted.
  const std::set<int> rows = RowsEnabled() ? ChosenRows() : std::set<int>{1};
  // A negative count is raised to 0.
  count_ = items_.empty() || rows.empty() ? 0 : std::max(0, CountItemsOverrides(doc_, items_, rows));
}

int CDeleteOverridesDlg::OnOK() {
  // The active item or the mode may have changed since the last choice, so the count is taken
  // afresh.
  Refresh();
  if (count_ <= 0 || !ConfirmDeletion(doc_, platform::kIdsOverridesWillBeDeleted, count_)) return 0;
  return RowsEnabled() ? DeleteItemsIPOverrides(doc_, items_, ChosenRows())
                       : DeleteItemsOverrides83(doc_, items_);
}

} // namespace vantrel::ui
