/*
 * Writes two listings with the same block of item columns: the override transactions read from the
 * database, and the overrides held in the items' inheritedOverrides. Both write headings on row 1
 * and data from row 2, and note in the row map which item a row belongs to. The headings must run
 * before the rows, as they pass on the attribute list that the rows use.
 */
#include "app/document/reports/override_transactions_report.h"

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/seams/override_report_source.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/override_report_cells.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

using platform::GetResourceString;

// These two scopes restrict the transactions to the active item; the second also restricts them to
// the selected periods.
constexpr int kScopeActiveItem = 0;
constexpr int kScopeSelectedPeriods = 19;
constexpr int kStateDataReadOrLater = 2;

// Replaces a null row map, emptied at each call so that nothing is carried over from the previous
// report on the thread.
std::map<int, int>& NoRowMap() {
  thread_local std::map<int, int> unused;
  unused.clear();
  return unused;
}

// The item columns every row of both reports has after its keys: status, attributes,
// description and Pareto, each as the slot asks.
struct ItemColumns {
  // Handed to WriteAttributeHeaders by WriteItemHeadings, then read unchanged for the rows.
  std::vector<int> attributes;
};

void WriteItemHeadings(CScriptDoc& doc, const CViewSlot& slot, int kind, ItemColumns& columns,
                       ReportRowTarget target) {
  // The status headings follow the same five switches as the status cells of the rows.
  WriteStatusHeaders(doc, slot, target);
  WriteAttributeHeaders(doc, kind, columns.attributes, target);
  if (slot.inclDesc != 0) PutTextCell(target, GetResourceString(platform::kIdsWordDescription));
  if (slot.inclPareto != 0) WriteParetoHeaders(target);
}

// The order and switches match WriteItemHeadings. The item may be null: the description cell is
// then stepped over, and the other helpers are handed the null item.
void WriteItemCells(CScriptDoc& doc, const CViewSlot& slot, int kind, const ItemColumns& columns,
                    const CItem* item, ReportRowTarget target) {
  std::set<int> statusColumns;
  WriteStatusCells(doc, slot, item, target, statusColumns);
  WriteAttributeValues(doc, kind, columns.attributes, target, item);
  if (slot.inclDesc != 0) {
    if (item != nullptr)
      PutTextCell(target, item->strDescription);
    else
      ++target.column;
  }
  if (slot.inclPareto != 0) WriteParetoCells(doc, kind, target, item);
}

// The active item the transactions are listed for: item 0 before data were read; -1 when the
// document has no main items.
int TransactionItem(const CScriptDoc& doc) {
  if (doc.GetMainItemCount() == 0) return -1;
  if (doc.GetProjectState() < kStateDataReadOrLater) return 0;
  // An active index outside the main items falls back to item 0, so with main items present the
  // result is a valid index.
  return doc.GetActiveIndex() >= 0 && doc.GetActiveIndex() < doc.GetMainItemCount() ? doc.GetActiveIndex()
                                                                                    : 0;
}

// The indirect and locked columns are optional; WriteTransactionRow tests the same two conditions,
// and both must change together.
void WriteTransactionHeadings(CScriptDoc& doc, const CViewSlot& slot, int kind, bool indirect,
                              ItemColumns& columns, ReportRowTarget target) {
  for (const std::string& name : doc.ReadState().LevelNames()) PutTextCell(target, name);
  PutTextCell(target, GetResourceString(platform::kIdsHeadingHierarchy));
  WriteItemHeadings(doc, slot, kind, columns, target);
  for (const int id : {platform::kIdsWordDate, platform::kIdsWordOverride, platform::kIdsWordPrevious,
                       platform::kIdsWordComment})
    PutTextCell(target, GetResourceString(id));
  if (indirect) PutTextCell(target, GetResourceString(platform::kIdsHeadingIndirectOverride));
  if (doc.Options().OverrideMode83 != 0) PutTextCell(target, GetResourceString(platform::kIdsHeadingLocked));
  for (const int id : {platform::kIdsWordLastUpdate, platform::kIdsWordUser, platform::kIdsHeadingAction})
    PutTextCell(target, GetResourceString(id));
}

void WriteTransactionRow(CScriptDoc& doc, const CViewSlot& slot, int kind, const ItemColumns& columns,
                         bool indirect, int activeItem, const OverrideTransaction& transaction,
                         ReportRowTarget target) {
  const data::OverrideEntry& record = transaction.record;
  const int decimals = doc.Options().Decimals;
  WriteTextCells(doc, target, GetLevelCount(doc), transaction.keys);
  PutTextCell(target, record.strHierarchy);
  // The index is checked against the main items before the lookup. A record outside that range
  // still gets a row, with its keys and hierarchy taken from the transaction itself.
  const CItem* item =
      record.nItem >= 0 && record.nItem < doc.GetMainItemCount() ? doc.GetItem(record.nItem) : nullptr;
  WriteItemCells(doc, slot, kind, columns, item, target);
  // A record without a formula shows neither period nor override value; both columns are stepped
  // over and its comment, time and action still appear.
  if (!record.strText1.empty()) {
    PutPeriodCell(doc, target, record.nPeriod);
    PutOverrideValueCell(target, record.dValue, decimals);
  } else {
    target.column += 2;
  }
  if (record.dPrevious != kMissingValue)
    PutOverrideValueCell(target, record.dPrevious, decimals);
  else
    ++target.column;
  PutTextCell(target, record.strComment);
  // Answers yes when the record belongs to another item than the active one: with item 4 active, a
  // record of item 7 reads yes.
  if (indirect) PutYesNoCell(target, record.nItem != activeItem);
  if (doc.Options().OverrideMode83 != 0) PutYesNoCell(target, record.bLock);
  PutLocalDateCell(target, record.created);
  PutTextCell(target, record.strUser);
  PutTextCell(target, OverrideActionText(record.nState));
}

} // namespace

