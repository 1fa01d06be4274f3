// The one guard around every exported entry point: no C++ exception crosses the C
// boundary. Running out of memory becomes 2058, any other exception a numeric failure.
#pragma once

#include <new>

#include "vantrel/status_codes.h"

namespace vantrel {

template <class Body>
int GuardedEntry(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return VNT_OUT_OF_MEMORY;
  } catch (...) {
    return VNT_NUMERIC_FAILURE;
  }
}

} // namespace vantrel
