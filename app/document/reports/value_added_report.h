// The forecast value added report of the active item as a sheet: for the comparison period
// (the forecast origin) each step of the forecasting process (naive, statistical forecast,
// baseline, model families refitted on the spot, the inherited overrides, each archived
// override row and the final forecast) with its value, its error against the actual and its
// improvement over each chosen comparison step. The archived values are those made one lag
// before the comparison period.
#pragma once

#include "app/document/reports/report_sheet.h"

namespace vantrel {

class CScriptDoc;

// The header colour and the data rows' first band (the header colour brightened by 50).
inline constexpr Colour kValueAddedHeaderColour = MakeColour(61, 128, 169);
inline constexpr Colour kValueAddedBandColour = MakeColour(111, 178, 219);

// The columns of the report's table (the hidden column 0 among them) for the settings.
int ValueAddedColumnCount(bool showValue, bool showError, bool showPercent, int comparisons);

// The active item's report with the numbers' and the percentages' decimals; the header rows
// are rows 2 and 3, the steps from row 4. An item that is no active main item gets the
// "nothing to show" message.
ReportSheet FillValueAddedReport(CScriptDoc& doc, int decimals, int percentDecimals);

} // namespace vantrel
