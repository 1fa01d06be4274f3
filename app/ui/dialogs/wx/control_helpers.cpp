#include "app/ui/dialogs/wx/control_helpers.h"

#include <wx/clipbrd.h>
#include <wx/display.h>

#include "app/ui/dialogs/dialog_base.h"

namespace vantrel::ui {

bool CopyTextToClipboard(const std::string& text) {
  wxClipboardLocker locker;
  if (!locker) return false;
  wxTheClipboard->Clear();
  if (text.empty()) return false;
  return wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
}

app::Rect VirtualScreenRect() {
  wxRect all;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) all.Union(wxDisplay(i).GetGeometry());
  return {all.x, all.y, all.x + all.width, all.y + all.height};
}

bool IsRectOnScreen(const app::Rect& rect) { return IsRectOnVirtualScreen(rect, VirtualScreenRect()); }

} // namespace vantrel::ui
