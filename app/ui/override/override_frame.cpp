#include "app/ui/override/override_frame.h"

#include "app/document/document/document_services.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_panes.h"
#include "app/ui/frames/frame_util.h"

namespace vantrel::ui {

void COverrideFrame::HandleClose() {
  if (CViewSlot* slot = doc_.FindViewSlot(kViewKindOverride)) {
    if (IsViewVisible(*slot)) {
      // Edits stay uncommitted when the planner declines; the window hides all the same, its
      // edits waiting for the next commit.
      (void)CommitPendingOverrides(doc_);
      slot->open = false;
      slot->fixed = false;
    } else {
      slot->open = true;
    }
    doc_.ShowViewState(kViewKindOverride);
  }
  if (doc_.Services().frame) doc_.Services().frame->RefreshLayoutSelector();
}

void COverrideFrame::OnExitSizeMove(const std::function<void(int command)>& send) {
  vantrel::ui::OnExitSizeMove(doc_, frameId_, send);
  if (doc_.Services().frame) doc_.Services().frame->RefreshLayoutSelector();
}

} // namespace vantrel::ui
