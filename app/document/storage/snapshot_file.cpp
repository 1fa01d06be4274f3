/*
 * Writes a document's calendar, state, items and path-keyed side tables as one binary stream and
 * reads them back. The stream carries no field tags, so each writer and its reader must visit the
 * same members in the same order, with version checks deciding which sections an older snapshot
 * has. Item records go through the pipeline's item writer or reader; without one, only a zero
 * count is written or accepted. A load gathers the side tables in local records and hands them
 * over after the last read, but sets the calendar earlier because the item records need it, and
 * puts the old one back on failure.
 */
#include "app/document/storage/snapshot_file.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "app/core/items/item_snapshot_records.h"
#include "app/core/utilities/calendar_limits.h"
#include "app/document/document/script_doc.h"
#include "platform/files/atomic_write.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// The smallest encodings: a string takes at least its one length byte; a key path its
// count; a factor 8 bytes; a filter value int32 + double + string; a period pair 12 bytes.
constexpr std::size_t kMinStringBytes = 1;
constexpr std::size_t kMinKeyPathBytes = 4;
// An entry with an empty key path and no values still takes two counts, 4 + 4 = 8 bytes.
constexpr std::size_t kMinTableEntryBytes = kMinKeyPathBytes + 4;
// 4 + 8 + 1 = 13 bytes, reached when the text is empty.
constexpr std::size_t kMinFilterValueBytes = 4 + 8 + kMinStringBytes;
constexpr std::size_t kMinPeriodPairBytes = 4 + 8;
// Each triple is two words and an int32, so version 50 has 7 x 8 = 56 bytes between the calendar
// and the project state.
constexpr int kObsoleteTripleCount = 7;

// Words hold the low 16 bits of the members and are read back unsigned.
void WriteWord(platform::ArchiveWriter& archive, int value) {
  // Higher bits are dropped without an error: 70000 is stored as 4464, and -1 comes back from
  // ReadWord as 65535.
  archive.WriteInt16(static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF)));
}

int ReadWord(platform::ArchiveReader& archive) {
  // The step through uint16 prevents sign extension: a stored 40000 is read as the int16 -25536
  // and becomes 40000 again here.
  return static_cast<int>(static_cast<std::uint16_t>(archive.ReadInt16()));
}

// Replaces only the first "%s" and never interprets the text as a format, so a percent sign in a
// file name stays literal. A resource string without the placeholder is returned unchanged.
std::string FormatWithText(int stringId, const std::string& text) {
  std::string format = platform::GetResourceString(stringId);
  const auto at = format.find("%s");
  if (at != std::string::npos) format.replace(at, 2, text);
  return format;
}

// The members a snapshot restores besides the items, read completely before any is applied.
struct SnapshotHeader {
  ProjectCalendar calendar;
  // State and forecast mode travel as words, so only values from 0 to 65535 survive a write and a
  // read unchanged.
  int state = 0;
  int forecastMode = 0;
};

// Writes twelve words in the order ReadHeader expects; the version number is not part of them and
// must already have been written by the caller. A member added or moved here needs the same change
// there, tied to a new version.
void WriteHeader(platform::ArchiveWriter& archive, const SnapshotHeader& header) {
  const ProjectCalendar& c = header.calendar;
  for (int value : {c.firstYear, c.firstPeriod, c.lastYear, c.lastPeriod, c.readFirstYear, c.readFirstPeriod,
                    c.readLastYear, c.readLastPeriod, c.periodsPerYear, c.Holdout}) {
    WriteWord(archive, value);
  }
  WriteWord(archive, header.state);
  WriteWord(archive, header.forecastMode);
}

