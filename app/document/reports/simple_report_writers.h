// Puts the writers of the outlier, product-mapping, mapped-history, item comments and
// calculated rows reports and of the ERP output into a document's writer table, under the
// names the report frame looks them up by.
#pragma once

namespace vantrel {

class ReportWriterTable; // app/document/document/seams/report_writer_table.h

void RegisterSimpleReportWriters(ReportWriterTable& writers);

} // namespace vantrel
