// Temporary definitions of document operations that other branches build; each does
// nothing and reports failure. Removed when those branches are merged.
#include "app/document/script_doc.h"

namespace vantrel {

bool CScriptDoc::OnOpenDocument(const std::string& /*path*/) { return false; }
void CScriptDoc::OnDataRead() {}
bool CScriptDoc::SaveProject(const std::string& /*path*/) { return false; }
void CScriptDoc::CloseProject() {}

} // namespace vantrel
