// CZeltDb's table gateways: the one place that knows every gateway's class. It makes them
// with the object, destroys them with it, and answers the object's own questions that need a
// gateway, so that the object's other files include none and a gateway reaches another only
// through the object.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/archive/zelt_purges.h"
#include "app/data/project_db/areas/zelt_auxiliary_writers.h"
#include "app/data/project_db/exports/zelt_calc_rows.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
#include "app/data/project_db/exports/zelt_history_export.h"
#include "app/data/project_db/exports/zelt_modifier_rows.h"
#include "app/data/project_db/exports/zelt_settings_rows.h"
#include "app/data/project_db/exports/zelt_structure_rows.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/output/zelt_numeric_output.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_override_conversion.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_schema_upgrade.h"
#include "app/data/project_db/supersessions/zelt_supersessions.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {

// Builds a database object with all its gateways and passes on the calls that other code makes on
// the object itself. The constructor settles the document and the connection first, because
// gateways receive *this while it is still being built and some read the document in their own
// constructors. After that each gateway lives as long as the object and finds the others through
// its accessors. The forwarding methods below add little logic, so a change in behaviour usually
// belongs in the gateway they call.
CZeltDb::CZeltDb(const ZeltDbDocument* document, platform::OdbcConnection* connection)
    : connection_(connection),
      document_(document),
      itemsDoc_(DocumentPart(document, &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(document, &ZeltDbDocument::Run)),
      schemaDoc_(DocumentPart(document, &ZeltDbDocument::Schema)) {
  ReadUserName();
  // With no connection passed in, the object makes one and owns it. From here on connection_ is
  // set in both cases, and only ownedConnection_ tells whether the connection goes away with the
  // object.
  if (connection_ == nullptr) {
    ownedConnection_ = std::make_unique<platform::OdbcConnection>();
    connection_ = ownedConnection_.get();
  }
  schema_ = std::make_unique<ZeltSchema>(*this);
  schemaUpgrade_ = std::make_unique<ZeltSchemaUpgrade>(*this);
  projectRows_ = std::make_unique<ZeltProjectRows>(*this);
  itemRows_ = std::make_unique<ZeltItemRows>(*this);
  exports_ = std::make_unique<ZeltExports>(*this);
  // The project database's own writers of the auxiliary areas hold no state: one instance
  // serves every database.
  static ZeltAreaWriters areaWriters;
  // Needs exports_ to exist already. It is handed the address of a static object, which no
  // database object may delete.
  exports_->SetAuxiliaryWriters(&areaWriters);
  settingsRows_ = std::make_unique<ZeltSettingsRows>(*this);
  structureRows_ = std::make_unique<ZeltStructureRows>(*this);
  historyExport_ = std::make_unique<ZeltHistoryExport>(*this);
  forecastExport_ = std::make_unique<ZeltForecastExport>(*this);
  modifierRows_ = std::make_unique<ZeltModifierRows>(*this);
  roadmap_ = std::make_unique<ZeltRoadmap>(*this);
  inPlaceOverrides_ = std::make_unique<ZeltInPlaceOverrides>(*this);
  overrideReads_ = std::make_unique<ZeltOverrideReads>(*this);
  overrideConversion_ = std::make_unique<ZeltOverrideConversion>(*this);
  overrides83_ = std::make_unique<ZeltOverrides83>(*this);
  archive_ = std::make_unique<ZeltArchive>(*this);
  archiveStats_ = std::make_unique<ZeltArchiveStats>(*this);
  purges_ = std::make_unique<ZeltPurges>(*this);
  supersessions_ = std::make_unique<ZeltSupersessions>(*this);
  maintenance_ = std::make_unique<ZeltMaintenance>(*this);
  inputReads_ = std::make_unique<ZeltInputReads>(*this);
  numericOutput_ = std::make_unique<ZeltNumericOutput>(*this);
  calcRows_ = std::make_unique<ZeltCalcRows>(*this);
}

// An owned connection closes with its object (rolling back what was not committed); a
// borrowed one is left as it is.
CZeltDb::~CZeltDb() = default;

// Brings the level count in line with the connected database. ReadActiveEndItemIds calls it when
// the count is still zero or less, and finds no items if it stays so.
void CZeltDb::RefreshLevelCount() {
  ReadDbmsInfo();
  // Without an item table there is nothing to count, and levelCount_ keeps the value it had.
  if (Schema().TableExists(zelt::kItems)) levelCount_ = GetLevelCount();
}

// A count of zero or below answers false.
bool CZeltDb::HasIPOverrideRows() { return ArchiveStats().CountProjectIPOverrides(true) > 0; }

// Lets a caller run a step around its own writer while knowing only the object. The writer reports
// success as a bool, as the row writers do, and the pending area may be left out.
bool CZeltDb::RunExportStep(std::string_view stepText, int tableId, const std::function<bool()>& writer,
                            std::optional<PendingArea> flag) {
  return Exports().RunStepWith(stepText, tableId, writer, flag);
}

bool CZeltDb::InitializeProjectRows() { return Exports().InitializeProjectRows(); }

int CZeltDb::NextForecastId() { return ForecastExport().NextForecastId(); }

// Called for its effect on the forecast gateway; nothing is returned to the caller. It is meant
// for use after the archived origins may have changed.
void CZeltDb::RecountArchivedOrigins() {
  // The remembered count has to go first, so that the listing after it does not start from the old
  // number. The period range is read last.
  ForecastExport().ForgetArchivedOriginCount();
  ForecastExport().ListArchivedOrigins();
  ForecastExport().ReadForecastPeriodRange();
}

// An id below 1 means no helper row was found or made; InsertHelperRows treats it as a failure.
int CZeltDb::GetOrCreateHelperId(int index, bool create) {
  return StructureRows().GetOrCreateHelperId(index, create);
}

// Takes item indexes, whereas FillItemsTempTable takes item ids. Both are sets of int, so the
// compiler does not notice when one is passed for the other.
bool CZeltDb::FillItemsTempTableFromItems(const std::set<int>& indexes, bool create) {
  return ModifierRows().FillItemsTempTableFromItems(indexes, create);
}

} // namespace vantrel::data
