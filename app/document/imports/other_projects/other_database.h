// Another database opened for a read by an import: the connection goes through the
// document's connection editor (which may let the user pick a data source), then a plain
// driver-manager connection is opened with the string it settled on, for the project
// database code to read from. Nothing of this project's own connections changes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/document/document/document_records.h"

namespace vantrel::platform {
class OdbcConnection; // platform/odbc/odbc_connection.h
}

namespace vantrel {

class CScriptDoc;

// layouts' item lists (other_database.cpp, item_comment_sources.cpp,
// calculated_row_import.cpp, layout_import.cpp) =======================================
// Connects to another database for a read (an empty or bare string lets the user pick
// a data source); null when it does not open. `connectString` gets the full string.
std::unique_ptr<platform::OdbcConnection> ConnectOtherDatabase(CScriptDoc& doc, std::string& connectString);

// The table the user chooses among the database's tables; none in batch mode or when the
// choice is cancelled.
std::optional<std::string> ChooseOtherDatabaseTable(CScriptDoc& doc, platform::OdbcConnection& connection);

// Comments by item path to this project's items; paths it lacks are reported (32894)
// when asked, else left out. The number of comments taken.
int MapCommentsToItems(CScriptDoc& doc, const std::map<KeyPath, std::vector<ItemComment>>& byPath,
                       ItemCommentMap& comments, bool reportUnmatched);

} // namespace vantrel
