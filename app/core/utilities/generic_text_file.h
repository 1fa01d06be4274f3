// CGenericTextFile: the program's text file. It reads a whole file into a list of lines,
// recognising a byte-order mark, and writes text in a chosen encoding: UTF-16LE with a
// byte-order mark, or bytes in a Windows code page (UTF-8 with an optional mark).
//
// Reading: a file that starts with FF FE is UTF-16LE and one that starts with EF BB BF is
// UTF-8, whatever the object's encoding (the mark says how the file was written); a file
// that starts with FE FF (UTF-16 big-endian) is not read. A file without a mark is read as
// bytes in the object's code page (encoding CodePage) or one character per byte (encoding
// Utf16Le, i.e. Latin-1). A line ends at LF, CR LF or a lone CR (files written with old
// line ends). Trailing white space is cut from every line and empty lines are left out (so
// CR LF gives no empty line between). Lines are UTF-8 in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {

enum class TextEncoding : int { CodePage = 2, Utf16Le = 3 };

class CGenericTextFile {
 public:
  // Throws std::invalid_argument for encoding CodePage with a code page this system does not
  // know. The line terminator is kept for callers; the operations below do not add it.
  CGenericTextFile(TextEncoding encoding, unsigned codePage, std::string lineTerminator = "\r\n");
  ~CGenericTextFile();
  CGenericTextFile(const CGenericTextFile&) = delete;
  CGenericTextFile& operator=(const CGenericTextFile&) = delete;

  // Appends the file's non-empty lines to the line list and returns the number of lines in
  // the list (lines of earlier calls included). A file that cannot be read is reported to
  // the user ("Error - Access to ... denied by system.") and adds nothing.
  int ReadLines(const std::filesystem::path& path, platform::UserPrompt& prompt);

  // Creates the file for writing (an existing file is truncated) and writes the mark: FF FE
  // for Utf16Le; EF BB BF for code page 65001 when `writeUtf8Mark` is set. False when the
  // file cannot be created.
  [[nodiscard]] bool OpenForWrite(const std::filesystem::path& path, bool writeUtf8Mark);
  // Writes the text (UTF-8 in memory) in the file's encoding; no line end is added. False
  // when the file is not open or the write fails.
  [[nodiscard]] bool WriteText(std::string_view text);
  // Closes the file; false when the last buffered write failed.
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }

  void SetFilePath(std::filesystem::path path) { path_ = std::move(path); }
  const std::filesystem::path& GetFilePath() const { return path_; }

  const std::vector<std::string>& Lines() const { return lines_; }
  // The lines read, moved out (the file holds none afterwards).
  std::vector<std::string> TakeLines() { return std::move(lines_); }
  TextEncoding Encoding() const { return encoding_; }
  unsigned CodePage() const { return codePage_; }
  const std::string& LineTerminator() const { return lineTerminator_; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void AppendLine(std::string line);
  void ReadUtf16Lines(std::string_view bytes);
  void ReadByteLines(std::string_view bytes, bool utf8Mark);

  std::vector<std::string> lines_;
  TextEncoding encoding_;
  unsigned codePage_;
  std::string lineTerminator_;
  std::filesystem::path path_;
  std::unique_ptr<std::FILE, FileCloser> file_;
};

// True when the file's first two bytes, as a little-endian 16-bit number, equal the value;
// false when the file cannot be opened or is shorter.
bool FileStartsWithWord(const std::filesystem::path& path, uint16_t value);

} // namespace vantrel::app
