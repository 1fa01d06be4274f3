#pragma once

// Store and load pairs of the engine records inside the snapshot's forecast block: the fit
// statistics, the smoothing state and the rolling-evaluation records. Loading checks every
// count against the bytes left and throws platform::ArchiveEndOfFile on a damaged record.

#include <cstddef>
#include <vector>

#include "platform/archive/binary_archive.h"
#include "vantrel/series_records.h"

namespace vantrel {

// A count of entries of at least `entryBytes` bytes each; a negative count or one the bytes
// left cannot hold throws platform::ArchiveEndOfFile.
int ReadCheckedCount(platform::ArchiveReader& in, std::size_t entryBytes);

void StoreStdStat(platform::ArchiveWriter& out, const stdstat& stat);
// Fields a version lacks take their defaults (smape and madmeanrat -9999 before 71).
void LoadStdStat(platform::ArchiveReader& in, stdstat& stat, int version);

void StoreSmState(platform::ArchiveWriter& out, const smstate& state);
void LoadSmState(platform::ArchiveReader& in, smstate& state);

void StoreRollStats(platform::ArchiveWriter& out, const std::vector<rollstat>& stats);
// The three later fields of each record are read from version 70.
void LoadRollStats(platform::ArchiveReader& in, std::vector<rollstat>& stats, int version);

} // namespace vantrel
