#include "app/data/sources/data_source_def.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

using platform::OleDate;

// ---- slots ----

namespace {

struct SlotKey {
  int slot;
  const char* column;
  int captionId;
};

constexpr SlotKey kSlotKeys[] = {
    {1, "DESCRIPTION", platform::kIdsWordDescription},
    {2, "DESCRIPTION", platform::kIdsWordDescription},
    {3, "UNITS", platform::kIdsWordUnits},
    {4, "DESCRIPTION", platform::kIdsWordDescription},
    {5, "", 0},
    {7, "MODIFIER", 0},
    {9, "", 0},
    {10, "", 0},
    {11, "VARIABLE", platform::kIdsWordVariable},
    {15, "DESCRIPTION", platform::kIdsWordDescription},
};

const SlotKey* FindSlotKey(int slot) {
  for (const SlotKey& key : kSlotKeys) {
    if (key.slot == slot) return &key;
  }
  return nullptr;
}

} // namespace

std::string GetSlotKeyColumn(int slot) {
  const SlotKey* key = FindSlotKey(slot);
  return key != nullptr ? key->column : "";
}

int GetSlotKeyCaptionId(int slot) {
  const SlotKey* key = FindSlotKey(slot);
  return key != nullptr ? key->captionId : 0;
}

std::string GetSlotKeyCaption(int slot) {
  const int id = GetSlotKeyCaptionId(slot);
  return id == 0 ? std::string() : platform::GetResourceString(id);
}

// ---- dates ----

namespace {

OleDate Now() { return app::TimeToOleDate(app::TimeUtcToLocal(app::GetCurrentUtcTime())); }

// A day count before 1899-12-30 counts whole days backwards and the time of day forwards;
// mirrored into a linear count so that differences come out right.
double LinearDays(const OleDate& date) {
  const double value = date.Value();
  constexpr double kHalfSecond = 0.5 / 86400.0;
  return value <= -kHalfSecond ? 2.0 * std::ceil(value) - value : value;
}

bool IsEarlier(const OleDate& a, const OleDate& b) {
  return a.IsValid() && b.IsValid() && LinearDays(a) < LinearDays(b);
}

OleDate FileWriteTime(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return OleDate::Invalid();
  const app::TimeValue time = app::GetFileWriteTime(path);
  if (time == 0) return OleDate::Invalid();
  return app::TimeToOleDate(app::TimeUtcToLocal(time));
}

} // namespace

// ---- availability ----

namespace {

// File paths and ODBC table names are kept apart: a table named like a file path must not
// take the file's answer.
using CacheKey = std::pair<bool, std::string>;

struct AvailabilityCache {
  std::map<CacheKey, bool> answers;
  bool inUse = false;
};

AvailabilityCache& Cache() {
  static AvailabilityCache cache;
  return cache;
}

bool OdbcTableAvailable(const DataSourceDef& source, platform::OdbcConnection* inputConnection) {
  if (inputConnection != nullptr && inputConnection->IsOpen()) {
    return data::TableExists(*inputConnection, source.Path);
  }
  if (source.ODBCConnect.empty()) return false;
  platform::OdbcConnection connection;
  data::OpenDatabaseConnection(connection, source.ODBCConnect);
  if (!connection.IsOpen()) return false;
  const bool found = data::TableExists(connection, source.Path);
  connection.Close();
  return found;
}

} // namespace

void ResetSourceAvailabilityCache(bool useCache) {
  Cache().answers.clear();
  Cache().inUse = useCache;
}

bool DataSourceDef::IsAvailable(platform::OdbcConnection* inputConnection) const {
  AvailabilityCache& cache = Cache();
  const CacheKey key{IsODBC, Path};
  if (const auto found = cache.answers.find(key); found != cache.answers.end()) return found->second;
  if (Path.empty()) return false;
  const bool available = IsODBC ? OdbcTableAvailable(*this, inputConnection) : app::IsExistingFile(Path);
  if (cache.inUse) cache.answers[key] = available;
  return available;
}

// ---- time stamps ----

std::string GetSourceDatabaseFile(const DataSourceDef& source) {
  if (!source.IsODBC) return {};
  std::string file = data::GetConnectStringValue("Database", source.ODBCConnect);
  return DataSourceTypeFromPath(file) == kDataSourceSQLite ? file : std::string();
}

OleDate DataSourceDef::GetSourceFileTime() const {
  const std::string database = GetSourceDatabaseFile(*this);
  return FileWriteTime(database.empty() ? Path : database);
}

bool DataSourceDef::HasFileTimeStamp() const { return !IsODBC || !GetSourceDatabaseFile(*this).empty(); }

