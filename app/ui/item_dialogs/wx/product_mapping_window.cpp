#include "app/ui/item_dialogs/wx/product_mapping_window.h"

#include <memory>

#include "app/ui/item_dialogs/wx/product_mapping_dlg.h"

namespace vantrel::ui {

ProductMappingWindow::ProductMappingWindow(std::function<wxWindow*()> parent,
                                           std::function<void(int helpId)> help)
    : parent_(std::move(parent)), help_(std::move(help)) {}

// The window, if still open, is the window system's to end with the main window.
ProductMappingWindow::~ProductMappingWindow() = default;

bool ProductMappingWindow::IsOpen() const { return dialog_ && dialog_->IsShown(); }

void ProductMappingWindow::Open(CScriptDoc& doc) {
  if (IsOpen()) {
    dialog_->Raise();
    return;
  }
  // Owned by the window system once shown: it destroys itself when it closes.
  auto* dialog = new WxProductMappingDlg(
      parent_(), doc, std::make_unique<CProductMappingDlg>(doc, RememberedProductMapping()), help_);
  dialog_ = dialog;
  dialog->Show();
}

void ProductMappingWindow::FollowActiveItem() {
  if (IsOpen()) dialog_->FollowActiveItem();
}

bool ProductMappingWindow::Close() {
  if (!IsOpen()) return true;
  dialog_->CloseOnRequest();
  return false;
}

} // namespace vantrel::ui
