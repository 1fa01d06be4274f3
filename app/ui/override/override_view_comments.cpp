// The override view's comments, period locks and baseline restore. A comment typed into the
// comment box goes on the selected cells; in row-store mode it also goes into the item's
// record of the period. Locking, unlocking and restoring the baseline change the item's
// period records and commit them at once; a restore over a locked period is refused.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_store_key.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

namespace {

// These three values go into OverrideRecord::nState and tell the commit what to do with a period's
// record: it is up to date, it must be written, or it is to be removed.
constexpr int kSaved = 1;
constexpr int kNotSaved = 2;
constexpr int kDeletePending = 3;

// Strings of different length are unequal. The casts matter because std::tolower is undefined for
// negative char values, which accented letters can have.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The comment as the cells keep it: without "|", returns and line feeds, trimmed.
std::string CleanComment(std::string text) {
  // The characters are erased, not replaced by a space, so "up\r\n5|%" becomes "up5%".
  std::erase_if(text, [](char c) { return c == '|' || c == '\r' || c == '\n'; });
  return app::RemoveLineBreaksAndTrim(text);
}

// "=" and the value in fixed notation with ten decimals, trailing zeros removed; the
// decimal point stays.
std::string LockedValueFormula(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10f", value);
  std::string formula = text;
  // The loop ends at the decimal point at the latest: 12.5 gives "=12.5" and 3 gives "=3.".
  if (formula.find('.') != std::string::npos)
    while (formula.back() == '0') formula.pop_back();
  return "=" + formula;
}

bool IsActiveEndItem(const CItem& item) { return item.bDefined && item.line.nKind == kLineItem; }
bool IsActiveGroup(const CItem& item) { return item.bDefined && item.line.nKind == kLineGroup; }

} // namespace

// The row whose cells are backed by the item's period records. AdjustContextMenu works out the
// same sum itself, so the two must change together.
int COverrideView::OverrideRow() const { return GetFixedOverrideRowCount(m_pDoc->Options()) + 5; }

// The adjusted forecast in the unit now shown, e.g. a stored 200 with a factor of 0.5 gives 100. A
// period without a value counts as 0, while a missing unit factor makes the result missing instead
// of multiplying by the marker.
double COverrideView::AdjustedForecastAt(int period) const {
  const CItem* item = ActiveItem();
  if (item == nullptr || !item->HasSeriesValue(kSeriesAdjusted, period)) return 0.0;
  const double factor = item->GetCurrentUnitFactor(period);
  return factor == kMissingValue ? kMissingValue
                                 : item->GetSeriesValue(kSeriesAdjusted, period, false) * factor;
}

// --- Comments ---------------------------------------------------------------------------

void COverrideView::StoreCellComment(int row, int column) {
  const int period = GetColumnPeriod(column);
  if (!CanOverridePeriod(period)) return;
  const std::string text = CleanComment(m_form.ControlText(kIdcComment));
  if (row == 0 || column == 0) return;
  // Cells inside the time fence keep the comment they have.
  if (HasTimeFence() && GetTimeFenceRange().Contains(row, column)) return;
  const int g = m_nFocusGrid;
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const std::uint32_t gk = StoreKey(g);
  const std::uint32_t r = StoreKey(row);
  const std::uint32_t c = StoreKey(column);
  // Read before the store takes the new text; afterwards the comparison below would find no
  // change.
  const std::string old = store.GetComment(gk, r, c);
  store.SetCellComment(gk, r, c, text, false);
  const bool changed = text != old;
  if (changed) {
    SetPendingEdits(true);
    if (text.empty())
      store.MarkCleared(r, c);
    else
      store.UnmarkCleared(r, c);
  }
  // Outside row-store mode the edit store is the one place that keeps the comment.
  if (m_pDoc->Options().OverrideMode83 == 0) return;
  CItem* item = ActiveItem();
  if (g == kGridOverride && row == OverrideRow()) {
    if (item == nullptr) return;
    OverrideRecord record;
    store.BuildOverrideRecord(record, r, c);
    // A record the item already holds wins over the one built from the cell, so its value, formula
    // text and lock survive and just the comment is replaced.
    if (const auto held = item->overrideRecords.find(period); held != item->overrideRecords.end()) {
      record = held->second;
      record.strComment = text;
    }
    // An empty comment that was empty before must not create a record. A non-empty one marks the
    // record unsaved and restamps it even when the text is the same.
    if (!text.empty() || changed) {
      record.nState = kNotSaved;
      record.created = app::GetCurrentUtcOleDateTime();
      item->SetOverrideRecord(period, record);
    }
    return;
  }
  // These cells have no period record, so text, time and user go onto the store's cell, from which
  // OnCommentEdited then builds the tip.
  if (g == kGridOverride || g == kGridRows) {
    if (OverrideEditStore::OverrideCell* cell = store.FindCell(gk, r, c)) {
      cell->comment = text;
      cell->touched = true;
      cell->stamp = app::GetCurrentUtcOleDateTime();
      cell->user = app::GetCurrentUserName();
    }
  }
}

