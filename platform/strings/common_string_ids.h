// Numeric ids of short texts that several windows show with one meaning.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsNotFound = 33646; // "Not found": a search without a match, a missing file

} // namespace vantrel::platform
