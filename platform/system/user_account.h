// User accounts of the machine: the name of the user the process runs as, and of a file's
// owner.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace vantrel::platform {

// The login name of the effective user; empty when the account cannot be looked up.
std::string GetCurrentUserName();

// The login name of a user id; nullopt when the id has no account.
std::optional<std::string> UserNameOfId(uid_t uid);

// The machine's host name, up to its first dot; empty when it cannot be read.
std::string GetShortHostName();

} // namespace vantrel::platform
