// A fixed-size record an item keeps between stages in packed form: only its 8-byte words that
// are not zero are held, behind a bit mask of which ones they are. Records such as the expert
// analysis are mostly zeros (model lags never used, counters never raised), so an item keeps a
// fraction of the record's size; one that was never written, or was written as all zeros,
// keeps nothing. Reading unpacks a copy: the record as it was last written, or, never written,
// the record whose every byte is zero.
//
// The record must be trivially copyable and a whole number of words long; its zero-byte form
// must be a valid value of it (what its default constructor makes, for the engine's records).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace vantrel {

template <class Record>
class PackedRecord {
  static_assert(std::is_trivially_copyable_v<Record>, "a packed record is copied as its bytes");
  static_assert(sizeof(Record) % sizeof(std::uint64_t) == 0, "a packed record is a whole number of words");

 public:
  PackedRecord() = default;
  PackedRecord(const PackedRecord& other) : words_(Copy(other)) {}
  PackedRecord& operator=(const PackedRecord& other) {
    if (this != &other) words_ = Copy(other);
    return *this;
  }
  PackedRecord(PackedRecord&&) noexcept = default;
  PackedRecord& operator=(PackedRecord&&) noexcept = default;
  ~PackedRecord() = default;

  // The record as last written; never written, every byte zero.
  Record Read() const {
    Words words{};
    if (words_) {
      std::size_t next = kMaskWords;
      for (std::size_t i = 0; i < kWords; ++i) {
        if (IsHeld(i)) words[i] = words_[next++];
      }
    }
    Record record{};
    std::memcpy(static_cast<void*>(&record), words.data(), sizeof(Record));
    return record;
  }

  // Keeps `record` packed; a record of zeros only keeps nothing.
  void Write(const Record& record) {
    Words words{};
    std::memcpy(words.data(), static_cast<const void*>(&record), sizeof(Record));
    std::array<std::uint64_t, kMaskWords> mask{};
    std::size_t held = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
      if (words[i] == 0) continue;
      mask[i / 64] |= std::uint64_t{1} << (i % 64);
      ++held;
    }
    if (held == 0) {
      words_.reset();
      return;
    }
    auto packed = std::make_unique<std::uint64_t[]>(kMaskWords + held);
    std::copy(mask.begin(), mask.end(), packed.get());
    std::size_t next = kMaskWords;
    for (std::size_t i = 0; i < kWords; ++i) {
      if (words[i] != 0) packed[next++] = words[i];
    }
    words_ = std::move(packed);
  }

  // The bytes the packed form takes beyond the holder itself.
  std::size_t HeldBytes() const { return words_ ? HeldWords() * sizeof(std::uint64_t) : 0; }

 private:
  static constexpr std::size_t kWords = sizeof(Record) / sizeof(std::uint64_t);
  static constexpr std::size_t kMaskWords = (kWords + 63) / 64;
  using Words = std::array<std::uint64_t, kWords>;

  bool IsHeld(std::size_t i) const { return ((words_[i / 64] >> (i % 64)) & 1U) != 0; }

  // Mask words and the words they mark.
  std::size_t HeldWords() const {
    std::size_t held = kMaskWords;
    for (std::size_t m = 0; m < kMaskWords; ++m) held += static_cast<std::size_t>(std::popcount(words_[m]));
    return held;
  }

  static std::unique_ptr<std::uint64_t[]> Copy(const PackedRecord& other) {
    if (!other.words_) return nullptr;
    const std::size_t n = other.HeldWords();
    auto words = std::make_unique<std::uint64_t[]>(n);
    std::copy(other.words_.get(), other.words_.get() + n, words.get());
    return words;
  }

  // Null while the record reads as zeros; else the mask words, then the words not zero.
  std::unique_ptr<std::uint64_t[]> words_;
};

} // namespace vantrel
