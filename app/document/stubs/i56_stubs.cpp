// Temporary definition until the forecast pipeline is merged: runs nothing.
#include "app/document/script_doc.h"

namespace vantrel {

bool CScriptDoc::RunForecast() { return false; }

} // namespace vantrel
