// The binary archive of the project snapshot: little-endian values written one after the
// other, texts in the archive's string form (a length prefix, then UTF-16 code units).
//
// String form: the byte 0xFF and the word 0xFFFE mark UTF-16 text; then the length in code
// units as a byte (below 0xFF), else 0xFF and a word (below 0xFFFE), else 0xFFFF and a
// double word. Without the mark the length counts single-byte (Latin-1) characters.
//
// Reading never goes past the end: a value or text the bytes left cannot hold throws
// ArchiveEndOfFile.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::platform {

class ArchiveEndOfFile : public std::runtime_error {
 public:
  ArchiveEndOfFile() : std::runtime_error("unexpected end of archive") {}
};

// Writes into memory (Bytes()) or, given a sink, hands the bytes on in blocks so that a
// large archive (the snapshot of a big project) never sits in memory whole.
class ArchiveWriter {
 public:
  // Takes the next block of bytes; false when it could not store them.
  using Sink = std::function<bool(std::span<const std::uint8_t>)>;

  ArchiveWriter() = default;
  explicit ArchiveWriter(Sink sink);

  void WriteByte(std::uint8_t value);
  void WriteInt32(std::int32_t value);
  void WriteInt16(std::int16_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  // UTF-8 text written as UTF-16 in the string form.
  void WriteString(std::string_view text);
  // Bytes another writer made, as they are (parts of one archive made apart and joined in
  // order).
  void WriteBytes(std::span<const std::uint8_t> bytes);
  // The bytes written so far; with a sink, only those not yet handed on.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  // Hands the rest to the sink; false when the sink refused any block (nothing more is
  // handed on after a refusal). True without a sink.
  bool Finish();

 private:
  template <int ByteCount>
  void PutLittleEndian(std::uint64_t value);
  void HandOn();
  std::vector<std::uint8_t> bytes_;
  Sink sink_;
  bool sinkFailed_ = false;
};

class ArchiveReader {
 public:
  // Reads from bytes that must outlive the reader.
  explicit ArchiveReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t ReadByte();
  std::int32_t ReadInt32();
  std::int16_t ReadInt16();
  float ReadFloat();
  double ReadDouble();
  // The text as UTF-8.
  std::string ReadString();
  size_t BytesLeft() const { return bytes_.size() - position_; }

 private:
  std::uint64_t ReadRaw(int byteCount);
  std::uint64_t ReadLength();
  std::span<const std::uint8_t> bytes_;
  size_t position_ = 0;
};

} // namespace vantrel::platform