void COverrideView::OnCommentEdited() {
  if (m_nFocusGrid < 1 || m_nFocusGrid > 4 || m_modelOverride.ColumnCount() == 0) return;
  const auto current = Grid(m_nFocusGrid).CurrentCell();
  if (!current) return;
  const auto [row, column] = *current;
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const std::uint32_t g = StoreKey(m_nFocusGrid);
  const std::uint32_t r = StoreKey(row);
  const std::uint32_t c = StoreKey(column);
  const std::string box = m_form.ControlText(kIdcComment);
  const std::string comment = store.GetComment(g, r, c);
  // An emptied box goes on when the cell still has a comment, since that is how a comment gets
  // deleted.
  if (box.empty() && comment.empty()) return;
  // A difference in case alone counts as the same text, so it neither turns the box red nor
  // reaches the store.
  if (EqualsIgnoringCase(box, comment) && store.IsCommentSaved(g, r, c)) {
    m_form.SetControlTextColour(kIdcComment, override_colours::kBlack);
    return;
  }
  m_form.SetControlTextColour(kIdcComment, override_colours::kUnsavedRed);
  GridRange range;
  if (!GetSelectedRange(range)) return;
  int from = range.left;
  // Columns left of the fence are dropped here and those inside it are refused by
  // StoreCellComment. With columns 3 to 9 selected and a fence over 5 and 6, the loop starts at 5
  // and the text lands on 7 to 9.
  if (HasTimeFence()) from = std::max(from, GetTimeFenceRange().left);
  for (int i = from; i <= range.right; ++i) {
    StoreCellComment(range.top, i);
    if (const OverrideEditStore::OverrideCell* cell = store.FindCell(g, StoreKey(range.top), StoreKey(i)))
      SetCellTooltip(m_nFocusGrid, range.top, i, GetColumnPeriod(i), cell->formula, cell->comment,
                     cell->stamp, cell->user, "", cell->saved ? 1 : 0, -1);
    else
      SetCellTip(kGridOverride, range.top, i, "");
  }
}

void COverrideView::OnClearComment() {
  if (m_form.ControlText(kIdcComment).empty()) return;
  // The box must be empty before the handler runs, because OnCommentEdited reads the new comment
  // from it and spreads it over the selection.
  m_form.SetControlText(kIdcComment, "");
  OnCommentEdited();
}

bool COverrideView::OnUpdateClearComment() {
  if (m_bHistoryFocus || m_nFocusGrid < 1 || m_nFocusGrid > 4) return false;
  GridRange range;
  if (!GetSelectedRange(range)) return false;
  // The command is enabled as soon as one cell right of the fence, in the top row of the
  // selection, has a comment. With columns 4 to 8 selected and a fence ending at 5, columns 6, 7
  // and 8 are looked at; without a fence the search starts at column 1 at the earliest.
  const int after = HasTimeFence() ? GetTimeFenceRange().right : 0;
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  for (int i = std::max(range.left, after + 1); i <= range.right; ++i)
    if (store.HasComment(StoreKey(m_nFocusGrid), StoreKey(range.top), StoreKey(i))) return true;
  return false;
}

// --- Locks ------------------------------------------------------------------------------

void COverrideView::CollectSelectedRecords(std::vector<OverrideRecord>& out) {
  CItem* item = ActiveItem();
  GridRange range;
  if (item == nullptr || !m_gridOverride.GetSelectedOrCurrentRange(range) || range.top != OverrideRow())
    return;
  // The caller gets copies, so SetSelectionLock has to write each one back. Collecting is not free
  // of side effects: a forecast period without a record gets one on the item.
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const int first = item->GetFirstForecastPeriod();
  const int last = item->GetLastPeriod(true);
  for (int c = range.left; c <= range.right; ++c) {
    if (!store.HasCell(kGridOverride, StoreKey(range.top), StoreKey(c))) continue;
    const int period = GetColumnPeriod(c);
    // A held record is taken whatever its period; the forecast range below limits just the
    // creation of new ones.
    if (const auto held = item->overrideRecords.find(period); held != item->overrideRecords.end()) {
      out.push_back(held->second);
      continue;
    }
    if (period < first || period > last) continue;
    // No record yet: one holding the adjusted forecast the period shows now.
    OverrideRecord record;
    store.BuildOverrideRecord(record, StoreKey(range.top), StoreKey(c));
    record.nPeriod = period;
    record.dValue = AdjustedForecastAt(period);
    record.strText1 = "=" + FormatNumberCompact(record.dValue, 8);
    // Stored first and then copied from the item, so the caller works on the record as the item
    // holds it.
    item->SetOverrideRecord(period, record);
    out.push_back(item->overrideRecords[period]);
  }
}

