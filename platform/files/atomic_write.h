// Writing a whole file so that readers see either the old or the new content, never a
// half-written file: the bytes go to a temp file beside the target, are flushed to disk and
// the temp file is renamed over the target.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

namespace vantrel::platform {

// Replaces (or creates) the file with the bytes. A symbolic link is written through: the
// file it leads to is replaced and the link stays. A replaced file keeps its permission bits
// and its owner and group; a new file gets mode 0644 whatever the umask. False when any step
// fails (also when the owner cannot be kept); the target is then unchanged and no temp file
// is left behind.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The same for content made in pieces, so a large file never sits in memory whole: produce
// hands each piece to the write function it is given (false: the piece was not written) and
// answers false to give the file up. The target changes only when produce answers true and
// every piece was written.
using FilePieceWriter = std::function<bool(std::string_view piece)>;
bool WriteFileAtomicallyInPieces(const std::filesystem::path& file,
                                 const std::function<bool(const FilePieceWriter&)>& produce);

// The same two, telling why a write failed: `error` receives the system error of the first
// step that failed (ENOSPC for a full disk, EFBIG past the file size limit, ELOOP for a link
// chain longer than the system follows), or operation_canceled when produce gave the file up
// without a failed write; it is cleared after a success.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::error_code& error);
bool WriteFileAtomicallyInPieces(const std::filesystem::path& file,
                                 const std::function<bool(const FilePieceWriter&)>& produce,
                                 std::error_code& error);

// The path a chain of symbolic links leads to (relative targets taken from the link's
// folder); the path itself when it is no link, also when the file is missing. Nothing when
// the chain is longer than the system follows (a loop).
std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& path);

} // namespace vantrel::platform
