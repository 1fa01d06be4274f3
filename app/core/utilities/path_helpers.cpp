#include "app/core/utilities/path_helpers.h"

#include <algorithm>

#include "platform/text/text_case.h"

namespace vantrel::app {
namespace {

size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

bool StartsWithTwoSeparators(std::string_view path) {
  return path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1]);
}

// A path rooted at a single separator: a Linux root (or a Windows drive root without
// its drive).
bool IsRooted(std::string_view path) {
  return !path.empty() && IsPathSeparator(path[0]) && !StartsWithTwoSeparators(path);
}

enum class RootKind { Share, Root, Other };

RootKind RootKindOf(std::string_view path) {
  if (StartsWithTwoSeparators(path)) return RootKind::Share;
  if (IsRooted(path)) return RootKind::Root;
  return RootKind::Other;
}

// The components of the path without its file name and a leading "." component.
std::vector<std::string> FolderComponents(std::string_view path, bool dropFileName) {
  std::vector<std::string> parts = SplitPathComponents(path);
  if (!parts.empty() && parts.front() == ".") parts.erase(parts.begin());
  if (dropFileName && !parts.empty()) parts.pop_back();
  return parts;
}

void AppendComponents(std::string& out, const std::vector<std::string>& parts, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    out += parts[i];
    out += '/';
  }
}

bool SameComponent(const std::string& a, const std::string& b, bool caseSensitive) {
  if (a.size() != b.size()) return false;
  return caseSensitive ? a == b : platform::EqualsNoCase(a, b);
}

} // namespace

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::string GetPathDirectory(std::string_view path) {
  const size_t last = LastSeparator(path);
  if (last == std::string_view::npos) return {};
  return std::string(path.substr(0, last + 1));
}

std::string GetPathFileName(std::string_view path) {
  const size_t last = LastSeparator(path);
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string GetPathBaseName(std::string_view path) {
  std::string name = GetPathFileName(path);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

std::string GetPathExtension(std::string_view path) {
  const std::string name = GetPathFileName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::vector<std::string> SplitPathComponents(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsPathSeparator(path[end])) ++end;
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string MakeAbsolutePath(std::string_view path, std::string_view baseFile) {
  const bool hasDrive = path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2]);
  if ((!path.empty() && IsPathSeparator(path[0])) || hasDrive) return std::string(path);
  if (path.find(':') != std::string_view::npos) return std::string(path);

  const std::string fileName = GetPathFileName(path);
  const RootKind baseKind = RootKindOf(baseFile);
  const std::vector<std::string> pathParts = FolderComponents(path, !fileName.empty());
  const std::vector<std::string> baseParts = FolderComponents(GetPathDirectory(baseFile), false);
  // A Linux root has no component of its own, so a base file directly under it still
  // gives a folder to resolve against.
  if (SplitPathComponents(path).empty() || (baseParts.empty() && baseKind != RootKind::Root)) return {};

  const size_t up = static_cast<size_t>(
      std::find_if(pathParts.begin(), pathParts.end(), [](const std::string& part) { return part != ".."; }) -
      pathParts.begin());
  std::string out;
  bool fits = false;
  switch (baseKind) {
    case RootKind::Share: // server and share stay
      fits = up + 1 < baseParts.size();
      out = "//";
      break;
    case RootKind::Root:
      fits = up <= baseParts.size();
      out = "/";
      break;
    case RootKind::Other: // the drive stays
      fits = up < baseParts.size();
      break;
  }
  if (!fits) return {};
  AppendComponents(out, baseParts, 0, baseParts.size() - up);
  AppendComponents(out, pathParts, up, pathParts.size());
  return out + fileName;
}

std::string MakeRelativePath(std::string_view path, std::string_view baseFile) {
  const bool absolute =
      path.find(':') != std::string_view::npos || (!path.empty() && IsPathSeparator(path[0])) ||
      (path.size() > 1 &&
       (path.find("\\\\") != std::string_view::npos || path.find("//") != std::string_view::npos));
  if (!absolute) return std::string(path);

  const std::string fileName = GetPathFileName(path);
  const std::vector<std::string> pathParts = FolderComponents(path, !fileName.empty());
  const std::vector<std::string> baseParts = FolderComponents(GetPathDirectory(baseFile), false);
  if (SplitPathComponents(path).empty()) return {};
  if (baseParts.empty()) return std::string(path);
  // Paths under different kinds of root (a share, a Linux root, a drive) share nothing.
  if (RootKindOf(path) != RootKindOf(baseFile)) return std::string(path);

  const bool caseSensitive = RootKindOf(path) == RootKind::Root;
  size_t shared = 0;
  while (shared < pathParts.size() && shared < baseParts.size() &&
         SameComponent(pathParts[shared], baseParts[shared], caseSensitive)) {
    ++shared;
  }
  if (shared == 0) return std::string(path);

  std::string out;
  for (size_t i = shared; i < baseParts.size(); ++i) out += "../";
  AppendComponents(out, pathParts, shared, pathParts.size());
  out += fileName;
  return out.empty() ? std::string("./") : out;
}

std::string& EnsureTrailingBackslash(std::string& text) {
  if (text.empty() || !IsPathSeparator(text.back())) text += '/';
  return text;
}

} // namespace vantrel::app
