// The report settings of a project in its definition file: four children of System -
// Report (the numeric-output file options and the forecast-report layout), NumericOutput
// and ItemReport (their layouts) and OutlierReport (three switches). Saved layouts use the
// same element form for their report records.
//
// Every value is written, whole, in one fixed attribute order. Reading goes through the
// attribute map: a present attribute (even with an empty value, which reads as 0) replaces
// the default; a missing one keeps it. Defaults are the application's current options, not
// the document's previous values. Column pairs (Cols<X>, Precision<X>) outside -2000..2000
// are damaged values and keep the default.
#pragma once

#include <pugixml.hpp>

#include "app/core/settings/inival.h"

namespace vantrel::project_file {

inline constexpr int kColumnValueLimit = 2000;

void WriteReportSectionAttributes(pugi::xml_node element, const ReportOptions& record);
// `out` = `defaults`, then every attribute present replaces its field; InclModelDetailsAny
// and SavedStyle are derived. A null element reads as one without attributes.
void ReadReportSectionAttributes(pugi::xml_node element, const ReportOptions& defaults, ReportOptions& out);

// The output columns kept beside a numeric-output or item-report layout, as attributes of its
// element: only values other than the record's defaults are written. Reading starts from
// `defaults`; a value outside the column range keeps the default.
void WriteOutputColumns(pugi::xml_node element, const OutputColumnOptions& columns);
void ReadOutputColumns(pugi::xml_node element, const OutputColumnOptions& defaults, OutputColumnOptions& out);

void WriteOutlierReportSection(pugi::xml_node parent, const _inivalex& options);
// From OutlierReport, else from Report (older files); false and nothing changed when
// neither exists. A missing attribute reads as 0.
bool ReadOutlierReportSection(pugi::xml_node parent, _inivalex& options);

void WriteReportSettingsSections(pugi::xml_node system, const _inivalex& options);
// `snapshotVersion` is the loaded snapshot format version: below 51 the numeric output
// copies the forecast report and the item and outlier reports are not read.
void ReadReportSettingsSections(pugi::xml_node system, const _inivalex& application, int snapshotVersion,
                                _inivalex& options);

} // namespace vantrel::project_file
