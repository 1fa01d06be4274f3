// The Group Level switches on the active group: TOPDOWN (the group's forecast is split to its
// members), INDEXES (the members follow the group's seasonal indexes) and CALL (custom
// allocation by the members' "CALL" attribute). While the compare-forecasts bar is shown,
// TOPDOWN and INDEXES edit the bar's comparison text instead of the item.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

class CScriptDoc;

inline constexpr int IDM_INDEXES = 2261;
inline constexpr int IDM_NAV_CUST_ALLOC = 2300;
inline constexpr int IDM_TOPDOWN = 2362;

enum class GroupFlag { TopDown, Indexes, Call };

// The keyword of the flag as the script line writes it ("TOPDOWN", "INDEXES", "CALL").
std::string_view GroupFlagKeyword(GroupFlag flag);

// The text with the modifier "\<keyword>" removed where it stands (first occurrence, any
// letter case), else appended, after one blank when the trimmed text is not empty.
std::string ToggleModifierInText(std::string_view text, std::string_view keyword);

// Flips the flag on the active item (TOPDOWN and CALL exclude each other) and marks what
// depends on it for a new forecast. Pending override edits are settled first; CALL stops
// when edits stay uncommitted. False when nothing changed.
bool ToggleGroupFlag(CScriptDoc& doc, GroupFlag flag);

struct GroupFlagState {
  bool enabled = false;
  bool checked = false;
  std::string reason; // why it is disabled
};
// The switch's state; `barText` is the compare-forecasts bar's comparison text while the
// bar is shown, null while it is hidden.
GroupFlagState OnUpdateGroupFlag(CScriptDoc& doc, GroupFlag flag, const std::string* barText);

} // namespace vantrel
