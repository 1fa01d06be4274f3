/*
 * Turns override entries into a sheet: a heading row, then one row per entry. WriteOverrideReport
 * collects the items of a scope and passes them to WriteOverrideReportForItems, which refreshes
 * the override rows, gathers entries from the stored records or the row cache, and hands the list
 * to WriteOverrideEntryRows. One EntryColumns value is settled before the first cell and steers
 * both headings and rows, so the two line up. The headings must come first, because the attribute
 * list passes through them before the rows read it.
 */
#include "app/document/reports/override_report.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/override_report_source.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/override_report_cells.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

using platform::GetResourceString;

// Stands in for the row map of a caller that passed null, so the row loop can store without a
// test. It is emptied on each call, which keeps rows of an earlier report from piling up; a
// reference taken before is to the same map and loses its content too.
std::map<int, int>& NoRowMap() {
  thread_local std::map<int, int> unused;
  unused.clear();
  return unused;
}

struct EntryColumns {
  bool fileKind = false;   // kind 29
  bool latestOnly = false; // drops the attribute, description and Pareto columns
  bool records = false;    // the per-period mode: the locked column
  bool description = false;
  bool pareto = false;
  // Empty until WriteHeadings passes it to WriteAttributeHeaders; the rows then hand the same list
  // to WriteAttributeValues.
  std::vector<int> attributes;
  bool Details() const { return !latestOnly && !fileKind; }
};

// The kind and latestOnly are stored before Details() is asked, since it reads both. With
// latestOnly set, for example, Details() is false and the description stays off even if
// OvrFiltInclDesc is 1. Pareto columns also need layout 0.
EntryColumns ChooseColumns(const CScriptDoc& doc, int kind, bool latestOnly) {
  EntryColumns columns;
  columns.fileKind = kind == kViewKindOverrideFile;
  columns.latestOnly = latestOnly;
  columns.records = doc.Options().OverrideMode83 != 0;
  const OverrideReportFilterOptions& filter = doc.Options().OverrideReportFilter;
  columns.description = columns.Details() && filter.OvrFiltInclDesc != 0;
  columns.pareto = columns.Details() && filter.OvrFiltInclPareto != 0 && filter.OvrRepoLayout == 0;
  return columns;
}

// The order and conditions here are repeated in WriteEntryRow. A column added to one of them must
// be added to the other at the same place, or the later cells slip under wrong headings.
void WriteHeadings(CScriptDoc& doc, const CViewSlot& slot, int kind, EntryColumns& columns,
                   ReportRowTarget target) {
  for (const std::string& name : doc.ReadState().LevelNames()) PutTextCell(target, name);
  // The override file has no status cells in its rows, so it has no status headings either.
  if (!columns.fileKind) WriteStatusHeaders(doc, slot, target);
  if (columns.Details()) WriteAttributeHeaders(doc, kind, columns.attributes, target);
  if (columns.description) PutTextCell(target, GetResourceString(platform::kIdsWordDescription));
  if (columns.pareto) WriteParetoHeaders(target);
  PutTextCell(target, GetResourceString(platform::kIdsWordDate));
  PutTextCell(target, GetResourceString(platform::kIdsWordRow));
  if (columns.records) PutTextCell(target, GetResourceString(platform::kIdsHeadingLocked));
  // The override file skips both headings, yet its rows still write the formula cell. The value
  // heading that follows therefore stands over the formula cell in the file, and over the separate
  // value cell in the report.
  if (!columns.fileKind) {
    PutTextCell(target, GetResourceString(platform::kIdsRowBaseline));
    PutTextCell(target, GetResourceString(platform::kIdsWordFormula));
  }
  PutTextCell(target, OverrideValueHeading(doc));
  PutTextCell(target, GetResourceString(platform::kIdsWordComment));
  PutTextCell(target, GetResourceString(platform::kIdsWordLastUpdate));
  PutTextCell(target, GetResourceString(platform::kIdsWordUser));
}

// Reads the baseline in the project's units. The presence test comes first, so a period without a
// baseline shows as not applicable and not as a number.
void WriteBaselineCell(const CScriptDoc& doc, const CItem& item, int period, int decimals,
                       ReportRowTarget& target) {
  if (!item.HasSeriesValue(kSeriesBaseline, period)) {
    PutNotApplicableCell(target);
    return;
  }
  double value = kMissingValue;
  item.GetSeriesValueInUnits(value, kSeriesBaseline, period, true, doc.ProjectSettings().UnitsIndex);
  PutOverrideValueCell(target, value, decimals);
}

