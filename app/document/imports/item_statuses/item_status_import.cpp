// Item statuses read from a workbook and applied to the items.
#include "app/document/imports/item_statuses/item_status_import.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/hierarchy_item_collection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/user_account.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Turns a status workbook into a map from item index to status, and copies such a map into the
// document's items. ReadItemStatusSheet finds the status columns by heading; a member left at -1
// here means the heading is absent, so no cell is read for that field. It then matches each data
// row to a main item by key path. ApplyItemStatuses takes a map from this or another source,
// registers its user names, overwrites the item records and marks the statuses for export.
struct StatusColumns {
  int status = -1;
  int assignedBy = -1;
  int assignedDate = -1;
  int lastViewedBy = -1;
  int lastViewedDate = -1;
};

// The column whose heading is the English text, else the one holding the string-table text.
int FindHeading(const app::CSheetTable& table, int row, const std::string& english, int stringId) {
  const std::string local = platform::GetResourceString(stringId);
  int localColumn = -1;
  for (int column = table.GetFirstColumn(); column <= table.GetLastColumn(); ++column) {
    const std::string text = CellDisplayText(table, row, column);
    // An English match ends the search, so it wins over a local one further left: local text in
    // column 3 and English in column 6 give 6. Both comparisons are case-sensitive.
    if (text == english) return column;
    // An empty string-table text is ruled out because it would match a blank heading cell.
    if (localColumn < 0 && !local.empty() && text == local) localColumn = column;
  }
  return localColumn;
}

// The last-viewed date heading is accepted by its first 16 characters, in any case.
int FindLastViewedDate(const app::CSheetTable& table, int row) {
  static const std::string prefix = "Last Viewed Date";
  for (int column = table.GetFirstColumn(); column <= table.GetLastColumn(); ++column) {
    if (platform::StartsWithNoCase(CellDisplayText(table, row, column), prefix)) return column;
  }
  // A cell equal to the English text would already have matched the prefix above, so this call can
  // succeed only through the string-table text.
  return FindHeading(table, row, prefix, platform::kIdsLastViewedDate);
}

StatusColumns LocateStatusColumns(const app::CSheetTable& table, int row) {
  StatusColumns c;
  c.status = FindHeading(table, row, "Status", platform::kIdsWordStatus);
  c.assignedBy = FindHeading(table, row, "Status Assigned By", platform::kIdsStatusAssignedBy);
  c.assignedDate = FindHeading(table, row, "Status Assigned Date", platform::kIdsStatusAssignedDate);
  c.lastViewedBy = FindHeading(table, row, "Last Viewed By", platform::kIdsLastViewedBy);
  c.lastViewedDate = FindLastViewedDate(table, row);
  return c;
}

int FindStatusTypeId(const StatusTypeList& list, const std::string& name) {
  for (const auto& type : list.types) {
    if (type.name == name) return type.id;
  }
  return -1;
}

} // namespace

