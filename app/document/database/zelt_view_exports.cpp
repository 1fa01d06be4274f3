/*
 * Turns the document's row definitions, item values, event codes, models and statuses into the
 * plain records the project database exports, and takes calculated-row entries back in.
 * Project-wide lists are built from the settings and options, while item data is looked up by
 * index through the view. A missing item gives an empty result, a default record or false, so
 * callers needn't check the index first. The results are returned by value, so changing one leaves
 * the document untouched; SetItemCalcEntries is the method that writes to it.
 */
#include "app/document/database/zelt_view_exports.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/row_kinds.h"
#include "app/core/items/safety_stock.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/report_options.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/items/sigma_records.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/numeric_output_item.h"
#include "app/document/document/reports/report_finishing.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/row_definitions.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

namespace {

// Shared gate for reading and writing calculated-row entries, so both accept the same items. It
// takes a null item, which lets callers pass a lookup result straight in.
bool HoldsCalcEntries(const CItem* item) {
  return item != nullptr && item->bDefined &&
         (item->line.nKind == kLineItem || item->line.nKind == kLineGroup) && item->nExclusion == 0;
}

} // namespace

// The name must match exactly, including case. The result is a zero-based position in the settings
// list, so a match on the third row gives 2; with duplicate names the first one wins.
int ZeltViewExports::FindExternalRowIndex(std::string_view name) const {
  const std::vector<ExtType>& rows = view_.Doc().ProjectSettings().Rows(kRowExternal).rows;
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&](const ExtType& row) { return row.name == name; });
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

// Compares without regard to case, unlike the external-row lookup: "Total" finds a row named
// "TOTAL". No match gives -1.
int ZeltViewExports::FindCalcRowIndex(std::string_view name) const {
  const std::vector<ExtType>& rows = view_.Doc().ProjectSettings().Rows(kRowCalculated).rows;
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const ExtType& row) { return EqualsNoCase(row.name, name); });
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

std::vector<data::ZeltRowTypeRecord> ZeltViewExports::RowTypes(int rowKind) const {
  std::vector<data::ZeltRowTypeRecord> types;
  for (const ExtType& row : view_.Doc().ProjectSettings().Rows(rowKind).rows)
    types.push_back({row.name, row.Export != 0});
  return types;
}

// The outer key is the row and the inner key the period for the kinds stored that way; a kind not
// handled here gives an empty map.
std::map<int, std::map<int, double>> ZeltViewExports::ItemRowValues(int index, int rowKind) const {
  const CItem* item = view_.Item(index);
  if (item == nullptr) return {};
  if (rowKind == kRowExternal) return item->externalRows.Read();
  if (rowKind == kRowExplanatory) return item->explanatoryRows.Read();
  if (rowKind == kRowCalculated) return item->calculatedRows.Read();
  std::map<int, std::map<int, double>> values;
  if (rowKind == kRowUnits) {
    for (const auto& [units, conversion] : item->conversionRows.Read()) {
      // Units without factors are left out, so a unit present in the result has at least one
      // value.
      if (!conversion.factors.empty()) values[units] = conversion.factors;
    }
  }
  return values;
}

std::vector<data::ZeltCalcRowDefinition> ZeltViewExports::CalculatedRows() const {
  std::vector<data::ZeltCalcRowDefinition> rows;
  for (const ExtType& row : view_.Doc().ProjectSettings().Rows(kRowCalculated).rows) {
    data::ZeltCalcRowDefinition definition{row.name, row.Export != 0, row.CalcRowScope, {}};
    // Only the formula text of each cell is passed on, keyed by its period.
    for (const auto& [period, cell] : row.formulas) definition.formulas.emplace(period, cell.text);
    rows.push_back(std::move(definition));
  }
  return rows;
}

// Entries follow the stored cells, so a computed value with no cell behind it doesn't appear. If
// row 2 stores 10 for periods 5 and 6 and only period 5 was computed, as 12, the entries hold 12
// and 10.
data::ZeltCalcEntries ZeltViewExports::ItemCalcEntries(int index) const {
  const CItem* item = view_.Item(index);
  data::ZeltCalcEntries entries;
  if (!HoldsCalcEntries(item)) return entries;
  for (const auto& [row, cells] : item->calcRowCells.Read()) {
    // The value is the one the row computed for the item; a cell that was not computed
    // keeps its own.
    const auto& computedRows = item->calculatedRows.Read();
    const auto computed = computedRows.find(row);
    for (const auto& [period, cell] : cells) {
      double value = cell.cell.value;
      if (computed != computedRows.end()) {
        if (const auto at = computed->second.find(period); at != computed->second.end()) value = at->second;
      }
      entries[row][period] = {cell.strFormula, value, cell.comment, cell.lastUpdated, cell.lastUser};
    }
  }
  return entries;
}

