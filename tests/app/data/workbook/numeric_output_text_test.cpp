// The text writer of output tables: fixed width, delimiters and quoting, the placeholder,
// the output decimal (numbers only), csv quoting of fields that hold the separator, quotes or
// line breaks, the Ruz record ends, the encodings, and every way the file can fail to be
// written, each reported and leaving no partial file behind.
#include "app/data/workbook/numeric_output_text.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/settings/inival.h"
#include "platform/locale/locale_info.h"

namespace vantrel::app {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class NumericOutputTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("vantrel_text_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    options_.FieldDelimiter = 9;
    options_.RecordDelimiter = 8;
    options_.OutputDecimal = '.';
    options_.TextEncoding = 2;
    options_.CodePage = 65001;
    table_.SetNumberCharacters(NumberCharacters{".", ","});
  }
  void TearDown() override {
    std::error_code code;
    fs::remove_all(folder_, code);
  }
  std::string Format(int mode) const {
    CNumericOutputText writer(options_, mode);
    const std::string separator = mode == kOutputModeCsv ? "," : DelimiterText(options_.FieldDelimiter);
    std::string record = mode == kOutputModeCsv ? "\r\n" : DelimiterText(options_.RecordDelimiter);
    if (mode == kOutputModeRuz) record += "\r\n";
    return writer.FormatTable(table_, widths_, separator, record);
  }

  fs::path folder_;
  _inivalex options_;
  CSheetTable table_;
  OutputColumnWidths widths_;
};

TEST_F(NumericOutputTextTest, FixedWidthPadsNumbersAndQuotesTextsInsideTheWidth) {
  options_.FieldDelimiter = kDelimiterFixedWidth;
  table_.SetNumber(1, 1, 1234.5, 0, 2);
  table_.SetText(1, 2, "ab\"cdefgh");
  table_.SetInteger(1, 3, 7);
  widths_ = {{1, 10}, {2, 6}, {3, 3}};
  EXPECT_EQ(Format(kOutputModeTxt), "1234.50   ab\"cde7  \r\n");
  // Between quotes within the width: cut to 4 characters, the quote doubled, cut to 4 again.
  options_.UseQuotes = 1;
  EXPECT_EQ(Format(kOutputModeTxt), "1234.50   \"ab\"\"\"7  \r\n");
  table_.SetText(2, 2, "x"); // a row without the number: blanks of the column's width
  EXPECT_EQ(Format(kOutputModeTxt), "1234.50   \"ab\"\"\"7  \r\n          \"x   \"   \r\n");
}

TEST_F(NumericOutputTextTest, DelimitedFieldsPlaceholderQuotesAndOutputDecimal) {
  table_.SetText(1, 1, "A.B");
  table_.SetNumber(1, 2, 3.25, 0, 2);
  table_.SetText(1, 4, "say \"hi\"");
  // The empty column 3 is a field of its own.
  EXPECT_EQ(Format(kOutputModeTxt), "A.B\t3.25\t\tsay \"hi\"\r\n");
  options_.InclPlaceholder = 1;
  options_.UseQuotes = 1;
  options_.OutputDecimal = ',';
  EXPECT_EQ(Format(kOutputModeTxt), "\"A.B\"\t3,25\tMISSING\t\"say \"\"hi\"\"\"\r\n");
  options_.UseQuotes = 0; // the item name keeps its point: only numbers take the output decimal
  EXPECT_EQ(Format(kOutputModeTxt), "A.B\t3,25\tMISSING\tsay \"hi\"\r\n");
  // csv keeps the program's decimal character.
  EXPECT_EQ(Format(kOutputModeCsv), "A.B,3.25,MISSING,\"say \"\"hi\"\"\"\r\n");
}

TEST_F(NumericOutputTextTest, CsvQuotesFieldsWithSeparatorQuoteOrLineBreak) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"North, East", "\"North, East\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"tab\there", "tab\there"},
      {"5\" pipe", "\"5\"\" pipe\""},
      {"plain", "plain"},
  };
  for (const auto& [text, field] : cases) {
    table_.Clear();
    table_.SetText(1, 1, text);
    table_.SetInteger(1, 2, 1);
    EXPECT_EQ(Format(kOutputModeCsv), field + ",1\r\n") << text;
  }
}

