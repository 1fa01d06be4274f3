// The export of one pending area as the document's export pass asks for it, and the event
// code and event index steps, whose writers belong to the auxiliary module.
#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_auxiliary_writers.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
#include "app/data/project_db/exports/zelt_history_export.h"
#include "app/data/project_db/exports/zelt_modifier_rows.h"
#include "app/data/project_db/exports/zelt_settings_rows.h"
#include "app/data/project_db/exports/zelt_statement_journal.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_gateway_calls.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// The table each area writes first (in the order of PendingArea), named when the area's
// export fails without naming the table it rolled back.
int AreaTable(PendingArea area) {
  // The position in this list is the area's numeric value: value 2 picks zelt::kItems. An area
  // added to PendingArea needs its table at the same position, because a list shorter than kCount
  // still compiles and fills the missing places with table id 0.
  static constexpr std::array<int, PendingExportFlags::kCount> kTables = {zelt::kSettings,
                                                                          zelt::kProjects,
                                                                          zelt::kItems,
                                                                          zelt::kHistory,
                                                                          zelt::kOutliers,
                                                                          zelt::kIntForecasts,
                                                                          zelt::kHelpers,
                                                                          zelt::kConversions,
                                                                          zelt::kFilters,
                                                                          zelt::kStats,
                                                                          zelt::kOverrides,
                                                                          zelt::kRowLabels,
                                                                          zelt::kModifiers,
                                                                          zelt::kEventCodes,
                                                                          zelt::kEventIndices,
                                                                          zelt::kExtDataVal,
                                                                          zelt::kExplVarsVal,
                                                                          zelt::kTSConversionVal,
                                                                          zelt::kCalcGlobDef,
                                                                          zelt::kExtDataTypes,
                                                                          zelt::kSupersession,
                                                                          zelt::kItemComments,
                                                                          zelt::kItemsStatus,
                                                                          zelt::kSigmaSeries,
                                                                          zelt::kMLModelSpecification};
  // A value past the end throws std::out_of_range rather than naming a wrong table.
  return kTables.at(static_cast<std::size_t>(area));
}

} // namespace

// The document parts are looked up once, here, and a part may be null, so the code that uses them
// tests the pointer first. The object keeps a reference to the database, which has to outlive it.
ZeltExports::ZeltExports(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      exportDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Exports)) {}

// A true result does not prove that the codes were written: it also covers the area being left
// pending. Only the pending flag tells the two apart.
bool ZeltExports::ExportEventCodes(const std::map<double, std::string>& codes) {
  // Left pending for a program with the writers.
  if (!CanWriteArea(PendingArea::EventCodes)) return true;
  // The lambda may capture by reference because RunStepWith runs it before returning. RunStepWith
  // also clears the flag after its own commit, which is why WriteArea does not clear it for this
  // area.
  return RunStepWith(
      "Begin export event codes", zelt::kEventCodes,
      [&] { return auxiliaryWriters_->WriteEventCodes(db_, codes); }, PendingArea::EventCodes);
}

bool ZeltExports::ExportEventIndices(int absPeriodOrig) {
  // Left pending for a program with the writers.
  if (!CanWriteArea(PendingArea::EventIndices)) return true;
  // The origin's rows are replaced: a second export at the same origin leaves its own.
  if (db_.Schema().TableExists(zelt::kEventIndices) &&
      !db_.HistoryExport().DeleteRowsForOrigin(zelt::kEventIndices, absPeriodOrig))
    return false;
  // Reached only when the table is missing or the origin's old rows were deleted; a failed delete
  // returns before the writer runs, so new rows are not added beside old ones.
  return RunStepWith(
      "Begin export event indices", zelt::kEventIndices,
      [&] { return auxiliaryWriters_->WriteEventIndices(db_, absPeriodOrig); }, PendingArea::EventIndices);
}

// The origin is the same period twice over: ExportForecasts works it out as year * periods per
// year + period, so period 3 of 2024 with 12 periods a year is 24291. The caller has to pass
// values that agree.
bool ZeltExports::ExportArea(PendingArea area, int origin, int originYear, int originPeriod) {
  // Declared first, so it is destroyed last, after any rollback below has run.
  const SqliteStatementJournalInMemory journal(db_);
  const std::size_t namedBefore = db_.FailedExportTableCount();
  // The caller may already have transactions open. Only those begun above this depth are undone:
  // entered at depth 1 and failing at depth 3, the loop rolls back twice and leaves the caller's
  // own open.
  const int depthBefore = db_.TransactionDepth();
  bool written = false;
  const auto rollBack = [&] {
    while (db_.TransactionDepth() > depthBefore) db_.RollbackTable(AreaTable(area));
  };
  try {
    // If this throws, the assignment does not happen and the result stays false, so the handlers
    // only report and roll back.
    written = WriteArea(area, origin, originYear, originPeriod);
  } catch (const platform::OdbcError& error) {
    ReportDatabaseError(db_.Connection(), error);
    rollBack();
  } catch (const std::exception& error) {
    ReportDatabaseError(db_.Connection(), error.what());
    rollBack();
  }
  // An unchanged count means the failing step named no table, as when ExportItems returns false
  // for want of an items document. The area's first table is then named, and a failure already
  // named is not listed twice.
  if (!written && db_.FailedExportTableCount() == namedBefore)
    db_.AddFailedExportTable(db_.SqlTableName(AreaTable(area)));
  return written;
}

