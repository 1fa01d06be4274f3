// The option groups that have a section of their own in the settings file: graph display,
// exception reports, report layouts, outlier detection and the override-report filter. Each
// function reads or writes one group, key by key, in the given section. Nothing here
// reports an error: a missing or unreadable file reads as the defaults and a write that
// fails changes nothing (the settings object creates the file first).
//
// Also the names under which the separator characters are kept ("Tab", "Comma", ...).
#pragma once

#include <string>
#include <string_view>

#include "app/core/settings/exceptions_report_options.h"
#include "app/core/settings/graph_options.h"
#include "app/core/settings/ini_values.h"
#include "app/core/settings/option_blocks.h"
#include "app/core/settings/report_options.h"

namespace vantrel {

// Every keyed field, flags reduced to 0 or 1 (ShowLegend and ShowYOYMonochrome kept as
// read), PeriodsToDisplay and YearsToDisplay below 2 stored as 1. Fields without a key keep
// their values.
void ReadGraphOptions(const IniPath& ini, std::string_view section, GraphOptions& out);
// Every key except YearsToDisplay and TrueScale; ShowPoints, ShowGrid and ShowCumulative
// reduced to 0 or 1, the other numbers as stored.
void WriteGraphOptions(const IniPath& ini, std::string_view section, const GraphOptions& in);

// Every keyed field with the settings-file defaults; "TrackingVar" is read twice, into
// TrackingVar (default 0) and TrackingVarAlt (default 4).
void ReadExceptionsReportSettings(const IniPath& ini, std::string_view section, ExceptionsReportOptions& out);
// Every keyed field except the tracking and sorting keys, which are read only; thresholds
// with six decimals.
void WriteExceptionsReportSettings(const IniPath& ini, std::string_view section,
                                   const ExceptionsReportOptions& in);

// One report layout with the defaults of its kind: the forecast report (false, false), the
// numeric output (true, false) or the item report (true, true). Then the derived values:
// InclModelDetailsAny, SavedStyle, the limits of 14 on ColsN, ColsNumParms, LBDeg and
// ForecastPrecision, and the spare columns (-1, -11, 0).
void ReadReportSettings(const IniPath& ini, std::string_view section, ReportOptions& out, bool secondary,
                        bool itemReport);
// Every key the reader reads except DateRangeUse, InclItemYearlyTotal and InclItemTotal.
void WriteReportSettings(const IniPath& ini, std::string_view section, const ReportOptions& in);
// The output columns kept beside a numeric-output or item-report layout, by their key
// names, with the record's own defaults; the collaboration columns are hidden (-1).
void ReadOutputColumnSettings(const IniPath& ini, std::string_view section, OutputColumnOptions& out);
void WriteOutputColumnSettings(const IniPath& ini, std::string_view section, const OutputColumnOptions& in);
// The keys "Cols<row>" and "Precision<row>".
void WriteReportColumn(const IniPath& ini, std::string_view section, std::string_view rowName, int column,
                       int precision);

// Logic, MaxIterations, SigmaThreshold (four decimals without trailing zeros: 4 is "4."),
// DisableCorrForInitial, DisableCorrForFinal, SetHistZeroFiniteThresh, SetHistZeroTotalThresh.
void WriteOutlierSettings(const IniPath& ini, std::string_view section, const OutlierOptions& in);
// The filter keys in section "OverrideReportFilter" (not OvrInclHeaderRows, which only the
// project file keeps).
void WriteOverrideReportSettings(const IniPath& ini, const OverrideReportFilterOptions& in);

// The text SigmaThreshold is written with.
std::string FormatSigmaThreshold(double value);

// "None" 0, "CR LF (Unix)" 8, "Tab" 9, "Enter" 10, "Space" 32, "Comma" ',', "Period" '.';
// any other character as its code in decimal.
std::string SeparatorToName(int character);
// The inverse, names compared without regard to case. A name of two or more digits is a
// character code (so every character survives a save and a load); any other name gives its
// first character, and the empty name 0.
int NameToSeparator(std::string_view name);

} // namespace vantrel
