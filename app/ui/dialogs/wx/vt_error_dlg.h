// CVTErrorDlg: the messages a command collected ("Errors in Data"). The list shows at most
// 30,000 messages and then the limit line; it is a virtual list, so 40,000 long messages
// open at once and scroll smoothly. Clicking a message that belongs to an item picks that
// item (a double click also closes the dialog); the copy button puts every message on the
// clipboard, one per line; Shift and a right click over the list offers adding the items of
// the selected messages to the hot list.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/ui/dialogs/messages_dialog.h"

class wxListCtrl;
class wxListEvent;

namespace vantrel::ui {

inline constexpr int kMessagesDialogId = 149;
inline constexpr int kIdMessageList = 1514;
inline constexpr int kIdCopyMessages = 1363;
inline constexpr int kCmdAddToHotList = 3347;
// The list's context menu (with Shift held): its texts by this menu id.
inline constexpr int kMessagesMenuId = 63;

class CVTErrorDlg final : public wxDialog {
 public:
  // `addToHotList` takes the items of the selected messages in ascending order; empty: the
  // menu is not offered. `showItem` hears the item of each message picked that has one, so
  // the navigator can show it while the dialog stays open.
  CVTErrorDlg(wxWindow* parent, const std::vector<MessageEntry>& messages,
              std::function<void(const std::set<int>&)> addToHotList = {},
              std::function<void(int item)> showItem = {});
  ~CVTErrorDlg() override;

  // The item of the last message clicked, -1 until then.
  int PickedItem() const { return model_.PickedItem(); }
  const MessagesDialogModel& Model() const { return model_; }
  wxListCtrl& List() const { return *list_; }
  // The copy button's work; false when the clipboard did not take the text.
  bool CopyMessages();
  // The rows selected in the list, in ascending order.
  std::vector<int> SelectedRows() const;
  // The hot-list command over the selected rows.
  void AddSelectedToHotList();

 private:
  class MessageListView;
  void OnSelected(wxListEvent& event);
  void OnActivated(wxListEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);

  MessagesDialogModel model_;
  std::function<void(const std::set<int>&)> addToHotList_;
  std::function<void(int item)> showItem_;
  wxListCtrl* list_ = nullptr;
};

} // namespace vantrel::ui
