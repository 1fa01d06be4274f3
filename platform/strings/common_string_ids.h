// Numeric ids of short texts that several windows show with one meaning.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsNotFound = 33646;    // "Not found": a search without a match, a missing file
inline constexpr int kIdsWordVarious = 33823; // "Various": several items or values at once

} // namespace vantrel::platform