// Merges instead of replacing: a missing cell is created, a listed one is overwritten, and cells
// not listed keep their content. The computed values are not touched, so ItemCalcEntries still
// prefers one of those where it exists. Empty entries give true for an item that can hold them.
bool ZeltViewExports::SetItemCalcEntries(int index, const data::ZeltCalcEntries& entries) const {
  CItem* item = view_.MutableItem(index);
  if (!HoldsCalcEntries(item)) return false;
  for (const auto& [row, periods] : entries) {
    for (const auto& [period, entry] : periods) {
      ItemRowCell& cell = item->calcRowCells.Write()[row][period];
      cell.strFormula = entry.formula;
      cell.cell.value = entry.value;
      cell.comment = entry.comment;
      cell.lastUpdated = entry.lastUpdated;
      cell.lastUser = entry.lastUser;
    }
  }
  return true;
}

// Rows are numbered from 1, so row n is at position n - 1. With three rows and a label "Sales" for
// row 2 only, the result is {false, "1"}, {true, "Sales"}, {false, "3"}.
std::vector<data::ZeltRowLabel> ZeltViewExports::OverrideRowLabels() const {
  std::vector<data::ZeltRowLabel> labels;
  for (int row = 1; row <= view_.Doc().Options().OverrideRows; ++row) {
    const auto found = view_.Doc().Options().ButtonLabels.find(row);
    labels.push_back(found != view_.Doc().Options().ButtonLabels.end()
                         ? data::ZeltRowLabel{true, found->second}
                         : data::ZeltRowLabel{false, std::to_string(row)});
  }
  return labels;
}

std::map<double, std::string> ZeltViewExports::EventCodes() const {
  // With the whole-number option only whole codes are event codes (to 6 decimals).
  if (view_.Doc().Options().EventCodeIntOnly == 0) return view_.Doc().ProjectSettings().eventCodes;
  std::map<double, std::string> codes;
  // Rounding is used for the test only and the code keeps its own value as key: 3.0000001 rounds
  // to 3 and is kept as 3.0000001, while 2.5 is dropped.
  for (const auto& [code, description] : view_.Doc().ProjectSettings().eventCodes)
    if (IsWholeNumber(RoundToDecimals(code, 6))) codes.emplace(code, description);
  return codes;
}

std::optional<data::MLModelDescription> ZeltViewExports::ItemMLModelDescription(int index) const {
  const CItem* item = view_.Item(index);
  // The CarriesMLModelDescription test has to come before the return below, which dereferences
  // mlSet.
  if (item == nullptr || !CarriesMLModelDescription(view_.Doc(), index) ||
      !IsAtOrBelowLevelLimit(view_.Doc(), index))
    return std::nullopt;
  return data::MLModelDescription{item->mlSet->dSigma, item->mlSet->dSigmaBeta, ModelDumpText(*item->mlSet)};
}

std::optional<data::SigmaRecord> ZeltViewExports::ItemSigmaRecord(int index) const {
  const CItem* item = view_.Item(index);
  if (item == nullptr || !IsAtOrBelowLevelLimit(view_.Doc(), index)) return std::nullopt;
  return ToSigmaRecord(item->SafetyStockData());
}

// Gives no events for an inactive item, one without history, or one with no schedule item. The
// helper index is found by the schedule item's name, while the event indices come from the item's
// own state.
std::optional<data::ZeltItemEvents> ZeltViewExports::ItemEvents(int index) const {
  const CItem* item = view_.Item(index);
  if (item == nullptr || item->bInactive || view_.Items().ItemRecord(index).historyLength < 1)
    return std::nullopt;
  const CItem* schedule = item->GetEventScheduleItem();
  if (schedule == nullptr) return std::nullopt;
  data::ZeltItemEvents events;
  events.helperIndex = FindHelperIndex(view_.Doc(), schedule->line.szName);
  events.indices = GetEventIndexMap(item->smState);
  // The letter of the index type comes from an exponential-smoothing model's event kind.
  if (const auto* smoothing = dynamic_cast<const CModelExSm*>(item->line.pModel.get()))
    events.eventType = smoothing->xseasonal;
  return events;
}

ItemStatusRecord ZeltViewExports::ItemStatus(int index) const {
  const CItem* item = view_.Item(index);
  return item != nullptr ? item->status : ItemStatusRecord{};
}

std::vector<data::ZeltStatusDefinition> ZeltViewExports::StatusDefinitions() const {
  std::vector<data::ZeltStatusDefinition> definitions;
  // Unpacks two flag bits into separate booleans, default type first and permanent second; the
  // order must match the record's fields.
  for (const StatusType& type : view_.Doc().ProjectSettings().StatusTypes.types)
    definitions.push_back(
        {type.id, (type.flags & kStatusDefaultType) != 0, (type.flags & kStatusPermanent) != 0});
  return definitions;
}

} // namespace vantrel
