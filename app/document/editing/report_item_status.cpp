#include "app/document/editing/report_item_status.h"

#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/database_session/export_pass.h"
#include "app/document/document/script_doc.h"
#include "platform/system/user_account.h"

namespace vantrel {
namespace {

CItem* MainItem(const CScriptDoc& doc, int index) {
  return index >= 0 && index < doc.GetMainItemCount() ? doc.GetItem(index) : nullptr;
}

// The status table is written at the next save; the document has unsaved changes.
void MarkStatusesChanged(CScriptDoc& doc) {
  doc.Database().Exports().SetPending(PendingExport::ItemStatuses);
  doc.SetModified(true);
}

} // namespace

bool CanSetStatusFromReport(const CScriptDoc& doc) { return doc.ProjectSettings().IsIdentityAttributeMap(); }

int FindStatusIdByName(const CScriptDoc& doc, const std::string& name) {
  for (const StatusType& type : doc.ProjectSettings().StatusTypes.types)
    if (type.name == name) return type.id;
  return 0;
}

bool SetItemStatusByName(CScriptDoc& doc, int index, const std::string& name) {
  CItem* item = MainItem(doc, index);
  const int id = FindStatusIdByName(doc, name);
  if (!CanSetStatusFromReport(doc) || item == nullptr || id <= 0) return false;
  item->status.SetStatus(id, true);
  MarkStatusesChanged(doc);
  return true;
}

int SetListedItemsStatus(CScriptDoc& doc, const std::vector<int>& indexes, const std::string& name) {
  if (!CanSetStatusFromReport(doc)) return 0;
  const int id = FindStatusIdByName(doc, name);
  int set = 0;
  for (const int index : indexes) {
    if (CItem* item = MainItem(doc, index)) {
      item->status.SetStatus(id, true);
      ++set;
    }
  }
  if (set > 0) MarkStatusesChanged(doc);
  return set;
}

int CopyItemStatus(CScriptDoc& doc, int source, const std::vector<int>& indexes) {
  const CItem* from = MainItem(doc, source);
  if (from == nullptr) return 0;
  const int id = from->status.nStatus;
  const platform::OleDate now = app::GetCurrentUtcOleDateTime();
  const std::string user = platform::GetCurrentUserName();
  int set = 0;
  for (const int index : indexes) {
    CItem* item = MainItem(doc, index);
    if (item == nullptr) continue;
    item->status.SetStatus(id, true, now, user);
    // The confirmation stamp names this change whatever the status.
    item->status.confirmedAt = now;
    item->status.confirmedBy = user;
    ++set;
  }
  if (set > 0) MarkStatusesChanged(doc);
  return set;
}

} // namespace vantrel
