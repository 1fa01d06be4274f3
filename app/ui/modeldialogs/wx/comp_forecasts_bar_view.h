// The compare-forecasts bar's window: a strip docked above the main frame's window area (its
// window named "298", its controls by their ids) over the bar's logic.
#pragma once

#include <wx/panel.h>

#include <functional>

#include "app/ui/modeldialogs/comp_forecasts_bar.h"

class wxTextCtrl;
class wxStaticText;

namespace vantrel::ui {

class CompForecastsBarView final : public wxPanel {
 public:
  struct Actions {
    std::function<void()> exit;        // closes the bar through the frame's command
    std::function<void()> itemChanged; // the active item's modifiers were set
    std::function<void()> help;        // the bar's help topic
  };
  CompForecastsBarView(wxWindow* parent, CCompForecastsBar& bar, Actions actions);

  // The two boxes show the bar's texts (and, with the debug keys, the fit of each side) again,
  // the label beside them why the last comparison text was refused.
  void Refresh();

 private:
  wxWindow* AddButton(wxSizer& row, int id);
  void OnApply();

  CCompForecastsBar& bar_;
  Actions actions_;
  wxTextCtrl* current_ = nullptr;
  wxTextCtrl* comparison_ = nullptr;
  wxStaticText* refusal_ = nullptr;
};

} // namespace vantrel::ui