// In the debug mode every formula is shown as its text.
void WriteFormulaCell(const data::OverrideEntry& entry, int decimals, bool debugKeys,
                      ReportRowTarget& target) {
  // A constant formula is shown as a number with the slot's decimals. If its value is missing, the
  // text is written instead, so the entry still shows what it holds.
  const bool constant = data::IsConstantFormula(entry);
  if (!constant || entry.dValue == kMissingValue || debugKeys)
    PutTextCell(target, entry.strText1);
  else
    PutOverrideValueCell(target, entry.dValue, decimals);
}

void WriteEntryRow(CScriptDoc& doc, const CViewSlot& slot, int kind, const EntryColumns& columns,
                   const data::OverrideEntry& entry, ReportRowTarget target) {
  const CItem* item = doc.GetItem(entry.nItem);
  const int decimals = slot.decimals;
  WriteItemNameCells(doc, target, GetLevelCount(doc), entry.nItem);
  if (!columns.fileKind) {
    std::set<int> statusColumns;
    WriteStatusCells(doc, slot, item, target, statusColumns);
  }
  if (columns.Details()) WriteAttributeValues(doc, kind, columns.attributes, target, item);
  if (columns.description) PutTextCell(target, item != nullptr ? item->strDescription : std::string());
  if (columns.pareto) WriteParetoCells(doc, kind, target, item);
  PutPeriodCell(doc, target, entry.nPeriod);
  PutTextCell(target, OverrideRowCellLabel(doc, entry.nRow));
  if (columns.records) PutYesNoCell(target, entry.bLock);
  if (!columns.fileKind) {
    // Without an item there is no baseline to read, but one cell is still written to keep the
    // following columns in place.
    if (item != nullptr)
      WriteBaselineCell(doc, *item, entry.nPeriod, decimals, target);
    else
      PutNotApplicableCell(target);
  }
  WriteFormulaCell(entry, decimals, doc.RunSession().DebugKeys(), target);
  if (!columns.fileKind) WriteOverrideValueCell(entry, decimals, target);
  PutTextCell(target, entry.strComment);
  PutLocalDateCell(target, entry.created);
  PutTextCell(target, entry.strUser);
}

// The newest entry of each item and period; an entry whose time equals the kept one's, or is
// not valid, replaces it.
std::vector<data::OverrideEntry> KeepLatest(const std::vector<data::OverrideEntry>& entries) {
  // The map's key makes the result ordered by item, then period, whatever the input order. For one
  // item and period with times 10, 12 and 11, the entry of 12 replaces that of 10 and the entry of
  // 11 is dropped.
  std::map<std::pair<int, int>, data::OverrideEntry> latest;
  for (const data::OverrideEntry& entry : entries) {
    auto [at, added] = latest.try_emplace({entry.nItem, entry.nPeriod}, entry);
    if (added) continue;
    if (!entry.created.IsValid() || !at->second.created.IsValid() ||
        entry.created.Value() >= at->second.created.Value())
      at->second = entry;
  }
  std::vector<data::OverrideEntry> kept;
  kept.reserve(latest.size());
  // The loop binds the map's values by non-const reference, so they can be moved out; the map is
  // not used afterwards.
  for (auto& [key, entry] : latest) kept.push_back(std::move(entry));
  return kept;
}

// The per-period mode: the stored records of the listed items, by item, period and creation.
std::vector<data::OverrideEntry> CollectRecordEntries(CScriptDoc& doc, const std::set<int>& itemSet,
                                                      bool latestOnly) {
  std::map<int, std::vector<data::OverrideEntry>> byItem;
  // Without a connection the source is null, the read stays empty and the report ends up with its
  // heading row alone.
  OverrideReportSource* source =
      doc.Database().Connection().IsConnected() ? doc.Database().Overrides().OverrideReports() : nullptr;
  data::Override83Read read;
  if (source != nullptr) source->ReadOverrideRecords(read, 0);
  for (const auto& [keys, periods] : read) {
    for (const auto& [period, records] : periods) {
      for (const data::OverrideEntry& record : records) {
        const int index = FindOverrideRecordItem(doc, keys, record);
        // The report's item scope holds here as well: a report of one branch lists that branch.
        if (index < 0 || !itemSet.contains(index)) continue;
        data::OverrideEntry entry;
        data::FromOverrideRecord(entry, record);
        // The item found and the period key of the read replace what the conversion put into the
        // entry, so these two lines must follow it.
        entry.nItem = index;
        entry.nPeriod = period;
        byItem[index].push_back(std::move(entry));
      }
    }
  }
  std::vector<data::OverrideEntry> entries;
  for (auto& [index, list] : byItem) {
    // The map already has the items in ascending order. The sort compares periods alone and is
    // stable, so records of the same period stay in the order they were read; the order by
    // creation rests on that read.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.nPeriod < b.nPeriod; });
    entries.insert(entries.end(), list.begin(), list.end());
  }
  return latestOnly ? KeepLatest(entries) : entries;
}

