// The override view without a toolkit: the form in which a planner adjusts the forecasts of
// the document's active item period by period. It owns the four grids (year over year,
// override, catalogue rows, changelog), the column model that maps their columns to
// periods, the form's number reading and writing, the history years' colours, and the view
// state every command of the view asks first: the focus grid and its selection, whether a
// row or a period takes edits, the formula-pointing state, the remembered first visible
// columns and the pending-edit flags. The column model belongs to the view, so the views of
// two open projects never share it. The wx form (wx/) shows it.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/commands/registry/command_registry.h"
#include "app/core/settings/colour.h"
#include "app/document/document/override_edit_store.h"
#include "app/document/imports/overrides/override_commit.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/grid/grid_model.h"
#include "app/ui/grid/grid_wnd.h"
#include "app/ui/override/override_columns.h"
#include "app/ui/override/override_form.h"
#include "app/ui/override/override_form_layout.h"
#include "app/ui/override/override_keys.h"
#include "platform/time/ole_date.h"

namespace vantrel {
class _inivalex;
class CScriptDoc;
class CItem;
struct ExtType;
struct CViewSlot;
struct CViewData;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kOverrideViewKind = 3;

class COverrideView {
 public:
  // The view lends its column model to the document's override store while it lives.
  COverrideView(CScriptDoc& doc, OverrideFormWindow& form);
  ~COverrideView();
  COverrideView(const COverrideView&) = delete;
  COverrideView& operator=(const COverrideView&) = delete;

  CScriptDoc& Document() const { return *m_pDoc; }
  // The project's options the view follows.
  const _inivalex& ProjectOptions() const;
  // The item the view showed last is the document's active item.
  bool ShowsActiveItem() const;
  // The grid model of grid 1 to 4; the override grid for any other number.
  GridModel& Grid(int grid);
  // The grid window of grid 1 to 4; null for any other number.
  CGridWnd* GetGridWindow(int grid);
  // The item the view showed last (document index), -1 before the first refresh.
  int ShownItem() const { return m_nLastItem; }

  // --- Layout ---------------------------------------------------------------------------
  // Rebuilds the rows, the column model and the grids' headers for the active item.
  void RefreshView();
  void BuildColumnMaps();
  const OverrideColumnMaps& Columns() const { return m_columns; }
  bool IsOverrideRow(int grid, int row) const;

  // --- Column model ---------------------------------------------------------------------
  int GetCellPeriod(int column, bool yearOverYear) const;
  int GetColumnPeriod(int column) const;
  int GetPeriodColumn(int period) const;
  int GetFirstForecastColumn() const;
  int GetFirstShownPeriod() const;
  int GetLastForecastColumn() const;
  int GetColumnCount(bool overrideGrid) const;
  int GetFirstShownHistoryPeriod() const;
  int GetHistoryYearCount() const;
  int GetFirstForecastPeriodOfYear() const;
  GridRange GetEditableRange() const;
  bool HasTimeFence() const;
  GridRange GetTimeFenceRange() const;
  GridRange GetDiscontinuedRange() const;
  // The header column and the period columns of the grids take common widths, so their
  // columns line up under each other.
  void SyncColumnWidths();
  // The document's settings of the override view (its decimals), made when missing.
  CViewSlot& GetViewSettings() const;

  // --- Numbers in the form's edit boxes -------------------------------------------------
  // 0 with the number of the control's text; 1 after the message that it is none.
  int ReadNumber(int controlId, double& out);
  // The text as a number typed with the decimal and thousands characters: at most its first
  // 30 characters, blanks and tabs around it, the thousands characters dropped. False for
  // anything else (letters, a second sign, no digits, a number too large for a double).
  static bool ParseNumber(std::string_view text, char decimal, char thousands, double& out);
  void ShowNumber(int controlId, double value);
  char DecimalChar() const { return m_chDecimal; }
  char ThousandsChar() const { return m_chThousands; }
  void SetSeparators(char decimal, char thousands);

  // The multi-line tip of a cell (lines split at line feeds); empty for none.
  void SetCellTip(int grid, int row, int column, std::string text);
  std::string CellTip(int grid, int row, int column) const;

  // The background colour of each history year's row in the year-over-year grid.
  void BuildYearColours();
  const std::map<int, Colour>& YearColours() const { return m_yearColours; }

