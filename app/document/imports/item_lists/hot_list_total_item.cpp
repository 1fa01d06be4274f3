#include "app/document/imports/item_lists/hot_list_total_item.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_forecast_service.h"
#include "app/core/series/variable.h"
#include "app/core/utilities/year_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "platform/strings/collab_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// The forecast driver's index of a working copy: its forecast is also its statistical,
// baseline and adjusted forecast, which the helper contents read.
constexpr int kWorkingCopy = -1;

// The totals as the item's history from the first total period to the last.
void SetTotalsAsHistory(CItem& item, const PeriodMap& totals) {
  const int first = totals.begin()->first;
  const int last = totals.rbegin()->first;
  const int perYear = std::max(item.nPpy, 1);
  std::tie(item.nY1, item.nP1) = YearAndPeriod(first, perYear);
  const int count = last - first + 1;
  CVariable& history = *item.series[kSeriesHistory];
  history.EnsureSize(count);
  history.m_nCount = count;
  for (int p = first; p <= last; ++p) {
    const auto found = totals.find(p);
    history.GetData()[p - first] = found == totals.end() ? kMissingValue : found->second;
  }
}

} // namespace

std::unique_ptr<CItem> BuildHotListTotalItem(CScriptDoc& doc, const std::string& modelKeyword) {
  const std::vector<int> listed = GetHotListIndexes(doc);
  if (listed.empty() || doc.SideTables().HotListTotals().empty()) return nullptr;
  ItemDocumentContext* context = doc.GetItem(listed.front())->pDoc;
  auto total = std::make_unique<CItem>(context);
  total->SetLineText(platform::GetResourceString(platform::kIdsWordHotList) + " \\" + modelKeyword, true);
  total->line.nKind = kLineItem;
  total->bDefined = true;
  total->strDescription =
      std::to_string(doc.HotList().size()) + " " + platform::GetResourceString(platform::kIdsHeadingItems);
  total->nPpy = doc.Calendar().periodsPerYear;
  total->nPpc = GetPeriodsPerCycle(doc);
  SetTotalsAsHistory(*total, doc.SideTables().HotListTotals());
  const int holdout = doc.Calendar().Holdout;
  total->ResizeForecastSeries(holdout, true);
  // A failed fit leaves the item without forecasts: what needs them is then not offered.
  if (const ItemForecastService* service = context->GetForecastService())
    (void)service->Forecast(*total, kWorkingCopy, holdout, false);
  return total;
}

} // namespace vantrel
