// The program-wide default item statuses a new project starts from: the built-in statuses
// and the planner's saved defaults (the settings file's StatusName, StatusPerm, StatusColor
// and StatusOrder entries), each position with its colour of the status colour sequence.
#pragma once

#include <vector>

#include "app/core/settings/colour.h"
#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CAppSettings;

// A list of colours that goes on past its end by turning the hue of its last colour.
struct ColorList {
  std::vector<Colour> colours;
  // The colour of the position; past the list, the last colour with its hue advanced once
  // per further position; 0 for an empty list.
  Colour GetColor(int index) const;
};

// The five colours of positions 0 to 4 of the status list.
ColorList StatusColorSequence();
// The default statuses: the built-in ones and what the settings saved, numbered 1 to n.
StatusTypeList BuildDefaultStatuses(const CAppSettings& settings);
// Stores the first ten statuses of the list as the settings' saved defaults.
void SaveDefaultStatuses(CAppSettings& settings, const StatusTypeList& list);

} // namespace vantrel
