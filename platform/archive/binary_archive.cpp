#include "platform/archive/binary_archive.h"

#include <bit>
#include <cstring>
#include <utility>

#include "platform/text/utf.h"

namespace vantrel::platform {
namespace {

constexpr std::uint64_t kUnicodeMark = 0xFFFE;
// ReadLength's answer for the UTF-16 mark, which no real length takes.
constexpr std::uint64_t kMarkSeen = ~std::uint64_t{0};

// Bytes a writer with a sink collects before handing them on.
constexpr std::size_t kSinkBlock = std::size_t{1} << 20;

} // namespace

ArchiveWriter::ArchiveWriter(Sink sink) : sink_(std::move(sink)) { bytes_.reserve(kSinkBlock); }

void ArchiveWriter::WriteRaw(std::uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
  if (sink_ && bytes_.size() >= kSinkBlock) HandOn();
}

void ArchiveWriter::HandOn() {
  if (!sinkFailed_ && !bytes_.empty() && !sink_(bytes_)) sinkFailed_ = true;
  bytes_.clear();
}

bool ArchiveWriter::Finish() {
  if (sink_) HandOn();
  return !sinkFailed_;
}

void ArchiveWriter::WriteByte(std::uint8_t value) { WriteRaw(value, 1); }

void ArchiveWriter::WriteInt32(std::int32_t value) { WriteRaw(static_cast<std::uint32_t>(value), 4); }

void ArchiveWriter::WriteInt16(std::int16_t value) { WriteRaw(static_cast<std::uint16_t>(value), 2); }

void ArchiveWriter::WriteFloat(float value) { WriteRaw(std::bit_cast<std::uint32_t>(value), 4); }

void ArchiveWriter::WriteDouble(double value) { WriteRaw(std::bit_cast<std::uint64_t>(value), 8); }

void ArchiveWriter::WriteString(std::string_view text) {
  const std::u16string units = Utf8ToUtf16Lenient(text);
  const std::uint64_t length = units.size();
  WriteRaw(0xFF, 1);
  WriteRaw(kUnicodeMark, 2);
  if (length < 0xFF) {
    WriteRaw(length, 1);
  } else {
    WriteRaw(0xFF, 1);
    if (length < 0xFFFE) {
      WriteRaw(length, 2);
    } else {
      WriteRaw(0xFFFF, 2);
      WriteRaw(length, 4);
    }
  }
  for (char16_t unit : units) WriteRaw(unit, 2);
}

std::uint64_t ArchiveReader::ReadRaw(int byteCount) {
  if (BytesLeft() < static_cast<size_t>(byteCount)) throw ArchiveEndOfFile();
  std::uint64_t value = 0;
  for (int i = 0; i < byteCount; ++i)
    value |= std::uint64_t{bytes_[position_ + static_cast<size_t>(i)]} << (8 * i);
  position_ += static_cast<size_t>(byteCount);
  return value;
}

std::uint8_t ArchiveReader::ReadByte() { return static_cast<std::uint8_t>(ReadRaw(1)); }

std::int32_t ArchiveReader::ReadInt32() {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadRaw(4)));
}

std::int16_t ArchiveReader::ReadInt16() {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(ReadRaw(2)));
}

float ArchiveReader::ReadFloat() { return std::bit_cast<float>(static_cast<std::uint32_t>(ReadRaw(4))); }

double ArchiveReader::ReadDouble() { return std::bit_cast<double>(ReadRaw(8)); }

std::uint64_t ArchiveReader::ReadLength() {
  const std::uint64_t byte = ReadRaw(1);
  if (byte < 0xFF) return byte;
  const std::uint64_t word = ReadRaw(2);
  if (word == kUnicodeMark) return kMarkSeen;
  if (word < 0xFFFF) return word;
  const std::uint64_t doubleWord = ReadRaw(4);
  if (doubleWord < 0xFFFFFFFFu) return doubleWord;
  return ReadRaw(8);
}

std::string ArchiveReader::ReadString() {
  std::uint64_t length = ReadLength();
  const bool wide = length == kMarkSeen;
  if (wide) length = ReadLength();
  if (length == kMarkSeen) throw ArchiveEndOfFile();
  const std::uint64_t unitSize = wide ? 2 : 1;
  if (length > BytesLeft() / unitSize) throw ArchiveEndOfFile();
  if (wide) {
    std::u16string units(static_cast<size_t>(length), u'\0');
    for (char16_t& unit : units) unit = static_cast<char16_t>(ReadRaw(2));
    return Utf16ToUtf8Lenient(units);
  }
  std::string text;
  for (std::uint64_t i = 0; i < length; ++i) AppendUtf8(text, static_cast<char32_t>(ReadRaw(1)));
  return text;
}

} // namespace vantrel::platform
