/*
 * Both answers ignore the command id: one fixed reason, and an Open that fails.
 */
#include "app/commands/document/model_settings_window.h"

#include "app/core/session/session.h"

namespace vantrel {

std::string NoModelSettingsWindow::WhyNotShown(int) const { return kReasonShowsNoWindows; }

bool NoModelSettingsWindow::Open(int) { return false; }

} // namespace vantrel
