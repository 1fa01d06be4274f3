// The model settings dialogs the Forecasting category opens on the active item: the
// exponential-smoothing, Box-Jenkins, simple-methods, Bass diffusion and by-analogy settings, the
// custom modifier, the machine-learning and component-model definitions and the start dates. The desktop
// shows them; a run without windows has none and says so.
#pragma once

#include <string>

namespace vantrel {

// The ids of the commands that open a model settings dialog.
inline constexpr int IDM_MODEL_EXSM_CUSTOM = 2276;
inline constexpr int IDM_MODEL_ARIMA_CUSTOM = 2266;
inline constexpr int IDM_MODEL_SMA_CUSTOM = 3089;
inline constexpr int IDM_MODEL_SALYP = 2288;
inline constexpr int IDM_MODEL_SALYI = 2287;
inline constexpr int IDM_MODEL_FIXED = 2280;
inline constexpr int IDM_MODEL_SIMPLEST = 3130;
inline constexpr int IDM_MODEL_BASS = 2264;
inline constexpr int IDM_MODEL_ANALOG = 2267;
inline constexpr int IDM_MODEL_USER_DEF = 2291;
// The managing entries of the named definitions: machine learning, component models.
inline constexpr int IDM_MODEL_MACH_LEARN_MANAGE = 3206;
inline constexpr int IDM_MODEL_COMPONENT = 2269;
inline constexpr int IDM_MODEL_COMPONENT_MANAGE = 3032;
// The start dates of the active item's line (START and LAUNCH).
inline constexpr int IDM_SPEC_START_DATES = 3132;
// The dynamic-regression definitions: the ribbon button and its managing entry.
inline constexpr int IDM_MODEL_DYN_REGR = 2766;
inline constexpr int IDM_MODEL_DYN_REGR_MANAGE = 3031;
// A helper series made from the active item.
inline constexpr int IDM_NAV_CREATE_HELPER = 2299;
// The settings dialog of the active item's model, whichever family it is.
inline constexpr int ID_MODEL_SETTINGS_OF_ITEM = 2790;

class ModelSettingsWindow {
 public:
  virtual ~ModelSettingsWindow() = default;
  // Empty when the dialog of the command can be shown, else why not.
  virtual std::string WhyNotShown(int command) const = 0;
  // Opens the command's dialog modally on the active item; false when it could not open or
  // what it applied failed.
  [[nodiscard]] virtual bool Open(int command) = 0;
};

// A run without windows: no dialog is shown.
class NoModelSettingsWindow final : public ModelSettingsWindow {
 public:
  std::string WhyNotShown(int command) const override;
  [[nodiscard]] bool Open(int command) override;
};

} // namespace vantrel
