// The outcome of a batch run, process-wide: set by the command-line parser on a syntax
// error and by any step of the run that fails; read at exit for the batch log ("0" or
// "1") and the ready file, and by every later step of the chain, which then does nothing.
#pragma once

namespace vantrel {

bool IsBatchFailed();
void SetBatchFailed(bool failed);

} // namespace vantrel
