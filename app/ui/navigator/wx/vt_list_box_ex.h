// The hot list's owner-drawn list box: each row is drawn with its text and shows the
// entry's tooltip text on hover; the Delete key, a right click and a left-button release
// are told to the main window, and the list takes drops of navigator entries from this
// program's own navigator only (every other format shows the no-drop cursor).
#pragma once

#include <wx/dataobj.h>
#include <wx/vlbox.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/navigator/hot_list.h"

namespace vantrel::ui {

// The drag format of navigator entries, registered by name on both sides.
inline constexpr const char* kNavigatorDragFormat = "VT_NAVIGATOR_CLIPBOARD_FORMAT";
wxDataFormat NavigatorDragFormat();

// A navigator entry as drag data.
class NavigatorDragData : public wxCustomDataObject {
 public:
  explicit NavigatorDragData(NavigatorHandle entry = 0);
};

class CVTListBoxEx : public wxVListBox {
 public:
  // `send` passes a message with its wParam to the main window.
  using Send = std::function<void(int message, long wParam)>;
  CVTListBoxEx(wxWindow* parent, int id, Send send);

  // The entries, replacing those shown; the selection moves to the first entry holding the
  // item that was selected, or none.
  void ShowEntries(std::vector<HotListEntry> entries);
  void DeleteEntry(int index);
  void ResetEntries();
  int Count() const { return static_cast<int>(entries_.size()); }
  const HotListEntry& Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  // The entry's item; -1 beyond the entries.
  int ItemData(int index) const;
  // The entry holding the item becomes selected (the current one when it holds it); -1 and
  // no selection when no entry holds it.
  int SelectEntryByData(int item);
  std::vector<int> GetAllItemData() const;
  // The entry under the point (client coordinates); -1 for none.
  int EntryAt(const wxPoint& point) const;
  // The tooltip text the list shows for the point.
  std::string TipAt(const wxPoint& point) const;

  // A drop: only the navigator format is taken, and only a payload of this process is sent
  // on as message 32801. False when refused.
  static bool AcceptsFormat(const wxDataFormat& format);
  bool DropPayload(const std::vector<std::uint8_t>& bytes);

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  void OnKey(wxKeyEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);

  Send send_;
  std::vector<HotListEntry> entries_;
  int rowHeight_ = 18;
};

} // namespace vantrel::ui
