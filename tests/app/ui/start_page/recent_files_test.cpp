/*
 * Checks the list of recently opened files in memory and as it is stored in the per-user registry
 * key. Paths and their access records (time and last user) are saved by two calls and read back by
 * two, the paths first each time, because the records carry the numbers of their paths. Each test
 * gets a fresh temporary directory, named in VANTREL_REGISTRY_DIR, so no stored list carries over
 * to the next.
 */
#include "app/ui/start_page/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "tests/platform/scoped_env.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::ui {
namespace {

using platform::OleDate;
using platform::RegistryHive;
using platform::RegistryKey;

constexpr const char* kProgram = "VantrelZelt";

class RecentFilesTest : public ::testing::Test {
 protected:
  static RegistryKey Key() {
    // Create makes the key when it is missing, so a call of Key() or Value() would spoil a test
    // that needs the key to be absent.
    return RegistryKey::Create(RegistryHive::kCurrentUser, RecentFileListKey(kProgram)).value();
  }
  static std::string Value(const std::string& name) { return Key().GetString(name).value_or("<none>"); }

  platform::TempDir dir_;
  // dir_ must stay declared before this member, whose initializer reads its path; destruction in
  // reverse order also ends this one before the directory.
  platform::ScopedEnv registryDir_{"VANTREL_REGISTRY_DIR", dir_.path().string()};
};

TEST_F(RecentFilesTest, TheKeyAndTheTimeTextAreTheStoredOnes) {
  EXPECT_EQ(RecentFileListKey(kProgram), "Software\\Dornlake\\VantrelZelt\\Recent File List");
  EXPECT_EQ(FormatRecentAccessTime(OleDate(2024, 3, 9, 7, 5, 59)), "2024-03-09 07:05:59");
  const OleDate parsed = ParseRecentAccessTime("2024-03-09 07:05:59");
  ASSERT_TRUE(parsed.IsValid());
  EXPECT_EQ(parsed, OleDate(2024, 3, 9, 7, 5, 59));
  // Missing seconds, slashes for dashes, month 13 and February 30 all fail, so both the layout and
  // the calendar date are checked.
  for (const char* text : {"yesterday", "0", "99999999999", "", "2024-13-09 07:05:59", "2024-03-09 07:05",
                           "2024/03/09 07:05:59", "2024-02-30 10:00:00"})
    EXPECT_FALSE(ParseRecentAccessTime(text).IsValid()) << text;
}

TEST_F(RecentFilesTest, TheSameFileTwiceKeepsOneEntryWithTheNewerAccess) {
  RecentFileList list(kProgram, 4);
  list.AddToRecentFileList("/p/A.VTZip", OleDate(2024, 1, 1, 8, 0, 0), "anna");
  list.AddToRecentFileList("/p/B.VTZip", OleDate(2024, 1, 2, 8, 0, 0), "anna");
  list.AddToRecentFileList("/p/A.VTZip", OleDate(2024, 1, 3, 9, 30, 0), "bert");
  EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/p/A.VTZip", "/p/B.VTZip"}));
  ASSERT_NE(list.Info("/p/A.VTZip"), nullptr);
  EXPECT_EQ(list.Info("/p/A.VTZip")->dtLastAccessed, OleDate(2024, 1, 3, 9, 30, 0));
  EXPECT_EQ(list.Info("/p/A.VTZip")->strLastUser, "bert");
  // The list holds MaxMRU entries, the oldest going first.
  for (const char* path : {"/p/C.VTZip", "/p/D.VTZip", "/p/E.VTZip"})
    list.AddToRecentFileList(path, OleDate(2024, 1, 4), "anna");
  // After the second A the order is A, B. C and D fill the four places as D, C, A, B, then E
  // pushes out B; A outlives B only because it was added again.
  EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/p/E.VTZip", "/p/D.VTZip", "/p/C.VTZip", "/p/A.VTZip"}));
  EXPECT_TRUE(list.IsInRecentFileList("/p/A.VTZip"));
  EXPECT_FALSE(list.IsInRecentFileList("/p/a.vtzip"));      // exact
  EXPECT_TRUE(list.RemoveFromRecentFileList("/P/a.vtzip")); // without regard to case
  EXPECT_FALSE(list.RemoveFromRecentFileList("/p/A.VTZip"));
}

TEST_F(RecentFilesTest, TheListAndItsAccessRecordsRoundTripThroughTheRegistry) {
  {
    RecentFileList list(kProgram, 4);
    list.AddToRecentFileList("/p/Old.VTZip", OleDate(2023, 12, 31, 23, 59, 58), "anna");
    list.AddToRecentFileList("/p/New.VTZip", OleDate(2024, 6, 1, 12, 0, 0), "bert");
    // SaveList creates the key; SaveRecentFileInfo on its own would write nothing while the key is
    // missing.
    ASSERT_TRUE(list.SaveList());
    ASSERT_TRUE(list.SaveRecentFileInfo());
  }
  EXPECT_EQ(Value("File1"), "/p/New.VTZip");
  EXPECT_EQ(Value("LastAccessed1"), "2024-06-01 12:00:00");
  EXPECT_EQ(Value("LastUser2"), "anna");
  // The first place behind the two entries is stored as empty text, not left out.
  EXPECT_EQ(Value("File3"), "");

  RecentFileList again(kProgram, 4);
  again.ReadList();
  again.LoadRecentFileInfo();
  EXPECT_EQ(again.Paths(), (std::vector<std::string>{"/p/New.VTZip", "/p/Old.VTZip"}));
  ASSERT_NE(again.Info("/p/Old.VTZip"), nullptr);
  EXPECT_EQ(again.Info("/p/Old.VTZip")->dtLastAccessed, OleDate(2023, 12, 31, 23, 59, 58));
  EXPECT_EQ(again.Info("/p/Old.VTZip")->strLastUser, "anna");
}

TEST_F(RecentFilesTest, ValuesThatAreNotUnderstoodShowNoTimeAndStayAsTheyWere) {
  const RegistryKey key = Key();
  ASSERT_TRUE(key.SetString("File1", "/p/A.VTZip"));
  ASSERT_TRUE(key.SetString("LastAccessed1", "yesterday"));
  ASSERT_TRUE(key.SetString("File2", "/p/B.VTZip"));
  ASSERT_TRUE(key.SetString("LastAccessed2", "99999999999"));
  ASSERT_TRUE(key.SetString("LastUser2", std::string(10000, 'u')));
  ASSERT_TRUE(key.SetString("File3", "/p/C.VTZip"));
  RecentFileList list(kProgram, 4);
  list.ReadList();
  list.LoadRecentFileInfo();
  ASSERT_EQ(list.Paths().size(), 3u);
  EXPECT_FALSE(list.Info("/p/A.VTZip")->dtLastAccessed.IsValid());
  EXPECT_EQ(list.Info("/p/A.VTZip")->strLastUser, "");
  EXPECT_EQ(list.Info("/p/B.VTZip")->strLastUser.size(), kMaxRecentFileUserLength);
  ASSERT_TRUE(list.SaveList());
  ASSERT_TRUE(list.SaveRecentFileInfo());
  // The time could not be parsed, yet saving leaves its text alone rather than blanking it.
  // Likewise no LastUser1 or LastAccessed3 is made up where none was stored.
  EXPECT_EQ(Value("LastAccessed1"), "yesterday");
  EXPECT_EQ(Value("LastUser1"), "<none>");
  EXPECT_EQ(Value("LastAccessed2"), "99999999999");
  EXPECT_EQ(Value("LastAccessed3"), "<none>");
}

TEST_F(RecentFilesTest, ALongUserIsCutBeforeACharacterWouldBeSplit) {
  RecentFileList list(kProgram, 4);
  // "b" is a literal of its own because it is a hex digit: "\xA4b" would be read as one escape. A
  // cut at 256 bytes would keep \xC3 without \xA4, so the whole character goes and 255 bytes stay.
  const std::string user = std::string(255, 'a') + "\xC3\xA4" + "b"; // "ä" at bytes 255 and 256
  list.AddToRecentFileList("/p/A.VTZip", OleDate(2024, 1, 1), user);
  EXPECT_EQ(list.Info("/p/A.VTZip")->strLastUser, std::string(255, 'a'));
  ASSERT_TRUE(list.SaveList());
  EXPECT_TRUE(list.SaveRecentFileInfo());
}

TEST_F(RecentFilesTest, NoKeyMeansNothingIsReadOrWrittenBesideTheList) {
  RecentFileList list(kProgram, 4);
  list.ReadList();
  list.LoadRecentFileInfo();
  EXPECT_TRUE(list.Paths().empty());
  list.AddToRecentFileList("/p/A.VTZip", OleDate(2024, 1, 1), "anna");
  EXPECT_TRUE(list.SaveRecentFileInfo()); // the key is not created for the records
  // Asked with Open, since Key() would create the very key that must be absent.
  EXPECT_FALSE(RegistryKey::Open(RegistryHive::kCurrentUser, RecentFileListKey(kProgram)).has_value());
}

} // namespace
} // namespace vantrel::ui
