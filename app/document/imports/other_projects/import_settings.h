// Import of another project's settings: its options, settings record and the display
// settings of its views, before this project's data is read.
#pragma once

#include <map>
#include <string>

#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

class CScriptDoc;

// Copies the Project element of another project into this one (options, settings record,
// view display settings); false on cancel or a failed read, with nothing changed.
bool ImportSettings(CScriptDoc& doc, const std::string& baseFolder, std::string& path, int mergeMode,
                    std::map<int, CViewSlot>& viewsOut);

// The same from the definition file at `path` (no file dialog): the password of a protected
// project is asked for; false with nothing changed when it cannot be read or is refused.
bool ImportProjectSettingsFrom(CScriptDoc& doc, const std::string& baseFolder, const std::string& path,
                               std::map<int, CViewSlot>& viewsOut);

// The display settings of a view: open flag, content variant, option maps, pending hint,
// row names and status-column flags.
void CopyViewDisplaySettings(CViewSlot& target, const CViewSlot& other);

void OnImportSettings(CScriptDoc& doc); // command 2565

bool OnUpdateImportSettings(const CScriptDoc& doc);

} // namespace vantrel
