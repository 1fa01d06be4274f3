// The records the operations on a document pass around: the imports' maps by item or key
// path, the history sums by name and the side-data reader. The document names them as its
// own (CScriptDoc::ModifierMap, ...); a header that only passes them on includes this one
// and needs no document.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/data/data_manager/data_manager_host.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/database_session/key_path.h"
#include "platform/time/ole_date.h"

namespace vantrel {

// The items of one name and their history summed per period.
struct NameHistorySum {
  int count = 0;
  std::map<int, double> sums; // absolute period -> sum in the project's units
};

// Key path -> the item's modifier text.
using ModifierMap = std::map<KeyPath, std::string>;

struct ModifierTableRow {
  KeyPath path;
  std::map<std::string, std::string> values; // upper-cased heading -> cell text
};

// Main item index -> the comments imported for it.
using ItemCommentMap = std::map<int, std::vector<ItemComment>>;

// One imported item status (last viewed = the record's change stamp, assigned = its
// confirmation stamp).
struct ImportedItemStatus {
  int statusId = 1;
  platform::OleDate lastViewed = platform::OleDate::Null();
  std::string lastViewedBy;
  platform::OleDate assigned = platform::OleDate::Null();
  std::string assignedBy;
  bool flag = false;
};
using ItemStatusMap = std::map<int, ImportedItemStatus>; // main item index -> status

// (row name, main item index) -> period -> formula text.
using CalculatedRowCells = std::map<std::pair<std::string, int>, std::map<int, std::string>>;

// Reads one side-data source (file through the value-table reader, table through the
// project database) into the records; false when it cannot be opened. `sourceName`
// receives the database file name of a table source.
using SideDataSourceReader = std::function<bool(int dataKind, const DataSourceDef& source,
                                                app::InputRecordMap& records, std::string& sourceName)>;

} // namespace vantrel