// Keep this list in step with WriteArea. An area that returns true here but has no case there
// falls through to the auxiliary call, which relies on this answer to know that the writers are
// set.
bool ZeltExports::CanWriteArea(PendingArea area) const {
  switch (area) {
    case PendingArea::Settings:
    case PendingArea::ProjectInfo:
    case PendingArea::Items:
    case PendingArea::History:
    case PendingArea::CorrectedHistory:
    case PendingArea::IntegerForecasts:
    case PendingArea::Helpers:
    case PendingArea::ConversionFactors:
    case PendingArea::AttributeFilters:
    case PendingArea::Forecasts:
    case PendingArea::Overrides:
    case PendingArea::OverrideButtonLabels:
    case PendingArea::Modifiers:
    case PendingArea::MLModelDescriptions:
      return true;
    case PendingArea::EventIndices:
      // Written with the event codes' ids: only where the codes are written too.
      return auxiliaryWriters_ != nullptr && auxiliaryWriters_->Writes(PendingArea::EventCodes) &&
             auxiliaryWriters_->Writes(area);
    default:
      return auxiliaryWriters_ != nullptr && auxiliaryWriters_->Writes(area);
  }
}

// Who clears the pending flag differs by area: RunStepWith does it for steps that pass a flag,
// ExportForecasts does it itself, and the model descriptions and auxiliary areas are cleared here.
// ExportHelpers passes none, so its step leaves the flag set.
bool ZeltExports::WriteArea(PendingArea area, int origin, int originYear, int originPeriod) {
  switch (area) {
    case PendingArea::Settings:
      return db_.SettingsRows().SaveSettings();
    case PendingArea::ProjectInfo:
      return db_.ProjectRows().UpdateProjectInfo(false);
    case PendingArea::Items:
      return ExportItems();
    case PendingArea::History:
      return db_.HistoryExport().ExportHistory();
    case PendingArea::CorrectedHistory:
      return db_.HistoryExport().ExportCorrectedHistory(origin);
    case PendingArea::IntegerForecasts:
      return db_.HistoryExport().ExportIntForecasts(origin);
    case PendingArea::Helpers:
      return ExportHelpers();
    case PendingArea::ConversionFactors:
      return ExportConversionFactors();
    case PendingArea::AttributeFilters:
      return ExportAttributeFilters();
    case PendingArea::Forecasts:
      return db_.ForecastExport().ExportForecasts(originYear, originPeriod);
    case PendingArea::Overrides:
      return other_gateways::ExportAllProjectOverrides(db_);
    case PendingArea::OverrideButtonLabels:
      return ExportRowLabels();
    case PendingArea::Modifiers:
      return db_.ModifierRows().ExportAllModifiers();
    // The braces give the map its own scope; without them the later case labels would jump past
    // its initialisation, which does not compile. Without an exports document the writer gets an
    // empty map.
    case PendingArea::EventCodes: {
      const std::map<double, std::string> codes =
          exportDoc_ != nullptr ? exportDoc_->EventCodes() : std::map<double, std::string>{};
      return ExportEventCodes(codes);
    }
    case PendingArea::EventIndices:
      return ExportEventIndices(origin);
    case PendingArea::MLModelDescriptions: {
      // Every item's model: the table holds the latest set only. Written, the flag goes,
      // so a later save without a changed model adds no step of its own.
      if (itemsDoc_ == nullptr) return false;
      // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
      // size.
      std::vector<int> items(static_cast<std::size_t>(std::max(itemsDoc_->ItemCount(), 0)));
      // Fills in item indexes, not archive ids: a count of 3 gives 0, 1, 2.
      std::iota(items.begin(), items.end(), 0);
      // A failure returns before the flag is cleared, so the area stays pending.
      if (!other_gateways::WriteMLModelDescriptions(db_, items)) return false;
      db_.Pending().Clear(area);
      return true;
    }
    default:
      break;
  }
  // The auxiliary areas: written by their module, the flag cleared on success; without the
  // module they stay pending.
  if (!CanWriteArea(area)) return true;
  // The pointer needs no test of its own: for an area that reaches this line, CanWriteArea returns
  // true only with the writers set.
  if (!auxiliaryWriters_->ExportArea(db_, area, origin)) return false;
  db_.Pending().Clear(area);
  return true;
}

} // namespace vantrel::data
