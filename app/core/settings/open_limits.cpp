/*
 * Turns the two megabyte settings into byte limits, with the default standing in for a zero or
 * negative value.
 */
#include "app/core/settings/open_limits.h"

namespace vantrel {
namespace {

std::uint64_t MiBToBytes(std::int32_t megabytes, std::int32_t defaultMegabytes) {
  // Widened before the shift, because 32768 << 20 is 2^35.
  return static_cast<std::uint64_t>(megabytes > 0 ? megabytes : defaultMegabytes) << 20;
}

} // namespace

std::uint64_t MaxUnpackedProjectBytes(const _inivalex& options) {
  return MiBToBytes(options.MaxUnpackedProjectMB, kDefaultMaxUnpackedProjectMB);
}

std::uint64_t MaxProjectFileBytes(const _inivalex& options) {
  return MiBToBytes(options.MaxProjectFileMB, kDefaultMaxProjectFileMB);
}

} // namespace vantrel
