// New item rows of the item export, and the maps from the document's external-data and
// calculated row types to their type ids in the project database.
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

constexpr std::size_t kProgressStep = 100;

int TypeIdOf(const std::map<int, int>& map, int rowTypeIndex) {
  const auto found = map.find(rowTypeIndex);
  return found == map.end() ? 0 : found->second;
}

} // namespace

bool ZeltItemRows::InsertNewItemRows(const std::vector<int>& items, std::vector<int>& others) {
  others.clear();
  if (runDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kItems, {}, true)) return false;
  std::map<int, int> external;
  std::map<int, int> calculated;
  MapTypeIdsByRowIndex(external, calculated);
  platform::ProgressSink* progress = runDoc_->Progress();
  // Where the database takes arrays or several rows per statement, the rows go in a few
  // statements and the items get their ids once all are written; elsewhere one statement
  // per item.
  const RowInsertForm form = ChooseRowInsertForm(db_.GetDbmsKind(), GetDbmsVersion(db_.Connection()));
  const bool batched = form != RowInsertForm::OneRow;
  std::unique_ptr<ZeltRowWriter> writer;
  std::size_t writerColumns = 0;
  std::vector<std::pair<int, int>> written; // (item index, id)
  // The greatest id is asked for once per call; the new ids count up from it.
  int nextId = 0;
  for (std::size_t n = 0; n < items.size(); ++n) {
    const int index = items[n];
    if (n > 0 && n % kProgressStep == 0 && progress != nullptr) progress->Advance(kProgressStep);
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (!item.active || item.kind != 1 || item.excluded || item.archiveItemId > 0) {
      others.push_back(index);
      continue;
    }
    int typeId = 0;
    if (item.rowTypeCode == 3) typeId = TypeIdOf(external, item.rowTypeIndex);
    if (item.rowTypeCode == 4) typeId = TypeIdOf(calculated, item.rowTypeIndex);
    if (nextId == 0) {
      nextId = db_.QueryInt("SELECT MAX(ItemId) FROM " + db_.SqlTableName(zelt::kItems));
    }
    if (nextId == INT_MAX) return false;
    ++nextId;
    if (!batched) {
      if (!InsertItemRow(index, nextId, 0, typeId)) return false;
      continue;
    }
    itemsDoc_->SetArchiveItemId(index, 0);
    std::vector<SqlColumnDef> columns;
    std::vector<OdbcParam> values;
    if (!NewItemRowValues(index, nextId, 0, typeId, columns, values)) return false;
    // A writer's statements have the columns of its first row: an item with other key
    // columns starts a writer of its own, after the rows held.
    if (writer && writerColumns != columns.size() && !writer->Flush()) return false;
    if (!writer || writerColumns != columns.size()) {
      writer = std::make_unique<ZeltRowWriter>(db_, db_.SqlTableName(zelt::kItems), columns, form);
      writerColumns = columns.size();
    }
    if (!writer->Add(std::move(values))) return false;
    written.emplace_back(index, nextId);
  }
  if (writer && !writer->Flush()) return false;
  for (const auto& [index, id] : written) {
    itemsDoc_->SetArchiveItemId(index, id);
    itemIndexByItemId_[id] = index;
  }
  return true;
}

bool ZeltItemRows::ReadTypeTable(int tableId, std::map<int, std::string>& names) {
  if (!db_.Schema().TableExists(tableId)) return true;
  if (!db_.Schema().VerifyTable(tableId, true)) return false;
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(tableId, columns);
  if (columns.empty()) return false;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT " + columns.front().name + ", Description FROM " + db_.SqlTableName(tableId),
                     false))
    return false;
  for (std::size_t row = 0; row < query.RowCount(); ++row)
    names[query.GetInt(row, 0)] = query.GetText(row, 1);
  return true;
}

int ZeltItemRows::GetRowTypeArchiveId(int rowKind, int rowIndex) {
  constexpr int kExternalRow = 3;
  constexpr int kCalculatedRow = 4;
  if ((rowKind != kExternalRow && rowKind != kCalculatedRow) || rowIndex < 0) return 0;
  std::map<int, int> external;
  std::map<int, int> calculated;
  MapTypeIdsByRowIndex(external, calculated);
  const std::map<int, int>& ids = rowKind == kExternalRow ? external : calculated;
  const auto found = ids.find(rowIndex);
  return found == ids.end() ? 0 : found->second;
}

void ZeltItemRows::MapTypeIdsByRowIndex(std::map<int, int>& external, std::map<int, int>& calculated) {
  if (exportDoc_ == nullptr) return;
  std::map<int, std::string> names;
  if (ReadTypeTable(zelt::kExtDataTypes, names)) {
    for (const auto& [id, name] : names) {
      const int index = exportDoc_->FindExternalRowIndex(name);
      if (index >= 0) external[index] = id;
    }
  }
  names.clear();
  if (ReadTypeTable(zelt::kCalcGlobTypes, names)) {
    for (const auto& [id, name] : names) {
      const int index = exportDoc_->FindCalcRowIndex(name);
      if (index >= 0) calculated[index] = id;
    }
  }
}

} // namespace vantrel::data