  // --- View state and queries -----------------------------------------------------------
  void UpdateFocusGrid();
  int FocusGrid() const { return m_nFocusGrid; }
  bool HistoryFocus() const { return m_bHistoryFocus; }
  // The focused grid's first selected range (whole rows: from the first forecast column, or
  // column 1 with the history in the override grid, to the last column), else its current
  // cell. False when no grid has had the focus.
  bool GetSelectedRange(GridRange& out);
  bool IsRowEditable(int grid, int row);
  bool CanOverridePeriod(int period) const;
  bool HasOverrideContent(int row, int column) const;
  // The item's record at the column's period when the cell has override content, else an
  // empty unlocked record.
  OverrideRecord GetPeriodRecord(int row, int column) const;
  bool IsPeriodLocked(int column) const;
  bool IsPeriodFree(int column) const;
  bool IsDisaggregationAvailable() const;
  void SetPendingEdits(bool on);
  void SetAwaitingCommit(bool on);
  bool HasPendingEdits() const { return m_bPendingEdits; }
  // The comment of the store's cell in the comment box: black once saved, red before.
  void ShowCellComment(int grid, int row, int column);
  void SetStoredRecordCount(int count) { m_nStoredRecords = count; }

  // Formula pointing: the formula being built by pointing at cells.
  std::string m_strPointFormula;
  int m_nPointGrid = 0, m_nPointRow = 0, m_nPointCol = 0;
  int m_nPickGrid = 0, m_nPickRow = 0, m_nPickCol = 0;
  bool FormulaEndsWithOperator() const;
  bool FormulaEndsWithFunction() const;

  // The first visible columns, remembered across refreshes, and the scrolled grids kept in
  // line with each other.
  void RememberFirstColumns();
  void RestoreFirstColumns();
  void ForgetFirstColumns(bool overrideGrid, bool yearOverYearGrid);
  int OnGridScrolled();
  int OnGridScrolledYearOverYear(int fromGrid);

