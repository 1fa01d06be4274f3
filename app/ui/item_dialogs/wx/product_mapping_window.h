// The desktop's one product-mapping window: opened by the product-mapping command, told when
// the active item changes and asked to close before data is read or the hierarchy or units
// change. The window owns itself once shown; this only knows whether it is still there.
#pragma once

// The toolkit's weak reference needs its basics included before it (the dialog header brings
// them), and the complete window class (its own header).
#include <wx/dialog.h>
#include <wx/weakref.h>

#include <functional>

#include "app/document/document/seams/item_editing_ui.h"
#include "app/ui/item_dialogs/wx/product_mapping_dlg.h"

namespace vantrel::ui {

class ProductMappingWindow final : public MappingWindow {
 public:
  // The window's Help opens the page of the help id it hands to `help`.
  ProductMappingWindow(std::function<wxWindow*()> parent, std::function<void(int helpId)> help);
  ProductMappingWindow(const ProductMappingWindow&) = delete;
  ProductMappingWindow& operator=(const ProductMappingWindow&) = delete;
  ~ProductMappingWindow() override;

  bool IsOpen() const override;
  // Creates and shows the window on the document's active item.
  void Open(CScriptDoc& doc) override;
  void FollowActiveItem() override;
  // True when no window is open; else the window asks to save a mapping not committed yet
  // and, unless the planner cancels, closes. Either way false: the operation that asked is
  // issued again.
  bool Close();

 private:
  std::function<wxWindow*()> parent_;
  std::function<void(int helpId)> help_;
  wxWeakRef<WxProductMappingDlg> dialog_;
};

} // namespace vantrel::ui