TEST_F(NumericOutputTextTest, RuzAndBrokenUpRecordsEndTheirLines) {
  options_.FieldDelimiter = ';';
  options_.RecordDelimiter = ';';
  EXPECT_EQ(Format(kOutputModeRuz), ";\r\n"); // an empty table: the record delimiter only
  table_.SetText(1, 1, "a");
  table_.SetInteger(1, 2, 2);
  EXPECT_EQ(Format(kOutputModeRuz), "a;2;\r\n;\r\n");
  options_.RecordBreakUp = 1;
  EXPECT_EQ(Format(kOutputModeTxt), "a;2;\r\n");
  options_.FieldDelimiter = 10; // one value per line: Ruz ends each record with a line end too
  EXPECT_EQ(Format(kOutputModeRuz), "a\n2\r\n;\r\n;\r\n");
  options_.FieldDelimiter = ' ';
  options_.RecordDelimiter = 10;
  EXPECT_EQ(Format(kOutputModeTxt), "a 2\n");
}

TEST_F(NumericOutputTextTest, HiddenRowsAndColumnsAreLeftOut) {
  table_.SetText(1, 1, "keep");
  table_.SetText(1, 2, "hidden");
  table_.SetText(2, 1, "excluded");
  table_.SetText(3, 1, "last");
  table_.HiddenColumns().insert(2);
  table_.ExcludedRows().insert(2);
  EXPECT_EQ(Format(kOutputModeTxt), "keep\r\nlast\r\n");
}

TEST_F(NumericOutputTextTest, FilesAreWrittenInTheChosenEncoding) {
  table_.SetText(1, 1,
                 "Gr\xC3\xBC\xC3\x9F"
                 "e");
  table_.SetNumber(1, 2, 1.5, 0, 1);
  const fs::path path = folder_ / "out.txt";
  CNumericOutputText utf8(options_, kOutputModeTxt);
  ASSERT_EQ(utf8.WriteNumericOutputTable(path, table_, widths_), OutputFileResult::Written);
  EXPECT_EQ(ReadBytes(path),
            "Gr\xC3\xBC\xC3\x9F"
            "e\t1.5\r\n");
  options_.WriteUTF8BOM = 1;
  ASSERT_EQ(utf8.WriteNumericOutputTable(path, table_, widths_), OutputFileResult::Written);
  EXPECT_EQ(ReadBytes(path),
            "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
            "e\t1.5\r\n");
  options_.TextEncoding = 3;
  CNumericOutputText utf16(options_, kOutputModeTxt);
  ASSERT_EQ(utf16.WriteNumericOutputTable(path, table_, widths_), OutputFileResult::Written);
  std::string expected = "\xFF\xFE";
  for (const char16_t unit : std::u16string(u"Gr\u00FC\u00DFe\t1.5\r\n")) {
    expected += static_cast<char>(unit & 0xFF);
    expected += static_cast<char>(unit >> 8);
  }
  EXPECT_EQ(ReadBytes(path), expected);
  table_.Clear(); // an empty table: only the mark
  ASSERT_EQ(utf16.WriteNumericOutputTable(path, table_, widths_), OutputFileResult::Written);
  EXPECT_EQ(ReadBytes(path), std::string("\xFF\xFE"));
}

// A table whose text is far larger than one piece handed to the file: every record arrives
// once and in order, and the multi-byte characters stay whole in both encodings.
TEST_F(NumericOutputTextTest, ALargeTableIsWrittenWholeInEitherEncoding) {
  constexpr int kRows = 120000; // about 2.6 MB of text
  std::string expected8;
  std::u16string expected16 = u"\uFEFF";
  for (int row = 1; row <= kRows; ++row) {
    table_.SetText(row, 1, "Gr\xC3\xBC\xC3\x9F" + std::to_string(row));
    table_.SetNumber(row, 2, row + 0.5, 0, 1);
    const std::string number = std::to_string(row) + ".5";
    expected8 += "Gr\xC3\xBC\xC3\x9F" + std::to_string(row) + "\t" + number + "\r\n";
    expected16 += u"Gr\u00FC\u00DF";
    for (const char c : std::to_string(row) + "\t" + number + "\r\n") expected16 += static_cast<char16_t>(c);
  }
  const fs::path path = folder_ / "large.txt";
  ASSERT_EQ(CNumericOutputText(options_, kOutputModeTxt).WriteNumericOutputTable(path, table_, widths_),
            OutputFileResult::Written);
  EXPECT_TRUE(ReadBytes(path) == expected8) << "the UTF-8 file differs";
  options_.TextEncoding = 3;
  ASSERT_EQ(CNumericOutputText(options_, kOutputModeTxt).WriteNumericOutputTable(path, table_, widths_),
            OutputFileResult::Written);
  std::string bytes16;
  for (const char16_t unit : expected16) {
    bytes16 += static_cast<char>(unit & 0xFF);
    bytes16 += static_cast<char>(unit >> 8);
  }
  EXPECT_TRUE(ReadBytes(path) == bytes16) << "the UTF-16 file differs";
}

