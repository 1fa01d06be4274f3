/*
 * Looks up account names in the user database and the host name through the C library, copying
 * results into owned strings.
 */
#include "platform/system/user_account.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace vantrel::platform {

std::optional<std::string> UserNameOfId(uid_t uid) {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  while (true) {
    const int error = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
    // ERANGE means the buffer is too small: it doubles, from 16384 at most six times, up to 1 MiB.
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // An unknown id may return no error, only a null result.
    if (error != 0 || found == nullptr || found->pw_name == nullptr) return std::nullopt;
    return std::string(found->pw_name);
  }
}

std::string GetCurrentUserName() { return UserNameOfId(geteuid()).value_or(std::string()); }

std::string GetShortHostName() {
  char name[256] = {};
  // The last byte stays zero, so the name is always terminated.
  if (gethostname(name, sizeof name - 1) != 0) return {};
  std::string host(name);
  if (const size_t dot = host.find('.'); dot != std::string::npos) host.resize(dot);
  return host;
}

} // namespace vantrel::platform