// Years and periods beyond the calendar limits would overflow the absolute periods made of
// them; the snapshot is refused with the value named.
void CheckCalendarRanges(const ProjectCalendar& c) {
  const struct {
    const char* name;
    int value;
    app::ValueRange range;
  } fields[] = {
      {"first year", c.firstYear, app::kYearRange},
      {"last year", c.lastYear, app::kYearRange},
      {"first year read", c.readFirstYear, app::kYearRange},
      {"last year read", c.readLastYear, app::kYearRange},
      {"first period", c.firstPeriod, app::kPeriodsPerYearRange},
      {"last period", c.lastPeriod, app::kPeriodsPerYearRange},
      {"first period read", c.readFirstPeriod, app::kPeriodsPerYearRange},
      {"last period read", c.readLastPeriod, app::kPeriodsPerYearRange},
      {"periods per year", c.periodsPerYear, app::kPeriodsPerYearRange},
  };
  // The first value outside its range ends the load. ReadHeader calls this while the document
  // still has its own calendar, so a refused one is never installed.
  for (const auto& field : fields) {
    if (auto outside = app::DescribeValueOutsideRange(field.name, field.value, field.range))
      throw SnapshotValueError("project calendar: " + *outside);
  }
}

// Fills a local header only; the caller decides when its parts reach the document. The version
// matters solely for the extra block of the oldest layout.
SnapshotHeader ReadHeader(platform::ArchiveReader& archive, int version) {
  SnapshotHeader header;
  ProjectCalendar& c = header.calendar;
  for (int* member :
       {&c.firstYear, &c.firstPeriod, &c.lastYear, &c.lastPeriod, &c.readFirstYear, &c.readFirstPeriod,
        &c.readLastYear, &c.readLastPeriod, &c.periodsPerYear, &c.Holdout}) {
    *member = ReadWord(archive);
  }
  CheckCalendarRanges(c);
  if (version == kOldestSnapshotVersion) {
    // The values are discarded, but they must be consumed, or the state and forecast mode would be
    // read from the middle of this block.
    for (int i = 0; i < kObsoleteTripleCount; ++i) {
      ReadWord(archive);
      ReadWord(archive);
      archive.ReadInt32();
    }
  }
  header.state = ReadWord(archive);
  header.forecastMode = ReadWord(archive);
  return header;
}

// The side tables as one record, so a load applies them only after all were read.
struct SideTables {
  FactorTable factors;
  FilterValueTable filterValues;
  PeriodValueTable externalData;
  PeriodValueTable explanatoryData;
};

// A table the version does not have stays empty, and the caller then replaces the document's table
// with that empty one. Version 75, for example, yields factors and filter values but no external
// or explanatory data. The calls must keep the stream's order.
SideTables ReadSideTables(platform::ArchiveReader& archive, int version) {
  SideTables tables;
  tables.factors = ReadFactorTable(archive);
  if (version >= kFirstVersionWithFilterValues) tables.filterValues = ReadFilterValueTable(archive);
  if (version >= kFirstVersionWithExternalData) tables.externalData = ReadPeriodValueTable(archive);
  if (version >= kFirstVersionWithExplanatoryData) tables.explanatoryData = ReadPeriodValueTable(archive);
  return tables;
}

// Without the hierarchy's serializer only an empty collection can be read.
void RequireNoItems(platform::ArchiveReader& archive, const char* what) {
  // Reading the zero count also moves the archive on to the next section. Any other count has to
  // stop the load, because the records that follow cannot be skipped without knowing their length.
  if (archive.ReadInt32() != 0)
    throw std::runtime_error(std::string("no item serializer to read the ") + what);
}

// A serializer is needed only when there are items to write or read.
constexpr const char* kNoItemSerializer =
    "the project's items cannot be written: no item serializer is available";

} // namespace

// Loads one of the two collections, main items or helper series, through the pipeline's reader, or
// insists that it is empty when there is no reader. The static here also gives the later
// definition internal linkage.
static void LoadItemCollection(CScriptDoc& doc, platform::ArchiveReader& archive, bool helpers, int version);

std::int32_t ReadSnapshotCount(platform::ArchiveReader& archive, const char* what,
                               std::size_t minBytesPerElement, std::int64_t limit) {
  const std::int32_t count = archive.ReadInt32();
  // Measured after the count itself was read. With 100 bytes left and at least 8 per element, 12
  // elements fit and a count of 13 is refused. A minimum of 0 is treated as 1 to avoid dividing by
  // zero.
  const std::uint64_t fits = archive.BytesLeft() / (minBytesPerElement == 0 ? 1 : minBytesPerElement);
  if (count < 0 || count > limit || static_cast<std::uint64_t>(count) > fits) {
    throw std::runtime_error(std::string("invalid count of ") + what + ": " + std::to_string(count));
  }
  return count;
}

