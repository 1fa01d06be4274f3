// The shape of a project's item tree, for checks of a rebuilt tree: the groups and end items
// at each depth, and the item names in tree order.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"

namespace vantrel::testing {

// Per depth from the top: the active groups and the end items there.
struct LevelCount {
  int groups = 0;
  int endItems = 0;
  bool operator==(const LevelCount&) const = default;
};

inline std::vector<LevelCount> CountsPerLevel(CScriptDoc& doc) {
  std::vector<LevelCount> levels;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem& item = *doc.GetItem(i);
    if (!item.bDefined || (item.line.nKind != kLineGroup && item.line.nKind != kLineItem)) continue;
    const auto depth = static_cast<std::size_t>(doc.MainHierarchy().GetDepth(i));
    if (levels.size() <= depth) levels.resize(depth + 1);
    ++(item.line.nKind == kLineGroup ? levels[depth].groups : levels[depth].endItems);
  }
  return levels;
}

inline void PrintTo(const LevelCount& count, std::ostream* out) {
  *out << "{" << count.groups << " groups, " << count.endItems << " end items}";
}

// Every main item's name, in tree order ("_END" lines give "").
inline std::vector<std::string> ItemNames(const CScriptDoc& doc) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(doc.GetMainItemCount()));
  for (int i = 0; i < doc.GetMainItemCount(); ++i) names.push_back(doc.GetItem(i)->line.szName);
  return names;
}

} // namespace vantrel::testing