  // --- Editing and commit (override_view_commit.cpp) -------------------------------------
  // The document's commit (override_commit.h) shown in the form.
  // Command 1359: the pending edits written into the item, reconciled through the hierarchy
  // and stored in the project database; the report and graphs show the new forecast.
  void OnCommitOverrides();
  // Command 1730: the edits written without the top-down reconciliation (fixed rows with
  // manual overrides).
  void OnRetainOverrides();
  // The commit's body: the retained export with the reconciliation and the refresh after it;
  // false when nothing was written (the edits stay pending).
  bool CommitPendingEdits();
  // Why the Commit button is disabled (its tooltip): an override-row cell that shows ERR, or
  // nothing to commit; empty while it is enabled.
  std::string CommitBlockedReason() const;
  // Writes the pending cells of the active item, all columns in one database transaction;
  // true when there was nothing to write. On failure nothing is written and every edit
  // stays pending.
  bool CommitOverrides();
  // The commit followed by the export of the retained overrides; `fromCommit` when the
  // commit command runs it.
  bool ExportRetainedOverrides(bool fromCommit);
  // Settles the pending edits before the view changes what it shows: asks to commit (or, for
  // fixed rows with manual overrides, to retain) and clears the pending state.
  void ResolvePendingEdits();
  // Asks to commit while edits wait (Yes commits, No reverts to the last commit); true while
  // edits stay uncommitted.
  bool PromptCommit();
  // The store's dirty periods gain every forecast period whose override formula refers to an
  // earlier period of an override row.
  void ScanLaggedPeriods();
  // The item's override records and adjusted forecast as the last commit left them.
  void TakeRevertSnapshot();
  // Where the commit reads the time from, to tell a long commit; tests give a fake clock.
  using CommitClock = std::function<std::chrono::steady_clock::time_point()>;
  void SetCommitClock(CommitClock clock) { m_commitClock = std::move(clock); }
  // A commit that took longer than 30999 ms ends with the asterisk sound.
  static bool IsLongCommit(std::chrono::steady_clock::duration elapsed);
  // --- Initial update, document updates, control enabling, catalogue row grid -----------
  // Prepares the form once, before the first update: grid sizes, the first edit row, the
  // selectors, year colours and the quarter ends.
  void OnInitialUpdate();
  // The document changed. Hints: 0 full refresh, 1 the active item may have changed, 2 a
  // forecast value dragged in a graph (data: period and value), 4 a period range selected
  // in a graph (data: the range), 12 display formats changed; any other only remembers the
  // shown item, units and hierarchy order.
  void OnUpdate(int hint, const CViewData* data);
  // Enables the form's controls for the active item and the focus grid's selection.
  void UpdateEditControls();
  // The history display selector: history, time series history, no history.
  void FillHistoryDisplaySelector();
  // False when the active index designates a helper series.
  bool IsActiveMainItem() const;
  // The document refuses overrides for the active item, or the comparison bar shows.
  bool IsOverrideBlocked() const;
  // The catalogue row grid: every row kind but calculated rows, then the calculated rows.
  void FillCatalogueValueRows();
  void FillCalculatedRows();
  // The periods of the year after which a quarter total follows.
  const std::set<int>& QuarterEnds() const { return m_columns.quarterEnds; }
  const std::string& LastUnits() const { return m_strLastUnits; }
  // The active item's override records as they were when it was shown (the revert copy).
  const std::map<int, OverrideRecord>& RecordSnapshot() const { return m_revertPoint.records; }
  // The grids' notifications: "=" typed while no cell is edited (32792) starts pointing at
  // cells; an in-place edit ended with a changed text (32793) stores the cell. 1 when handled.
  int OnGridFormulaKey();
  int OnGridEndEdit(int row, int column);
  // Whether the planner may type into the cell in place: an editable item, a cell the model
  // does not mark read-only, a period column (no total) that takes overrides, and a row that
  // takes edits (an override row, in the editable range's columns only, or a calculated row of the
  // item's level in the catalogue row grid). The year-over-year and changelog grids take no typing.
  bool CellTakesEdits(int grid, int row, int column);
  // The text an in-place editor of the cell starts with: the stored formula (empty for a
  // cell marked for deletion), or the cell's own text when the store holds no cell.
  std::string CellEditText(int grid, int row, int column);
  // --- Cell edits, quick adjustments and the selection's numbers -----------------------
  // Stores the text as the cell's formula stamped with the user and the time (an empty text
  // marks an uncommented cell for deletion); in row-store mode the item's record of the
  // period follows the cell.
  void SetCellFormulaAndStamp(int grid, int row, int column, int period, const std::string& text, bool saved,
                              bool userEntered);
  // "=" and the number with at most 12 decimals, trailing zeros dropped.
  void SetCellFormulaFromNumber(int grid, int row, int column, int period, double value, bool saved,
                                bool userEntered);
  // Takes the grid cell's text over into the store; true when the store changed.
  bool StoreEditedCell(int grid, int row, int column);
  // The cells of a one-row selection are emptied and marked for deletion (protected rows,
  // read-only cells and the time fence are left alone).
  void DeleteSelectedCells(const GridRange& range);
  // The total of the selection's top row (period columns only; with insideTimeFence only the
  // columns of the time fence).
  double GetSelectionTotal(bool insideTimeFence);
  void ShowSelectionTotal();
  double SelectionTotal() const { return m_dSelectionTotal; }
  // The document's other views are told that override values changed.
  void NotifyValueChanged();
  // Quick adjustments: the percentage (command 1687) or the increment (1478) of the focused
  // grid's selected row written into the row that receives overrides.
  void ApplyQuickAdjustment(bool byPercent);
  void OnPercent();
  void OnIncrement();
  // Command 2061: the total box's amount spread over the selection in proportion; cells of
  // the time fence keep their values.
  void OnSpreadTotal();
  // The selected cells of the selection's top row as the status bar summarises them.
  struct SelectionStatistics {
    int periodColumns = 0, nonEmptyCells = 0, numericCells = 0;
    int fixedCells = 0, currencyCells = 0, percentCells = 0; // by the cells' formats
    double sum = 0.0;
    std::vector<FormulaValue> numbers;
    std::set<std::string> texts; // the distinct non-empty texts
  };
  void CollectSelectionStatistics(SelectionStatistics& out);
  // The status bar's summary of a selection of several columns.
  void ShowSelectionStatistics(const GridRange& range);
  // The status bar shows the formula of one selected cell that takes edits.
  void ShowCellFormulaStatus(int row, int column);
  // The selectors and toggles of the bottom band. The layout selector's entries carry these
  // item data.
  static constexpr int kLayoutTimeSeries = 33792;
  static constexpr int kLayoutYearOverYear = 34475;
  static constexpr int kLayoutYearOverYearColours = 34476;
  void OnSelectTargetRow();
  void OnSelectLayout();
  void OnToggleChangelog();
  void OnToggleTransactions(bool checked);
  bool TransactionsShown() const { return m_bTransactionsShown; }
  // The flags and modes the form's arrangement depends on (the form adds the sizes).
  OverrideFormLayoutInput FormLayoutFlags() const;

