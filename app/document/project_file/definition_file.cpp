/*
 * Loads a project definition into an XML document after checking that it is a regular file within
 * the size limit, and words the message for one that is too large. Failures come back as a
 * DefinitionRead value.
 */
#include "app/document/project_file/definition_file.h"

#include <filesystem>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/settings/open_limits.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {

DefinitionRead LoadDefinitionFile(pugi::xml_document& xml, const std::string& path,
                                  const CAppSettings& settings) {
  return LoadDefinitionFile(xml, path, MaxProjectFileBytes(settings.Options));
}

DefinitionRead LoadDefinitionFile(pugi::xml_document& xml, const std::string& path, std::uint64_t maxBytes) {
  std::error_code error;
  // The error_code overloads report a failed file query without throwing, so it ends as
  // Unreadable.
  if (!std::filesystem::is_regular_file(path, error)) return DefinitionRead::Unreadable;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return DefinitionRead::Unreadable;
  // The limit is inclusive: with maxBytes 1000, a file of 1000 bytes is loaded and one of 1001 is
  // refused.
  if (size > maxBytes) return DefinitionRead::TooLarge;
  return platform::xml::LoadFile(xml, path) ? DefinitionRead::Loaded : DefinitionRead::Unreadable;
}

std::string DescribeOversizedDefinition(const std::string& path, std::uint64_t maxBytes) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return "The project definition file " + path + " (" + std::to_string(size) +
         " bytes) is larger than the limit of " + std::to_string(maxBytes) +
         " bytes (setting MaxProjectFileMB).";
}

} // namespace vantrel::project_file
