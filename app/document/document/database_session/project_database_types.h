// The small types the project database's areas share: key paths, the kinds of pending
// export, an export's arguments and the result of a delete of stored rows.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/core/items/product_mapping.h"
#include "app/core/overrides/override_record.h"
#include "app/data/imports/archived_forecasts.h"
#include "app/data/imports/override_store.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/project_db/archive/zelt_archive_contents.h"
#include "app/data/project_db/archive/zelt_waterfall.h"
#include "app/data/project_db/overrides/zelt_override_source.h" // override sources
#include "app/data/project_db/schema/zelt_archive_check.h"
#include "app/data/project_db/zelt_db_document.h" // MLModelDescription
#include "app/data/sources/data_source_def.h"
#include "app/document/document/database_session/key_path.h"
#include "platform/time/ole_date.h"

namespace vantrel::platform {
class OdbcConnection; // platform/odbc/odbc_connection.h
}

namespace vantrel::app {
class CSheetTable; // app/data/sheet/sheet_table.h
}

namespace vantrel {

class ProjectOverrideDatabase; // app/core/hierarchy/hierarchy_row_services.h
class OverrideRowStore;        // app/core/hierarchy/hierarchy_override_store.h
class OverrideReportSource;    // app/document/document/seams/override_report_source.h
struct CBookmark;              // app/document/document/state/bookmark.h
struct ExtType;                // app/document/document/definitions/row_type.h

// One export record as an item's history in the database shows it: the origin it was made
// at, when and by whom, and its comment.
struct ItemExportEntry {
  int origin = 0; // absolute period
  platform::OleDate time = platform::OleDate::Invalid();
  std::string user;
  std::string comment;
  bool operator==(const ItemExportEntry&) const = default;
};

// The kinds of data that the project database's next export pass writes.
enum class PendingExport {
  EventCodes,
  Modifiers,
  History,
  CorrectedHistory,
  Helpers,
  ConversionFactors,
  AttributeFilters,
  Forecasts,
  IntegerForecasts,
  ExternalTypes,
  ExternalData,
  ExplanatoryVariables,
  TimeSeriesConversionFactors,
  CalculatedGlobalFormulae,
  ProjectSettings,
  ProjectInformation,
  Items,
  Overrides,
  OverrideButtonLabels,
  EventIndices,
  MappedHistory,
  ItemStatuses,
  SigmaValues,
  MachineLearningDescriptions,
  ItemComments,
};

// What a delete of stored rows came to: rows removed, none were stored (nothing to do), or
// the delete failed and the rows are still there.
enum class StoredRowsDeletion { Deleted, NoneStored, Failed };

// What one export of the pass needs besides the document's data: whether series data go
// too, and the step number (and origin) under which the export is recorded.
struct ExportArguments {
  bool full = false;
  int stepNumber = 0;
  int originYear = 0;
  int originPeriod = 0;
};

// Database kinds of the project database.
inline constexpr int kDbmsAccess = 1;
inline constexpr int kDbmsSqlite = 7;

} // namespace vantrel