  // --- Value fills, override rows and the changelog ------------------------------------
  // The history: in the history columns of the override grid, or one row per year in the
  // year-over-year grid; the number of the last year-over-year row used.
  int FillHistory();
  // The fixed rows of the override grid over the forecast columns (statistical forecast,
  // baseline, inherited overrides, time fence, forecast) with their quarter and year totals.
  void FillOverrideGrid();
  // The forecast row's values in forecast-column order, as the last FillOverrideGrid showed them.
  std::vector<double> m_shownForecast;
  // Rebuilds the item's change history for the forecast periods from the project database;
  // the number of change entries read. A database that cannot be read keeps the history.
  int LoadChangeHistory();
  // The change entries of a period, newest first; empty when none.
  std::vector<OverrideRecord> GetChangeHistory(int period) const;
  // The fixed-row mode's override rows from the project database, with their totals.
  void FillOverrideRows();
  // Forecast cells that no longer agree with the overrides turn blue; with clearStale the
  // override cells of those columns lose their formulas.
  void MarkForecastDifferences(bool clearStale);
  // The forecast row rewritten from the effective overrides (after a commit).
  void RefreshForecastRow();
  // Removes the tip of every data cell of the override grid.
  void ClearOverrideTooltips();
  // Shows and fills, or hides, the changelog grid of the current cell's period.
  void FillChangelog();
  bool m_bChangelogShown = true;
  // --- Cell styles, headers and row visibility -----------------------------------------
  // The style every data cell starts from: empty, the edit control, the view's decimals in the
  // comma (ShowThousands) or fixed format, centred, black on solid white.
  CellStyle GetDefaultCellStyle() const;
  // The style of a value of the row type: its number format and precision, bold and italic,
  // red negatives, its background; currency rows carry their digits and symbol.
  static CellStyle MakeRowValueStyle(const CScriptDoc& doc, const ExtType& type, double value, int fontSize);
  // MakeRowValueStyle at the view's font size; the forecast row of an item waiting for its
  // forecast after a forecast was made shows in blue.
  CellStyle GetRowValueStyle(const ExtType& type, double value) const;
  // The grids' look at each refresh, in this order (the year-over-year grid only in its mode).
  void SetupYearOverYearGrid();
  void SetupOverrideGrid();
  void SetupCatalogueGrid();
  void ApplyReadOnlyRules();
  // The row headers of the three grids (with the column headers) and the target-row selector.
  void SetRowHeaders();
  // The separator row's note, the header column's width and the row visibility, after a fill.
  void FinishOverrideGrid();
  // Row-store mode: the lock prefix and the last change of the override grid's current cell.
  std::string GetCellStatusNote() const;
  void ApplyRowVisibility();
  void FillTargetRowSelector();
  // The override grid row that receives overrides (the target-row selector's choice).
  int FirstEditRow() const { return m_nFirstEditRow; }
  void SetFirstEditRow(int row) { m_nFirstEditRow = row; }
  // Whether the active item takes overrides: history, or an adjusted forecast of a new product,
  // and not dead.
  bool IsItemOverridable() const;

