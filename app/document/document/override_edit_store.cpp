// The override edit store's cells: lookup by grid, the cell states, the formula and comment
// edits, the bounds and the row moves. Evaluation is in override_edit_store_formulas.cpp.
#include "app/document/document/override_edit_store.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/core/formulas/formula_text.h"
#include "app/core/items/override_formulas.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr std::uint32_t kStatRow = 1;
constexpr std::uint32_t kBaselineRow = 2;
constexpr std::uint32_t kInheritedRow = 3;
constexpr std::uint32_t kFirstOverrideRow = 4;
constexpr std::uint32_t kSingleOverrideRow = 5;
constexpr std::uint32_t kLargestRow = 100;

bool IsRowStore(const CScriptDoc& doc) { return doc.Options().OverrideMode83 != 0; }

// The last numbered override row of the override grid (3 when there is none).
std::uint32_t LastOverrideRow(const CScriptDoc& doc) {
  // The max keeps a negative row count from wrapping in the unsigned cast. Four fixed rows give 7,
  // so the override rows are 4 to 7.
  return static_cast<std::uint32_t>(std::max(GetFixedOverrideRowCount(doc.Options()), 0)) + kInheritedRow;
}

bool IsOverrideGridRow(const CScriptDoc& doc, std::uint32_t row) {
  // In this mode only row 5 is an override row. Otherwise, with no fixed rows, the range is 4 to 3
  // and no row matches.
  if (IsRowStore(doc)) return row == kSingleOverrideRow;
  return row >= kFirstOverrideRow && row <= LastOverrideRow(doc);
}

// The whole text as an integer; 0 for an empty text or one that is no integer.
long long ReadInteger(std::string_view text) {
  long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The end check rejects partly numeric text: "12" gives 12, "12.5" gives 0. A number too large
  // for long long also gives 0. Leading blanks are not skipped, so callers trim first.
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

// The casts to unsigned char are needed because isspace is undefined for negative char values,
// which accented letters can have.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

} // namespace

// The null stamp marks a cell whose formula, lock or comment has not yet been stamped by an edit.
OverrideEditStore::OverrideCell::OverrideCell() : stamp(platform::OleDate::Null()) {}

std::string OverrideEditStore::OverrideCell::DisplayedText() const {
  // The tests run in order of precedence, so a pending delete hides even an error. The display
  // text itself is kept, and withdrawing the delete shows it again.
  if (deletePending) return {};
  if (error) return "ERR";
  if (blank) return {};
  return display;
}

// Both the document and the column lookup are borrowed pointers. The document has to outlive the
// store, and the lookup has to be detached before it is destroyed.
OverrideEditStore::OverrideEditStore(CScriptDoc& owner) : document_(&owner) {}

int OverrideEditStore::GetColumnPeriod(std::uint32_t column) const {
  // Period 0 therefore has two meanings: no lookup is attached, or the column is not a period
  // column.
  return columns_ != nullptr ? columns_->GetColumnPeriod(column) : 0;
}

std::vector<std::pair<std::uint32_t, int>> OverrideEditStore::GetPeriodColumns() const {
  return columns_ != nullptr ? columns_->GetPeriodColumns() : std::vector<std::pair<std::uint32_t, int>>{};
}

std::vector<std::pair<std::uint32_t, int>> OverrideEditStore::GetEditableColumns() const {
  return columns_ != nullptr ? columns_->GetEditableColumns() : std::vector<std::pair<std::uint32_t, int>>{};
}

int OverrideEditStore::GetPeriodColumn(int period) const {
  return columns_ != nullptr ? columns_->GetPeriodColumn(period) : 0;
}

int OverrideEditStore::GetFirstForecastColumn() const {
  return columns_ != nullptr ? columns_->GetFirstForecastColumn() : 0;
}

// --- Cells -------------------------------------------------------------------------------------

OverrideEditStore::CellMap& OverrideEditStore::GetCellMap(std::uint32_t grid) {
  if (grid == kOverrideGrid) return overrideCells_;
  if (grid == kCatalogueRowGrid) return catalogueCells_;
  // Cell keys hold only row and column, so all remaining grids share one key space: the same row
  // and column in two of them is the same cell.
  return otherCells_;
}

