// Puts the writers of the outlier, product-mapping, mapped-history, item comments and
// calculated rows reports and of the ERP output into the report frame's table, under the
// names the frame looks them up by.
#pragma once

namespace vantrel {

void RegisterSimpleReportWriters();

} // namespace vantrel