// Sets the lock on the records under the selection, mirrors it in the edit store, on unlocking
// also releases the end items below, and then commits.
void COverrideView::SetSelectionLock(bool lock) {
  CItem* item = ActiveItem();
  if (item == nullptr) return;
  std::vector<OverrideRecord> records;
  CollectSelectedRecords(records);
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const int row = OverrideRow();
  for (OverrideRecord& record : records) {
    const int column = GetPeriodColumn(record.nPeriod);
    // Compared before bLock is overwritten on the next line. Locking an unlocked record gives "not
    // saved"; locking one that is already locked leaves it "saved", unless the grid's column
    // disagrees, which the check further down turns back to "not saved".
    record.nState = record.bLock == lock ? kSaved : kNotSaved;
    record.bLock = lock;
    record.created = app::GetCurrentUtcOleDateTime();
    if (lock != IsPeriodLocked(column)) record.nState = kNotSaved;
    // The cell's formula becomes the plain value, so a locked period holding 12.5 reads "=12.5"
    // whatever formula led to it.
    store.SetCellFormula(kGridOverride, StoreKey(row), StoreKey(column), record.nPeriod,
                         LockedValueFormula(record.dValue), lock, false, true);
    if (OverrideEditStore::OverrideCell* cell =
            store.FindCell(kGridOverride, StoreKey(row), StoreKey(column))) {
      cell->comment = record.strComment;
      cell->saved = record.nState == kSaved;
    }
    item->SetOverrideRecord(record.nPeriod, record);
  }
  GridRange range;
  // Unlocking reaches down: an end item stands for itself, a group for its descendants at the
  // deepest level of the hierarchy. Their lock flags are cleared directly in the records they
  // hold; no record is created for them.
  if (!lock && m_gridOverride.GetSelectedOrCurrentRange(range) && range.top == row) {
    const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
    std::vector<int> unlocked;
    if (IsActiveEndItem(*item)) {
      unlocked.push_back(m_pDoc->GetActiveIndex());
    } else if (IsActiveGroup(*item) && tree != nullptr) {
      tree->CollectDescendantsAtLevel(m_pDoc->GetActiveIndex(), tree->GetMaxDepth(), unlocked);
    }
    for (int c = range.left; c <= range.right; ++c) {
      // A period that is already free has no lock to release below.
      if (IsPeriodFree(c)) continue;
      const int period = GetColumnPeriod(c);
      for (const int index : unlocked)
        if (CItem* below = m_pDoc->GetItem(index))
          if (const auto held = below->overrideRecords.find(period); held != below->overrideRecords.end())
            held->second.bLock = false;
    }
  }
  // With nothing collected there is no commit and no label refresh.
  if (records.empty()) return;
  OnCommitOverrides();
  RefreshItemLabelWithAncestors(*m_pDoc, m_pDoc->GetActiveIndex());
}

bool COverrideView::OnUpdateLock() const {
  const CItem* item = ActiveItem();
  return m_pDoc->GetProjectState() > 2 && item != nullptr &&
         (IsActiveEndItem(*item) || IsActiveGroup(*item)) && item->nExclusion == 0;
}

void COverrideView::OnToggleLock() {
  GridRange range;
  bool lock = true;
  if (m_gridOverride.GetSelectedOrCurrentRange(range) && range.right >= range.left) {
    const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
    // A mixed selection is locked as a whole; it is unlocked just when all its cells are locked.
    // Two locked cells and a free one make "all" false, so the three end up locked.
    bool all = true;
    for (int c = range.left; c <= range.right; ++c)
      all = all && store.GetCellOrDefault(kGridOverride, StoreKey(range.top), StoreKey(c)).locked;
    lock = !all;
  }
  SetSelectionLock(lock);
}

// --- Baseline restore -------------------------------------------------------------------

