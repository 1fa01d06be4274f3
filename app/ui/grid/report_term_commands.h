// The model-term entries of a report row (the forecast report's regression rows): the term a
// row suggests added to the active item's dynamic-regression definition, the model's term of a
// row switched off, and a dated dummy of a row moved to another period through the number or
// period picker. The report scrolls back to where it was once the change is made.
#pragma once

#include "app/commands/registry/command_registry.h"

namespace vantrel::ui {

class CVTGridView;

bool IsReportTermCommand(int command);
// How 2837 (add), 2838 (remove) or 2851 (edit) shows for the view's clicked row.
CommandUpdate UpdateReportTermCommand(const CVTGridView& view, int command);
// Runs it; false when the rule says no, a picker is cancelled or nothing changed.
bool RunReportTermCommand(CVTGridView& view, int command);

} // namespace vantrel::ui
