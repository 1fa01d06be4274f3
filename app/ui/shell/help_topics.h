// The documentation pages behind the help ids: every dialog, page, view and several
// commands name a help id; the id's topic is a page under the documentation site, opened in
// the user's browser. The site's address is the "DocumentationSite" setting (section Vsn).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vantrel::ui {

inline constexpr const char* kDocumentationPath = "/docs/vantrel-zelt-documentation/";
inline constexpr const char* kDefaultDocumentationSite = "https://www.vantrel.com";
inline constexpr const char* kDocumentationSiteKey = "DocumentationSite";
// The page of the statistical reference guide under the documentation path.
inline constexpr const char* kStatisticalReferenceTopic = "statistical-reference-guide";

inline constexpr int kHelpIndexTopic = 57666;  // the help-index command
inline constexpr int kHelpFinderTopic = 57667; // the help-topics command, and F1 elsewhere
inline constexpr int ID_OPEN_URL_STATS_REF = 2579;
inline constexpr int ID_OPEN_URL_TUTORIALS_AND_REF = 3295;
inline constexpr int ID_OPEN_URL_DOCUMENTATION_OLD = 3294; // same page as 3295
inline constexpr int ID_OPEN_URL_DOCUMENTATION_ALT = 3296; // same page as 3295

// Help id -> topic path, built once.
const std::map<int, std::string>& InitHelpTopics();

// An http or https address with a host and without blanks, quotes or control characters:
// only such an address is handed to the browser.
bool IsWebAddress(std::string_view url);
// The site without a trailing "/" followed by the documentation path.
std::string GetDocumentationBaseUrl(std::string_view site);

// What help does in the window.
class HelpBrowser {
 public:
  virtual ~HelpBrowser() = default;
  // False when no browser could be started.
  virtual bool OpenInBrowser(const std::string& url) = 0;
  // The debug keys' note before a jump (OK and Cancel; the answer does not matter).
  virtual void ShowHelpNotice(const std::string& text) = 0;
  virtual void ShowHelpError(const std::string& text) = 0;
};

// Opens the id's page: with the debug keys on, the id and its topic (or the warning that the
// id has none) show first. An id without a topic opens nothing. False when nothing opened.
bool ShowHelpTopic(int helpId, std::string_view site, bool debugKeys, HelpBrowser& browser);
// Opens a web address in the browser; an address that is not http(s) is refused with a
// message and no browser starts.
bool OpenUrlWithBrowser(std::string_view url, HelpBrowser& browser);
// What the user is told when no browser opened the address.
std::string NoBrowserText(std::string_view url);

} // namespace vantrel::ui
