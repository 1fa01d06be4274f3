/*
 * Turns files into trimmed UTF-8 lines and writes UTF-8 text back in the object's encoding.
 * ReadLines loads all bytes, lets the first ones choose between the UTF-16 and the byte reader,
 * and both hand their lines to AppendLine, which fills the shared list. Writing is a separate
 * path: OpenForWrite must succeed before WriteText, and Close gives the final verdict on buffered
 * output.
 */
#include "app/core/utilities/generic_text_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/core/utilities/script_line_helpers.h"
#include "platform/text/code_page.h"
#include "platform/text/utf.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {
namespace {

constexpr uint16_t kUtf16LeMark = 0xFEFF; // bytes FF FE
constexpr uint16_t kUtf16BeMark = 0xFFFE; // bytes FE FF
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  std::error_code error;
  // Opening a directory as a stream can succeed on POSIX systems, so directories are turned away
  // first.
  if (std::filesystem::is_directory(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // A Latin-1 byte equals its code point, so E9 becomes U+00E9, or C3 A9 in UTF-8. The cast keeps
  // bytes above 7F from turning negative.
  for (const char c : bytes) platform::AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

uint16_t FirstWord(std::string_view bytes) {
  if (bytes.size() < 2) return 0;
  // Low byte first, so FF FE gives 0xFEFF. Input shorter than two bytes gives 0, which matches
  // neither mark.
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[0]) |
                               (static_cast<unsigned char>(bytes[1]) << 8));
}

} // namespace

CGenericTextFile::CGenericTextFile(TextEncoding encoding, unsigned codePage, std::string lineTerminator)
    : encoding_(encoding), codePage_(codePage), lineTerminator_(std::move(lineTerminator)) {
  // ReadByteLines and WriteText dereference their conversion results untested, relying on this
  // check. With Utf16Le the code page is not checked.
  if (encoding_ == TextEncoding::CodePage && !platform::IconvNameOfCodePage(codePage_)) {
    throw std::invalid_argument("unknown code page " + std::to_string(codePage_));
  }
}

CGenericTextFile::~CGenericTextFile() = default;

void CGenericTextFile::AppendLine(std::string line) {
  // Only the length of the trimmed view is used, and it is taken before the resize changes the
  // string.
  line.resize(TrimTrailingWhiteSpace(line).size());
  if (!line.empty()) lines_.push_back(std::move(line));
}

void CGenericTextFile::ReadUtf16Lines(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // Starts behind the two-byte mark and drops an odd last byte: FF FE 41 00 42 yields the single
  // unit 0041.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  size_t start = 0;
  while (start < units.size()) {
    size_t end = units.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = units.size();
    AppendLine(platform::Utf16ToUtf8Lenient(std::u16string_view(units).substr(start, end - start)));
    // Steps over one end character. In CR LF the LF then ends an empty piece, which AppendLine
    // discards.
    start = end + 1;
  }
}

void CGenericTextFile::ReadByteLines(std::string_view bytes, bool utf8Mark) {
  if (utf8Mark) bytes.remove_prefix(kUtf8Mark.size());
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    // Trailing white space goes before the line is decoded; these bytes mean the same in
    // every supported code page.
    const std::string_view raw = TrimTrailingWhiteSpace(bytes.substr(start, end - start));
    if (utf8Mark) {
      // The mark outranks the object's encoding and code page.
      AppendLine(*platform::DecodeCodePage(raw, platform::kCodePageUtf8));
    } else if (encoding_ == TextEncoding::CodePage) {
      AppendLine(*platform::DecodeCodePage(raw, codePage_));
    } else {
      AppendLine(Latin1ToUtf8(raw));
    }
    start = end + 1;
  }
}

int CGenericTextFile::ReadLines(const std::filesystem::path& path, platform::UserPrompt& prompt) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    platform::AskUser(prompt, "Error - Access to " + path.string() +
                                  " denied by system.\r\nIs the file in use by another application?");
    return static_cast<int>(lines_.size());
  }
  const uint16_t mark = FirstWord(bytes);
  // Big-endian text is skipped without a message; the count is simply unchanged.
  if (mark == kUtf16BeMark) return static_cast<int>(lines_.size());
  if (mark == kUtf16LeMark) {
    ReadUtf16Lines(bytes);
  } else {
    ReadByteLines(bytes, bytes.starts_with(kUtf8Mark));
  }
  return static_cast<int>(lines_.size());
}

bool CGenericTextFile::OpenForWrite(const std::filesystem::path& path, bool writeUtf8Mark) {
  // Also closes any file still open from before. The stored path changes only after a successful
  // open.
  file_.reset(std::fopen(path.c_str(), "wb"));
  if (!file_) return false;
  path_ = path;
  if (encoding_ == TextEncoding::Utf16Le) {
    std::fwrite("\xFF\xFE", 1, 2, file_.get());
  } else if (codePage_ == platform::kCodePageUtf8 && writeUtf8Mark) {
    std::fwrite(kUtf8Mark.data(), 1, kUtf8Mark.size(), file_.get());
  }
  return std::ferror(file_.get()) == 0;
}

bool CGenericTextFile::WriteText(std::string_view text) {
  if (!file_) return false;
  std::string bytes;
  if (encoding_ == TextEncoding::CodePage) {
    // Line ends in the text go out unchanged, as the file is opened in binary mode.
    bytes = *platform::EncodeCodePage(text, codePage_);
  } else {
    const std::u16string units = platform::Utf8ToUtf16Lenient(text);
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
      // Low byte first, to agree with the FF FE mark: U+20AC is written as AC 20.
      bytes.push_back(static_cast<char>(unit & 0xFF));
      bytes.push_back(static_cast<char>(unit >> 8));
    }
  }
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file_.get());
  return written == bytes.size() && std::ferror(file_.get()) == 0;
}

bool CGenericTextFile::Close() {
  if (!file_) return true;
  // The error flag must be read before fclose destroys the stream.
  const bool ok = std::ferror(file_.get()) == 0;
  // Releasing ownership keeps FileCloser from closing the file twice, and calling fclose ahead of
  // the ok test closes it even after an earlier error.
  return std::fclose(file_.release()) == 0 && ok;
}

bool FileStartsWithWord(const std::filesystem::path& path, uint16_t value) {
  std::ifstream in(path, std::ios::binary);
  char bytes[2];
  // A failed open makes this read fail too, so both cases return false.
  if (!in.read(bytes, 2)) return false;
  return FirstWord(std::string_view(bytes, 2)) == value;
}

} // namespace vantrel::app
