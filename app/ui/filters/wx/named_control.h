// The filter dialogs' controls are named by their control ids (the texts and the steps find
// them by name).
#pragma once

#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

template <typename Control>
Control* Named(Control* control, int id) {
  control->SetName(ControlName(id));
  return control;
}

} // namespace vantrel::ui
