// Item lists: worksheets that name items by key path, one a row (a heading row first). They
// fill the hot list and choose the items of a child project.
#pragma once

#include <string>
#include <vector>

#include "app/document/document/database_session/key_path.h"

namespace vantrel {

class CScriptDoc;

// The number of key paths read (one per data row), -1 when the file could not be read.
int ReadItemListFile(CScriptDoc& doc, std::string& path, std::vector<KeyPath>& paths);

// The indexes of the items named (discontinued ones only while live after the reference
// period); returns ReadItemListFile's result.
int ImportItemListFile(CScriptDoc& doc, std::string& path, std::vector<int>& indexes);

// Puts the items named on the hot list; the number of paths that named an item.
int ReplaceHotList(CScriptDoc& doc, const std::vector<KeyPath>& paths);

// Writes the hot list to the connected project database: true when saved or when the
// project keeps no database; false (with a message) when the save failed.
[[nodiscard]] bool SaveHotlistToArchive(CScriptDoc& doc);

// Takes the project database's stored hot list as the document's; false (with a message)
// when it cannot be read. Stored entries that name no main item of the project (deleted
// since) are left out, with one message that counts them.
bool RestoreHotlistFromArchive(CScriptDoc& doc);

// The hot list's entries in list order that name a defined end item or group, or a helper
// kind (2, 9 to 12); empty without a project that has read data and holds main items.
std::vector<int> GetHotListIndexes(const CScriptDoc& doc);

// Sums the history of the hot-list items (GetHotListIndexes) by period, in the current
// units, into the document's hot-list totals; a period counts only the items with a value
// there.
void RefreshHotListTotals(CScriptDoc& doc);

} // namespace vantrel
