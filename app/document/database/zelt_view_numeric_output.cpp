// The numeric output as the project database's row writer reads it from the document: the
// design from the numeric-output options, the attributes and row types its view keeps, and
// each item's record. The period values of the record come from FillNumericOutputItem, the
// same record the document's own numeric output reads.
#include "app/document/database/zelt_view_numeric_output.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/row_kinds.h"
#include "app/core/items/safety_stock.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/report_options.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/items/sigma_records.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/numeric_output_item.h"
#include "app/document/document/reports/report_finishing.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/row_definitions.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

namespace {

constexpr double kMissing = -9999.0;

std::optional<RowDefinition> FindRowType(const CScriptDoc& doc, std::string_view name) {
  return FindRowDefinitionByName(doc.ProjectSettings(), name);
}

std::vector<std::string> LevelKeys(CScriptDoc& doc, int index, const CItem& item, bool rawKeys) {
  if (rawKeys) return item.levelKeys;
  std::vector<std::string> path;
  doc.MainHierarchy().GetAncestorNames(index, path);
  path.push_back(item.line.szName);
  return path;
}

std::vector<data::ZeltFilterEntry> Attributes(const CItem& item) {
  std::vector<data::ZeltFilterEntry> entries;
  entries.reserve(item.attributeValues.size());
  for (const AttributeValue& value : item.attributeValues)
    entries.push_back({static_cast<double>(value.nValue), value.dValue, value.strValue});
  return entries;
}

// The history map (history in the output's units plus the mapped history) over the item's
// history, finite values only.
std::map<int, double> HistoryMap(const CItem& item, int lastHistoric) {
  PeriodMap history;
  item.BuildHistoryMap(history, false, item.GetOrigin(), lastHistoric);
  std::map<int, double> kept;
  for (const auto& [period, value] : history)
    if (value != kMissing && std::isfinite(value)) kept.emplace_hint(kept.end(), period, value);
  return kept;
}

} // namespace

int ZeltViewNumericOutput::FindUnits(std::string_view name) const {
  return view_.Doc().ProjectSettings().FindUnits(std::string(name));
}

data::ZeltNumericOutputSettings ZeltViewNumericOutput::NumericOutputSettings() const {
  const _inivalex& options = view_.Doc().Options();
  const ReportOptions& o = options.NumericOutputSettings;
  data::ZeltNumericOutputSettings settings;
  settings.headings = options.Headings != 0;
  settings.outputDefaultUnits = options.OutputDefaultUnits != 0;
  settings.outputDefaultHier = options.OutputDefaultHier != 0;
  settings.identityAttributeMap = view_.Doc().ProjectSettings().IsIdentityAttributeMap();
  settings.decimals = std::clamp<int>(options.Decimals, 0, 6);
  settings.exportItems = options.ExportItems;
  settings.dropOutputTable = options.DropOutputTable != 0;
  settings.maxViewRows = options.MaxNumericOutputViewRows;
  settings.seasonalIndexMode = o.SeasIndexesEpoch;
  settings.periodWindow = o.DateRangeUse != 0;
  settings.windowFrom = options.NumericOutputColumns.DateOffsetBegin;
  settings.windowTo = options.NumericOutputColumns.DateOffsetEnd;
  settings.columnDecimals = {
      {"ParetoPercentage", o.PrecisionParetoPercentage},
      {"ParetoPercentile", o.PrecisionParetoPercentile},
      {"Hist_FC_Value", o.PrecisionHistoryPlus},
      {"Hist_Value", o.PrecisionHistoryOnly},
      {"Forecast_Hist_Value", o.PrecisionForecastHist},
      {"Fitted_Value", o.PrecisionFittedPlus},
      {"FC_Value", o.PrecisionForecast},
      {"FC_Stat", o.PrecisionStatForecast},
      {"FC_Base", o.PrecisionBaselineForecast},
      {"FC_Lower", o.PrecisionLower},
      {"FC_Upper", o.PrecisionUpper},
      {"FC_CumConfLimit", o.PrecisionStock},
      {"FC_Indices", o.PrecisionSeasIndexes},
  };
  settings.rowTypeDecimals = o.PrecisionExtType;
  return settings;
}

data::ZeltOutputRowType ZeltViewNumericOutput::OutputRowType(std::string_view name) const {
  const std::optional<RowDefinition> type = FindRowType(view_.Doc(), name);
  if (!type) return {std::string(name), 0, false, 0};
  return {std::string(name), type->kind, type->Aggregable, 0};
}

bool ZeltViewNumericOutput::NumericOutputItem(int index, bool defaultUnits, bool rawKeys,
                                              const std::vector<data::ZeltOutputRowType>& rowTypes,
                                              data::ZeltOutputItem& out) const {
  const CItem* item = view_.Item(index);
  if (item == nullptr || !FillNumericOutputItem(view_.Doc(), index, out, !defaultUnits)) return false;
  out.levelKeys = LevelKeys(view_.Doc(), index, *item, rawKeys);
  out.attributes = Attributes(*item);
  out.activeGroup = !item->IsDefinedEndItem() && !item->bInactive;
  if (IsColumnShown(view_.Doc().Options().NumericOutputSettings.ColsForecastHist)) {
    out.historyMap = HistoryMap(*item, view_.Project().LastHistoricPeriod());
    out.mappedHistory = item->GetMappedHistory(true);
  }
  for (const data::ZeltOutputRowType& chosen : rowTypes) {
    std::map<int, double> values;
    std::set<int> cells;
    if (const std::optional<RowDefinition> type = FindRowType(view_.Doc(), chosen.name)) {
      PeriodMap rowValues;
      view_.Doc().MainHierarchy().GetRowValues(index, *type, rowValues);
      for (const auto& [period, value] : rowValues)
        if (value != kMissing && std::isfinite(value)) values.emplace_hint(values.end(), period, value);
      if (type->kind == kRowKindCalculated)
        if (const auto found = item->calculatedRows.Read().find(type->index);
            found != item->calculatedRows.Read().end())
          for (const auto& [period, value] : found->second) cells.insert(cells.end(), period);
    }
    out.rowValues.push_back(std::move(values));
    out.rowCells.push_back(std::move(cells));
  }
  return true;
}

void ZeltViewNumericOutput::MapOutputRow(int rowNumber, int itemIndex) const {
  if (view_.OutputRows() != nullptr) (*view_.OutputRows())[rowNumber] = itemIndex;
}

void ZeltViewNumericOutput::FinishReportSheet(int reportKind, app::CSheetTable& sheet) const {
  // A window's output (a row map is set) takes the pass's changes into the view's record;
  // an output to a file or table is finished by the record's settings and leaves it as it is.
  if (view_.OutputRows() != nullptr) {
    FinishReport(view_.Doc(), reportKind, sheet);
    return;
  }
  const auto found = view_.Doc().ProjectSettings().views.find(reportKind);
  if (found == view_.Doc().ProjectSettings().views.end()) {
    (void)FinishReportTable({}, false, {}, {}, sheet);
    return;
  }
  const CViewSlot& view = found->second;
  (void)FinishReportTable(view.columns, view.applyFilter != 0, view.rowItems, view.rowPeriods, sheet);
}

} // namespace vantrel
