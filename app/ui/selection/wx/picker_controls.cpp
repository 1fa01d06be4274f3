/*
 * Finds the list row under the mouse and keeps a window's tooltip in step with it.
 */
#include "app/ui/selection/wx/picker_controls.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {
std::pair<int, int> RowUnderPoint(const wxControlWithItems& list, const wxPoint& point) {
  // A control that is no wxListBox counts as having no row under the point.
  const auto* box = dynamic_cast<const wxListBox*>(&list);
  const int row = box != nullptr ? box->HitTest(point) : wxNOT_FOUND;
  if (row < 0) return {-1, 0};
  return {row, list.GetTextExtent(list.GetString(static_cast<unsigned>(row))).GetWidth()};
}

void ShowRowTip(wxWindow& list, const std::string& tip) {
  const wxString text = wxString::FromUTF8(tip);
  // Mouse moves call this often, so an unchanged tip is left alone and not set anew.
  if (text == list.GetToolTipText()) return;
  if (text.empty())
    list.UnsetToolTip();
  else
    list.SetToolTip(text);
}

} // namespace vantrel::ui
