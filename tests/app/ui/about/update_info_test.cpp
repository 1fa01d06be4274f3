/*
 * Runs server replies, given as literal XML, through CUpdateInfo and checks which builds end up
 * listed. SetReply stores the text, cut at a blank line, and ParseReply then reads the stored text
 * into entries, so the two calls go in that order. The later tests compare entries through
 * IsNewerVersion and read single dates through ParseReplyDate. Bad input is expected to give an
 * empty list, a zero number or an invalid date.
 */
#include "app/ui/about/update_info.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

// 2026-10-20 is day 46315 of the count from 1899-12-30.
constexpr double kReplyOct20 = 46315.0;

CUpdateInfo ParsedReply(std::string_view reply) {
  CUpdateInfo info;
  info.SetReply(reply);
  info.ParseReply();
  return info;
}

std::vector<std::string> ReplyVersions(const CUpdateInfo& info) {
  std::vector<std::string> versions;
  for (const CVersionNumber& entry : info.entries) versions.push_back(entry.Format(-1, "."));
  return versions;
}

// Family 4 comes first in the reply, yet its 9.0 must not be listed: only the families with
// prodType 5 count. The second family spells its attributes in capitals to show that their case
// does not matter.
TEST(UpdateReply, TheBuildsOfThisProductsFamiliesInOrderWithDatesAndNotes) {
  const CUpdateInfo info = ParsedReply(
      "<productFamilies>\n"
      "<family prodType=\"4\"><build buildNo=\"9.0\" dateInit=\"2026-10-01\" "
      "dateLast=\"2026-10-20\"/></family>\n"
      "<family PRODTYPE=\"5\"><build buildNo=\"8.3.5.31\" dateInit=\"10/1/2026\" dateLast=\"2026-10-20 "
      "12:00\">"
      "<n>Faster reports</n><n/></build><build BUILDNO=\"8.3.6\" dateLast=\"2026-10-21\"/></family>\n"
      "<family prodType=\"5\"><build buildNo=\"8.4\" dateLast=\"bad\"/></family>\n"
      "</productFamilies>\n");
  ASSERT_EQ(ReplyVersions(info), (std::vector<std::string>{"8.3.5.31", "8.3.6", "8.4"}));
  // The slash form puts the month first, so 10/1/2026 is October 1, 19 days before October 20:
  // 46315 - 19 = 46296.
  EXPECT_DOUBLE_EQ(info.entries[0].initialDate.days, kReplyOct20 - 19);
  EXPECT_DOUBLE_EQ(info.entries[0].buildDate.days, kReplyOct20 + 0.5);
  // The empty note element keeps its place as an empty string.
  EXPECT_EQ(info.entries[0].notes, (std::vector<std::string>{"Faster reports", ""}));
  // An unreadable date does not drop the build; it stays listed with an invalid date and can still
  // be the latest.
  EXPECT_FALSE(info.entries[2].buildDate.IsValid());
  EXPECT_EQ(info.GetLatestEntry().Format(-1, "."), "8.4");
}

TEST(UpdateReply, ABlankLineCutsTheReply) {
  const CUpdateInfo info = ParsedReply(
      "<productFamilies>\r\n<family prodType=\"5\"><build "
      "buildNo=\"8.4\"/></family>\r\n\r\n</productFamilies>\r\n");
  // The kept text includes the blank line itself, and the closing root tag after it is lost.
  EXPECT_EQ(info.reply,
            "<productFamilies>\r\n<family prodType=\"5\"><build buildNo=\"8.4\"/></family>\r\n\r\n");
  EXPECT_TRUE(info.entries.empty()); // the root never closes
  // A reply counts as received even when nothing in it could be read.
  EXPECT_TRUE(info.received);
}

