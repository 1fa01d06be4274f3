#include "app/ui/override/override_frame.h"

#include "app/document/document/document_services.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/window_document.h"
#include "app/document/views/view_panes.h"
#include "app/ui/frames/frame_util.h"

namespace vantrel::ui {

void COverrideFrame::HandleClose() {
  WindowDocument& window = WindowSide(doc_);
  if (CViewSlot* slot = FindViewSlotOf(window, kViewKindOverride)) {
    if (IsViewVisible(*slot)) {
      // Edits stay uncommitted when the planner declines; the window hides all the same, its
      // edits waiting for the next commit.
      (void)CommitPendingOverrides(doc_);
      slot->open = false;
      slot->fixed = false;
    } else {
      slot->open = true;
    }
    window.ShowViewState(kViewKindOverride);
  }
  if (window.Services().frame) window.Services().frame->RefreshLayoutSelector();
}

void COverrideFrame::OnExitSizeMove(const std::function<void(int command)>& send) {
  vantrel::ui::OnExitSizeMove(doc_, frameId_, send);
  const DocumentServices& services = WindowSide(doc_).Services();
  if (services.frame) services.frame->RefreshLayoutSelector();
}

} // namespace vantrel::ui
