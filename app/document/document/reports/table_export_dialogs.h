// The dialogs a table export of the document talks to: the run's prompt for failures and,
// when the run may ask, the document's save dialog for the file.
#pragma once

#include "app/data/workbook/table_export.h"

namespace vantrel {

class CScriptDoc;

// A run that may not ask gets no chooser, so the export takes the proposed file.
app::ExportDialogs TableExportDialogs(const CScriptDoc& doc);

} // namespace vantrel
