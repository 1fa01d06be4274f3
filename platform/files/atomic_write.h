// Writing a whole file so that readers see either the old or the new content, never a
// half-written file: the bytes go to a temp file beside the target, are flushed to disk and
// the temp file is renamed over the target.
#pragma once

#include <filesystem>
#include <string_view>

namespace vantrel::platform {

// Replaces (or creates) the file with the bytes. The new file gets mode 0644 whatever the
// umask. False when any step fails; the target is then
// unchanged and no temp file is left behind.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace vantrel::platform
