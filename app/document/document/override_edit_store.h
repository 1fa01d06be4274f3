// The override editor's edit store: the planner's edits of the active item waiting for their
// commit, with the cells of the override editor's grids they are made in and refer to, keyed
// by (grid, row, column), each with its formula, comment, author, time stamp, last computed
// display text and state flags. It evaluates the override rows' formulas of a column
// in dependency order (one override row may refer to another), the calculated catalogue
// rows' formulas, turns a cell into an OverrideRecord for the item and the project database,
// and keeps the small sets the commit and export commands read.
//
// Grids: 2 the override grid (row 1 statistical forecast, 2 baseline, 3 inherited overrides,
// rows 4 .. OverrideRows + 3 the numbered override rows, or the single row 5 with
// OverrideMode83), 3 the catalogue row grid, any other grid one further map.
//
// Each CScriptDoc owns one store (in its override editing part, `OverrideEditing().Edits()`)
// constructed with a back pointer to
// the document. The store is never written to a file: the override view fills it from the
// item's override rows, and the document's override commit (imports/overrides/
// override_commit.h) writes its changed cells back. The override view
// owns the override grid's column maps and lends them through OverrideColumnLookup; without
// one every column has period 0 and no column is editable.
//
// Threads: the user-interface thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/overrides/override_record.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/definitions/row_type.h"
#include "platform/time/ole_date.h"

namespace vantrel {

class CScriptDoc;

// The override grid's columns as the override view lays them out.
class OverrideColumnLookup {
 public:
  virtual ~OverrideColumnLookup() = default;
  // The absolute period of a grid column; 0 for a column that is no period column (a quarter
  // or year total, the label column).
  virtual int GetColumnPeriod(std::uint32_t column) const = 0;
  // Every period column with its period, in column order.
  virtual std::vector<std::pair<std::uint32_t, int>> GetPeriodColumns() const = 0;
  // Every editable period column with its period, in column order.
  virtual std::vector<std::pair<std::uint32_t, int>> GetEditableColumns() const = 0;
  // The column of an absolute period (where it would go when the grid does not show it).
  virtual int GetPeriodColumn(int period) const = 0;
  // The column of the first forecast period.
  virtual int GetFirstForecastColumn() const = 0;
};

class OverrideEditStore {
 public:
  // One cell of the override view. (Not the item's per-period override entry of the same
  // short name in item_records.h, hence nested.)
  struct OverrideCell {
    double value = kMissingValue; // carried for the view; the store never changes it
    bool userEntered = false;     // typed, pasted, dragged or loaded, not filled by the program
    std::string formula;          // starts with "=", upper case
    std::string comment;
    platform::OleDate stamp; // last change of formula, lock or comment (UTC)
    std::string user;        // the last editor, set by the view
    bool touched = false;    // set by the view when it edits a comment or a lock
    bool saved = true;       // the contents are in the project database
    std::string display;     // result of the last evaluation, formatted
    bool error = false;      // the evaluation failed: the cell shows "ERR"
    bool deletePending = false;
    bool blank = false; // the result is missing: shows nothing, counts as 0
    bool locked = true;

    OverrideCell();
    // deletePending: empty; error: "ERR"; blank: empty; otherwise display.
    std::string DisplayedText() const;
  };

  // A row formulas can name: the override rows (name "OVRn") and the calculated catalogue rows.
  struct RowVariable {
    std::string scratch; // text used to build lagged names
    std::uint32_t row = 0;
    std::string label;
    std::string reference;          // "{LABEL}"
    std::string name;               // the OVR name; empty for catalogue rows
    std::optional<ExtType> rowType; // the project's settings record of a catalogue row
  };

  using CellKey = std::pair<std::uint32_t, std::uint32_t>; // (row, column)
  using CellMap = std::map<CellKey, OverrideCell>;

  explicit OverrideEditStore(CScriptDoc& owner);
  OverrideEditStore(const OverrideEditStore&) = delete;
  OverrideEditStore& operator=(const OverrideEditStore&) = delete;

