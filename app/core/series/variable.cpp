#include "app/core/series/variable.h"

#include <algorithm>
#include <atomic>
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

double* CVariable::ElementAt(int i) {
  if (i < m_nCapacity) return &m_pValues[static_cast<std::size_t>(i)];
  const int steps = (i - m_nCapacity) / kGrowthStep + 1;
  const int grown = m_nCapacity + steps * kGrowthStep;
  auto values = std::make_unique<double[]>(static_cast<std::size_t>(grown));
  std::copy(m_pValues.get(), m_pValues.get() + m_nCapacity, values.get());
  std::fill(values.get() + m_nCapacity, values.get() + grown, kMissing);
  m_pValues = std::move(values);
  m_nCapacity = grown;
  m_nCount = grown;
  return &m_pValues[static_cast<std::size_t>(i)];
}

void CVariable::EnsureSize(int n) {
  if (n != 0 && m_nCapacity >= n) return;
  std::unique_ptr<double[]> old = std::move(m_pValues);
  const int kept = m_nCapacity;
  m_nCapacity = std::max(n, 0);
  if (m_nCapacity == 0) return;
  // Zero-initialised, then the old values (fewer than n here) go to the front.
  m_pValues = std::make_unique<double[]>(static_cast<std::size_t>(m_nCapacity));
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
  for (int i = 0; i < m_nCount; ++i) archive.WriteDouble(m_pValues[static_cast<std::size_t>(i)]);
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
  auto values = room > 0 ? std::make_unique<double[]>(static_cast<std::size_t>(room)) : nullptr;
  for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = archive.ReadDouble();
  m_pValues = std::move(values);
  m_nCapacity = room;
  m_nCount = count;
}

} // namespace vantrel
