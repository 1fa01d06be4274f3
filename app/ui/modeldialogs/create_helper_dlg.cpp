/*
 * Turns part of one item's data into a helper series. SetContent picks what to take and sets the
 * matching period range, SetStart and SetEnd adjust that range, and Values computes the numbers
 * for the current content and range. Ok checks the name and the values, asks before replacing an
 * existing helper and then fills the caller's ItemRecord. CountText and Description are built from
 * the same start_, end_ and content_, so they follow the latest choice.
 */
#include "app/ui/modeldialogs/create_helper_dlg.h"

#include <algorithm>
#include <utility>

#include "app/core/items/item.h"
#include "app/core/items/item_decomposition.h"
#include "app/core/items/model.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/helper_records.h"
#include "platform/strings/holdout_string_ids.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

constexpr int kExplanatoryKind = 12;

std::string Text(int id) { return platform::GetResourceString(id); }

bool IsExSm(const CItem& item) {
  return item.line.pModel != nullptr && item.line.pModel->GetType() == kModelExSm;
}

} // namespace

CCreateHelperDlg::CCreateHelperDlg(CScriptDoc& doc, const CItem& item, int itemIndex, ItemRecord& result)
    : doc_(doc),
      item_(item),
      itemIndex_(itemIndex),
      result_(result),
      kinds_{{Text(platform::kIdsWordHelperVariables), kLineHelper},
             {Text(platform::kIdsWordExplanatoryVariables), kExplanatoryKind}} {
  // result_ refers to the caller's record, so this suggested name is visible there before Ok runs.
  result_.name = "_" + item_.line.szName;
  start_ = FirstHistoryPeriod();
  end_ = LastHistoryPeriod();
  const int origin = item_.GetOrigin();
  const int length = item_.GetHistoryCount(false);
  // With origin 1 and 24 history periods the start can move from 1 to 23 and the end from 2 to 24.
  startSteps_ = {origin, origin + length - 2};
  endSteps_ = {origin + 1, origin + length - 1};
}

int CCreateHelperDlg::FirstHistoryPeriod() const {
  return std::min(item_.GetOrigin(), item_.GetBasePeriod());
}

int CCreateHelperDlg::LastHistoryPeriod() const {
  return item_.GetOrigin() + item_.GetHistoryCount(false) - 1;
}

int CCreateHelperDlg::FirstForecastPeriod() const { return GetForecastOriginPeriod(doc_) + 1; }

// With the forecast origin at period 48 and a horizon of 12, the forecast runs from 49 to 60.
int CCreateHelperDlg::LastForecastPeriod() const {
  return GetForecastOriginPeriod(doc_) + doc_.Options().Horizon;
}

std::string CCreateHelperDlg::SourceText() const {
  return item_.line.szName + " (" + item_.strDescription + ")";
}

std::string CCreateHelperDlg::StartLabel() const { return GetPeriodLabel(doc_, start_); }

std::string CCreateHelperDlg::EndLabel() const { return GetPeriodLabel(doc_, end_); }

std::string CCreateHelperDlg::CountText() const {
  // Both ends count, so 1 to 24 is 24 periods and 13 to 13 is 1, with the singular word.
  const int count = end_ - start_ + 1;
  return std::to_string(count) + " " +
         Text(count == 1 ? platform::kIdsPeriodWord : platform::kIdsPeriodsWord);
}

// An empty text means the content can be built; SetContent relies on that and ignores a choice
// with a reason against it. For SeasonalIndexesForecast the forecast is tested first, so its
// message wins when the seasonal model is missing too.
std::string CCreateHelperDlg::WhyNotContent(HelperContent content) const {
  switch (content) {
    case HelperContent::History:
      return {};
    case HelperContent::HistoryAndForecast:
      return item_.HasForecast() ? std::string() : Text(platform::kIdsHelperNeedsForecast);
    case HelperContent::SeasonalIndexesForecast:
      if (!item_.HasForecast()) return Text(platform::kIdsHelperNeedsForecast);
      return item_.HasSeasonalExSmModel() ? std::string() : Text(platform::kIdsHelperNeedsSeasonalModel);
    case HelperContent::TrendCycle:
      return IsExSm(item_) ? std::string() : Text(platform::kIdsHelperNeedsSmoothingModel);
    case HelperContent::SeasonalComponent:
    case HelperContent::SeasonalIndexes:
    case HelperContent::TrendCycleForecast:
      return Text(platform::kIdsHelperContentNotBuilt);
  }
  return {};
}

