#include "app/core/series/variable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/archive/binary_archive.h"

namespace vantrel {
namespace {

constexpr double kMissing = -9999.0;
constexpr int kGrowthStep = 100;
// Spare room a stored series may claim beyond its count; more means a damaged record.
constexpr int kMaxSpareCapacity = 1'000'000;

std::atomic<int> g_nextSerial{0};

// What a series without an array reads: shared blocks that are never written. The zeros are
// zero-initialised static storage, which costs no memory until a page of it is read, and
// then only the system's shared zero page; the missing values are made on first use.
constexpr int kUniformLimit = 1 << 16;
double g_uniformZeros[kUniformLimit]{};

const double* UniformMissing() {
  static const std::unique_ptr<double[]> block = [] {
    auto values = std::make_unique<double[]>(kUniformLimit);
    std::fill(values.get(), values.get() + kUniformLimit, kMissing);
    return values;
  }();
  return block.get();
}

// Bit for bit: -0.0 compares equal to 0.0 but is stored differently.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
bool IsPositiveZero(double v) { return SameBits(v, 0.0); }

bool IsReal(double v) { return v != 0.0 && v != kMissing; }

// Moves the start (year, period) forward by `shift` periods.
void MoveStart(int* startYear, int* startPeriod, int periodsPerYear, int shift) {
  if (shift <= 0 || periodsPerYear <= 0 || startYear == nullptr || startPeriod == nullptr) return;
  const int absolute = periodsPerYear * *startYear + *startPeriod + shift - 1;
  *startYear = absolute / periodsPerYear;
  *startPeriod = (*startPeriod + shift - 1) % periodsPerYear + 1;
}

// Drops the first `k` counted values.
void DropFront(CVariable& series, int k) {
  double* values = series.GetData();
  std::copy(values + k, values + series.m_nCount, values);
  series.m_nCount -= k;
}

} // namespace

CVariable::CVariable() : m_nSerial(g_nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

int CVariable::PeekNextSerial() { return g_nextSerial.load(std::memory_order_relaxed); }

int CVariable::UnwrittenCapacityLimit() { return kUniformLimit; }

void CVariable::MakeStorage() {
  if (m_nCapacity <= 0 || (m_pValues && m_pValues.use_count() == 1 && m_nUnheld == 0)) return;
  auto values = std::make_shared<double[]>(static_cast<std::size_t>(m_nCapacity));
  CopyValues(values.get(), m_nCapacity);
  TakeArray(std::move(values), 0);
}

void CVariable::CopyValues(double* out, int n) const {
  n = std::min(n, m_nCapacity);
  if (n <= 0) return;
  const int held = std::min(n, HeldCount());
  const double* values = GetData();
  std::copy(values, values + held, out);
  std::fill(out + held, out + n, 0.0);
}

void CVariable::TakeArray(std::shared_ptr<double[]> values, int unheld) {
  m_pValues = std::move(values);
  m_nUnheld = static_cast<std::uint16_t>(unheld);
}

void CVariable::HoldFirst(int n) {
  auto values = std::make_shared<double[]>(static_cast<std::size_t>(n));
  CopyValues(values.get(), n);
  TakeArray(std::move(values), m_nCapacity - n);
}

double CVariable::At(int i) const {
  if (i < 0 || i >= HeldCount()) return 0.0;
  return GetData()[static_cast<std::size_t>(i)];
}

int CVariable::ReleaseZeroTail() {
  if (!m_pValues) return 0;
  const double* values = m_pValues.get();
  const int floor = std::max(m_nCapacity - static_cast<int>(UINT16_MAX), 0);
  int held = HeldCount();
  while (held > floor && IsPositiveZero(values[held - 1])) --held;
  const int released = HeldCount() - held;
  if (released == 0) return 0;
  if (held == 0 && BecomeUniform(0.0)) return released;
  auto kept = std::make_shared<double[]>(static_cast<std::size_t>(held));
  std::copy(values, values + held, kept.get());
  TakeArray(std::move(kept), m_nCapacity - held);
  return released;
}

bool CVariable::BecomeUniform(double value) {
  if (m_nCapacity > kUniformLimit) return false;
  if (IsPositiveZero(value)) {
    m_uniform = Uniform::Zero;
  } else if (SameBits(value, kMissing)) {
    m_uniform = Uniform::Missing;
  } else {
    return false;
  }
  TakeArray(nullptr, 0);
  return true;
}

double* CVariable::GetData() {
  MakeStorage();
  return m_pValues.get();
}

const double* CVariable::GetData() const {
  if (m_pValues || m_nCapacity <= 0) return m_pValues.get();
  return m_uniform == Uniform::Zero ? g_uniformZeros : UniformMissing();
}

void CVariable::SetAt(int i, double value) {
  // Writing the value already held changes nothing, and keeps a shared or missing array so.
  if (SameBits(At(i), value)) return;
  // A value of an array of its own is written in place, the rest of a released tail kept.
  const bool own = m_pValues && m_pValues.use_count() == 1;
  if (own && i >= HeldCount() && i < m_nCapacity) HoldFirst(i + 1);
  if (own && i < HeldCount()) {
    m_pValues.get()[static_cast<std::size_t>(i)] = value;
    return;
  }
  GetData()[static_cast<std::size_t>(i)] = value;
}

void CVariable::Fill(int count, double value) {
  const int n = std::min(std::max(count, 0), m_nCapacity);
  if (n == 0) return;
  if (!m_pValues && SameBits(Values()[0], value)) return;
  if (n == m_nCapacity && BecomeUniform(value)) return;
  std::fill(GetData(), GetData() + n, value);
}

void CVariable::StoreRange(int from, const double* values, int n) {
  n = std::min(n, m_nCapacity - from);
  if (from < 0 || n <= 0) return;
  int k = 0;
  while (k < n && SameBits(At(from + k), values[k])) ++k;
  if (k < n) std::copy(values + k, values + n, GetData() + from + k);
}

void CVariable::ShareFrom(const CVariable& from) {
  if (&from == this) return;
  const int count = from.m_nCount;
  const int capacity = from.m_nCapacity;
  if (!from.m_pValues || m_nCapacity > capacity || count < 0 || count > capacity) {
    CopyFrom(from);
    return;
  }
  // After CopyFrom the spare values past the count would be this series' own up to its
  // capacity, then zeros; the array is shared only where they are the ones `from` holds.
  if (m_pValues != from.m_pValues) {
    for (int i = count; i < capacity; ++i) {
      const double mine = i < m_nCapacity ? At(i) : 0.0;
      if (!SameBits(mine, from.At(i))) {
        CopyFrom(from);
        return;
      }
    }
  }
  TakeArray(from.m_pValues, from.m_nUnheld);
  m_nCapacity = capacity;
  m_nCount = count;
}

bool CVariable::ShareIfEqual(const CVariable& other) {
  if (&other == this || !m_pValues || !other.m_pValues || m_nCapacity != other.m_nCapacity ||
      m_nUnheld != other.m_nUnheld)
    return false;
  if (m_pValues == other.m_pValues) return true;
  const auto bytes = static_cast<std::size_t>(HeldCount()) * sizeof(double);
  if (std::memcmp(m_pValues.get(), other.m_pValues.get(), bytes) != 0) return false;
  m_pValues = other.m_pValues;
  return true;
}

bool CVariable::ShareFromLonger(const CVariable& longer) {
  if (&longer == this || !m_pValues || !longer.m_pValues || m_nCapacity <= 0 ||
      longer.HeldCount() < m_nCapacity)
    return false;
  if (m_pValues == longer.m_pValues) return true;
  for (int i = 0; i < m_nCapacity; ++i) {
    if (!SameBits(At(i), longer.At(i))) return false;
  }
  TakeArray(longer.m_pValues, 0);
  return true;
}

void CVariable::CopyFrom(const CVariable& from) {
  if (&from == this) return;
  m_nCount = from.m_nCount;
  EnsureSize(from.m_nCapacity);
  const int n = std::min(m_nCount, m_nCapacity);
  if (n <= 0) return;
  const double* source = from.Values();
  if (!m_pValues && !from.m_pValues) {
    if (from.m_uniform == m_uniform) return;
    if (n == m_nCapacity && BecomeUniform(source[0])) return;
  }
  from.CopyValues(GetData(), n);
  // A copy of a series that released its zero tail releases it too.
  if (from.m_nUnheld > 0) ReleaseZeroTail();
}

double* CVariable::ElementAt(int i) {
  if (i < m_nCapacity) return &GetData()[static_cast<std::size_t>(i)];
  const int steps = (i - m_nCapacity) / kGrowthStep + 1;
  const int grown = m_nCapacity + steps * kGrowthStep;
  auto values = std::make_shared<double[]>(static_cast<std::size_t>(grown));
  CopyValues(values.get(), m_nCapacity);
  std::fill(values.get() + m_nCapacity, values.get() + grown, kMissing);
  TakeArray(std::move(values), 0);
  m_nCapacity = grown;
  m_nCount = grown;
  return m_pValues.get() + i;
}

void CVariable::EnsureSize(int n) {
  if (n != 0 && m_nCapacity >= n) return;
  // Values that read as a uniform -9999 are made real before the growth adds zeros.
  if (n > 0 && !m_pValues && m_uniform == Uniform::Missing) MakeStorage();
  std::shared_ptr<double[]> old = std::move(m_pValues);
  const int kept = HeldCount();
  m_nUnheld = 0;
  m_nCapacity = std::max(n, 0);
  if (m_nCapacity == 0) {
    m_uniform = Uniform::Zero;
    return;
  }
  // A series that reads as zeros stays without an array: growing it only adds zeros.
  if (!old && m_nCapacity <= kUniformLimit) return;
  // Zero-initialised, then the old values (fewer than n here) go to the front.
  m_pValues = std::make_shared<double[]>(static_cast<std::size_t>(m_nCapacity));
  if (old) std::copy(old.get(), old.get() + kept, m_pValues.get());
}

int CVariable::TrimMissing(int bEmptyWhenAllMissing, int* startYear, int* startPeriod, int periodsPerYear,
                           int bLeadingZerosMissing, int bTrailingZerosMissing) {
  double* values = GetData();
  const int count = m_nCount;
  const bool anyReal = values != nullptr && std::any_of(values, values + count, IsReal);
  if (!anyReal) {
    if (bLeadingZerosMissing || bTrailingZerosMissing) {
      m_nCount = 0;
      return 0;
    }
  } else {
    if (bLeadingZerosMissing) {
      for (int i = 0; i < count && !IsReal(values[i]); ++i) values[i] = kMissing;
    }
    if (bTrailingZerosMissing) {
      for (int i = count - 1; i >= 0 && !IsReal(values[i]); --i) values[i] = kMissing;
    }
  }
  int leading = 0;
  while (leading < count && values[leading] == kMissing) ++leading;
  if (leading == count) {
    if (bEmptyWhenAllMissing) {
      m_nCount = 0;
      return 0;
    }
    return 1;
  }
  if (leading > 0) {
    DropFront(*this, leading);
    MoveStart(startYear, startPeriod, periodsPerYear, leading);
  }
  while (m_nCount > 0 && values[m_nCount - 1] == kMissing) --m_nCount;
  return 0;
}

int CVariable::FillMissing(int* startYear, int* startPeriod, int periodsPerYear, int method) {
  double* values = GetData();
  const int count = values == nullptr ? 0 : m_nCount;
  if (method == 1) {
    bool found = false;
    for (int i = 0; i < count; ++i) {
      if (values[i] != kMissing) continue;
      found = true;
      int end = i;
      while (end < count && values[end] == kMissing) ++end;
      // Only runs with a present value on both sides are interpolated; the run's end
      // values are never read outside the counted values.
      if (i > 0 && end < count) {
        const double step = (values[end] - values[i - 1]) / static_cast<double>(end - i + 1);
        for (int j = i; j < end; ++j) values[j] = values[j - 1] + step;
      }
      i = end;
    }
    return found ? 1 : 0;
  }
  if (method == 2) {
    bool changed = false;
    for (int i = 0; i < count; ++i) {
      if (values[i] == kMissing) {
        values[i] = 0.0;
        changed = true;
      }
    }
    return changed ? 1 : 0;
  }
  int k = 0;
  for (int i = count - 1; i >= 0; --i) {
    if (values[i] == kMissing) {
      k = i + 1;
      break;
    }
  }
  if (k == 0) return 0;
  DropFront(*this, k);
  MoveStart(startYear, startPeriod, periodsPerYear, k);
  return 1;
}

void CVariable::Serialize(platform::ArchiveWriter& archive) const {
  archive.WriteInt32(m_nCapacity);
  archive.WriteInt32(m_nCount);
  for (int i = 0; i < m_nCount; ++i) archive.WriteDouble(At(i));
}

void CVariable::Serialize(platform::ArchiveReader& archive) {
  const int capacity = archive.ReadInt32();
  const int count = archive.ReadInt32();
  if (count < 0 || capacity < 0 || capacity - count > kMaxSpareCapacity) {
    throw std::runtime_error("damaged series record: capacity " + std::to_string(capacity) + ", count " +
                             std::to_string(count));
  }
  if (static_cast<std::size_t>(count) > archive.BytesLeft() / sizeof(double))
    throw platform::ArchiveEndOfFile();
  const int room = std::max(capacity, count);
  std::shared_ptr<double[]> values;
  if (room > 0) values = std::make_shared<double[]>(static_cast<std::size_t>(room));
  for (int i = 0; i < count; ++i) values.get()[i] = archive.ReadDouble();
  TakeArray(std::move(values), 0);
  m_uniform = Uniform::Zero;
  m_nCapacity = room;
  m_nCount = count;
  // A stored series of one value reads back without an array where it can: zeros (the
  // spare values are zeros too), or -9999 in every value it holds.
  const double* read = m_pValues.get();
  if (room > 0 && std::all_of(read, read + count, IsPositiveZero)) {
    BecomeUniform(0.0);
  } else if (count == room && count > 0 &&
             std::all_of(read, read + count, [](double v) { return SameBits(v, kMissing); })) {
    BecomeUniform(kMissing);
  }
}

} // namespace vantrel
