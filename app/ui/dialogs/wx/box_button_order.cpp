#include "app/ui/dialogs/wx/box_button_order.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

namespace vantrel::ui {
namespace {

void PutInOrder(wxDialog& box) {
  wxWindow* cancel = box.FindWindow(wxID_CANCEL);
  wxWindow* no = box.FindWindow(wxID_NO);
  wxWindow* yes = box.FindWindow(wxID_YES);
  if (cancel == nullptr || no == nullptr || yes == nullptr) return;
  wxSizer* row = yes->GetContainingSizer();
  if (row == nullptr || cancel->GetContainingSizer() != row || no->GetContainingSizer() != row) return;
  const wxSizerItem* item = row->GetItem(yes);
  const int flags = item->GetFlag();
  const int border = item->GetBorder();
  // The row holds the three buttons and the spaces between them: it is laid out anew.
  row->Clear(false);
  row->Add(cancel, 0, flags, border);
  row->AddStretchSpacer();
  row->Add(no, 0, flags, border);
  row->Add(yes, 0, flags, border);
  no->MoveAfterInTabOrder(cancel);
  yes->MoveAfterInTabOrder(no);
  box.Layout();
}

} // namespace

void KeepCancelNoYesOrder(wxDialog& box) {
  // A message box makes its buttons when it is shown; they are in place when it initialises.
  box.Bind(wxEVT_INIT_DIALOG, [&box](wxInitDialogEvent& event) {
    PutInOrder(box);
    event.Skip();
  });
}

} // namespace vantrel::ui
