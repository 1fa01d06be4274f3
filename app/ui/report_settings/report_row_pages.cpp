/*
 * Runs pages of check boxes from three lists handed over by the derived constructors: rows,
 * statistics and others. Load, Save, Fields, AllChecked and ToggleAll treat the lists as one,
 * while UpdateControls enables rows by the gate, statistics by the gate plus StatisticsHaveRow,
 * and leaves the others as they are. These tests read the working copy, so the controls must have
 * been saved into it first.
 */
#include "app/ui/report_settings/report_row_pages.h"

#include <algorithm>

namespace vantrel::ui {
namespace {

using R = ReportOptions;

} // namespace

RowsPage::RowsPage(PropertyPageBase& base, int dialogId, ReportField sectionSwitch, Boxes rows,
                   Boxes statistics, Boxes others)
    : ReportSheetPage(base, dialogId),
      sectionSwitch_(sectionSwitch),
      rows_(std::move(rows)),
      statistics_(std::move(statistics)),
      others_(std::move(others)) {}

RowsPage::Boxes RowsPage::AllBoxes() const {
  Boxes all = rows_;
  all.insert(all.end(), others_.begin(), others_.end());
  all.insert(all.end(), statistics_.begin(), statistics_.end());
  return all;
}

void RowsPage::Load() { LoadChecks(AllBoxes()); }
void RowsPage::Save() { SaveChecks(AllBoxes()); }

// Disabled boxes count too: the forecast page needs all 11 of its fields nonzero (1 row, 4 others,
// 6 statistics).
bool RowsPage::AllChecked() const {
  const Boxes all = AllBoxes();
  return std::all_of(all.begin(), all.end(), [](const auto& box) { return Working().*box.second != 0; });
}

void RowsPage::UpdateControls() {
  const bool gate = Gate(sectionSwitch_);
  for (const auto& box : rows_) Controls().Enable(box.first, gate);
  // With the gate open but no row chosen, the statistics are disabled yet keep their check marks
  // and stored values.
  const bool statistics = gate && StatisticsHaveRow();
  for (const auto& box : statistics_) Controls().Enable(box.first, statistics);
  ShowToggleAll(AllChecked(), gate);
}

std::vector<ReportField> RowsPage::Fields() const {
  std::vector<ReportField> fields;
  for (const auto& box : AllBoxes()) fields.push_back(box.second);
  return fields;
}

void RowsPage::ToggleAll() {
  // Decided once, before any box moves: with 8 of the history page's 9 boxes on, the click checks
  // the ninth, and the next click clears all nine.
  const bool check = !AllChecked();
  Base().SetReady(false);
  for (const auto& box : AllBoxes()) Controls().SetChecked(box.first, check);
  Base().SetReady(true);
  OnChange();
}

// The six statistics ids are the same as on the forecast page, but each page stores them in fields
// of its own.
CTabSetHistoric::CTabSetHistoric(PropertyPageBase& base)
    : RowsPage(base, kHistoricPageId, &R::InclHistorySection,
               {{1467, &R::ShowHistFitHistory}, {3165, &R::ShowHistFitFCHist}, {1454, &R::ShowHistFitFitted}},
               {{1783, &R::ShowHistFitTotal},
                {1754, &R::ShowHistFitAvg},
                {1769, &R::ShowHistFitMin},
                {1767, &R::ShowHistFitMax},
                {1702, &R::ShowHistFitQuart},
                {1008, &R::ShowHistFitAnnual}},
               {}) {}

bool CTabSetHistoric::StatisticsHaveRow() const {
  const ReportOptions& w = Working();
  return w.ShowHistFitHistory != 0 || w.ShowHistFitFCHist != 0 || w.ShowHistFitFitted != 0;
}

CTabSetForecast::CTabSetForecast(PropertyPageBase& base)
    : RowsPage(base, kForecastPageId, &R::InclForecastSection, {{1761, &R::ShowForecast}},
               {{1783, &R::ShowForecastTotal},
                {1754, &R::ShowForecastAvg},
                {1769, &R::ShowForecastMin},
                {1767, &R::ShowForecastMax},
                {1702, &R::ShowForecastQuart},
                {1008, &R::ShowForecastAnnual}},
               {{1784, &R::ShowUpper},
                {1764, &R::ShowLower},
                {1780, &R::ShowStatForecast},
                {1755, &R::ShowBaselineForecast}}) {}

// The boxes in the others list do not count: ShowUpper at 1 with ShowForecast at 0 leaves the
// statistics disabled.
bool CTabSetForecast::StatisticsHaveRow() const { return Working().ShowForecast != 0; }

} // namespace vantrel::ui
