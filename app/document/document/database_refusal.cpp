/*
 * Turns a failed project database write into an error message and a refused job step, but stays
 * silent when no database is connected.
 */
#include "app/document/document/database_refusal.h"

#include "app/document/document/script_doc.h"

namespace vantrel {

void ReportRefusedDatabaseWrite(CScriptDoc& doc, const std::string& what) {
  doc.AddMessage("Error - the project database did not write " + what + ".");
  doc.RunSession().RecordRefusedJobStep();
}

bool CheckDatabaseWrite(CScriptDoc& doc, bool written, const std::string& what) {
  // The connection is asked only after a failed write; offline counts as success, so callers carry
  // on.
  if (written || !doc.Database().Connection().IsConnected()) return true;
  ReportRefusedDatabaseWrite(doc, what);
  return false;
}

void ReportIfNotWritten(CScriptDoc& doc, bool written, const std::string& what) {
  if (!written && doc.Database().Connection().IsConnected()) ReportRefusedDatabaseWrite(doc, what);
}

} // namespace vantrel
