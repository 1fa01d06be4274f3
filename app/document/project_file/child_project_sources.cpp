/*
 * Gathers the input sources of another project from its definition file, with the open document
 * supplying only options and settings. ReadChildProjectSources loads the file, has
 * ReadScriptSourceLines turn each legacy Script child with a source text into a ChildSourceLine,
 * and then reads the DataSources section. ReadLine fills one line, and ReadFileFacts adds the
 * type, folder and time of a data file when the element names one. The document must have
 * settings, because they are dereferenced on the way.
 */
#include "app/document/project_file/child_project_sources.h"

#include <ctime>
#include <filesystem>

#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/attribute_map.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/definition_file.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

// The local date-time text of the user's locale ("%c").
std::string FormatLocalTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm fields{};
  if (localtime_r(&time, &fields) == nullptr) return {};
  char text[128];
  // strftime returns 0 when the text does not fit, and the buffer contents are then undefined, so
  // empty text is returned instead.
  return std::strftime(text, sizeof text, "%c", &fields) > 0 ? std::string(text) : std::string();
}

// ReadLine must have set nSourceType before the call: an empty relative path leaves that type in
// place, and the ODBC test relies on it.
void ReadFileFacts(const AttributeMap& map, const std::string& basePath, ChildSourceLine& entry) {
  CLine& line = *entry.line;
  const std::string relative = map.GetRelativePath();
  if (!relative.empty()) line.nSourceType = DataSourceTypeFromPath(relative);
  // ODBC sources keep no file time.
  if (line.nSourceType == kDataSourceOdbcV5 || line.nSourceType == kDataSourceOdbc) return;
  const std::int64_t seconds = map.GetTimeStamp();
  line.szExtra = FormatLocalTime(seconds);
  line.szSourcePath = app::GetPathDirectory(app::MakeAbsolutePath(relative, basePath));
  const platform::OleDate local = app::TimeToOleDate(seconds);
  // A time the date type cannot carry to the second is kept but marked invalid.
  entry.fileTime = app::OleDateToTime(local) == seconds
                       ? local
                       : platform::OleDate(local.Value(), platform::OleDate::Status::Invalid);
}

ChildSourceLine ReadLine(const CScriptDoc& document, const AttributeMap& map, int position,
                         const std::string& basePath, int recordSourceType) {
  ChildSourceLine entry{MakeSourceLine(document), {}, platform::OleDate::Invalid()};
  CLine& line = *entry.line;
  line.SetLineText(map.GetString("Source", {}));
  line.nSourceIndex = position;
  line.bFlag = map.GetInt("AllHelpers", 0) != 0 ? 1 : 0;
  // A reference project is resolved against the open project's folder, while data files use
  // basePath. An empty reference stays empty, which the later test takes to mean that there is
  // none.
  std::string projectFolder = document.Settings()->Paths.ProjectDirectory;
  app::EnsureTrailingBackslash(projectFolder);
  const std::string reference = map.GetString("RefProject", {});
  line.szRefProject = reference.empty() ? reference : app::MakeAbsolutePath(reference, projectFolder);
  if (!line.szRefProject.empty())
    entry.refProjectDate = platform::OleDate(ParseRealValue(map.GetString("LastUpdated", "0")));
  line.nSourceType = recordSourceType;
  // A line naming a data file carries the file's facts; other lines (ODBC and project
  // sources) carry none.
  if (map.Has("RelativePath") || map.Has("TimeStamp")) ReadFileFacts(map, basePath, entry);
  return entry;
}

} // namespace

std::unique_ptr<CLine> MakeSourceLine(const CScriptDoc& document) {
  return std::make_unique<CLine>(&document.Options());
}

void ReadScriptSourceLines(const CScriptDoc& document, pugi::xml_node project, const std::string& basePath,
                           int sourceType, std::vector<ChildSourceLine>& lines) {
  int position = 0;
  for (pugi::xml_node child : platform::xml::FindChild(project, "Script").children()) {
    // Comments and text between the elements do not count as positions. With three elements of
    // which the second has no Source, the lines get positions 0 and 2.
    if (child.type() != pugi::node_element) continue;
    // Elements without a source text still count for the positions of the later ones.
    const AttributeMap map(child, {});
    if (!map.GetString("Source", {}).empty())
      lines.push_back(ReadLine(document, map, position, basePath, sourceType));
    ++position;
  }
}

bool ReadChildProjectSources(const CScriptDoc& document, const std::string& path, const std::string& basePath,
                             ChildProjectRecord& record) {
  // Cleared before the first check so that each false return leaves no lines.
  record.lines.clear();
  std::error_code error;
  // The error_code overload makes a path that cannot be examined count as false instead of
  // throwing.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  pugi::xml_document xml;
  if (LoadDefinitionFile(xml, path, *document.Settings()) != DefinitionRead::Loaded) return false;
  const pugi::xml_node project = platform::xml::FindChild(xml, "Project");
  if (!project) return false;
  ReadScriptSourceLines(document, project, basePath, record.sourceType, record.lines);
  DataSourceFolders folders;
  // Unlike the Script lines, the data sources get two bases: basePath as the primary one and the
  // definition file's own folder as the secondary.
  folders.primaryBase = basePath;
  folders.secondaryBase = app::GetPathDirectory(path);
  folders.dataDirectory = folders.secondaryBase;
  folders.referencePath = path;
  ReadDataSources(project, folders, record.sources);
  return true;
}

} // namespace vantrel::project_file
