// The child projects of a super project: the entries of the listed child files, the
// in-memory record of each included child read from its definition file, and the checks
// of a listed file's time stamp.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/core/settings/inival.h"
#include "app/data/project_db/document/zelt_override_records.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel {

class CScriptDoc;

// One listed child project file. Only the path and the time stamp are kept in the project
// file; the rest is filled while the management dialog runs. The id ties a list row to its
// entry whatever rows are added or removed around it.
struct ListedProj {
  int id = 0;
  std::string Path;
  std::int64_t TimeStamp = 0; // the file's last-write time, UTC seconds
  std::uint64_t Size = 0;
  std::string Region;
  int ResourceLanguage = 0;
  std::string Edition;
  std::string OS;
};

inline ListedProj ListedEntry(std::string path, std::int64_t timeStamp, std::uint64_t size = 0) {
  ListedProj entry;
  entry.Path = std::move(path);
  entry.TimeStamp = timeStamp;
  entry.Size = size;
  return entry;
}

// The options of a child's Project element that every included child must share.
struct ChildComparedOptions {
  int LeadingZeroMissing = 0, TrailingZeroMissing = 0, PadOutDeadSKUs = 0, NewProductsForecasting = 0,
      InclFileGrp = 0, AutoSortInput = 0, AllowSparseConv = 0, ZeroDemandDiscontinue = 0,
      ZeroDemandThreshold = 0, ForecastHorizon = 0;
  double LowerPercentile = 0.0, UpperPercentile = 0.0;
  int NameOnly = 0, QuickMode = 0, ExpTryConstLevel = 0;
  OutlierOptions Outliers;
  int SkipDeadSKUs = 0, OverrideRows = 0, OverrideMode = 0, DataMode = 0;
};

ChildComparedOptions CompareOptionsOf(const _inivalex& options);

// The in-memory image of one included child project.
struct ChildProjectRecord {
  std::string Path;
  ProjectSettingsRecord Settings;
  int LevelCount = 0; // TreeDepth + 1; 0 when the file names no depth
  ChildComparedOptions Options;
  std::string ODBCConnect;              // the child's ODBC input connection
  std::vector<std::string> ScriptLines; // the texts of the child's historical-data sources
  std::vector<ExtType> RowDefinitions;
  // Filled by the super-project command from the child's project database.
  std::map<std::vector<std::string>, InputItemRecord> HelperDefinitions; // by one-element name path
  std::map<double, std::string> EventCodes;
  std::vector<data::RoadmapStep> RoadmapSteps;
  std::vector<std::vector<std::string>> ItemPaths; // the end items the child's database holds
  std::map<std::vector<std::string>, InputItemRecord> ExternalData;        // item path + row name
  std::map<std::vector<std::string>, std::string> BaselineAssignments;     // item path -> row name
  std::map<std::vector<std::string>, std::map<int, double>> MappedHistory; // item path -> period values
  std::int64_t TimeStamp = 0; // the child file's last-write time when loaded, UTC seconds
};

// Whether two lists hold the same paths in the same order, letter case ignored.
bool ChildFileListsEqual(const std::vector<ListedProj>& a, const std::vector<ListedProj>& b);
bool ChildRecordListsEqual(const std::vector<ChildProjectRecord>& a,
                           const std::vector<ChildProjectRecord>& b);

// True when the file is missing; false when the entry's time stamp lies more than 10 seconds
// before the file's last-write time.
bool IsChildFileUpToDate(const ListedProj& entry);
// False when the file is missing; otherwise the entry takes the file's last-write time.
bool RefreshChildFileTimeStamp(ListedProj& entry);

// The bytes of a listed child: a zipped project's archive, else the definition file and the
// companion files of its folder and base name ("Vsn", "db", "MDB", "ZELT").
std::uint64_t ChildProjectSize(const std::string& path);

// Reads a child's definition (a zipped project is unpacked to temporary files that are
// removed again). A password-protected child is read only when its path is in
// `acceptedPaths` or the user gives its password; an accepted path is added there. Refused:
// an unreadable file, a child without a data source, a collaboration child, and (verbose)
// a child whose active sources are not all available. The record's data sources are tagged
// with the child's path and time stamp.
bool ReadChildDefinition(CScriptDoc& doc, const std::string& path, ChildProjectRecord& record,
                         std::set<std::string>& acceptedPaths, bool verbose);

// The key of a path in the accepted set: its canonical form (letter case kept: file names
// differ by case here).
std::string ChildPathKey(const std::string& path);

} // namespace vantrel
