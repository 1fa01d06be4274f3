// The tracking (waterfall) report of the active item as a sheet: one row per forecast origin
// with the archived forecasts (or their errors, or percentage errors) of each target period,
// the target periods' dates and actuals above, and below them the accuracy statistics of each
// lead time for the series and, for a group, over its end items and its components. The
// archived values come from the document's waterfall cache.
#pragma once

#include <array>

#include "app/document/reports/report_sheet.h"

namespace vantrel {

class CScriptDoc;

// The colours that mark highlighted lead times, in the order they are handed out.
inline constexpr std::array<Colour, 5> kHighlightPalette = {
    MakeColour(60, 210, 60), MakeColour(151, 151, 251), MakeColour(203, 101, 152), MakeColour(248, 248, 47),
    MakeColour(79, 223, 233)};

// The background of every cell the report leaves without a fill.
inline constexpr Colour kWaterfallBackground = MakeColour(247, 246, 252);

// Whether the project highlights the lead time; its colour is the palette entry of its
// 1-based position among the highlighted lead times in ascending order (modulo the palette).
bool GetLeadTimeColour(const CScriptDoc& doc, int lead, Colour& colour);

// The active item's report from row 1 with the numbers' and the percentages' decimals: the
// sheet has max(target periods, 6) + 3 columns (the hidden column 0 among them) and its row
// count is the row after the last one it takes. An item that is no active main item gets the
// "nothing to show" message.
ReportSheet FillWaterfallReport(CScriptDoc& doc, int decimals, int percentDecimals);

} // namespace vantrel
