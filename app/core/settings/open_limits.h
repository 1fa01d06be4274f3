// The limits on what opening a project may unpack and parse, from the options record's
// MaxUnpackedProjectMB and MaxProjectFileMB (settings file, section Vsn).
#pragma once

#include <cstdint>

#include "app/core/settings/inival.h"

namespace vantrel {

// A project database of 100,000 items takes several GB: 32 GiB leaves room for larger
// ones. A definition file holds settings and lists, not item data: 64 MiB is far above
// any real one and keeps a parse of it well under a GB of memory.
inline constexpr std::int32_t kDefaultMaxUnpackedProjectMB = 32768;
inline constexpr std::int32_t kDefaultMaxProjectFileMB = 64;

// The limits in bytes. A record whose settings were never loaded holds 0: it gets the
// default, never a limit of nothing.
std::uint64_t MaxUnpackedProjectBytes(const _inivalex& options);
std::uint64_t MaxProjectFileBytes(const _inivalex& options);

} // namespace vantrel
