// The project database session: the document's one object for its project database, which
// hands out the areas of it the document uses. Each area is a small interface of its own
// (the headers beside this one); a caller names the area it works with, for example
// `doc.Database().Exports().AddExport(...)`. The session and its areas live as long as
// the document's database object; the areas are never null.
#pragma once

#include "app/document/document/database_session/archive_maintenance.h"
#include "app/document/document/database_session/archive_reads.h"
#include "app/document/document/database_session/database_connection_area.h"
#include "app/document/document/database_session/export_pass.h"
#include "app/document/document/database_session/hot_list_and_layouts.h"
#include "app/document/document/database_session/item_comment_rows.h"
#include "app/document/document/database_session/override_mode_store.h"
#include "app/document/document/database_session/roadmap_steps.h"
#include "app/document/document/database_session/source_tables.h"
#include "app/document/document/database_session/stored_item_rows.h"
#include "app/document/document/database_session/stored_override_rows.h"

namespace vantrel {

class ProjectDatabase {
 public:
  virtual ~ProjectDatabase() = default;
  // The connection, its transactions and the project's presence in the database.
  virtual DatabaseConnection& Connection() const = 0;
  // The export pass and its records.
  virtual ExportPass& Exports() const = 0;
  // Reads of the archive: side data, archived forecasts and values, other archives.
  virtual ArchiveReads& Archive() const = 0;
  // Compaction, views, tables, purges and copies.
  virtual ArchiveMaintenance& Maintenance() const = 0;
  // The forecast pipeline's roadmap steps and the in-place override rows they move.
  virtual RoadmapSteps& Roadmap() const = 0;
  // The stored override rows of the editor, its reports, imports and deletes.
  virtual StoredOverrideRows& Overrides() const = 0;
  // The stored overrides in either override mode (the mode conversion).
  virtual OverrideModeStore& OverrideModes() const = 0;
  // The item rows and what hangs on them: modifiers, attributes, mappings.
  virtual StoredItemRows& Items() const = 0;
  // Data-source tables read over the project's connection.
  virtual SourceTables& Sources() const = 0;
  // The hot list and layouts.
  virtual HotListAndLayouts& Layouts() const = 0;
  // The item comments.
  virtual ItemCommentRows& Comments() const = 0;
};

} // namespace vantrel
