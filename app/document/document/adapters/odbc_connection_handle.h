// The document's ODBC connections (project database, data sources) are handles over the
// driver manager; these are the real handle and the helpers of connect strings.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/document/document/document_services.h"

namespace vantrel {

// A connection handle over the ODBC driver manager.
std::unique_ptr<OdbcConnectionHandle> MakeOdbcConnectionHandle();

// True when a connection with the string opens without any prompt; it is closed at once.
bool TestOdbcConnection(const std::string& connectString);

// The prefix of a connect string that names an ODBC database.
inline constexpr std::string_view kOdbcPrefix = "ODBC;";

// Whether the text starts with "ODBC;" (case ignored), and the text with the prefix added
// when it is missing.
bool HasOdbcPrefix(const std::string& connectString);
std::string WithOdbcPrefix(const std::string& connectString);
// The text without the prefix (unchanged when it has none).
std::string WithoutOdbcPrefix(const std::string& connectString);

} // namespace vantrel
