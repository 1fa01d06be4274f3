// Reads from another project's database for an import: hot lists, item modifiers and item
// statuses. The other database is opened for the one read and closed again; nothing is
// written to it (no project row, no export record), and the files a zipped project was
// unpacked into are removed whichever way the import ends.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/core/items/item_records.h"
#include "app/document/document/document_records.h"

namespace vantrel::data {
class CZeltDb;
}

namespace vantrel::platform {
class UserPrompt; // platform/ui_services/user_prompt.h
}

namespace vantrel {

class CScriptDoc;

// Another project's database, open while the object lives; null when the connect string
// is empty, does not open or names a database without the export table.
std::unique_ptr<data::CZeltDb> OpenOtherProjectDatabase(const std::string& connect,
                                                        std::shared_ptr<platform::UserPrompt> prompt);

// Reads from another project's database (its connect string; the database is opened
// read-only for the call and closed again). -1 when it cannot be read.
int ReadHotListFromDatabase(CScriptDoc& doc, const std::string& connect, std::set<KeyPath>& paths,
                            int& rowCount);

int ReadModifiersFromProjectDatabase(CScriptDoc& doc, const std::string& connect, ModifierMap& modifiers,
                                     int& count);

// The helper series of the kind (2 helpers, 12 explanatory variables) that another
// project's database stores, by their one-element name path, and its event codes. False
// when the database cannot be read.
bool ReadHelpersFromProjectDatabase(CScriptDoc& doc, const std::string& connect, int kind,
                                    std::map<KeyPath, InputItemRecord>& records,
                                    std::map<double, std::string>& codes);

int ReadItemStatusFromProjectDatabase(CScriptDoc& doc, const std::string& connect, ItemStatusMap& statuses);

void OnImportHotList(CScriptDoc& doc); // command 2564

// Prepares a status read from a table of an ODBC database (an empty connect string asks
// for one) and lets the user choose the table; no rows are read, because no layout of
// such a table is defined. The number of entries the map holds.
int ReadItemStatusFromTable(CScriptDoc& doc, const std::string& connectString, ItemStatusMap& statuses);

} // namespace vantrel
