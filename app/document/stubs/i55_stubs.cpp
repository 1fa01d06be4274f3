// Temporary definition until the Read Data command is merged: does nothing.
#include "app/document/script_doc.h"

namespace vantrel {

void CScriptDoc::OnDataRead() {}

} // namespace vantrel
