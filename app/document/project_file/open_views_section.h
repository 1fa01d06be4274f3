// Window placements in the definition file and the OpenViews section.
//
// A placement is ten signed integer attributes on an element, in this order: Flags,
// ShowCmd, PtMinX, PtMinY, PtMaxX, PtMaxY, RcnpL, RcnpT, RcnpR, RcnpB. OpenViews has one
// View child per listed view, in ascending kind: the attribute View (the kind), then the
// placement when one is known. A View without placement lists the view as open without a
// remembered position.
#pragma once

#include <pugixml.hpp>
#include <vector>

#include "app/document/document/view_state/view_options.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

// Adds the ten placement attributes to the element, always all ten.
void WriteWindowPlacement(pugi::xml_node element, const WindowPlacement& placement);

// Reads the ten attributes in order (names without regard to case; a value that does not
// start with a number gives 0, the empty text included). Stops with false at the first
// missing attribute: the fields read before keep their new values, the rest are unchanged.
// Callers take a placement over only when the result is true.
bool ReadWindowPlacement(pugi::xml_node element, WindowPlacement& placement);

// Adds OpenViews to the project element with the views of the list, in ascending kind.
void WriteOpenViews(pugi::xml_node parent, const std::vector<OpenViewEntry>& views);

// The views of the first OpenViews child of `parent`: every View child whose View attribute
// has a value, with its placement when all ten attributes are there. `skipOverrideReport`
// leaves out the override report (kind 4).
std::vector<OpenViewEntry> ReadOpenViews(pugi::xml_node parent, bool skipOverrideReport);

// The views the project element lists: in batch mode the views the load recorded, with the
// placements loaded; otherwise every open record of the registry, with its stored placement
// while its frame exists.
std::vector<OpenViewEntry> CollectProjectOpenViews(const CScriptDoc& document);

} // namespace vantrel::project_file
