// What the ribbon's dynamic menus and combo boxes take from the open project.
#pragma once

#include <vector>

#include "app/ui/ribbon/ribbon_model.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

RibbonProjectFacts CollectRibbonFacts(CScriptDoc& doc);
// The units entries, each available when every active end item converts to it.
std::vector<UnitChoice> CollectUnitChoices(const CScriptDoc& doc);
std::vector<LayoutChoice> CollectLayoutChoices(const CScriptDoc& doc);

} // namespace vantrel::ui
