/*
 * Binds writer names to small adapters that unpack a ReportWriterCall into the arguments of the
 * matching report function. The adapters discard the functions' results.
 */
#include "app/document/reports/override_report_writers.h"

#include "app/document/document/reports/report_frame.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/override_report.h"
#include "app/document/reports/override_repository_report.h"
#include "app/document/reports/override_transactions_report.h"

namespace vantrel {

// The names are the lookup keys and must match those the callers of the table use.
void RegisterOverrideReportWriters(ReportWriterTable& writers) {
  writers.Register("WriteOverrideReport", [](CScriptDoc& doc, const ReportWriterCall& call) {
    // The override file is an export listing: it keeps no row map.
    const bool file = call.kind != kViewKindOverrideReport;
    // The override file uses the export scope whatever the call's flag says; the report does so
    // only when the flag is set.
    WriteOverrideReport(doc, call.kind, call.scope, call.table, file || call.exportFlag,
                        file ? nullptr : &call.rowItems);
  });
  // No row map is passed here: the repository writer records its rows in the slot's own rowItems.
  writers.Register("WriteOverrideRepositoryReport", [](CScriptDoc& doc, const ReportWriterCall& call) {
    WriteOverrideRepositoryReport(doc, call.scope, call.table, call.exportFlag);
  });
  writers.Register("WriteOverrideTransactionsReport", [](CScriptDoc& doc, const ReportWriterCall& call) {
    WriteOverrideTransactionsReport(doc, call.kind, call.scope, call.table, call.exportFlag, &call.rowItems);
  });
  writers.Register("WriteOverrideRecordReport", [](CScriptDoc& doc, const ReportWriterCall& call) {
    WriteOverrideRecordReport(doc, call.kind, call.scope, call.table, &call.rowItems);
  });
}

} // namespace vantrel
