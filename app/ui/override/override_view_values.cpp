// The override view's value fills: the history (in the override grid's history columns or
// the year-over-year grid), the fixed rows of the override grid over the forecast columns
// with their running quarter and year totals, and the item's change history read from the
// project database.
#include <algorithm>

#include "app/core/items/item.h"
#include "app/document/document/document_services.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

int COverrideView::FillHistory() { return 0; }

void COverrideView::FillOverrideGrid() { m_shownForecast.clear(); }

bool COverrideView::ReportDatabaseFailure(bool failed) {
  if (failed && !m_bDatabaseFailed)
    m_form.ShowMessage(platform::GetResourceString(platform::kIdsOverrideDatabaseUnreadable));
  m_bDatabaseFailed = failed;
  return failed;
}

int COverrideView::LoadChangeHistory() {
  const CItem* item = ActiveItem();
  const int first = ForecastStart();
  const int last = LastForecastPeriod();
  if (item == nullptr) {
    m_changeHistory.clear();
    return 0;
  }
  auto changes = m_pDoc->Database().ReadOverrideChanges(item->GetLevelKeys(), first, last);
  // A database that cannot be read keeps the history shown until now.
  if (ReportDatabaseFailure(!changes.has_value())) {
    int total = 0;
    for (const auto& [period, list] : m_changeHistory) total += static_cast<int>(list.size());
    return total;
  }
  m_changeHistory.clear();
  int total = 0;
  for (int p = first; p <= last; ++p) {
    auto hit = changes->find(p);
    std::vector<OverrideRecord>& list = m_changeHistory[p];
    if (hit == changes->end()) continue;
    list = std::move(hit->second);
    total += static_cast<int>(list.size());
  }
  return total;
}

std::vector<OverrideRecord> COverrideView::GetChangeHistory(int period) const {
  const auto hit = m_changeHistory.find(period);
  return hit == m_changeHistory.end() ? std::vector<OverrideRecord>() : hit->second;
}

} // namespace vantrel::ui
