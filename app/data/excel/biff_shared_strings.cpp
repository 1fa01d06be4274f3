#include "app/data/excel/biff_shared_strings.h"

#include <algorithm>

#include "app/data/excel/biff_records.h"
#include "platform/text/code_page.h"
#include "platform/text/utf.h"

namespace vantrel::app {

std::string DecodeLatin1(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const std::uint8_t byte : bytes) platform::AppendUtf8(text, byte);
  return text;
}

std::string DecodeUtf16Le(std::span<const std::uint8_t> bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return platform::Utf16ToUtf8Lenient(units);
}

std::string DecodeCodePageBytes(std::span<const std::uint8_t> bytes, unsigned codePage) {
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (auto text = platform::DecodeCodePage(raw, codePage)) return std::move(*text);
  return platform::DecodeCodePage(raw, platform::kCodePageWestern).value_or(std::string());
}

namespace {

// Walks the joined SST data and knows where each continuation begins.
class SstCursor {
 public:
  SstCursor(std::span<const std::uint8_t> data, const std::vector<std::uint32_t>& starts)
      : view_(data), starts_(starts) {}

  size_t position = 0;

  bool AtEnd() const { return position >= view_.size(); }
  // The end of the record piece that holds the position.
  size_t PieceEnd() const {
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), position);
    return next == starts_.end() ? view_.size() : std::min<size_t>(*next, view_.size());
  }
  bool AtPieceStart() const { return std::binary_search(starts_.begin(), starts_.end(), position); }
  const biff::ByteView& View() const { return view_; }

  // Reads `count` characters starting with the width of the string's flag byte; at each
  // continuation inside them the flag byte there gives the width of what follows. False
  // when the data end first.
  bool ReadCharacters(size_t count, bool wide, std::string& text, bool& anyWide) {
    text.clear();
    bool ok = true;
    if (count > 0 && AtPieceStart()) wide = ReadFlag(ok);
    while (ok && count > 0) {
      if (wide) anyWide = true;
      const size_t end = PieceEnd();
      const size_t take = std::min(count, (end - position) >> (wide ? 1 : 0));
      const auto bytes = view_.Tail(position, take << (wide ? 1 : 0));
      text += wide ? DecodeUtf16Le(bytes) : DecodeLatin1(bytes);
      position += bytes.size();
      count -= take;
      if (count == 0) break;
      if (end >= view_.size()) return false;
      position = end; // an odd byte left in a piece of 16-bit characters is skipped
      wide = ReadFlag(ok);
    }
    return ok;
  }

 private:
  bool ReadFlag(bool& ok) {
    const std::uint8_t flag = view_.U8(position, ok);
    ++position;
    return (flag & 1) != 0;
  }

  biff::ByteView view_;
  const std::vector<std::uint32_t>& starts_;
};

} // namespace

bool BiffSharedStrings::Parse(std::span<const std::uint8_t> data,
                              const std::vector<std::uint32_t>& continuationStarts) {
  strings_.clear();
  anyWide_ = false;
  SstCursor cursor(data, continuationStarts);
  bool ok = true;
  const std::uint32_t uniqueCount = cursor.View().U32(4, ok);
  if (!ok) return false;
  cursor.position = 8;
  std::string text;
  // The count is not trusted for a reservation: every string takes at least three bytes,
  // so the loop ends with the data.
  for (std::uint32_t i = 0; i < uniqueCount && !cursor.AtEnd(); ++i) {
    const biff::ByteView& view = cursor.View();
    size_t p = cursor.position;
    const std::uint16_t count = view.U16(p, ok);
    const std::uint8_t flags = view.U8(p + 2, ok);
    p += 3;
    std::uint32_t runs = 0;
    std::uint32_t extension = 0;
    if ((flags & 0x08) != 0) {
      runs = view.U16(p, ok);
      p += 2;
    }
    if ((flags & 0x04) != 0) {
      extension = view.U32(p, ok);
      p += 4;
    }
    if (!ok) break;
    cursor.position = p;
    if (!cursor.ReadCharacters(count, (flags & 0x01) != 0, text, anyWide_)) break;
    const std::uint64_t after = cursor.position + 4ULL * runs + extension;
    if (after > data.size()) break;
    cursor.position = static_cast<size_t>(after);
    strings_.push_back(text);
  }
  return ok && strings_.size() == uniqueCount && cursor.position == data.size();
}

const std::string& BiffSharedStrings::At(std::uint32_t index) const {
  static const std::string empty;
  return index < strings_.size() ? strings_[index] : empty;
}

} // namespace vantrel::app