// The limits belong to the content's full range and do not move when the user later changes the
// start or the end.
void CCreateHelperDlg::SetRange(int start, int end) {
  start_ = start;
  end_ = end;
  startSteps_ = {start, end - 1};
  endSteps_ = {start + 1, end};
}

void CCreateHelperDlg::SetContent(HelperContent content) {
  if (!WhyNotContent(content).empty()) return;
  content_ = content;
  switch (content) {
    case HelperContent::History:
      SetRange(FirstHistoryPeriod(), LastHistoryPeriod());
      break;
    case HelperContent::SeasonalComponent:
      SetRange(FirstForecastPeriod(), FirstForecastPeriod() + std::max(item_.nPpc, 1) - 1);
      break;
    case HelperContent::SeasonalIndexesForecast:
    case HelperContent::TrendCycleForecast:
      // The range goes one seasonal cycle beyond the horizon: origin 48, horizon 12 and nPpc 12
      // give 49 to 72.
      SetRange(FirstForecastPeriod(), LastForecastPeriod() + item_.nPpc);
      break;
    default:
      SetRange(FirstHistoryPeriod(), LastForecastPeriod());
      break;
  }
}

void CCreateHelperDlg::SetStart(int period) {
  // std::clamp is undefined when its upper bound lies below the lower one, as happens for a range
  // of one period, so std::max guards the bound.
  start_ = std::clamp(period, startSteps_.first, std::max(startSteps_.first, startSteps_.last));
  // With an end of 10, a start of 15 is swapped into the range 10 to 15, so start_ stays at or
  // before end_.
  if (end_ < start_) std::swap(start_, end_);
}

void CCreateHelperDlg::SetEnd(int period) {
  end_ = std::clamp(period, endSteps_.first, std::max(endSteps_.first, endSteps_.last));
  if (end_ < start_) std::swap(start_, end_);
}

bool CCreateHelperDlg::CanOk() const { return !app::TrimWhiteSpace(result_.name).empty(); }

bool CCreateHelperDlg::Refuse(int stringId) const {
  (void)doc_.Prompt().Ask({Text(stringId), platform::PromptButtons::Ok, platform::PromptIcon::Warning});
  return false;
}

