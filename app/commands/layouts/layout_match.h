// Whether the windows still show a saved layout: the layout test between two layouts and the
// comparison of the project's present state with its active layout.
#pragma once

#include <optional>

#include "app/document/document/state/bookmark.h"

namespace vantrel {

class CScriptDoc;

// The layout test, the left layout's view of the right one. It is not symmetric: which
// view kinds' options, records and placements count is read from the left layout's sets
// (its settings views, its open views, its records), and its selected item counts only when
// the left one keeps it. The navigator's width, the hot list's height, the navigator layout
// and whether the hierarchy goes with the layout take no part, nor the show command and
// record length of a placement.
bool LayoutsMatch(const CBookmark& left, const CBookmark& right);

// The active layout when the windows, the views' records and options and the number formats
// still are what it keeps (a copy of it captured now, with the views' options, against the
// stored one); nullopt without an active layout or when they differ. The project's match flag,
// which the layout selector and the project file read, is set to the answer.
std::optional<CBookmark> CompareWithActiveLayout(CScriptDoc& doc);

} // namespace vantrel