int ReadItemStatusSheet(CScriptDoc& doc, std::string& path, CScriptDoc::ItemStatusMap& statuses) {
  const int levels = GetLevelCount(doc);
  app::CSheetTable table;
  if (!ReadExcelSheet(doc, doc.Settings()->Paths.DataDirectory, path, table, levels, false) ||
      table.IsEmpty())
    return 0;
  table.CountNullCells(levels);
  const int header = table.GetFirstRow();
  const int firstColumn = table.GetFirstColumn();
  const StatusColumns columns = LocateStatusColumns(table, header);
  const std::string user = platform::GetCurrentUserName();
  int count = 0;
  for (int row = header + 1; row <= table.GetLastRow(); ++row) {
    // The path takes the first `levels` columns and the status cells follow: with first column 1
    // and 3 levels, they start at column 4.
    const KeyPath keys = ReadRowKeyPath(doc, table, row, firstColumn, levels);
    const int index = doc.MainItems().FindItemByPath(keys);
    if (index < 0) {
      doc.AddMessage(ImportText(platform::kIdsNoItemMatchesPath, {JoinPath(keys)}));
      continue;
    }
    CScriptDoc::ImportedItemStatus status;
    // Cells apply left to right: a status stamps "last viewed", columns to its right override it.
    for (int column = firstColumn + levels; column <= table.GetLastColumn(); ++column) {
      const app::SheetCell* cell = table.FindCell(row, column);
      if (cell == nullptr) continue;
      const std::string text = CellDisplayText(table, row, column);
      if (column == columns.status && !text.empty()) {
        const int id = FindStatusTypeId(doc.ProjectSettings().StatusTypes, text);
        if (id < 0) {
          doc.AddMessage("Unrecognized status type (" + text + ") for " + JoinPath(keys), index);
        } else if (id < 2) {
          // An id of 0 or 1 clears everything gathered from columns further left, names and dates
          // included. An assigned-by cell to the left of the status is dropped, while one to its
          // right still applies.
          status = CScriptDoc::ImportedItemStatus{
              id, platform::OleDate::Null(), {}, platform::OleDate::Null(), {}, false};
        } else {
          // Keeps what columns on the left have set, except the last-viewed pair, which takes the
          // current UTC time and user.
          status.statusId = id;
          status.lastViewed = app::GetCurrentUtcOleDateTime();
          status.lastViewedBy = user;
        }
      } else if (column == columns.assignedBy && !text.empty()) {
        status.assignedBy = text;
      } else if (column == columns.lastViewedBy && !text.empty()) {
        status.lastViewedBy = text;
      } else if (column == columns.assignedDate || column == columns.lastViewedDate) {
        const platform::OleDate date = cell->GetDate();
        // A cell without a valid date leaves the earlier value, such as the time stamped by the
        // status column.
        if (!date.IsValid()) continue;
        (column == columns.assignedDate ? status.assigned : status.lastViewed) = date;
      }
    }
    statuses[index] = status; // a later row for the same item wins
    // Counts rows, not items: two rows for one item add 2 here but leave one map entry.
    ++count;
  }
  return count;
}

int ApplyItemStatuses(CScriptDoc& doc, const CScriptDoc::ItemStatusMap& statuses) {
  // An import that read nothing ends here, without marking an export or setting the document
  // modified.
  if (statuses.empty()) return 0;
  const auto started = std::chrono::steady_clock::now();
  std::set<std::string> names;
  for (const auto& [index, status] : statuses) {
    if (!status.assignedBy.empty()) names.insert(status.assignedBy);
    if (!status.lastViewedBy.empty()) names.insert(status.lastViewedBy);
  }
  auto& users = doc.ProjectSettings().users;
  for (const std::string& name : names) {
    const bool known =
        std::any_of(users.begin(), users.end(), [&](const auto& entry) { return entry.first == name; });
    // Only missing names are added, so a user already listed keeps the existing colour.
    if (!known) users.emplace_back(name, Colour{});
  }
  for (const auto& [index, status] : statuses) {
    if (index < 0 || index >= doc.GetMainItemCount()) continue;
    CItem* item = doc.GetItem(index);
    if (item == nullptr) continue;
    ItemStatusRecord& record = item->status;
    // The whole record is replaced, so a field left blank by the import clears the item's old
    // value. Last viewed goes to the changed fields, assigned to the confirmed ones.
    record.nStatus = status.statusId;
    record.changedAt = status.lastViewed;
    record.changedBy = status.lastViewedBy;
    record.confirmedAt = status.assigned;
    record.confirmedBy = status.assignedBy;
    record.bFlag = status.flag;
  }
  // The imported statuses reach the project database with the next export pass.
  doc.Database().Exports().SetPending(PendingExport::ItemStatuses);
  if (!doc.IsQuiet()) {
    doc.BeginProgressWithString(static_cast<int>(names.size()) + 1, platform::kIdsProcessing);
    for (std::size_t i = 0; i < names.size(); ++i) doc.StepProgress(1);
    doc.EndProgress();
  }
  for (const auto& [kind, slot] : doc.ProjectSettings().views) {
    if (slot.open && doc.Services().views) doc.Services().views->UpdateView(kind, 0);
  }
  // The steady clock keeps the measurement independent of system time changes. The limit itself is
  // silent: 30,999 ms plays nothing, 31,000 ms plays the sound.
  if (std::chrono::steady_clock::now() - started > std::chrono::milliseconds(30999)) {
    if (doc.Services().frame) doc.Services().frame->PlayAsteriskSound();
  }
  doc.ShowMessages();
  doc.SetModified(true);
  return 0;
}

} // namespace vantrel
