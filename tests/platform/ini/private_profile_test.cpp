/*
 * Tests reading and writing settings files of sections and keys, down to the exact bytes. Most
 * tests write a file by hand, go through the profile functions and compare the raw bytes or the
 * values read back, so that encoding, line breaks and untouched lines are checked along with the
 * values. A ProfileSession gathers the writes made during its life and puts them into the file
 * when the outermost one ends. The rest covers concurrent writers, text that is not valid Unicode
 * and names that would break the file's structure.
 */
#include "platform/ini/private_profile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/temp_dir.h"

namespace vantrel::platform {
namespace {

// Writes UTF-16LE bytes with a byte-order mark, built by hand from ASCII/Latin-1 text and
// any extra code units.
void WriteUtf16File(const std::filesystem::path& file, const std::u16string& text) {
  std::ofstream out(file, std::ios::binary);
  out.put(static_cast<char>(0xFF));
  out.put(static_cast<char>(0xFE));
  for (char16_t unit : text) {
    // Low byte first: U+00E9 goes out as E9 00.
    out.put(static_cast<char>(unit & 0xFF));
    out.put(static_cast<char>(unit >> 8));
  }
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Builds the expected file content independently of the functions under test: the mark FF FE, then
// two bytes a code unit.
std::string Utf16Bytes(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// The fixture only names the file and does not create it, so a test that writes nothing first
// starts without one. The folder has to be declared before the path that is built from it.
class PrivateProfileTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path ini = dir.path() / "settings.ini";
};

TEST_F(PrivateProfileTest, LooksUpSectionsAndKeysWithoutRegardToCase) {
  // Horizon stands in both sections with different values, so a lookup that ignored the section
  // would show. The decimals line has blanks around both key and value.
  WriteUtf16File(ini, u"[Vsn]\r\nHorizon=18\r\n  decimals =  3 \r\n[Output]\r\nHorizon=5\r\n");
  EXPECT_EQ(GetPrivateProfileInt("vsn", "HORIZON", 0, ini), 18);
  EXPECT_EQ(GetPrivateProfileInt("VSN", "Decimals", 0, ini), 3);
  EXPECT_EQ(GetPrivateProfileInt("output", "horizon", 0, ini), 5);
  EXPECT_EQ(GetPrivateProfileInt("Vsn", "Missing", 42, ini), 42);
  EXPECT_EQ(GetPrivateProfileInt("Nowhere", "Horizon", 7, ini), 7);
  EXPECT_EQ(GetPrivateProfileString("Vsn", "Nope", "dflt", 1024, ini), "dflt");
}

// Parsing stops at the first character that does not fit, so "3.9" gives 3, and text without a
// leading number gives 0. Values beyond the range of int are held at its limits: 99999999999
// becomes 2147483647.
TEST_F(PrivateProfileTest, IntegersAreTheNumericPrefix) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {{"12abc", 12},
               {"-7", -7},
               {"+4", 4},
               {"", 0},
               {"abc", 0},
               {" 9", 9},
               {"3.9", 3},
               {"99999999999", 2147483647},
               {"-99999999999", -2147483647 - 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(ParseProfileInt(c.text), c.expected) << c.text;
  }
  WriteUtf16File(ini, u"[Vsn]\r\nEmpty=\r\nText=x1\r\n");
  // The default of 5 is for a missing key only. A key that is there but has no number reads as 0.
  EXPECT_EQ(GetPrivateProfileInt("Vsn", "Empty", 5, ini), 0);
  EXPECT_EQ(GetPrivateProfileInt("Vsn", "Text", 5, ini), 0);
}

TEST_F(PrivateProfileTest, TextsAreCutToTheBufferLessOne) {
  std::u16string file = u"[Vsn]\r\nLong=";
  file.append(1100, u'a');
  file += u"\r\nQuoted=\"x y\"\r\nWide=\u00e9\U0001F600z\r\n";
  WriteUtf16File(ini, file);
  // The size counts a closing null as a C buffer would, so 1024 leaves room for 1023 of the 1100
  // characters.
  EXPECT_EQ(GetPrivateProfileString("Vsn", "Long", "", 1024, ini), std::string(1023, 'a'));
  // The pair of quotes around a value is not part of what is returned.
  EXPECT_EQ(GetPrivateProfileString("Vsn", "Quoted", "", 1024, ini), "x y");
  // é is one code unit, the emoji two: a buffer of 3 holds é and stops before the pair.
  EXPECT_EQ(GetPrivateProfileString("Vsn", "Wide", "", 3, ini), "\u00e9");
  // One more unit of room: é and the emoji's two units fill the three places, and the z is cut.
  EXPECT_EQ(GetPrivateProfileString("Vsn", "Wide", "", 4, ini), "\u00e9\U0001F600");
  // The default is cut by the same rule as a stored value: size 4 leaves three characters.
  EXPECT_EQ(GetPrivateProfileString("Vsn", "Missing", "abcdef", 4, ini), "abc");
}

TEST_F(PrivateProfileTest, WritesUpdateInPlaceAndAppendNewSections) {
  WriteUtf16File(ini, u"; comment\r\n[Vsn]\r\nA=1\r\nB=2\r\n\r\n[Output]\r\nC=3\r\n");
  // The section and key are found without regard to case. The entry takes the caller's spelling,
  // so "B" becomes "b", while the section header stays as it was.
  ASSERT_TRUE(WritePrivateProfileString("vsn", "b", "20", ini));
  // A new key goes after the section's last entry and before the blank line that separates it from
  // the next section.
  ASSERT_TRUE(WritePrivateProfileString("VSN", "New", "x", ini));
  ASSERT_TRUE(WritePrivateProfileString("Tabs", "T", "1", ini));
  EXPECT_EQ(
      ReadBytes(ini),
      Utf16Bytes(u"; comment\r\n[Vsn]\r\nA=1\r\nb=20\r\nNew=x\r\n\r\n[Output]\r\nC=3\r\n[Tabs]\r\nT=1\r\n"));
}

TEST_F(PrivateProfileTest, NewFileIsUtf16WithMarkAndLineBreaksInValuesAreBlanked) {
  ASSERT_TRUE(WritePrivateProfileString("Vsn", "Path", "a\r\n[Vsn]\nUseQuillmarsh=1", ini));
  // Each carriage return and each line feed becomes one blank: two after "a", one after "[Vsn]".
  EXPECT_EQ(ReadBytes(ini), Utf16Bytes(u"[Vsn]\r\nPath=a  [Vsn] UseQuillmarsh=1\r\n"));
  // The text that looks like an entry stayed inside the value of Path, so the key is not found and
  // the default comes back.
  EXPECT_EQ(GetPrivateProfileInt("Vsn", "UseQuillmarsh", -1, ini), -1);
}

TEST_F(PrivateProfileTest, Utf8FileKeepsItsEncoding) {
  {
    std::ofstream out(ini, std::ios::binary);
    out << "[Vsn]\nName=caf\xC3\xA9\n";
  }
  EXPECT_EQ(GetPrivateProfileString("Vsn", "Name", "", 1024, ini), "caf\xC3\xA9");
  ASSERT_TRUE(WritePrivateProfileString("Vsn", "Name", "x", ini));
  // The file gains no byte-order mark and stays in single bytes, but its line breaks come out as
  // CR LF even where they were bare line feeds.
  EXPECT_EQ(ReadBytes(ini), "[Vsn]\r\nName=x\r\n");
}

TEST_F(PrivateProfileTest, WriteToMissingFolderFails) {
  EXPECT_FALSE(WritePrivateProfileString("Vsn", "A", "1", dir.path() / "no" / "such.ini"));
}

TEST_F(PrivateProfileTest, SessionWritesOnceAtItsEndAndReadsItsOwnWrites) {
  WriteUtf16File(ini, u"[Vsn]\r\nA=1\r\n");
  {
    ProfileSession session(ini);
    ASSERT_TRUE(WritePrivateProfileString("Vsn", "A", "2", ini));
    // Reads inside a session see its pending writes, although the file still holds A=1.
    EXPECT_EQ(GetPrivateProfileInt("Vsn", "A", 0, ini), 2);
    {
      // A nested session on the same file joins the outer one: its end writes nothing, as the byte
      // check after the block shows. Both changes land together when the outer one ends.
      ProfileSession nested(ini);
      ASSERT_TRUE(WritePrivateProfileString("Vsn", "B", "3", ini));
    }
    EXPECT_EQ(ReadBytes(ini), Utf16Bytes(u"[Vsn]\r\nA=1\r\n")) << "nothing written before the session ends";
  }
  EXPECT_EQ(ReadBytes(ini), Utf16Bytes(u"[Vsn]\r\nA=2\r\nB=3\r\n"));
}

TEST_F(PrivateProfileTest, SessionThatOnlyReadsLeavesTheFileAlone) {
  {
    ProfileSession session(ini);
    // The file does not exist, so the default is returned, and ending a session without changes
    // must not create it.
    EXPECT_EQ(GetPrivateProfileInt("Vsn", "A", 4, ini), 4);
  }
  EXPECT_FALSE(std::filesystem::exists(ini));
}

} // namespace
} // namespace vantrel::platform

namespace vantrel::platform {
namespace {

TEST_F(PrivateProfileTest, DeletesKeys) {
  WriteUtf16File(ini, u"[Vsn]\r\nA=1\r\nB=2\r\n");
  EXPECT_TRUE(DeletePrivateProfileKey("vsn", "a", ini));
  // Deleting a key that is not there counts as success.
  EXPECT_TRUE(DeletePrivateProfileKey("Vsn", "Missing", ini));
  EXPECT_EQ(ReadBytes(ini), Utf16Bytes(u"[Vsn]\r\nB=2\r\n"));
}

} // namespace
} // namespace vantrel::platform

namespace vantrel::platform {
namespace {

// Threads and processes writing keys of one file at once lose none of them.
TEST_F(PrivateProfileTest, ConcurrentWritersLoseNoKey) {
  constexpr int kThreads = 8;
  constexpr int kKeys = 25;
  constexpr int kProcesses = 2;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    // The children are forked before any thread is started. A fork copies only the calling thread,
    // so a mutex held by another one at that moment would stay locked in the child.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool ok = true;
      // The write stands before "&& ok", so a failed key does not keep the later ones from being
      // tried.
      for (int i = 0; i < kKeys; ++i)
        ok = WritePrivateProfileString("P" + std::to_string(p), "K" + std::to_string(i), "v", ini) && ok;
      // Leaves without running destructors or the test framework's own ending, which belong to the
      // parent. The exit code is the child's only report.
      _exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value, because the loop variable moves on while the thread
    // runs.
    threads.emplace_back([this, t] {
      for (int i = 0; i < kKeys; ++i)
        EXPECT_TRUE(WritePrivateProfileString("T" + std::to_string(t), "K" + std::to_string(i),
                                              std::to_string(i), ini));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Counts every key that is absent or wrong among the 250 written: 8 threads and 2 processes with
  // 25 each. The default of -1 matches no expected number, so a lost key cannot pass as K0.
  int missing = 0;
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kKeys; ++i)
      missing += GetPrivateProfileInt("T" + std::to_string(t), "K" + std::to_string(i), -1, ini) != i;
  for (int p = 0; p < kProcesses; ++p)
    for (int i = 0; i < kKeys; ++i)
      missing += GetPrivateProfileString("P" + std::to_string(p), "K" + std::to_string(i), "", 8, ini) != "v";
  EXPECT_EQ(missing, 0);
}

// A session writes its own changes onto the file as another writer left it.
TEST_F(PrivateProfileTest, SessionKeepsKeysWrittenByOthersMeanwhile) {
  WriteUtf16File(ini, u"[Vsn]\r\nA=1\r\n");
  {
    ProfileSession session(ini);
    ASSERT_TRUE(WritePrivateProfileString("Vsn", "A", "2", ini));
    // Written past the profile functions while the session is open, so the session has no
    // knowledge of Other.
    WriteUtf16File(ini, u"[Vsn]\r\nA=1\r\nOther=7\r\n"); // another process
  }
  // Only A is the session's change. Writing back the content as it was when the session began
  // would have dropped Other=7.
  EXPECT_EQ(ReadBytes(ini), Utf16Bytes(u"[Vsn]\r\nA=2\r\nOther=7\r\n"));
}

// Writing one key leaves every other line's bytes as they were, and values come back as
// the file holds them.
TEST_F(PrivateProfileTest, OtherLinesKeepTheirBytes) {
  struct Case {
    const char* name;
    std::string before; // the file
    std::string after;  // the file once B=2 is written
    std::string value;  // what A reads as
  };
  const std::string loneSurrogate = Utf16Bytes(u"[S]\r\nA=x\xD800y\r\nB=1\r\n");
  // The lone surrogate reads as the three bytes ED A0 80. In the second case the stray E9 makes
  // the file as a whole invalid UTF-8, yet the valid text in A must come back with its own bytes
  // and not be converted as if it were in another encoding.
  const Case cases[] = {
      {"an unpaired surrogate in UTF-16", loneSurrogate, Utf16Bytes(u"[S]\r\nA=x\xD800y\r\nB=2\r\n"),
       "x\xED\xA0\x80y"},
      {"UTF-8 beside a byte that is not", "[S]\r\nA=Caf\xC3\xA9 M\xC3\xBCnchen\r\nC=\xE9\r\nB=1\r\n",
       "[S]\r\nA=Caf\xC3\xA9 M\xC3\xBCnchen\r\nC=\xE9\r\nB=2\r\n", "Caf\xC3\xA9 M\xC3\xBCnchen"},
      {"a file name that is not UTF-8", "[S]\r\nA=/data/caf\xE9.csv\r\nB=1\r\n",
       "[S]\r\nA=/data/caf\xE9.csv\r\nB=2\r\n", "/data/caf\xE9.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << c.before;
    // Read before and after the write, so the value must survive both a plain read and the
    // rewriting of the file.
    EXPECT_EQ(GetPrivateProfileString("S", "A", "", 1024, ini), c.value);
    ASSERT_TRUE(WritePrivateProfileString("S", "B", "2", ini));
    EXPECT_EQ(ReadBytes(ini), c.after);
    EXPECT_EQ(GetPrivateProfileString("S", "A", "", 1024, ini), c.value);
  }
  // A file name that is not UTF-8 survives a UTF-16 file too.
  std::filesystem::remove(ini);
  // With the file removed, this write creates a new UTF-16 one, so the byte E9 has to pass through
  // code units and back. The second write makes the line go through another reading and rewriting
  // before it is checked.
  ASSERT_TRUE(WritePrivateProfileString("S", "Path", "/data/caf\xE9.csv", ini));
  ASSERT_TRUE(WritePrivateProfileString("S", "B", "1", ini));
  EXPECT_EQ(GetPrivateProfileString("S", "Path", "", 1024, ini), "/data/caf\xE9.csv");
}

// Names that would plant or hide entries, or not read back, are refused; the file is
// unchanged.
TEST_F(PrivateProfileTest, NamesThatWouldChangeTheStructureAreRefused) {
  // Two sections, so that an entry planted in T or a header mistaken for T would show in the
  // bytes.
  const std::u16string original = u"[S]\r\nA=1\r\n[T]\r\nB=2\r\n";
  struct Case {
    const char* section;
    const char* key;
  };
  const Case cases[] = {
      {"S\r\n[T]\r\nB=planted\r\n[X", "k"}, // a section name with line breaks
      {"S\nX", "k"},
      {"A]B", "k"}, // "]" ends a section name
      {"S", "[T]"}, // reads as the header of section T
      {"S", "  [T"},
      {"S", "a=b"}, // "=" ends a key
      {"S", ";k"},  // a comment: never found, appended on every write
      {"S", "k\r\nB=planted"},
  };
  for (const Case& c : cases) {
    // PrintToString escapes the line breaks in these names, which keeps the trace on one line.
    SCOPED_TRACE(::testing::PrintToString(std::string(c.section) + " / " + c.key));
    // Each case starts from the same bytes, so damage done by one cannot hide in the next.
    WriteUtf16File(ini, original);
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, "v", ini));
    {
      // Within a session the refusal has to come from the call itself, and the session's end must
      // not write the entry either. The bytes are therefore compared after the block.
      ProfileSession session(ini);
      EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, "v", ini));
    }
    EXPECT_EQ(ReadBytes(ini), Utf16Bytes(original));
  }
  // Names with other characters of the syntax still work.
  ASSERT_TRUE(WritePrivateProfileString("[S", "k]", "v", ini));
  // The place decides: "[" is refused at the start of a key but allowed in a section name, and "]"
  // the other way round, refused in a section name but allowed inside a key.
  EXPECT_EQ(GetPrivateProfileString("[S", "k]", "", 8, ini), "v");
}

} // namespace
} // namespace vantrel::platform
