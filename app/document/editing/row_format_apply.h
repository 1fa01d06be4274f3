// Apply of the override report format sheet's row pages: the edited row types carried into
// the project (the stored row records, the graph series styles of rows whose format is
// shared, the integer-forecast options, the archive rows newly shown, the calculated rows
// and the project database's row types) and the override totals options. Only what the
// change needs runs: a change of look recalculates nothing, a change of a calculated row's
// structure prepares the calculated rows of the override periods again, a change of scope
// recalculates the whole project.
#pragma once

#include <set>
#include <string>

#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CScriptDoc;

struct RowFormatApply {
  bool formatPage = false;
  // The format page's totals boxes (the properties page leaves the options alone).
  bool quarterlyTotals = false;
  bool yearlyTotals = false;
  // The rows the override view showed at the last Apply (or when the pages were made).
  std::set<std::string> savedShownRows;
  // The row types must go to the project database.
  bool typesChanged = false;
};

// What an Apply did.
struct RowFormatApplied {
  bool totalsChanged = false;
  bool scopeChanged = false;     // the whole project recalculated
  bool structureChanged = false; // the calculated rows of the override periods prepared again
  bool archiveLoaded = false;    // the archived forecasts loaded for a newly shown archive row
  int sharedStyles = 0;          // series styles that took a shared row's format
  bool exported = false;         // the row types written to the project database
};

// Applies the edited rows (the page's list read back) as the page asks; the saved shown rows
// become the view's current ones.
RowFormatApplied ApplyRowFormat(CScriptDoc& doc, const ExtTypeTable& rows, RowFormatApply& apply);

} // namespace vantrel
