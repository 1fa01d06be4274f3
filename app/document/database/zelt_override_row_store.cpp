#include "app/document/database/zelt_override_row_store.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_db_document.h"
#include "app/document/document/document_services.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

int OverrideRowStatusToWrite(const OverrideRecord& record) {
  if (record.nState >= data::kOverrideNotSaved && record.nState <= data::kOverrideSoftDeletePending)
    return record.nState;
  if (record.nState != data::kOverrideUninitialised) return 0;
  if (record.nKind == 3) return data::kOverrideDeletePending;
  if (record.nKind == 2 || record.nKind == 4) return data::kOverrideNotSaved;
  return 0;
}

namespace {

// The same override as the one stored: an import of the same file again changes nothing
// and is not stored as a new event.
bool SameAsStored(const OverrideRecord& row, const std::map<int, data::OverrideEntry>& stored) {
  const auto found = stored.find(row.nPeriod);
  if (found == stored.end()) return false;
  const OverrideRecord& s = found->second;
  return std::fabs(s.dValue - row.dValue) < 1e-6 && s.strText1 == row.strText1 &&
         s.strComment == row.strComment && s.bLock == row.bLock;
}

// Up to this many items compare their not-saved rows with one query each; more read every
// stored row of the project at once.
constexpr std::size_t kItemsReadOneByOne = 32;

std::size_t CountItemsWithUnsavedRows(const CItemHierarchy& items, const std::set<int>& indexes) {
  std::size_t count = 0;
  for (const int index : indexes) {
    const CItem* item = items.GetItem(index);
    if (item == nullptr) continue;
    for (const auto& [period, record] : item->overrideRecords) {
      if (OverrideRowStatusToWrite(record) == data::kOverrideNotSaved) {
        ++count;
        break;
      }
    }
  }
  return count;
}

} // namespace

bool ZeltOverrideRowStore::WriteOverrideRows(const CItemHierarchy& items, const std::set<int>& indexes) {
  unwritten_.clear();
  if (!database_.Connection().IsConnected()) return true; // nothing to store into: the items keep their rows
  // The stored rows the not-saved ones are compared with: for many items in one query (a
  // query per item reads the table once for each, which a large import cannot wait for).
  std::optional<std::map<int, std::map<int, data::OverrideEntry>>> allStored;
  if (CountItemsWithUnsavedRows(items, indexes) > kItemsReadOneByOne) {
    for (const int index : indexes) FindArchiveId(index);
    allStored.emplace();
    if (!db_.Overrides83().LoadAllItemOverrides83(*allStored)) allStored.reset();
  }
  std::map<int, data::ItemOverrideRows> rows;
  for (const int index : indexes) {
    const CItem* item = items.GetItem(index);
    if (item == nullptr) continue;
    std::map<int, data::OverrideEntry> stored;
    bool storedRead = false;
    for (const auto& [period, record] : item->overrideRecords) {
      const int status = OverrideRowStatusToWrite(record);
      if (status == 0) continue;
      if (status == data::kOverrideNotSaved) {
        if (!storedRead && allStored) {
          if (const auto found = allStored->find(index); found != allStored->end()) stored = found->second;
          storedRead = true;
        }
        if (!storedRead) {
          FindArchiveId(index);
          db_.Overrides83().LoadItemOverrides83(index, stored);
          storedRead = true;
        }
        OverrideRecord probe = record;
        probe.nPeriod = period;
        if (SameAsStored(probe, stored)) continue;
      }
      data::OverrideEntry row(record);
      row.nItem = index;
      row.nPeriod = period;
      row.nState = status;
      if (row.nUnitsId == 0) row.nUnitsId = db_.ProjectRows().CurrentUnitsId();
      if (row.hierarchyId == 0) row.hierarchyId = db_.ProjectRows().GetHierarchyId();
      rows[index].emplace(period, row);
    }
  }
  if (rows.empty()) return true;
  if (db_.Overrides83().WriteOverrides83(rows)) return true;
  unwritten_ = indexes;
  database_.Exports().SetPending(PendingExport::Overrides); // tried again at the next export
  return false;
}

