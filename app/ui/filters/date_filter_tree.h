// The date tree of the column filter dialog without a toolkit: a Select All root, then years,
// months, days, hours and, as leaves, the column's date-times, each node with a check. A
// node's key is the path of its texts from the year down, joined by "|"; a leaf's display
// text is its date-time as the user's locale writes it (the texts the filter keeps). A click
// on an inner node's box gives its whole subtree the opposite check, one on a leaf flips it;
// the root is ticked exactly while every leaf is.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/time/ole_date.h"

namespace vantrel::ui {

struct DateTreeNode {
  std::string text;    // what the tree shows
  std::string key;     // the path of texts from the year down; empty for the root
  std::string display; // a leaf's date-time text
  bool leaf = false;
  bool checked = true;
  bool expanded = false;
  int parent = -1;
  std::vector<int> children;
};

class DateFilterTree {
 public:
  // Node 0 is the root, "(" + caption + ")"; every date-time in time order gets its year,
  // month, day and hour nodes (found among their parent's children by text) and a leaf, all
  // ticked. The root is expanded.
  void Fill(const std::set<double>& dateTimes, const std::string& caption);

  const std::vector<DateTreeNode>& Nodes() const { return nodes_; }
  void SetExpanded(int node, bool expanded);

  // The user's click on a node's check box.
  void Click(int node);
  void ClearAll();
  void SetSubtreeCheck(int node, bool checked);
  // Ticks every leaf whose display text is in the set and expands its ancestors; then ticks
  // every ancestor below the root of a ticked leaf, and the root when every leaf is ticked.
  void CheckLeavesIn(const std::set<std::string>& texts);
  std::set<std::string> TickedLeaves() const;
  bool AllTicked() const { return !nodes_.empty() && nodes_.front().checked; }
  std::size_t LeafCount() const;

  // The keys of the expanded inner nodes, and the inner nodes expanded by such keys (the
  // others collapsed; the root stays expanded).
  std::set<std::string> ExpandedKeys() const;
  void RestoreExpanded(const std::set<std::string>& keys);

 private:
  int FindOrAdd(int parent, const std::string& text, bool leaf);
  void UpdateRoot();

  std::vector<DateTreeNode> nodes_;
};

// The texts of a date-time's levels: year, month, day, hour and time of day.
std::vector<std::string> DateTreeLevelTexts(const platform::OleDate& date);

} // namespace vantrel::ui
