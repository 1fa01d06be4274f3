/*
 * Gathers independent helpers around wx windows, with two pieces of state outside their arguments:
 * the rectangles remembered per dialog for the run, and the queued answers that can stand in for
 * the file chooser. The choosers write to their output arguments only once there is an answer, so
 * a cancelled dialog changes nothing for the caller.
 */
#include "app/ui/dialogs/wx/control_helpers.h"

#include <wx/clipbrd.h>
#include <wx/colordlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "app/core/utilities/path_helpers.h"
#include "app/ui/dialogs/dialog_base.h"
#include "app/ui/dialogs/wx/queued_file_answers.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

bool CopyTextToClipboard(const std::string& text) {
  // Holds the clipboard open until the function returns, on the failing paths too.
  wxClipboardLocker locker;
  if (!locker) return false;
  wxTheClipboard->Clear();
  if (text.empty()) return false;
  // The clipboard takes ownership of the data object.
  return wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
}

// Right and bottom lie one past the last pixel: x 10 with width 5 gives right 15.
app::Rect ToRect(const wxRect& rect) { return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}; }

app::Rect VirtualScreenRect() {
  wxRect all;
  // wx ignores an empty rectangle in a union, so the starting one does not pull the bounds towards
  // (0, 0).
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) all.Union(wxDisplay(i).GetGeometry());
  return {all.x, all.y, all.x + all.width, all.y + all.height};
}

bool IsRectOnScreen(const app::Rect& rect) { return IsRectOnVirtualScreen(rect, VirtualScreenRect()); }

// The corners may lie on different displays, and the area between them is not checked.
bool OnSomeScreen(const wxRect& rect) {
  return wxDisplay::GetFromPoint(rect.GetTopLeft()) != wxNOT_FOUND &&
         wxDisplay::GetFromPoint(rect.GetBottomRight()) != wxNOT_FOUND;
}

std::optional<wxRect>& RememberedDialogRect(int dialogId) {
  // Map entries do not move, so a returned reference stays valid when other dialogs are added. The
  // first request for an id creates its empty entry.
  static std::map<int, std::optional<wxRect>> rects;
  return rects[dialogId];
}

bool BrowseForFiles(wxWindow* parent, const std::string& filter, std::string& folder,
                    std::vector<std::string>& paths) {
  if (std::optional<std::string> queued =
          TakeFileAnswer(platform::GetResourceString(platform::kIdsOpenTitle))) {
    // The folder is taken before the next line moves the path away.
    folder = app::GetPathDirectory(*queued);
    paths.push_back(std::move(*queued));
    return true;
  }
  wxFileDialog dialog(parent, wxString::FromUTF8(platform::GetResourceString(platform::kIdsOpenTitle)),
                      wxString::FromUTF8(folder), wxString(), wxString::FromUTF8(filter),
                      wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return false;
  wxArrayString chosen;
  dialog.GetPaths(chosen);
  for (const wxString& path : chosen) paths.push_back(path.utf8_string());
  if (!chosen.empty()) folder = app::GetPathDirectory(chosen.back().utf8_string());
  return true;
}

bool PickColor(wxWindow* parent, const wxColour& start, wxColour& chosen) {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(start);
  wxColourDialog dialog(parent, &data);
  if (dialog.ShowModal() != wxID_OK) return false;
  chosen = dialog.GetColourData().GetColour();
  return true;
}

std::vector<wxWindow*> GetChildWindows(const wxWindow& window) {
  std::vector<wxWindow*> found;
  for (wxWindow* child : window.GetChildren()) {
    found.push_back(child);
    // Adding a child's descendants right after it gives the parent-first order.
    const std::vector<wxWindow*> below = GetChildWindows(*child);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

wxPoint OffsetDialogItem(wxWindow& dialog, int id, const wxPoint& offset) {
  wxWindow* control = FindControlById(dialog, id);
  if (control == nullptr) return {0, 0};
  control->Move(control->GetPosition() + offset);
  control->Refresh();
  const wxRect moved = control->GetRect();
  // GetRight is the last pixel inside, so a control at x 10 with width 50 gives 59 + 1 = 60, where
  // a neighbour can start.
  return {moved.GetRight() + 1, moved.GetTop()};
}

std::vector<int> GetSelectedListItems(const wxListCtrl& list) {
  std::vector<int> rows;
  for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
       row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    rows.push_back(static_cast<int>(row));
  return rows;
}

// The handlers keep references to both controls, so the edit must live as long as the spin can
// send events.
void BindSpinToEdit(wxSpinButton& spin, wxTextCtrl& edit) {
  const auto step = [&spin, &edit](int by) {
    const int shown = static_cast<int>(std::strtol(edit.GetValue().utf8_string().c_str(), nullptr, 10));
    // The sum is clamped, not the typed number: with a range of 0 to 256, a typed 300 stepped up
    // becomes 256. SetValue also raises the edit's text event, as typing does.
    edit.SetValue(std::to_string(std::clamp(shown + by, spin.GetMin(), spin.GetMax())));
  };
  spin.Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& event) {
    step(1);
    // The veto keeps the spin's own position still, so it does not run into an end of its range;
    // the edit alone holds the number.
    event.Veto();
  });
  spin.Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& event) {
    step(-1);
    event.Veto();
  });
}

} // namespace vantrel::ui