  // --- Cell tips, colours, redraw and recalculation -------------------------------------
  // The multi-line tip of a cell from its parts (source, formula, comment, last update, user,
  // and in row-store mode committed, locked and the distance from the baseline); -1 leaves
  // the committed or locked line out. An empty tip removes the cell's tip.
  void SetCellTooltip(int grid, int row, int column, int period, const std::string& formula,
                      const std::string& comment, const platform::OleDate& date, const std::string& user,
                      const std::string& source, int committed, int locked);
  // A calculated row's cell: the tip from its store cell.
  void RefreshCalcCellTooltip(int grid, int row, int column);
  // Grid 2 the override grid, any other number the catalogue row grid.
  void SetCellTextColour(int row, int column, Colour colour, int grid);
  void SetCellBackColour(int row, int column, Colour colour, int grid);
  void SetRangeBackColour(const GridRange& range, Colour colour);
  // The cell as the store holds it, in its row's value style.
  void RedrawCell(int grid, int row, int column);
  // Recalculates every column of the store and restyles the override and calculated cells.
  void RecalculateCells();
  // Row-store mode: the look of an override cell whose period holds a record.
  void ApplyRecordCellStyle(int row, int column);
  // Applies the number formats again to every cell of the grid (after a precision change).
  void ReformatGrid(int grid, bool withRowTypes);
  // --- Keyboard, formula pointing and the clipboard (override_view_pointing.cpp,
  // override_view_clipboard.cpp) -------------------------------------------------------------
  // The form's keyboard filter: Enter in the comment box stores the comment; on the grids
  // (not the changelog) Enter, the operator keys and Escape build, complete or drop a
  // formula being pointed, Escape always ends there; F2, F9, Delete, Insert and Ctrl+C/X/V
  // run their commands. True when the key was consumed.
  bool FilterKey(const OverrideKey& key);
  // Opens the cell's editor with its formula (grid 0: the focus grid); pointing starts there
  // unless it is in progress. False for a cell that takes no edits.
  bool BeginFormulaEdit(int row, int column, int grid);
  // A click while pointing previews the formula with the clicked cell's reference in red.
  void PickCell(int grid, int row, int column);
  // The reference a formula of the pointed cell uses for the cell; empty for none.
  std::string GetCellReference(int grid, int row, int column);
  // The references of the selected period columns of the top row joined by the separator
  // (multiple), or of the current cell; empty for a grid outside 1 to 4.
  std::string GetSelectionReference(int grid, bool multiple, char separator);
  // The grids' messages: a click, a double-click, F2, an operator typed, F9, Ctrl+wheel.
  int OnGridCellClicked(int row, int column);
  int OnGridCellDoubleClicked(int row, int column);
  int OnGridEditFormula();
  int OnGridOperatorChar(char character);
  int OnGridCalculateFormula();
  int OnGridZoom(int percent);
  // --- Pointing from an open cell editor (override_view_editor_pointing.cpp) -------------
  // Whether a formula is being built by pointing at cells.
  bool IsPointing() const { return !m_strPointFormula.empty(); }
  // Whether the pointed cell shows the pointing text with a picked cell's reference (in red).
  bool PreviewShown();
  // The text the pointed cell's open editor shows while pointing: the preview, else the
  // pointing text.
  std::string PointingEditorText();
  // A left click on (grid, row, column) while the in-place editor of the edited cell shows
  // the text: when the text is being pointed (or ends with an operator, so pointing starts
  // from it) the clicked cell takes the focus and is picked, the text becomes the preview
  // and true comes back (the editor stays open); false when the click ends the edit.
  bool PointFromOpenEditor(int editGrid, int editRow, int editColumn, int grid, int row, int column,
                           std::string& editorText);
  // Copy (2185) and cut (2186) of the focus grid's selection, and their enabling.
  void OnCopy();
  void OnCut();
  bool OnUpdateCopy();
  bool OnUpdateCut();
  // Paste (2187) with formulas, paste value (2327) with the shown values; from the view's own
  // last copy when it applies, else the clipboard's text.
  void OnPaste() { PasteFromClipboard(true); }
  void OnPasteValue() { PasteFromClipboard(false); }
  void PasteFromClipboard(bool withFormulas);
  void PasteCells(const GridRange& source, int sourceGrid, const GridRange& target, bool withFormulas);
  // The selected cells' shown texts as clipboard text (hidden rows and columns left out).
  std::string SelectionClipboardText(int grid);
  // Writes the clipboard text's first row into the grid from the target's first column to the
  // last forecast column, skipping read-only cells; the number of cells written.
  int PasteTextIntoGrid(int grid, const GridRange& target, const std::string& text);
  // Takes the cells of the last paste range over into the store as typed cells, leaving
  // those whose text agrees with what the store shows; the number of cells stored.
  int StorePastedCells();
  // The view's last copy or cut.
  int m_nClipGrid = 0;
  GridRange m_clipRange;
  bool m_bClipFromCut = false;
  bool m_bClipEditable = false;
  GridRange m_lastPasteRange;

