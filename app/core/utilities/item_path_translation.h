// An item path moved from one hierarchy to another. A hierarchy is written as its levels'
// input columns, 1-based, joined by "-" ("2-1-3": level 1 is input column 2, ...); a path
// holds one key per level, top first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::app {

// The columns of a hierarchy text; empty when the text is empty or not a list of numbers.
std::vector<int> ParseHierarchyText(std::string_view text);

// The path of the same keys under the `to` hierarchy: each of its levels takes the key the
// `from` path holds for that level's column. The path ends at the first level whose column
// the `from` path has no key for (a blank or "NULL" key counts as none, and so does every
// level below it), so a group that
// the other hierarchy cannot express gives a shorter path, never a wrong one. An empty or
// unreadable text on either side leaves the path as it is.
std::vector<std::string> TranslateItemPath(const std::vector<std::string>& path, std::string_view from,
                                           std::string_view to);

// The path in a project's level order from a path in natural attribute order: element i is
// the path's element at map[i]; map entries outside the path are passed over, so the result
// can be shorter. An empty map leaves the path as it is.
std::vector<std::string> ReorderItemPath(const std::vector<std::string>& path, const std::vector<int>& map);
// The inverse: element i of a path in the project's level order goes to position map[i],
// giving the path in natural attribute order; elements whose position is outside the path
// are passed over. An empty map leaves the path as it is.
std::vector<std::string> RestoreItemPathOrder(const std::vector<std::string>& path,
                                              const std::vector<int>& map);

} // namespace vantrel::app
