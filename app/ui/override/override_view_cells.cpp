// The cell services every fill, edit and command of the override view ends with: the
// multi-line tip of a cell, the colour setters, the redraw of one cell from the override
// store, the recalculation of the whole store with the restyling of the override and
// calculated cells, and the reformatting of a grid after a precision change.
#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/reports/number_formatting.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_store_key.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/collab_string_ids.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

using platform::GetResourceString;

namespace {

// Missing values are recognised by exact comparison with this number, so it has to stay equal to
// what the store and the series return for them.
constexpr double kMissing = -9999.0;
constexpr int kFormatCurrency = 2;

void AddLine(std::string& text, const std::string& line) {
  // The break goes in front of each line but the first, so a tip never ends in an empty line.
  if (!text.empty()) text += "\r\n";
  text += line;
}

std::string Labelled(int id, const std::string& value) { return GetResourceString(id) + ": " + value; }

// A value the store could not give: "ERR" for a failed or missing result.
bool IsNotApplicable(const OverrideEditStore& store, int grid, int row, int column) {
  // The two tests cover a result flagged as failed and one that came back as the missing value.
  // RedrawCell shows "ERR" for both.
  return store.IsCellNA(StoreKey(grid), StoreKey(row), StoreKey(column)) ||
         store.GetCellValue(StoreKey(grid), StoreKey(row), StoreKey(column)) == kMissing;
}

} // namespace

// --- Cell tips ------------------------------------------------------------------------------

void COverrideView::SetCellTooltip(int grid, int row, int column, int period, const std::string& formula,
                                   const std::string& comment, const platform::OleDate& date,
                                   const std::string& user, const std::string& source, int committed,
                                   int locked) {
  // Empty arguments add no line, so callers pass only what they know. The lines appear in the
  // order in which they are added here.
  if (grid < 1 || grid > 4) return;
  std::string text;
  if (!source.empty()) AddLine(text, Labelled(platform::kIdsHeadingSource, source));
  if (!formula.empty()) AddLine(text, formula);
  if (!comment.empty()) AddLine(text, comment);
  if (date.IsValid())
    AddLine(text,
            Labelled(platform::kIdsWordLastUpdate, app::FormatDateTimeLocale(app::OleDateUtcToLocal(date))));
  if (!user.empty()) AddLine(text, Labelled(platform::kIdsWordUser, user));
  // The state of the record is described in row-store mode only. A negative committed or locked
  // argument means that the caller does not know it, and its line is left out.
  if (m_pDoc->Options().OverrideMode83 != 0) {
    if (committed >= 0)
      AddLine(text, GetResourceString(committed != 0 ? platform::kIdsWordCommitted
                                                     : platform::kIdsWordNotCommitted));
    if (locked >= 0)
      AddLine(text, GetResourceString(locked != 0 ? platform::kIdsWordLocked : platform::kIdsWordUnlocked));
    const CItem* item = ActiveItem();
    if (grid == kGridOverride && item != nullptr && item->HasCompleteCalendar()) {
      // For an inactive item with SkipDeadSKUs on, the span from its origin to its last period
      // decides; for other items, whether the period has a baseline value.
      const bool dead = m_pDoc->Options().SkipDeadSKUs != 0 && item->bInactive;
      const bool inside = dead ? period >= item->GetOrigin() && period <= item->GetLastPeriod(false)
                               : item->HasSeriesValue(kSeriesBaseline, period);
      double shown = 0;
      if (inside && CGridWnd(Grid(grid)).GetCellDouble(row, column, shown)) {
        const double v = item->GetSeriesValue(kSeriesBaseline, period, true);
        // A missing baseline gives a difference of 0 and therefore no line. A shown value of 120
        // over a baseline of 100 adds a line ending in "+ 20", and 90 one ending in "- 10".
        const double d = v == kMissing ? 0.0 : shown - v;
        if (v != kMissing && d != 0.0) {
          const int decimals = GetViewSettings().decimals;
          const std::string line = GetResourceString(platform::kIdsRowBaseline) +
                                   (d >= 0.000001 ? " + " + FormatValue(*m_pDoc, d, decimals)
                                                  : " - " + FormatValue(*m_pDoc, -d, decimals));
          AddLine(text, line);
        }
      }
    }
  }
  SetCellTip(grid, row, column, text);
}

