// The main frame's commands over the hot list as a whole and the navigator's detail texts:
// a helper variable made from the hot list's total (2724; the next graph window after the
// first shows the total meanwhile), the hot list's items in a graph window (3088), the
// detail switches 2634 to 2638 and 3375, and cut, copy and paste (2666 to 2668) in the
// search box, whose context menu offers them.
#pragma once

namespace vantrel::ui {

class CMainFrame;

void RegisterHotListDisplayCommands(CMainFrame& frame);

} // namespace vantrel::ui
