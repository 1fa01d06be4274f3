// The archive control panel (201) on wxWidgets: the contents grid (1459) on the report grid
// with the scope radios (1030, 1188) and the include-views check (1172) in the group that
// names the database (1965); the purges with their origins (1239 with 1424/1917, 1243 with
// 1425/1918, 3195 with 3197/3199), the comments date (3196 with 2653), purge items (1242, in
// debug mode only), compact (1063) and Exit (1). The grid's context menu (menu 3) saves the
// current row's table. Every event goes to the panel's logic, which refills the grid.
#pragma once

#include <functional>

#include "app/commands/archive/archive_control_panel.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/grid/grid_model.h"

class wxDatePickerCtrl;
class wxGrid;
class wxGridEvent;
class wxSizer;
class wxSpinButton;
class wxTextCtrl;

namespace vantrel::ui {

inline constexpr int kControlPanelDialogId = 201;

class ReportGridTable;

class WxControlPanelDlg final : public CVTDialogEx {
 public:
  WxControlPanelDlg(wxWindow* parent, CScriptDoc& doc, CZELTControlPanelDlg& logic);
  ~WxControlPanelDlg() override;
  WxControlPanelDlg(const WxControlPanelDlg&) = delete;
  WxControlPanelDlg& operator=(const WxControlPanelDlg&) = delete;

  const GridModel& Grid() const { return model_; }
  // The grid shows the logic's rows again.
  void ShowContents();

 private:
  struct OriginControls {
    wxTextCtrl* label = nullptr;
    wxSpinButton* spin = nullptr;
  };
  wxSizer* MakeContentsGroup();
  wxSizer* MakeHousekeeping();
  wxSizer* MakeOriginRow(int button, int labelId, int spinId, const PurgeOriginControl& origin,
                         OriginControls& controls);
  void ShowOrigins();
  void OnOriginSpin();
  // A housekeeping button: its command, then the grid again and what the command reported.
  void RunCommand(const std::function<bool()>& command);
  void OnGridRightClick(wxGridEvent& event);
  void OnGridMenu(int command);

  CZELTControlPanelDlg& logic_;
  GridModel model_;
  wxGrid* grid_ = nullptr;
  ReportGridTable* table_ = nullptr; // owned by the grid
  OriginControls forecast_, overrides_, mappedHistory_;
  wxDatePickerCtrl* commentDate_ = nullptr;
};

} // namespace vantrel::ui