  // The view's column maps; null detaches them (the view does so when it closes).
  void SetColumnLookup(const OverrideColumnLookup* lookup) { columns_ = lookup; }
  // The period of a column of the override grid; 0 without column maps.
  int GetColumnPeriod(std::uint32_t column) const;
  // The period columns and the editable columns with their periods; empty without column maps.
  std::vector<std::pair<std::uint32_t, int>> GetPeriodColumns() const;
  std::vector<std::pair<std::uint32_t, int>> GetEditableColumns() const;
  // The column of a period and the first forecast column; 0 without column maps.
  int GetPeriodColumn(int period) const;
  int GetFirstForecastColumn() const;

  // --- Cells ---------------------------------------------------------------------------------
  CellMap& GetCellMap(std::uint32_t grid);
  const CellMap& GetCellMap(std::uint32_t grid) const;
  OverrideCell* FindCell(std::uint32_t grid, std::uint32_t row, std::uint32_t column);
  const OverrideCell* FindCell(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  // The cell, or one shared read-only default cell.
  const OverrideCell& GetCellOrDefault(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  // Created when absent, locked unless OverrideMode83.
  OverrideCell& GetOrCreateCell(std::uint32_t grid, std::uint32_t row, std::uint32_t column);
  bool HasCell(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  static bool ContainsCell(const CellMap& cells, std::uint32_t row, std::uint32_t column);

  // "Live": the cell exists and is not delete pending.
  bool IsCellLive(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  bool IsDeletePending(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  // Live, and error set or the displayed text reads as the integer -9999.
  bool IsCellNA(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  // Live, and displayed text empty or blank set.
  bool IsCellBlank(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  // Live with a non-empty formula and no error.
  bool HasLiveFormula(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  // Grids 2 and 3: the cell exists and is not saved; false for other grids.
  bool IsCellUnsaved(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  static bool HasUnsavedCells(const CellMap& cells);
  // Grid 2: cells of override rows with error set and not delete pending; 0 for other grids.
  int CountErrorCells(std::uint32_t grid) const;
  // Whether an override row holds a cell in the column (delete-pending ones count); false
  // with OverrideMode83.
  bool HasOverrideInColumn(std::uint32_t column) const;

  // The formula without line feeds, returns and tabs; empty when absent.
  std::string GetCellFormula(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  // The displayed text; empty when absent.
  static std::string GetCellText(const CellMap& cells, std::uint32_t row, std::uint32_t column);
  // The displayed text read as a number; -9999 when absent, delete pending or NA.
  double GetCellValue(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  // The value a formula referring to the cell receives.
  FormulaValue GetCellValueRecord(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;

  // Stores "=" + text upper-cased ("12" -> "=12", "=ovr1*2" -> "=OVR1*2") and evaluates the
  // cell; false (nothing stored) for an empty text or "=". An unsaved edit marks the period
  // dirty.
  bool SetCellFormula(std::uint32_t grid, std::uint32_t row, std::uint32_t column, int period,
                      std::string_view text, bool locked, bool saved, bool userEntered);
  // "=" + the number with up to 12 decimals, trailing zeros dropped.
  bool SetCellNumber(std::uint32_t grid, std::uint32_t row, std::uint32_t column, int period, double number,
                     bool locked, bool saved, bool userEntered);
  // Empties the formula (removing a cell without comment); whether the cell existed.
  bool ClearCellFormula(std::uint32_t grid, std::uint32_t row, std::uint32_t column);
  void SetDeletePending(std::uint32_t grid, std::uint32_t row, std::uint32_t column, bool pending);
  void SetCellComment(std::uint32_t grid, std::uint32_t row, std::uint32_t column, const std::string& comment,
                      bool saved);
  bool HasComment(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  std::string GetComment(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  bool IsCommentSaved(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const;
  void MarkCommentSaved(std::uint32_t grid, std::uint32_t row, std::uint32_t column);
  bool MarkCatalogueCellSaved(std::uint32_t row, std::uint32_t column);
  void MarkCatalogueCellError(std::uint32_t row, std::uint32_t column);

  // --- Evaluation (override_edit_store_formulas.cpp) ------------------------------------------------
  // Evaluates the cell's formula; true when its displayed text changed.
  bool RecalcCell(std::uint32_t grid, std::uint32_t row, std::uint32_t column, int period);
  // The value of a formula text as the cell (grid, row, column) would compute it.
  FormulaValue EvaluateCellFormula(std::uint32_t grid, std::uint32_t row, std::uint32_t column, int period,
                                   const std::string& text);
  // Every override row's cell of the column, in dependency order; a row on a cycle of
  // references shows "ERR". Always true.
  bool RecalcOverrideColumn(std::uint32_t column, int period);
  // Every calculated catalogue row's cell of the column. Always true.
  bool RecalcCatalogueColumn(std::uint32_t column, int period);
  // The override the column gives: the highest filled override row (adjustment false), or
  // baseline + inherited overrides + every adjustment row (true); -9999 when none.
  double GetEffectiveOverride(std::uint32_t column, bool adjustment) const;
  // The name formulas use for a row: "STAT", "BASE", the OVR name, or "{label}".
  std::string GetRowReference(std::uint32_t grid, std::uint32_t row) const;
  // The cell (2, row, column) as a record of the active item.
  OverrideRecord& BuildOverrideRecord(OverrideRecord& record, std::uint32_t row, std::uint32_t column) const;

  // --- Bounds, cleared cells, whole-map edits ------------------------------------------------
  // Bounds of the keys of the override grid's cells; the largest row is capped at 100.
  void UpdateBounds();
  void MarkCleared(std::uint32_t row, std::uint32_t column);
  void UnmarkCleared(std::uint32_t row, std::uint32_t column);
  bool IsCleared(std::uint32_t row, std::uint32_t column) const;
  // Empties the three cell maps and the cleared cells (not the bounds, the current override
  // row or the dirty periods).
  void Clear();
  // A cell of the override grid or the catalogue row grid is not in the project database.
  bool HasUnsavedEdits() const { return HasUnsavedCells(overrideCells_) || HasUnsavedCells(catalogueCells_); }
  // Every cell of the override grid and the catalogue row grid counts as saved.
  void MarkAllSaved();
  // Rows from `row` up move up by one / the row's cells are dropped and higher rows move down.
  static void InsertRowKind(CellMap& cells, std::uint32_t row);
  static void RemoveRowKind(CellMap& cells, std::uint32_t row);

  // --- Row names -----------------------------------------------------------------------------
  // Rebuilds the document's override and calculated row variable tables from its row map.
  static void RebuildRowVariables(CScriptDoc& document);
  // "OVR" + the override index of the override grid row (1 with OverrideMode83).
  static std::string GetOverrideVariableName(const CScriptDoc& document, std::uint32_t row);
  // n when the text is the prefix (any case) followed by digits ending at "[" or the end;
  // -9999 otherwise.
  static int ParseIndexedName(std::string_view prefix, std::string_view text);

  // Rebuilt by RebuildRowVariables. Kept per document so two open projects never share them.
  const std::vector<RowVariable>& OverrideRowVariables() const { return overrideRowVariables_; }
  const std::vector<RowVariable>& CalcRowVariables() const { return calcRowVariables_; }

  // --- State the view and the commit read ----------------------------------------------------
  // The override row graph drags go to; the view sets it to its first edit row.
  int CurrentOverrideRow() const { return currentOverrideRow_; }
  void SetCurrentOverrideRow(int row) { currentOverrideRow_ = row; }
  // The periods with edits since the last commit: an unsaved formula, a cleared or
  // delete-pending cell, a lagged reference to one. A commit forgets them; Clear keeps them.
  bool IsPeriodDirty(int period) const { return dirtyPeriods_.contains(period); }
  void MarkPeriodDirty(int period) { dirtyPeriods_.insert(period); }
  void ForgetDirtyPeriods() { dirtyPeriods_.clear(); }

 private:
  CScriptDoc* document_;
  const OverrideColumnLookup* columns_ = nullptr;
  CellMap overrideCells_;  // grid 2
  CellMap catalogueCells_; // grid 3
  CellMap otherCells_;     // every other grid
  std::set<CellKey> clearedCells_;
  int currentOverrideRow_ = 4;
  std::uint32_t minRow_ = 9999, maxRow_ = 0, minColumn_ = 9999, maxColumn_ = 0;
  std::set<int> dirtyPeriods_;
  std::vector<RowVariable> overrideRowVariables_;
  std::vector<RowVariable> calcRowVariables_;
};

} // namespace vantrel
