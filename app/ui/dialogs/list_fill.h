// The entries of combo boxes, check lists and report lists as the dialogs' logic keeps them,
// without a toolkit, and the functions that fill, search and read them. A view shows the
// entries in order; indexes count from 0. Every entry carries a number of the caller's (item
// data).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::ui {

struct ListEntry {
  std::string text;
  int data = 0;
};

struct CheckListEntry {
  std::string text;
  bool checked = false;
  int data = 0;
};

// --- Combo boxes ---------------------------------------------------------------------------

// The item data that stands for "the string id itself" in AddComboResourceString.
inline constexpr int kDataIsStringId = -9999;

// Appends the entry; its index.
int AddComboItem(std::vector<ListEntry>& combo, std::string text, int data);
// Appends the program's string of the id, carrying the id itself when the data is
// kDataIsStringId, else the data.
int AddComboResourceString(std::vector<ListEntry>& combo, int stringId, int data);
// The first entry whose text equals the text ignoring case; -1 when none.
int FindComboStringNoCase(const std::vector<ListEntry>& combo, const std::string& text);
// The first entry with the data; -1 when none.
int FindComboItemData(const std::vector<ListEntry>& combo, int data);

// A combo with its selected entry (-1: none).
struct ComboList {
  std::vector<ListEntry> entries;
  int selection = -1;
};
// Select the entry found by FindComboStringNoCase / FindComboItemData; false, and the
// selection unchanged, when there is none.
bool SelectComboStringNoCase(ComboList& combo, const std::string& text);
bool SelectComboItemData(ComboList& combo, int data);
// The selected entry's data (-1) and text (empty) when nothing is selected.
int GetComboSelectedData(const ComboList& combo);
std::string GetComboSelectedText(const ComboList& combo);

// --- Check lists ---------------------------------------------------------------------------

// The indexes (texts) of the checked entries into `checked`, of the others into `unchecked`
// when given; both are emptied first.
void GetCheckedListBoxIndexes(const std::vector<CheckListEntry>& list, std::vector<int>& checked,
                              std::vector<int>* unchecked = nullptr);
void GetCheckListBoxItems(const std::vector<CheckListEntry>& list, std::vector<std::string>& checked,
                          std::vector<std::string>* unchecked = nullptr);
std::vector<int> GetCheckedListBoxData(const std::vector<CheckListEntry>& list);
// The checked texts as a set (two checked entries of one text count once).
std::set<std::string> GetCheckedListBoxTextSet(const std::vector<CheckListEntry>& list);
// Checks every entry whose upper-case text is in the set of upper-case texts; the others keep
// their check. The number of entries checked.
int CheckListBoxItemsInSet(std::vector<CheckListEntry>& list, const std::set<std::string>& upperTexts);
// CheckListBoxItemsInSet with the texts as they are.
int CheckListBoxItemsInList(std::vector<CheckListEntry>& list, const std::vector<std::string>& texts);
// Checks (or unchecks) every entry.
void CheckAllListBoxItems(std::vector<CheckListEntry>& list, bool checked);
// The (text, checked) pairs in order, appended.
void GetCheckListBoxEntries(const std::vector<CheckListEntry>& list,
                            std::vector<std::pair<std::string, bool>>& entries);
// Appends each text with its check.
void FillCheckListBox(std::vector<CheckListEntry>& list,
                      const std::vector<std::pair<std::string, bool>>& entries);

// Sets the check of every entry of the text (texts compared as they are).
void CheckListBoxText(std::vector<CheckListEntry>& list, const std::string& text, bool checked);

// --- Report lists --------------------------------------------------------------------------

struct ListCell {
  std::string text;
  std::string tooltip;
  std::optional<std::uint32_t> textColour; // none: the list's own
};

struct ListRow {
  int data = -1;               // the item data: most often an index into the caller's records
  std::vector<ListCell> cells; // by column position
  bool selected = false;
};

// The item data of the selected rows, in row order.
std::vector<int> GetSelectedListItemData(const std::vector<ListRow>& rows);
// Selects or deselects one row; an index off the rows changes nothing.
void SetListItemSelected(std::vector<ListRow>& rows, int row, bool selected);
void SelectAllListItems(std::vector<ListRow>& rows);

// A window's report list as its logic keeps it: the column titles and the rows, which the
// view shows and whose selection it reports.
class ReportList {
 public:
  const std::vector<std::string>& Headers() const { return headers_; }
  const std::vector<ListRow>& Rows() const { return rows_; }
  void SetSelected(int row, bool selected) { SetListItemSelected(rows_, row, selected); }

 protected:
  std::vector<ListRow> rows_;
  std::vector<std::string> headers_;
};

// The record whose index the row's item data holds; null when the row or its data is out of
// range.
template <typename Record>
Record* RecordOfRow(const std::vector<ListRow>& rows, int row, std::vector<Record>& records) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  const int index = rows[static_cast<std::size_t>(row)].data;
  if (index < 0 || index >= static_cast<int>(records.size())) return nullptr;
  return &records[static_cast<std::size_t>(index)];
}
template <typename Record>
const Record* RecordOfRow(const ListRow& row, const std::vector<Record>& records) {
  return row.data >= 0 && row.data < static_cast<int>(records.size())
             ? &records[static_cast<std::size_t>(row.data)]
             : nullptr;
}

// One row per record in record order, each carrying its record's index and filled by
// `fill(row, record)`.
template <typename Record, typename Fill>
void FillListRows(std::vector<ListRow>& rows, const std::vector<Record>& records, Fill fill) {
  rows.clear();
  for (std::size_t i = 0; i < records.size(); ++i) {
    ListRow row;
    row.data = static_cast<int>(i);
    fill(row, records[i]);
    rows.push_back(std::move(row));
  }
}
// Each row filled again from its record, the row order and the selection kept.
template <typename Record, typename Fill>
void RefreshListRows(std::vector<ListRow>& rows, const std::vector<Record>& records, Fill fill) {
  for (ListRow& row : rows)
    if (const Record* record = RecordOfRow(row, records)) fill(row, *record);
}
// The records of the selected rows that pass `keep(record)`, in row order.
template <typename Record, typename Keep>
std::vector<Record*> SelectedRecords(const std::vector<ListRow>& rows, std::vector<Record>& records,
                                     Keep keep) {
  std::vector<Record*> selected;
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    Record* record = RecordOfRow(rows, row, records);
    if (rows[static_cast<std::size_t>(row)].selected && record != nullptr && keep(*record))
      selected.push_back(record);
  }
  return selected;
}
template <typename Record>
std::vector<Record*> SelectedRecords(const std::vector<ListRow>& rows, std::vector<Record>& records) {
  return SelectedRecords(rows, records, [](const Record&) { return true; });
}
// Removes the records the selected rows carry, the others keeping their order. The rows
// then point at wrong records: fill them again.
template <typename Record>
void RemoveSelectedRecords(const std::vector<ListRow>& rows, std::vector<Record>& records) {
  std::vector<bool> removed(records.size(), false);
  for (const int index : GetSelectedListItemData(rows))
    if (index >= 0 && index < static_cast<int>(removed.size()))
      removed[static_cast<std::size_t>(index)] = true;
  std::vector<Record> kept;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (!removed[i]) kept.push_back(std::move(records[i]));
  records = std::move(kept);
}

} // namespace vantrel::ui
