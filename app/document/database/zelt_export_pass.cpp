/*
 * Writes the document's changed areas to the project database and answers which of them still wait
 * to be written. AreaOf turns a kind of export into the data layer's area, and the pending marks
 * are kept by core_.db under that area, so this class holds no state beyond its reference to the
 * session core. AddExport opens an export record and notes its id in core_; the Export after it
 * writes under that record and then forgets the id. The two therefore belong together, one
 * AddExport before each Export that needs a record. The numeric output methods stand apart: they
 * write to a sheet table or over a connection the caller passes in.
 */
#include "app/document/database/zelt_export_pass.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/imports/zelt_archive_source.h"
#include "app/data/imports/zelt_override_store.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/archive/zelt_purges.h"
#include "app/data/project_db/areas/zelt_auxiliary_writers.h"
#include "app/data/project_db/exports/zelt_calc_rows.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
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
#include "app/data/project_db/schema/zelt_archive_check.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_schema_upgrade.h"
#include "app/data/project_db/supersessions/zelt_supersessions.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/data/tables/query_to_sheet.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/database/foreign_override_sets.h"
#include "app/document/database/layout_rows.h"
#include "app/document/database/zelt_override_database.h"
#include "app/document/database/zelt_override_report_source.h"
#include "app/document/database/zelt_override_row_store.h"
#include "app/document/database/zelt_session_core.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/bookmark.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

using data::PendingArea;

// Several names differ between the two enumerations, such as ProjectInformation and ProjectInfo,
// so the kinds are paired by hand and not by a cast. The switch has no default, which lets a
// compiler with switch warnings point out a kind that has no case.
PendingArea AreaOf(PendingExport kind) {
  switch (kind) {
    case PendingExport::EventCodes:
      return PendingArea::EventCodes;
    case PendingExport::Modifiers:
      return PendingArea::Modifiers;
    case PendingExport::History:
      return PendingArea::History;
    case PendingExport::CorrectedHistory:
      return PendingArea::CorrectedHistory;
    case PendingExport::Helpers:
      return PendingArea::Helpers;
    case PendingExport::ConversionFactors:
      return PendingArea::ConversionFactors;
    case PendingExport::AttributeFilters:
      return PendingArea::AttributeFilters;
    case PendingExport::Forecasts:
      return PendingArea::Forecasts;
    case PendingExport::IntegerForecasts:
      return PendingArea::IntegerForecasts;
    case PendingExport::ExternalTypes:
      return PendingArea::ExternalDataTypes;
    case PendingExport::ExternalData:
      return PendingArea::ExternalData;
    case PendingExport::ExplanatoryVariables:
      return PendingArea::ExplanatoryVariables;
    case PendingExport::TimeSeriesConversionFactors:
      return PendingArea::TimeSeriesConversions;
    case PendingExport::CalculatedGlobalFormulae:
      return PendingArea::CalcGlobalFormulae;
    case PendingExport::ProjectSettings:
      return PendingArea::Settings;
    case PendingExport::ProjectInformation:
      return PendingArea::ProjectInfo;
    case PendingExport::Items:
      return PendingArea::Items;
    case PendingExport::Overrides:
      return PendingArea::Overrides;
    case PendingExport::OverrideButtonLabels:
      return PendingArea::OverrideButtonLabels;
    case PendingExport::EventIndices:
      return PendingArea::EventIndices;
    case PendingExport::MappedHistory:
      return PendingArea::MappedHistory;
    case PendingExport::ItemStatuses:
      return PendingArea::ItemStatuses;
    case PendingExport::SigmaValues:
      return PendingArea::SigmaValues;
    case PendingExport::MachineLearningDescriptions:
      return PendingArea::MLModelDescriptions;
    case PendingExport::ItemComments:
      return PendingArea::ItemComments;
  }
  // Reached only by a value that matches none of the cases. It falls back to the settings area, so
  // a new kind needs its own case above, or its pending mark would be mixed up with that of the
  // settings.
  return PendingArea::Settings;
}

} // namespace

// The three mark methods go straight to core_.db without asking for a connection, so the database
// object has to exist, but the project need not be connected.
void ZeltExportPass::SetPending(PendingExport kind) { core_.db->Pending().Set(AreaOf(kind)); }

bool ZeltExportPass::IsPending(PendingExport kind) const { return core_.db->Pending().Get(AreaOf(kind)); }

