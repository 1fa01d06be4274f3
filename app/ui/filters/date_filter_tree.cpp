/*
 * Builds a tree of date-times in one flat vector, where nodes refer to each other by index, and
 * keeps its checks and expansion. Fill replaces all nodes, so indices held from before it are
 * void, while keys and display texts can be carried over to the new tree. Clicks and CheckLeavesIn
 * change the checks and then bring the root into line with the leaves; TickedLeaves reads the
 * result.
 */
#include "app/ui/filters/date_filter_tree.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include "app/core/utilities/date_helpers.h"

namespace vantrel::ui {
namespace {

std::string TwoDigits(int value, const char* format) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), format, value);
  return text.data();
}

// The locale's text of the date-time's fields by the strftime format.
std::string LocaleText(const platform::DateTimeFields& fields, const char* format) {
  std::tm time{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  time.tm_year = fields.year - 1900;
  time.tm_mon = fields.month - 1;
  time.tm_mday = fields.day;
  time.tm_hour = fields.hour;
  time.tm_min = fields.minute;
  time.tm_sec = fields.second;
  std::array<char, 64> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), format, &time);
  return std::string(text.data(), length);
}

} // namespace

std::vector<std::string> DateTreeLevelTexts(const platform::OleDate& date) {
  const std::optional<platform::DateTimeFields> fields = date.IsValid() ? date.Fields() : std::nullopt;
  if (!fields) {
    const std::string word =
        date.GetStatus() == platform::OleDate::Status::Null ? "" : app::FormatDateTimeLocale(date);
    // A date without fields still yields five texts, with "-1" as year and day and "-1:00" as
    // hour, so its leaf sits at the same depth as the others.
    return {std::to_string(-1), word, TwoDigits(-1, "%02d"), TwoDigits(-1, "%02d:00"), word};
  }
  return {std::to_string(fields->year), LocaleText(*fields, "%B"), TwoDigits(fields->day, "%02d"),
          TwoDigits(fields->hour, "%02d:00"), LocaleText(*fields, "%X")};
}

void DateFilterTree::Fill(const std::set<double>& dateTimes, const std::string& caption) {
  nodes_.clear();
  DateTreeNode root;
  root.text = "(" + caption + ")";
  root.expanded = true;
  nodes_.push_back(root);
  for (const double value : dateTimes) {
    const platform::OleDate date(value);
    const std::vector<std::string> texts = DateTreeLevelTexts(date);
    int parent = 0;
    // Each level's node is the parent of the next; after the fifth text, parent is the index of
    // the new leaf.
    for (std::size_t level = 0; level < texts.size(); ++level)
      parent = FindOrAdd(parent, texts[level], level + 1 == texts.size());
    nodes_[static_cast<std::size_t>(parent)].display = app::FormatDateTimeLocale(date);
  }
}

// Inner nodes with equal text under one parent are shared, but a leaf is always added, so two
// date-times that read the same to the second keep a leaf each.
int DateFilterTree::FindOrAdd(int parent, const std::string& text, bool leaf) {
  if (!leaf) {
    for (const int child : nodes_[static_cast<std::size_t>(parent)].children)
      if (nodes_[static_cast<std::size_t>(child)].text == text) return child;
  }
  DateTreeNode node;
  node.text = text;
  // Refers into nodes_, so the key is built before push_back, which may move the nodes. Under
  // "2024", "March" gets the key "2024|March".
  const std::string& above = nodes_[static_cast<std::size_t>(parent)].key;
  node.key = above.empty() ? text : above + "|" + text;
  node.leaf = leaf;
  node.parent = parent;
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(std::move(node));
  nodes_[static_cast<std::size_t>(parent)].children.push_back(index);
  return index;
}

void DateFilterTree::SetExpanded(int node, bool expanded) {
  if (node >= 0 && node < static_cast<int>(nodes_.size()))
    nodes_[static_cast<std::size_t>(node)].expanded = expanded;
}

void DateFilterTree::SetSubtreeCheck(int node, bool checked) {
  DateTreeNode& at = nodes_[static_cast<std::size_t>(node)];
  at.checked = checked;
  for (const int child : at.children) SetSubtreeCheck(child, checked);
}

// Between the root and the clicked node nothing is updated: unticking one leaf leaves its hour,
// day, month and year ticked, and a following click on that hour unticks its whole subtree.
void DateFilterTree::Click(int node) {
  if (node < 0 || node >= static_cast<int>(nodes_.size())) return;
  DateTreeNode& at = nodes_[static_cast<std::size_t>(node)];
  if (at.children.empty()) {
    at.checked = !at.checked;
  } else {
    SetSubtreeCheck(node, !at.checked);
  }
  if (node != 0) UpdateRoot();
}

void DateFilterTree::ClearAll() {
  if (!nodes_.empty()) SetSubtreeCheck(0, false);
}

// Only adds ticks, so ClearAll has to come first if the set is to be the whole selection. Fill
// must have run, since UpdateRoot needs a root.
void DateFilterTree::CheckLeavesIn(const std::set<std::string>& texts) {
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    if (!nodes_[i].leaf || !texts.contains(nodes_[i].display)) continue;
    nodes_[i].checked = true;
    for (int up = nodes_[i].parent; up > 0; up = nodes_[static_cast<std::size_t>(up)].parent) {
      nodes_[static_cast<std::size_t>(up)].checked = true;
      nodes_[static_cast<std::size_t>(up)].expanded = true;
    }
  }
  UpdateRoot();
}

void DateFilterTree::UpdateRoot() {
  bool all = true;
  for (std::size_t i = 1; i < nodes_.size(); ++i) all = all && (!nodes_[i].leaf || nodes_[i].checked);
  // Without the count, a tree with no leaves would show its root as ticked.
  nodes_.front().checked = all && LeafCount() > 0;
}

// Leaves with the same display text merge into one entry, so the set can be smaller than the
// number of ticked leaves.
std::set<std::string> DateFilterTree::TickedLeaves() const {
  std::set<std::string> ticked;
  for (const DateTreeNode& node : nodes_)
    if (node.leaf && node.checked) ticked.insert(node.display);
  return ticked;
}

std::size_t DateFilterTree::LeafCount() const {
  return static_cast<std::size_t>(
      std::count_if(nodes_.begin(), nodes_.end(), [](const DateTreeNode& node) { return node.leaf; }));
}

std::set<std::string> DateFilterTree::ExpandedKeys() const {
  std::set<std::string> keys;
  for (std::size_t i = 1; i < nodes_.size(); ++i)
    if (!nodes_[i].leaf && nodes_[i].expanded) keys.insert(nodes_[i].key);
  return keys;
}

// Keys that match no node are ignored, so keys taken before a refill can be applied after it.
void DateFilterTree::RestoreExpanded(const std::set<std::string>& keys) {
  for (std::size_t i = 1; i < nodes_.size(); ++i)
    if (!nodes_[i].leaf) nodes_[i].expanded = keys.contains(nodes_[i].key);
}

} // namespace vantrel::ui
