// Temporary definitions of document operations that another branch builds; they read and
// change nothing.
#include "app/document/script_doc.h"

namespace vantrel {

int CScriptDoc::ImportOverridesGrid(std::string& /*path*/, data::OverrideEntryMap& /*rows*/,
                                    const std::string& /*userName*/) {
  return 0;
}

int CScriptDoc::ImportOverrides(const data::OverrideEntryMap& /*rows*/, const std::string& /*sourceName*/,
                                bool /*reorderKeys*/, bool /*finish*/) {
  return 0;
}

int CScriptDoc::ImportArchivedForecasts(const std::string& /*connectString*/, bool /*interactive*/) {
  return 0;
}

} // namespace vantrel
