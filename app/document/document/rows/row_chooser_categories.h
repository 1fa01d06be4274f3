// The categories the row chooser filters by: each row kind's category, by the string id of
// its label, and the filter's entries in the order the chooser offers them.
#pragma once

#include <span>

namespace vantrel {

// The category of the row kind (an id of row_catalogue.h's row-tree categories; the graph
// rows 33522 and the comparison rows 34494 have no filter entry); 0 for the blank rows,
// which the chooser never lists. Any other kind is a system row.
int RowChooserCategory(int kind);
// All, System, Converted forecast, Calculated, External data, previous forecasts, Forecast at
// lead time, Explanatory variables.
std::span<const int> RowChooserFilterEntries();

} // namespace vantrel
