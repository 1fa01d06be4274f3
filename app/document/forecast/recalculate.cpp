// Recalculate (2692, 3090): the pending overrides applied, the items that wait for a forecast
// forecast, the hierarchy reconciled again; and the question before a project-changing
// command whether the pending forecasts are completed first.
#include "app/document/forecast/recalculate.h"

#include "app/core/utilities/path_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

bool OnUpdateDataRecalculate(const CScriptDoc& doc, bool compareBarVisible) {
  if (doc.GetProjectState() < kStateDataRead) return false;
  if (compareBarVisible) return false;
  if (doc.GetProjectState() == kStateDataRead) return doc.GetMainItemCount() > 0;
  return doc.RunState().IsRecalculationPending() || doc.RunState().IsBulkForecastPending() ||
         doc.MainItems().AnyForecastPending();
}

void OnDataRecalculate(CScriptDoc& doc) {
  if (doc.MainItems().AnyForecastPending()) doc.Dispatcher().Send({ID_DATA_FORECAST});
  doc.Pipeline().ReapplySourceOverrides();
  // The hierarchy keeps no per-item recalculation mark: only a pending forecast keeps the
  // recalculation pending.
  if (!doc.MainItems().AnyForecastPending()) {
    doc.RunState().RecalculationDone();
  }
  if (doc.IsDebugMode())
    doc.Forecasting().Reconciliation().AuditLevelTotals("After manual recalculating", kSeriesAdjusted);
  doc.UpdateOpenViews();
  doc.ShowMessages();
}

bool AskToCompletePendingForecasts(CScriptDoc& doc) {
  if (!doc.RunSession().MayAskUser() || doc.GetProjectState() <= kStateDataRead ||
      !doc.MainItems().AnyForecastPending())
    return true;
  const platform::PromptAnswer answer = doc.Prompt().Ask(
      {platform::GetResourceString(platform::kIdsCompleteForecasts), platform::PromptButtons::YesNo,
       platform::PromptIcon::Question, platform::PromptAnswer::Yes});
  if (answer != platform::PromptAnswer::Yes) return false;
  doc.RunState().RequestConditionalForecast();
  doc.Dispatcher().Send({ID_DATA_FORECAST});
  return true;
}

} // namespace vantrel
