/*
 * Produces a report in a fixed order: resolve the scope, choose a writer by name, let it fill the
 * table, rebuild the slot's listed items, then run the finishing pass and mark repeated labels.
 * The kind's slot in the project settings carries the state between these steps, above all the row
 * maps handed to the writer. The item report takes its own path, borrowing the numeric output
 * writer with a prepared item list. A step that cannot go on ends in an outcome, which is later
 * turned into message text.
 */
#include "app/document/document/reports/report_frame.h"

#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/data/report_table/report_sort.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/reports/report_finishing.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"

namespace vantrel {

namespace {

constexpr int kScopeOfSlot = 10;
constexpr int kExportAllItems = 2;
constexpr int kViewKindCalculatedRows = 26;
constexpr int kViewKindEpicorOutput = 27;
constexpr int kViewKindOverrideRecordReport = 31;

ReportWriter FindWriter(const CScriptDoc& doc, const std::string& name) {
  return doc.ReportWriters().Find(name);
}

// The first request for a kind adds its slot, so even a report that turns out to be unavailable
// leaves one behind in the project settings.
CViewSlot& SlotOf(CScriptDoc& doc, int kind) {
  auto [it, added] = doc.ProjectSettings().views.try_emplace(kind);
  if (added) it->second.kind = kind;
  return it->second;
}

// Each exception type has its own writer, so a type not built says so by name.
std::string ExceptionWriterName(int kind) {
  switch (GetExceptionReportType(kind)) {
    case 3:
      return "WriteAccuracyExceptions";
    case 4:
      return "WriteVsArchiveExceptions";
    case 5:
      return "WriteWaterfallExceptions";
    case 7:
      return "WriteCustomExceptions";
    case 9:
      return "WriteFvaExceptions";
    // Type 0 and every type without a case above share the history writer.
    default:
      return "WriteVsHistoryExceptions";
  }
}

// The key columns whose repeated labels are marked: the levels, and for the per-period
// exception tables of types 0, 3 and 4 (unless their ShowAll switch is on) the two
// columns after them as well.
int MarkingWidth(const CScriptDoc& doc, int kind) {
  // With 3 levels, a type 0 report marks 5 columns while VsHistShowAll is 0, and 3 otherwise.
  const int levels = GetLevelCount(doc);
  if (!IsExceptionViewKind(kind)) return levels;
  const ExceptionsReportOptions& o = doc.Options().Exceptions;
  switch (GetExceptionReportType(kind)) {
    case 0:
      return o.VsHistShowAll == 0 ? levels + 2 : levels;
    case 3:
      return o.ArchVsActualShowAll == 0 ? levels + 2 : levels;
    case 4:
      return o.ForeVsArchShowAll == 0 ? levels + 2 : levels;
    default:
      return levels;
  }
}

} // namespace

std::string ReportWriterName(const CScriptDoc& doc, int kind) {
  if (kind == kViewKindItemReport) return "WriteItemReport";
  if (kind == kViewKindNumericOutput) return "WriteNumericOutput";
  if (kind == kViewKindOutlierReport) return "WriteOutlierReport";
  if (kind == kViewKindOverrideReport)
    return doc.Options().OverrideReportFilter.OvrRepoLayout != 0 ? "WriteOverrideRepositoryReport"
                                                                 : "WriteOverrideReport";
  if (IsExceptionViewKind(kind)) return ExceptionWriterName(kind);
  switch (kind) {
    case kViewKindProductMappingReport:
    case kViewKindProductMappingFile:
      return "WriteProductMappingReport";
    case kViewKindMappedHistoryFile:
      return "WriteMappedHistoryFile";
    case kViewKindCalculatedRows:
      return "WriteCalculatedRowsReport";
    case kViewKindEpicorOutput:
      return "WriteEpicorOutput";
    case kViewKindItemComments:
      return "WriteItemCommentsReport";
    // Unlike the override report above, the override file keeps this writer whatever OvrRepoLayout
    // says.
    case kViewKindOverrideFile:
      return "WriteOverrideReport";
    case kViewKindOverrideTransactions:
      return "WriteOverrideTransactionsReport";
    case kViewKindOverrideRecordReport:
      return "WriteOverrideRecordReport";
    default:
      return {};
  }
}

ReportOutcome WriteItemReport(CScriptDoc& doc, int scope, app::CSheetTable& table, bool exportFlag) {
  CViewSlot& slot = SlotOf(doc, kViewKindItemReport);
  const ReportWriter numericOutput = FindWriter(doc, "WriteNumericOutput");
  // Leaves before anything is collected, so the table and the slot's row maps stay as they were.
  if (!numericOutput) return ReportOutcome::NotAvailable;
  if (scope == kScopeOfSlot) scope = slot.contentVariant;
  std::vector<int> inScope;
  // Without main items the scope list stays empty, yet the writer still runs and the outcome is
  // Written.
  if (doc.GetMainItemCount() > 0)
    doc.MainHierarchy().CollectItemsInScope(inScope, scope, slot.discontinuedItems != 0, -1);
  std::vector<int> items;
  FilterOutputItems(doc, inScope, items, kOutputItemsItemReport);
  // The item list is a local passed by pointer, so the writer must be done with it when the call
  // returns.
  numericOutput(doc, ReportWriterCall{kViewKindItemReport, scope, table, exportFlag, slot.rowItems,
                                      slot.rowPeriods, &items});
  return ReportOutcome::Written;
}

ReportResult WriteReport(CScriptDoc& doc, int kind, int scope, app::CSheetTable& table, bool exportFlag) {
  CViewSlot& slot = SlotOf(doc, kind);
  ReportResult result;
  result.writer = ReportWriterName(doc, kind);
  if (scope == kScopeOfSlot) scope = slot.contentVariant;
  if (kind == kViewKindItemReport) {
    result.outcome = WriteItemReport(doc, scope, table, exportFlag);
  } else if (kind == kViewKindEpicorOutput && !doc.ProjectSettings().EpicorSettings.IsMappingComplete()) {
    // Tested before the writer is looked up, so incomplete settings are reported even when that
    // writer is not registered.
    result.outcome = ReportOutcome::SettingsIncomplete;
  } else if (!result.writer.empty()) {
    if (const ReportWriter writer = FindWriter(doc, result.writer)) {
      // The override file and transactions are always written as exports.
      const bool asExport =
          exportFlag || kind == kViewKindOverrideFile || kind == kViewKindOverrideTransactions;
      writer(doc, ReportWriterCall{kind, scope, table, asExport, slot.rowItems, slot.rowPeriods, nullptr,
                                   &result.refusal});
      // The refusal text alone decides the outcome: a writer that refuses has to leave a reason,
      // or the report counts as written.
      result.outcome = result.refusal.empty() ? ReportOutcome::Written : ReportOutcome::Refused;
    } else {
      result.outcome = ReportOutcome::NotAvailable;
    }
  }
  // Runs whatever the outcome, so the set matches the row map after a refusal too. The finishing
  // pass may reorder the rows later, which does not change which items are listed.
  RebuildListedItems(slot);
  if (kind == kViewKindNumericOutput || kind == kViewKindItemReport) return result;
  if (result.outcome != ReportOutcome::Written) return result;
  // Tests the caller's exportFlag, not asExport: an override file requested without the flag is
  // still finished although it is written as an export. An export of all items skips the pass,
  // since its filters would hide rows.
  if (!(exportFlag && doc.Options().ExportItems == kExportAllItems)) {
    FinishReport(doc, kind, table);
    result.finished = true;
  }
  // Has to follow the finishing pass, because the sort decides which rows end up next to each
  // other.
  if (slot.hideRedundancies) app::MarkRepeatedValues(table, MarkingWidth(doc, kind));
  return result;
}

// Several rows may show one item: rows 1, 2 and 3 with items 5, 5 and 7 give the set 5 and 7.
void RebuildListedItems(CViewSlot& slot) {
  slot.itemSet.clear();
  for (const auto& [row, item] : slot.rowItems) slot.itemSet.insert(item);
}

std::string ReportOutcomeText(const ReportResult& result, int kind) {
  switch (result.outcome) {
    case ReportOutcome::Written:
      return {};
    case ReportOutcome::NoWriter:
      return "Report kind " + std::to_string(kind) + " has no table report.";
    case ReportOutcome::NotAvailable:
      return "The report " + result.writer + " (kind " + std::to_string(kind) +
             ") is not available in this build.";
    case ReportOutcome::SettingsIncomplete:
      return "The ERP output is not written: its settings do not map every role of the output template.";
    case ReportOutcome::Refused:
      return result.refusal;
  }
  // Reached only by a value outside the enumeration.
  return {};
}

} // namespace vantrel
