// The override window's frame rules without a toolkit. It behaves like every view window
// with two differences: closing it first settles the view's uncommitted override edits and
// only hides it (it reopens in the same state through its view command), and after a move
// or resize the windows are arranged on the snap grid at once, not later.
#pragma once

#include <functional>

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

class COverrideFrame {
 public:
  COverrideFrame(CScriptDoc& doc, int frameId) : doc_(doc), frameId_(frameId) {}

  // The close button: a shown view commits or keeps its pending edits as the planner answers
  // and is hidden; a view that is not shown is shown again. The layout selector follows.
  void HandleClose();
  // The user let go of the window: with SnapToGrid on the arrangement command is sent and
  // done before this returns; the window's zoom ends and the layout is saved with the project.
  void OnExitSizeMove(const std::function<void(int command)>& send);

 private:
  CScriptDoc& doc_;
  int frameId_;
};

} // namespace vantrel::ui
