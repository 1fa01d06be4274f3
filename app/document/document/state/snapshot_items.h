// What the document keeps for its snapshot (.Vsn, see snapshot_file.h): the attribute filter
// values by item path, and the two seams through which the snapshot writes and reads the item
// records, which belong to the hierarchy.
#pragma once

#include <string>
#include <vector>

#include "platform/archive/binary_archive.h"

namespace vantrel {

using SnapshotKeyPath = std::vector<std::string>;

// One attribute filter value of an item: a text, else a number, else a code; unused parts
// are -9999, -9999.0 and empty.
struct AttributeFilterValue {
  int code = -9999;
  double value = -9999.0;
  std::string text;
  bool operator==(const AttributeFilterValue&) const = default;
};

// The item side of a snapshot being written, provided by the hierarchy.
class SnapshotItemWriter {
 public:
  virtual ~SnapshotItemWriter() = default;
  // Writes int32 count and the records of the collection (helpers: the helper series).
  virtual void StoreItems(platform::ArchiveWriter& archive, bool helpers) = 0;
};

// The item side of a snapshot being read, provided by the hierarchy.
class SnapshotItemReader {
 public:
  virtual ~SnapshotItemReader() = default;
  // Reads int32 count and that many records into the emptied collection; throws
  // platform::ArchiveEndOfFile (or std::runtime_error) on a damaged sequence.
  virtual void LoadItems(platform::ArchiveReader& archive, bool helpers, int version) = 0;
  // Version 50: reads int32 count and the script lines, then builds the items from them.
  virtual void LoadScriptLines(platform::ArchiveReader& archive, int version) = 0;
  // Versions 51 to 102: moves the helper series kept behind their group header in the main
  // collection into the helper collection (with the project's calendar values).
  virtual void SplitHelpersFromMain() = 0;
  // The rebuild after loading: parent links, paths, child lists, path maps, the calendar
  // fill of groups, caches, integer forecasts and the update and reconcile marks.
  virtual void RebuildAfterLoad(int version) = 0;
};

} // namespace vantrel
