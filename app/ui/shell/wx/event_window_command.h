// The graph windows' event window command (2166): it opens the event window beside the
// active graph window (Graph 1 when the active window is no graph), once the project's data
// is read and that graph window exists. The ribbon's event management (3092 in the menu of
// the Events button 3030, and the button itself), once the project is forecast: the helper
// chooser while forecasts are compared, else it closes an open event window (asking about its
// changes) or opens one beside Graph 1.
#pragma once

namespace vantrel::ui {

class CMainFrame;

inline constexpr int kEventWindowCommand = 2166;
inline constexpr int kEventManageCommand = 3092;
inline constexpr int kEventsButtonCommand = 3030;

void RegisterEventWindowCommand(CMainFrame& frame);
// The graph window kind the command works on: the active window's when it is a graph, else 1.
int EventWindowGraphKind(CMainFrame& frame);
// The graph window of the kind takes the title its event window gives it.
void RefreshGraphTitle(CMainFrame& frame, int kind);

} // namespace vantrel::ui
