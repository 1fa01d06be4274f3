#include "app/core/items/quiet_messages.h"

namespace vantrel {
namespace {

// Nested working-copy runs each hold one.
thread_local int quietDepth = 0;

} // namespace

QuietMessages::QuietMessages() { ++quietDepth; }
QuietMessages::~QuietMessages() { --quietDepth; }

bool QuietMessages::Active() { return quietDepth > 0; }

} // namespace vantrel
