// Taking paths apart and turning paths relative to a project file into absolute ones and
// back. Project files keep their data sources' paths relative to the project file.
//
// Paths are handled as text: both "\" and "/" separate components (paths read from
// project files written on Windows keep their backslashes and drive letters), and the
// paths these helpers build use "/". A path is absolute when it starts with a separator
// (a Linux root, or a Windows root or server share) or with a drive ("C:\" or "C:/").
//
// MakeAbsolutePath does not resolve "." and ".." beyond the base folder's depth and follows
// no links: never use its result to decide whether a path lies inside a folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::app {

bool IsPathSeparator(char c);

// The path up to and including its last separator; empty when it has none.
std::string GetPathDirectory(std::string_view path);
// The part after the last separator (the whole path when it has none; empty when the path
// ends with a separator).
std::string GetPathFileName(std::string_view path);
// The file name up to, not including, its last dot (the whole name when it has no dot).
std::string GetPathBaseName(std::string_view path);
// The part of the file name after its last dot; empty when the name has no dot.
std::string GetPathExtension(std::string_view path);

// The non-empty runs between separators, in order.
std::vector<std::string> SplitPathComponents(std::string_view path);

// The path resolved against the folder of `baseFile` (usually the project file). An
// absolute path comes back unchanged; a path with a drive-relative colon as a copy. Empty
// when the path climbs above the base folder's drive, server share or root.
std::string MakeAbsolutePath(std::string_view path, std::string_view baseFile);

// The path expressed relative to the folder of `baseFile`. Paths that are already relative,
// and paths on another drive, server or root, come back unchanged. A folder equal to the
// base folder gives "./". Components compare ignoring case, except in Linux paths (rooted
// at a single "/"), whose names are case-sensitive.
std::string MakeRelativePath(std::string_view path, std::string_view baseFile);

// Appends the separator "/" unless the text already ends with a separator; an empty text
// becomes "/".
std::string& EnsureTrailingBackslash(std::string& text);

} // namespace vantrel::app
