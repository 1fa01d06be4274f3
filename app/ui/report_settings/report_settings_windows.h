// Which report settings commands the desktop has a window for. The shell answers the others
// as a run without windows does, so the frame withholds their commands: disabled, saying
// that their window is not built yet, and routing them runs nothing.
#pragma once

#include <vector>

#include "app/commands/registry/command_registry.h"

namespace vantrel::ui {

// The report and output settings commands whose windows are not built yet.
const std::vector<int>& ReportSettingsCommandsWithoutWindow();
void WithholdReportSettingsWithoutWindow(CommandRegistry& registry);

} // namespace vantrel::ui
