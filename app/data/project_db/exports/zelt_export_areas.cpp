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
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// The table each area writes first (in the order of PendingArea), named when the area's
// export fails without naming the table it rolled back.
int AreaTable(PendingArea area) {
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
  return kTables.at(static_cast<std::size_t>(area));
}

} // namespace

bool CZeltDb::ExportEventCodes(const std::map<double, std::string>& codes) {
  if (auxiliaryWriters_ == nullptr) return true; // left pending for a program with the writers
  return RunStepWith(
      "Begin export event codes", zelt::kEventCodes,
      [&] { return auxiliaryWriters_->WriteEventCodes(*this, codes); }, PendingArea::EventCodes);
}

bool CZeltDb::ExportEventIndices(int absPeriodOrig) {
  if (auxiliaryWriters_ == nullptr) return true; // left pending for a program with the writers
  // The origin's rows are replaced: a second export at the same origin leaves its own.
  if (Schema().TableExists(zelt::kEventIndices) && !DeleteRowsForOrigin(zelt::kEventIndices, absPeriodOrig))
    return false;
  return RunStepWith(
      "Begin export event indices", zelt::kEventIndices,
      [&] { return auxiliaryWriters_->WriteEventIndices(*this, absPeriodOrig); }, PendingArea::EventIndices);
}

bool CZeltDb::ExportArea(PendingArea area, int origin, int originYear, int originPeriod) {
  const std::size_t namedBefore = failedExportTables_.size();
  const int depthBefore = transactionDepth_;
  bool written = false;
  try {
    written = WriteArea(area, origin, originYear, originPeriod);
  } catch (const std::exception& error) {
    ReportDatabaseError(*connection_, error.what());
    while (transactionDepth_ > depthBefore) RollbackTable(AreaTable(area));
  }
  if (!written && failedExportTables_.size() == namedBefore)
    failedExportTables_.push_back(SqlTableName(AreaTable(area)));
  return written;
}

bool CZeltDb::CanWriteArea(PendingArea area) const {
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
    default:
      return auxiliaryWriters_ != nullptr;
  }
}

bool CZeltDb::WriteArea(PendingArea area, int origin, int originYear, int originPeriod) {
  switch (area) {
    case PendingArea::Settings:
      return SaveSettings();
    case PendingArea::ProjectInfo:
      return ProjectRows().UpdateProjectInfo(false);
    case PendingArea::Items:
      return ExportItems();
    case PendingArea::History:
      return ExportHistory();
    case PendingArea::CorrectedHistory:
      return ExportCorrectedHistory(origin);
    case PendingArea::IntegerForecasts:
      return ExportIntForecasts(origin);
    case PendingArea::Helpers:
      return ExportHelpers();
    case PendingArea::ConversionFactors:
      return ExportConversionFactors();
    case PendingArea::AttributeFilters:
      return ExportAttributeFilters();
    case PendingArea::Forecasts:
      return ExportForecasts(originYear, originPeriod);
    case PendingArea::Overrides:
      return ExportProjectOverrides(-1);
    case PendingArea::OverrideButtonLabels:
      return ExportRowLabels();
    case PendingArea::Modifiers:
      return ExportAllModifiers();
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
      std::vector<int> items(static_cast<std::size_t>(std::max(itemsDoc_->ItemCount(), 0)));
      std::iota(items.begin(), items.end(), 0);
      if (!WriteMLModelDescriptions(items)) return false;
      pending_.Clear(area);
      return true;
    }
    default:
      break;
  }
  // The auxiliary areas: written by their module, the flag cleared on success; without the
  // module they stay pending.
  if (auxiliaryWriters_ == nullptr) return true;
  if (!auxiliaryWriters_->ExportArea(*this, area, origin)) return false;
  pending_.Clear(area);
  return true;
}

} // namespace vantrel::data
