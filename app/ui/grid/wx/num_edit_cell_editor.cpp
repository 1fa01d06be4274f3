#include "app/ui/grid/wx/num_edit_cell_editor.h"

#include <wx/textctrl.h>

#include <algorithm>

namespace vantrel::ui {

// wx counts rows and columns from 0; the model's row 0 and column 0 are its headers.
void NumEditCellEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) {
  wxGridCellTextEditor::Create(parent, id, evtHandler);
  Text()->Bind(wxEVT_TEXT, &NumEditCellEditor::OnText, this);
}

void NumEditCellEditor::BeginEdit(int row, int col, wxGrid*) {
  start_ = CNumEditControl::EditText(grid_, row + 1, col + 1, control_.DecimalChar());
  control_.Reset(start_);
  Show(start_, static_cast<long>(start_.size()));
  Text()->SelectAll();
  Text()->SetFocus();
}

bool NumEditCellEditor::EndEdit(int, int, const wxGrid*, const wxString&, wxString* newval) {
  if (control_.Text() == start_) return false;
  if (newval != nullptr) *newval = wxString::FromUTF8(control_.Text());
  return true;
}

void NumEditCellEditor::ApplyEdit(int row, int col, wxGrid*) {
  CNumEditControl::StoreText(grid_, row + 1, col + 1, control_.Text(), control_.DecimalChar());
  start_ = control_.Text();
}

void NumEditCellEditor::Reset() {
  control_.Reset(start_);
  Show(start_, static_cast<long>(start_.size()));
}

// The key that opened the editor replaces the cell's text, when the check takes it; Delete
// and Backspace clear it.
void NumEditCellEditor::StartingKey(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  std::string candidate;
  if (code != WXK_DELETE && code != WXK_BACK) {
    const wxChar typed = event.GetUnicodeKey();
    if (typed == WXK_NONE || typed < ' ') return;
    candidate = wxString(typed).utf8_string();
  }
  if (control_.Change(candidate)) Show(candidate, static_cast<long>(candidate.size()));
}

void NumEditCellEditor::OnText(wxCommandEvent& event) {
  event.Skip();
  const std::string shown = Text()->GetValue().utf8_string();
  if (control_.Change(shown)) return;
  // Back to the text before the change, the caret before the inserted or removed text.
  const long caret = Text()->GetInsertionPoint() + static_cast<long>(control_.Text().size()) -
                     static_cast<long>(shown.size());
  Show(control_.Text(), caret);
}

void NumEditCellEditor::Show(const std::string& text, long caret) {
  Text()->ChangeValue(wxString::FromUTF8(text));
  Text()->SetInsertionPoint(std::clamp(caret, 0L, Text()->GetLastPosition()));
}

} // namespace vantrel::ui