  // --- Comments, locks and baseline restore (override_view_comments.cpp) ---------------
  void StoreCellComment(int row, int column);
  // The comment box changed, lost the focus or took Enter: its text goes on the selected
  // cells of the first selected row.
  void OnCommentEdited();
  void OnClearComment();
  bool OnUpdateClearComment();
  // The item's records of the selected override-row periods, made (with the adjusted
  // forecast as formula) where the item holds none.
  void CollectSelectedRecords(std::vector<OverrideRecord>& out);
  void SetSelectionLock(bool lock);
  void OnLock() { SetSelectionLock(true); }
  void OnUnlock() { SetSelectionLock(false); }
  bool OnUpdateLock() const;
  // Locks the selection unless every cell of it is locked, then unlocks it.
  void OnToggleLock();
  void OnRestoreBaseline();
  static bool OnUpdateRestoreBaseline() { return true; }

  // --- Grid selection, delete and the selected periods (override_view_selection.cpp) ----
  // The grids' notifications: the selection changed (32774: comment box, the graph told the
  // selected periods, the total, the controls, the status bar) and the Delete key (32778:
  // pointing ends, the selected cells are deleted). Both answer 1.
  int OnGridSelectionChanged();
  int OnGridDeleteCells();
  // A key went down in a grid (32771, its virtual code; override_view_grid_notifications.cpp): a
  // digit, "+", ",", "-" or "." in an editable cell of a one-column selection marks the
  // edits pending. Answers 1.
  int OnGridKeyDown(int virtualKey);
  // A column of a grid took a new width (32784, the width at 100 %): the grid keeps it, and
  // the catalogue row grid (from the override grid) or, year over year, the override and
  // catalogue row grids' matching columns (from the year-over-year grid) take it. Answers 1.
  int OnGridColumnWidth(int grid, int column, int width);
  // A column was fitted (32780, column c): year over year, the year-over-year grid's column c
  // takes the width of its texts and the override and catalogue row grids' matching columns
  // follow; otherwise the override grid's column c does, and the year-over-year and catalogue
  // row grids' column c follow. Answers 1.
  int OnGridColumnFitted(int column);
  // The changelog grid needs its layout (32785): while it has the focus, its stretch column
  // fills its client width. Answers 1.
  int OnChangelogResize();
  // The row heights must be applied again (32794): unless the year-over-year grid has the
  // focus, the row visibility is applied and the form lays itself out again. Answers 0.
  int OnApplyRowVisibility();
  // The "Formulas" check box (1142): the project's and the settings' formula switch turned.
  void OnToggleFormulas();
  // The colours of the form's controls: in the visual themes 25 and 32 the form's background
  // and its static texts are white (the texts drawn on it transparently); otherwise none, and
  // the form keeps the toolkit's own.
  enum class ControlColourKind { DialogBackground, StaticText, Other };
  std::optional<Colour> OnCtlColor(ControlColourKind kind) const;
  // The graph is told the periods of the selection's first and last period columns, while
  // the override window and graph 1 are visible and the graph has no event window open.
  void NotifySelectedPeriods();

