/*
 * Runs a progress display for the length of a scope and puts back the one found at its start, so
 * scopes can nest.
 */
#include "app/document/document/scoped_progress.h"

namespace vantrel {

ScopedProgress::ScopedProgress(CScriptDoc& doc, int steps, int stringId)
    : doc_(doc), saved_(doc.GetProgressState()) {
  if (!doc_.quiet && steps > 0) doc_.BeginProgressWithString(steps, stringId);
}

ScopedProgress::~ScopedProgress() {
  if (doc_.quiet) return;
  // A saved range of 0 or less means there is no outer progress to return to.
  if (saved_.range <= 0) {
    doc_.EndProgress();
  } else {
    doc_.RestoreProgressState(saved_);
  }
}

void ScopedProgress::Step(int steps) {
  if (!doc_.quiet) doc_.StepProgress(steps);
}

} // namespace vantrel
