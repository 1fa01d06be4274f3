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
// Storage on first write: most items never write several of their series (overrides,
// inherited overrides, seasonal indexes...), yet each is sized to history plus horizon. A
// series without an array of its own keeps its capacity and count and reads as one value
// throughout: 0 (what EnsureSize fills), or -9999 after a Fill of its whole capacity with
// the missing value. It reads from a shared block that is never written, and the array is
// made by the first call that may write another value: the non-const GetData, ElementAt,
// or a SetAt, Fill, StoreRange or CopyFrom that changes a value. Const reads never
// allocate. A capacity beyond the shared block is allocated at once, as before.
//
// Released zero tail: a series whose last values are all 0 after a fit (the safety stock
// holds the horizon's values in a series as long as the forecast) may give them up
// (ReleaseZeroTail): its array then holds only its first values, and the others read as 0
// through At, the stored form and the copies, as the values of a series without an array
// do. Capacity and count stay. A write beyond the held values, or the non-const GetData,
// makes the whole array again. The const GetData of such a series gives only the held
// values (HeldCount): a reader that may meet one reads through At.
//
// Series of one owner copied into each other (the statistical forecast into the baseline,
// the baseline into the inherited overrides...) share one array until one of them writes a
// value that differs (ShareFrom, ShareIfEqual); a copy from another owner's series is a
// copy of its own (CopyFrom), so owners on different threads never share an array. A series
// may also read its values from the front of a longer series' array (ShareFromLonger): its
// array then holds more values than its capacity, which it never reads.
//
// Ownership: the series owns its array, or shares it with series of the same owner.
// Threads: a series is used by the thread that works on its owner; the construction
// counter is atomic because series are made on worker threads during a forecast run. The
// shared blocks a series without an array reads are never written.

#include <cstdint>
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
  // The value array to write into (null while the capacity is 0); a series without an
  // array gets one here, holding the values it read as.
  double* GetData();
  // The values to read (null while the capacity is 0); never allocates. After
  // ReleaseZeroTail only the first HeldCount values are there.
  const double* GetData() const;
  const double* Values() const { return GetData(); }
  // Value i (0 <= i < capacity), also beyond a released zero tail's held values.
  double At(int i) const;
  // The values the array (or the uniform block) holds: the capacity, less a released tail.
  int HeldCount() const { return m_nCapacity - m_nUnheld; }
  // Gives up the trailing values that are 0 (bit for bit) while the series holds its own
  // array: the array shrinks to the values before them. Returns the values released.
  int ReleaseZeroTail();
  // Value i (0 <= i < capacity) set; a series without an array stays so when the value is
  // the one it reads as (bit for bit: -0.0 is not 0).
  void SetAt(int i, double value);
  // The first `count` values (at most the capacity) set to `value`. A series without an
  // array stays so when it already reads as `value`, or when the fill covers the whole
  // capacity with 0 or -9999.
  void Fill(int count, double value);
  // Values from..from+n-1 (within the capacity) set from `values`; as SetAt, values it
  // already holds leave a series without an array (or sharing one) so.
  void StoreRange(int from, const double* values, int n);
  // The count and the first `from.m_nCount` values of `from`, with room for its capacity
  // (EnsureSize), in an array of this series' own; copying a series without an array makes
  // none where the values agree.
  void CopyFrom(const CVariable& from);
  // As CopyFrom, but the two share `from`'s array where every value up to the capacity
  // agrees, until either writes. Only for series of the same owner.
  void ShareFrom(const CVariable& from);
  // Takes `other`'s array in place of its own where both hold arrays of the same capacity
  // and every value agrees (bit for bit); the count stays. Only for series of the same
  // owner. Returns whether the two share an array afterwards.
  bool ShareIfEqual(const CVariable& other);
  // Takes `longer`'s array in place of its own where that array holds at least as many
  // values as this series' capacity and its first values are this series' values (bit for
  // bit); the capacity and count stay, the values past them are never read. The corrected
  // history, sized to the horizon, so keeps the history's values once for both. Only for
  // series of the same owner. Returns whether the two share an array afterwards.
  bool ShareFromLonger(const CVariable& longer);
  // Whether the series holds an array (its own or shared).
  bool HasStorage() const { return m_pValues != nullptr; }
  // Whether its array is shared with another series.
  bool SharesStorage() const { return m_pValues != nullptr && m_pValues.use_count() > 1; }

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
  int m_nCapacity = 0; // values the series holds, in its array or as one uniform value
  int m_nSerial = 0;   // from the process-wide construction counter; not stored

  // The serial number the next series will take (for tests and diagnostics).
  static int PeekNextSerial();
  // The largest capacity a series may hold without an array.
  static int UnwrittenCapacityLimit();

 private:
  // What a series without an array reads as.
  enum class Uniform : unsigned char { Zero, Missing };

  // Gives a series with a capacity an array of its own, holding the values it read as.
  void MakeStorage();
  // The capacity as one value throughout, when that value is one a series can read as
  // without an array; the array is dropped.
  bool BecomeUniform(double value);

  // Copies the first n values (at most the capacity) to `out`, a released tail as zeros.
  void CopyValues(double* out, int n) const;
  // The first n values (more than held, at most the capacity) held in an array of its own;
  // the rest of a released tail stays released.
  void HoldFirst(int n);
  // The array and its released tail set together.
  void TakeArray(std::shared_ptr<double[]> values, int unheld);

  Uniform m_uniform = Uniform::Zero; // while m_pValues is null
  // Trailing values the array does not hold (read as 0): set only by ReleaseZeroTail, and
  // kept in the padding after m_uniform, so a series is no larger for it.
  std::uint16_t m_nUnheld = 0;
  std::shared_ptr<double[]> m_pValues; // null while never written or the capacity is 0
};

} // namespace vantrel