void COverrideView::RefreshCalcCellTooltip(int grid, int row, int column) {
  const ExtType* type = FindRowType(*m_pDoc, grid, row);
  // Kind 4 is a calculated row; other rows keep the tip they have.
  if (type == nullptr || type->kind != 4) return;
  const OverrideEditStore::OverrideCell& cell =
      m_pDoc->OverrideEditing().Edits().GetCellOrDefault(StoreKey(grid), StoreKey(row), StoreKey(column));
  // Such a cell has no source text, and -1 suppresses the line about its lock.
  SetCellTooltip(grid, row, column, GetColumnPeriod(column), cell.formula, cell.comment, cell.stamp,
                 cell.user, "", cell.saved ? 1 : 0, -1);
}

// --- Colours --------------------------------------------------------------------------------

void COverrideView::SetCellTextColour(int row, int column, Colour colour, int grid) {
  // Any grid other than the override grid is taken as the catalogue grid. The current colours are
  // read first because SetCellColors replaces both, and the background has to survive.
  CGridWnd& window = grid == kGridOverride ? m_gridOverride : m_gridRows;
  Colour text = 0;
  Colour back = 0;
  window.GetCellColors(row, column, text, back);
  window.SetCellColors(row, column, colour, back);
}

void COverrideView::SetCellBackColour(int row, int column, Colour colour, int grid) {
  CGridWnd& window = grid == kGridOverride ? m_gridOverride : m_gridRows;
  Colour text = 0;
  Colour back = 0;
  window.GetCellColors(row, column, text, back);
  window.SetCellColors(row, column, text, colour);
}

// Bottom and right belong to the range, and the cells are always those of the override grid.
void COverrideView::SetRangeBackColour(const GridRange& range, Colour colour) {
  for (int row = range.top; row <= range.bottom; ++row)
    for (int column = range.left; column <= range.right; ++column)
      SetCellBackColour(row, column, colour, kGridOverride);
}

// --- Redraw and recalculation ---------------------------------------------------------------

void COverrideView::RedrawCell(int grid, int row, int column) {
  // Brings one cell in line with the store without calculating anything, so it shows the value as
  // of the last calculation. A row without a type is left untouched.
  GridModel& model = Grid(grid);
  const GridModel::LockReleased unlocked(model);
  const ExtType* type = FindRowType(*m_pDoc, grid, row);
  if (type == nullptr) return;
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const bool exists = store.HasCell(StoreKey(grid), StoreKey(row), StoreKey(column));
  const bool deleted = exists && store.IsDeletePending(StoreKey(grid), StoreKey(row), StoreKey(column));
  // The value is examined only for a cell that exists and is not about to be deleted; the other
  // two cases are drawn empty.
  const bool notApplicable = exists && !deleted && IsNotApplicable(store, grid, row, column);
  if (!exists || deleted || notApplicable) {
    // The style has to come before any colour is set, since applying it afterwards could replace
    // the red.
    model.ApplyStyle({row, column, row, column}, GetRowValueStyle(*type, kMissing));
    model.SetValue(row, column, notApplicable ? std::string("ERR") : std::string());
    // A typed formula that cannot be evaluated shows its ERR as an unsaved edit: in red.
    if (notApplicable && store.IsCellUnsaved(StoreKey(grid), StoreKey(row), StoreKey(column)))
      SetCellTextColour(row, column, override_colours::kUnsavedRed, grid);
    return;
  }
  // A formula with a blank result is not the same as 0: the cell is cleared so that no zero
  // appears.
  if (store.IsCellBlank(StoreKey(grid), StoreKey(row), StoreKey(column))) {
    model.ApplyStyle({row, column, row, column}, GetRowValueStyle(*type, kMissing));
    model.ClearValue(row, column);
    return;
  }
  const double value = store.GetCellValue(StoreKey(grid), StoreKey(row), StoreKey(column));
  model.ApplyStyle({row, column, row, column}, GetRowValueStyle(*type, value));
  model.SetNumber(row, column, value);
  // Negative numbers share the red of unsaved edits, but only in typed rows that ask for it.
  if (type->kind != 0 && type->RedNegative && value < 0)
    SetCellTextColour(row, column, override_colours::kUnsavedRed, grid);
}