TEST(UpdateReply, GarbageListsNothing) {
  // Well formed, but with 40 elements nested inside the build, which is deeper than the parser
  // accepts.
  const std::string deep = [] {
    std::string text = "<productFamilies><f prodType=\"5\"><b buildNo=\"9\">";
    for (int i = 0; i < 40; ++i) text += "<x>";
    for (int i = 0; i < 40; ++i) text += "</x>";
    return text + "</b></f></productFamilies>";
  }();
  // The filler alone is kMaxReplyBytes long, so the markup around it takes the reply over the
  // limit.
  const std::string huge = "<productFamilies><f prodType=\"5\"><b buildNo=\"9\">" +
                           std::string(kMaxReplyBytes, 'a') + "</b></f></productFamilies>";
  // The long prodType is 2^64 + 5. Arithmetic that wraps at 64 bits would turn it into 5 and list
  // the build.
  const std::string cases[] = {
      "not xml at all",
      "<html><body>502 Bad Gateway</body></html>",
      "<productFamilies><f prodType=\"five\"><b buildNo=\"9\"/></f></productFamilies>",
      "<productFamilies><f prodType=\"18446744073709551621\"><b buildNo=\"9\"/></f></productFamilies>",
      deep,
      huge};
  for (const std::string& reply : cases) {
    // Only the start of the reply goes into the trace, since the largest one would flood the log.
    SCOPED_TRACE(reply.substr(0, 60));
    EXPECT_TRUE(ParsedReply(reply).entries.empty());
  }
}

TEST(UpdateReply, NumbersThatAreNoVersionGiveNothingNewer) {
  const CUpdateInfo info = ParsedReply(
      "<productFamilies><f prodType=\"5\"><b buildNo=\"abc\"/><b "
      "buildNo=\"18446744073709551616\"/></f></productFamilies>");
  // Both builds stay listed although neither number is usable; the checks below index them, hence
  // the ASSERT.
  ASSERT_EQ(info.entries.size(), 2u);
  EXPECT_EQ(info.entries[0].parts, std::vector<int>{0});
  CVersionNumber current("8.3.5.31");
  // A number beyond int is read as nothing (0), never as a huge version.
  EXPECT_FALSE(IsNewerVersion(current, info.entries[1]));
  EXPECT_FALSE(IsNewerVersion(current, info.entries[0]));
  // An entity of the document's own is not expanded into the number.
  const CUpdateInfo entity = ParsedReply(
      "<!DOCTYPE p [<!ENTITY e \"9\">]><productFamilies><f prodType=\"5\"><b "
      "buildNo=\"&e;\"/></f></productFamilies>");
  // The loop accepts an empty list as well: what counts is that no entry reads as version 9.
  for (const CVersionNumber& entry : entity.entries) EXPECT_FALSE(IsNewerVersion(current, entry));
}

// Two builds tie in number and date, so position decides. 8.3.9 has a later date than both but
// loses, because the numbers are compared before the dates.
TEST(UpdateReply, OfEqualNewestEntriesTheFirstWinsAcrossFamilies) {
  const CUpdateInfo info = ParsedReply(
      "<productFamilies><f prodType=\"5\"><b buildNo=\"8.4\" dateLast=\"2026-10-20\"><n>first</n></b></f>"
      "<f prodType=\"5\"><b buildNo=\"8.4\" dateLast=\"2026-10-20\"><n>second</n></b>"
      "<b buildNo=\"8.3.9\" dateLast=\"2027-01-01\"/></f></productFamilies>");
  ASSERT_EQ(info.entries.size(), 3u);
  EXPECT_EQ(info.GetLatestEntry().notes, (std::vector<std::string>{"first"}));
}

TEST(UpdateReply, ARebuildWithALaterDateIsNewer) {
  CVersionNumber current("8.3.5.31");
  current.buildDate = {kReplyOct20, VersionDate::Status::kValid};
  CVersionNumber later = current;
  later.buildDate.days = kReplyOct20 + 1;
  EXPECT_TRUE(IsNewerVersion(current, later));
  EXPECT_FALSE(IsNewerVersion(current, current));
  EXPECT_FALSE(IsNewerVersion(later, current));
  // This version is given no build date; the higher number is enough.
  EXPECT_TRUE(IsNewerVersion(current, CVersionNumber("8.3.6")));
  EXPECT_FALSE(IsNewerVersion(current, CVersionNumber("8.3.5")));
}

TEST(UpdateReply, DatesOfTheReply) {
  EXPECT_DOUBLE_EQ(ParseReplyDate("2026-10-20").days, kReplyOct20);
  // Six hours are a quarter of a day, 0.25.
  EXPECT_DOUBLE_EQ(ParseReplyDate("10/20/2026 06:00:00").days, kReplyOct20 + 0.25);
  // These cover year 0 in both notations, month 13, a day-first date with dots, no text and hour
  // 25.
  for (const char* bad : {"0000-01-01", "2026-13-01", "20.10.2026", "", "2026-10-20 25:00", "1/1/0"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseReplyDate(bad).IsValid());
  }
}

} // namespace
} // namespace vantrel::ui
