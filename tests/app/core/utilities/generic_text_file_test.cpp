#include "app/core/utilities/generic_text_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/temp_files/temp_files.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {
namespace {

namespace fs = std::filesystem;

class GenericTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = *platform::CreateTempFolder(fs::temp_directory_path(), "vnt-text-"); }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& bytes) {
    const fs::path path = folder_ / ("f" + std::to_string(count_++));
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
  int count_ = 0;
  platform::RecordingUserPrompt prompt_;
};

struct ReadCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  unsigned codePage;
  std::vector<std::string> lines;
};

TEST_F(GenericTextFileTest, MarkAndCodePageMatrix) {
  using enum TextEncoding;
  const std::string eAcute = "\xC3\xA9";
  const ReadCase cases[] = {
      {"UTF-16LE mark, empty line skipped",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0\r\0\n\0b\0\xE9\0",
                   16),
       Utf16Le,
       1252,
       {"a", "b" + eAcute}},
      {"UTF-16LE mark read by a code-page object",
       std::string("\xFF\xFE"
                   "x\0\n\0",
                   6),
       CodePage,
       1252,
       {"x"}},
      {"UTF-8 mark, code page 65001",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\r\nline 2\r\n",
       CodePage,
       65001,
       {"caf" + eAcute, "line 2"}},
      {"UTF-8 mark wins over code page 1252",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\n",
       CodePage,
       1252,
       {"caf" + eAcute}},
      {"UTF-16BE mark is not read", "\xFE\xFF\0a", CodePage, 1252, {}},
      {"no mark, code page 1252",
       "caf\xE9 \x80\r\n   \r\n\tend\t\n",
       CodePage,
       1252,
       {"caf" + eAcute + " \xE2\x82\xAC", "\tend"}},
      {"no mark, code page 65001", "\xE2\x82\xAC\n", CodePage, 65001, {"\xE2\x82\xAC"}},
      {"lone CR line ends", "a,1\rb,2\r\rc,3", CodePage, 65001, {"a,1", "b,2", "c,3"}},
      {"CR, LF and CR LF mixed", "a\r\nb\nc\rd\r\n", CodePage, 1252, {"a", "b", "c", "d"}},
      {"UTF-16LE mark, lone CR line ends",
       std::string("\xFF\xFE"
                   "a\0\r\0b\0\r\0",
                   10),
       Utf16Le,
       1252,
       {"a", "b"}},
      {"no mark, UTF-16 object takes one character per byte", "caf\xE9\n", Utf16Le, 1252, {"caf" + eAcute}},
      {"empty file", "", CodePage, 1252, {}},
  };
  for (const ReadCase& row : cases) {
    SCOPED_TRACE(row.name);
    CGenericTextFile file(row.encoding, row.codePage);
    EXPECT_EQ(file.ReadLines(Write(row.bytes), prompt_), static_cast<int>(row.lines.size()));
    EXPECT_EQ(file.Lines(), row.lines);
  }
}

TEST_F(GenericTextFileTest, LongLinesAndRepeatedReads) {
  const std::string longLine(5000, '\xE9'); // 1252 bytes; each becomes two UTF-8 bytes
  CGenericTextFile file(TextEncoding::CodePage, 1252);
  EXPECT_EQ(file.ReadLines(Write(longLine + "\r\nshort\r\n"), prompt_), 2);
  ASSERT_EQ(file.Lines().size(), 2u);
  EXPECT_EQ(file.Lines()[0].size(), 10000u);
  // A second read appends and counts the lines already there.
  EXPECT_EQ(file.ReadLines(Write("third"), prompt_), 3);
}

TEST_F(GenericTextFileTest, UnreadableFileIsReportedAndAddsNothing) {
  platform::RecordingUserPrompt recorder;
  CGenericTextFile file(TextEncoding::CodePage, 65001);
  EXPECT_EQ(file.ReadLines(folder_ / "missing.txt", recorder), 0);
  EXPECT_EQ(file.ReadLines(folder_, recorder), 0); // a folder is no file
  const auto messages = recorder.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "Error - Access to " + (folder_ / "missing.txt").string() +
                                  " denied by system.\r\nIs the file in use by another application?");
}

TEST_F(GenericTextFileTest, WritesMarksAndEncodings) {
  struct WriteCase {
    TextEncoding encoding;
    unsigned codePage;
    bool mark;
    std::string bytes;
  };
  const std::string text = "\xE2\x82\xAC\r\n"; // € and a line end
  const WriteCase cases[] = {
      {TextEncoding::Utf16Le, 1252, false, std::string("\xFF\xFE\xAC\x20\r\0\n\0", 8)},
      {TextEncoding::CodePage, 65001, true, "\xEF\xBB\xBF\xE2\x82\xAC\r\n"},
      {TextEncoding::CodePage, 65001, false, "\xE2\x82\xAC\r\n"},
      {TextEncoding::CodePage, 1252, true, "\x80\r\n"},
  };
  for (const WriteCase& row : cases) {
    const fs::path path = folder_ / "out.txt";
    CGenericTextFile file(row.encoding, row.codePage);
    ASSERT_TRUE(file.OpenForWrite(path, row.mark));
    EXPECT_TRUE(file.WriteText(text));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Read(path), row.bytes);
  }
  // A text over 4096 characters is written whole.
  const std::string big(3000, 'x');
  CGenericTextFile file(TextEncoding::CodePage, 65001);
  ASSERT_TRUE(file.OpenForWrite(folder_ / "big.txt", false));
  EXPECT_TRUE(file.WriteText(big + "\xC3\xA9" + big));
  file.Close();
  EXPECT_EQ(fs::file_size(folder_ / "big.txt"), 6002u);

  CGenericTextFile notOpen(TextEncoding::CodePage, 65001);
  EXPECT_FALSE(notOpen.WriteText("x"));
  EXPECT_FALSE(notOpen.OpenForWrite(folder_ / "missing" / "x.txt", false));
  EXPECT_THROW(CGenericTextFile(TextEncoding::CodePage, 4242), std::invalid_argument);
}

TEST_F(GenericTextFileTest, FileStartsWithWord) {
  EXPECT_TRUE(FileStartsWithWord(Write("\xFF\xFE"), 0xFEFF));
  EXPECT_FALSE(FileStartsWithWord(Write("\xFE\xFF"), 0xFEFF));
  EXPECT_FALSE(FileStartsWithWord(Write(""), 0));
  EXPECT_FALSE(FileStartsWithWord(folder_ / "missing", 0));
}

} // namespace
} // namespace vantrel::app
