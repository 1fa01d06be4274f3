/*
 * Draws the start page's projects in a virtual list box: the base class asks for the height and
 * the painting of a row by index, and both are answered from a copy of the entries. ShowEntries
 * replaces that copy together with the item count, which keeps row indexes valid. Mouse movement
 * uses the same indexes to choose the tooltip.
 */
#include "app/ui/start_page/wx/start_project_list.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace vantrel::ui {
namespace {

constexpr int kSeparatorHeight = 9;
constexpr int kTextMargin = 6;

} // namespace

StartProjectList::StartProjectList(wxWindow* parent)
    : wxVListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME,
                 std::to_string(kIdcStartProjects)) {
  Bind(wxEVT_MOTION, &StartProjectList::OnMotion, this);
}

void StartProjectList::ShowEntries(const std::vector<StartListEntry>& entries) {
  entries_ = entries;
  // The remembered index belongs to the old entries; without the reset, the same row with a new
  // file would keep the wrong tooltip.
  tipEntry_ = -1;
  UnsetToolTip();
  SetItemCount(entries_.size());
  Refresh();
}

std::string StartProjectList::DumpText() const {
  std::string text;
  for (const StartListEntry& entry : entries_) {
    if (!text.empty()) text += "\n";
    text += entry.separator ? std::string("-") : entry.fileName + "\t" + entry.folder;
  }
  return text;
}

int StartProjectList::EntryAt(const wxPoint& point) const {
  // Rows span the list's width, so the vertical position alone decides.
  const int index = VirtualHitTest(point.y);
  return index == wxNOT_FOUND ? -1 : index;
}

wxCoord StartProjectList::OnMeasureItem(size_t n) const {
  if (n < entries_.size() && entries_[n].separator) return kSeparatorHeight;
  // Room for two lines of text and a margin: with 16-pixel characters 2 * 16 + 6 = 38.
  return 2 * GetCharHeight() + kTextMargin;
}

void StartProjectList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  if (n >= entries_.size()) return;
  const StartListEntry& entry = entries_[n];
  if (entry.separator) {
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)));
    dc.DrawLine(rect.GetLeft() + kTextMargin, rect.GetTop() + rect.GetHeight() / 2,
                rect.GetRight() - kTextMargin, rect.GetTop() + rect.GetHeight() / 2);
    return;
  }
  const bool selected = IsSelected(n);
  wxFont name = GetFont();
  name.MakeBold();
  dc.SetFont(name);
  dc.SetTextForeground(
      wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXTEXT));
  // Half the margin goes above and half below, so a 38-pixel row leaves 32, exactly two 16-pixel
  // lines: the name at the top, the folder at the bottom.
  const wxRect text = rect.Deflate(kTextMargin, kTextMargin / 2);
  dc.DrawLabel(wxString::FromUTF8(entry.fileName), text, wxALIGN_LEFT | wxALIGN_TOP);
  dc.SetFont(GetFont());
  // On a selected row the folder keeps the highlight text colour, as grey could be hard to read
  // there.
  if (!selected) dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  dc.DrawLabel(wxString::FromUTF8(entry.folder), text, wxALIGN_LEFT | wxALIGN_BOTTOM);
}

void StartProjectList::OnMotion(wxMouseEvent& event) {
  const int index = EntryAt(event.GetPosition());
  // The tooltip is touched only when the mouse reaches another row, not on every movement within
  // one.
  if (index != tipEntry_) {
    tipEntry_ = index;
    const bool file = index >= 0 && !entries_[static_cast<std::size_t>(index)].separator;
    const std::string tip = file ? entries_[static_cast<std::size_t>(index)].description : std::string();
    if (tip.empty()) {
      UnsetToolTip();
    } else {
      SetToolTip(wxString::FromUTF8(tip));
    }
  }
  event.Skip();
}

} // namespace vantrel::ui