std::vector<data::OverrideEntry> CollectCachedEntries(CScriptDoc& doc, const std::set<int>& itemSet) {
  std::vector<data::OverrideEntry> entries;
  for (const auto& [index, rows] : doc.MainHierarchy().OverrideRowCache()) {
    if (!itemSet.contains(index)) continue;
    for (const OverrideRecord& row : rows) {
      data::OverrideEntry entry(row);
      entry.nItem = index;
      entries.push_back(std::move(entry));
    }
  }
  // Sorts across items, unlike the per-period mode, which groups by item. Entries of item 7
  // (period 3, row 2), item 2 (period 3, row 1) and item 2 (period 1, row 5) come out as period 1,
  // then period 3 row 1, then period 3 row 2.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.nPeriod != b.nPeriod ? a.nPeriod < b.nPeriod : a.nRow < b.nRow;
  });
  return entries;
}

} // namespace

int WriteOverrideReport(CScriptDoc& doc, int kind, int scope, app::CSheetTable& table, bool useExportScope,
                        std::map<int, int>* rowMap) {
  const CViewSlot& slot = ReportSlot(doc, kind);
  const std::vector<int> items = CollectReportItems(doc, slot, scope, -1);
  return WriteOverrideReportForItems(doc, kind, table, useExportScope, items, false, rowMap);
}

int WriteOverrideReportForItems(CScriptDoc& doc, int kind, app::CSheetTable& table, bool useExportScope,
                                const std::vector<int>& items, bool latestOnly, std::map<int, int>* rowMap) {
  if (OverrideReportSource* source =
          doc.Database().Connection().IsConnected() ? doc.Database().Overrides().OverrideReports() : nullptr)
    source->EnsureProjectId();
  // latestOnly wins over the export flag: with both set, all items are refreshed. Otherwise the
  // export option decides, or the content choice of the override report's slot, which is used for
  // the override file as well.
  const int refreshScope = latestOnly       ? kScopeAllItems
                           : useExportScope ? doc.Options().ExportItems
                                            : ReportSlot(doc, kViewKindOverrideReport).contentVariant;
  if (refreshScope == kScopeOfSlot) {
    // The refresh takes a list it may change, while the caller's list is const and is still needed
    // for the filter below, so it works on a copy.
    std::vector<int> copy = items;
    RefreshOverrideRowsForItems(doc, refreshScope, true, copy);
  } else {
    RefreshOverrideRows(doc, refreshScope, true);
  }
  // The refresh can cover more items than were asked for, so the collectors filter by this set. It
  // also collapses an item listed twice, whose entries would otherwise not be told apart from a
  // single listing.
  const std::set<int> itemSet(items.begin(), items.end());
  const std::vector<data::OverrideEntry> entries = doc.Options().OverrideMode83 != 0
                                                       ? CollectRecordEntries(doc, itemSet, latestOnly)
                                                       : CollectCachedEntries(doc, itemSet);
  return WriteOverrideEntryRows(doc, kind, table, entries, latestOnly, rowMap);
}

// Rows are numbered from 2, below the headings. A map supplied by the caller is added to, not
// cleared, and the result is 1 even when the list is empty.
int WriteOverrideEntryRows(CScriptDoc& doc, int kind, app::CSheetTable& table,
                           const std::vector<data::OverrideEntry>& entries, bool latestOnly,
                           std::map<int, int>* rowMap) {
  CViewSlot& slot = ReportSlot(doc, kind);
  std::map<int, int>& rows = rowMap != nullptr ? *rowMap : NoRowMap();
  EntryColumns columns = ChooseColumns(doc, kind, latestOnly);
  int column = 1;
  WriteHeadings(doc, slot, kind, columns, ReportRowTarget{table, slot.outputWidths, 1, column});
  int row = 2;
  for (const data::OverrideEntry& entry : entries) {
    // A skipped entry takes no row: of three entries whose second has no item, the first and third
    // land on rows 2 and 3.
    if (doc.GetItem(entry.nItem) == nullptr) continue;
    column = 1;
    WriteEntryRow(doc, slot, kind, columns, entry, ReportRowTarget{table, slot.outputWidths, row, column});
    rows[row] = entry.nItem;
    ++row;
  }
  return 1;
}

} // namespace vantrel
