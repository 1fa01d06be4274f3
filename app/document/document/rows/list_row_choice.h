// One row chosen from a list in the list chooser, for the commands and dialogs that offer
// the project's helper series or model definitions by name.
#pragma once

#include <optional>
#include <vector>

#include "app/document/document/document_services.h"

namespace vantrel {

class CScriptDoc;

// The list chooser captioned by the string id over the rows: the chosen row's index, or
// nullopt when the user cancelled. A run whose dialogs cannot ask puts that reason into the
// document's messages and shows them, so the refusal is seen instead of passing for a Cancel.
std::optional<int> ChooseListRow(CScriptDoc& doc, int captionId, const std::vector<Dialogs::ListRow>& rows);

} // namespace vantrel
