// The steps of the forecast value added report as its settings choose them: whether two
// choices are the same, and a step's new name carried into a chosen set.
#pragma once

#include <set>
#include <string>

#include "app/document/document/state/project_settings_record.h"

namespace vantrel {

// Whether two FVA settings choose the same: the four values and both chosen sets; the step
// list and its set do not take part.
bool SameFvaChoices(const FVAReportSettings& a, const FVAReportSettings& b);

// Every entry of the chosen set equal to the old name (exact, case-sensitive) becomes the new
// name; the set is rebuilt, so a new name that was there already is kept once. Returns the
// number of entries changed.
int RenameFvaStep(const std::string& oldName, const std::string& newName, std::set<std::string>& chosen);

} // namespace vantrel
