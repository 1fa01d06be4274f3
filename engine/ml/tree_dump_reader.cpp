/*
 * Turns each JSON tree text into a table of nodes keyed by node id and totals the split statistics
 * per column. The constructor does all the work: each text is parsed under a nesting limit, its
 * nested nodes are flattened recursively, and the finished table is appended to the caller's
 * space. Totals are added to what the feature map already holds, so reading twice into one space
 * counts the splits twice.
 */
#include "engine/ml/tree_dump_reader.h"

#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace vantrel {

namespace {

using Json = nlohmann::json;

int IntMember(const Json& node, const char* name, int fallback) {
  const auto it = node.find(name);
  // A member of another JSON type counts as absent, so the conversion below cannot throw a type
  // error.
  if (it == node.end() || !it->is_number()) return fallback;
  return it->get<int>();
}

float FloatMember(const Json& node, const char* name, float fallback) {
  const auto it = node.find(name);
  if (it == node.end() || !it->is_number()) return fallback;
  return it->get<float>();
}

// "f12" -> 12; any other letter counts as column 0; a bad number gives -1.
int SplitColumn(const Json& split) {
  if (!split.is_string()) return 0;
  const std::string& name = split.get_ref<const std::string&>();
  if (name.empty() || name[0] != 'f') return 0;
  const char* digits = name.c_str() + 1;
  char* end = nullptr;
  // strtol leaves errno alone on success, so a stale ERANGE would reject a good name. Trailing
  // text is ignored: "f12x" gives 12, while "f" alone gives -1.
  errno = 0;
  const long value = std::strtol(digits, &end, 10);
  if (end == digits || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return -1;
  return static_cast<int>(value);
}

MLTREENODE ParseTreeNode(const Json& node) {
  MLTREENODE out{0, 0, 0, 0, 0, 0, 0, 0};
  const auto split = node.find("split");
  if (split == node.end()) {
    if (node.contains("leaf")) {
      // The -1 in iSplit keeps leaves out of the split totals in ReadTrees.
      out.iSplit = out.iYes = out.iNo = out.iMissing = -1;
      out.fValue = FloatMember(node, "leaf", 0);
      out.fCover = FloatMember(node, "cover", 0);
    }
    return out;
  }
  out.iSplit = SplitColumn(*split);
  out.fSplitCondition = FloatMember(node, "split_condition", 0);
  out.iYes = IntMember(node, "yes", -1);
  out.iNo = IntMember(node, "no", -1);
  out.iMissing = IntMember(node, "missing", -1);
  out.fGain = FloatMember(node, "gain", 0);
  out.fCover = FloatMember(node, "cover", 0);
  out.fValue = out.fGain;
  return out;
}

void CollectTreeNodes(const Json& node, MLTREE& tree) {
  if (!node.is_object()) return;
  // Children are stored after their parent, and a repeated id overwrites the earlier node.
  tree[IntMember(node, "nodeid", -1)] = ParseTreeNode(node);
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  for (const Json& child : *children) CollectTreeNodes(child, tree);
}

// Parses without exceptions; a text nesting deeper than the limit counts as invalid.
Json ParseLimited(const char* text) {
  bool tooDeep = false;
  // Returning false merely drops the value being parsed, so the flag is what lets the whole text
  // be rejected afterwards.
  const Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth > TreeDumpReader::kNestingLimit) tooDeep = true;
    return !tooDeep;
  };
  Json parsed = Json::parse(text, limit, false);
  if (tooDeep) return Json(Json::value_t::discarded);
  return parsed;
}

} // namespace

TreeDumpReader::TreeDumpReader(const char* const* texts, int count, std::uint64_t capacityHint,
                               MACHLEARNSPACE* space)
    : capacityHint_(capacityHint) {
  ReadTrees(texts, count, space);
}

void TreeDumpReader::ReadTrees(const char* const* texts, int count, MACHLEARNSPACE* space) {
  for (int i = 0; i < count; ++i) {
    if (texts[i] == nullptr) continue;
    const Json root = ParseLimited(texts[i]);
    // A skipped text leaves no gap, so later trees move down in vecTrees.
    if (root.is_discarded() || !root.is_object()) continue;
    MLTREE tree;
    CollectTreeNodes(root, tree);
    for (const auto& [id, node] : tree) {
      if (node.iSplit < 0) continue;
      MLFEATURE& feature = space->mapFeatures[node.iSplit];
      feature.nSplits += 1;
      // Cover is truncated node by node: 2.7 and 2.7 add 4, not 5.
      feature.nCover += static_cast<int>(node.fCover);
      feature.fGain += node.fGain;
    }
    // The move empties the tree, so it has to follow the totals.
    space->vecTrees.push_back(std::move(tree));
  }
}

} // namespace vantrel
