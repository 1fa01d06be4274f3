// What a step does with a project database write that did not happen: the document says so,
// and a run that follows job options has failed.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

// A write of `what` that the project database refused or could not do: "Error - the project
// database did not write <what>." goes to the messages, and a batch run is marked failed.
void ReportRefusedDatabaseWrite(CScriptDoc& doc, const std::string& what);

// Whether the write stands: true when it was done or there is no connection (nothing was to
// be written); else it is reported as above and false.
[[nodiscard]] bool CheckDatabaseWrite(CScriptDoc& doc, bool written, const std::string& what);

// The same for a write whose failure the step can carry on after (what it wrote stays pending
// or is written again later): only the report.
void ReportIfNotWritten(CScriptDoc& doc, bool written, const std::string& what);

} // namespace vantrel
