/*
 * Turns the DataSources XML section into StoredDataSource records and back, and copies those
 * records to and from the DataSourceList. ReadDataSources passes each DataSource element to
 * ReadDataSource, which resolves paths, dates and the referenced project and hands the result to
 * AppendDataSource, so a later duplicate replaces an earlier one. WriteDataSources recomputes the
 * path of a file source from its name, but writes an ODBC source from its stored path. Dates are
 * kept in the file as integer seconds, with 0 standing for an invalid date.
 */
#include "app/document/project_file/data_sources_section.h"

#include <filesystem>
#include <system_error>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/project_file/attribute_map.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/file_reference.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

constexpr int kFirstVersionWithLastAccessed = 107;

// An integer attribute whose name matches without regard to case; missing or empty: default.
int GetIntNoCase(pugi::xml_node element, const char* name, int defaultValue) {
  int value = defaultValue;
  GetAttrInt(element, name, defaultValue, value);
  return value;
}

// Zero and negative seconds become the invalid date, mirroring DateToSeconds, which turns an
// invalid date into 0. A LastAccessed that is missing and one stored as 0 are therefore the same
// after reading.
platform::OleDate SecondsToDate(std::int64_t seconds) {
  return seconds > 0 ? app::TimeToOleDate(seconds) : platform::OleDate::Invalid();
}

std::int64_t DateToSeconds(const platform::OleDate& date) {
  return date.IsValid() ? app::OleDateToTime(date) : 0;
}

// The file path of a source, or nothing when the element names no usable path.
std::string ResolveSourcePath(const AttributeMap& map, bool odbc, const DataSourceFolders& folders) {
  const std::string relative = map.GetRelativePath();
  if (odbc) return relative;
  std::string path = relative.empty() ? std::string() : app::MakeAbsolutePath(relative, folders.primaryBase);
  // For example, when "..\in\sales.xls" cannot be made absolute and the data folder is
  // "D:\proj\data", the result is "D:\proj\data\sales.xls". Nothing here requires that file to
  // exist.
  if (path.empty()) {
    const std::string fileName = app::GetPathFileName(relative);
    if (!fileName.empty() && !folders.dataDirectory.empty()) {
      // The folders are const, so the backslash is added to a copy; EnsureTrailingBackslash works
      // on its argument in place, which WriteDataSources relies on.
      std::string folder = folders.dataDirectory;
      path = app::EnsureTrailingBackslash(folder) + fileName;
    }
  }
  if (path.empty()) return path;
  if (!app::IsExistingFile(path) && !relative.empty()) {
    const std::string secondary = app::MakeAbsolutePath(relative, folders.secondaryBase);
    if (app::IsExistingFile(secondary)) return secondary;
  }
  return path;
}

void ReadReferencedProject(pugi::xml_node element, const DataSourceFolders& folders,
                           StoredDataSource& source) {
  const pugi::xml_node reference = platform::xml::FindChild(element, "RefProject");
  if (!reference) return;
  const AttributeMap map(reference, {});
  const std::string relative = map.GetRelativePath();
  std::string path = relative.empty() ? std::string() : app::MakeAbsolutePath(relative, folders.primaryBase);
  // Here the secondary path replaces the primary one before it is known to exist; the test that
  // follows judges whichever path is left.
  if (!app::IsExistingFile(path) && !relative.empty())
    path = app::MakeAbsolutePath(relative, folders.secondaryBase);
  // A found project is kept by its full path, a missing one by its relative text, never both. An
  // empty RelativePath leaves both fields empty, and WriteReferencedProject then writes no
  // element.
  if (app::IsExistingFile(path)) {
    source.refProject = path;
  } else {
    source.refProjectStoredPath = relative;
  }
  source.refProjectDate = SecondsToDate(map.GetTimeStamp());
}

