// Building blocks of BIFF streams (the record format of old .xls workbooks): record numbers,
// little-endian reads that never run past the data they are given, and a byte buffer that
// records are written into.
//
// Every record is a 16-bit record number, a 16-bit body length and the body; numbers are
// little-endian. A record body holds at most 8224 bytes in BIFF8; longer data continue in
// CONTINUE records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace vantrel::app::biff {

// Record numbers as BIFF5 to BIFF8 write them. BIFF2 to BIFF4 streams are compared on the
// low nine bits (see the reader), where several of these coincide with older numbers.
inline constexpr std::uint16_t kBof = 0x0809;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kFilePass = 0x002F;
inline constexpr std::uint16_t kCodePage = 0x0042;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kInteger = 0x0002; // BIFF2 only
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kFormula = 0x0006;
inline constexpr std::uint16_t kString = 0x0207;
inline constexpr std::uint16_t kRk = 0x027E;
inline constexpr std::uint16_t kMulRk = 0x00BD;
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kBlank = 0x0201;
inline constexpr std::uint16_t kBoolErr = 0x0205; // a boolean or error constant
inline constexpr std::uint16_t kMsoDrawingGroup = 0x00EB;
inline constexpr std::uint16_t kMsoDrawing = 0x00EC;
inline constexpr std::uint16_t kObj = 0x005D;

// The largest record body BIFF8 allows.
inline constexpr size_t kMaxRecordBody = 8224;

// Reads that check their bounds: `ok` turns false (and 0 comes back) when the value does not
// lie wholly inside the data.
class ByteView {
 public:
  explicit ByteView(std::span<const std::uint8_t> data) : data_(data) {}
  size_t size() const { return data_.size(); }
  bool Has(size_t offset, size_t count) const {
    return offset <= data_.size() && count <= data_.size() - offset;
  }
  std::uint8_t U8(size_t offset, bool& ok) const {
    if (!Has(offset, 1)) return Fail(ok);
    return data_[offset];
  }
  std::uint16_t U16(size_t offset, bool& ok) const {
    if (!Has(offset, 2)) return Fail(ok);
    return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
  }
  std::uint32_t U32(size_t offset, bool& ok) const {
    if (!Has(offset, 4)) return Fail(ok);
    return static_cast<std::uint32_t>(data_[offset]) | (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
  }
  double F64(size_t offset, bool& ok) const {
    if (!Has(offset, 8)) {
      ok = false;
      return 0.0;
    }
    std::uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(data_[offset + i]) << (8 * i);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // The bytes from the offset on, at most `count` of them (fewer at the end of the data).
  std::span<const std::uint8_t> Tail(size_t offset, size_t count = SIZE_MAX) const {
    if (offset >= data_.size()) return {};
    return data_.subspan(offset, std::min(count, data_.size() - offset));
  }
  std::span<const std::uint8_t> data() const { return data_; }

 private:
  static std::uint8_t Fail(bool& ok) {
    ok = false;
    return 0;
  }
  std::span<const std::uint8_t> data_;
};

// A growing byte buffer written little-endian.
class ByteBuffer {
 public:
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void U16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
  }
  void F64(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
  }
  void Bytes(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  void PatchU32(size_t offset, std::uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  void clear() { bytes_.clear(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

} // namespace vantrel::app::biff
