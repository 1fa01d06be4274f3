// The Box-Jenkins settings of the active item: automatic order selection or the custom orders
// (p, d, q)(P, D, Q) from 0 to 3 each, a forced constant and the power transform, chosen
// automatically or fixed by the planner. A transform can be fixed only for an item whose
// history is positive throughout and that is no index group.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/ui/modeldialogs/model_settings_base.h"

namespace vantrel::ui {

inline constexpr int kBoxJDialogId = 176;

// Control ids of the dialog.
inline constexpr int kBoxJAutomatic = 1013;
inline constexpr int kBoxJCustom = 1364;
inline constexpr int kBoxJConstant = 1455;
inline constexpr int kBoxJAutoTransform = 1015;
// The order edits p, d, q, P, D, Q and their spin buttons.
inline constexpr std::array<int, 6> kBoxJOrderIds = {1011, 1476, 1520, 1732, 1799, 1804};
inline constexpr std::array<int, 6> kBoxJSpinIds = {1810, 1854, 1858, 1925, 1926, 1928};
// The transform radios: logarithm, square root, inverse, none.
inline constexpr std::array<int, 4> kBoxJTransformIds = {1518, 1954, 1483, 1535};
inline constexpr int kBoxJHighestOrder = 3;

enum class BoxJTransform { Logarithm, SquareRoot, Inverse, None, Other };

// What the controls hold: the orders as typed.
struct BoxJFields {
  bool custom = false;
  bool constant = false;
  bool automaticTransform = true;
  BoxJTransform transform = BoxJTransform::None;
  std::array<std::string, 6> orders{"0", "0", "0", "0", "0", "0"};
};

// The power of a transform (0 logarithm, 0.5 square root, -1 inverse, 1 none) and back.
double TransformPower(BoxJTransform transform);
BoxJTransform TransformOfPower(double power);

// Switches the active item's diagnostics preview off and redraws the diagnostics graph when it
// shows: before the settings open and after they close, applied or not.
void EndDiagnosticsPreview(CScriptDoc& doc);

class BoxJSettings final : public CSettingsDlg {
 public:
  BoxJSettings(CScriptDoc& doc, CompareBar bar);

  BoxJFields& Fields() { return fields_; }
  const BoxJFields& Fields() const { return fields_; }

  // A transform may be fixed: the history in the project's range is positive in the current
  // units and the item is no index group.
  bool CanTransform() const { return canTransform_; }
  // Whether the control may be used with the fields as they are.
  bool IsEnabled(int control) const;

  int GetModelType() const override { return 2; }
  void ShowModel() override;
  // Reads the fields into the model text; an order that is no whole number is refused naming
  // its field, one outside 0..3 is clamped as the spin buttons do.
  std::optional<SettingsRefusal> ReadModelFromControls() override;

  // Reads the fields, fits the working copy and applies its modifier text. A refusal or a
  // failed fit changes nothing.
  std::optional<SettingsRefusal> ApplyModel();
  // Apply is enabled while the working copy's modifier text differs from the item's as it was
  // opened or last applied.
  bool CanApply() const { return GetItemModelSpec() != itemText_; }

  // While the diagnostics graph is open, it shows the active item as the differencing d and D
  // of the order fields and the copy's constant and transform would give it; nothing is
  // refitted. An order field that is no whole number leaves the preview as it was.
  void RefreshGraph();

 private:
  BoxJFields fields_;
  bool canTransform_ = true;
  std::string itemText_;
};

} // namespace vantrel::ui
