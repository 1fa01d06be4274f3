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
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/settings/colour.h"
#include "app/document/document/override_map.h"
#include "app/ui/grid/grid_model.h"
#include "app/ui/grid/grid_wnd.h"
#include "app/ui/override/override_columns.h"
#include "app/ui/override/override_form.h"

namespace vantrel {
class CScriptDoc;
class CItem;
struct ExtType;
struct CViewSlot;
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
  // Command 1359: the pending edits written into the item, reconciled through the hierarchy
  // and stored in the project database; the report and graphs show the new forecast.
  void OnCommitOverrides();
  // Command 1730: the edits written without the top-down reconciliation (fixed rows with
  // manual overrides).
  void OnRetainOverrides();
  // The commit's body: the retained export with the reconciliation and the refresh after it;
  // false when nothing was written (the edits stay pending).
  bool CommitPendingEdits();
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
  // A commit that took longer than 30.999 seconds ends with the asterisk sound.
  static bool IsLongCommit(std::chrono::steady_clock::duration elapsed);

 private:
  // The column model as the override store reads it.
  class ColumnLookup final : public OverrideColumnLookup {
   public:
    explicit ColumnLookup(const COverrideView& view) : view_(view) {}
    int GetColumnPeriod(std::uint32_t column) const override;
    std::vector<std::pair<std::uint32_t, int>> GetPeriodColumns() const override;
    std::vector<std::pair<std::uint32_t, int>> GetEditableColumns() const override;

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
  bool IsCommittableItem(const CItem& item) const;
  bool CommitOverrideRecords(CItem& item);
  bool CommitFixedRows(CItem& item);
  void RevertToLastCommit();
  std::map<int, OverrideRecord> m_revertRecords;
  std::vector<double> m_revertForecast; // series 4 from the first forecast period on
  int m_revertItem = -1;
  CommitClock m_commitClock;
};

} // namespace vantrel::ui
