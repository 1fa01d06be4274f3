// What the lists of both collaboration managers share: the cut of long tooltips, the local
// time texts, the sort marks of the column titles and the selected rows' list indexes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ui/dialogs/list_fill.h"

namespace vantrel {

class CScriptDoc;

inline constexpr const char* kSortMarkDown = "\u25BC";
inline constexpr const char* kSortMarkUp = "\u25B2";

// Long texts are cut to their first 78 characters and "…" once they reach 80.
std::string EllipsizeText(const std::string& text);
// The stored time (UTC read as local) as local time in the strftime format; empty for 0.
std::string FormatCollabTime(std::int64_t stamp, const char* format);
// Every title loses its sort mark.
void ClearSortMarks(std::vector<std::string>& headers);
// Text comparison ignoring case: <0, 0 or >0.
int CompareNoCase(const std::string& a, const std::string& b);
template <typename T>
int CompareNumbers(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}
std::string FileNameOf(const std::string& path);
// Whether the path names something that exists (a file or a folder); false for an empty path.
bool IsExistingPath(const std::string& path);
// The string table's text of the id with its one argument put in.
std::string FormattedString(int stringId, const std::string& argument);
// The "items" count text of a scope's tooltip.
std::string ItemsCountText(int count);
bool IsExistingFilePath(const std::string& path);

// Sorts the rows by the comparison, flips the position's direction flag and marks its title
// "▼" when the flag is now set, "▲" when clear; every other title loses its mark.
void SortRowsAndMark(std::vector<ui::ListRow>& rows, std::vector<std::string>& headers,
                     std::vector<bool>& flags, int position,
                     const std::function<int(const ui::ListRow&, const ui::ListRow&)>& compare);
bool FlagAt(const std::vector<bool>& flags, int position);
// The paths of the records the selected rows carry, in row order.
template <typename Record>
std::vector<std::string> SelectedPaths(const std::vector<ui::ListRow>& rows, std::vector<Record>& records) {
  std::vector<std::string> paths;
  for (const Record* record : ui::SelectedRecords(rows, records)) paths.push_back(record->path);
  return paths;
}
// The folder of each path once, in the desktop's file manager; one it cannot show is said.
void ExploreFolders(CScriptDoc& doc, const std::vector<std::string>& paths);
// An error box, or with `okCancel` an OK/Cancel question; true for OK.
bool AskCollabQuestion(CScriptDoc& doc, const std::string& text, bool okCancel);
// The check entries of an attribute's values (found ignoring case), the given ones checked;
// an empty value has no entry, as a check list shows none.
std::vector<ui::CheckListEntry> AttributeValueChecks(
    const std::map<std::string, std::set<std::string>>& values, const std::string& attribute,
    const std::set<std::string>& checked);

// The attribute filters of a new set, in the control ids both creation windows use: each
// attribute combo lists the project's filter attributes (data: their index), each value list
// the values of the set's chosen attribute with the set's values checked; `values` takes the
// project's attribute values.
// Made for CollabSet and ProjCollabSet.
template <typename Set>
void FillAttributeFilterLists(CScriptDoc& doc, const Set& set,
                              std::map<int, std::vector<ui::ListEntry>>& combos,
                              std::map<int, std::vector<ui::CheckListEntry>>& checks,
                              std::map<std::string, std::set<std::string>>& values);

} // namespace vantrel