  // --- Row commands, disaggregation and the context menu (override_view_row_commands.cpp,
  // override_view_context_menu.cpp) ----------------------------------------------------------
  // Add (2319), rename (2322), hide (2721) and delete (2323) the focused grid's current row;
  // each rule says why it cannot run.
  CommandUpdate OnUpdateAddRow();
  void OnAddRow();
  CommandUpdate OnUpdateRenameRow();
  void OnRenameRow();
  CommandUpdate OnUpdateHideRow();
  void OnHideRow();
  CommandUpdate OnUpdateDeleteRow();
  void OnDeleteRow();
  // Set as Baseline (2325): the catalogue row grid's current row becomes the active end
  // item's baseline source; the rule checks the row the item takes its baseline from.
  CommandUpdate OnUpdateSetAsBaseline();
  void OnSetAsBaseline();
  // Delete (2714): the focused grid's selected cells.
  void OnDelete();
  // The group's overrides to its descendants at the level of the command (2132 + level) or
  // of the level selector 1377; the descendants' overrides at the selected periods (2121).
  void OnDisaggregateToLevel(int id);
  void OnSelectDisaggregationLevel();
  CommandUpdate OnUpdateDeleteDescendantOverrides() const;
  void OnDeleteDescendantOverrides();
  // Number precision (2378 + decimals): the decimals of the focused grid's current row, or the
  // view's default for the year-over-year grid, a row without a row type and the forecast
  // row's history columns; the columns are fitted again and the other views told. The rule
  // checks the entry that is in force; nothing without a current cell.
  void OnPrecision(int id);
  CommandUpdate OnUpdatePrecision(int id);
  // Format (2317): the pending edits settled first (the sheet does not open while they stay
  // pending), then the override report format sheet with the current row preselected; a
  // cell without a row type plays the asterisk sound and preselects nothing. The layout
  // selector follows afterwards.
  void OnFormatRows();
  CommandUpdate OnUpdateFormatRows();
  // Menu 14 for the focused grid's current cell, adjusted to the mode and the cell.
  MenuModel BuildContextMenu();
  void AdjustContextMenu(MenuModel& menu);
  void AppendPrecisionMenu(MenuModel& menu);
  // A grid took the focus (32776): it is the focus grid, the other grids' selections are
  // cleared (the year-over-year grid and the override grid keep each other's). Answers 1.
  int OnGridFocus(int grid);

 private:
  // The focused grid's current cell; false without one.
  bool FocusCell(int& row, int& column);
  // The row type of the focused grid's current row, copied (a command rebuilds the row map).
  std::optional<ExtType> FocusRowType();
  // Whether the precision of the cell follows the view's default decimals rather than the
  // row type's.
  bool PrecisionFollowsView(int row, int column) const;
  // After a row change: the view filled again and the other views told.
  void FinishRowCommand();
  // --- Cell styles, headers and row visibility -----------------------------------------
  void SetSelectionParameters(GridModel& grid);
  void ShowColumnRange(GridModel& grid, int lastColumn);
  std::string BaselineRowLabel() const;
  // The row the item takes its baseline from: its own, else the project's selected row.
  ExtType BaselineSourceOf(const CItem& item) const;
  int StandardRowHeight() const;
  bool RowMapHasType(int grid, int row) const;
  int m_nFirstEditRow = 2;

  // The column model as the override store reads it.
  class ColumnLookup final : public OverrideColumnLookup {
   public:
    explicit ColumnLookup(const COverrideView& view) : view_(view) {}
    int GetColumnPeriod(std::uint32_t column) const override;
    std::vector<std::pair<std::uint32_t, int>> GetPeriodColumns() const override;
    std::vector<std::pair<std::uint32_t, int>> GetEditableColumns() const override;
    int GetPeriodColumn(int period) const override { return view_.GetPeriodColumn(period); }
    int GetFirstForecastColumn() const override { return view_.GetFirstForecastColumn(); }

   private:
    const COverrideView& view_;
  };

  OverrideColumnInputs ReadColumnInputs() const;
  CItem* ActiveItem() const;
  int ForecastStart() const;
  int LastForecastPeriod() const;
  int RowsTop() const;
  int RowsBottom() const;
  bool YearOverYear() const;
  bool HistoryInOverrideGrid() const;
  void LayoutOverrideGrid();
  void LayoutRowGrid();
  void LayoutYearOverYearGrid();
  void SetColumnHeaders();
  int TestedPeriod(int column) const;
  bool HasLockedEntry(int item, int period) const;

  CScriptDoc* m_pDoc;
  OverrideFormWindow& m_form;
  GridModel m_modelHistory, m_modelOverride, m_modelRows, m_modelChangelog;
  CGridWnd m_gridHistory{m_modelHistory}, m_gridOverride{m_modelOverride}, m_gridRows{m_modelRows},
      m_gridChangelog{m_modelChangelog};
  OverrideColumnMaps m_columns;
  char m_chDecimal = '.';
  char m_chThousands = ',';
  int m_nLastItem = -1;
  int m_nPeriodsPerYear = 12;
  int m_nFocusGrid = 0;
  bool m_bHistoryFocus = false;
  bool m_bPendingEdits = false;
  int m_nStoredRecords = 0;
  int m_nFontSize = 9;
  std::map<int, double> m_historyByPeriod;
  std::map<int, Colour> m_yearColours;
  std::map<std::tuple<int, int, int>, std::string> m_cellTips;
  ColumnLookup m_columnLookup{*this};
  int m_firstColumnOverride = 0, m_firstColumnHistory = 0, m_firstColumnRows = 0;

