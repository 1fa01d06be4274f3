#include "app/document/database/zelt_view_items.h"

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

// The fit statistics in the order of the statistics table's columns after FC_N, less FC_LBDF.
std::array<double, 16> FitStatistics(const stdstat& stat) {
  return {stat.complexity, stat.ymean,      stat.ysdev, stat.rsq,  stat.adjrsq, stat.dw,
          stat.lbox,       stat.sigma,      stat.bic,   stat.mape, stat.smape,  stat.rmserr,
          stat.mad,        stat.madmeanrat, stat.aic,   stat.fstat};
}

// The limits over the forecast window (history indexes fitOffset + fitLength on); zero
// elsewhere, as the archive reads only the horizon.
void FillLimits(const CItem& item, std::size_t length, data::ZeltItemValues& values) {
  values.lower.assign(length, 0.0);
  values.upper.assign(length, 0.0);
  const int origin = item.GetOrigin();
  for (std::size_t k = static_cast<std::size_t>(std::max(0, item.nFitOffset + item.nFitLength)); k < length;
       ++k) {
    const int period = origin + static_cast<int>(k);
    values.lower[k] = item.GetLowerLimit(period, false);
    values.upper[k] = item.GetUpperLimit(period, false);
  }
}

} // namespace

int ZeltViewItems::ItemCount() const { return view_.Doc().MainItems().GetItemCount(); }

int ZeltViewItems::MaxDepth() const { return view_.Doc().MainItems().GetMaxDepth(); }

data::ZeltItemRecord ZeltViewItems::ItemRecord(int index) const {
  data::ZeltItemRecord record;
  const CItem* item = view_.Item(index);
  if (item == nullptr) return record;
  record.kind = item->line.nKind;
  record.active = !item->bInactive;
  record.excluded = item->nExclusion != 0;
  record.levelKeys = item->levelKeys;
  record.description = item->strDescription;
  const CVariable* history = item->series[kSeriesHistory];
  record.historyLength = history != nullptr ? history->m_nCount : 0;
  record.startYear = item->nY1;
  record.startPeriod = item->nP1;
  record.periodsPerYear = item->nPpy;
  record.periodsPerCycle = item->nPpc;
  record.archiveItemId = item->nDbItemId;
  // The row an end item takes its baseline from (external data 3, calculated row 4).
  record.rowTypeCode = item->nBaselineRowKind;
  record.rowTypeIndex = item->nBaselineRowIndex;
  return record;
}

void ZeltViewItems::SetArchiveItemId(int index, int itemId) const {
  if (CItem* item = view_.MutableItem(index)) item->nDbItemId = itemId;
}

int ZeltViewItems::FindItemByPath(const std::vector<std::string>& levelKeys) const {
  // A group's levels below it are "NULL" in the item paths, as in the database.
  if (const int found = view_.Doc().MainItems().FindItemByPath(levelKeys); found >= 0) return found;
  // The database writes a blank key as "NULL"; the items keep it blank.
  KeyPath path = levelKeys;
  for (std::string& key : path) {
    if (key == "NULL") key.clear();
  }
  return view_.Doc().MainItems().FindItemByPath(path);
}

std::vector<int> ZeltViewItems::EndItems() const {
  std::vector<int> items;
  if (CItemHierarchy* hierarchy = view_.Doc().MainItems().GetHierarchy())
    hierarchy->CollectItemsInScope(items, kScopeEndItems, true, -1);
  return items;
}

// Items keep no mark of which forecasts changed since the last export: every forecast is
// written again, so the archive never keeps a forecast the item no longer has.
bool ZeltViewItems::ItemForecastChanged(int index) const { return view_.Item(index) != nullptr; }

data::ZeltItemValues ZeltViewItems::ItemValues(int index) const {
  data::ZeltItemValues values;
  const CItem* item = view_.Item(index);
  if (item == nullptr) return values;
  values.history = DocumentZeltView::SeriesValues(*item, kSeriesHistory);
  values.correctedValues = item->outlierValues.Read();
  values.fitOffset = item->nFitOffset;
  values.fitLength = item->nFitLength;
  values.forecastChanged = ItemForecastChanged(index);
  CItemHierarchy* hierarchy = view_.Doc().MainItems().GetHierarchy();
  values.forecastDerived = hierarchy != nullptr && hierarchy->IsForecastDerived(index);
  values.notForecast = !item->HasForecast();
  values.horizon = item->bOwnHorizon ? item->nHorizon : 0;
  values.modelDescription = item->strModelDescription;
  values.fcN = item->stat.n;
  values.fcLbdf = item->stat.lbdf;
  values.fitStatistics = FitStatistics(item->stat);
  values.original = DocumentZeltView::SeriesValues(*item, kSeriesOriginal);
  values.statistical = DocumentZeltView::SeriesValues(*item, kSeriesStatistical);
  values.adjusted = DocumentZeltView::SeriesValues(*item, kSeriesAdjusted);
  values.inherited = DocumentZeltView::SeriesValues(*item, kSeriesInheritedOverrides);
  values.baseline = DocumentZeltView::SeriesValues(*item, kSeriesBaseline);
  FillLimits(*item, values.adjusted.size(), values);
  values.safetyStock = DocumentZeltView::SeriesValues(*item, kSeriesSafetyStock);
  if (view_.Doc().Options().ArchiveIntForecasts != 0 && !values.notForecast) {
    const int first = item->GetFirstForecastPeriod();
    for (int period = first; period < first + item->GetHorizon(); ++period) {
      values.intStatForecasts[period] = item->GetIntegerForecast(period, true, false);
      values.intForecasts[period] = item->GetIntegerForecast(period, false, false);
    }
  }
  return values;
}

double ZeltViewItems::UnitFactor(int index, int absPeriod) const {
  const CItem* item = view_.Item(index);
  return item != nullptr ? item->GetCurrentUnitFactor(absPeriod) : 1.0;
}

// A mapped-away item's own negated history is not mapped history: only targets have some.
std::map<int, double> ZeltViewItems::MappedHistory(int index) const {
  const CItem* item = view_.Item(index);
  return item != nullptr ? item->GetMappedHistory(true) : std::map<int, double>{};
}

bool ZeltViewItems::IsDeadItem(int index) const {
  const CItem* item = view_.Item(index);
  return item != nullptr && item->line.nKind == kLineItem && item->nFitLength == 0;
}

// The periods the item's fence covers from its first forecast period: its own, its nearest
// ancestor's or the project's length (one more with the next period frozen); 0 while the
// fence is off.
int ZeltViewItems::ItemTimeFence(int index) const {
  const CItemHierarchy* hierarchy = view_.Doc().MainItems().GetHierarchy();
  return hierarchy != nullptr ? hierarchy->GetTimeFence(index) : 0;
}

} // namespace vantrel