void ZeltExportPass::ClearPending(PendingExport kind) { core_.db->Pending().Clear(AreaOf(kind)); }

// ExternalTypes is answered before the database is asked, because Export sends that kind to
// ExportExternalTypes and not to ExportArea. For the other kinds the data layer decides.
bool ZeltExportPass::CanExport(PendingExport kind) const {
  return kind == PendingExport::ExternalTypes || core_.db->Exports().CanWriteArea(AreaOf(kind));
}

// Without a connection there is nothing to update and the result is true, unlike AddExport and
// Export, which return false then. SaveSettings follows the same rule, so true from either does
// not prove that a row was written.
bool ZeltExportPass::UpdateProjectInfo(int /*reserved*/) {
  return !core_.IsConnected() || core_.db->ProjectRows().UpdateProjectInfo(false);
}

// The invalid date stands for "not connected"; callers have to test the date before they compare
// or show it.
platform::OleDate ZeltExportPass::GetProjectLastUpdated() {
  return core_.IsConnected() ? core_.db->ProjectRows().GetProjectLastUpdated() : platform::OleDate::Invalid();
}

// An empty list can mean that the project is not connected as well as that no records were read.
std::vector<data::ProjectUpdateRecord> ZeltExportPass::ReadUpdateRecords() {
  return core_.IsConnected() ? core_.db->ProjectRows().ReadUpdateRecords()
                             : std::vector<data::ProjectUpdateRecord>{};
}

bool ZeltExportPass::SaveSettings() {
  return !core_.IsConnected() || core_.db->SettingsRows().SaveSettings();
}

// Each step's export record is committed at once: the step's own export then runs in its
// own transactions, so a failed step never takes the others' rows with it.
bool ZeltExportPass::AddExport(int stepNumber, const std::string& text) {
  if (!core_.IsConnected()) return false;
  // The id has to be read before the record is added, because ExportId() gives the new record's id
  // afterwards. If it gives 41 here and 42 after the call, exportIdBefore becomes 41 and
  // openedExportId 42. When the record cannot be added, both fields of core_ keep their former
  // values.
  const int before = core_.db->ExportId();
  if (!core_.db->ProjectRows().AddExport(stepNumber, text, true)) return false;
  core_.exportIdBefore = before;
  core_.openedExportId = core_.db->ExportId();
  return true;
}

// The result tells whether the writer succeeded, not whether rows were stored. With record 42
// open, a Forecasts export that succeeds without rows under 42 has its record discarded and still
// returns true. The external types are exempt from that row check, so for them only a failed write
// discards the record.
bool ZeltExportPass::Export(PendingExport kind, const ExportArguments& arguments) {
  if (!core_.IsConnected()) return false;
  // The external types are the document's own rows, written by kind.
  const bool written = kind == PendingExport::ExternalTypes
                           ? ExportExternalTypes()
                           : core_.db->Exports().ExportArea(AreaOf(kind), arguments.stepNumber,
                                                            arguments.originYear, arguments.originPeriod);
  // A step that wrote nothing under its record leaves no empty record either.
  if (!written || (core_.openedExportId > 0 && kind != PendingExport::ExternalTypes &&
                   !data::ZeltAreaWriters::WroteRowsUnder(*core_.db, AreaOf(kind), core_.openedExportId)))
    core_.DiscardOpenedExport();
  // The record belongs to one step only. With the id back at 0, a later Export that had no
  // AddExport before it skips the check for rows and does not judge this step's record again.
  core_.openedExportId = 0;
  return written;
}

std::vector<std::string> ZeltExportPass::TakeFailedExportTables() {
  return core_.db->TakeFailedExportTables();
}

// A negative id from the database is reported as 0, so callers see one value for "no current
// export" and never a number below it.
int ZeltExportPass::CurrentExportId() const { return std::max(0, core_.db->ExportId()); }

