// The fixed-row mode's override rows of the override view filled from the project database
// with their totals, the forecast cells marked where they no longer agree with the
// overrides, the forecast row rewritten after a commit, and the stale cell tips removed.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/rgb_colour.h"
#include "app/document/document/document_services.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_view.h"

namespace vantrel::ui {

namespace {

// The style's attributes over the cell's own, as the grid kit's override mode writes a
// style: what the grid's set-up gave the cell (read-only, its control) stays unless the
// style says otherwise.
void ApplyCellStyle(GridModel& grid, int row, int column, const CellStyle& style) {
  grid.ApplyStyle({row, column, row, column}, style);
}

constexpr double kMarkThreshold = 0.0001;
constexpr int kSoftDeletePending = 4;
constexpr int kBaselineRestored = 5;

std::uint32_t U(int value) { return static_cast<std::uint32_t>(std::max(value, 0)); }

Colour Darker(Colour colour, int amount) {
  RgbColour rgb = RgbColour::FromPacked(colour);
  return rgb.Lighten(static_cast<std::int16_t>(-amount));
}

// The number a displayed text reads as; an empty or non-numeric text counts 0.
double TextNumber(const std::string& text) {
  if (text.empty()) return 0.0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return end == text.c_str() || !std::isfinite(value) ? 0.0 : value;
}

// Records in period and row order; records that share both in the order of their time stamp
// (the order read after that), so the newest is written last and wins.
void SortRecords(std::vector<OverrideRecord>& records) {
  std::stable_sort(records.begin(), records.end(), [](const OverrideRecord& a, const OverrideRecord& b) {
    if (a.nPeriod != b.nPeriod) return a.nPeriod < b.nPeriod;
    if (a.nRow != b.nRow) return a.nRow < b.nRow;
    const double ta = a.created.IsValid() ? a.created.Value() : -1e300;
    const double tb = b.created.IsValid() ? b.created.Value() : -1e300;
    return ta < tb;
  });
}

} // namespace

void COverrideView::FillOverrideRows() {
  const CItem* item = ActiveItem();
  if (item == nullptr) return;
  std::optional<std::vector<OverrideRecord>> read =
      m_pDoc->Database().Overrides().ReadItemOverrideRows(m_pDoc->GetActiveIndex());
  // A database that went away keeps what the window showed: the rows read last.
  if (ReportDatabaseFailure(!read.has_value())) {
    if (m_nLastStoredRowsItem != m_pDoc->GetActiveIndex()) return;
    read = m_lastStoredRows;
  } else {
    SortRecords(*read);
    m_lastStoredRows = *read;
    m_nLastStoredRowsItem = m_pDoc->GetActiveIndex();
  }
  const std::vector<OverrideRecord>& records = *read;
  SetStoredRecordCount(static_cast<int>(records.size()));
  const int origin = GetForecastOriginPeriod(*m_pDoc);
  const bool rowStore = m_pDoc->Options().OverrideMode83 != 0;
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  if (HasTimeFence()) SetRangeBackColour(GetTimeFenceRange(), override_colours::kTimeFenceCellBack);
  GridModel& grid = m_modelOverride;
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  {
    const GridModel::LockReleased unlocked(grid);
    const int lastColumn = GetLastForecastColumn();
    for (const OverrideRecord& record : records) {
      const int c = GetPeriodColumn(record.nPeriod);
      // Rows of periods the grid does not show, and rows past the override rows, are left out.
      if (c <= 0 || c > lastColumn || GetColumnPeriod(c) != record.nPeriod) continue;
      const int r = rowStore ? 5 : record.nRow + 3;
      if (!rowStore && (record.nRow < 1 || record.nRow > n)) continue;
      // A formula made at an earlier forecast origin is not restored.
      if (!record.strText1.empty() && record.nPeriod >= item->GetOrigin() && record.originPeriod == origin)
        SetCellFormulaAndStamp(kGridOverride, r, c, record.nPeriod, record.strText1, true, true);
      const ExtType* type = FindRowType(*m_pDoc, kGridOverride, r);
      const Colour back = type != nullptr           ? type->GetBackColor()
                          : record.nPeriod > origin ? override_colours::kWhite
                                                    : override_colours::kGreyBack;
      if (record.strComment.empty()) {
        SetCellBackColour(r, c, back, kGridOverride);
      } else {
        store.SetCellComment(kGridOverride, U(r), U(c), record.strComment, true);
        CellStyle mark;
        mark.control = CellControl::CommentMark;
        grid.ApplyStyle({r, c, r, c}, mark);
      }
      OverrideEditStore::OverrideCell& cell = store.GetOrCreateCell(kGridOverride, U(r), U(c));
      cell.user = record.strUser;
      cell.stamp = record.created;
      SetCellTooltip(kGridOverride, r, c, record.nPeriod, cell.formula, record.strComment, record.created,
                     record.strUser, record.strSource, cell.saved ? 1 : 0, -1);
      if (record.nState == kSoftDeletePending || record.nState == kBaselineRestored) {
        store.MarkCleared(U(r), U(c));
        SetCellBackColour(r, c, override_colours::kWhite, kGridOverride);
      }
    }
  }
  RecalculateCells();
  FillOverrideRowTotals();
}

void COverrideView::FillOverrideRowTotals() {
  GridModel& grid = m_modelOverride;
  const GridModel::LockReleased unlocked(grid);
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  std::map<int, double> quarter;
  std::map<int, double> year;
  const auto writeTotals = [&](int column, std::map<int, double>& sums, int darken) {
    for (int j = 4; j <= n + 3; ++j) {
      const ExtType* type = FindRowType(*m_pDoc, kGridOverride, j);
      if (type == nullptr || type->ShowRowTotal == 0) continue;
      const auto sum = sums.find(j);
      const bool none = sum == sums.end() || sum->second == kMissingValue;
      double value = none ? 0.0 : sum->second;
      if (type->Format == 2) value = RoundToDecimals(value, type->Precision + 4);
      CellStyle style = GetRowValueStyle(*type, value);
      style.interior = Darker(type->GetBackColor(), darken);
      style.weight = 700;
      style.readOnly = true;
      ApplyCellStyle(grid, j, column, style);
      if (none)
        grid.ClearValue(j, column);
      else
        grid.SetNumber(j, column, value);
    }
    sums.clear();
  };
  for (const auto& [column, code] : m_columns.forecastColumns) {
    if (code > 0) {
      for (int i = 4; i <= n + 3; ++i) {
        const OverrideEditStore::OverrideCell* cell = store.FindCell(kGridOverride, U(i), U(column));
        if (cell == nullptr || cell->formula.empty()) continue;
        const std::string text = cell->DisplayedText();
        const double value = text == "ERR" ? 0.0 : TextNumber(text);
        if (value == kMissingValue) continue;
        quarter[i] += value;
        year[i] += value;
      }
    } else if (code == kQuarterTotalColumn) {
      writeTotals(column, quarter, 20);
    } else if (code == kYearTotalColumn) {
      writeTotals(column, year, 30);
    }
  }
}

void COverrideView::MarkForecastDifferences(bool clearStale) {
  const CItem* item = ActiveItem();
  if (item == nullptr) return;
  GridModel& grid = m_modelOverride;
  const GridModel::LockReleased unlocked(grid);
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  const int index = m_pDoc->GetActiveIndex();
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  const bool fences = m_pDoc->Options().UseTimeFence != 0;
  const int last = tree != nullptr ? tree->GetLastForecastPeriod(index) : LastForecastPeriod();
  const bool adjustment = m_pDoc->Options().OverrideMode != 0;
  double baseline = 0.0;
  for (const auto& [c, p] : m_columns.forecastColumns) {
    if (p <= 0 || p > last) continue;
    if (fences && tree != nullptr && tree->IsInTimeFence(index, p)) continue;
    // An empty baseline cell leaves the previous column's baseline.
    if (grid.IsNumeric(2, c)) baseline = grid.Number(2, c);
    if (!grid.IsNumeric(n + 5, c)) continue;
    const double forecast = grid.Number(n + 5, c);
    const double effective = store.GetEffectiveOverride(U(c), adjustment);
    if (effective == kMissingValue) continue;
    double d = std::fabs(effective - forecast);
    if (baseline != 0.0) d /= baseline;
    if (d < kMarkThreshold || !store.HasOverrideInColumn(U(c))) continue;
    SetCellTextColour(n + 5, c, override_colours::kRecordBlue, kGridOverride);
    if (!clearStale) continue;
    for (int r = 4; r <= n + 3; ++r) store.ClearCellFormula(kGridOverride, U(r), U(c));
  }
}

void COverrideView::RefreshForecastRow() {
  GridModel& grid = m_modelOverride;
  const GridModel::LockReleased unlocked(grid);
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  const bool adjustment = m_pDoc->Options().OverrideMode != 0;
  double x = 0.0;
  for (const auto& [c, code] : m_columns.forecastColumns) {
    if (code == 0) continue;
    const double effective =
        store.HasOverrideInColumn(U(c)) ? store.GetEffectiveOverride(U(c), adjustment) : kMissingValue;
    // A column whose override cells give no value (all of them delete pending) shows the
    // baseline, as a column without overrides does.
    if (effective != kMissingValue)
      x = effective;
    else if (grid.IsNumeric(2, c))
      x = grid.Number(2, c);
    ApplyCellStyle(grid, n + 5, c, GetDefaultCellStyle());
    grid.SetNumber(n + 5, c, x);
  }
}

void COverrideView::ClearOverrideTooltips() {
  for (auto it = m_cellTips.begin(); it != m_cellTips.end();) {
    const auto& [grid, row, column] = it->first;
    it = grid == kGridOverride && row > 0 && column > 0 ? m_cellTips.erase(it) : std::next(it);
  }
}

} // namespace vantrel::ui