void WriteKeyPath(platform::ArchiveWriter& archive, const SnapshotKeyPath& path) {
  archive.WriteInt32(static_cast<std::int32_t>(path.size()));
  for (const std::string& key : path) archive.WriteString(key);
}

SnapshotKeyPath ReadKeyPath(platform::ArchiveReader& archive) {
  // A count of 0 is valid and gives an empty path. The limit of 64 applies even when the remaining
  // bytes could hold more strings.
  const std::int32_t count =
      ReadSnapshotCount(archive, "key path elements", kMinStringBytes, kMaxKeyPathLength);
  SnapshotKeyPath path;
  path.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) path.push_back(archive.ReadString());
  return path;
}

void WriteFactorTable(platform::ArchiveWriter& archive, const FactorTable& table) {
  archive.WriteInt32(static_cast<std::int32_t>(table.size()));
  // The map iterates in key order, so equal tables give the same bytes.
  for (const auto& [path, factors] : table) {
    WriteKeyPath(archive, path);
    archive.WriteInt32(static_cast<std::int32_t>(factors.size()));
    for (double factor : factors) archive.WriteDouble(factor);
  }
}

FactorTable ReadFactorTable(platform::ArchiveReader& archive) {
  FactorTable table;
  const std::int32_t count = ReadSnapshotCount(archive, "conversion factor entries", kMinTableEntryBytes);
  for (std::int32_t i = 0; i < count; ++i) {
    SnapshotKeyPath path = ReadKeyPath(archive);
    const std::int32_t m = ReadSnapshotCount(archive, "conversion factors", sizeof(double));
    // Allocated only after the count passed its check, so the vector cannot be larger than the
    // bytes left in the archive.
    std::vector<double> factors(static_cast<std::size_t>(m));
    for (double& factor : factors) factor = archive.ReadDouble();
    // If a path occurs twice in the stream, the later entry replaces the earlier one.
    table[std::move(path)] = std::move(factors);
  }
  return table;
}

void WriteFilterValueTable(platform::ArchiveWriter& archive, const FilterValueTable& table) {
  archive.WriteInt32(static_cast<std::int32_t>(table.size()));
  for (const auto& [path, values] : table) {
    WriteKeyPath(archive, path);
    archive.WriteInt32(static_cast<std::int32_t>(values.size()));
    for (const AttributeFilterValue& value : values) {
      // Code, value, text is the order ReadFilterValueTable reads them in; the text has a variable
      // length, so its minimum of one byte enters the count check.
      archive.WriteInt32(value.code);
      archive.WriteDouble(value.value);
      archive.WriteString(value.text);
    }
  }
}

FilterValueTable ReadFilterValueTable(platform::ArchiveReader& archive) {
  FilterValueTable table;
  const std::int32_t count = ReadSnapshotCount(archive, "attribute filter entries", kMinTableEntryBytes);
  for (std::int32_t i = 0; i < count; ++i) {
    SnapshotKeyPath path = ReadKeyPath(archive);
    const std::int32_t m = ReadSnapshotCount(archive, "attribute filter values", kMinFilterValueBytes);
    std::vector<AttributeFilterValue> values(static_cast<std::size_t>(m));
    for (AttributeFilterValue& value : values) {
      value.code = archive.ReadInt32();
      value.value = archive.ReadDouble();
      value.text = archive.ReadString();
    }
    table[std::move(path)] = std::move(values);
  }
  return table;
}

void WritePeriodValueTable(platform::ArchiveWriter& archive, const PeriodValueTable& table) {
  archive.WriteInt32(static_cast<std::int32_t>(table.size()));
  for (const auto& [path, values] : table) {
    WriteKeyPath(archive, path);
    archive.WriteInt32(static_cast<std::int32_t>(values.size()));
    // The inner map is also in order, so periods are written ascending.
    for (const auto& [period, value] : values) {
      archive.WriteInt32(period);
      archive.WriteDouble(value);
    }
  }
}