int ZeltOverrideRowStore::FindArchiveId(int index) {
  const data::ZeltItemsDocument& items = db_.Document()->Items();
  int id = items.ItemRecord(index).archiveItemId;
  if (id < 1) {
    id = db_.ItemRows().FindItemIdOfItem(index, true);
    if (id > 0) items.SetArchiveItemId(index, id);
  }
  return id;
}

std::map<int, std::map<int, OverrideRecord>> ZeltOverrideRowStore::ReadItemsOverrideRows(
    const std::set<int>& indexes) {
  std::map<int, std::map<int, OverrideRecord>> out;
  if (db_.Document() == nullptr) return out;
  // Without a database, after a refused write, or for an item the database holds no row of,
  // the item's rows are all there is.
  std::vector<int> stored;
  for (const int index : indexes) {
    const CItem* item = doc_.MainItems().GetItemAt(index);
    if (item == nullptr) continue;
    if (!database_.Connection().IsConnected() || unwritten_.contains(index) || FindArchiveId(index) < 1) {
      out[index] = item->overrideRecords;
    } else {
      stored.push_back(index);
    }
  }
  const auto take = [&out](int index, const std::map<int, data::OverrideEntry>& current) {
    std::map<int, OverrideRecord>& rows = out[index];
    for (const auto& [period, entry] : current) rows[period] = entry;
  };
  if (stored.size() > kItemsReadOneByOne) {
    // One query for many items: a query per item reads the table once for each.
    std::map<int, std::map<int, data::OverrideEntry>> all;
    if (!db_.Overrides83().LoadAllItemOverrides83(all)) return out;
    for (const int index : stored) {
      const auto found = all.find(index);
      take(index, found != all.end() ? found->second : std::map<int, data::OverrideEntry>{});
    }
    return out;
  }
  for (const int index : stored) {
    std::map<int, data::OverrideEntry> current;
    if (db_.Overrides83().LoadItemOverrides83(index, current)) take(index, current);
  }
  return out;
}

void ZeltOverrideRowStore::WriteInheritedOverrides(const CItemHierarchy& items, const std::set<int>& indexes,
                                                   const std::set<int>& periods) {
  if (!database_.Connection().IsConnected() || indexes.empty()) return;
  std::map<int, data::InheritedOverridesByPeriod> inherited;
  for (const int index : indexes) {
    const CItem* item = items.GetItem(index);
    if (item == nullptr) continue;
    auto& entries = inherited[index]; // listed even without values: its earlier rows go
    for (const auto& [period, kept] : item->inheritedOverrides.Read()) {
      data::InheritedOverride entry;
      entry.dValue = kept.dValue;
      entry.bLock = kept.bLock;
      entry.created = kept.created;
      entry.strUser = kept.strUser.empty() ? data::CZeltDb::UserName() : kept.strUser;
      entries[period] = entry;
    }
  }
  if (!db_.Overrides83().WriteInheritedOverrides(inherited, periods)) {
    doc_.AddMessage("Warning - Database writing failure", -1);
    database_.Exports().SetPending(PendingExport::Overrides);
  }
}

void ZeltOverrideRowStore::SetArchivePending() {
  database_.Exports().SetPending(PendingExport::Forecasts);
  database_.Exports().SetPending(PendingExport::IntegerForecasts);
}

bool ZeltOverrideRowStore::UpdateOverridesStatus(int from, int to) {
  return database_.Overrides().UpdateOverridesStatus(from, to) >= 0;
}

void ZeltOverrideRowStore::DeleteOverridesWithStatus(int status) {
  database_.Overrides().DeleteOverridesOfStatus(status);
}

} // namespace vantrel