// Adds what the record knows to a cell that already has its row style: bold for a formula,
// read-only for a lock and a mark for a comment. Outside row-store mode it does nothing.
void COverrideView::ApplyRecordCellStyle(int row, int column) {
  if (m_pDoc->Options().OverrideMode83 == 0 || !HasOverrideContent(row, column)) return;
  const OverrideRecord record = GetPeriodRecord(row, column);
  GridModel& grid = m_modelOverride;
  const GridModel::LockReleased unlocked(grid);
  const bool formula = !record.strText1.empty();
  CellStyle style;
  style.weight = formula ? 700 : 400;
  if (record.bLock) style.readOnly = true;
  if (!record.strComment.empty()) style.control = CellControl::CommentMark;
  grid.ApplyStyle({row, column, row, column}, style);
  // Without a formula the number goes away again, so this has to run after SetNumber, as it does
  // in RecalculateCells.
  if (!formula) grid.ClearValue(row, column);
}

// Recalculates every period column and then redraws the calculated catalogue rows and the override
// rows from the results. Edits to the store show their effect on dependent cells only after this
// has run.
void COverrideView::RecalculateCells() {
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  store.UpdateBounds();
  for (const auto& [column, period] : m_columns.forecastColumns)
    if (period >= 0) store.RecalcOverrideColumn(StoreKey(column), period);
  // The order matters: override columns, then the helper variables, then the catalogue columns, so
  // that each step finds the results of the one before.
  m_pDoc->MainHierarchy().BuildHelperVariables();
  for (const auto& [column, period] : m_columns.columnPeriods)
    if (period >= 0) store.RecalcCatalogueColumn(StoreKey(column), period);

  const bool rowStore = m_pDoc->Options().OverrideMode83 != 0;
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  // Row-store mode has a single override row, 5. Otherwise the rows run from 4 to n + 3: with n =
  // 2 these are rows 4 and 5, and with n = 0 the loop does not run at all.
  const int top = rowStore ? 5 : 4;
  const int bottom = rowStore ? 5 : n + 3;
  const CItem* item = ActiveItem();
  const bool clearedForecast = m_pDoc->GetProjectState() > 2 && item != nullptr && item->bForecastPending;
  const std::string forecastName = GetResourceString(platform::kIdsRowFinalForecast);
  {
    const GridModel::LockReleased unlockedOverride(m_modelOverride);
    const GridModel::LockReleased unlockedRows(m_modelRows);
    for (const auto& [c, period] : m_columns.forecastColumns) {
      // Columns with period 0 are recalculated above but not drawn here.
      if (period == 0) continue;
      // Calculated catalogue rows.
      for (int i = 1; i <= m_modelRows.RowCount(); ++i) {
        const ExtType* type = FindRowType(*m_pDoc, kGridRows, i);
        if (type == nullptr || type->kind != 4 || !store.HasCell(kGridRows, StoreKey(i), StoreKey(c)))
          continue;
        // Without a live formula or with a blank result there is no number to format, so the
        // stored text is shown in the default style.
        if (!store.HasLiveFormula(kGridRows, StoreKey(i), StoreKey(c)) ||
            store.IsCellBlank(kGridRows, StoreKey(i), StoreKey(c))) {
          m_modelRows.ApplyStyle({i, c, i, c}, GetDefaultCellStyle());
          m_modelRows.SetValue(
              i, c, OverrideEditStore::GetCellText(store.GetCellMap(kGridRows), StoreKey(i), StoreKey(c)));
          continue;
        }
        double value = store.GetCellValue(kGridRows, StoreKey(i), StoreKey(c));
        // Currency amounts are cut to four decimals more than the row displays: a precision of 2
        // rounds to 6. This removes calculation noise without touching the digits shown.
        if (type->Format == kFormatCurrency) value = RoundToDecimals(value, type->Precision + 4);
        m_modelRows.ApplyStyle({i, c, i, c}, GetRowValueStyle(*type, value));
        m_modelRows.SetNumber(i, c, value);
        if (store.IsCellUnsaved(kGridRows, StoreKey(i), StoreKey(c)))
          SetCellTextColour(i, c, override_colours::kUnsavedRed, kGridRows);
      }
      // Override rows.
      for (int r = top; r <= bottom; ++r) {
        const ExtType* type = FindRowType(*m_pDoc, kGridOverride, r);
        if (type == nullptr) continue;
        // A position that was never edited gets an empty cell in the store here; the next test
        // then merely clears it on the grid.
        OverrideEditStore::OverrideCell& cell =
            store.GetOrCreateCell(kGridOverride, StoreKey(r), StoreKey(c));
        if (cell.formula.empty() && !cell.deletePending) {
          // The states are tested from the least content to the most. Deletion and error come
          // before blank and value because a cell in either state has no number worth showing.
          m_modelOverride.ClearValue(r, c);
        } else if (cell.deletePending || cell.error) {
          m_modelOverride.ApplyStyle({r, c, r, c}, GetRowValueStyle(*type, kMissing));
          m_modelOverride.SetValue(r, c, cell.DisplayedText());
          if (cell.error && !cell.saved)
            SetCellTextColour(r, c, override_colours::kUnsavedRed, kGridOverride);
        } else if (cell.blank) {
          m_modelOverride.ApplyStyle({r, c, r, c}, GetRowValueStyle(*type, kMissing));
          m_modelOverride.ClearValue(r, c);
        } else {
          const double value = store.GetCellValue(kGridOverride, StoreKey(r), StoreKey(c));
          CellStyle style = GetRowValueStyle(*type, value);
          // The row is recognised by its displayed name, so both sides have to come from the same
          // string resource.
          if (clearedForecast && type->kind == 9 && type->name == forecastName)
            style.textColour = override_colours::kRecordBlue;
          // In row-store mode the comment mark comes from the record, through ApplyRecordCellStyle
          // below.
          if (!rowStore && !cell.comment.empty()) style.control = CellControl::CommentMark;
          m_modelOverride.ApplyStyle({r, c, r, c}, style);
          m_modelOverride.SetNumber(r, c, value);
          if (rowStore) ApplyRecordCellStyle(r, c);
          // Comes last in this branch, so that the red of an unsaved edit wins over the colour the
          // row style or the pending forecast has set.
          if (!cell.saved) SetCellTextColour(r, c, override_colours::kUnsavedRed, kGridOverride);
        }
        // The fence's background is laid over whatever style the branches above applied. A
        // commented cell keeps its own background.
        if (HasTimeFence() && GetTimeFenceRange().Contains(r, c) && cell.comment.empty())
          SetCellBackColour(r, c, override_colours::kTimeFenceCellBack, kGridOverride);
      }
    }
  }
  // Set explicitly once both guards have gone out of scope, so the override grid ends up locked
  // whatever its state was before the call.
  m_modelOverride.SetReadOnlyLock(true);
}

