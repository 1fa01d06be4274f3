// The engine records of the snapshot's forecast block, field by field in file order.

#include "app/core/items/item_snapshot_records.h"

#include <algorithm>
#include <array>

namespace vantrel {

namespace {

using platform::ArchiveReader;
using platform::ArchiveWriter;

// Converts the fit statistics, smoothing state and rolling-evaluation records to and from bytes,
// and supplies checked reads for counts and bounded values. Each store and load pair must keep one
// field order, as nothing in the stream marks the fields. Loaders compare stored lengths with the
// bytes left before they allocate, so a damaged length ends in an exception. The value -9999 fills
// smape and madmeanrat for records older than version 71.
constexpr double kMissing = -9999.0;
constexpr std::size_t kOutlierBytes = 2 * 4 + 4 * 8;
// These 56 bytes are an entry's size before version 70. Later entries carry 20 more, so for them
// the count check is only a lower bound.
constexpr std::size_t kRollStatBytes = 4 * 8 + 6 * 4;

void ReadDoubles(ArchiveReader& in, double* to, int count) {
  for (int i = 0; i < count; ++i) to[i] = in.ReadDouble();
}

void WriteDoubles(ArchiveWriter& out, const double* from, int count) {
  // A null array goes out as zeros, so the record keeps the length that its counts promise.
  for (int i = 0; i < count; ++i) out.WriteDouble(from == nullptr ? 0.0 : from[i]);
}

// The leading doubles of the statistics record, up to mape.
std::array<double stdstat::*, 15> LeadingStatFields() {
  // Pointers to members let StoreStdStat and LoadStdStat share one list, so the order of these 15
  // fields cannot differ between them. Reordering it changes the file format.
  return {&stdstat::ymean, &stdstat::ysdev,      &stdstat::sigma,  &stdstat::rmserr, &stdstat::tss,
          &stdstat::ess,   &stdstat::rsq,        &stdstat::adjrsq, &stdstat::fstat,  &stdstat::dw,
          &stdstat::lbox,  &stdstat::complexity, &stdstat::aic,    &stdstat::bic,    &stdstat::mape};
}

} // namespace

int ReadCheckedCount(ArchiveReader& in, std::size_t entryBytes) {
  const std::int32_t count = in.ReadInt32();
  // Dividing the bytes left avoids the overflow that a product could have. With 100 bytes left
  // after the count and 40-byte entries, 2 passes and 3 throws. The entry size must not be 0.
  if (count < 0 || static_cast<std::size_t>(count) > in.BytesLeft() / entryBytes)
    throw platform::ArchiveEndOfFile();
  return count;
}

int ReadValueInRange(ArchiveReader& in, std::string_view name, app::ValueRange range) {
  const std::int32_t value = in.ReadInt32();
  if (auto outside = app::DescribeValueOutsideRange(name, value, range)) throw SnapshotValueError(*outside);
  return value;
}

void StoreStdStat(ArchiveWriter& out, const stdstat& stat) {
  for (auto field : LeadingStatFields()) out.WriteDouble(stat.*field);
  out.WriteDouble(stat.smape);
  out.WriteDouble(stat.rawerr);
  out.WriteDouble(stat.mad);
  out.WriteDouble(stat.madmeanrat);
  // All 49 values are written whatever neacf holds, so the part before the outliers has a fixed
  // length.
  WriteDoubles(out, stat.eacf, 49);
  out.WriteInt32(stat.n);
  out.WriteInt32(stat.lbdf);
  out.WriteInt32(stat.neacf);
  out.WriteDouble(stat.dErrorMean);
  out.WriteDouble(stat.dErrorStdDev);
  // Without an outlier array the count is 0 even if nIterations is not, which keeps the loop off a
  // null pointer.
  const int outliers = stat.pOutliers == nullptr ? 0 : stat.nIterations;
  out.WriteInt32(outliers);
  for (int i = 0; i < outliers; ++i) {
    const outlierentry& entry = stat.pOutliers[i];
    out.WriteInt32(entry.nIteration); // the file keeps the iteration before the offset
    out.WriteInt32(entry.nOffset);
    out.WriteDouble(entry.dErrorMean);
    out.WriteDouble(entry.dErrorStdDev);
    out.WriteDouble(entry.dValue);
    out.WriteDouble(entry.dCorrected);
  }
}

void LoadStdStat(ArchiveReader& in, stdstat& stat, int version) {
  for (auto field : LeadingStatFields()) stat.*field = in.ReadDouble();
  stat.smape = version >= 71 ? in.ReadDouble() : kMissing;
  stat.rawerr = in.ReadDouble();
  stat.mad = in.ReadDouble();
  stat.madmeanrat = version >= 71 ? in.ReadDouble() : kMissing;
  ReadDoubles(in, stat.eacf, 49);
  stat.n = in.ReadInt32();
  stat.lbdf = in.ReadInt32();
  stat.neacf = in.ReadInt32();
  stat.dErrorMean = in.ReadDouble();
  stat.dErrorStdDev = in.ReadDouble();
  const int outliers = ReadCheckedCount(in, kOutlierBytes);
  stat.AllocOutliers(outliers);
  stat.nIterations = outliers;
  for (int i = 0; i < outliers; ++i) {
    outlierentry& entry = stat.pOutliers[i];
    entry.nIteration = in.ReadInt32();
    entry.nOffset = in.ReadInt32();
    entry.dErrorMean = in.ReadDouble();
    entry.dErrorStdDev = in.ReadDouble();
    entry.dValue = in.ReadDouble();
    entry.dCorrected = in.ReadDouble();
  }
}

void StoreSmState(ArchiveWriter& out, const smstate& state) {
  out.WriteInt32(state.ppc);
  out.WriteInt32(state.nEvents);
  out.WriteDouble(state.level);
  out.WriteDouble(state.trend);
  WriteDoubles(out, state.seas, state.ppc);
  WriteDoubles(out, state.xseas, state.nEvents);
  out.WriteInt32(state.nXsi);
  WriteDoubles(out, state.pfEventCodes, state.nEvents + 1);
  WriteDoubles(out, state.fEvents, state.nEvents + 1);
  out.WriteByte(state.bSSEvents != 0 ? 1 : 0);
}

void LoadSmState(ArchiveReader& in, smstate& state) {
  const std::int32_t ppc = in.ReadInt32();
  const std::int32_t events = in.ReadInt32();
  // The record still to come holds at least ppc + 3 x events + 4 doubles.
  const std::size_t doublesLeft = in.BytesLeft() / 8;
  // The 4 covers level, trend and the extra element of each event array. With ppc 12 and 2 events
  // the sum is 12 + 6 + 4 = 22, so fewer than 176 bytes left throws. The single tests come first
  // and bound both terms, so the sum cannot wrap around.
  if (ppc < 0 || events < 0 || static_cast<std::size_t>(ppc) > doublesLeft ||
      static_cast<std::size_t>(events) > doublesLeft / 3 ||
      static_cast<std::size_t>(ppc) + 3 * static_cast<std::size_t>(events) + 4 > doublesLeft) {
    throw platform::ArchiveEndOfFile();
  }
  state.Alloc(ppc, events);
  state.level = in.ReadDouble();
  state.trend = in.ReadDouble();
  ReadDoubles(in, state.seas, ppc);
  ReadDoubles(in, state.xseas, events);
  state.nXsi = in.ReadInt32();
  ReadDoubles(in, state.pfEventCodes, events + 1);
  ReadDoubles(in, state.fEvents, events + 1);
  state.bSSEvents = in.ReadByte() != 0 ? 1 : 0;
}

void StoreRollStats(ArchiveWriter& out, const std::vector<rollstat>& stats) {
  out.WriteInt32(static_cast<std::int32_t>(stats.size()));
  for (const rollstat& s : stats) {
    for (double value : {s.dGmrae, s.dMad, s.dMape, s.dNaiveMape}) out.WriteDouble(value);
    for (int value : {s.nBetterThanNaive, s.nGmrae, s.nMad, s.nMape, s.nOver, s.nUnder})
      out.WriteInt32(value);
    out.WriteDouble(s.dSmape);
    out.WriteInt32(s.nSmape);
    out.WriteDouble(s.dSumActual);
  }
}

void LoadRollStats(ArchiveReader& in, std::vector<rollstat>& stats, int version) {
  const int count = ReadCheckedCount(in, kRollStatBytes);
  // Starting each element from rollstat{} gives the three fields that older records lack their
  // initial values, and no earlier entries survive.
  stats.assign(static_cast<std::size_t>(count), rollstat{});
  for (rollstat& s : stats) {
    for (double* value : {&s.dGmrae, &s.dMad, &s.dMape, &s.dNaiveMape}) *value = in.ReadDouble();
    for (int* value : {&s.nBetterThanNaive, &s.nGmrae, &s.nMad, &s.nMape, &s.nOver, &s.nUnder})
      *value = in.ReadInt32();
    if (version >= 70) {
      s.dSmape = in.ReadDouble();
      s.nSmape = in.ReadInt32();
      s.dSumActual = in.ReadDouble();
    }
  }
}

} // namespace vantrel