void ReadDataSource(pugi::xml_node element, const DataSourceFolders& folders,
                    std::vector<StoredDataSource>& list) {
  const AttributeMap map(element, {});
  // The slot comes from "type", so an element without it is skipped instead of landing in slot 0.
  if (map.Values().empty() || !map.Has("type")) return;
  StoredDataSource source;
  source.slot = map.GetInt("type", 0);
  source.odbc = GetIntNoCase(element, "ODBC", 0) != 0;
  source.refreshOnRead = GetIntNoCase(element, "RefreshOnRead", 1) != 0;
  source.active = GetIntNoCase(element, "active", 1) != 0;
  const std::string path = ResolveSourcePath(map, source.odbc, folders);
  // A source without a path is dropped, so the count returned by ReadDataSources can be lower than
  // the number of elements.
  if (path.empty()) return;
  if (!source.odbc) source.recorded = SecondsToDate(map.GetTimeStamp());
  std::int64_t lastAccessed = map.GetInt("LastAccessed", 0);
  // The attribute is overruled for old files even when present: version 106 takes the reference
  // file's write time, 107 takes the attribute. Without a reference file the date becomes invalid.
  if (folders.snapshotVersion < kFirstVersionWithLastAccessed)
    lastAccessed =
        app::IsExistingFile(folders.referencePath) ? app::GetFileWriteTime(folders.referencePath) : 0;
  source.name = source.odbc ? app::GetPathBaseName(path) : path;
  source.storedPath = map.GetRelativePath();
  source.lastAccessed = SecondsToDate(lastAccessed);
  if (source.odbc) source.connect = map.GetString("ODBCConnect", {});
  ReadReferencedProject(element, folders, source);
  AppendDataSource(list, std::move(source));
}

void WriteReferencedProject(pugi::xml_node element, const StoredDataSource& source, const std::string& base) {
  if (source.refProject.empty() && source.refProjectStoredPath.empty()) return;
  pugi::xml_node reference = element.append_child("RefProject");
  // The stored path wins over refProject. A project that was not found is written back with its
  // old path and date, so saving while it is out of reach does not lose the reference.
  if (!source.refProjectStoredPath.empty()) {
    const std::int64_t seconds = DateToSeconds(source.refProjectDate);
    AddAttr(reference, "RelativePath", source.refProjectStoredPath);
    AddAttrInt(reference, "TimeStamp", seconds);
    AddAttr(reference, "TimeStampLong", FormatTimeStampLong(seconds));
    return;
  }
  // For a project that was found, the stamp is its present write time, or 0 if that cannot be
  // read; refProjectDate is not used.
  WritePathReference(reference, base, source.refProject, FileWriteTimeUtc(source.refProject).value_or(0));
}

} // namespace

void AppendDataSource(std::vector<StoredDataSource>& list, StoredDataSource source) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->slot != source.slot) continue;
    // The match works one way: a new "sales.xls" replaces "C:\in\sales.xls" in the same slot, but
    // a new "C:\in\sales.xls" does not replace a bare "sales.xls".
    if (platform::xml::NamesEqual(it->name, source.name) ||
        platform::xml::NamesEqual(app::GetPathFileName(it->name), source.name)) {
      // Erasing invalidates the iterator, so the loop must end here; at most one entry is removed.
      // The new source goes to the end, not into the old position.
      list.erase(it);
      break;
    }
  }
  list.push_back(std::move(source));
}

int ReadDataSources(pugi::xml_node parent, const DataSourceFolders& folders,
                    std::vector<StoredDataSource>& list) {
  list.clear();
  const pugi::xml_node section = platform::xml::FindChild(parent, "DataSources");
  // Without a DataSources child the section is a null node, whose child range is empty, so the
  // result is an empty list and 0.
  for (const pugi::xml_node element : section.children()) {
    if (platform::xml::NamesEqual(element.name(), "DataSource")) ReadDataSource(element, folders, list);
  }
  return static_cast<int>(list.size());
}

