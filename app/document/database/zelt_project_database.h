// The document's real project database session: ProjectDatabase over a CZeltDb that owns its
// ODBC connection and reads the document through DocumentZeltView. Each area the session
// hands out is an adapter of its own over the CZeltDb's gateways (the zelt_*.h files beside this one); they
// share the session's core (zelt_session_core.h).
#pragma once

#include <memory>

#include "app/core/items/stopwatch.h"
#include "app/document/document/document_services.h"

namespace vantrel::data {
class CZeltDb;
}

namespace vantrel {

class CScriptDoc;
struct ZeltSessionCore;
class ZeltDatabaseConnection;
class ZeltExportPass;
class ZeltArchiveReads;
class ZeltArchiveMaintenance;
class ZeltRoadmapSteps;
class ZeltStoredOverrideRows;
class ZeltOverrideModeStore;
class ZeltStoredItemRows;
class ZeltSourceTables;
class ZeltHotListAndLayouts;
class ZeltItemCommentRows;

class ZeltProjectDatabase final : public ProjectDatabase {
 public:
  // The clock times how long a good connection check is trusted.
  explicit ZeltProjectDatabase(CScriptDoc& doc, const StopwatchClock& clock = DefaultStopwatchClock());
  ~ZeltProjectDatabase() override;
  ZeltProjectDatabase(const ZeltProjectDatabase&) = delete;
  ZeltProjectDatabase& operator=(const ZeltProjectDatabase&) = delete;

  // The database object itself, for code of this layer that needs more than the areas.
  data::CZeltDb& Db();

  DatabaseConnection& Connection() const override;
  ExportPass& Exports() const override;
  ArchiveReads& Archive() const override;
  ArchiveMaintenance& Maintenance() const override;
  RoadmapSteps& Roadmap() const override;
  StoredOverrideRows& Overrides() const override;
  OverrideModeStore& OverrideModes() const override;
  StoredItemRows& Items() const override;
  SourceTables& Sources() const override;
  HotListAndLayouts& Layouts() const override;
  ItemCommentRows& Comments() const override;

 private:
  std::unique_ptr<ZeltSessionCore> core_;
  std::unique_ptr<ZeltDatabaseConnection> connection_;
  std::unique_ptr<ZeltExportPass> exports_;
  std::unique_ptr<ZeltArchiveReads> archive_;
  std::unique_ptr<ZeltArchiveMaintenance> maintenance_;
  std::unique_ptr<ZeltRoadmapSteps> roadmap_;
  std::unique_ptr<ZeltStoredOverrideRows> overrides_;
  std::unique_ptr<ZeltOverrideModeStore> overrideModes_;
  std::unique_ptr<ZeltStoredItemRows> items_;
  std::unique_ptr<ZeltSourceTables> sources_;
  std::unique_ptr<ZeltHotListAndLayouts> layouts_;
  std::unique_ptr<ZeltItemCommentRows> comments_;
};

// The factory the program hands the document (DocumentServices::makeDatabase).
std::unique_ptr<ProjectDatabase> MakeZeltProjectDatabase(CScriptDoc& doc);

} // namespace vantrel
