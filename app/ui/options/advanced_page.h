// The Advanced page of the Options sheet (dialog 185): integer forecasts, the dates shown,
// the program's update checks and the product-mapping mode. The page keeps its own copy of
// the values; the project's reach the document, and the update checks (which belong to the
// program, not the project) the settings, through ApplyToDocument after OK.
#pragma once

#include <optional>
#include <vector>

#include "app/ui/options/option_combos.h"
#include "app/ui/options/options_page.h"

namespace vantrel::ui {

inline constexpr int kAdvancedPageId = 185;
inline constexpr int kIdRoundingValueLabel = 2746;
inline constexpr int kIdRoundingValue = 1648;
inline constexpr int kIdRoundingValueSpin = 1922;
inline constexpr int kIdAccumulateHistory = 1022;
inline constexpr int kIdRoundingMethodLabel = 2747;
inline constexpr int kIdRoundingMethod = 2632;
inline constexpr int kIdArchiveIntegerForecasts = 2748;
inline constexpr int kIdGenericDates = 1145;
inline constexpr int kIdImportDateLabels = 2661;
inline constexpr int kIdCheckUpdates = 1041;
inline constexpr int kIdCheckDaysLabel = 4011;
inline constexpr int kIdCheckDays = 1562;
inline constexpr int kIdCheckDaysSpin = 1826;
inline constexpr int kIdAutomaticUpdates = 3471;
inline constexpr int kIdMappingGroup = 3177;
inline constexpr int kIdMapEndItemsOnly = 3178;
inline constexpr int kIdMapAllLevels = 3179;

struct AdvancedValues {
  int roundingValue = 1;
  int roundingMethod = 1;
  bool accumulateHistory = false;
  bool archiveIntegerForecasts = false;
  bool genericDates = false;
  bool importDateLabels = false;
  bool checkUpdates = false;
  int checkDays = 0;
  bool automaticUpdates = false;
  int mappingMode = 1; // 0 end items only, 1 all levels
};

class CTabAdvanced final : public OptionsPage {
 public:
  CTabAdvanced(PropertyPageBase& base, OptionCombos& combos);

  const AdvancedValues& Values() const { return values_; }
  void OnChange() override;
  // A rounding value or a number of days that is no whole number.
  std::optional<PageRefusal> RefusedInput() const override;
  std::optional<PageRefusal> RefusedOnLeave() const override { return RefusedInput(); }
  void ApplyToDocument() override;
  void SetAsDefault() override;
  bool SetAsDefaultEnabled() const override;
  std::vector<PageTooltip> Tooltips() const override;

 protected:
  void Load() override;
  void Save() override;
  void UpdateControls() override;

 private:
  // IntFCSeedYrs for the check box: the document's own non-zero value, -1 for a document
  // value of 0, and 0 when the box is off.
  int SeedYearsDefault() const;
  // The project's values of the page into an options record.
  void StoreInto(_inivalex& options) const;

  OptionCombos& combos_;
  AdvancedValues values_;
};

} // namespace vantrel::ui
