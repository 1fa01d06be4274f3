#include "app/ui/item_dialogs/start_dates.h"

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/editing/model_keywords.h"
#include "app/document/editing/option_modifiers.h"
#include "app/document/views/view_panes.h"

namespace vantrel::ui {
namespace {

// The project's first forecast period: the one after the last historic period outside the
// holdout.
int FirstForecastPeriod(const CScriptDoc& doc) {
  return doc.Calendar().LastHistoricPeriod() - doc.Calendar().Holdout + 1;
}

int Within(int period, PeriodSpan span) {
  return std::clamp(period, span.first, std::max(span.first, span.last));
}

} // namespace

CStartDatesDlg::CStartDatesDlg(const CScriptDoc& doc, const CItem& item) : doc_(doc), item_(item) {
  const options& o = item.line.options;
  useStart_ = o.nStart >= 0;
  start_ = useStart_ ? o.nStart : item.GetFirstHistoryPeriod(true);
  useLaunch_ = o.nLaunch >= 0;
  launch_ = useLaunch_ ? o.nLaunch : FirstForecastPeriod(doc);

  // The item's own first period, or its mapped history's when that starts earlier.
  startRange_ = {item.GetFirstHistoryPeriod(false), doc.Calendar().LastHistoricPeriod()};
  const int firstForecast = FirstForecastPeriod(doc);
  launchRange_ = {firstForecast, firstForecast - 1 + doc.Options().Horizon + doc.Calendar().periodsPerYear};
}

void CStartDatesDlg::SetStart(int period) { start_ = Within(period, startRange_); }

void CStartDatesDlg::SetLaunch(int period) { launch_ = Within(period, launchRange_); }

std::string CStartDatesDlg::StartLabel() const { return GetPeriodLabel(doc_, start_); }

std::string CStartDatesDlg::LaunchLabel() const { return GetPeriodLabel(doc_, launch_); }

std::string CStartDatesDlg::ResultText() const {
  options dates = item_.line.options;
  dates.nStart = useStart_ ? start_ : kNoPeriod;
  dates.nLaunch = useLaunch_ ? launch_ : kNoPeriod;
  const CParsedLine& line = item_.line;
  std::string text = FormatOptionModifiers(dates, item_.nPpy, line.bTopDown != 0, line.bCall != 0,
                                           line.bIndexes != 0, doc_.IsCollaborationProject());
  if (!text.empty() && text.back() != ' ') text += ' ';
  // The model part comes from a working copy: writing it settles the model's own fields.
  CItem copy(item_, false);
  return text + copy.line.FormatModelPart(false);
}

const CItem* StartDatesItem(const CScriptDoc& doc) {
  const CItem* comparison =
      IsCompForecastsBarVisible(doc) ? doc.Services().dataSourcesUi->ComparisonItem() : nullptr;
  return comparison != nullptr ? comparison : ActiveModelItem(doc);
}

void ApplyStartDatesText(CScriptDoc& doc, const std::string& text,
                         const std::function<void(const std::string&)>& compareBar) {
  if (compareBar && IsCompForecastsBarVisible(doc)) {
    compareBar(text);
    return;
  }
  (void)ApplyModifierText(doc, text); // the number of items changed: none is no failure
}

} // namespace vantrel::ui
