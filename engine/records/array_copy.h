// Allocation helpers for the arrays that records own: malloc-family memory, so C callers
// and the records' free operations agree, and std::bad_alloc when memory runs out (the
// entry points turn it into the out-of-memory status).
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace vantrel {

template <class T>
T* AllocZeroed(std::size_t count) {
  if (count == 0) return nullptr;
  void* memory = std::calloc(count, sizeof(T));
  if (memory == nullptr) throw std::bad_alloc();
  return static_cast<T*>(memory);
}

// A new zero-filled array of capacity entries holding the first count entries of source;
// null when source is null or the capacity is 0.
template <class T>
T* CopyArray(const T* source, std::size_t count, std::size_t capacity) {
  if (source == nullptr || capacity == 0) return nullptr;
  T* copy = AllocZeroed<T>(capacity);
  if (count > capacity) count = capacity;
  if (count > 0) std::memcpy(copy, source, count * sizeof(T));
  return copy;
}

template <class T>
void FreeArray(T*& array) {
  std::free(array);
  array = nullptr;
}

// Clears every byte of a record whose members are all numbers, arrays and pointers. The
// record has no virtual table, and either a plain layout (the records with their own copy
// operations) or trivial copies (dreg, which extends dr and so has no standard layout).
template <class T>
void ZeroFill(T& record) {
  static_assert(
      !std::is_polymorphic_v<T> && (std::is_standard_layout_v<T> || std::is_trivially_copyable_v<T>),
      "only plain records may be cleared byte by byte");
  std::memset(static_cast<void*>(&record), 0, sizeof(T));
}

} // namespace vantrel
