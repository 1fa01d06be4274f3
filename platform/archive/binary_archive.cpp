/*
 * Turns numbers and texts into little-endian bytes and back. On the writing side numbers and
 * length prefixes go through PutLittleEndian into one buffer, which a writer with a sink passes on
 * once it reaches kSinkBlock; a refusal by the sink is remembered and reported by Finish. The
 * reader takes its values through ReadRaw, which checks the bytes left before it moves on. Nothing
 * in the bytes tells a number's type, so reads must follow the order and types of the writes.
 */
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

// A snapshot is hundreds of megabytes of these small values: each is put in place with one
// size check, its byte count known where it is written.
template <int ByteCount>
void ArchiveWriter::PutLittleEndian(std::uint64_t value) {
  const std::size_t at = bytes_.size();
  bytes_.resize(at + ByteCount);
  for (int i = 0; i < ByteCount; ++i)
    bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu);
  if (sink_ && bytes_.size() >= kSinkBlock) HandOn();
}

// The buffer is emptied even after a refusal, so a writer whose sink has failed goes on taking
// values without growing.
void ArchiveWriter::HandOn() {
  if (!sinkFailed_ && !bytes_.empty() && !sink_(bytes_)) sinkFailed_ = true;
  bytes_.clear();
}

void ArchiveWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (sink_ && bytes.size() >= kSinkBlock) {
    // A block at least the sink's size goes on as it is, after what was waiting before it.
    HandOn();
    // HandOn may just have failed, so the flag is tested again before the sink gets this block.
    if (!sinkFailed_ && !sink_(bytes)) sinkFailed_ = true;
    return;
  }
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  if (sink_ && bytes_.size() >= kSinkBlock) HandOn();
}

// With a sink this call is needed at the end: destruction does not hand on a last block shorter
// than kSinkBlock.
bool ArchiveWriter::Finish() {
  if (sink_) HandOn();
  return !sinkFailed_;
}

void ArchiveWriter::WriteByte(std::uint8_t value) { PutLittleEndian<1>(value); }

void ArchiveWriter::WriteInt32(std::int32_t value) { PutLittleEndian<4>(static_cast<std::uint32_t>(value)); }

void ArchiveWriter::WriteInt16(std::int16_t value) { PutLittleEndian<2>(static_cast<std::uint16_t>(value)); }

void ArchiveWriter::WriteFloat(float value) { PutLittleEndian<4>(std::bit_cast<std::uint32_t>(value)); }

void ArchiveWriter::WriteDouble(double value) { PutLittleEndian<8>(std::bit_cast<std::uint64_t>(value)); }

void ArchiveWriter::WriteString(std::string_view text) {
  const std::u16string units = Utf8ToUtf16Lenient(text);
  const std::uint64_t length = units.size();
  // The mark comes out as FF FE FF. After it a length of 5 is 05, 300 is FF 2C 01, and 70000 is FF
  // FF FF 70 11 01 00.
  PutLittleEndian<1>(0xFF);
  PutLittleEndian<2>(kUnicodeMark);
  if (length < 0xFF) {
    PutLittleEndian<1>(length);
  } else {
    PutLittleEndian<1>(0xFF);
    // 65534 itself must take the double word form, because ReadLength would take the word 0xFFFE
    // for the mark.
    if (length < 0xFFFE) {
      PutLittleEndian<2>(length);
    } else {
      PutLittleEndian<2>(0xFFFF);
      PutLittleEndian<4>(length);
    }
  }
  // The units, low byte first, in one piece.
  const std::size_t at = bytes_.size();
  bytes_.resize(at + 2 * units.size());
  std::uint8_t* out = bytes_.data() + at;
  for (const char16_t unit : units) {
    *out++ = static_cast<std::uint8_t>(unit & 0xFFu);
    *out++ = static_cast<std::uint8_t>(unit >> 8);
  }
  if (sink_ && bytes_.size() >= kSinkBlock) HandOn();
}

std::uint64_t ArchiveReader::ReadRaw(int byteCount) {
  // The check comes before position_ moves, so a throw leaves the reader in front of the value.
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

// The highest value of each form announces the next wider one: FF 2C 01 gives the byte 0xFF, then
// the word 0x012C, so 300.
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
  // Dividing avoids the overflow that length * 2 could have, and the test comes before the
  // allocation below. With 5 bytes left, 2 wide units pass and 3 throw.
  if (length > BytesLeft() / unitSize) throw ArchiveEndOfFile();
  if (wide) {
    std::u16string units(static_cast<size_t>(length), u'\0');
    for (char16_t& unit : units) unit = static_cast<char16_t>(ReadRaw(2));
    return Utf16ToUtf8Lenient(units);
  }
  // A Latin-1 byte is its own code point, so E9 becomes the UTF-8 bytes C3 A9.
  std::string text;
  for (std::uint64_t i = 0; i < length; ++i) AppendUtf8(text, static_cast<char32_t>(ReadRaw(1)));
  return text;
}

} // namespace vantrel::platform
