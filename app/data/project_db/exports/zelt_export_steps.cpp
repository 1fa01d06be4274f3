// Export steps: each area of the project written in its own transaction (or inside the
// caller's), with the item rows written in batches of items, the modifier exports, the
// readiness checks of the archive reads and the first rows of a new database.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {

bool CZeltDb::RunExportStep(std::string_view stepText, int tableId, bool (CZeltDb::*writer)(),
                            std::optional<PendingArea> flag) {
  return RunStepWith(
      stepText, tableId, [this, writer] { return (this->*writer)(); }, flag);
}

bool CZeltDb::RunStepWith(std::string_view stepText, int tableId, const std::function<bool()>& writer,
                          std::optional<PendingArea> flag) {
  // Inside a caller's transaction the caller commits, and the flag stays for it.
  if (!stepText_.empty()) return writer();
  if (!BeginTransaction(stepText)) {
    ReportExportFailure(platform::kIdsExportRolledBack, SqlTableName(tableId));
    return false;
  }
  if (!writer()) {
    RollbackTable(tableId);
    return false;
  }
  if (!CommitTransaction(false)) return false;
  if (flag) pending_.Clear(*flag);
  return true;
}

bool CZeltDb::InsertHelperRowsAndValues() { return InsertHelperRows() && WriteHelperValueRows(); }

bool CZeltDb::ExportHelpers() {
  return RunExportStep("Begin export helpers", zelt::kHelpers, &CZeltDb::InsertHelperRowsAndValues,
                       std::nullopt);
}

bool CZeltDb::ExportConversionFactors() {
  return RunExportStep("Begin export conversion factors", zelt::kConversions,
                       &CZeltDb::WriteConversionFactorRows, PendingArea::ConversionFactors);
}

bool CZeltDb::ExportAttributeFilters() {
  return RunExportStep("Begin export attribute filters", zelt::kFilters, &CZeltDb::WriteFilterValueRows,
                       PendingArea::AttributeFilters);
}

bool CZeltDb::ExportRowLabels() {
  return RunExportStep("Begin export button labels", zelt::kRowLabels, &CZeltDb::WriteRowLabels,
                       PendingArea::OverrideButtonLabels);
}

// ---- items ----

bool CZeltDb::ExportItems() {
  if (itemsDoc_ == nullptr) return false;
  ProjectRows().GetProjectId();
  ZeltItemRows::MatchDocumentItems(document_, *this, false);
  ItemRows().BuildItemIndexMap();
  const bool outer = !stepText_.empty();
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
    if (!outer && !BeginTransaction("Begin export items")) {
      ReportExportFailure(platform::kIdsExportRolledBack, SqlTableName(zelt::kItems));
      result = false;
      break;
    }
    std::vector<int> others;
    if (!ItemRows().InsertNewItemRows(batch, others)) {
      if (!outer) RollbackTable(zelt::kItems);
      result = false;
      break;
    }
    if (!outer && !CommitTransaction(false)) {
      result = false;
      break;
    }
    first += size;
  } while (first < items.size());
  if (ownProgress) progress->ResetRange();
  return result && RefreshEndItemsActive(items);
}

bool CZeltDb::RefreshEndItemsActive(const std::vector<int>& items) {
  // All or nothing: after a failed export the flags stay as they were, rather than 'N' for
  // the items of the batches that did not run.
  if (!BeginTransaction("Set items active status")) return false;
  if (!ItemRows().SetItemTypeInactive(0) || !ItemRows().SetItemsActive(items)) {
    if (TransactionDepth() > 0) RollbackTable(zelt::kItems);
    return false;
  }
  return CommitTransaction(false);
}

// ---- modifiers ----

bool CZeltDb::ExportItemModifiers(const std::vector<int>& items, int mode) {
  if (projectDoc_ == nullptr) return false;
  if (exportId_ < 1 && !ProjectRows().AddExport(projectDoc_->ForecastOrigin(), "Export modifier(s)", true))
    return false;
  if (!WriteModifiers(items, mode)) return false;
  pending_.Clear(PendingArea::Modifiers);
  return true;
}

bool CZeltDb::ExportModifiersOfItem(int index) { return ExportItemModifiers({index}, 0); }

bool CZeltDb::ExportAllModifiers() {
  if (itemsDoc_ == nullptr) return false;
  std::vector<int> items;
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    if (itemsDoc_->ItemRecord(index).archiveItemId > 0 || !modifierDoc_->ModifierText(index).empty())
      items.push_back(index);
  }
  return ExportItemModifiers(items, 0);
}

// ---- readiness checks ----

bool CZeltDb::CheckModifierTables() {
  return ZeltSchema::VerifyTableColumns(document_, *connection_, dbmsKind_, zelt::kExport, levelCount_, true,
                                        {}) &&
         Schema().TableExists(zelt::kItems) && Schema().VerifyTable(zelt::kModifiers, true);
}

bool CZeltDb::CheckOverrideTables() {
  return ZeltSchema::VerifyTableColumns(document_, *connection_, dbmsKind_, zelt::kExport, levelCount_, true,
                                        {}) &&
         Schema().TableExists(zelt::kItems) && Schema().VerifyTable(zelt::kRoadmap, true) &&
         Schema().TableExists(zelt::kOverrides);
}

bool CZeltDb::CheckForecastTables() {
  return ZeltSchema::VerifyTableColumns(document_, *connection_, dbmsKind_, zelt::kExport, levelCount_, true,
                                        {}) &&
         Schema().TableExists(zelt::kItems) && Schema().VerifyTable(zelt::kStats, true) &&
         Schema().VerifyTable(zelt::kForecasts, true);
}

// ---- the first rows of a database ----

bool CZeltDb::InitializeProjectRows() {
  if (projectDoc_ == nullptr || projectDoc_->DocumentState() < 2 || itemsDoc_->ItemCount() < 1) return true;
  // The settings row is the project's own: another project's row does not stand for it.
  const int settingsRows = Schema().TableExists(zelt::kSettings)
                               ? QueryInt("SELECT COUNT(*) FROM " + SqlTableName(zelt::kSettings) + " " +
                                          ProjectRows().ProjectExportCondition())
                               : 0;
  if (settingsRows == 0 && !SaveSettings()) return false;
  // A project without attribute labels has none to write: no export record for nothing,
  // which every later connect would otherwise add again.
  if (CountAttributeRows() != 0 || projectDoc_->AttributeNames().empty()) return true;
  if (!ProjectRows().AddExport(projectDoc_->ForecastOrigin(), "Initializing attributes", true)) return false;
  if (!BeginTransaction("Init attributes")) return false;
  if (!ProjectRows().WriteAttributeLabels()) {
    RollbackTable(zelt::kAttributes);
    return false;
  }
  return CommitTransaction(false);
}

} // namespace vantrel::data
