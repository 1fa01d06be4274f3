// When the document has the main window tile its views: the rule a change of the open views
// and the opening of a project share.
#pragma once

namespace vantrel {

class CScriptDoc;

// True when the project restored no saved views (their places win), its AutoArrange option
// is on and the run has a main window to tile in.
bool TilesViewsWithoutSavedPlaces(const CScriptDoc& doc);

} // namespace vantrel
