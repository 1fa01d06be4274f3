// Help ids to documentation pages: the table's entries, the debug keys' notes, the address
// built from the site setting, and addresses the browser must never get.
#include "app/ui/shell/help_topics.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/app/ui/shell/recording_help_browser.h"

namespace vantrel::testing {
namespace {

// Several ids may share a page, which is why 112 ids lead to only 71 topics; 206 and 208 are such
// a pair. A topic can also carry an anchor after a # sign.
TEST(HelpTopicsTest, TheMapHoldsItsIdsOnTheirTopics) {
  const auto& topics = ui::InitHelpTopics();
  EXPECT_EQ(topics.size(), 112u);
  std::set<std::string> distinct;
  for (const auto& [id, topic] : topics) distinct.insert(topic);
  EXPECT_EQ(distinct.size(), 71u);
  EXPECT_EQ(topics.at(206), "discontinue");
  EXPECT_EQ(topics.at(208), "discontinue");
  EXPECT_EQ(topics.at(2052), "the-navigator-context-menu");
  EXPECT_EQ(topics.at(1474), "vantrel-interface#HL");
  EXPECT_FALSE(topics.contains(999));
}

// One browser records all the calls, so the notices and opened pages add up through the test. The
// site may end with a slash or not: both forms give a single slash before docs.
TEST(HelpTopicsTest, AnIdOpensItsPageUnderTheSiteAndTheDebugKeysSayWhere) {
  RecordingHelpBrowser browser;
  EXPECT_TRUE(ui::ShowHelpTopic(206, "https://help.example.org/", false, browser));
  EXPECT_EQ(
      browser.opened,
      (std::vector<std::string>{"https://help.example.org/docs/vantrel-zelt-documentation/discontinue"}));
  EXPECT_TRUE(browser.notices.empty());

  // An unknown id returns false and opens nothing, with or without the debug keys; they only add
  // the notice.
  EXPECT_FALSE(ui::ShowHelpTopic(999, ui::kDefaultDocumentationSite, false, browser));
  EXPECT_TRUE(browser.notices.empty()) << "without the debug keys an unknown id shows nothing";
  EXPECT_FALSE(ui::ShowHelpTopic(999, ui::kDefaultDocumentationSite, true, browser));
  EXPECT_EQ(browser.notices, (std::vector<std::string>{"Warning - No help system entry for code 999"}));
  // For a known id the debug notice comes in addition to the page, not in its place.
  EXPECT_TRUE(ui::ShowHelpTopic(120, "http://docs.local", true, browser));
  EXPECT_EQ(browser.notices.back(), "Code: 120\r\n\r\nJump to: specifying-the-baseline-forecast");
  EXPECT_EQ(browser.opened.back(),
            "http://docs.local/docs/vantrel-zelt-documentation/specifying-the-baseline-forecast");
  // Only 206 and 120 reached the browser; neither call with 999 did.
  EXPECT_EQ(browser.opened.size(), 2u);
}

// Another scheme, a missing host, and a blank, quote or line break in the address are each refused
// before the browser is asked, with exactly one error.
TEST(HelpTopicsTest, AddressesThatAreNotWebAddressesStartNoBrowser) {
  for (const char* site :
       {"file:///etc/passwd", "javascript:alert(1)", "ftp://host", "", "http://", "https:///x",
        "http://host name", "http://host\";rm -rf ~", "-http://x", "http://a\nb"}) {
    // A new recording for each site keeps the error count at one per address.
    RecordingHelpBrowser browser;
    EXPECT_FALSE(ui::ShowHelpTopic(206, site, false, browser)) << site;
    EXPECT_TRUE(browser.opened.empty()) << site;
    ASSERT_EQ(browser.errors.size(), 1u) << site;
    EXPECT_NE(browser.errors[0].find("is not a valid web address"), std::string::npos) << browser.errors[0];
  }
  // Here the address is valid but the browser reports that it did not start, which gives a
  // different error from a refused address.
  RecordingHelpBrowser browser;
  browser.browserStarts = false;
  EXPECT_FALSE(ui::OpenUrlWithBrowser("https://example.org/a%20b", browser));
  EXPECT_EQ(browser.errors,
            (std::vector<std::string>{"No web browser could be started for https://example.org/a%20b."}));
  // The scheme is recognised in capitals too.
  EXPECT_TRUE(ui::IsWebAddress("HTTPS://Example.org/x?y=1#z"));
}

} // namespace
} // namespace vantrel::testing
