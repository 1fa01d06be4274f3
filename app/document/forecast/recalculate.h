// Recalculate (2692, 3090): the pending overrides applied, the items that wait for a forecast
// forecast, the hierarchy reconciled again; and the question before a project-changing
// command whether the pending forecasts are completed first.
#pragma once

namespace vantrel {

class CScriptDoc;

// Recalculate (2692, 3090) and its update rule; `compareBarVisible` is the main frame's.
void OnDataRecalculate(CScriptDoc& doc);

bool OnUpdateDataRecalculate(const CScriptDoc& doc, bool compareBarVisible);

// Runs the forecast of pending items after asking (interactive, state 3); false on No.
bool AskToCompletePendingForecasts(CScriptDoc& doc);

} // namespace vantrel
