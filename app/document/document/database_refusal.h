// What a step does with a project database write that did not happen: the document says so,
// and a run that follows job options has failed.
#pragma once

#include <string>

#include "app/document/document/script_doc.h"

namespace vantrel {

// A write of `what` that the project database refused or could not do: "Error - the project
// database did not write <what>." goes to the messages, and a batch run is marked failed.
inline void ReportRefusedDatabaseWrite(CScriptDoc& doc, const std::string& what) {
  doc.AddMessage("Error - the project database did not write " + what + ".");
  doc.RunSession().RecordRefusedJobStep();
}

// Whether the write stands: true when it was done or there is no connection (nothing was to
// be written); else it is reported as above and false.
[[nodiscard]] inline bool CheckDatabaseWrite(CScriptDoc& doc, bool written, const std::string& what) {
  if (written || !doc.Database().Connection().IsConnected()) return true;
  ReportRefusedDatabaseWrite(doc, what);
  return false;
}

// The same for a write whose failure the step can carry on after (what it wrote stays pending
// or is written again later): only the report.
inline void ReportIfNotWritten(CScriptDoc& doc, bool written, const std::string& what) {
  if (!written && doc.Database().Connection().IsConnected()) ReportRefusedDatabaseWrite(doc, what);
}

} // namespace vantrel
