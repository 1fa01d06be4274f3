/*
 * Puts a second database object over the open project's document but on a connection of its own,
 * so the other archive is asked about this project's names. Open() is the only way in and gives
 * either a usable object or null. After that the calls fall into three groups: id look-ups guarded
 * by Has(), reads passed on to the report source, and questions about this project's own rows,
 * which get empty answers.
 */
#include "app/document/database/foreign_override_sets.h"

#include <algorithm>

#include "app/data/imports/zelt_archive_source.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/zelt_override_report_source.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel {

// The members are built in the order of their declaration, each from the one before. The
// connection is taken from connection_, as the parameter is null once moved from. The project's
// document is borrowed and must outlive this object.
ForeignOverrideSets::ForeignOverrideSets(const CScriptDoc& doc, ProjectDatabase& database,
                                         data::CZeltDb& project,
                                         std::unique_ptr<platform::OdbcConnection> connection)
    : connection_(std::move(connection)),
      archive_(std::make_unique<data::CZeltDb>(project.Document(), connection_.get())),
      reads_(std::make_unique<ZeltOverrideReportSource>(doc, database, *archive_)) {}

// Takes down in reverse order of construction: the report source refers to the archive, and the
// archive to the connection.
ForeignOverrideSets::~ForeignOverrideSets() {
  reads_.reset();
  archive_.reset(); // the database object goes before its connection
  if (connection_) connection_->Close();
}

std::unique_ptr<ForeignOverrideSets> ForeignOverrideSets::Open(const CScriptDoc& doc,
                                                               ProjectDatabase& database,
                                                               data::CZeltDb& project,
                                                               const std::string& connectString) {
  std::unique_ptr<platform::OdbcConnection> connection = app::OpenArchiveConnection(project, connectString);
  if (!connection) return nullptr;
  // The constructor is private, so make_unique could not reach it.
  std::unique_ptr<ForeignOverrideSets> sets(
      new ForeignOverrideSets(doc, database, project, std::move(connection)));
  sets->archive_->RefreshLevelCount();
  // All three tables are required here, which lets the roadmap reads below run without a check of
  // their own.
  const bool roadmap =
      sets->Has(data::zelt::kExport) && sets->Has(data::zelt::kRoadmap) && sets->Has(data::zelt::kOverrides);
  // Without a roadmap the object is destroyed on return, and its destructor closes the connection
  // again. The move is needed because a unique_ptr cannot be copied into the result of the
  // conditional.
  return roadmap ? std::move(sets) : nullptr;
}

bool ForeignOverrideSets::Has(int tableId) { return archive_->Schema().TableExists(tableId); }

// Each look-up runs only where its table is there: the look-ups of the project database make
// a missing table, which another project's archive must never get.
int ForeignOverrideSets::EnsureProjectId() {
  if (!Has(data::zelt::kProjects)) return 0;
  // This only finds and never adds, whatever the method's name suggests. A negative result becomes
  // 0, the one value callers see for "none": -1 gives 0, 7 stays 7.
  return std::max(0,
                  data::ZeltProjectRows::FindDocumentProjectId(archive_->Document(), archive_->Connection()));
}

int ForeignOverrideSets::CurrentHierarchyId() {
  if (!Has(data::zelt::kHierarchy)) return 0;
  data::ZeltProjectRows& rows = archive_->ProjectRows();
  return std::max(0, rows.FindHierarchyId(rows.GetProjectBaseColumns()));
}

int ForeignOverrideSets::CurrentUnitsId() {
  if (!Has(data::zelt::kUnits)) return 0;
  const std::string units = archive_->ProjectRows().CurrentUnitsName();
  // The last argument keeps the call from adding the units when the archive does not know them.
  return std::max(0, data::ZeltProjectRows::FindOrCreateUnitsId(archive_->Document(), archive_->Connection(),
                                                                units, false));
}

// The map is cleared as well, so rows left in it from an earlier read cannot pass for this
// archive's.
bool ForeignOverrideSets::ReadOverrideRows(data::OverrideEntryMap& rows) {
  rows.clear();
  return false;
}

std::vector<data::OverrideEntry> ForeignOverrideSets::ReadItemOverrideRows(int) { return {}; }

bool ForeignOverrideSets::ReadOverrideRecords(data::Override83Read& out, int) {
  out.clear();
  return false;
}

std::vector<OverrideTransaction> ForeignOverrideSets::ListOverridesNewestFirst(
    int, const std::vector<std::string>*) {
  return {};
}

bool ForeignOverrideSets::ReadInheritedOverrides(std::map<int, data::InheritedOverridesByPeriod>& out) {
  out.clear();
  return false;
}

std::vector<data::RoadmapStep> ForeignOverrideSets::ListRoadmap() { return reads_->ListRoadmap(); }

std::vector<int> ForeignOverrideSets::ListStepItems(int stepId) { return reads_->ListStepItems(stepId); }

// Item ids are given out by each archive for itself, so an equal number here would name an
// unrelated item.
int ForeignOverrideSets::FindItemIndex(int) { return -1; }

// Open() does not ask for the items table, so it is tested here; without it the item simply has no
// keys.
std::vector<std::string> ForeignOverrideSets::ReadItemKeys(int itemId) {
  return Has(data::zelt::kItems) ? reads_->ReadItemKeys(itemId) : std::vector<std::string>{};
}

std::vector<data::OverrideEntry> ForeignOverrideSets::ReadStepItemOverrides(int itemId, int stepId) {
  return reads_->ReadStepItemOverrides(itemId, stepId);
}

// This text and the two names below come back empty when their table is missing, just as the ids
// above come back as 0.
std::string ForeignOverrideSets::HierarchyText(int hierarchyId) {
  return Has(data::zelt::kHierarchy) ? reads_->HierarchyText(hierarchyId) : std::string();
}

std::string ForeignOverrideSets::UnitsName(int unitsId) {
  return Has(data::zelt::kUnits) ? reads_->UnitsName(unitsId) : std::string();
}

std::string ForeignOverrideSets::ProjectTitle(int projectId) {
  return Has(data::zelt::kProjects) ? reads_->ProjectTitle(projectId) : std::string();
}

std::string ForeignOverrideSets::DatabaseFileName() { return archive_->GetDatabaseFileName(); }

} // namespace vantrel
