/*
 * Builds the update query's address and fetches it over https with libcurl. UpdateServerUrl
 * supplies the address, CA file and time limits, and HttpsGet runs one blocking transfer whose
 * callbacks collect the body and watch the cancel flag. Since the call blocks, cancelling means
 * setting that flag from another thread. Failures come back in the reply's error text with ok left
 * unset.
 */
#include "app/ui/about/update_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "app/core/settings/ini_values.h"
#include "app/ui/about/update_info.h"

namespace vantrel::ui {
namespace {

constexpr const char* kUserAgent = "CheckForUpdates";
constexpr long kMaxRedirects = 3;

struct Transfer {
  std::string body;
  const std::atomic<bool>* cancel = nullptr;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  // Returning fewer bytes than were handed in makes libcurl abort with a write error, so an
  // oversized reply ends up as a failed one.
  const size_t bytes = size * count;
  // A reply beyond the limit is no reply of the update server: the transfer stops.
  if (transfer.body.size() + bytes > kMaxReplyBytes + 1) return 0;
  transfer.body.append(data, bytes);
  return bytes;
}

// A non-zero return aborts the transfer. The flag is atomic because it may be set on another
// thread while the transfer runs.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

} // namespace

UpdateServer UpdateServerUrl(const std::filesystem::path& settingsFile) {
  UpdateServer server;
  server.url = kDefaultUpdateServerUrl;
  // Without a settings file the default address stands, and the other fields keep their initial
  // values.
  if (settingsFile.empty()) return server;
  server.url = ReadIniText(settingsFile, "Vsn", kUpdateServerUrlKey, kDefaultUpdateServerUrl);
  server.caFile = ReadIniText(settingsFile, "Vsn", kUpdateServerCaFileKey, "");
  // -1 marks a limit that is not set; HttpsGet tests for negative values and then uses the overall
  // limit.
  server.connectTimeoutMs = ReadIniInt(settingsFile, "Vsn", "HttpConnectQueryTimeout", -1);
  server.receiveTimeoutMs = ReadIniInt(settingsFile, "Vsn", "HttpReceiveQueryTimeout", -1);
  return server;
}

bool IsHttpsAddress(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  // The scheme has to be lower case and followed by at least one character.
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  if (url[kScheme.size()] == '/' || url[kScheme.size()] == ':') return false; // no host
  // Blanks, control characters, quotes and angle brackets are refused anywhere in the address. The
  // cast keeps bytes above 0x7f from comparing as negative and being refused as well.
  return std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\'' || c == '<' || c == '>' || c == 0x7f;
  });
}

std::string UpdateQueryUrl(std::string_view base, std::string_view productVersion, int languageId) {
  std::string version(productVersion);
  // A version written "14,0,1" is sent as PV=14.0.1.
  std::replace(version.begin(), version.end(), ',', '.');
  std::string url(base);
  // A base address that already has a query is extended with "&" instead of a second "?".
  url += url.find('?') == std::string::npos ? "?" : "&";
  return url + "PV=" + version + "&SD=0&ED=64&LG=" + std::to_string(languageId);
}

HttpsReply HttpsGet(const UpdateServer& server, const std::string& url, const std::atomic<bool>& cancel) {
  HttpsReply reply;
  if (!IsHttpsAddress(url)) {
    reply.error = "not an https address";
    return reply;
  }
  // The library's set-up runs once, before the first transfer of any thread.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  const std::unique_ptr<CURL, CurlDeleter> curl(initialised ? curl_easy_init() : nullptr);
  if (!curl) {
    reply.error = "no HTTP session";
    return reply;
  }
  Transfer transfer;
  transfer.cancel = &cancel;
  const long totalMs = kUpdateRequestSeconds * 1000;
  // With 5000 ms to connect and 10000 ms to receive, the whole request gets 15000 ms. If neither
  // is set, both limits are the full 30 s.
  const long connectMs = server.connectTimeoutMs >= 0 ? std::min(server.connectTimeoutMs, totalMs) : totalMs;
  // The whole request, connecting and receiving, ends after at most 30 s.
  const long wholeMs =
      std::min(totalMs, std::max(server.connectTimeoutMs, 0L) +
                            (server.receiveTimeoutMs >= 0 ? server.receiveTimeoutMs : totalMs));
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  // Redirects are followed, so the protocol limit has to cover them too, or a redirect could leave
  // https.
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  // Without a CA file of its own, libcurl keeps its default certificate store.
  if (!server.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, server.caFile.c_str());
  curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
  // Keeps libcurl from using signals for timeouts, which is needed when transfers run on several
  // threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  // At least 1 ms, because libcurl takes 0 as no time limit at all.
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, std::max(wholeMs, 1L));
  curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  // The progress callback is off by default; without this line the cancel flag would never be
  // looked at.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  const CURLcode result = curl_easy_perform(handle);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  // The transfer's own error comes first, since a status may already have arrived before it broke
  // off.
  if (result != CURLE_OK) {
    reply.error = curl_easy_strerror(result);
  } else if (status != 200) {
    reply.error = "HTTP status " + std::to_string(status);
  } else {
    reply.ok = true;
  }
  // The body is handed over even on failure, such as a 404 page, so callers have to test ok before
  // using it.
  reply.body = std::move(transfer.body);
  return reply;
}

} // namespace vantrel::ui
