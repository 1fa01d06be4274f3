// The project snapshot (.Vsn): the binary image of a project's calendar, state, item
// collections and path-keyed side tables.
//
// Layout (little-endian, no padding): int32 version; ten words of calendar (first, last,
// data first and data last year/period, periods per year, holdout); for version 50 seven
// obsolete (word, word, int32) triples; word project state; word forecast mode; then
// - version 50: the script lines (int32 count, then the line records);
// - later: the main items (int32 count, records); from 103 the helper series likewise;
//   the conversion factors (int32 n; n x (key path, int32 m, m doubles)); from 71 the
//   attribute filter values (int32 n; n x (key path, int32 m, m x (int32 code, double
//   value, string text))); from 81 the external data and from 102 the explanatory
//   variable data (int32 n; n x (key path, int32 m, m x (int32 period, double value))).
// A key path is int32 n then n strings. Tables are written in key order.
//
// The item records and the script lines belong to the hierarchy; the document reaches them
// through SnapshotItemWriter and SnapshotItemReader so this file needs no knowledge of the
// tree.
//
// The reader trusts no count: each is checked against the bytes left (every element takes
// at least one byte) and against a sane maximum before anything is allocated.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/document/document/state/snapshot_items.h"
#include "platform/archive/binary_archive.h"

namespace vantrel {

class CScriptDoc;

inline constexpr int kOldestSnapshotVersion = 50;
inline constexpr int kFirstVersionWithFilterValues = 71;
inline constexpr int kFirstVersionWithExternalData = 81;
inline constexpr int kFirstVersionWithExplanatoryData = 102;
inline constexpr int kFirstVersionWithHelperCollection = 103;
// Counts above these are taken as damage: no real project comes near them.
inline constexpr std::int64_t kMaxSnapshotCount = 50'000'000;
inline constexpr std::int64_t kMaxKeyPathLength = 64;

// Reads an int32 count and checks it: not negative, at most `limit`, and not more elements
// than the bytes left could hold at `minBytesPerElement` each. Throws std::runtime_error
// naming `what` otherwise.
std::int32_t ReadSnapshotCount(platform::ArchiveReader& archive, const char* what,
                               std::size_t minBytesPerElement, std::int64_t limit = kMaxSnapshotCount);

void WriteKeyPath(platform::ArchiveWriter& archive, const SnapshotKeyPath& path);
SnapshotKeyPath ReadKeyPath(platform::ArchiveReader& archive);

// The path-keyed side tables.
using FactorTable = std::map<SnapshotKeyPath, std::vector<double>>;
using FilterValueTable = std::map<SnapshotKeyPath, std::vector<AttributeFilterValue>>;
using PeriodValueTable = std::map<SnapshotKeyPath, std::map<int, double>>;

void WriteFactorTable(platform::ArchiveWriter& archive, const FactorTable& table);
FactorTable ReadFactorTable(platform::ArchiveReader& archive);
void WriteFilterValueTable(platform::ArchiveWriter& archive, const FilterValueTable& table);
FilterValueTable ReadFilterValueTable(platform::ArchiveReader& archive);
void WritePeriodValueTable(platform::ArchiveWriter& archive, const PeriodValueTable& table);
PeriodValueTable ReadPeriodValueTable(platform::ArchiveReader& archive);

// Writes the snapshot in the current layout; false (with the reason) when no item
// serializer is wired while the project has items.
bool Serialize(CScriptDoc& doc, platform::ArchiveWriter& archive, std::string& error);

// Reads a snapshot of version 50 to 108. Every count and length is checked against the
// bytes left; a damaged, truncated or unsupported file gives false and the reason, and
// leaves the calendar, state and side tables as they were.
bool Serialize(CScriptDoc& doc, platform::ArchiveReader& archive, std::string& error);

// The snapshot file written in the current layout (replacing the file atomically) and read
// back; false with the reason on failure.
[[nodiscard]] bool WriteSnapshotFile(CScriptDoc& doc, const std::string& path, std::string& error);
bool ReadSnapshotFile(CScriptDoc& doc, const std::string& path, std::string& error);

} // namespace vantrel
