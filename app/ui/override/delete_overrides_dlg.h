// CDeleteOverridesDlg: the logic of the delete-overrides window (dialog 278) without a
// toolkit. The planner chooses the active item alone or with its descendants and, outside
// row-store mode, the override rows (every row starts chosen); the window shows how many
// stored overrides that covers and offers OK only when there is one. OK asks once more and
// deletes them.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace vantrel {
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kDeleteOverridesDialogId = 278;
inline constexpr int kIdcDeleteThisItem = 3465;
inline constexpr int kIdcDeleteWithDescendants = 3466;
inline constexpr int kIdcDeleteRows = 1381;
inline constexpr int kIdcDeleteCount = 3449;
inline constexpr int kIdcDeleteItemsGroup = 3040;

// One override row the window lists: its text (a second line after a line feed is its tip)
// and its row number.
struct OverrideRowChoice {
  std::string text;
  int row = 0;
};
// The document's override rows with a row number, by name.
std::vector<OverrideRowChoice> OverrideRowChoices(const CScriptDoc& doc);

class CDeleteOverridesDlg {
 public:
  CDeleteOverridesDlg(CScriptDoc& doc, std::vector<OverrideRowChoice> rows);

  // The list's entries (the first line of each row's text) and the tip of one; "&" shows
  // as a blank, and a row without a second line has none.
  const std::vector<std::string>& Entries() const { return entries_; }
  std::string TipOf(int index) const;
  bool IsChosen(int index) const { return chosen_.at(static_cast<std::size_t>(index)); }
  // Row-store mode deletes whole items: the rows are not offered.
  bool RowsEnabled() const;
  bool WithDescendants() const { return withDescendants_; }

  // What the planner changes: each refreshes the count.
  void OnChooseRow(int index, bool chosen);
  void OnWithDescendants(bool withDescendants);

  std::vector<int> Items() const { return items_; }
  std::set<int> ChosenRows() const;
  int Count() const { return count_; }
  std::string CountText() const;
  bool OkEnabled() const { return count_ > 0; }
  // Asks once more and deletes; the number deleted (0 when cancelled or nothing to delete, -1
  // when the database refused). The window closes in every case.
  int OnOK();

 private:
  void Refresh();

  CScriptDoc& doc_;
  std::vector<std::string> entries_;
  std::vector<std::string> tips_;
  std::vector<int> rows_;
  std::vector<bool> chosen_;
  bool withDescendants_ = false;
  std::vector<int> items_;
  int count_ = 0;
};

} // namespace vantrel::ui
