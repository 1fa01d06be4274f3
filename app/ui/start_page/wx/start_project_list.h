// The list 2941 of the start page: each project as its file name over its folder, the
// separator before the project folder's files as a line, and the entry's description as the
// tooltip of the entry under the mouse.
#pragma once

#include <wx/vlbox.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/start_page/start_page.h"

namespace vantrel::ui {

class StartProjectList : public wxVListBox {
 public:
  explicit StartProjectList(wxWindow* parent);

  void ShowEntries(const std::vector<StartListEntry>& entries);
  const std::vector<StartListEntry>& Entries() const { return entries_; }
  // The entries one a line for a dump: the file name and the folder separated by a tab, the
  // separator as "-".
  std::string DumpText() const;
  // The entry under the point of the list's client area; -1 for none.
  int EntryAt(const wxPoint& point) const;

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  void OnMotion(wxMouseEvent& event);

  std::vector<StartListEntry> entries_;
  int tipEntry_ = -1;
};

} // namespace vantrel::ui
