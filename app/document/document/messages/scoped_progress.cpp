/*
 * Keeps the caller's progress state on construction and puts it back on destruction, so nested
 * pieces of work unwind in reverse order.
 */
#include "app/document/document/messages/scoped_progress.h"

#include "app/document/document/script_doc.h"

namespace vantrel {

// The state is captured in the initialiser list, before the body replaces it.
ScopedProgress::ScopedProgress(CScriptDoc& doc, int steps, int stringId)
    : doc_(doc), saved_(doc.GetProgressState()) {
  if (!doc_.IsQuiet() && steps > 0) doc_.BeginProgressWithString(steps, stringId);
}

ScopedProgress::~ScopedProgress() {
  if (doc_.IsQuiet()) return;
  if (saved_.range <= 0) {
    doc_.EndProgress();
  } else {
    doc_.RestoreProgressState(saved_);
  }
}

void ScopedProgress::Step(int steps) {
  if (!doc_.IsQuiet()) doc_.StepProgress(steps);
}

} // namespace vantrel
