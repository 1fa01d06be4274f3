// The one guard around every exported entry point: no C++ exception crosses the C
// boundary. Running out of memory becomes VNT_OUT_OF_MEMORY, any other exception a numeric failure.
#pragma once

#include <new>

#include "engine/run_context.h"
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

// The guard for exported functions whose result is a value, not a status (the statistics
// functions): an exception raises its code into the statistics error flag and the caller
// gets the function's failure value.
template <class T, class Body>
T GuardedValue(T onFailure, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    RaiseStatError(VNT_OUT_OF_MEMORY);
  } catch (...) {
    RaiseStatError(VNT_NUMERIC_FAILURE);
  }
  return onFailure;
}

} // namespace vantrel
