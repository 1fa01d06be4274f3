/*
 * Turns a numeric help id into a documentation address and has the HelpBrowser open it.
 * ShowHelpTopic looks the id up in one shared table, joins the page to the site's base address and
 * passes the result to OpenUrlWithBrowser, which checks the address before the browser gets it.
 * Notices and errors are string table texts completed by Fill and shown through the same
 * HelpBrowser. The bool results tell the caller whether the browser reported the page as opened.
 */
#include "app/ui/shell/help_topics.h"

#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

// The notices' texts.
constexpr int kHelpJumpNotice = platform::kIdsHelpJumpNotice;         // "%d" the id, "%s" the topic
constexpr int kHelpNoEntry = platform::kIdsHelpNoEntry;               // "%d" the id
constexpr int kHelpInvalidAddress = platform::kIdsHelpInvalidAddress; // "%s" the address
constexpr int kHelpBrowserFailed = platform::kIdsHelpBrowserFailed;   // "%s" the address

std::string Text(int id) { return platform::GetResourceString(id); }

// The text with each of "%d" and "%s" replaced once, in order, by the arguments.
std::string Fill(std::string text, std::string_view first, std::string_view second = {}) {
  // With "Id %d: %s" and the arguments "120" and "a%b", the first is put in at 3 and the search
  // goes on from 6; the second goes in at 8, giving "Id 120: a%b".
  std::size_t from = 0;
  for (const std::string_view argument : {first, second}) {
    const auto at = text.find('%', from);
    // Stops when no placeholder is left or the "%" is the last character; the text then stays as
    // filled so far.
    if (at == std::string::npos || at + 1 >= text.size()) break;
    // Whatever follows the "%" is replaced with it, unchecked, so a text must hold no other
    // percent sign before its placeholders. With one argument the second is empty, and a second
    // placeholder would simply vanish.
    text.replace(at, 2, argument);
    from = at + argument.size(); // a "%" inside an argument stays as it is
  }
  return text;
}

} // namespace

// The table is built on the first call and the same map is returned from then on, so iterators
// taken from separate calls may be compared, as ShowHelpTopic does. Several ids may share a page,
// and a page may carry a "#" anchor. Ids must be unique: the map keeps only one entry for each.
const std::map<int, std::string>& InitHelpTopics() {
  static const std::map<int, std::string> topics = {
      {120, "specifying-the-baseline-forecast"},
      {122, "create-helper"},
      {123, "custom-modifiers"},
      {124, "reading-in-your-data/using-the-data-manager"},
      {128, "operations-tab#SO12"},
      {129, "the-override-view-overview"},
      {132, "event-models"},
      {133, "event-models"},
      {134, "event-models"},
      {135, "event-models"},
      {136, "forecast-accuracy"},
      {138, "forecasts-vs-archive"},
      {139, "forecast-vs-history"},
      {141, "custom"},
      {142, "waterfall"},
      {143, "override-row-types"},
      {144, "defining-row-properties"},
      {145, "vantrel-views#F1"},
      {146, "vantrel-views#F1"},
      {147, "vantrel-views#F1"},
      {152, "the-graph-views#GV3"},
      {153, "the-graph-views#GV2"},
      {154, "the-graph-views#GV4"},
      {157, "forecasting-tab"},
      {158, "the-item-report-view"},
      {159, "the-item-report-view"},
      {160, "the-item-report-view"},
      {161, "the-tracking-report-and-tracking-report-graph-view"},
      {164, "the-numeric-output-view"},
      {165, "the-item-report-view"},
      {166, "the-numeric-output-view"},
      {167, "the-numeric-output-view"},
      {168, "the-override-view"},
      {169, "projects"},
      {170, "using-project-collaboration"},
      {175, "new-product-forecasting#Bass"},
      {176, "box-jenkins-arima"},
      {177, "new-product-forecasting#Analogy"},
      {178, "custom-component-model"},
      {179, "exponential-smoothing"},
      {181, "operations-tab#SO14"},
      {183, "the-basics-tab"},
      {184, "the-command-line-tab"},
      {185, "the-advanced-tab"},
      {186, "the-formats-tab"},
      {187, "the-outliers-tab"},
      {188, "the-overrides-tab"},
      {189, "the-pareto-tab"},
      {190, "the-performance-tab"},
      {191, "the-forecast-report-view"},
      {192, "the-forecast-report-view"},
      {193, "the-forecast-report-view"},
      {194, "the-forecast-report-view"},
      {195, "the-forecast-report-view"},
      {197, "import-tab"},
      {198, "the-forecast-report-view"},
      {199, "operations-tab"},
      {200, "the-override-report-view"},
      {201, "operations-tab#SO10"},
      {203, "same-as-last-year"},
      {206, "discontinue"},
      {208, "discontinue"},
      {209, "working-with-layouts"},
      {212, "about-vantrel"},
      {213, "diagnostics"},
      {214, "dynamic-regression"},
      {216, "dynamic-regression"},
      {242, "creating-vantrel-collaboration-worksheets"},
      {243, "updating-collaboration-sheets"},
      {248, "excel-collaboration-overview"},
      {259, "importing-vantrel-collaboration-worksheets#CO1"},
      {260, "product-mapping"},
      {261, "start-dates"},
      {263, "the-forecast-value-add-fva-report-view"},
      {264, "fva-global"},
      {265, "machine-learning"},
      {268, "the-mapping-report-view"},
      {270, "the-outlier-report-view"},
      {273, "creating-child-projects"},
      {274, "project-collaboration"},
      {278, "the-navigator-context-menu"},
      {279, "the-navigator-context-menu"},
      {294, "the-navigator-context-menu"},
      {295, "updating-vantrel"},
      {298, "vantrel-zelt-documentation/compare-forecasts"},
      {302, "vantrel-zelt/vantrel-options/the-status-tab"},
      {303, "vantrel-zelt/vantrel-views/comments-report"},
      {1474, "vantrel-interface#HL"},
      {2052, "the-navigator-context-menu"},
      {2548, "the-forecast-report-view"},
      {2604, "the-item-report-view"},
      {2606, "the-numeric-output-view"},
      {2607, "the-outlier-report-view"},
      {2609, "the-override-report-view"},
      {2613, "the-tracking-report-and-tracking-report-graph-view"},
      {2614, "the-tracking-report-and-tracking-report-graph-view"},
      {2890, "forecast-vs-history"},
      {2891, "forecasts-vs-archive"},
      {2892, "forecast-accuracy"},
      {2894, "custom"},
      {2895, "waterfall"},
      {2906, "the-graph-views"},
      {2907, "the-graph-views"},
      {2908, "the-graph-views"},
      {2909, "the-graph-views"},
      {2910, "the-graph-views"},
      {3260, "the-mapping-report-view"},
      {3265, "the-mapping-report-view"},
      {3270, "the-mapping-report-view"},
      {3445, "the-override-report-view"},
      {57666, "general-information"},
      {57667, "general-information"},
  };
  return topics;
}

