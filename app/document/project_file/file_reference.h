// File references in the project definition file: a referenced file (snapshot, project
// database, listed project, data source) is kept as three attributes, always in this order:
// RelativePath (the path relative to the folder of a base path, so that a project folder can
// be moved or copied as a whole), TimeStamp (the file's last-write time as UTC seconds since
// 1970) and TimeStampLong (the same time as local date-time text; informative, never read).
//
// Time stamps are written and compared in UTC, so a file does not look changed after a
// change of time zone or daylight saving.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace vantrel::project_file {

// The file's last-write time in UTC seconds since 1970; nullopt when it cannot be read.
std::optional<std::int64_t> FileWriteTimeUtc(const std::filesystem::path& path);

// The UTC time as a local date-time text in the form of the user-interface language
// (CLocaleInfo::FormatDateForLanguage).
std::string FormatTimeStampLong(std::int64_t utcSeconds);

// Adds RelativePath (`filePath` relative to the folder of `basePath`), TimeStamp and
// TimeStampLong to the element.
void WritePathReference(pugi::xml_node element, std::string_view basePath, std::string_view filePath,
                        std::int64_t utcSeconds);

// The path with its file name's base replaced: same folder and extension. A reference whose
// file is missing is tried under the project's base name, so files renamed together with
// the definition file are still found.
std::string WithFileBaseName(std::string_view path, std::string_view baseName);

} // namespace vantrel::project_file
