// The override edit store's evaluation: a cell's formula, the override rows of a column in
// dependency order, the calculated catalogue rows of a column, the override a column gives
// and the record a cell becomes. The item binds its own data (item_override_formulas.cpp);
// the store adds what only the view's cells hold: the override rows and catalogue rows in
// the other columns, by their lagged names.
#include <cmath>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/override_formulas.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/override_edit_store.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "platform/system/user_account.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr std::uint32_t kSingleOverrideRow = 5;
constexpr std::uint32_t kIndexOffset = 3; // override index = override grid row - 3

using Variables = std::map<std::string, FormulaValue>;

// The upper-cased names the formulas refer to, each without its bracketed offset.
std::set<std::string> ReferencedNames(const std::vector<std::string>& formulas) {
  std::set<std::string> references;
  std::set<std::string> names;
  CollectFormulaReferences(formulas, references, names);
  return names;
}

// A value that never reaches a cell as a number: infinities and NaN (from "=1e400", overflow)
// are failures like any other.
FormulaValue Checked(FormulaValue value) {
  if (!value.error && !std::isfinite(value.value)) value = FormulaValue::Error();
  return value;
}

void StoreResult(OverrideEditStore::OverrideCell& cell, const FormulaValue& result, int decimals) {
  const FormulaValue value = Checked(result);
  cell.display = value.error ? std::string() : FormatNumberTrimZeros(value.value, decimals, false);
  cell.error = value.error;
  cell.blank = value.null && !value.error;
  if (value.value == kMissingValue && !value.error && !value.null) cell.error = true;
}

FormulaValue FlaggedZero(bool error) {
  FormulaValue value = error ? FormulaValue::Error() : FormulaValue::Null();
  value.value = 0.0;
  return value;
}

// Sets the override rows' values in every editable column (and the column being evaluated)
// under the lagged names the formulas use; nothing before the forecast origin. The number of
// names set.
int SetOverrideLagVariables(const OverrideEditStore& map, const CItem& item, std::uint32_t column, int period,
                            const std::vector<std::string>& formulas, Variables& variables) {
  const std::size_t before = variables.size();
  const int origin = item.pDoc->GetLastFittingPeriod() + 1;
  if (period < origin || map.OverrideRowVariables().empty()) return 0;
  const std::set<std::string> names = ReferencedNames(formulas);
  std::vector<std::pair<std::uint32_t, int>> columns;
  columns.emplace_back(column, period);
  for (const auto& entry : map.GetEditableColumns())
    if (entry.first != column) columns.push_back(entry);
  for (const OverrideEditStore::RowVariable& row : map.OverrideRowVariables()) {
    const bool byName = names.contains(row.name);
    const bool byReference = names.contains(row.reference);
    if (!byName && !byReference) continue;
    for (const auto& [c, e] : columns) {
      const FormulaValue value = map.IsCellLive(kOverrideGrid, row.row, c)
                                     ? map.GetCellValueRecord(kOverrideGrid, row.row, c)
                                     : FlaggedZero(e < origin);
      if (byName) variables[MakeOffsetReference(row.name, e - period)] = value;
      if (byReference) variables[MakeOffsetReference(row.reference, e - period)] = value;
    }
  }
  return static_cast<int>(variables.size() - before);
}

// Sets the calculated catalogue rows' values in every period column under their lagged
// braced labels; the cell being evaluated and later periods of rows without a cell are
// errors. The number of names set.
int SetCatalogueLagVariables(const OverrideEditStore& map, std::uint32_t row, std::uint32_t column,
                             int period, const std::vector<std::string>& formulas, Variables& variables) {
  const std::size_t before = variables.size();
  const std::set<std::string> names = ReferencedNames(formulas);
  std::vector<std::pair<std::uint32_t, int>> columns;
  columns.emplace_back(column, period);
  for (const auto& entry : map.GetPeriodColumns())
    if (entry.first != column) columns.push_back(entry);
  for (const OverrideEditStore::RowVariable& other : map.CalcRowVariables()) {
    if (!names.contains(other.reference)) continue;
    for (const auto& [c, p] : columns) {
      const int k = p - period;
      const bool self = other.row == row && c == column;
      FormulaValue value = !self && map.IsCellLive(kCatalogueRowGrid, other.row, c)
                               ? map.GetCellValueRecord(kCatalogueRowGrid, other.row, c)
                               : FlaggedZero(k > 0 || self);
      if (value.null && !value.error) value = FormulaValue::Plain(0.0);
      variables[MakeOffsetReference(other.reference, k)] = value;
    }
  }
  return static_cast<int>(variables.size() - before);
}

// The live override formulas of the column by override index (the single row under 5 with
// OverrideMode83).
std::map<int, std::string> CollectColumnFormulas(const OverrideEditStore& map, bool single,
                                                 std::uint32_t column) {
  std::map<int, std::string> formulas;
  if (single) {
    if (map.IsCellLive(kOverrideGrid, kSingleOverrideRow, column))
      formulas[kSingleOverrideRow] = map.GetCellFormula(kOverrideGrid, kSingleOverrideRow, column);
  } else {
    for (const OverrideEditStore::RowVariable& row : map.OverrideRowVariables()) {
      if (map.IsCellLive(kOverrideGrid, row.row, column))
        formulas[static_cast<int>(row.row - kIndexOffset)] =
            map.GetCellFormula(kOverrideGrid, row.row, column);
    }
  }
  std::erase_if(formulas, [](const auto& entry) { return entry.second.empty(); });
  return formulas;
}

} // namespace