// Accepts only the two schemes, in any letter case, with something after them. A scheme alone
// fails the size test, leaves the rest empty and is refused.
bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (url.size() > scheme.size() && platform::EqualsNoCase(url.substr(0, scheme.size()), scheme))
      rest = url.substr(scheme.size());
  }
  // A slash directly after the scheme means that the host is empty.
  if (rest.empty() || rest.front() == '/') return false;
  for (const char c : rest) {
    // As an unsigned byte, a UTF-8 byte above 0x7f is not taken for a negative value below the
    // blank, so such characters pass. Control characters, blanks, quotes, angle brackets and
    // backslashes are refused.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\')
      return false;
  }
  return true;
}

// Removes all trailing slashes first, so a site set with none, one or two of them gives the same
// base address.
std::string GetDocumentationBaseUrl(std::string_view site) {
  while (!site.empty() && site.back() == '/') site.remove_suffix(1);
  return std::string(site) + kDocumentationPath;
}

bool ShowHelpTopic(int helpId, std::string_view site, bool debugKeys, HelpBrowser& browser) {
  const auto found = InitHelpTopics().find(helpId);
  // The debug notice comes before the lookup result is acted on, so it appears for unknown ids as
  // well; for a known id the page is still opened afterwards.
  if (debugKeys) {
    browser.ShowHelpNotice(found == InitHelpTopics().end()
                               ? Fill(Text(kHelpNoEntry), std::to_string(helpId))
                               : Fill(Text(kHelpJumpNotice), std::to_string(helpId), found->second));
  }
  // Without the debug keys an unknown id shows nothing; the false result is the only sign of it.
  if (found == InitHelpTopics().end()) return false;
  // The page is appended with no separator of its own, so the base address has to end in the one
  // it needs.
  return OpenUrlWithBrowser(GetDocumentationBaseUrl(site) + found->second, browser);
}

// Each way to fail has its own message: an address refused by the check never reaches the browser,
// and one the browser could not open is reported with NoBrowserText.
bool OpenUrlWithBrowser(std::string_view url, HelpBrowser& browser) {
  if (!IsWebAddress(url)) {
    browser.ShowHelpError(Fill(Text(kHelpInvalidAddress), url));
    return false;
  }
  if (browser.OpenInBrowser(std::string(url))) return true;
  browser.ShowHelpError(NoBrowserText(url));
  return false;
}

std::string NoBrowserText(std::string_view url) { return Fill(Text(kHelpBrowserFailed), url); }

} // namespace vantrel::ui
