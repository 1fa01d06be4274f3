// The Bass diffusion settings of the active item: the three coefficients estimated from the
// item's history (which needs at least five history periods inside the project) or entered by
// the planner. Ticking the estimate refits the working copy and shows the estimates.
#pragma once

#include <optional>
#include <string>

#include "app/ui/modeldialogs/model_settings_base.h"

namespace vantrel::ui {

inline constexpr int kBassDialogId = 175;
inline constexpr int kBassAutomatic = 1144;
inline constexpr int kBassInnovation = 1556;
inline constexpr int kBassImitation = 1557;
inline constexpr int kBassMarket = 1555;
// The history periods the estimate needs.
inline constexpr int kBassMinimumHistory = 5;

struct BassFields {
  bool automatic = false;
  std::string p;
  std::string q;
  std::string m;
};

// Whether the item's history inside the project carries demand for a Bass fit: some period's
// value in the project's units is not 0, or its units factor is missing. An item without
// history passes; one whose history in the project is all 0 (or lies outside it) does not.
bool HasDemandForBass(const CScriptDoc& doc, const CItem& item);
// Why an item without such demand gets expert selection instead.
std::string BassNoDemandMessage();

class BassSettings final : public CSettingsDlg {
 public:
  BassSettings(CScriptDoc& doc, CompareBar bar);

  BassFields& Fields() { return fields_; }
  const BassFields& Fields() const { return fields_; }
  // The item's history periods inside the project's historic range.
  int HistorySpan() const { return span_; }
  bool IsEnabled(int control) const;

  int GetModelType() const override { return 17; }
  void ShowModel() override;
  std::optional<SettingsRefusal> ReadModelFromControls() override;

  // Reads the fields and applies the working copy's modifier text; a coefficient that is no
  // number, or a potential market that is not positive, is refused and nothing is applied.
  std::optional<SettingsRefusal> ApplyModel();
  bool CanApply() const { return GetItemModelSpec() != SavedText(); }

 private:
  BassFields fields_;
  int span_ = 0;
};

} // namespace vantrel::ui
