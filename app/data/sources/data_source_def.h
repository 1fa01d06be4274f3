// The project's data sources: one record per file or ODBC table that the project reads,
// tagged with the data slot it fills, and the document's ordered list of them with the
// operations of the data-source dialog and the read pipeline.
//
// Time stamps are OleDates with a status: two dates compare only when both are valid, and
// an invalid or null date makes HasNewerFile and IsUpToDate false. "Now" is the local time
// at one-second resolution.
//
// Connect strings of ODBC sources may hold a password while the program runs; what is
// written to the project file comes from PersistedODBCConnect, which leaves PWD and
// Password out.
//
// Availability answers are cached process-wide (ResetSourceAvailabilityCache); the cache and
// the lists are used on the user-interface thread only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/ole_date.h"

namespace vantrel::platform {
class OdbcConnection;
}

namespace vantrel {

// The data slot of a source: which kind of data it fills.
enum class DataSourceSlot : int {
  History = 1,
  Helpers = 2,
  ConversionFactors = 3,
  ExternalData = 4,
  Overrides = 5,
  Modifiers = 7,
  Filters = 9,
  Definitions = 10,
  ExplanatoryVariables = 11,
  MappedHistory = 15,
  ChildProjects = 16,
};

constexpr int SlotCode(DataSourceSlot slot) { return static_cast<int>(slot); }

// The column that names an item in sources of the slot ("DESCRIPTION", "UNITS", "MODIFIER",
// "VARIABLE"), empty for slots without one; the string id of its column title (0 for none)
// and that title's text.
std::string GetSlotKeyColumn(int slot);
int GetSlotKeyCaptionId(int slot);
std::string GetSlotKeyCaption(int slot);

struct DataSourceDef {
  bool Active = true;
  int Slot = 0;
  bool IsODBC = false;
  std::string Path; // full path of the file; for an ODBC source the table name
  std::string RelativePath;
  platform::OleDate LastUpdated = platform::OleDate::Null();
  platform::OleDate LastAccessed = platform::OleDate::Null();
  bool RefreshOnRead = true;
  std::string ODBCConnect; // may hold a password in memory; see PersistedODBCConnect
  std::string RefProjectPath;
  platform::OleDate RefProjectTimeStamp; // valid, day 0
  std::string RefProjectRelativePath;
  bool ImportMark = false; // importers' work flag; never written to the project file

  // Whether the source can be reached now: a file source when its file exists; an ODBC
  // source when its table exists on the open input connection, or else on a temporary
  // connection opened with ODBCConnect. Answers are cached while the cache is in use.
  bool IsAvailable(platform::OdbcConnection* inputConnection = nullptr) const;
  // The local write time of the file holding the source (the SQLite file of an ODBC source
  // that has one); invalid when the file cannot be read or its time not converted.
  platform::OleDate GetSourceFileTime() const;
  bool HasFileTimeStamp() const;
  // The file was written after LastUpdated (strictly); false for ODBC sources and whenever
  // a date is not valid or the file is missing.
  bool HasNewerFile() const;
  // LastUpdated is at most 10 seconds older than the file (rounded to whole seconds); true
  // for every ODBC source, false when LastUpdated is not valid.
  bool IsUpToDate() const;
  // Stamps LastUpdated when the source is available: now for an ODBC source without a
  // database file, the file's write time for every other.
  void UpdateTimeStamp(platform::OdbcConnection* inputConnection = nullptr);
  bool IsProjectSource() const;
  // IsProjectSource and the path equals the project's own path, without regard to case.
  bool IsThisProject(std::string_view projectPath) const;
  // ODBCConnect without its PWD and Password pieces: the form kept in project files.
  std::string PersistedODBCConnect() const;
};

// The SQLite file named by the Database key of an ODBC source's connect string; empty for a
// file source and for any other database.
std::string GetSourceDatabaseFile(const DataSourceDef& source);

// The list order: by slot, then path without regard to case, then LastUpdated (earlier
// first when both are valid).
bool DataSourceOrderLess(const DataSourceDef& a, const DataSourceDef& b);

class DataSourceList {
 public:
  std::vector<DataSourceDef> sources;

  // Appends a source with these values after removing the first entry of the slot with the
  // same path (see Remove). A file of the same name in another folder is kept.
  void Add(bool active, int slot, bool isODBC, std::string path, platform::OleDate lastUpdated);
  // Add, active, stamped with the file's write time for an existing file, else now.
  void AddFile(int slot, bool isODBC, std::string path);
  // Erases the first entry of the slot whose path, or whose path's file name when the name
  // carries no folder, equals the name without regard to case.
  bool Remove(int slot, std::string_view name);
  int RemoveSlotSources(int slot);
  std::vector<DataSourceDef> GetSlotSources(int slot, bool activeOnly) const;
  std::vector<DataSourceDef> GetSlotSources(DataSourceSlot slot, bool activeOnly) const {
    return GetSlotSources(SlotCode(slot), activeOnly);
  }
  bool HasSlot(DataSourceSlot slot) const;
  // The active entries of each slot of the set, slots in ascending order.
  std::vector<DataSourceDef> GetSourcesOfSlots(const std::set<int>& slots) const;
  // Same slot, exact path and same IsODBC.
  bool Contains(const DataSourceDef& source) const;
  bool ContainsFile(int slot, std::string_view path) const;
  void MergeSlotSources(const DataSourceList& other, int slot);
  void Append(const DataSourceList& other);

  bool AllActiveSourcesAvailable(platform::OdbcConnection* inputConnection = nullptr) const;
  bool HasUnreadSources() const;
  bool AnySourceNeedsUpdate() const;
  bool AllActiveSourcesUpToDate(platform::OdbcConnection* inputConnection = nullptr) const;
  bool AnyActiveRefreshOnRead() const;
  // Any entry of the slot (of every slot for 0), active or not.
  bool AnyRefreshOnRead(int slot) const;
  bool AnyActiveOdbc() const;
  bool AnyActiveReferenceProject() const;
  // An active child-project source (slot 16) changed since it was last read: it was never
  // read (no valid last-accessed date), or its file was written after its time stamp.
  bool ChildProjectsChanged() const;

  // Opens the connection with the connect string of the first active ODBC entry that leads
  // to an open connection; true when the connection is open afterwards. Never prompts.
  bool OpenOdbcConnection(platform::OdbcConnection& connection) const;
  void ClearOdbcConnectStrings();
  void DeactivateExternalData();
  void UpdateSlotTimeStamps(int slot, platform::OdbcConnection* inputConnection = nullptr);
  void TouchSlot(int slot);
  // LastAccessed = now on every entry matching an entry of the read list (slot and exact path).
  void TouchSources(const std::vector<DataSourceDef>& readList);
  void Sort();

  std::size_t size() const { return sources.size(); }
};

// Empties the availability cache and sets whether new answers are stored in it.
void ResetSourceAvailabilityCache(bool useCache);

// The default value of the name-keyed maps of the conversion-factor import and the child
// project merge.
struct PeriodValueEntry {
  std::map<int, double> values; // by period
  double scalar = -9999.0;
};

// One child-project entry of a super project's list.
struct ListedProjEntry {
  std::string path;
  platform::OleDate timeStamp; // valid, day 0
  std::string text1;
  std::string text2;
  std::string text3;
};

} // namespace vantrel
