// Filling a collaboration workbook (a copy of the definition's template) with the project's
// current forecasts for the definition's items, and stamping the definition.
#pragma once

#include "app/document/document/collaboration_sets.h"

namespace vantrel {

class CScriptDoc;

enum class CollabExportResult {
  Written,         // the workbook was filled and saved; the definition is stamped
  NothingToExport, // no item qualified: the workbook and the definition are untouched
  Failed,          // a sheet is missing, the definition cannot be written or the save failed
};

// Fills the workbook at the definition's path. `newFile`: the caller has just copied it from
// the template (the definition's creation time is set then). The workbook is saved through
// a temporary file beside it, so a failed export leaves the file as it was; the definition's
// stamps (Created, TimeStamp, Items) change only after the save, and the document is then
// marked modified. A failure says why in the document's messages.
CollabExportResult ExportCollaborationWorkbook(CScriptDoc& doc, CollabSet& definition, bool newFile);

} // namespace vantrel
