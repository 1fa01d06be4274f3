/*
 * Turns collected messages into a capped list of rows and answers questions about them. The rows
 * are built once in the constructor; picking and gathering items read those rows, while the copy
 * text goes back to the full message list.
 */
#include "app/ui/dialogs/messages_dialog.h"

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

// messages_ refers to the caller's vector, which must outlive this model because CopyText reads it
// again.
MessagesDialogModel::MessagesDialogModel(const std::vector<MessageEntry>& messages) : messages_(messages) {
  const std::size_t shown = std::min(messages.size(), kMessagesShownLimit);
  rows_.reserve(shown + 1);
  for (std::size_t i = 0; i < shown; ++i) rows_.push_back({messages[i].text, messages[i].item});
  // 30,000 messages give 30,001 rows, while 29,999 give 29,999.
  limitReached_ = shown == kMessagesShownLimit;
  if (limitReached_) rows_.push_back({platform::GetResourceString(platform::kIdsErrorReportLimit), -1});
}

std::string MessagesDialogModel::CopyText() const {
  std::string text;
  for (const MessageEntry& message : messages_) text += message.text + "\r\n";
  return text;
}

int MessagesDialogModel::Pick(int row) {
  picked_ = row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)].item : -1;
  return picked_;
}

std::set<int> MessagesDialogModel::ItemsOfRows(const std::vector<int>& rows) const {
  std::set<int> items;
  for (const int row : rows) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) continue;
    if (const int item = rows_[static_cast<std::size_t>(row)].item; item >= 0) items.insert(item);
  }
  return items;
}

const std::string& MessagesDialogModel::LongestText() const {
  // Being static, this string lets the returned reference stay valid when there are no rows.
  static const std::string none;
  const MessageRow* longest = nullptr;
  for (const MessageRow& row : rows_) {
    // Length is counted in chars, not display width; the first of equally long rows wins.
    if (!longest || row.text.size() > longest->text.size()) longest = &row;
  }
  return longest ? longest->text : none;
}

} // namespace vantrel::ui
