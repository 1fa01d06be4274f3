// Temporary stand-ins for operations another branch builds (removed when they arrive).
#include "app/document/script_doc.h"

namespace vantrel {

bool CScriptDoc::LoadProject(const std::string&, const std::string&) { return false; }

bool CScriptDoc::UnpackZippedProject(const std::string&, std::string&, std::vector<std::string>&, bool,
                                     bool) {
  return false;
}

} // namespace vantrel