// The kind, scope and export flag of the call are ignored: the kind is fixed and the scope comes
// from the slot's content choice.
int WriteOverrideTransactionsReport(CScriptDoc& doc, int /*kind*/, int /*scope*/, app::CSheetTable& table,
                                    bool /*exportFlag*/, std::map<int, int>* rowMap,
                                    const std::set<int>& selectedPeriods) {
  const int kind = kViewKindOverrideTransactions;
  CViewSlot& slot = ReportSlot(doc, kind);
  std::map<int, int>& rows = rowMap != nullptr ? *rowMap : NoRowMap();
  const int scope = slot.contentVariant;
  // Listing all items has no active item to compare with, so the indirect column is left out.
  const bool indirect = scope != kScopeAllItems;
  const int activeItem = TransactionItem(doc);
  ItemColumns columns;
  int column = 1;
  WriteTransactionHeadings(doc, slot, kind, indirect, columns,
                           ReportRowTarget{table, slot.outputWidths, 1, column});

  const bool ofActiveItem = scope == kScopeActiveItem || scope == kScopeSelectedPeriods;
  OverrideReportSource* source =
      doc.Database().Connection().IsConnected() ? doc.Database().Overrides().OverrideReports() : nullptr;
  std::vector<OverrideTransaction> transactions;
  // When an active-item scope finds no item, nothing is read. Its keys would be null, which is
  // what the scopes not tied to the active item pass, so the two cases would look the same to the
  // source.
  if (source != nullptr && (!ofActiveItem || activeItem >= 0)) {
    const CItem* item = ofActiveItem ? doc.GetItem(activeItem) : nullptr;
    const std::vector<std::string>* keys = item != nullptr ? &item->levelKeys.Get() : nullptr;
    // The period passed is the one after the forecast origin: for origin 24 it is 25.
    transactions = source->ListOverridesNewestFirst(GetForecastOriginPeriod(doc) + 1, keys);
  }
  int row = 2;
  for (const OverrideTransaction& transaction : transactions) {
    // The period filter is applied after the read, and a skipped transaction takes no row number.
    if (scope == kScopeSelectedPeriods && !selectedPeriods.contains(transaction.record.nPeriod)) continue;
    column = 1;
    WriteTransactionRow(doc, slot, kind, columns, indirect, activeItem, transaction,
                        ReportRowTarget{table, slot.outputWidths, row, column});
    // The row shows the record's own item, which the grid follows when the row is clicked.
    if (transaction.record.nItem >= 0) rows[row] = transaction.record.nItem;
    ++row;
  }
  // The row number is still 2 if nothing was read or the period filter dropped everything; the
  // notice then fills the first data row.
  if (row == 2) table.SetText(2, 1, GetResourceString(platform::kIdsNothingToShow));
  return 1;
}

// Needs no database, because the overrides come from the items in memory. An empty result leaves
// just the headings, without a notice.
int WriteOverrideRecordReport(CScriptDoc& doc, int kind, int scope, app::CSheetTable& table,
                              std::map<int, int>* rowMap) {
  CViewSlot& slot = ReportSlot(doc, kind);
  std::map<int, int>& rows = rowMap != nullptr ? *rowMap : NoRowMap();
  ItemColumns columns;
  int column = 1;
  {
    ReportRowTarget target{table, slot.outputWidths, 1, column};
    for (const std::string& name : doc.ReadState().LevelNames()) PutTextCell(target, name);
    WriteItemHeadings(doc, slot, kind, columns, target);
    for (const int id : {platform::kIdsWordDate, platform::kIdsWordOverride, platform::kIdsHeadingLocked,
                         platform::kIdsWordLastUpdate, platform::kIdsWordUser})
      PutTextCell(target, GetResourceString(id));
  }
  int row = 2;
  for (const int index : CollectReportItems(doc, slot, scope, -1)) {
    const CItem* item = doc.GetItem(index);
    // The null test must stay first, as the others read the item. Undefined items, lines of
    // another kind and items without inherited overrides take no row.
    if (item == nullptr || !item->bDefined || item->line.nKind != kLineItem ||
        item->inheritedOverrides.Read().empty())
      continue;
    // One row per period, with the item's keys repeated on each. An item with three periods
    // starting at row 2 fills rows 2 to 4, and all three map to it.
    for (const auto& [period, inherited] : item->inheritedOverrides.Read()) {
      column = 1;
      ReportRowTarget target{table, slot.outputWidths, row, column};
      WriteTextCells(doc, target, GetLevelCount(doc), item->levelKeys);
      WriteItemCells(doc, slot, kind, columns, item, target);
      PutPeriodCell(doc, target, period);
      PutOverrideValueCell(target, inherited.dValue, doc.Options().Decimals);
      PutYesNoCell(target, inherited.bLock);
      PutLocalDateCell(target, inherited.created);
      PutTextCell(target, inherited.strUser);
      rows[row] = index;
      ++row;
    }
  }
  return 1;
}

} // namespace vantrel
