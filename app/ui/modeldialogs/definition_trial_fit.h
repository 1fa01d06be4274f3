// The trial fit the definition dialogs run before Apply commits: every item that uses the
// definition is fitted on a copy with the definition's model, and when some cannot be fit the
// planner is asked before they go to expert selection.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

// The users whose trial fit fails: a copy of each gets its model part cleared (its event
// schedule too with `clearEvents`), the model text after its modifiers, and is fitted; the
// fit fails when it does not succeed or the copy's model afterwards is not of the type.
std::vector<int> FailingTrialFits(CScriptDoc& doc, const std::set<int>& users, const std::string& modelText,
                                  int modelType, bool clearEvents);
// The question whether the items that cannot be fit go to expert selection: true for Yes.
bool ConfirmSwitchToExpert(CScriptDoc& doc);

} // namespace vantrel::ui
