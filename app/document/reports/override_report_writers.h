// Registers the writers of the override reports (kinds 4, 29, 30 and 31) in a document's writer table.
#pragma once

namespace vantrel {

class ReportWriterTable; // app/document/document/seams/report_writer_table.h

void RegisterOverrideReportWriters(ReportWriterTable& writers);

} // namespace vantrel
