// The status bar's progress of a piece of long work that may run inside another: the
// caller's progress is kept, this work shows its own steps, and the caller's comes back
// when it ends (or the bar ends when the caller showed none). A quiet document shows nothing.
#pragma once

#include "app/document/document/state/document_progress.h"

namespace vantrel {

class CScriptDoc;

class ScopedProgress {
 public:
  // `steps` of the work under the text of the string id (the processing text when it has
  // none); no bar for 0 steps.
  ScopedProgress(CScriptDoc& doc, int steps, int stringId);
  ~ScopedProgress();
  ScopedProgress(const ScopedProgress&) = delete;
  ScopedProgress& operator=(const ScopedProgress&) = delete;
  void Step(int steps = 1);

 private:
  CScriptDoc& doc_;
  StatusProgressState saved_;
};

} // namespace vantrel
