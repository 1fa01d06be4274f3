// A dialog's or page's controls as its toolkit-free logic reaches them: by control id. The
// wx dialogs implement it over their child windows (named by their ids); an id that names no
// control makes every call a no-op (false, empty text, no range).
#pragma once

#include <optional>
#include <string>

#include "app/ui/dialogs/data_exchange.h"

namespace vantrel::ui {

class DialogControls {
 public:
  virtual ~DialogControls() = default;
  virtual bool HasControl(int id) const = 0;
  // Check boxes and radio buttons.
  virtual bool IsChecked(int id) const = 0;
  virtual void SetChecked(int id, bool checked) = 0;
  // Edits, statics, buttons.
  virtual std::string Text(int id) const = 0;
  virtual void SetText(int id, const std::string& text) = 0;
  virtual bool Show(int id, bool show) = 0;
  virtual bool IsEnabled(int id) const = 0;
  virtual bool Enable(int id, bool enable) = 0;
  // Spin controls.
  virtual std::optional<SpinRange> GetSpinRange(int id) const = 0;
  virtual void SetSpinRange(int id, SpinRange range) = 0;
};

// Enables the control only when it exists and is enabled now: a control an earlier rule
// switched off stays off. False when nothing was changed.
bool EnableIfEnabled(DialogControls& controls, int id, bool enable);

} // namespace vantrel::ui
