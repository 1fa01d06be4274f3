// What follows the opening of a project in the window: the forecast again of a project the
// load converted from another locale, and the arrangement of its windows.
#pragma once

namespace vantrel {

class CScriptDoc;

// After the window opened the project. A project whose load asked for a new forecast (its
// stored texts were converted from another locale, or it was made by an older version) and
// that has data and main items is forecast again once, in the input's level order and the
// default units, then recalculated (2692). A project that restored no saved views is tiled
// when its AutoArrange option is on (57651, posted), so saved places win; then the navigator
// selects and refreshes (32833 with 1, -1, posted).
void AfterProjectOpened(CScriptDoc& doc);

} // namespace vantrel
