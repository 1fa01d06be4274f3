// Temporary definitions of operations another branch builds; they read nothing.
#include "app/document/script_doc.h"

namespace vantrel {

int CScriptDoc::ReadItemStatusFromProjectDatabase(const std::string& /*connectString*/,
                                                  ItemStatusMap& /*statuses*/) {
  return 0;
}

int CScriptDoc::ReadItemStatusFromTable(const std::string& /*connectString*/, ItemStatusMap& /*statuses*/) {
  return 0;
}

} // namespace vantrel
