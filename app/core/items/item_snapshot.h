#pragma once

// An item's record in the project snapshot (item_snapshot.cpp): written in the newest layout,
// read back from any layout since version 50. The records and the range checks the reader
// uses are in item_snapshot_records.h, the forecast block in item_snapshot_block.h.

#include <string>

namespace vantrel {

namespace platform {
class ArchiveReader;
class ArchiveWriter;
} // namespace platform
class CItem;

// Writes the item in the newest snapshot layout (version 108), with the forecast block when
// the item is fitted (or has an adjusted forecast in a new-products project).
void StoreSnapshot(const CItem& item, platform::ArchiveWriter& out);
// Reads a record of the snapshot version (50 to 108) into the item. Every count is checked
// against the bytes left; a short or inconsistent record throws platform::ArchiveEndOfFile. A
// calendar value or period outside its range throws SnapshotValueError naming the item and
// value.
void LoadSnapshot(CItem& item, platform::ArchiveReader& in, int version);
// The record after its line text.
void LoadSnapshotFields(CItem& item, platform::ArchiveReader& in, int version, const std::string& text);
// A "_GROUP" line whose modifiers do not parse keeps its header alone (message 37071).
void DropInvalidGroupModifiers(CItem& item);
// The forecast block when the record holds one; one that only the project option announces
// is checked first and, when it is not there, reported (not read out of step).
void LoadSnapshotForecastBlock(CItem& item, platform::ArchiveReader& in, int version);

} // namespace vantrel