bool DataSourceDef::HasNewerFile() const {
  if (IsODBC || !LastUpdated.IsValid() || !app::IsExistingFile(Path)) return false;
  return IsEarlier(LastUpdated, GetSourceFileTime());
}

bool DataSourceDef::IsUpToDate() const {
  if (IsODBC) return true;
  if (!LastUpdated.IsValid()) return false;
  const OleDate fileTime = GetSourceFileTime();
  if (!fileTime.IsValid()) return false;
  const double seconds = (LinearDays(LastUpdated) - LinearDays(fileTime)) * 86400.0;
  const double whole = std::trunc(seconds + (seconds < 0 ? -0.5 : 0.5));
  return whole >= -10.0;
}

void DataSourceDef::UpdateTimeStamp(platform::OdbcConnection* inputConnection) {
  if (!IsAvailable(inputConnection)) return;
  LastUpdated = IsODBC && GetSourceDatabaseFile(*this).empty() ? Now() : GetSourceFileTime();
}

bool DataSourceDef::IsProjectSource() const {
  if (IsODBC || Path.size() < 6) return false;
  const std::string extension = std::filesystem::path(Path).extension().string();
  return platform::EqualsNoCase(extension, ".VTZip") || platform::EqualsNoCase(extension, ".VTProj");
}

bool DataSourceDef::IsThisProject(std::string_view projectPath) const {
  return IsProjectSource() && platform::EqualsNoCase(Path, projectPath);
}

std::string DataSourceDef::PersistedODBCConnect() const {
  return ODBCConnect.empty() ? std::string() : data::RemoveConnectStringSecrets(ODBCConnect);
}

bool DataSourceOrderLess(const DataSourceDef& a, const DataSourceDef& b) {
  if (a.Slot != b.Slot) return a.Slot < b.Slot;
  if (const int order = platform::CompareNoCase(a.Path, b.Path); order != 0) return order < 0;
  return IsEarlier(a.LastUpdated, b.LastUpdated);
}

// ---- the list ----

void DataSourceList::Add(bool active, int slot, bool isODBC, std::string path, OleDate lastUpdated) {
  DataSourceDef source;
  source.Active = active;
  source.Slot = slot;
  source.IsODBC = isODBC;
  source.Path = std::move(path);
  source.LastUpdated = lastUpdated;
  Remove(slot, source.Path);
  sources.push_back(std::move(source));
}

void DataSourceList::AddFile(int slot, bool isODBC, std::string path) {
  const OleDate stamp = !isODBC && app::IsExistingFile(path) ? FileWriteTime(path) : Now();
  Add(true, slot, isODBC, std::move(path), stamp);
}

bool DataSourceList::Remove(int slot, std::string_view name) {
  // A bare file name matches by the file-name part; a path only by the whole path, so a
  // file of the same name in another folder stays.
  const bool bareName = name.find_first_of("/\\") == std::string_view::npos;
  const auto found = std::find_if(sources.begin(), sources.end(), [&](const DataSourceDef& source) {
    if (source.Slot != slot) return false;
    if (platform::EqualsNoCase(source.Path, name)) return true;
    return bareName && platform::EqualsNoCase(std::filesystem::path(source.Path).filename().string(), name);
  });
  if (found == sources.end()) return false;
  sources.erase(found);
  return true;
}

int DataSourceList::RemoveSlotSources(int slot) {
  return static_cast<int>(std::erase_if(sources, [slot](const DataSourceDef& s) { return s.Slot == slot; }));
}

std::vector<DataSourceDef> DataSourceList::GetSlotSources(int slot, bool activeOnly) const {
  std::vector<DataSourceDef> result;
  for (const DataSourceDef& source : sources) {
    if (source.Slot == slot && (source.Active || !activeOnly)) result.push_back(source);
  }
  return result;
}

bool DataSourceList::HasSlot(DataSourceSlot slot) const {
  return std::any_of(sources.begin(), sources.end(),
                     [&](const DataSourceDef& s) { return s.Slot == SlotCode(slot); });
}

std::vector<DataSourceDef> DataSourceList::GetSourcesOfSlots(const std::set<int>& slots) const {
  std::vector<DataSourceDef> result;
  for (const int slot : slots) {
    const auto some = GetSlotSources(slot, true);
    result.insert(result.end(), some.begin(), some.end());
  }
  return result;
}

namespace {
bool SameSource(const DataSourceDef& a, const DataSourceDef& b) {
  return a.Slot == b.Slot && a.Path == b.Path && a.IsODBC == b.IsODBC;
}
} // namespace

bool DataSourceList::Contains(const DataSourceDef& source) const {
  return std::any_of(sources.begin(), sources.end(),
                     [&](const DataSourceDef& s) { return SameSource(s, source); });
}

