/*
 * Passes the forecast pipeline's requests on to the parts of the project database that keep
 * roadmap, exports, archive and upkeep. Without a database, counts and queries answer 0 or false,
 * while writes such as committing overrides report success, so the pipeline does not take a
 * missing database for a failure. Some writes also need an open connection before they are passed
 * on; the other steps test only the pointer. LoadOverrideRecords is the one step with work of its
 * own: it copies stored records into the items.
 */
#include "app/document/document/database_forecast_steps.h"

#include "app/core/items/item.h"
#include "app/document/document/document_services.h"

namespace vantrel {

int DatabaseForecastSteps::CountIPOverrides() {
  return database_ != nullptr ? database_->Roadmap().CountProjectIPOverrides() : 0;
}

int DatabaseForecastSteps::CountArchivedOverrides() {
  return database_ != nullptr ? database_->Roadmap().CountProjectOverrides() : 0;
}

int DatabaseForecastSteps::CountOriginOverrides(int origin) {
  return database_ != nullptr ? database_->Roadmap().CountOriginOverrides(origin) : 0;
}

bool DatabaseForecastSteps::CommitIPOverrides() {
  return database_ == nullptr || database_->Roadmap().CommitIPOverrides();
}

bool DatabaseForecastSteps::HasIPOverrides() {
  // Counts afresh on each call, so the answer follows a commit or delete made just before.
  return database_ != nullptr && database_->Roadmap().CountProjectIPOverrides() > 0;
}

int DatabaseForecastSteps::DeleteProjectIPOverrides(int period) {
  return database_ != nullptr ? database_->Roadmap().DeleteProjectIPOverridesBefore(period) : 0;
}

// The in-place rows are the project's: every one of them belongs to one of its items.
bool DatabaseForecastSteps::DeleteItemIPOverrides() {
  return database_ == nullptr || database_->Roadmap().DeleteProjectIPOverrides();
}

// Each write below stands without a connected database: there was nothing to write.
bool DatabaseForecastSteps::DeleteOriginOverrides(int origin, bool deleteRows) {
  // The roadmap's flag has the opposite sense, hence the negation. Connected() is false for a null
  // database too, so the pointer is not used then.
  return !Connected() || database_->Roadmap().DeleteOriginOverrides(origin, !deleteRows);
}

void DatabaseForecastSteps::SyncIPOverrideValues() {
  if (database_ != nullptr) database_->Roadmap().SyncIPOverrideValues();
}

bool DatabaseForecastSteps::ReloadedOverridesMarked() const {
  return database_ != nullptr && database_->Roadmap().ReloadedOverridesMarked();
}

void DatabaseForecastSteps::MarkReloadedOverrides() {
  if (database_ != nullptr) database_->Roadmap().MarkReloadedOverrides();
}

int DatabaseForecastSteps::LoadOverrideRecords() {
  if (database_ == nullptr) return 0;
  int loaded = 0;
  for (const auto& [index, records] : database_->OverrideModes().ReadOverrideRecords()) {
    CItem* item = items_.GetItem(index);
    // Records whose index has no item in the hierarchy are passed over and not counted.
    if (item == nullptr) continue;
    for (const auto& [period, stored] : records) {
      // Assigning by period replaces a record of the same period and leaves the item's other
      // periods alone, so a second load creates no duplicates.
      item->overrideRecords[period] = ToOverrideRecord(index, period, stored);
      ++loaded;
    }
    // The flag is only ever set here: an item without stored records keeps the value it had.
    if (!records.empty()) item->bHasOverrides = true;
  }
  return loaded;
}

bool DatabaseForecastSteps::IsExportStepOpen() const {
  // An id of 0 or less means no export record has been written.
  return database_ != nullptr && database_->Exports().CurrentExportId() > 0;
}

bool DatabaseForecastSteps::AddExport(int origin, const std::string& text) {
  return !Connected() || database_->Exports().AddExport(origin, text);
}

bool DatabaseForecastSteps::AddRoadmapStep(int kind) {
  return !Connected() || database_->Roadmap().AddRoadmapStep(kind);
}

bool DatabaseForecastSteps::IsLastStepCurrent() {
  return database_ != nullptr && database_->Roadmap().IsLastStepCurrent();
}

bool DatabaseForecastSteps::ExportExternalTypes() {
  return !Connected() || database_->Exports().ExportExternalTypes();
}

bool DatabaseForecastSteps::ExportProjectOverrides() {
  return !Connected() || database_->Exports().ExportProjectOverrides();
}

void DatabaseForecastSteps::LoadArchivedCalcRowValues() {
  // The number of entries copied is dropped, so the caller cannot tell an empty archive from a
  // loaded one.
  if (database_ != nullptr) database_->Archive().LoadLatestItemCalcRows();
}

bool DatabaseForecastSteps::CreateMonthlyMappingTable(int days) {
  // Unlike the writes above, this gives false without a database, since no table exists then.
  return database_ != nullptr && database_->Maintenance().CreateMonthlyMappingTable(days);
}

int DatabaseForecastSteps::PurgeExpiredOrigins(int cutoffOrigin) {
  // A result of -1 means the database refused a purge, so callers must not add it up as a row
  // count.
  return database_ != nullptr ? database_->Maintenance().PurgeOriginsBefore(cutoffOrigin) : 0;
}

} // namespace vantrel