FormulaValue OverrideEditStore::EvaluateCellFormula(std::uint32_t grid, std::uint32_t row,
                                                    std::uint32_t column, int period,
                                                    const std::string& text) {
  const CItem* item = document_->GetActiveItem();
  if (item == nullptr) return FormulaValue::Error();
  const bool calculated = IsCalculatedRow(*document_, static_cast<int>(grid), static_cast<int>(row));
  const int count = calculated ? 0 : document_->Options().OverrideRows;
  const std::vector<std::string> formulas{text};
  Variables extra;
  SetOverrideLagVariables(*this, *item, column, period, formulas, extra);
  if (calculated) SetCatalogueLagVariables(*this, row, column, period, formulas, extra);
  return Checked(item->EvaluateEditorFormula(document_->GetActiveIndex(), text, period, count, extra));
}

bool OverrideEditStore::RecalcCell(std::uint32_t grid, std::uint32_t row, std::uint32_t column, int period) {
  OverrideCell& cell = GetOrCreateCell(grid, row, column);
  const std::string before = cell.DisplayedText();
  if (grid == kOverrideGrid &&
      IsOverrideRow(document_->Options(), static_cast<int>(grid), static_cast<int>(row))) {
    // An override row is only right together with the rows it refers to (and that refer to
    // it): the whole column is evaluated in dependency order, cycles giving ERR. The row
    // names are made first when nothing has made them yet (an edit before the view's layout).
    if (overrideRowVariables_.empty() && GetFixedOverrideRowCount(document_->Options()) > 0)
      RebuildRowVariables(*document_);
    RecalcOverrideColumn(column, period);
  } else {
    StoreResult(cell, EvaluateCellFormula(grid, row, column, period, cell.formula), 12);
  }
  return cell.DisplayedText() != before;
}

bool OverrideEditStore::RecalcOverrideColumn(std::uint32_t column, int period) {
  const CItem* item = document_->GetActiveItem();
  if (item == nullptr) return true;
  const bool single = document_->Options().OverrideMode83 != 0;
  const std::map<int, std::string> formulas = CollectColumnFormulas(*this, single, column);
  if (formulas.empty()) return true;
  std::vector<std::string> texts;
  for (const auto& [index, text] : formulas) texts.push_back(text);
  Variables extra;
  SetOverrideLagVariables(*this, *item, column, period, texts, extra);
  const std::map<int, FormulaValue> results =
      item->EvaluateEditorOverrideRows(document_->GetActiveIndex(), formulas, period, extra);
  for (const auto& [index, value] : results) {
    const std::uint32_t row = single ? kSingleOverrideRow : static_cast<std::uint32_t>(index) + kIndexOffset;
    OverrideCell* cell = FindCell(kOverrideGrid, row, column);
    if (cell != nullptr && !cell->deletePending) StoreResult(*cell, value, 10);
  }
  return true;
}

bool OverrideEditStore::RecalcCatalogueColumn(std::uint32_t column, int period) {
  // Calculated rows refer to each other: each pass sees the results of the rows before it,
  // so as many passes as there are rows settle any chain of references; a cycle keeps
  // changing or stays an error, and the passes are bounded either way.
  const std::size_t passes = std::max<std::size_t>(calcRowVariables_.size(), 1);
  for (std::size_t pass = 0; pass < passes; ++pass) {
    bool changed = false;
    for (const RowVariable& row : calcRowVariables_) {
      OverrideCell* cell = FindCell(kCatalogueRowGrid, row.row, column);
      if (cell == nullptr || cell->deletePending || cell->formula.empty()) continue;
      const std::string before = cell->DisplayedText();
      StoreResult(*cell, EvaluateCellFormula(kCatalogueRowGrid, row.row, column, period, cell->formula), 10);
      changed = changed || cell->DisplayedText() != before;
    }
    if (!changed) break;
  }
  return true;
}

OverrideRecord& OverrideEditStore::BuildOverrideRecord(OverrideRecord& record, std::uint32_t row,
                                                       std::uint32_t column) const {
  record = OverrideRecord{};
  const CItem* item = document_->GetActiveItem();
  if (item == nullptr) return record;
  record.nItem = document_->GetActiveIndex();
  record.nPeriod = GetColumnPeriod(column);
  record.nRow =
      document_->Options().OverrideMode83 != 0 ? 1 : static_cast<int>(row) - static_cast<int>(kIndexOffset);
  const OverrideCell* cell = FindCell(kOverrideGrid, row, column);
  if (cell == nullptr || (cell->formula.empty() && cell->comment.empty())) return record;
  record.bLock = cell->locked;
  if (!item->HasCompleteCalendar()) {
    record.dBase = 0.0;
  } else if (!item->HasSeriesValue(kSeriesBaseline, record.nPeriod)) {
    record.dBase = kMissingValue;
  } else {
    const double factor = item->GetCurrentUnitFactor(record.nPeriod);
    record.dBase = factor == kMissingValue
                       ? kMissingValue
                       : item->GetSeriesValue(kSeriesBaseline, record.nPeriod, false) * factor;
  }
  if (!cell->formula.empty()) record.dValue = GetCellValue(kOverrideGrid, row, column);
  record.strComment = cell->comment;
  record.nState = cell->deletePending ? 3 : cell->saved ? 1 : 2;
  // The hierarchy and units ids stay 0: the project database fills them in when it writes
  // the record, from the hierarchy and units in force then.
  record.originPeriod = item->pDoc->GetLastFittingPeriod();
  if (cell->userEntered) record.strText1 = cell->formula;
  record.strUser = platform::GetCurrentUserName();
  record.created = app::GetCurrentUtcOleDateTime();
  return record;
}

} // namespace vantrel
