// The batch outputs (command 2863): everything a batch run was asked to produce, in a fixed
// order, each by sending the ordinary export command so that a batch output is what the
// user would get from the ribbon. Every step logs first; the log documents the run.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

// Command 2863 and the commands that need a forecast (state 3 or more).
void OnBatchOutputs(CScriptDoc& doc);

bool WriteBatchOutputs(CScriptDoc& doc);

// The name of the item scope the view kind's output is written with, as the batch log lines
// show it.
std::string GetOutputScopeName(const CScriptDoc& doc, int viewKind);

} // namespace vantrel
