// The Exceptions element (child of System): the exception-report settings of a project and
// its rows chosen for the custom exception. Saved layouts store further records in the same
// form under their own element names.
//
// Reading takes every absent attribute from the application's current record. The sort
// fields are read but never written; the tracking fields are not stored and come from the
// application; the custom-history fields are neither written nor read. The forecast-value-
// added group is read only from files of program major version 7 or later.
#pragma once

#include <pugixml.hpp>

#include "app/core/settings/exceptions_report_options.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel::project_file {

void WriteExceptionsSection(pugi::xml_node system, const char* elementName,
                            const ExceptionsReportOptions& options, const RowList& customYRows);

// `element` is the Exceptions element itself. The record's custom-Y rows are extended by the
// stored definitions of the rows the element names.
void ReadExceptionsSection(pugi::xml_node element, const ExceptionsReportOptions& application,
                           ProjectSettingsRecord& settings, ExceptionsReportOptions& out);

} // namespace vantrel::project_file
