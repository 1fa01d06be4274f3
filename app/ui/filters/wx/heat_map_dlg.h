// The heat-map colours dialog (245) on wx: three colour buttons, each opening the colour
// chooser on its colour.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/filters/heat_map_dialog.h"

class wxButton;

namespace vantrel::ui {

class WxHeatMapDlg final : public CVTDialogEx {
 public:
  WxHeatMapDlg(wxWindow* parent, CScriptDoc& document, HeatMapColours colours);
  const HeatMapColours& Colours() const { return colours_; }

 private:
  void Paint(wxButton& button, int id);

  HeatMapColours colours_;
};

} // namespace vantrel::ui
