/*
 * Supplies the write time, path and text used for file references. WritePathReference takes
 * seconds in the form FileWriteTimeUtc returns and stores them both as a number and through
 * FormatTimeStampLong.
 */
#include "app/document/project_file/file_reference.h"

#include <sys/stat.h>

#include <ctime>

#include "app/core/locale/app_locale.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/project_file/attribute_values.h"

namespace vantrel::project_file {

std::optional<std::int64_t> FileWriteTimeUtc(const std::filesystem::path& path) {
  struct stat info {};
  // stat follows symbolic links, so a link reports its target's time. Fractions of a second are
  // dropped below.
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<std::int64_t>(info.st_mtim.tv_sec);
}

// In the user-interface language's form (a Japanese interface writes year, month and day
// characters), the local time.
std::string FormatTimeStampLong(std::int64_t utcSeconds) {
  return GetAppLocale().FormatDateForLanguage(static_cast<std::time_t>(utcSeconds));
}

void WritePathReference(pugi::xml_node element, std::string_view basePath, std::string_view filePath,
                        std::int64_t utcSeconds) {
  AddAttr(element, "RelativePath", app::MakeRelativePath(filePath, basePath));
  AddAttrInt(element, "TimeStamp", utcSeconds);
  AddAttr(element, "TimeStampLong", FormatTimeStampLong(utcSeconds));
}

std::string WithFileBaseName(std::string_view path, std::string_view baseName) {
  const std::string extension = app::GetPathExtension(path);
  // "work/old.db" with base name "new" gives "work/new.db": the directory part brings its own
  // trailing separator, the extension comes without its dot.
  return app::GetPathDirectory(path) + std::string(baseName) + (extension.empty() ? "" : "." + extension);
}

} // namespace vantrel::project_file
