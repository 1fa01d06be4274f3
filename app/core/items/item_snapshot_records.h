#pragma once

// Store and load pairs of the engine records inside the snapshot's forecast block: the fit
// statistics, the smoothing state and the rolling-evaluation records. Loading checks every
// count against the bytes left and throws platform::ArchiveEndOfFile on a damaged record.

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/core/utilities/calendar_limits.h"
#include "platform/archive/binary_archive.h"
#include "vantrel/series_records.h"

namespace vantrel {

// A count of entries of at least `entryBytes` bytes each; a negative count or one the bytes
// left cannot hold throws platform::ArchiveEndOfFile.
int ReadCheckedCount(platform::ArchiveReader& in, std::size_t entryBytes);

// A record value outside its range (a year, periods per year, a fit length, ...): the
// record is not used, and the message names the value.
class SnapshotValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A 32-bit value that must lie in `range`; throws SnapshotValueError naming it otherwise.
int ReadValueInRange(platform::ArchiveReader& in, std::string_view name, app::ValueRange range);

void StoreStdStat(platform::ArchiveWriter& out, const stdstat& stat);
// Fields a version lacks take their defaults (smape and madmeanrat -9999 before 71).
void LoadStdStat(platform::ArchiveReader& in, stdstat& stat, int version);

void StoreSmState(platform::ArchiveWriter& out, const smstate& state);
void LoadSmState(platform::ArchiveReader& in, smstate& state);

void StoreRollStats(platform::ArchiveWriter& out, const std::vector<rollstat>& stats);
// The three later fields of each record are read from version 70.
void LoadRollStats(platform::ArchiveReader& in, std::vector<rollstat>& stats, int version);

} // namespace vantrel
