// The update check's request: the update server's address (a setting, HTTPS only), the query
// the server reads and one GET over HTTPS with the server's certificate verified, a time-out
// and a size limit. Redirects are followed to HTTPS addresses only. Runs on any thread; it
// shows nothing.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::ui {

// The build's update server; the setting UpdateServerUrl (section Vsn) replaces it.
inline constexpr const char* kDefaultUpdateServerUrl = "https://updates.vantrel.com/zelt/checkforupdates.php";
inline constexpr const char* kUpdateServerUrlKey = "UpdateServerUrl";
// The maker's download page, where a newer build is offered.
inline constexpr const char* kDefaultDownloadPage = "https://www.vantrel.com/downloads/";
// A PEM file of the certificates the check trusts besides the system's (setting UpdateServerCaFile).
inline constexpr const char* kUpdateServerCaFileKey = "UpdateServerCaFile";
// The longest a check may take, connecting and reading together.
inline constexpr long kUpdateRequestSeconds = 30;

struct UpdateServer {
  std::string url;
  std::filesystem::path caFile; // empty: the system's trust store only
  long connectTimeoutMs = -1;   // HttpConnectQueryTimeout; -1 keeps the limit above
  long receiveTimeoutMs = -1;   // HttpReceiveQueryTimeout
};

// The server as the settings file names it (the build's address without a setting).
UpdateServer UpdateServerUrl(const std::filesystem::path& settingsFile);

// An https:// address with a host and without blanks, quotes or control characters.
bool IsHttpsAddress(std::string_view url);

// The address with the query: PV (the version, commas as dots), SD (the system's volume
// serial: 0 here), ED (64) and LG (the user-interface language id).
std::string UpdateQueryUrl(std::string_view base, std::string_view productVersion, int languageId);

struct HttpsReply {
  bool ok = false;   // a complete reply with status 200
  std::string body;  // at most one byte more than the reply limit
  std::string error; // why it failed, for the diagnostics log
};

// One GET of the address; `cancel` set from another thread ends it within a second. An
// address that is not HTTPS is refused before anything is sent.
HttpsReply HttpsGet(const UpdateServer& server, const std::string& url, const std::atomic<bool>& cancel);

} // namespace vantrel::ui
