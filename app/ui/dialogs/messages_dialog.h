// The messages a command collected, as the messages window lists them: at most 30,000
// entries, then the line that says the limit was reached; the copy text holds every message;
// picking an entry gives the item it concerns; the items of selected entries go to the hot
// list once each, in ascending order.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/document/document/state/message_list.h"

namespace vantrel::ui {

inline constexpr std::size_t kMessagesShownLimit = 30'000;

struct MessageRow {
  std::string text;
  int item = -1; // -1: the row concerns no item (the limit line too)
};

class MessagesDialogModel {
 public:
  explicit MessagesDialogModel(const std::vector<MessageEntry>& messages);

  const std::vector<MessageRow>& Rows() const { return rows_; }
  // True when the limit line follows the listed messages (also at exactly 30,000).
  bool LimitReached() const { return limitReached_; }
  // Every message, each followed by CR LF, the ones past the limit included.
  std::string CopyText() const;
  // The item of the row, -1 for a row without one or an index outside the list; it becomes
  // the picked item.
  int Pick(int row);
  int PickedItem() const { return picked_; }
  // The distinct items of the rows, in ascending order (rows without an item left out).
  std::set<int> ItemsOfRows(const std::vector<int>& rows) const;
  // The text of the longest row (the view measures it for the horizontal extent).
  const std::string& LongestText() const;

 private:
  const std::vector<MessageEntry>& messages_;
  std::vector<MessageRow> rows_;
  bool limitReached_ = false;
  int picked_ = -1;
};

} // namespace vantrel::ui
