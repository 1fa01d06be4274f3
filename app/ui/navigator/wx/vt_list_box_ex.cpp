/*
 * Draws the hot list's rows from entries_ and turns keys, clicks and drops into messages passed to
 * send_. The base list box knows only a number of rows, so each change to entries_ is followed by
 * SetItemCount and Refresh. A drop goes from the drop target's OnData to DropPayload, which
 * decodes the handle and sends it on; the list adds no row itself.
 */
#include "app/ui/navigator/wx/vt_list_box_ex.h"

#include <wx/dc.h>
#include <wx/dnd.h>
#include <wx/settings.h>

#include <algorithm>
#include <string>

namespace vantrel::ui {
namespace {

// Takes what is dragged over the list only in the navigator's format.
class HotListDropTarget : public wxDropTarget {
 public:
  // The empty NavigatorDragData is the object wx fills with the dropped bytes; the drop target
  // owns it.
  explicit HotListDropTarget(CVTListBoxEx& list) : wxDropTarget(new NavigatorDragData), list_(list) {}

  wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override { return OnDragOver(x, y, def); }
  wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult) override {
    // Copy is the one effect offered, whatever wx suggests, in line with the copy-only drag the
    // navigator starts.
    return CVTListBoxEx::AcceptsFormat(GetMatchingPair()) ? wxDragCopy : wxDragNone;
  }
  wxDragResult OnData(wxCoord, wxCoord, wxDragResult def) override {
    // GetData has to succeed before the data object holds the dropped bytes. The cast below holds
    // because the constructor passed a NavigatorDragData, which is a wxCustomDataObject.
    if (!CVTListBoxEx::AcceptsFormat(GetMatchingPair()) || !GetData()) return wxDragNone;
    const auto* data = static_cast<const wxCustomDataObject*>(GetDataObject());
    const auto* begin = static_cast<const std::uint8_t*>(data->GetData());
    const std::vector<std::uint8_t> bytes(begin, begin + data->GetSize());
    return list_.DropPayload(bytes) ? def : wxDragNone;
  }

 private:
  // The list owns its drop target, so the reference stays valid as long as the target lives.
  CVTListBoxEx& list_;
};

} // namespace

wxDataFormat NavigatorDragFormat() { return wxDataFormat(kNavigatorDragFormat); }

NavigatorDragData::NavigatorDragData(NavigatorHandle entry) : wxCustomDataObject(NavigatorDragFormat()) {
  // Entry 0 leaves the object without data, as the receiving side needs it. Otherwise SetData
  // makes its own copy, so the local bytes may go.
  if (entry == 0) return;
  const std::vector<std::uint8_t> bytes = EncodeNavigatorDragPayload(entry);
  SetData(bytes.size(), bytes.data());
}

CVTListBoxEx::CVTListBoxEx(wxWindow* parent, int id, Send send)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, std::to_string(id)),
      send_(std::move(send)) {
  // Four pixels more than the text, but at least 18: a character height of 15 gives 19, one of 12
  // gives 18.
  rowHeight_ = std::max(GetCharHeight() + 4, 18);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  SetDropTarget(new HotListDropTarget(*this));
  Bind(wxEVT_KEY_DOWN, &CVTListBoxEx::OnKey, this);
  Bind(wxEVT_RIGHT_DOWN, &CVTListBoxEx::OnRightDown, this);
  Bind(wxEVT_LEFT_UP, &CVTListBoxEx::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CVTListBoxEx::OnMotion, this);
}

void CVTListBoxEx::ShowEntries(std::vector<HotListEntry> entries) {
  // The item is read before the entries are replaced, since the same row may hold another entry
  // afterwards. If item 7 was selected in row 2 and now stands in row 0, row 0 becomes selected.
  const int selected = ItemData(GetSelection());
  entries_ = std::move(entries);
  SetItemCount(entries_.size());
  if (selected < 0 || SelectEntryByData(selected) < 0) SetSelection(wxNOT_FOUND);
  Refresh();
}

void CVTListBoxEx::DeleteEntry(int index) {
  if (index < 0 || index >= Count()) return;
  entries_.erase(entries_.begin() + index);
  SetItemCount(entries_.size());
  Refresh();
}

