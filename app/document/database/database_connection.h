// Connecting the project database and the data-source connection: the connection editor,
// the project database opened, checked and made when missing.
#pragma once

#include <memory>
#include <string>

#include "app/document/document/document_services.h"

namespace vantrel {

// The check before a command writes to the project database: true when it answers (a
// success is trusted for a second). A lost connection is reported with a chance to retry;
// then the command must stop, and a batch run fails. A project without a database passes.
bool CheckDatabaseConnection(CScriptDoc& doc);

// Opens the connection with the string, asking for a data source when it names none; true
// when it is open. A connection refused fills `refused`, when given, with the string tried
// (its secrets left out); it stays empty when the user cancelled.
bool EditOdbcConnection(CScriptDoc& doc, OdbcConnectionHandle& connection, std::string& connectString,
                        bool testFirst, std::string* refused = nullptr);

bool EnsureProjectDatabase(CScriptDoc& doc);

// Opens the project database when it is not connected; true when connected afterwards.
bool OpenProjectDatabase(CScriptDoc& doc);

// The SQLite project database could not be reached: the driver note (SQLite projects only).
void NoteSqliteConnectFailure(CScriptDoc& doc); // database_connection.cpp

} // namespace vantrel
