// The document's two ODBC connections (project database, data sources) are (re)opened by
// CScriptDoc::EditOdbcConnection; these are its free helpers.
#pragma once

#include <memory>
#include <string>

#include "app/document/document_services.h"

namespace vantrel {

// A connection handle over the ODBC driver manager.
std::unique_ptr<OdbcConnectionHandle> MakeOdbcConnectionHandle();

// True when a connection with the string opens without any prompt; it is closed at once.
bool TestOdbcConnection(const std::string& connectString);

// Whether the text starts with "ODBC;" (case ignored), and the text with the prefix added
// when it is missing.
bool HasOdbcPrefix(const std::string& connectString);
std::string WithOdbcPrefix(const std::string& connectString);

} // namespace vantrel