void CVTListBoxEx::ResetEntries() {
  entries_.clear();
  SetItemCount(0);
  Refresh();
}

int CVTListBoxEx::ItemData(int index) const { return index >= 0 && index < Count() ? Entry(index).item : -1; }

int CVTListBoxEx::SelectEntryByData(int item) {
  // Keeps the current row when several entries hold the item: with item 5 in rows 0 and 1 and row
  // 1 selected, the result is 1. The search below would give 0.
  if (const int current = GetSelection(); current != wxNOT_FOUND && ItemData(current) == item) return current;
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [item](const HotListEntry& e) { return e.item == item; });
  if (found == entries_.end()) {
    SetSelection(wxNOT_FOUND);
    return -1;
  }
  const int index = static_cast<int>(found - entries_.begin());
  SetSelection(index);
  return index;
}

std::vector<int> CVTListBoxEx::GetAllItemData() const {
  std::vector<int> items;
  for (const HotListEntry& entry : entries_) items.push_back(entry.item);
  return items;
}

int CVTListBoxEx::EntryAt(const wxPoint& point) const {
  // Only the height of the point counts. Below the last row the hit test gives wxNOT_FOUND, and
  // the check against Count keeps the result usable as an index into entries_.
  const int row = VirtualHitTest(point.y);
  return row >= 0 && row < Count() ? row : -1;
}

std::string CVTListBoxEx::TipAt(const wxPoint& point) const {
  const int row = EntryAt(point);
  return row < 0 ? std::string() : Entry(row).tip;
}

bool CVTListBoxEx::AcceptsFormat(const wxDataFormat& format) { return format == NavigatorDragFormat(); }

bool CVTListBoxEx::DropPayload(const std::vector<std::uint8_t>& bytes) {
  const std::optional<NavigatorHandle> entry = DecodeNavigatorDragPayload(bytes);
  // A payload that cannot be decoded is refused and nothing is sent.
  if (!entry) return false;
  if (send_) send_(kMsgHotListDrop, static_cast<long>(*entry));
  return true;
}

void CVTListBoxEx::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  if (n >= entries_.size()) return;
  dc.SetTextForeground(
      wxSystemSettings::GetColour(IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXTEXT));
  dc.SetFont(GetFont());
  // Centres the text: in a row 19 high with text 15 high it starts 2 pixels below the row's top.
  const int top = rect.y + (rect.height - dc.GetCharHeight()) / 2;
  dc.DrawText(wxString::FromUTF8(entries_[n].text), rect.x + 2, top);
}

wxCoord CVTListBoxEx::OnMeasureItem(size_t) const { return rowHeight_; }

void CVTListBoxEx::OnKey(wxKeyEvent& event) {
  // Only an empty list holds the message back. With rows but no selection it carries wxNOT_FOUND,
  // so the receiver has to expect -1.
  if (event.GetKeyCode() == WXK_DELETE && Count() > 0 && send_) send_(kMsgHotListDelete, GetSelection());
  event.Skip(); // the key goes on to the list
}

void CVTListBoxEx::OnRightDown(wxMouseEvent& event) {
  const int entry = EntryAt(event.GetPosition());
  // The row is selected before the message goes out, so the menu finds it as the selection. Beside
  // the rows the selection stays and -1 is sent.
  if (entry >= 0) SetSelection(entry);
  if (send_) send_(kMsgHotListContextMenu, entry);
}

void CVTListBoxEx::OnLeftUp(wxMouseEvent& event) {
  // Sent for a release below the last row as well, and without a row number; the receiver has to
  // ask the list for its selection.
  if (send_) send_(ID_HOT_LIST_PICK, 0);
  event.Skip();
}

void CVTListBoxEx::OnMotion(wxMouseEvent& event) {
  const wxString tip = wxString::FromUTF8(TipAt(event.GetPosition()));
  // The tooltip is touched only when its text changes, not at every mouse move within a row.
  if (tip != GetToolTipText()) {
    if (tip.empty()) {
      UnsetToolTip();
    } else {
      SetToolTip(tip);
    }
  }
  event.Skip();
}

} // namespace vantrel::ui
