#include "app/core/settings/option_working_copies.h"

namespace vantrel {
namespace {

// Made during static initialisation, like the other process-wide objects, so it exists
// before start-up code runs and is destroyed at exit.
OptionWorkingCopies& Instance() {
  static OptionWorkingCopies copies;
  return copies;
}
[[maybe_unused]] const OptionWorkingCopies& kCreatedAtStartUp = Instance();

} // namespace

OptionWorkingCopies& GetOptionWorkingCopies() { return Instance(); }

void ReceiveApplicationOptions(const _inivalex& options) { Instance().application = options; }

void ReceiveDocumentOptions(const _inivalex& options) {
  Instance().document = options;
  Instance().documentAtStart = options;
}

} // namespace vantrel