const OverrideEditStore::CellMap& OverrideEditStore::GetCellMap(std::uint32_t grid) const {
  // The cast is sound because the other overload only picks a map and changes nothing; the result
  // is handed out as const again.
  return const_cast<OverrideEditStore*>(this)->GetCellMap(grid);
}

// The pointer stays valid while other cells are added or erased, as map nodes do not move. It is
// lost when this cell is erased or its map is cleared or rebuilt by a row move.
OverrideEditStore::OverrideCell* OverrideEditStore::FindCell(std::uint32_t grid, std::uint32_t row,
                                                             std::uint32_t column) {
  CellMap& cells = GetCellMap(grid);
  const auto found = cells.find({row, column});
  return found != cells.end() ? &found->second : nullptr;
}

const OverrideEditStore::OverrideCell* OverrideEditStore::FindCell(std::uint32_t grid, std::uint32_t row,
                                                                   std::uint32_t column) const {
  return const_cast<OverrideEditStore*>(this)->FindCell(grid, row, column);
}

const OverrideEditStore::OverrideCell& OverrideEditStore::GetCellOrDefault(std::uint32_t grid,
                                                                           std::uint32_t row,
                                                                           std::uint32_t column) const {
  // Shared by all callers, so the returned reference stays valid. It reads as a saved, locked,
  // empty cell; use HasCell to tell it from a real one.
  static const OverrideCell kDefaultCell;
  const OverrideCell* cell = FindCell(grid, row, column);
  return cell != nullptr ? *cell : kDefaultCell;
}

OverrideEditStore::OverrideCell& OverrideEditStore::GetOrCreateCell(std::uint32_t grid, std::uint32_t row,
                                                                    std::uint32_t column) {
  CellMap& cells = GetCellMap(grid);
  auto [at, created] = cells.try_emplace({row, column});
  // Only a new cell gets the mode's lock state; an existing cell keeps the lock it has.
  if (created) at->second.locked = !IsRowStore(*document_);
  return at->second;
}

