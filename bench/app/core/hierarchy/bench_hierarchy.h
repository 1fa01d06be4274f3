#pragma once

// The benchmark hierarchy: five levels of about 100,000 items (10 x 10 x 10 x 10 groups, 9
// end items in each group of the fourth level: 11,110 groups and 90,000 end items) as script
// lines, and the collection built from them.

#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"

namespace vantrel::bench_support {

// `topModifiers` is appended to the lines of the top-level groups (for example " \\TOPDOWN").
inline std::vector<std::string> ScriptLines(const std::string& topModifiers = "") {
  std::vector<std::string> lines;
  const auto group = [&lines](const std::string& name) { lines.push_back("_GROUP=" + name); };
  for (int a = 0; a < 10; ++a) {
    group("R" + std::to_string(a) + topModifiers);
    for (int b = 0; b < 10; ++b) {
      group("C" + std::to_string(b));
      for (int c = 0; c < 10; ++c) {
        group("S" + std::to_string(c));
        for (int d = 0; d < 10; ++d) {
          group("P" + std::to_string(d));
          for (int e = 0; e < 9; ++e) lines.push_back("ITEM" + std::to_string(e) + " \\EXSM");
          lines.emplace_back("_END");
        }
        lines.emplace_back("_END");
      }
      lines.emplace_back("_END");
    }
    lines.emplace_back("_END");
  }
  return lines;
}

inline void BuildHierarchy(CItemHierarchy& hierarchy, const std::vector<std::string>& lines) {
  for (const auto& line : lines) hierarchy.AppendLine(line);
  if (hierarchy.LinkGroupParents() != 0) throw std::runtime_error("unbalanced benchmark script");
  hierarchy.RebuildChildLists();
  hierarchy.RebuildItemPaths(true);
}

} // namespace vantrel::bench_support
