#include "app/document/database/zelt_project_database.h"

#include <memory>

#include "app/document/database/zelt_archive_maintenance.h"
#include "app/document/database/zelt_archive_reads.h"
#include "app/document/database/zelt_database_connection.h"
#include "app/document/database/zelt_export_pass.h"
#include "app/document/database/zelt_hot_list_and_layouts.h"
#include "app/document/database/zelt_item_comment_rows.h"
#include "app/document/database/zelt_override_mode_store.h"
#include "app/document/database/zelt_roadmap_steps.h"
#include "app/document/database/zelt_session_core.h"
#include "app/document/database/zelt_source_tables.h"
#include "app/document/database/zelt_stored_item_rows.h"
#include "app/document/database/zelt_stored_override_rows.h"

namespace vantrel {

ZeltProjectDatabase::ZeltProjectDatabase(CScriptDoc& doc, const StopwatchClock& clock)
    : core_(std::make_unique<ZeltSessionCore>(doc, *this, clock)),
      connection_(std::make_unique<ZeltDatabaseConnection>(*core_)),
      exports_(std::make_unique<ZeltExportPass>(*core_)),
      archive_(std::make_unique<ZeltArchiveReads>(*core_)),
      maintenance_(std::make_unique<ZeltArchiveMaintenance>(*core_)),
      roadmap_(std::make_unique<ZeltRoadmapSteps>(*core_)),
      overrides_(std::make_unique<ZeltStoredOverrideRows>(*core_)),
      overrideModes_(std::make_unique<ZeltOverrideModeStore>(*core_)),
      items_(std::make_unique<ZeltStoredItemRows>(*core_)),
      sources_(std::make_unique<ZeltSourceTables>(*core_)),
      layouts_(std::make_unique<ZeltHotListAndLayouts>(*core_)),
      comments_(std::make_unique<ZeltItemCommentRows>(*core_)) {}

ZeltProjectDatabase::~ZeltProjectDatabase() = default;

data::CZeltDb& ZeltProjectDatabase::Db() { return *core_->db; }

DatabaseConnection& ZeltProjectDatabase::Connection() const { return *connection_; }
ExportPass& ZeltProjectDatabase::Exports() const { return *exports_; }
ArchiveReads& ZeltProjectDatabase::Archive() const { return *archive_; }
ArchiveMaintenance& ZeltProjectDatabase::Maintenance() const { return *maintenance_; }
RoadmapSteps& ZeltProjectDatabase::Roadmap() const { return *roadmap_; }
StoredOverrideRows& ZeltProjectDatabase::Overrides() const { return *overrides_; }
OverrideModeStore& ZeltProjectDatabase::OverrideModes() const { return *overrideModes_; }
StoredItemRows& ZeltProjectDatabase::Items() const { return *items_; }
SourceTables& ZeltProjectDatabase::Sources() const { return *sources_; }
HotListAndLayouts& ZeltProjectDatabase::Layouts() const { return *layouts_; }
ItemCommentRows& ZeltProjectDatabase::Comments() const { return *comments_; }

std::unique_ptr<ProjectDatabase> MakeZeltProjectDatabase(CScriptDoc& doc) {
  return std::make_unique<ZeltProjectDatabase>(doc);
}

} // namespace vantrel
