// Reading a project definition file (.VTProj) into an XML document. The whole file is
// parsed in memory, so its size is checked first against the application's limit
// (MaxProjectFileMB): a file larger than any real definition is refused before a byte of it
// is read.
#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

namespace vantrel {
class CAppSettings;
}

namespace vantrel::project_file {

enum class DefinitionRead {
  Loaded,
  Unreadable, // missing, not a file, or not well-formed XML
  TooLarge,   // larger than the limit
};

// Loads the file into `xml` when it is no larger than `maxBytes` (MaxProjectFileBytes of
// the application's options when not given).
DefinitionRead LoadDefinitionFile(pugi::xml_document& xml, const std::string& path,
                                  const CAppSettings& settings);
DefinitionRead LoadDefinitionFile(pugi::xml_document& xml, const std::string& path, std::uint64_t maxBytes);

// The message for a file refused as too large, naming the file, its size, the limit and the
// setting that sets it.
std::string DescribeOversizedDefinition(const std::string& path, std::uint64_t maxBytes);

} // namespace vantrel::project_file
