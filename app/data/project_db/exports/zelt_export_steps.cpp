// ZeltExports' steps: each area of the project written in its own transaction (or inside the
// caller's), with the item rows written in batches of items, the readiness checks of the
// archive reads and the first rows of a new database.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/exports/zelt_settings_rows.h"
#include "app/data/project_db/exports/zelt_structure_rows.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_gateway_calls.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {

bool ZeltExports::RunStepWith(std::string_view stepText, int tableId, const std::function<bool()>& writer,
                              std::optional<PendingArea> flag) {
  // Inside a caller's transaction the caller commits, and the flag stays for it.
  if (!db_.StepText().empty()) return writer();
  if (!db_.BeginTransaction(stepText)) {
    db_.ReportExportFailure(platform::kIdsExportRolledBack, db_.SqlTableName(tableId));
    return false;
  }
  if (!writer()) {
    db_.RollbackTable(tableId);
    return false;
  }
  if (!db_.CommitTransaction(false)) return false;
  if (flag) db_.Pending().Clear(*flag);
  return true;
}

bool ZeltExports::InsertHelperRowsAndValues() {
  return db_.StructureRows().InsertHelperRows() && db_.StructureRows().WriteHelperValueRows();
}

bool ZeltExports::ExportHelpers() {
  return RunStepWith(
      "Begin export helpers", zelt::kHelpers, [this] { return InsertHelperRowsAndValues(); }, std::nullopt);
}

bool ZeltExports::ExportConversionFactors() {
  return RunStepWith(
      "Begin export conversion factors", zelt::kConversions,
      [this] { return db_.StructureRows().WriteConversionFactorRows(); }, PendingArea::ConversionFactors);
}

bool ZeltExports::ExportAttributeFilters() {
  return RunStepWith(
      "Begin export attribute filters", zelt::kFilters,
      [this] { return db_.StructureRows().WriteFilterValueRows(); }, PendingArea::AttributeFilters);
}

bool ZeltExports::ExportRowLabels() {
  return RunStepWith(
      "Begin export button labels", zelt::kRowLabels, [this] { return db_.SettingsRows().WriteRowLabels(); },
      PendingArea::OverrideButtonLabels);
}

// ---- items ----

bool ZeltExports::ExportItems() {
  if (itemsDoc_ == nullptr) return false;
  db_.ProjectRows().GetProjectId();
  ZeltItemRows::MatchDocumentItems(db_.Document(), db_, false);
  db_.ItemRows().BuildItemIndexMap();
  const bool outer = !db_.StepText().empty();
  const std::vector<int> items = itemsDoc_->EndItems();
  // A batch size below 1 counts as 1; no end items make one empty batch, which succeeds.
  const std::size_t size = static_cast<std::size_t>(std::max(1, projectDoc_->MaxBatchTransItems()));
  platform::ProgressSink* progress = runDoc_->Progress();
  const bool ownProgress = progress != nullptr && progress->Range() <= 0;
  if (ownProgress) progress->Start(static_cast<std::int64_t>(items.size()));
  bool result = true;
  std::size_t first = 0;
  do {
    const std::vector<int> batch(
        items.begin() + static_cast<std::ptrdiff_t>(first),
        items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), first + size)));
    // A batch that cannot begin writes nothing and fails the step: its items would
    // otherwise be lost with the pending flag the caller clears on success.
    if (!outer && !db_.BeginTransaction("Begin export items")) {
      db_.ReportExportFailure(platform::kIdsExportRolledBack, db_.SqlTableName(zelt::kItems));
      result = false;
      break;
    }
    std::vector<int> others;
    if (!db_.ItemRows().InsertNewItemRows(batch, others)) {
      if (!outer) db_.RollbackTable(zelt::kItems);
      result = false;
      break;
    }
    if (!outer && !db_.CommitTransaction(false)) {
      result = false;
      break;
    }
    first += size;
  } while (first < items.size());
  if (ownProgress) progress->ResetRange();
  return result && RefreshEndItemsActive(items);
}

bool ZeltExports::RefreshEndItemsActive(const std::vector<int>& items) {
  // All or nothing: after a failed export the flags stay as they were, rather than 'N' for
  // the items of the batches that did not run.
  if (!db_.BeginTransaction("Set items active status")) return false;
  if (!db_.ItemRows().SetItemTypeInactive(0) || !db_.ItemRows().SetItemsActive(items)) {
    if (db_.TransactionDepth() > 0) db_.RollbackTable(zelt::kItems);
    return false;
  }
  return db_.CommitTransaction(false);
}

// ---- modifiers ----

// ---- readiness checks ----

bool ZeltExports::CheckOverrideTables() {
  return db_.Schema().VerifyTable(zelt::kExport, true) && db_.Schema().TableExists(zelt::kItems) &&
         db_.Schema().VerifyTable(zelt::kRoadmap, true) && db_.Schema().TableExists(zelt::kOverrides);
}

bool ZeltExports::CheckForecastTables() {
  return db_.Schema().VerifyTable(zelt::kExport, true) && db_.Schema().TableExists(zelt::kItems) &&
         db_.Schema().VerifyTable(zelt::kStats, true) && db_.Schema().VerifyTable(zelt::kForecasts, true);
}

// ---- the first rows of a database ----

bool ZeltExports::InitializeProjectRows() {
  if (projectDoc_ == nullptr || projectDoc_->DocumentState() < 2 || itemsDoc_->ItemCount() < 1) return true;
  // The settings row is the project's own: another project's row does not stand for it.
  const int settingsRows = db_.Schema().TableExists(zelt::kSettings)
                               ? db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kSettings) +
                                              " " + db_.ProjectRows().ProjectExportCondition())
                               : 0;
  if (settingsRows == 0 && !db_.SettingsRows().SaveSettings()) return false;
  // A project without attribute labels has none to write: no export record for nothing,
  // which every later connect would otherwise add again.
  if (other_gateways::CountAttributeRows(db_) != 0 || projectDoc_->AttributeNames().empty()) return true;
  if (!db_.ProjectRows().AddExport(projectDoc_->ForecastOrigin(), "Initializing attributes", true))
    return false;
  if (!db_.BeginTransaction("Init attributes")) return false;
  if (!db_.ProjectRows().WriteAttributeLabels()) {
    db_.RollbackTable(zelt::kAttributes);
    return false;
  }
  return db_.CommitTransaction(false);
}

} // namespace vantrel::data
