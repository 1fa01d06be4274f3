/*
 * Withholds each settings command listed here in the registry, giving one shared message as the
 * reason.
 */
#include "app/ui/report_settings/report_settings_windows.h"

#include "app/commands/reports/report_settings_commands.h"
#include "app/document/views/view_command_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

// Once a command has its window, it has to be taken off this list; the loop below withholds
// whatever is in it.
const std::vector<int>& ReportSettingsCommandsWithoutWindow() {
  static const std::vector<int> commands = {ID_ITEM_COMMENTS_REPORT_SETTINGS,
                                            IDM_PROD_MAPPING_REPORT_SETTINGS, IDM_OUTLIER_REPORT_SETTINGS};
  return commands;
}

void WithholdReportSettingsWithoutWindow(CommandRegistry& registry) {
  for (const int command : ReportSettingsCommandsWithoutWindow())
    registry.Withhold(command, platform::GetResourceString(platform::kIdsReportSettingsWindowNotBuilt));
}

} // namespace vantrel::ui
