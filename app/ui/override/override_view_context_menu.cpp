// The override view's context menu (menu 14): the clipboard, the row commands, the
// row-store mode's transactions, lock and restore entries where the cell takes them, and the
// disaggregation submenu of the levels below the active group.
#include <memory>
#include <string>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_view.h"
#include "platform/language/language_texts.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

// The command, and the separator right after it when there is one.
void DeleteWithSeparatorAfter(MenuModel& menu, int command) {
  // A negative position means the menu lacks the command, and then no separator may go either.
  const int at = FindMenuItemPosition(menu, command);
  if (at < 0) return;
  auto& entries = menu.Entries();
  entries.erase(entries.begin() + at);
  // After the erase, the same position holds the entry that followed the command. The size check
  // covers a command that stood last.
  if (static_cast<std::size_t>(at) < entries.size() && entries[static_cast<std::size_t>(at)].IsSeparator())
    entries.erase(entries.begin() + at);
}

} // namespace

// The number precision sub-menu follows Set as Baseline, the decimals in force checked.
void COverrideView::AppendPrecisionMenu(MenuModel& menu) {
  // The position is looked up in the finished menu, so the lines must have been appended before.
  // Without Set as Baseline there is no sub-menu.
  const int at = FindMenuItemPosition(menu, kIdSetAsBaseline);
  if (at < 0) return;
  MenuEntry entry;
  entry.text = platform::MenuText(kIdOverrideContextMenu, kPrecisionMenuKey);
  entry.popup = std::make_shared<MenuModel>();
  for (int decimals = 0; decimals <= kMaxRowPrecision; ++decimals) {
    // The command ids run on from kIdPrecision0, one for each number of decimals, so three
    // decimals is kIdPrecision0 + 3. Text, enabling and check mark all depend on this id.
    const int id = kIdPrecision0 + decimals;
    entry.popup->AppendCommand(id, platform::MenuText(kIdOverrideContextMenu, id));
    const CommandUpdate update = OnUpdatePrecision(id);
    entry.popup->Entries().back().enabled = update.enabled;
    entry.popup->Entries().back().checked = update.checked;
  }
  auto& entries = menu.Entries();
  entries.insert(entries.begin() + at + 1, std::move(entry));
}

// Records which grid the commands work on and clears selections elsewhere, so the override, rows
// and year-over-year grids do not compete for a command. A grid number out of range changes
// nothing, and the result is 1 either way.
int COverrideView::OnGridFocus(int grid) {
  if (grid < kGridYearOverYear || grid > kGridChangelog) return 1;
  m_nFocusGrid = grid;
  m_bHistoryFocus = grid == kGridYearOverYear;
  const auto clear = [this](int other) { Grid(other).ClearSelection(); };
  if (grid == kGridYearOverYear) {
    clear(kGridOverride);
    clear(kGridRows);
  } else if (grid == kGridOverride) {
    clear(kGridYearOverYear);
    clear(kGridRows);
  } else {
    clear(kGridYearOverYear);
    clear(kGridOverride);
  }
  return 1;
}

MenuModel COverrideView::BuildContextMenu() {
  // A 0 stands for a separator. The table holds the fullest set of entries; AdjustContextMenu
  // takes out what the mode or the cell does not allow.
  static constexpr MenuLine kLines[] = {{kIdCopy},
                                        {kIdCut},
                                        {kIdPaste},
                                        {kIdPasteValue},
                                        {kIdDeleteCells},
                                        {0},
                                        {kIdAddRow},
                                        {kIdRenameRow},
                                        {kIdHideRow},
                                        {kIdDeleteRow},
                                        {kIdSetAsBaseline},
                                        {kIdFormatRows},
                                        {0},
                                        {kIdTransactionsReport},
                                        {0},
                                        {kIdLockCells},
                                        {kIdUnlockCells},
                                        {kIdRestoreCells},
                                        {0},
                                        {kIdDeleteDescendantOverrides}};
  MenuModel menu;
  AppendMenuLines(menu, kIdOverrideContextMenu, kLines);
  AppendPrecisionMenu(menu);
  AdjustContextMenu(menu);
  return menu;
}

// Adds the disaggregation entry first, then removes the row-store entries where they don't apply.
// The early return below skips the removal, so anything meant for all cells has to come before it.
void COverrideView::AdjustContextMenu(MenuModel& menu) {
  int row = 0;
  int column = 0;
  const bool hasCell = FocusCell(row, column);
  const int period = hasCell ? GetColumnPeriod(column) : 0;
  const _inivalex& options = m_pDoc->Options();
  const CItem* item = ActiveItem();
  if (options.AllowDisaggregate != 0 && !m_bHistoryFocus) {
    menu.AppendSeparator();
    const std::string text = platform::GetResourceString(platform::kIdsDisaggregateTo);
    const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
    const int depth = tree != nullptr && item != nullptr ? tree->GetDepth(m_pDoc->GetActiveIndex()) : 0;
    const int deepest = tree != nullptr ? tree->GetMaxDepth() : 0;
    const std::vector<std::string>& names = m_pDoc->ReadState().LevelNames();
    // An item at the deepest level has nothing below it to disaggregate to.
    if (IsDisaggregationAvailable() && depth != deepest) {
      MenuModel& levels = menu.AppendPopup(text);
      // At depth 2 in a hierarchy five levels deep, the loop offers levels 3, 4 and 5. Names are
      // counted from 0, so level 3 takes names[2], while its command id is the base plus 3. A
      // level without a name is left out.
      for (int level = depth + 1; level <= deepest && level <= kMaxDisaggregationLevel; ++level) {
        if (level > static_cast<int>(names.size()) || names[static_cast<std::size_t>(level - 1)].empty())
          continue;
        levels.AppendCommand(kIdDisaggregateToLevel + level, names[static_cast<std::size_t>(level - 1)]);
      }
    } else {
      // Nobody handles it: the entry shows, disabled.
      menu.AppendCommand(kIdDisaggregateUnavailable, text);
      menu.EnableCommand(kIdDisaggregateUnavailable, false);
    }
  }
  if (options.OverrideMode83 != 0 && !m_bHistoryFocus && item != nullptr) {
    // Without a hierarchy there is no fence to be in.
    const bool outsideFence = m_pDoc->MainItems().GetHierarchy() == nullptr ||
                              !m_pDoc->MainHierarchy().IsInTimeFence(m_pDoc->GetActiveIndex(), period);
    // The row matters in the override grid alone, where the entries belong to the row given by
    // OverrideRow.
    const bool onOverrideRow = m_nFocusGrid != kGridOverride || row == GetFixedOverrideRowCount(options) + 5;
    // Row-store mode, outside the fence and on a fitting row: transactions, lock, unlock and
    // restore all stay.
    if (outsideFence && onOverrideRow) return;
  }
  // In row-store mode the report stays even where the cell can't be locked or restored.
  if (options.OverrideMode83 == 0) DeleteWithSeparatorAfter(menu, kIdTransactionsReport);
  (void)DeleteMenuCommand(menu, kIdLockCells, false);
  (void)DeleteMenuCommand(menu, kIdUnlockCells, false);
  // Restore closes its block, so the separator after it goes too and no two separators meet.
  // Outside row-store mode, Format, separator, Report, separator, Lock, Unlock, Restore,
  // separator, Delete shrinks to Format, separator, Delete.
  DeleteWithSeparatorAfter(menu, kIdRestoreCells);
}

} // namespace vantrel::ui
