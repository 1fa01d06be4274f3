// What the override view asks of its form window: the texts and states of the form's
// controls by id, where the keyboard focus is, and the first visible column of each grid.
// The wx form implements it (app/ui/override/wx); tests give a recording one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/core/settings/colour.h"
#include "app/ui/override/override_row_commands.h"

namespace vantrel::ui {

// The form's controls.
inline constexpr int kIdcYearOverYearGrid = 1461;
inline constexpr int kIdcOverrideGrid = 1460;
inline constexpr int kIdcRowGrid = 1462;
inline constexpr int kIdcChangelogGrid = 1463;
inline constexpr int kIdcFormulaSwitch = 1142;
inline constexpr int kIdcPercentButton = 1687;
inline constexpr int kIdcPercentEdit = 1021;
inline constexpr int kIdcIncrementButton = 1478;
inline constexpr int kIdcIncrementEdit = 1020;
inline constexpr int kIdcSpreadButton = 2061;
inline constexpr int kIdcTotalEdit = 2050;
inline constexpr int kIdcTargetRow = 2039;
inline constexpr int kIdcDisaggregationLevel = 1377;
inline constexpr int kIdcHistoryLayout = 2650;
inline constexpr int kIdcRetain = 1730;
inline constexpr int kIdcCommit = 1359;
inline constexpr int kIdcLock = 3695;
inline constexpr int kIdcRestore = 3696;
inline constexpr int kIdcChangelogButton = 3690;
inline constexpr int kIdcCommentLabel = 1962;
inline constexpr int kIdcComment = 1358;

// Grid numbers of the override view.
inline constexpr int kGridYearOverYear = 1;
inline constexpr int kGridOverride = 2;
inline constexpr int kGridRows = 3;
inline constexpr int kGridChangelog = 4;

class OverrideFormWindow {
 public:
  virtual ~OverrideFormWindow() = default;
  virtual std::string ControlText(int id) const = 0;
  virtual void SetControlText(int id, const std::string& text) = 0;
  virtual void SetControlTextColour(int id, Colour colour) = 0;
  virtual void EnableControl(int id, bool enabled) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  // The grid number (1 to 4) of the window with the keyboard focus or of its parent; 0 when
  // the focus is on none of the grids.
  virtual int FocusedGrid() const = 0;
  virtual bool IsGridShown(int grid) const = 0;
  // The grid's first visible column (from 1) and scrolling it there.
  virtual int FirstVisibleColumn(int grid) const = 0;
  virtual void ScrollToColumn(int grid, int column) = 0;
  // The grids show what their models hold now.
  virtual void ShowGrids() = 0;

  // --- Controls the view shows or hides ---------------------------------------------------
  virtual void ShowControl(int id, bool shown) = 0;
  // --- The changelog ---------------------------------------------------------------------
  // Shows the changelog grid with its caption hidden, or hides the grid and shows the caption
  // in its place; the form lays itself out again.
  virtual void ShowChangelog(bool shown) = 0;
  // The width in pixels of the grid window's client area; 0 when it is not shown.
  virtual int GridClientWidth(int grid) const = 0;
  // --- Column widths and layout ------------------------------------------------------------
  // The width (at 100 % zoom) that the grid's column needs for its header and its widest cell
  // text; 0 when the grid or the column is not shown.
  virtual int FittedColumnWidth(int grid, int column) const = 0;
  // The form places its controls and grids again for its client size (after the grids' row
  // heights changed).
  virtual void RequestLayout() = 0;
  // --- Selectors: their entries (text and item data) and the chosen entry ----------------
  virtual void SetSelectorEntries(int id, const std::vector<std::pair<std::string, int>>& entries) = 0;
  // Chooses the entry with the item data; nothing when there is none.
  virtual void SelectSelectorData(int id, int data) = 0;
  // --- Bulk edits and selectors -----------------------------------------------------------
  // The item data of the selector's selected entry; -1 when none is selected.
  virtual int SelectedChoiceData(int id) const = 0;
  // The range and position of the spin control beside the edit box (percent or increment).
  virtual void SetSpinBeside(int editId, int low, int high, int position) = 0;
  // --- Keyboard, formula pointing and the clipboard ----------------------------------
  // Opens the editor of the grid's cell with the text, the caret after its last character.
  virtual void OpenCellEditor(int grid, int row, int column, const std::string& text) = 0;
  // The system clipboard's text; false when it cannot be opened or holds no text.
  virtual bool ReadClipboardText(std::string& out) = 0;
  // Puts the text on the system clipboard; false when the clipboard did not take it.
  virtual bool WriteClipboardText(const std::string& text) = 0;
  // --- Row commands (override_view_row_commands.cpp) -------------------------------------
  // The text entry window with the prompt and the text preset (also what its default button
  // puts back); false when cancelled.
  virtual bool AskText(const std::string& prompt, std::string& text) = 0;
  // The new calculated row's window with the default name; false when cancelled.
  virtual bool AskNewCalculatedRow(const std::string& defaultName, NewCalculatedRowChoice& choice) = 0;
  // The override report format sheet (caption 37331) over the document's rows, the row named
  // preselected (empty: none), modal; its pages apply their own changes.
  virtual void ShowRowFormatSheet(const std::string& currentName, int currentKind) = 0;
};

} // namespace vantrel::ui
