// The product-mapping window (260) on wxWidgets over CProductMappingDlg, modeless: "Map To"
// with the target's name (1419, bold), its mapped-history state (3159) and Clear Mapped
// History (3194); "Map From" with the filter (1409, 3116), the source list (3112, several
// rows), the level (2979), the ancestry and hot-list switches (1260, 1158), set forecast
// history to zero (3114) and the allocation (3252 with its up-down 3253); "Options" with
// "Full history" (3157), the range's labels and up-downs (2706/3004 through 2707/3006, count
// 1421), replace or increment (3160, 3161) and TOPDOWN (3217); Commit (1066), Exit (2) and
// Help (9). The range's up-downs step hidden edits (3003, 3005) that hold the periods as
// numbers, and the range follows those. The window can be made wider, never lower or
// higher; it opens where it last closed, its source list at the same top row.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/item_dialogs/product_mapping.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxRadioButton;
class wxSizer;
class wxSpinButton;
class wxTextCtrl;

namespace vantrel::ui {

class WxProductMappingDlg final : public CVTDialogEx {
 public:
  // The help opens the page of the help id it is given.
  WxProductMappingDlg(wxWindow* parent, CScriptDoc& doc, std::unique_ptr<CProductMappingDlg> logic,
                      std::function<void(int helpId)> help);

  // The document's active item changed: it becomes the target.
  void FollowActiveItem();
  // Asked to close from outside: false when the planner cancels (the window stays open);
  // else the window closes.
  bool CloseOnRequest();

 private:
  wxSizer* MakeTargetBox();
  wxSizer* MakeSourceBox();
  wxSizer* MakeOptionsBox();
  wxSizer* MakeButtons();
  void BindHandlers();
  void BindRangeHandlers();
  // Where the window last closed when that is on a screen, else centred.
  void PlaceWindow();
  void FillSourceList();
  void FillRange();
  void UpdateControls();
  void OnCommit();
  // The graph gets its styles back and the window goes.
  void CloseWindow();

  std::unique_ptr<CProductMappingDlg> logic_;
  wxTextCtrl* targetName_ = nullptr;
  wxTextCtrl* mappedState_ = nullptr;
  wxButton* clearMapped_ = nullptr;
  wxTextCtrl* filter_ = nullptr;
  wxButton* clearFilter_ = nullptr;
  wxListBox* sources_ = nullptr;
  wxChoice* level_ = nullptr;
  wxCheckBox* ancestry_ = nullptr;
  wxCheckBox* hotList_ = nullptr;
  wxCheckBox* setToZero_ = nullptr;
  wxTextCtrl* allocation_ = nullptr;
  wxSpinButton* allocationSpin_ = nullptr;
  wxCheckBox* fullHistory_ = nullptr;
  wxTextCtrl* firstLabel_ = nullptr;
  wxTextCtrl* lastLabel_ = nullptr;
  wxSpinButton* firstSpin_ = nullptr;
  wxSpinButton* lastSpin_ = nullptr;
  wxTextCtrl* firstPeriod_ = nullptr;
  wxTextCtrl* lastPeriod_ = nullptr;
  wxTextCtrl* count_ = nullptr;
  wxRadioButton* replace_ = nullptr;
  wxRadioButton* increment_ = nullptr;
  wxCheckBox* topDown_ = nullptr;
  wxButton* commit_ = nullptr;
  wxButton* exit_ = nullptr;
  wxButton* help_ = nullptr;
  std::function<void(int helpId)> showHelp_;
  std::vector<int> shownItems_; // the item of each row the list shows
  bool closing_ = false;
};

} // namespace vantrel::ui
