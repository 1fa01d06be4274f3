// The DataSources section (child of Project): the project's input sources - files, ODBC
// tables and other projects - one DataSource element each, in list order.
//
// StoredDataSource is the section's own form of a source: every value the file keeps. The
// project's DataSourceList holds the values the read pipeline uses; ToDataSourceList and
// FromDataSourceList move between the two.
//
// Resolution on reading: a file source's RelativePath is resolved against the primary base
// folder; when that gives nothing, the data folder with the file name is tried; when the
// file does not exist there, the secondary base folder is tried and taken when the file is
// found. A file found nowhere keeps the primary resolution (availability is decided later).
// ODBC sources keep RelativePath unchanged and are named by its base name (the table).
#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/data/sources/data_source_def.h"
#include "platform/time/ole_date.h"

namespace vantrel::project_file {

struct StoredDataSource {
  bool active = true;
  int slot = 0;
  bool odbc = false;
  std::string name;       // absolute file path, or the table of an ODBC source
  std::string storedPath; // RelativePath as read
  platform::OleDate recorded = platform::OleDate::Invalid();     // TimeStamp
  platform::OleDate lastAccessed = platform::OleDate::Invalid(); // LastAccessed
  bool refreshOnRead = true;
  std::string connect;              // ODBC sources; may hold a password in memory, never written with it
  std::string refProject;           // existing referenced project file
  platform::OleDate refProjectDate; // its recorded time
  std::string refProjectStoredPath; // RefProject's RelativePath when the file was not found
  bool operator==(const StoredDataSource&) const = default;
};

// The folders and facts the reader resolves against.
struct DataSourceFolders {
  std::string primaryBase;   // folder (ends with a separator) or file whose folder is used
  std::string secondaryBase; // the same for the second try
  std::string dataDirectory; // the project's input data folder
  std::string referencePath; // file whose write time stands in for old files' LastAccessed
  int snapshotVersion = 0;   // files below 107 kept no LastAccessed
};

// Removes an entry of the same slot whose name, or whose name's file name, equals the new
// name without regard to case, then appends.
void AppendDataSource(std::vector<StoredDataSource>& list, StoredDataSource source);

// Empties the list, then fills it from the DataSources child of `parent` (if any).
int ReadDataSources(pugi::xml_node parent, const DataSourceFolders& folders,
                    std::vector<StoredDataSource>& list);

// Nothing when the list is empty. Paths are written relative to `projectFolder`.
void WriteDataSources(pugi::xml_node project, const std::vector<StoredDataSource>& list,
                      const std::string& projectFolder);

DataSourceList ToDataSourceList(const std::vector<StoredDataSource>& stored);
std::vector<StoredDataSource> FromDataSourceList(const DataSourceList& list);

} // namespace vantrel::project_file
