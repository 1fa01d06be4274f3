// The order of a question box's buttons on this desktop: Cancel at the left, then, at the
// right end, No and Yes (the affirmative answer last, where the desktop's own boxes put it).
#pragma once

class wxDialog;

namespace vantrel::ui {

// Once the box shows, its Cancel, No and Yes buttons stand in that order (and are reached in
// that order with Tab); a box without all three keeps its buttons as they are.
void KeepCancelNoYesOrder(wxDialog& box);

} // namespace vantrel::ui