PeriodValueTable ReadPeriodValueTable(platform::ArchiveReader& archive) {
  PeriodValueTable table;
  const std::int32_t count = ReadSnapshotCount(archive, "period value entries", kMinTableEntryBytes);
  for (std::int32_t i = 0; i < count; ++i) {
    SnapshotKeyPath path = ReadKeyPath(archive);
    const std::int32_t m = ReadSnapshotCount(archive, "period values", kMinPeriodPairBytes);
    std::map<int, double> values;
    for (std::int32_t j = 0; j < m; ++j) {
      // The period needs its own statement: in an assignment the right side is evaluated first, so
      // reading both in one expression would take the double before the int32. A repeated period
      // keeps its last value.
      const std::int32_t period = archive.ReadInt32();
      values[period] = archive.ReadDouble();
    }
    table[std::move(path)] = std::move(values);
  }
  return table;
}

// --- CScriptDoc -------------------------------------------------------------------------

void LoadItemCollection(CScriptDoc& doc, platform::ArchiveReader& archive, bool helpers, int version) {
  if (SnapshotItemReader* items = doc.Pipeline().SnapshotItemsIn()) {
    items->LoadItems(archive, helpers, version);
  } else {
    RequireNoItems(archive, helpers ? "helper series" : "main items");
  }
}

bool Serialize(CScriptDoc& doc, platform::ArchiveWriter& archive, std::string& error) {
  const bool hasItems = doc.GetMainItemCount() > 0 || doc.GetHelperItemCount() > 0;
  SnapshotItemWriter* items = doc.Pipeline().SnapshotItemsOut();
  // Checked before anything reaches the archive. A project without items passes even when there is
  // no item writer.
  if (items == nullptr && hasItems) {
    error = kNoItemSerializer;
    return false;
  }
  const std::string name = std::filesystem::path(doc.Location().SnapshotPath()).filename().string();
  doc.BeginProgress(doc.GetMainItemCount(), FormatWithText(platform::kIdsWritingSnapshot, name));
  archive.WriteInt32(kSnapshotVersion);
  WriteHeader(archive, {doc.Calendar(), doc.GetProjectState(), doc.RunState().PendingMode()});
  // Main items come first, then helper series, as LoadItemCollection is called on reading. Without
  // a writer each collection becomes a zero count, which RequireNoItems accepts.
  for (bool helpers : {false, true}) {
    if (items != nullptr) {
      items->StoreItems(archive, helpers);
    } else {
      archive.WriteInt32(0);
    }
  }
  WriteFactorTable(archive, doc.Definition().ItemAncillaryValues());
  WriteFilterValueTable(archive, doc.Definition().GroupFilterValues());
  WritePeriodValueTable(archive, doc.SideTables().ExternalData());
  WritePeriodValueTable(archive, doc.SideTables().ExplanatoryData());
  doc.EndProgress();
  return true;
}