// nullopt means the smoothing fit failed and an empty map that the range holds no values; Ok has a
// message for each.
std::optional<std::map<int, double>> CCreateHelperDlg::Values() const {
  std::map<int, double> values;
  PeriodMap history;
  item_.BuildHistoryMap(history, false, start_, end_);
  const auto historyAt = [&history](int period) -> std::optional<double> {
    const auto found = history.find(period);
    if (found == history.end() || found->second == kMissingValue) return std::nullopt;
    return found->second;
  };
  if (content_ == HelperContent::History || content_ == HelperContent::HistoryAndForecast) {
    for (int p = start_; p <= end_; ++p) {
      // History wins where it exists. With HistoryAndForecast the gaps are filled from the
      // adjusted series; a period that stays missing gets no key rather than a 0.
      if (const std::optional<double> value = historyAt(p)) {
        values[p] = *value;
      } else if (content_ == HelperContent::HistoryAndForecast && item_.HasCompleteCalendar() &&
                 item_.HasSeriesValue(kSeriesAdjusted, p)) {
        const double forecast = item_.GetSeriesValue(kSeriesAdjusted, p, true);
        if (forecast != kMissingValue) values[p] = forecast;
      }
    }
    return values;
  }
  if (content_ == HelperContent::SeasonalIndexesForecast) {
    // The index of each season within the year; a later period overwrites an earlier one.
    const int ppy = std::max(item_.nPpy, 1);
    std::map<int, double> seasons;
    // Collecting reads on to the last forecast period even if the range ends earlier, so a short
    // range still finds its seasons. With 12 periods per year, period 61 is season 1, as 60 % 12 +
    // 1.
    const int last = std::max(end_, item_.GetLastForecastPeriod(false));
    for (int p = item_.GetFirstForecastPeriod(); p <= last; ++p) {
      const double index = item_.GetSeasonalIndex(itemIndex_, p);
      if (index != kMissingValue) seasons[(p - 1) % ppy + 1] = index;
    }
    for (int p = start_; p <= end_; ++p) {
      const auto found = seasons.find((p - 1) % ppy + 1);
      // A season without an index gets 1.0, so the range has no gaps.
      values[p] = found != seasons.end() ? found->second : 1.0;
    }
    return values;
  }
  // Trend-cycle: level plus trend of the automatic smoothing reference fit of a working copy.
  CItem copy(item_, true);
  PeriodMap levelTrend;
  PeriodMap seasonal;
  PeriodMap irregular;
  PeriodMap event;
  if (!ForecastExSmReference(copy, itemIndex_, doc_.Calendar().Holdout, levelTrend, seasonal, irregular,
                             event, true))
    return std::nullopt;
  for (int p = start_; p <= end_; ++p) {
    const auto found = levelTrend.find(p);
    // Unlike missing history, periods the fit does not cover are stored, with 0.
    values[p] = found != levelTrend.end() && found->second != kMissingValue ? found->second : 0.0;
  }
  return values;
}

std::string CCreateHelperDlg::Description() const {
  std::string description = item_.line.szName + " ";
  switch (content_) {
    case HelperContent::History:
      return description + Text(platform::kIdsWordHistory);
    case HelperContent::HistoryAndForecast:
      return description;
    case HelperContent::SeasonalIndexes:
      return description + Text(platform::kIdsSeasonalIndexes);
    case HelperContent::SeasonalIndexesForecast:
      return description + " " + Text(platform::kIdsHoldoutForecast) + " " +
             Text(platform::kIdsSeasonalIndexes);
    case HelperContent::TrendCycle:
      return description + Text(platform::kIdsTrendCycle);
    case HelperContent::TrendCycleForecast:
      return description + " " + Text(platform::kIdsHoldoutForecast) + " " + Text(platform::kIdsTrendCycle);
    case HelperContent::SeasonalComponent:
      return description;
  }
  return description;
}

// The checks run before the question, so the user is not asked to replace a helper when the name
// or the values cannot be used. The record is written after the last check, so a refusal or a No
// leaves it as it was.
bool CCreateHelperDlg::Ok() {
  const std::string name(app::TrimWhiteSpace(result_.name));
  if (name.empty()) return false;
  if (!IsUsableHelperName(name)) return Refuse(platform::kIdsHelperNameInvalid);
  const std::optional<std::map<int, double>> values = Values();
  if (!values) return Refuse(platform::kIdsHelperTrendCycleFailed);
  if (values->empty()) return Refuse(platform::kIdsHelperRangeEmpty);
  if (FindHelperIndex(doc_, name) >= 0) {
    const std::string question = app::ReplaceFirst(Text(platform::kIdsReplaceExistingTable), "%s", name);
    if (doc_.Prompt().Ask({question, platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                           platform::PromptAnswer::No}) != platform::PromptAnswer::Yes)
      return false;
  }
  result_.name = name;
  result_.values = *values;
  result_.description = Description();
  // A selection outside the list gives kind -1 instead of reading past the end of kinds_.
  result_.kind = kindSelection_ >= 0 && kindSelection_ < static_cast<int>(kinds_.size())
                     ? kinds_[static_cast<std::size_t>(kindSelection_)].kind
                     : -1;
  return true;
}

} // namespace vantrel::ui