  // --- Editing and commit (override_view_commit.cpp) -------------------------------------
  // The form around one commit of the document's edits.
  class CommitWindow;
  // The item's records and adjusted forecast as the last commit left them (the records also
  // as the item was shown).
  OverrideRevertPoint m_revertPoint;
  CommitClock m_commitClock;
  // --- Initial update, document updates, control enabling, catalogue row grid -----------
  std::string CurrentUnitsName() const;
  bool KeepsStoreOnUpdate() const;
  void RememberShownState();
  void UpdateFullRefresh();
  void FillLevelSelector();
  bool CanEditActiveItem() const;
  bool IsRowAcceptingOverrides(const GridRange& selection) const;
  bool AreColumnsEditable(const GridRange& selection) const;
  std::string m_strLastUnits;
  std::string m_strLastHierarchyOrder;
  int m_nOverrideRows = 0;
  // The store's unsaved cells (pending edits) taken over a refresh and put back after it.
  void TakeUnsavedCells();
  void PutBackUnsavedCells();
  void FinishRefresh();
  std::map<std::pair<std::uint32_t, OverrideEditStore::CellKey>, OverrideEditStore::OverrideCell>
      m_unsavedCells;
  // --- Cell edits, quick adjustments and the selection's numbers -----------------------
  // Edits of the forecast row, rows below it, header cells, locked periods (row-store mode)
  // and periods that take no override are refused.
  bool IsCellRefused(int grid, int row, int column) const;
  // Whether the focused grid's row lets its cells be deleted.
  bool CanDeleteInRow(int grid, int row) const;
  double m_dSelectionTotal = 0.0;
  bool m_bAdjusting = false; // while a quick adjustment writes its cells
  bool m_bTransactionsShown = false;
  bool ReadAdjustmentAmount(bool byPercent, double& amount);
  // The catalogue row grid has the focus and the row is a converted row.
  bool IsConvertedSourceRow(int row) const;
  // A value spread over a converted row, in the item's own units; -9999 when it has none.
  double ToSourceUnits(const GridRange& selection, int column, double value) const;
  // --- Keyboard, formula pointing and the clipboard ----------------------------------
  // The pointed cell's grid window: the override grid for grid 2, else the catalogue rows.
  GridModel& PointedGrid();
  void MakePointedCellCurrent();
  // Stores the pointing text as the pointed cell's formula and opens its editor again.
  void StorePointedFormula(const std::string& text, bool userEntered);
  bool CompletePointing();
  bool AppendPointingOperator(char character);
  void EndPointing();
  // The period distance from the pointed cell's column to the column.
  int PeriodDistance(int column) const;
  bool CutKeepsEditable(int grid, const GridRange& range);
  // The warning beep of a refused paste.
  void Beep();
  // The text the view's last copy or cut put on the clipboard: its own cells apply to a paste
  // only while the clipboard still holds it.
  std::string m_clipText;
  // --- Comments, locks and baseline restore --------------------------------------------
  int OverrideRow() const;
  // The item's adjusted forecast at the period in its current units (0 outside the series,
  // -9999 without a units factor), as a record made for a lock or a restore carries it.
  double AdjustedForecastAt(int period) const;
  // --- Value fills, override rows and the changelog ------------------------------------
  // Whether a read of the project database failed. A database that went away (connected, or
  // read before) is reported once, not at every refresh; a project without one says nothing.
  bool ReportDatabaseFailure(bool failed);
  void FillHistoryColumns();
  int FillYearOverYearGrid();
  // The override rows' quarter and year totals from the store's cells.
  void FillOverrideRowTotals();
  std::map<int, std::vector<OverrideRecord>> m_changeHistory;
  bool m_bDatabaseFailed = false;
  bool m_bDatabaseRead = false; // a read has succeeded: the view has a database to lose
  // The override rows read last, of that item: shown again while the database cannot be read.
  std::vector<OverrideRecord> m_lastStoredRows;
  int m_nLastStoredRowsItem = -1;
};

} // namespace vantrel::ui
