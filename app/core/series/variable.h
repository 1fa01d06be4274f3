#pragma once

// CVariable: one value series, a growable array of doubles with a count of values in use.
//
// Value i belongs to the period i periods after the owner's start period; the series knows
// nothing of calendars except where an operation is handed the owner's start year, start
// period and periods per year to move that start. -9999 is the missing value: a value is
// present when it is not -9999 and real when it is neither 0 nor -9999.
//
// Invariants: values are read and written below the capacity only; owners keep the count at
// or below the capacity (they set it right after EnsureSize). EnsureSize(0) frees the array
// but leaves the count, so code that empties a series also sets the count to 0. Values from
// the count to the capacity are spare: after EnsureSize they hold old values or 0, after a
// growth by ElementAt they hold -9999.
//
// Ownership: the series owns its array. Threads: a series is used by the thread that works
// on its owner; the construction counter is atomic because series are made on worker
// threads during a forecast run.

#include <memory>

namespace vantrel {
namespace platform {
class ArchiveReader;
class ArchiveWriter;
} // namespace platform

class CVariable {
 public:
  CVariable();
  CVariable(const CVariable&) = delete;
  CVariable& operator=(const CVariable&) = delete;

  // The address of value i (i >= 0). At or beyond the capacity the array first grows by the
  // smallest multiple of 100 that covers i; the added values are -9999 and the count becomes
  // the new capacity.
  double* ElementAt(int i);
  // Room for n values, the count unchanged. Nothing happens when n is not 0 and the capacity
  // is already n or more; otherwise the array is replaced by n values (0, the old values
  // copied to the front). n = 0 frees the array.
  void EnsureSize(int n);
  // The value array (null while the capacity is 0).
  double* GetData() { return m_pValues.get(); }
  const double* GetData() const { return m_pValues.get(); }

  // Removes missing values at both ends and moves the start (see the .cpp); returns 1 when
  // every value is missing and the series is kept as it was, else 0.
  int TrimMissing(int bEmptyWhenAllMissing, int* startYear, int* startPeriod, int periodsPerYear,
                  int bLeadingZerosMissing, int bTrailingZerosMissing);
  // Repairs missing values: 1 interpolates runs between present values, 2 sets them to 0,
  // any other method drops everything up to the last missing value and moves the start.
  // Returns 1 when it found something to repair.
  int FillMissing(int* startYear, int* startPeriod, int periodsPerYear, int method);

  // The snapshot form: int capacity, int count, then count doubles. Reading replaces the
  // series; a count the bytes left cannot hold, a negative count or a capacity far beyond
  // the count is refused (std::runtime_error) before anything is allocated.
  void Serialize(platform::ArchiveWriter& archive) const;
  void Serialize(platform::ArchiveReader& archive);

  int m_nCount = 0;    // values in use
  int m_nCapacity = 0; // values allocated
  std::unique_ptr<double[]> m_pValues;
  int m_nSerial = 0; // from the process-wide construction counter; not stored

  // The serial number the next series will take (for tests and diagnostics).
  static int PeekNextSerial();
};

} // namespace vantrel
