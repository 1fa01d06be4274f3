// The Data Sources command and the readiness check that project-changing commands share.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

// True when a project-changing command may go on (no pending edit would be lost).
[[nodiscard]] bool EnsureOverridesCommitted(CScriptDoc& doc);

// Why the data-source manager cannot be shown: a run that shows no windows, or one without a
// main window; empty when it can.
std::string WhyNoDataSourceManager(const CScriptDoc& doc);
// Refused with that reason in the document's messages.
void OnDataSources(CScriptDoc& doc); // command 2539

bool OnUpdateDataSources(const CScriptDoc& doc);

// The project database left for good (a new hierarchy shape, other data sources): the views
// of archived data close, the connection closes, the connect string becomes the bare prefix
// and the items forget their archive ids, which the next export makes again.
void DisconnectArchive(CScriptDoc& doc);

} // namespace vantrel
