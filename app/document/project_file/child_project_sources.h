// The input sources of another project, read from its definition file without opening it:
// the data-source lines of the legacy Script element (files written by older programs kept
// each data-source line of the project script as one child element) and the DataSources
// section.
#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/core/items/script_lines.h"
#include "app/document/project_file/data_sources_section.h"
#include "platform/time/ole_date.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

// One source line of a child project. The line carries its text (parsed), its position
// among the Script children (nSourceIndex), the all-helpers flag (bFlag), the reference
// project (szRefProject), the source type (nSourceType), the folder of its data file
// (szSourcePath) and the data file's local time as text (szExtra).
struct ChildSourceLine {
  std::unique_ptr<CLine> line;
  platform::OleDate refProjectDate;                          // when the reference project was read last
  platform::OleDate fileTime = platform::OleDate::Invalid(); // the data file's local time
};

struct ChildProjectRecord {
  int sourceType = 0; // the type a line without a data file takes
  std::vector<ChildSourceLine> lines;
  std::vector<StoredDataSource> sources;
};

// Appends the source lines of the Project element's legacy Script element (none when it is
// missing); data files are resolved against `basePath`, a line without one takes `sourceType`.
void ReadScriptSourceLines(const CScriptDoc& document, pugi::xml_node project, const std::string& basePath,
                           int sourceType, std::vector<ChildSourceLine>& lines);

// Replaces the record's lines and sources by those of the definition file `path`; the data
// files of Script lines are resolved against `basePath`. False (and no lines) when the file
// is missing or has no Project element.
bool ReadChildProjectSources(const CScriptDoc& document, const std::string& path, const std::string& basePath,
                             ChildProjectRecord& record);

// A script line of the document that holds no items (source listings only).
std::unique_ptr<CLine> MakeSourceLine(const CScriptDoc& document);

} // namespace vantrel::project_file