bool Serialize(CScriptDoc& doc, platform::ArchiveReader& archive, std::string& error) {
  // A copy, not a reference, because the document's calendar is overwritten below; it is declared
  // outside the try so the shared failure exit can reach it.
  const ProjectCalendar previousCalendar = doc.Calendar();
  try {
    const std::int32_t version = archive.ReadInt32();
    // Both version refusals return before progress begins and before the document's calendar is
    // touched, so they have nothing to undo.
    if (version < kOldestSnapshotVersion) {
      error = platform::GetResourceString(platform::kIdsSnapshotTooOld);
      return false;
    }
    if (version > kSnapshotVersion) {
      error = FormatWithText(platform::kIdsSnapshotTooNew, std::to_string(version));
      return false;
    }
    const std::string name = std::filesystem::path(doc.Location().SnapshotPath()).filename().string();
    doc.BeginProgress(0, FormatWithText(platform::kIdsReadingSnapshot, name));
    const SnapshotHeader header = ReadHeader(archive, version);
    // Stays empty for version 50, whose layout has no side tables here; the replacements below
    // then clear the document's tables.
    SideTables tables;
    doc.Calendar() = header.calendar; // the item records read the project calendar
    SnapshotItemReader* items = doc.Pipeline().SnapshotItemsIn();
    if (version == kOldestSnapshotVersion) {
      if (items != nullptr) {
        items->LoadScriptLines(archive, version);
      } else {
        RequireNoItems(archive, "script lines");
      }
    } else {
      LoadItemCollection(doc, archive, false, version);
      if (version >= kFirstVersionWithHelperCollection) {
        LoadItemCollection(doc, archive, true, version);
      } else if (items != nullptr) {
        // Versions below 103 have no separate helper collection, so the item reader is asked to
        // divide what was loaded as main items.
        items->SplitHelpersFromMain();
      }
      tables = ReadSideTables(archive, version);
      // The factors are dropped only after being read, since the tables behind them in the stream
      // can be reached no other way.
      if (!doc.Definition().HasAncillaryTypes()) tables.factors.clear();
    }
    // From here on nothing more is read from the archive, so a truncated stream has already thrown
    // before the state and side tables are replaced.
    doc.SaveState().ReadSnapshotOfVersion(version);
    doc.AssignProjectState(header.state);
    doc.RunState().RequestForecast(header.forecastMode);
    doc.Definition().ReplaceAncillaryValues(std::move(tables.factors));
    doc.Definition().ReplaceGroupFilterValues(std::move(tables.filterValues));
    doc.SideTables().ReplaceExternalData(std::move(tables.externalData));
    doc.SideTables().ReplaceExplanatoryData(std::move(tables.explanatoryData));
    // Runs after the calendar, state and side tables are in place, and gets the file's version,
    // not the current one.
    if (items != nullptr) items->RebuildAfterLoad(version);
    doc.SaveState().WorkInCurrentSnapshotVersion();
    doc.EndProgress();
    return true;
  } catch (const platform::ArchiveEndOfFile&) {
    // This handler stands before the general one, so running out of bytes is reported as
    // truncation and not as damage.
    error = "the snapshot file is truncated";
  } catch (const std::exception& damage) {
    error = std::string("the snapshot file is damaged: ") + damage.what();
  }
  // Both handlers arrive here. If the exception came before the new calendar was installed, this
  // assigns the same values again.
  doc.Calendar() = previousCalendar;
  doc.SaveState().WorkInCurrentSnapshotVersion();
  doc.EndProgress();
  return false;
}

bool WriteSnapshotFile(CScriptDoc& doc, const std::string& path, std::string& error) {
  // Streamed in blocks to a file beside the target, flushed and renamed, so a failed write
  // keeps the previous snapshot and a large project's snapshot never sits in memory whole.
  std::error_code writeError;
  const bool written = platform::WriteFileAtomicallyInPieces(
      path,
      [&](const platform::FilePieceWriter& write) {
        // The view only borrows the block's bytes for the duration of the call; nothing is copied
        // here.
        platform::ArchiveWriter archive([&write](std::span<const std::uint8_t> block) {
          return write(std::string_view(reinterpret_cast<const char*>(block.data()), block.size()));
        });
        // Finish runs only when Serialize succeeded, and both must hold for the write to count as
        // complete. When Serialize fails, its reason is left in `error` for the choice made below.
        return Serialize(doc, archive, error) && archive.Finish();
      },
      writeError);
  if (written) return true;
  // A write the system refused (a full disk, the file size limit) is the cause; a snapshot
  // that could not be made has said why in `error`.
  if (writeError != std::errc::operation_canceled || error.empty()) error = writeError.message();
  return false;
}

bool ReadSnapshotFile(CScriptDoc& doc, const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the snapshot file " + path;
    return false;
  }
  // The whole file is held in memory while it is read, which gives ReadSnapshotCount a real number
  // of bytes left to compare with. The buffer is declared before the reader and so outlives it.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  platform::ArchiveReader archive(bytes);
  return Serialize(doc, archive, error);
}

} // namespace vantrel
