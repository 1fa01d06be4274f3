#include "platform/text/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

#include "platform/text/utf.h"

namespace vantrel::platform {
namespace {

struct CodePageName {
  unsigned codePage;
  const char* name;
};

// Code pages whose iconv name is not simply "CP" and the number.
constexpr CodePageName kNamedCodePages[] = {
    {20127, "ASCII"},      {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"}, {28595, "ISO-8859-5"},
    {28597, "ISO-8859-7"}, {28605, "ISO-8859-15"}, {20866, "KOI8-R"},     {21866, "KOI8-U"},
    {936, "GBK"},          {54936, "GB18030"},     {950, "BIG5"},         {51932, "EUC-JP"},
    {51949, "EUC-KR"},     {1200, "UTF-16LE"},     {1201, "UTF-16BE"},    {65001, "UTF-8"},
};

struct IconvCloser {
  void operator()(iconv_t* handle) const {
    iconv_close(*handle);
    delete handle;
  }
};
using IconvHandle = std::unique_ptr<iconv_t, IconvCloser>;

IconvHandle OpenIconv(const std::string& to, const std::string& from) {
  iconv_t handle = iconv_open(to.c_str(), from.c_str());
  if (handle == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return IconvHandle(new iconv_t(handle));
}

// Runs iconv over the input. On an undecodable sequence `onBadInput` appends a replacement
// to the output and says how many input bytes to skip.
template <typename OnBadInput>
std::string Convert(iconv_t handle, std::string_view input, OnBadInput onBadInput) {
  std::string out;
  char buffer[4096];
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  while (true) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = iconv(handle, inLeft > 0 ? &in : nullptr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (result != static_cast<size_t>(-1)) {
      if (inLeft == 0) break;
      continue;
    }
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a sequence cut off at the end): replace and go on.
    const size_t skip = std::min(inLeft, onBadInput(out, std::string_view(in, inLeft)));
    in += skip;
    inLeft -= skip;
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    if (inLeft == 0) break;
  }
  return out;
}

// Well-formed UTF-8 as it is, else with every ill-formed sequence replaced. Valid text would
// come back unchanged from the round trip through UTF-16, which costs two copies of it.
std::string WellFormedUtf8(std::string_view text) {
  return IsValidUtf8(text) ? std::string(text) : Utf16ToUtf8Lenient(Utf8ToUtf16Lenient(text));
}

} // namespace

std::optional<std::string> IconvNameOfCodePage(unsigned codePage) {
  for (const CodePageName& entry : kNamedCodePages) {
    if (entry.codePage == codePage) return std::string(entry.name);
  }
  std::string name = "CP" + std::to_string(codePage);
  if (!OpenIconv("UTF-8", name)) return std::nullopt;
  return name;
}

std::optional<std::string> DecodeCodePage(std::string_view bytes, unsigned codePage) {
  if (codePage == kCodePageUtf8) return WellFormedUtf8(bytes);
  const auto name = IconvNameOfCodePage(codePage);
  if (!name) return std::nullopt;
  const IconvHandle handle = OpenIconv("UTF-8", *name);
  if (!handle) return std::nullopt;
  return Convert(*handle, bytes, [](std::string& out, std::string_view) -> size_t {
    AppendUtf8(out, 0xFFFD);
    return 1;
  });
}

std::optional<std::string> EncodeCodePage(std::string_view text, unsigned codePage) {
  if (codePage == kCodePageUtf8) return WellFormedUtf8(text);
  const auto name = IconvNameOfCodePage(codePage);
  if (!name) return std::nullopt;
  const IconvHandle handle = OpenIconv(*name, "UTF-8");
  if (!handle) return std::nullopt;
  // Ill-formed UTF-8 in the input is made well formed first, so a failure below is always a
  // character the code page cannot hold: it becomes '?' and is skipped whole.
  const std::string clean = WellFormedUtf8(text);
  return Convert(*handle, clean, [](std::string& out, std::string_view rest) -> size_t {
    out.push_back('?');
    return std::max<size_t>(1, Utf8PrefixBytes(rest, 1));
  });
}

} // namespace vantrel::platform
