// The archive control panel's contents grid on the report grid's model: a header row with the
// five column titles, then one row per archive table; a row without records has its last three
// cells covered in the panel's grey. Counts stand on the right.
#pragma once

#include <string>
#include <vector>

#include "app/commands/archive/archive_control_panel.h"
#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {

// Model row 1 is the header row; a table's row is its index in `rows` plus 2.
void FillControlPanelGrid(const std::vector<ControlPanelRow>& rows, const std::vector<std::string>& headers,
                          GridModel& grid);
// The index in the presenter's rows of a model row; -1 for the header row or beyond the rows.
int ControlPanelRowOf(int modelRow, int rowCount);

} // namespace vantrel::ui
