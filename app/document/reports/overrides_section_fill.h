// The forecast report's overrides section: the override rows of the active item period by
// period, each period with the baseline the rows started from and the forecast they gave.
#pragma once

#include "app/document/reports/report_sheet_pen.h"

namespace vantrel {

class CItem;

namespace details {

// The active item's rows are read from the project database at every fill, never through the
// override editor's copy (whose cells a reload would empty, losing typed edits). A database
// that cannot be read is put once on the message list and the rows the item holds in memory
// are shown. Other items show the hierarchy's rows of them. The row cursor ends below the
// section.
void FillOverridesSection(ReportSheetPen& pen, int& row, int index, const CItem& item, bool forecastReport);

} // namespace details
} // namespace vantrel