bool DataSourceList::ContainsFile(int slot, std::string_view path) const {
  DataSourceDef file;
  file.Slot = slot;
  file.Path = std::string(path);
  return Contains(file);
}

void DataSourceList::MergeSlotSources(const DataSourceList& other, int slot) {
  for (const DataSourceDef& incoming : other.sources) {
    if (incoming.Slot != slot) continue;
    bool replaced = false;
    for (DataSourceDef& source : sources) {
      if (SameSource(source, incoming)) {
        source = incoming;
        replaced = true;
      }
    }
    if (!replaced) sources.push_back(incoming);
  }
}

void DataSourceList::Append(const DataSourceList& other) {
  sources.insert(sources.end(), other.sources.begin(), other.sources.end());
}

bool DataSourceList::AllActiveSourcesAvailable(platform::OdbcConnection* inputConnection) const {
  return std::all_of(sources.begin(), sources.end(),
                     [&](const DataSourceDef& s) { return !s.Active || s.IsAvailable(inputConnection); });
}

bool DataSourceList::HasUnreadSources() const {
  return std::any_of(sources.begin(), sources.end(),
                     [](const DataSourceDef& s) { return s.Active && !s.LastAccessed.IsValid(); });
}

bool DataSourceList::AnySourceNeedsUpdate() const {
  return std::any_of(sources.begin(), sources.end(), [](const DataSourceDef& s) {
    return s.Active && (!s.LastAccessed.IsValid() || s.HasNewerFile());
  });
}

bool DataSourceList::AllActiveSourcesUpToDate(platform::OdbcConnection* inputConnection) const {
  return std::none_of(sources.begin(), sources.end(), [&](const DataSourceDef& s) {
    return s.Active && s.HasFileTimeStamp() && s.IsAvailable(inputConnection) && !s.IsUpToDate();
  });
}

bool DataSourceList::AnyActiveRefreshOnRead() const {
  return std::any_of(sources.begin(), sources.end(),
                     [](const DataSourceDef& s) { return s.Active && s.RefreshOnRead; });
}

bool DataSourceList::AnyRefreshOnRead(int slot) const {
  return std::any_of(sources.begin(), sources.end(), [slot](const DataSourceDef& s) {
    return (slot == 0 || s.Slot == slot) && s.RefreshOnRead;
  });
}

bool DataSourceList::AnyActiveOdbc() const {
  return std::any_of(sources.begin(), sources.end(),
                     [](const DataSourceDef& s) { return s.Active && s.IsODBC; });
}

bool DataSourceList::AnyActiveReferenceProject() const {
  return std::any_of(sources.begin(), sources.end(),
                     [](const DataSourceDef& s) { return s.Active && !s.RefProjectPath.empty(); });
}

bool DataSourceList::ChildProjectsChanged() const {
  for (const DataSourceDef& source : GetSlotSources(DataSourceSlot::ChildProjects, true)) {
    if (!source.LastAccessed.IsValid() || source.HasNewerFile()) return true;
  }
  return false;
}

bool DataSourceList::OpenOdbcConnection(platform::OdbcConnection& connection) const {
  for (const DataSourceDef& source : sources) {
    if (!source.Active) continue;
    if (source.IsODBC) {
      if (connection.IsOpen()) return true;
      data::OpenDatabaseConnection(connection, source.ODBCConnect);
    }
    if (connection.IsOpen()) return true;
  }
  return false;
}

void DataSourceList::ClearOdbcConnectStrings() {
  for (DataSourceDef& source : sources) {
    if (source.IsODBC) source.ODBCConnect.clear();
  }
}

void DataSourceList::DeactivateExternalData() {
  for (DataSourceDef& source : sources) {
    if (source.Slot == SlotCode(DataSourceSlot::ExternalData)) source.Active = false;
  }
}

void DataSourceList::UpdateSlotTimeStamps(int slot, platform::OdbcConnection* inputConnection) {
  for (DataSourceDef& source : sources) {
    if (source.Slot == slot) source.UpdateTimeStamp(inputConnection);
  }
}

void DataSourceList::TouchSlot(int slot) {
  const OleDate now = Now();
  for (DataSourceDef& source : sources) {
    if (source.Slot == slot) source.LastAccessed = now;
  }
}

void DataSourceList::TouchSources(const std::vector<DataSourceDef>& readList) {
  const OleDate now = Now();
  for (DataSourceDef& source : sources) {
    const bool wasRead = std::any_of(readList.begin(), readList.end(), [&](const DataSourceDef& read) {
      return read.Slot == source.Slot && read.Path == source.Path;
    });
    if (wasRead) source.LastAccessed = now;
  }
}

void DataSourceList::Sort() { std::stable_sort(sources.begin(), sources.end(), DataSourceOrderLess); }

} // namespace vantrel
