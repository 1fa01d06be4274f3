/*
 * Tries a definition's model on copies of the items that use it and reports the indexes that could
 * not be fitted. The items themselves stay as they are, so a caller can run FailingTrialFits first
 * and, if the result is not empty, let ConfirmSwitchToExpert decide whether to go on.
 */
#include "app/ui/modeldialogs/definition_trial_fit.h"

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {

std::vector<int> FailingTrialFits(CScriptDoc& doc, const std::set<int>& users, const std::string& modelText,
                                  int modelType, bool clearEvents) {
  const int holdout = doc.Calendar().Holdout;
  std::vector<int> failed;
  for (const int index : users) {
    const CItem* item = doc.GetItem(index);
    // An index without an item is passed over and does not count as a failure.
    if (item == nullptr) continue;
    CItem trial(*item, true);
    (void)trial.SetModelModifier("", false);
    if (clearEvents && trial.line.options.bEvents != 0) (void)trial.SetEventSchedule("");
    // The model part was cleared above, so the text holds the item's other modifiers and then the
    // one model to try.
    const std::string text = trial.GetModifierText(false) + " " + modelText;
    int result = trial.ValidateModifiers(index, text, false);
    if (result == 0) {
      // The forecast series are sized for the holdout before the run that uses it.
      trial.ResizeForecastSeries(holdout, false);
      result = trial.RunForecast(index, trial.GetFirstHistoryPeriod(true), holdout, false, nullptr);
    }
    // A run can succeed with another model, so the type is compared as well.
    if (result != 0 || trial.line.pModel == nullptr || trial.line.pModel->GetType() != modelType)
      failed.push_back(index);
  }
  return failed;
}

bool ConfirmSwitchToExpert(CScriptDoc& doc) {
  return doc.Prompt().Ask({platform::GetResourceString(platform::kIdsMachLearnSwitchToExpert),
                           platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                           platform::PromptAnswer::No}) == platform::PromptAnswer::Yes;
}

} // namespace vantrel::ui
