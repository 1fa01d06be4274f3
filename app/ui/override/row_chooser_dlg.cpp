/*
 * Lets the user tick row names from a candidate list, narrowed by a category filter, and hands the
 * choice back on OK. Ticks live in a working set that outlasts filter changes, while the listed
 * names and their check marks are parallel vectors rebuilt for each filter. Marks must be
 * collected into the working set before the list is rebuilt, or they are lost.
 */
#include "app/ui/override/row_chooser_dlg.h"

#include <algorithm>
#include <cctype>

#include "app/document/document/row_catalogue.h"
#include "app/document/document/rows/row_chooser_categories.h"

namespace vantrel::ui {
namespace {

std::optional<app::Rect>& LastRectangle() {
  static std::optional<app::Rect> rectangle;
  // One rectangle shared by all instances, kept until the program ends or it is forgotten.
  return rectangle;
}

std::string Upper(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

} // namespace

// Keeps a pointer to the caller's set, which must outlive the dialog.
CExtTypeSelDlg::CExtTypeSelDlg(const std::vector<ExtType>& candidates, std::set<std::string>& result)
    : candidates_(candidates), result_(&result), working_(result) {}

std::vector<int> CExtTypeSelDlg::FilterEntries() {
  const std::span<const int> entries = RowChooserFilterEntries();
  return {entries.begin(), entries.end()};
}

void CExtTypeSelDlg::OnInitDialog() {
  filter_ = 0;
  FillList();
  ready_ = true;
  CollectChecks();
}

void CExtTypeSelDlg::FillList() {
  const std::vector<int> entries = FilterEntries();
  const int category = filter_ >= 0 && filter_ < static_cast<int>(entries.size())
                           ? entries[static_cast<std::size_t>(filter_)]
                           : -1;
  listed_.clear();
  checks_.clear();
  std::set<std::string> upperWorking;
  for (const std::string& name : working_) upperWorking.insert(Upper(name));
  for (const ExtType& row : candidates_) {
    const int rowCategory = RowChooserCategory(row.kind);
    if (rowCategory == 0 || std::ranges::find(listed_, row.name) != listed_.end()) continue;
    if (category != kRowTreeAll && category != rowCategory) continue;
    listed_.push_back(row.name);
    // Ticks ignore case: a chosen "Sales" checks a row named "SALES".
    checks_.push_back(upperWorking.contains(Upper(row.name)));
  }
}

void CExtTypeSelDlg::CollectChecks() {
  // Touches listed names only, so choices hidden by the filter survive.
  for (std::size_t i = 0; i < listed_.size(); ++i) {
    if (checks_[i]) {
      working_.insert(listed_[i]);
    } else {
      working_.erase(listed_[i]);
    }
  }
}

void CExtTypeSelDlg::OnFilterChange(int index) {
  if (!ready_) return;
  CollectChecks();
  filter_ = index;
  FillList();
}

void CExtTypeSelDlg::OnCheckChange(int position, bool checked) {
  if (position < 0 || position >= static_cast<int>(checks_.size())) return;
  checks_[static_cast<std::size_t>(position)] = checked;
  CollectChecks();
}

void CExtTypeSelDlg::OnClear() {
  // Drops every choice, including those the filter hides.
  working_.clear();
  FillList();
  CollectChecks();
}

void CExtTypeSelDlg::OnOK() {
  // The caller's set is written only here; closing without OK leaves it unchanged.
  CollectChecks();
  *result_ = working_;
}

void CExtTypeSelDlg::OnDestroy(const app::Rect& rectangle) { LastRectangle() = rectangle; }

std::optional<app::Rect> CExtTypeSelDlg::SavedRectangle() { return LastRectangle(); }

void CExtTypeSelDlg::ForgetRectangle() { LastRectangle().reset(); }

} // namespace vantrel::ui