void WriteDataSources(pugi::xml_node project, const std::vector<StoredDataSource>& list,
                      const std::string& projectFolder) {
  if (list.empty()) return;
  std::string base = projectFolder;
  app::EnsureTrailingBackslash(base);
  pugi::xml_node section = project.append_child("DataSources");
  for (const StoredDataSource& source : list) {
    pugi::xml_node element = section.append_child("DataSource");
    AddAttrFlag(element, "active", source.active);
    AddAttrFlag(element, "RefreshOnRead", source.refreshOnRead);
    AddAttrInt(element, "type", source.slot);
    AddAttrFlag(element, "ODBC", source.odbc);
    const bool sqliteFile = !data::GetSqliteDbFile(source.connect).empty();
    if (source.lastAccessed.IsValid() && (!source.odbc || sqliteFile))
      AddAttrInt(element, "LastUpdated", DateToSeconds(source.recorded));
    if (source.lastAccessed.IsValid())
      AddAttrInt(element, "LastAccessed", DateToSeconds(source.lastAccessed));
    // An invalid recorded date gives the current time as TimeStamp, though LastUpdated above gets
    // 0 for it. ReadDataSource leaves the date of ODBC sources invalid, so these are stamped anew
    // on saving.
    const std::int64_t recorded =
        source.recorded.IsValid() ? DateToSeconds(source.recorded) : app::GetCurrentUtcTime();
    if (source.odbc) {
      // The name of an ODBC source read from a file is only the base name of its path, so the
      // stored path is preferred to keep the rest.
      const std::string stored = source.storedPath.empty() ? source.name : source.storedPath;
      AddAttr(element, "RelativePath", stored);
      AddAttrInt(element, "TimeStamp", recorded);
      AddAttr(element, "TimeStampLong", FormatTimeStampLong(recorded));
      // Connect strings are kept without their passwords.
      AddAttr(element, "ODBCConnect", data::RemoveConnectStringSecrets(source.connect));
    } else {
      WritePathReference(element, base, source.name, recorded);
    }
    WriteReferencedProject(element, source, base);
  }
}

// Copies field by field, as FromDataSourceList does in reverse. A member added to StoredDataSource
// must be added to both, or it is silently lost on the way through the list.
DataSourceList ToDataSourceList(const std::vector<StoredDataSource>& stored) {
  DataSourceList list;
  for (const StoredDataSource& source : stored) {
    DataSourceDef def;
    def.Slot = source.slot;
    def.Active = source.active;
    def.IsODBC = source.odbc;
    def.Path = source.name;
    def.RelativePath = source.storedPath;
    def.LastUpdated = source.recorded;
    def.LastAccessed = source.lastAccessed;
    def.RefreshOnRead = source.refreshOnRead;
    // The connect string passes with any password it holds; passwords are taken out only when
    // WriteDataSources writes it.
    def.ODBCConnect = source.connect;
    def.RefProjectPath = source.refProject;
    def.RefProjectTimeStamp = source.refProjectDate;
    def.RefProjectRelativePath = source.refProjectStoredPath;
    list.sources.push_back(std::move(def));
  }
  return list;
}

std::vector<StoredDataSource> FromDataSourceList(const DataSourceList& list) {
  std::vector<StoredDataSource> stored;
  for (const DataSourceDef& def : list.sources) {
    StoredDataSource source;
    source.slot = def.Slot;
    source.active = def.Active;
    source.odbc = def.IsODBC;
    source.name = def.Path;
    source.storedPath = def.RelativePath;
    source.recorded = def.LastUpdated;
    source.lastAccessed = def.LastAccessed;
    source.refreshOnRead = def.RefreshOnRead;
    source.connect = def.ODBCConnect;
    source.refProject = def.RefProjectPath;
    source.refProjectDate = def.RefProjectTimeStamp;
    source.refProjectStoredPath = def.RefProjectRelativePath;
    stored.push_back(std::move(source));
  }
  return stored;
}

} // namespace vantrel::project_file
