// The command ids of the override view's row commands, disaggregation and context menu, and
// the choice the new calculated row's window hands back.
#pragma once

#include <string>

namespace vantrel::ui {

inline constexpr int kIdOverrideContextMenu = 14;
inline constexpr int kIdCopy = 2185;
inline constexpr int kIdCut = 2186;
inline constexpr int kIdPaste = 2187;
inline constexpr int kIdPasteValue = 2327;
inline constexpr int kIdDeleteCells = 2714;
inline constexpr int kIdAddRow = 2319;
inline constexpr int kIdRenameRow = 2322;
inline constexpr int kIdDeleteRow = 2323;
inline constexpr int kIdHideRow = 2721;
inline constexpr int kIdSetAsBaseline = 2325;
inline constexpr int kIdTransactionsReport = 3447;
inline constexpr int kIdLockCells = 3455;
inline constexpr int kIdUnlockCells = 3456;
inline constexpr int kIdRestoreCells = 3457;
inline constexpr int kIdDeleteDescendantOverrides = 2121;
// The disaggregation entry when it cannot run, and the first of the levels' commands
// (2132 + level, levels below 10).
inline constexpr int kIdDisaggregateUnavailable = 2131;
inline constexpr int kIdDisaggregateToLevel = 2132;
inline constexpr int kMaxDisaggregationLevel = 9;
// The number precision of the row under the cursor: 2378 + decimals, 0 to 5.
inline constexpr int kIdPrecision0 = 2378;
inline constexpr int kMaxRowPrecision = 5;
// The precision sub-menu's caption in menu 14's table.
inline constexpr int kPrecisionMenuKey = -1;
// The override report format sheet.
inline constexpr int kIdFormatRows = 2317;

// What the planner chose in the new calculated row's window.
struct NewCalculatedRowChoice {
  std::string name;
  bool itemSpecific = false;
};

} // namespace vantrel::ui