// Changes only how cells look; their values stay as they are. With row types each row follows its
// own format, and without them every cell gets the view's decimals.
void COverrideView::ReformatGrid(int grid, bool withRowTypes) {
  GridModel& model = Grid(grid);
  const GridModel::LockReleased unlocked(model);
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const CellNumberFormat plain =
      m_pDoc->Options().ShowThousands != 0 ? CellNumberFormat::Comma : CellNumberFormat::Fixed;
  for (int i = 1; i <= model.RowCount(); ++i) {
    const ExtType* type = withRowTypes ? FindRowType(*m_pDoc, grid, i) : nullptr;
    for (int j = 1; j <= model.ColumnCount(); ++j) {
      // Untyped rows and rows of kind 0 have no format of their own, so they follow the thousands
      // option and the view's decimals.
      if (type == nullptr || type->kind == 0) {
        CellStyle style;
        style.format = plain;
        style.decimals = GetViewSettings().decimals;
        model.ApplyStyle({i, j, i, j}, style);
      } else if (model.IsNumeric(i, j) && model.ValueText(i, j) != "NA") {
        // The rounded number serves only to choose the style and is not written back to the cell.
        double value = model.Number(i, j);
        if (type->Format == kFormatCurrency) value = RoundToDecimals(value, type->Precision + 4);
        model.ApplyStyle({i, j, i, j}, GetRowValueStyle(*type, value));
      }
      // The override grid's cell at the same place carries the unsaved colour.
      if (withRowTypes && store.IsCellUnsaved(StoreKey(grid), StoreKey(i), StoreKey(j)))
        SetCellTextColour(i, j, override_colours::kUnsavedRed, kGridOverride);
    }
  }
}

} // namespace vantrel::ui
