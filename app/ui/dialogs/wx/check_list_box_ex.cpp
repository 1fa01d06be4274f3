/*
 * Extends a check list with a tooltip per entry and a data number per entry. Mouse movement sets
 * the hot index, and a change of that index swaps the control's single tooltip. SetEntries
 * replaces entries, data and tips together, since they are matched by index.
 */
#include "app/ui/dialogs/wx/check_list_box_ex.h"

#include <wx/tooltip.h>

#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

CCheckListBoxEx::CCheckListBoxEx(wxWindow* parent, int id, const wxSize& size)
    : wxCheckListBox(parent, wxID_ANY, wxDefaultPosition, size) {
  SetName(ControlName(id));
  Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    // HitTest gives -1 off the entries, the same value that means no hot entry.
    SetHotItem(HitTest(event.GetPosition()));
    event.Skip();
  });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    SetHotItem(-1);
    event.Skip();
  });
}

void CCheckListBoxEx::SetEntries(const std::vector<CheckListEntry>& entries,
                                 std::map<int, std::string> tips) {
  Freeze();
  Clear();
  data_.clear();
  for (const CheckListEntry& entry : entries) {
    const int at = Append(wxString::FromUTF8(entry.text));
    Check(static_cast<unsigned>(at), entry.checked);
    data_.push_back(entry.data);
  }
  Thaw();
  tips_ = std::move(tips);
  // Without this reset, a mouse still over the same index would hit the early return in SetHotItem
  // and never get the new tip.
  hot_ = -1;
  UnsetToolTip();
}

std::vector<CheckListEntry> CCheckListBoxEx::Entries() const {
  std::vector<CheckListEntry> entries;
  for (unsigned i = 0; i < GetCount(); ++i)
    entries.push_back({GetString(i).utf8_string(), IsChecked(i), i < data_.size() ? data_[i] : 0});
  return entries;
}

std::string CCheckListBoxEx::TipOf(int index) const {
  const auto tip = tips_.find(index);
  return tip == tips_.end() ? std::string() : tip->second;
}

void CCheckListBoxEx::SetHotItem(int index) {
  if (index == hot_) return;
  hot_ = index;
  const std::string tip = TipOf(index);
  if (tip.empty())
    UnsetToolTip();
  else
    SetToolTip(wxString::FromUTF8(tip));
}

} // namespace vantrel::ui
