// Hand-built BIFF streams for the reader tests: records are appended one by one with their
// bodies spelled out, so each fixture shows exactly the bytes a writer produced.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/compound_file/compound_file.h"

namespace vantrel::app::testing {

using Bytes = std::vector<std::uint8_t>;

struct Body {
  Bytes bytes;
  Body& U8(std::uint32_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Body& U16(std::uint32_t v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
  Body& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Body& F64(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    return U32(static_cast<std::uint32_t>(bits)).U32(static_cast<std::uint32_t>(bits >> 32));
  }
  Body& Raw(std::string_view text) {
    for (const char c : text) U8(static_cast<unsigned char>(c));
    return *this;
  }
  // UTF-16LE code units.
  Body& Wide(std::u16string_view text) {
    for (const char16_t c : text) U16(c);
    return *this;
  }
  // BIFF8 strings: 16-bit count, flag byte, characters (8-bit or 16-bit).
  Body& Str8(std::string_view latin1) {
    return U16(static_cast<std::uint32_t>(latin1.size())).U8(0).Raw(latin1);
  }
  Body& Str16(std::u16string_view text) {
    return U16(static_cast<std::uint32_t>(text.size())).U8(1).Wide(text);
  }
};

class BiffStream {
 public:
  BiffStream& Record(std::uint16_t number, const Body& body = {}) {
    Put16(number);
    Put16(static_cast<std::uint16_t>(body.bytes.size()));
    bytes_.insert(bytes_.end(), body.bytes.begin(), body.bytes.end());
    return *this;
  }
  // A record whose length field says more than the body given.
  BiffStream& RecordWithLength(std::uint16_t number, std::uint16_t length, const Body& body) {
    Put16(number);
    Put16(length);
    bytes_.insert(bytes_.end(), body.bytes.begin(), body.bytes.end());
    return *this;
  }
  BiffStream& Bof8(std::uint16_t type) {
    return Record(0x0809, Body().U16(0x0600).U16(type).U16(0).U16(0).U32(0).U32(0x0600));
  }
  BiffStream& Bof5(std::uint16_t type) { return Record(0x0809, Body().U16(0x0500).U16(type).U16(0).U16(0)); }
  BiffStream& Eof() { return Record(0x000A); }
  // A BIFF8 BOUNDSHEET with a placeholder offset; returns the offset field's position.
  size_t BoundSheet8(std::u16string_view name, std::uint8_t visibility, std::uint8_t type, bool wide) {
    const size_t field = bytes_.size() + 4;
    Body body;
    body.U32(0).U8(visibility).U8(type).U8(static_cast<std::uint32_t>(name.size())).U8(wide ? 1 : 0);
    if (wide) {
      body.Wide(name);
    } else {
      for (const char16_t c : name) body.U8(c);
    }
    Record(0x0085, body);
    return field;
  }
  void Patch32(size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes_[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }

 private:
  void Put16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  Bytes bytes_;
};

// Writes the bytes as the one stream of a new compound file.
inline bool WriteCompoundFile(const std::filesystem::path& path, std::string_view streamName,
                              const Bytes& bytes) {
  platform::CompoundFileWriter::CreateError error;
  auto writer = platform::CompoundFileWriter::Create(path, streamName, error);
  return writer != nullptr && writer->Write(bytes) && writer->Close();
}

// The stream's bytes read back from a compound file.
inline Bytes ReadCompoundStream(const std::filesystem::path& path, const std::vector<std::string>& names) {
  auto opened = platform::OpenCompoundStream(path, names);
  Bytes bytes;
  if (opened.stream == nullptr) return bytes;
  bytes.resize(static_cast<size_t>(opened.stream->Size()));
  bytes.resize(opened.stream->Read(bytes.data(), bytes.size()));
  return bytes;
}

struct RawRecord {
  std::uint16_t number;
  size_t offset; // of the record header in the stream
  Bytes body;
};

inline std::vector<RawRecord> SplitRecords(const Bytes& stream) {
  std::vector<RawRecord> records;
  for (size_t p = 0; p + 4 <= stream.size();) {
    const auto number = static_cast<std::uint16_t>(stream[p] | (stream[p + 1] << 8));
    const size_t length = static_cast<size_t>(stream[p + 2] | (stream[p + 3] << 8));
    if (p + 4 + length > stream.size()) break;
    records.push_back({number, p,
                       Bytes(stream.begin() + static_cast<long>(p) + 4,
                             stream.begin() + static_cast<long>(p + 4 + length))});
    p += 4 + length;
  }
  return records;
}

inline std::uint32_t Le(const Bytes& bytes, size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i)
    value |= static_cast<std::uint32_t>(bytes.at(at + static_cast<size_t>(i))) << (8 * i);
  return value;
}

} // namespace vantrel::app::testing