// A kind without rows is left as stored: the types of a kind are replaced as a whole, and
// a document that has none of them (yet) must not empty the table. The pending mark goes
// once every kind with rows is written.
bool ZeltExportPass::ExportExternalTypes() {
  if (!core_.IsConnected()) return false;
  bool written = true;
  // Each pair joins the kind under which the types are stored to the settings row that holds them
  // in the document. The calculated types are not in this list, because they go through another
  // writer and have formulae that must follow them.
  for (const auto& [kind, row] : {std::pair{CScriptDoc::kDataKindExternal, kRowExternal},
                                  std::pair{CScriptDoc::kDataKindExplanatory, kRowExplanatory},
                                  std::pair{CScriptDoc::kDataKindConversionFactors, kRowUnits}}) {
    const std::vector<ExtType>& types = core_.doc.ProjectSettings().Rows(row).rows;
    if (!types.empty() && !core_.session.Items().WriteExternalTypes(kind, types)) written = false;
  }
  // Every kind is tried: the result is that of them all.
  std::vector<data::ZeltExternalType> calculated;
  // The calculated types are copied into the data layer's own records. Display and CalcRowScope
  // are reduced to 1 or 0: a Display of 2 is stored as 1, while 0 and -1 are both stored as 0.
  // ForecastEquivalent and Aggregable are passed on as they are. If writing these types fails, the
  // formulae are not attempted, since the condition below stops at the first failure.
  for (const ExtType& type : core_.doc.ProjectSettings().Rows(kRowCalculated).rows)
    calculated.push_back({type.name, type.Display > 0 ? 1 : 0, type.ForecastEquivalent, type.Aggregable,
                          type.CalcRowScope ? 1 : 0});
  // The rows' formulae per forecast period follow their types, which they refer to.
  if (!calculated.empty() && (!core_.db->InputReads().WriteCalcGlobTypes(calculated) ||
                              !core_.db->CalcRows().ExportCalcGlobDefinitions()))
    written = false;
  // One failed kind keeps the mark, so the whole set is still pending, including kinds that were
  // written. A document without any types arrives here with written still true, and its mark is
  // cleared although no table was touched.
  if (written) ClearPending(PendingExport::ExternalTypes);
  return written;
}

// False covers both a missing connection and a failed export; the caller cannot tell them apart
// from the result.
bool ZeltExportPass::ExportProjectOverrides() {
  return core_.IsConnected() && core_.db->Roadmap().ExportProjectOverrides(-1);
}

// The empty table name together with the sheet pointer directs the output into `table`, and the
// column widths come back through `widths`. WriteNumericOutputTable makes the opposite choice,
// with a table name and no sheet.
bool ZeltExportPass::WriteNumericOutputRows(const std::vector<int>& items, bool exportFlag,
                                            app::CSheetTable& table, std::map<int, int>& widths,
                                            std::map<int, int>* rowItems) {
  // The writer has no parameter for the row map, so it is lent to the view for the length of the
  // call. The pointer may be null.
  core_.view->SetOutputRowMap(rowItems);
  const bool written =
      core_.db->NumericOutput().WriteNumericOutput({}, items, exportFlag ? 1 : 0, &table, nullptr, &widths);
  // The map belongs to the caller, so the view must let go of it before returning; otherwise it
  // would keep a pointer to a map that may no longer exist.
  core_.view->SetOutputRowMap(nullptr);
  return written;
}

bool ZeltExportPass::WriteNumericOutputTable(platform::OdbcConnection& connection, const std::string& table,
                                             const std::vector<int>& items, bool exportFlag,
                                             const std::set<int>& skipRows) {
  // A database object of its own over the output connection (borrowed): its system decides
  // the SQL, and its level count is the document's, whatever the project database holds.
  data::CZeltDb output(core_.view.get(), &connection);
  // Both settings have to be in place before the write below, since the new object knows neither
  // the system behind the connection nor the document's level count.
  output.ReadDbmsInfo();
  output.SetLevelCount(vantrel::GetLevelCount(core_.doc));
  // An empty set of rows to skip is passed as null, so the writer sees a set only when there is
  // something to skip.
  return output.NumericOutput().WriteNumericOutput(table, items, exportFlag ? 1 : 0, nullptr,
                                                   skipRows.empty() ? nullptr : &skipRows);
}

bool ZeltExportPass::ExportAllModifiers() {
  return core_.IsConnected() && core_.db->ModifierRows().ExportAllModifiers();
}

// The list is handed on unchanged, even when it is empty; ExportAllModifiers is the call for the
// whole project.
bool ZeltExportPass::ExportItemModifiers(const std::vector<int>& items) {
  return core_.IsConnected() && core_.db->ModifierRows().ExportItemModifiers(items, 0);
}

} // namespace vantrel