bool OverrideEditStore::HasCell(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const {
  return FindCell(grid, row, column) != nullptr;
}

bool OverrideEditStore::ContainsCell(const CellMap& cells, std::uint32_t row, std::uint32_t column) {
  return cells.contains({row, column});
}

bool OverrideEditStore::IsCellLive(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const {
  const OverrideCell* cell = FindCell(grid, row, column);
  return cell != nullptr && !cell->deletePending;
}

bool OverrideEditStore::IsDeletePending(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const {
  const OverrideCell* cell = FindCell(grid, row, column);
  return cell != nullptr && cell->deletePending;
}

bool OverrideEditStore::IsCellNA(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const {
  if (!IsCellLive(grid, row, column)) return false;
  const OverrideCell& cell = *FindCell(grid, row, column);
  // A blank cell displays nothing, which reads as 0 and so is not NA. The match is on the whole
  // integer: "-9999" is NA, "-9999.5" is not.
  return cell.error || ReadInteger(Trimmed(cell.DisplayedText())) == static_cast<long long>(kMissingValue);
}

bool OverrideEditStore::IsCellBlank(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const {
  if (!IsCellLive(grid, row, column)) return false;
  const OverrideCell& cell = *FindCell(grid, row, column);
  // A failed cell displays "ERR", so it counts as blank only if its blank flag is set as well.
  return cell.blank || cell.DisplayedText().empty();
}

bool OverrideEditStore::HasLiveFormula(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const {
  if (!IsCellLive(grid, row, column)) return false;
  const OverrideCell& cell = *FindCell(grid, row, column);
  return !cell.formula.empty() && !cell.error;
}

bool OverrideEditStore::IsCellUnsaved(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const {
  // Cells of other grids are never reported as unsaved, in line with HasUnsavedEdits and
  // MarkAllSaved, which also leave them out.
  if (grid != kOverrideGrid && grid != kCatalogueRowGrid) return false;
  const OverrideCell* cell = FindCell(grid, row, column);
  return cell != nullptr && !cell->saved;
}

bool OverrideEditStore::HasUnsavedCells(const CellMap& cells) {
  // Delete-pending cells count too, since SetDeletePending clears their saved flag.
  return std::any_of(cells.begin(), cells.end(), [](const auto& entry) { return !entry.second.saved; });
}

int OverrideEditStore::CountErrorCells(std::uint32_t grid) const {
  if (grid != kOverrideGrid) return 0;
  return static_cast<int>(
      std::count_if(overrideCells_.begin(), overrideCells_.end(), [this](const auto& entry) {
        // The row test leaves out errors in rows 1 to 3, which are not override rows.
        return IsOverrideGridRow(*document_, entry.first.first) && entry.second.error &&
               !entry.second.deletePending;
      }));
}

bool OverrideEditStore::HasOverrideInColumn(std::uint32_t column) const {
  if (IsRowStore(*document_)) return false;
  // The unsigned counter cannot wrap: the loop ends when it reaches 3, and with no override rows
  // it starts there and does not run.
  for (std::uint32_t row = LastOverrideRow(*document_); row >= kFirstOverrideRow; --row) {
    if (HasCell(kOverrideGrid, row, column)) return true;
  }
  return false;
}

std::string OverrideEditStore::GetCellFormula(std::uint32_t grid, std::uint32_t row,
                                              std::uint32_t column) const {
  const OverrideCell* cell = FindCell(grid, row, column);
  if (cell == nullptr) return {};
  std::string formula = cell->formula;
  // Only the returned copy is stripped; the stored formula keeps its line breaks and tabs.
  std::erase_if(formula, [](char c) { return c == '\n' || c == '\r' || c == '\t'; });
  return formula;
}

std::string OverrideEditStore::GetCellText(const CellMap& cells, std::uint32_t row, std::uint32_t column) {
  const auto found = cells.find({row, column});
  return found != cells.end() ? found->second.DisplayedText() : std::string();
}

double OverrideEditStore::GetCellValue(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const {
  // Absent and blank cells differ: an absent, delete-pending or NA cell gives the missing value,
  // while a live cell with no text gives 0.
  if (!IsCellLive(grid, row, column) || IsCellNA(grid, row, column)) return kMissingValue;
  const std::string text = Trimmed(FindCell(grid, row, column)->DisplayedText());
  return text.empty() ? 0.0 : ParseNumberLocale(text);
}

FormulaValue OverrideEditStore::GetCellValueRecord(std::uint32_t grid, std::uint32_t row,
                                                   std::uint32_t column) const {
  FormulaValue record = FormulaValue::Null();
  // The missing value stays in place for an absent cell, for a failed one, and for a live cell
  // that has no text but is not flagged blank.
  record.value = kMissingValue;
  if (!IsCellLive(grid, row, column)) return record;
  const OverrideCell& cell = *FindCell(grid, row, column);
  if (cell.error) {
    record.error = true;
  } else if (cell.blank) {
    // A blank result counts as 0 in a formula that refers to it, the same number GetCellValue
    // gives.
    record.value = 0.0;
  } else if (const std::string text = Trimmed(cell.DisplayedText()); !text.empty()) {
    record.value = ParseNumberLocale(text);
    // Both flags follow the parsed number: "12" clears them, while text that reads as the missing
    // value sets both.
    record.error = record.null = record.value == kMissingValue;
  }
  return record;
}

// --- Edits -------------------------------------------------------------------------------------

bool OverrideEditStore::SetCellFormula(std::uint32_t grid, std::uint32_t row, std::uint32_t column,
                                       int period, std::string_view text, bool locked, bool saved,
                                       bool userEntered) {
  if (!saved) dirtyPeriods_.insert(period);
  std::string formula(text);
  if (!formula.starts_with('=')) formula.insert(formula.begin(), '=');
  if (formula == "=") return false;
  // Upper-casing comes before the comparison below, so retyping "=ovr1" over "=OVR1" is no change
  // and leaves the stamp alone.
  formula = platform::ToUpperText(formula);
  OverrideCell& cell = GetOrCreateCell(grid, row, column);
  // Must run before the fields are overwritten, as it compares old with new. A new cell has an
  // empty formula, so it always gets a stamp; a changed lock alone also renews it.
  if (formula != cell.formula || locked != cell.locked) cell.stamp = app::GetCurrentUtcOleDateTime();
  cell.formula = std::move(formula);
  cell.locked = locked;
  cell.userEntered = userEntered;
  cell.saved = saved;
  // The bounds are brought up to date before the evaluation, because the cell may be new and lie
  // outside the old ones.
  UpdateBounds();
  RecalcCell(grid, row, column, period);
  // A cell that holds a formula again is no longer a cleared one.
  UnmarkCleared(row, column);
  return true;
}

bool OverrideEditStore::SetCellNumber(std::uint32_t grid, std::uint32_t row, std::uint32_t column, int period,
                                      double number, bool locked, bool saved, bool userEntered) {
  // Going through the formula text gives numbers the same stamping, evaluation and dirty marking
  // as typed input: 12.5 is stored as "=12.5".
  return SetCellFormula(grid, row, column, period, "=" + FormatNumberTrimZeros(number, 12, false), locked,
                        saved, userEntered);
}

bool OverrideEditStore::ClearCellFormula(std::uint32_t grid, std::uint32_t row, std::uint32_t column) {
  CellMap& cells = GetCellMap(grid);
  const auto found = cells.find({row, column});
  const bool existed = found != cells.end();
  if (existed) {
    found->second.formula.clear();
    found->second.deletePending = false;
    // A cell with a comment stays, with an empty formula, so the comment is not lost. The iterator
    // is invalid after the erase and is not used again.
    if (found->second.comment.empty()) cells.erase(found);
    dirtyPeriods_.insert(GetColumnPeriod(column));
  }
  // Erasing a cell can shrink the bounds, so they are worked out afresh from the cells that are
  // left.
  UpdateBounds();
  return existed;
}

void OverrideEditStore::SetDeletePending(std::uint32_t grid, std::uint32_t row, std::uint32_t column,
                                         bool pending) {
  OverrideCell* cell = FindCell(grid, row, column);
  if (cell == nullptr) return;
  // The cell keeps its formula and display text, so the delete can be withdrawn. Either direction
  // counts as an unsaved edit and marks the period dirty.
  cell->deletePending = pending;
  cell->saved = false;
  dirtyPeriods_.insert(GetColumnPeriod(column));
}

void OverrideEditStore::SetCellComment(std::uint32_t grid, std::uint32_t row, std::uint32_t column,
                                       const std::string& comment, bool saved) {
  CellMap& cells = GetCellMap(grid);
  OverrideCell& cell = cells[{row, column}]; // a cell made here stays locked
  cell.comment = comment;
  // Formula and comment share this one flag, so it describes the whole cell and not just its
  // comment.
  cell.saved = saved;
  cell.stamp = app::GetCurrentUtcOleDateTime();
  // A cell with neither comment nor formula has nothing to keep. The reference taken above dangles
  // after this erase, so it must stay the last step.
  if (cell.comment.empty() && cell.formula.empty()) cells.erase({row, column});
}

bool OverrideEditStore::HasComment(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const {
  const OverrideCell* cell = FindCell(grid, row, column);
  return cell != nullptr && !cell->comment.empty();
}

std::string OverrideEditStore::GetComment(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const {
  const OverrideCell* cell = FindCell(grid, row, column);
  return cell != nullptr ? cell->comment : std::string();
}

bool OverrideEditStore::IsCommentSaved(std::uint32_t grid, std::uint32_t row, std::uint32_t column) const {
  const OverrideCell* cell = FindCell(grid, row, column);
  // False can mean that there is no cell, no comment, or an unsaved cell; HasComment separates the
  // cases.
  return cell != nullptr && !cell->comment.empty() && cell->saved;
}

void OverrideEditStore::MarkCommentSaved(std::uint32_t grid, std::uint32_t row, std::uint32_t column) {
  if (OverrideCell* cell = FindCell(grid, row, column)) cell->saved = true;
}

bool OverrideEditStore::MarkCatalogueCellSaved(std::uint32_t row, std::uint32_t column) {
  OverrideCell* cell = FindCell(kCatalogueRowGrid, row, column);
  if (cell != nullptr) cell->saved = true;
  return cell != nullptr;
}

void OverrideEditStore::MarkCatalogueCellError(std::uint32_t row, std::uint32_t column) {
  // The flag makes the cell display "ERR" and count as NA, so GetCellValue gives the missing value
  // for it. No cell is created when there is none.
  if (OverrideCell* cell = FindCell(kCatalogueRowGrid, row, column)) cell->error = true;
}

double OverrideEditStore::GetEffectiveOverride(std::uint32_t column, bool adjustment) const {
  if (IsRowStore(*document_)) return GetCellValue(kOverrideGrid, kSingleOverrideRow, column);
  const std::uint32_t last = LastOverrideRow(*document_);
  if (!adjustment) {
    // The search runs downwards so that the highest filled row wins: with 100 in row 4, 120 in row
    // 5 and row 6 blank, the result is 120.
    for (std::uint32_t row = last; row >= kFirstOverrideRow; --row) {
      const OverrideCell* cell = FindCell(kOverrideGrid, row, column);
      // The blank test is needed because GetCellValue reads a blank cell as 0, which would
      // otherwise win over a real override in a lower row.
      if (cell == nullptr || cell->formula.empty() || cell->deletePending || cell->blank ||
          IsCellNA(kOverrideGrid, row, column))
        continue;
      return GetCellValue(kOverrideGrid, row, column);
    }
    return kMissingValue;
  }
  double total = GetCellValue(kOverrideGrid, kBaselineRow, column);
  for (std::uint32_t row = kInheritedRow; row <= last; ++row) {
    // Without this test a missing row would add the -9999 marker to the sum. Baseline 200,
    // inherited 10, row 4 at -5 and row 5 NA give 205.
    if (IsCellLive(kOverrideGrid, row, column) && !IsCellNA(kOverrideGrid, row, column))
      total += GetCellValue(kOverrideGrid, row, column);
  }
  return total;
}

std::string OverrideEditStore::GetRowReference(std::uint32_t grid, std::uint32_t row) const {
  if (grid == kOverrideGrid) {
    if (row == kStatRow) return "STAT";
    if (row == kBaselineRow) return "BASE";
    // Inherited overrides have no name that formulas can use, so the row returns before the label
    // lookup below.
    if (row == kInheritedRow) return {};
    if (IsOverrideGridRow(*document_, row)) return GetOverrideVariableName(*document_, row);
  }
  // Reached by the other grids and by override grid rows outside the override range; a row without
  // a label gives an empty reference.
  const std::string label = GetRowLabel(*document_, static_cast<int>(grid), static_cast<int>(row));
  return label.empty() ? std::string() : MakeFormulaReference(label, false);
}

// --- Bounds, cleared cells, row moves ----------------------------------------------------------

void OverrideEditStore::UpdateBounds() {
  // The start values are reversed on purpose: an empty map leaves the minimum above the maximum,
  // which tells it from any real range.
  minRow_ = minColumn_ = 9999;
  maxRow_ = maxColumn_ = 0;
  for (const auto& [key, cell] : overrideCells_) {
    minRow_ = std::min(minRow_, key.first);
    maxRow_ = std::max(maxRow_, key.first);
    minColumn_ = std::min(minColumn_, key.second);
    maxColumn_ = std::max(maxColumn_, key.second);
  }
  if (!overrideCells_.empty() && maxRow_ > kLargestRow) {
    if (document_->RunSession().DebugKeys()) {
      document_->Prompt().Ask({"Warning - bad override map row value - " + std::to_string(maxRow_),
                               platform::PromptButtons::Ok, platform::PromptIcon::Warning});
    }
    // Only the bound is capped; cells in higher rows stay in the map. The warning appears just
    // with debug keys on, but the cap applies either way.
    maxRow_ = kLargestRow;
  }
}

void OverrideEditStore::MarkCleared(std::uint32_t row, std::uint32_t column) {
  // The marks are kept apart from the cells because a cleared cell may no longer exist.
  // ClearCellFormula does not set them, so the caller has to; SetCellFormula and Clear remove
  // them.
  clearedCells_.insert({row, column});
}

void OverrideEditStore::UnmarkCleared(std::uint32_t row, std::uint32_t column) {
  clearedCells_.erase({row, column});
}

bool OverrideEditStore::IsCleared(std::uint32_t row, std::uint32_t column) const {
  return clearedCells_.contains({row, column});
}

void OverrideEditStore::Clear() {
  overrideCells_.clear();
  catalogueCells_.clear();
  otherCells_.clear();
  clearedCells_.clear();
}

void OverrideEditStore::MarkAllSaved() {
  // Delete-pending cells are marked saved as well but stay in the map. The dirty periods are not
  // changed; ForgetDirtyPeriods handles those.
  for (CellMap* cells : {&overrideCells_, &catalogueCells_})
    for (auto& [key, cell] : *cells) cell.saved = true;
}

void OverrideEditStore::InsertRowKind(CellMap& cells, std::uint32_t row) {
  // Map keys cannot be changed in place, so the cells are moved into a new map. Inserting at row 5
  // keeps row 4 and turns 5 into 6. Keys stay distinct, so no cell is lost. Formula texts are not
  // rewritten.
  CellMap moved;
  for (auto& [key, cell] : cells)
    moved.emplace(CellKey{key.first >= row ? key.first + 1 : key.first, key.second}, std::move(cell));
  cells.swap(moved);
}

void OverrideEditStore::RemoveRowKind(CellMap& cells, std::uint32_t row) {
  CellMap moved;
  for (auto& [key, cell] : cells) {
    // Dropping this row first frees its keys for the row above: removing row 5 turns 6 into 5.
    // Without the skip, emplace would keep the old cell and lose the one moving down.
    if (key.first == row) continue;
    moved.emplace(CellKey{key.first > row ? key.first - 1 : key.first, key.second}, std::move(cell));
  }
  cells.swap(moved);
}

// --- Row names ---------------------------------------------------------------------------------

std::string OverrideEditStore::GetOverrideVariableName(const CScriptDoc& doc, std::uint32_t row) {
  // The offset used below would name the single row 5 "OVR2", so its name is fixed.
  if (IsRowStore(doc)) return "OVR1";
  // Row 4 gives "OVR1" and row 7 gives "OVR4". The signed casts keep a row below 3 from wrapping
  // to a huge number.
  return "OVR" + std::to_string(static_cast<long long>(row) - static_cast<long long>(kInheritedRow));
}

int OverrideEditStore::ParseIndexedName(std::string_view prefix, std::string_view text) {
  return ParseNumberedName(prefix, text);
}

void OverrideEditStore::RebuildRowVariables(CScriptDoc& doc) {
  OverrideEditStore& map = doc.OverrideEditing().Edits();
  // Entries are rebuilt from nothing, so references into either table are invalid after this call.
  map.overrideRowVariables_.clear();
  // With the single override row the last row is 3, the loop does not run and the override table
  // stays empty.
  const std::uint32_t last = IsRowStore(doc) ? kInheritedRow : LastOverrideRow(doc);
  for (std::uint32_t row = kFirstOverrideRow; row <= last; ++row) {
    RowVariable entry;
    entry.row = row;
    // The label is looked up by override number, not grid row: row 4 is override 1.
    entry.label = GetOverrideRowLabel(doc, static_cast<int>(row) - 3);
    entry.reference = MakeFormulaReference(entry.label, true);
    entry.name = GetOverrideVariableName(doc, row);
    map.overrideRowVariables_.push_back(std::move(entry));
  }
  map.calcRowVariables_.clear();
  for (const auto& [key, type] : doc.OverrideEditing().RowMap().rows) {
    // The row map covers several grids; only calculated rows of the catalogue grid with a non-zero
    // row number can be named here.
    if (key.first != kCatalogueRowGrid || key.second == 0 || !type.IsCalculated()) continue;
    RowVariable entry;
    entry.row = static_cast<std::uint32_t>(key.second);
    entry.label = type.name;
    entry.reference = MakeFormulaReference(entry.label, true);
    // The settings record is copied, so the entry does not depend on the project's own. Without
    // one, rowType stays empty and the row is still listed.
    if (const ExtType* stored = doc.ProjectSettings().GetRowSettings(type)) entry.rowType = *stored;
    map.calcRowVariables_.push_back(std::move(entry));
  }
}

} // namespace vantrel
