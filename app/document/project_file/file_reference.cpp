#include "app/document/project_file/file_reference.h"

#include <sys/stat.h>

#include <ctime>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/project_file/attribute_values.h"

namespace vantrel::project_file {

std::optional<std::int64_t> FileWriteTimeUtc(const std::filesystem::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<std::int64_t>(info.st_mtim.tv_sec);
}

std::string FormatTimeStampLong(std::int64_t utcSeconds) {
  const std::time_t time = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return {};
  const platform::OleDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec);
  return app::FormatDateTimeLocale(date);
}

void WritePathReference(pugi::xml_node element, std::string_view basePath, std::string_view filePath,
                        std::int64_t utcSeconds) {
  AddAttr(element, "RelativePath", app::MakeRelativePath(filePath, basePath));
  AddAttrInt(element, "TimeStamp", utcSeconds);
  AddAttr(element, "TimeStampLong", FormatTimeStampLong(utcSeconds));
}

std::string WithFileBaseName(std::string_view path, std::string_view baseName) {
  const std::string extension = app::GetPathExtension(path);
  return app::GetPathDirectory(path) + std::string(baseName) + (extension.empty() ? "" : "." + extension);
}

} // namespace vantrel::project_file