TEST_F(NumericOutputTextTest, TargetsThatCannotBeCreatedAreReportedAndKeepTheirContent) {
  table_.SetText(1, 1, "x");
  CNumericOutputText writer(options_, kOutputModeTxt);
  // A folder that disappeared before the write.
  const fs::path gone = folder_ / "gone";
  fs::create_directories(gone);
  fs::remove(gone);
  EXPECT_EQ(writer.WriteNumericOutputTable(gone / "out.txt", table_, widths_),
            OutputFileResult::CannotCreate);
  EXPECT_FALSE(fs::exists(gone));
  // A target that is a folder.
  fs::create_directories(folder_ / "taken.txt");
  EXPECT_EQ(writer.WriteNumericOutputTable(folder_ / "taken.txt", table_, widths_),
            OutputFileResult::CannotCreate);
  EXPECT_TRUE(fs::is_directory(folder_ / "taken.txt"));
  // An unknown code page.
  options_.CodePage = 424242;
  EXPECT_EQ(CNumericOutputText(options_, kOutputModeTxt)
                .WriteNumericOutputTable(folder_ / "cp.txt", table_, widths_),
            OutputFileResult::CannotCreate);
  EXPECT_FALSE(fs::exists(folder_ / "cp.txt"));
  // A read-only file (root may write any file, so there the case does not arise).
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: a read-only file is writable";
  const fs::path readOnly = folder_ / "ro.txt";
  std::ofstream(readOnly) << "old";
  fs::permissions(readOnly, fs::perms::owner_read);
  EXPECT_EQ(writer.WriteNumericOutputTable(readOnly, table_, widths_), OutputFileResult::CannotCreate);
  EXPECT_EQ(ReadBytes(readOnly), "old");
}

// A small full file system: a tmpfs where this process may mount one, otherwise a file-size
// limit that makes the same writes fail with the kernel's own error.
class FullFileSystem {
 public:
  explicit FullFileSystem(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder_);
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=8k") == 0;
    if (!mounted_) {
      ::getrlimit(RLIMIT_FSIZE, &old_);
      rlimit small = old_;
      small.rlim_cur = 8192;
      oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
      limited_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
  }
  ~FullFileSystem() {
    if (mounted_) ::umount(folder_.c_str());
    if (limited_) {
      ::setrlimit(RLIMIT_FSIZE, &old_);
      std::signal(SIGXFSZ, oldHandler_);
    }
  }
  bool Ready() const { return mounted_ || limited_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

TEST_F(NumericOutputTextTest, AFullFileSystemFailsTheWriteAndKeepsTheOldFile) {
  const fs::path small = folder_ / "small";
  const fs::path path = small / "out.txt";
  FullFileSystem full(small);
  if (!full.Ready()) GTEST_SKIP() << "neither a tmpfs nor a file-size limit can be set here";
  std::ofstream(path) << "old";
  for (int row = 1; row <= 2000; ++row) table_.SetText(row, 1, std::string(40, 'x'));
  CNumericOutputText writer(options_, kOutputModeTxt);
  EXPECT_EQ(writer.WriteNumericOutputTable(path, table_, widths_), OutputFileResult::WriteFailed);
  EXPECT_EQ(ReadBytes(path), "old");
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(small)) left.push_back(entry.path());
  EXPECT_EQ(left, std::vector<fs::path>{path}); // no temporary file left behind
}

} // namespace
} // namespace vantrel::app
