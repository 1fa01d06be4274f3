// Recalculate (2692, 3090): the pending overrides applied, the items that wait for a forecast
// forecast, the hierarchy reconciled again; and the question before a project-changing
// command whether the pending forecasts are completed first.
#include "app/core/utilities/path_helpers.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

bool CScriptDoc::OnUpdateDataRecalculate(bool compareBarVisible) const {
  if (DocState < kStateDataRead) return false;
  if (compareBarVisible) return false;
  if (DocState == kStateDataRead) return GetMainItemCount() > 0;
  return recalculationPending || forecastMode == kForecastModeBulk || MainItems().AnyForecastPending();
}

void CScriptDoc::OnDataRecalculate() {
  if (MainItems().AnyForecastPending()) Dispatcher().Send({ID_DATA_FORECAST});
  if (overrideSources) overrideSources->ApplyOverridesToAllItems();
  if (!MainItems().AnyForecastPending() && !Forecasting().HasPendingRecalculation()) {
    recalculationPending = false;
  }
  if (IsDebugMode()) Forecasting().AuditLevelTotals("After manual recalculating", kSeriesAdjusted);
  UpdateOpenViews();
  ShowMessages();
}

bool CScriptDoc::AskToCompletePendingForecasts() {
  if (!RunSession().MayAskUser() || GetProjectState() <= kStateDataRead || !MainItems().AnyForecastPending())
    return true;
  const platform::PromptAnswer answer = Prompt().Ask(
      {platform::GetResourceString(platform::kIdsCompleteForecasts), platform::PromptButtons::YesNo,
       platform::PromptIcon::Question, platform::PromptAnswer::Yes});
  if (answer != platform::PromptAnswer::Yes) return false;
  forecastMode = 2;
  Dispatcher().Send({ID_DATA_FORECAST});
  return true;
}

} // namespace vantrel
