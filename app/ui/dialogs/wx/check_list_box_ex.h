// CCheckListBoxEx: a check list box that shows each entry's own tooltip while the mouse rests
// on it. It keeps the entry under the mouse (the hot entry, -1 when none) and fills from and
// reads back into the toolkit-free check-list entries of the dialogs' logic.
#pragma once

#include <wx/checklst.h>

#include <map>
#include <string>
#include <vector>

#include "app/ui/dialogs/list_fill.h"

namespace vantrel::ui {

class CCheckListBoxEx final : public wxCheckListBox {
 public:
  CCheckListBoxEx(wxWindow* parent, int id, const wxSize& size);

  // Shows the entries with their checks; `tips` gives the tooltip of each entry by index.
  void SetEntries(const std::vector<CheckListEntry>& entries, std::map<int, std::string> tips);
  // The entries as shown, with the user's checks.
  std::vector<CheckListEntry> Entries() const;
  int HotItem() const { return hot_; }
  // The tooltip of the entry; empty when it has none.
  std::string TipOf(int index) const;
  // The mouse is over the entry (-1: over none): the tooltip follows.
  void SetHotItem(int index);

 private:
  std::map<int, std::string> tips_;
  std::vector<int> data_;
  int hot_ = -1;
};

} // namespace vantrel::ui