void COverrideView::OnRestoreBaseline() {
  GridRange range;
  if (!m_gridOverride.GetSelectedOrCurrentRange(range) || range.top != range.bottom) return;
  const int g = m_nFocusGrid;
  const int row = range.top;
  if (g == kGridOverride && row != OverrideRow()) return;
  // The whole selection is checked before a cell is touched, so one locked period leaves the
  // others unchanged too: with columns 4 to 9 selected and 7 locked, 4 to 6 keep their overrides.
  for (int c = range.left; c <= range.right; ++c)
    if (!IsPeriodFree(c)) {
      m_form.ShowMessage(platform::GetResourceString(platform::kIdsRestoreLockedPeriods));
      return;
    }
  UpdateFocusGrid();
  CItem* item = ActiveItem();
  if (item == nullptr || item->nExclusion != 0 || item->GetFirstForecastPeriod() > item->GetLastPeriod(true))
    return;
  CGridWnd* window = GetGridWindow(g);
  if (window == nullptr || m_bAdjusting) {
    m_form.ShowGrids();
    return;
  }
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const bool rowStore = m_pDoc->Options().OverrideMode83 != 0;
  const int fenceRight = HasTimeFence() ? GetTimeFenceRange().right : 0;
  int processed = 0;
  for (int t = range.left; t <= range.right; ++t) {
    // Read-only cells and columns up to the end of the fence are passed over without a message.
    if (window->IsCellReadOnly(row, t) || t <= fenceRight) continue;
    GridModel& model = window->Grid();
    const GridModel::LockReleased unlocked(model);
    model.ClearValue(row, t);
    const int p = GetColumnPeriod(t);
    const std::uint32_t gk = StoreKey(g);
    const std::uint32_t r = StoreKey(row);
    const std::uint32_t c = StoreKey(t);
    if (rowStore && g == kGridOverride && row == OverrideRow()) {
      // Without a record, one is made that carries the current adjusted forecast and the delete
      // mark, so the commit has something to process for this period.
      if (const auto held = item->overrideRecords.find(p); held == item->overrideRecords.end()) {
        OverrideRecord record;
        store.BuildOverrideRecord(record, r, c);
        record.nPeriod = p;
        record.strText1 = "=" + FormatNumberCompact(AdjustedForecastAt(p), 8);
        record.nState = kDeletePending;
        item->SetOverrideRecord(p, record);
      } else {
        OverrideRecord record = held->second;
        // A comment keeps the record alive: its value and formula go, and it is written again.
        // Without a comment a record with a formula is marked for deletion, and one with neither
        // keeps its state.
        if (!record.strComment.empty()) {
          record.strText1.clear();
          record.dValue = kMissingValue;
          record.nState = kNotSaved;
        } else if (!record.strText1.empty()) {
          record.nState = kDeletePending;
        }
        item->SetOverrideRecord(p, record);
      }
      store.GetOrCreateCell(gk, r, c).deletePending = true;
      ++processed;
      // Only an end item drops its own override cell for the period; a group's cells stay.
      if (auto* cells = item->overrideCells.WriteIfSet(); cells != nullptr && IsActiveEndItem(*item))
        cells->erase(p);
    }
    store.SetDeletePending(gk, r, c, true);
    SetPendingEdits(true);
    // The baseline is shown at once in the current unit: a stored 80 with a factor of 2 appears as
    // 160. A period without a baseline shows 0, one without a unit factor shows missing.
    if (p >= item->GetOrigin() && p <= item->GetLastPeriod(true)) {
      double baseline = 0.0;
      if (item->HasSeriesValue(kSeriesBaseline, p)) {
        const double factor = item->GetCurrentUnitFactor(p);
        baseline = factor == kMissingValue ? kMissingValue
                                           : item->GetSeriesValue(kSeriesBaseline, p, false) * factor;
      }
      m_modelOverride.SetNumber(row, t, baseline);
    }
    // The shown baseline is not taken over as a typed edit: that would store it as the cell's
    // formula, lift the delete mark and overwrite the record settled above (a commented
    // record would lose its comment at the commit).
  }
  // The groups' adjusted forecast is added up again before the cells are recalculated, so these
  // work from the new totals.
  if (CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy())
    tree->AggregateSeries(kSeriesAdjusted, m_pDoc->Options().OverrideMode83 != 0, false);
  RecalculateCells();
  // Only restored period records are committed at once; in other rows or outside row-store mode
  // the delete marks stay pending.
  if (processed > 0) OnCommitOverrides();
  NotifyValueChanged();
  NotifySelectedPeriods();
  m_form.ShowGrids();
}

} // namespace vantrel::ui
