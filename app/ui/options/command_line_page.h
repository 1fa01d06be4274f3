// The Command-line page of the Options sheet (dialog 184): what a batch run of the project
// restores before it forecasts and which outputs it writes. The page edits the document's
// options as the planner changes its controls (the sheet's Cancel puts them back); it has no
// ApplyToDocument of its own to do.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/ui/options/option_combos.h"
#include "app/ui/options/options_page.h"

namespace vantrel {
struct BatchJobChoices;
}

namespace vantrel::ui {

inline constexpr int kCommandLinePageId = 184;
inline constexpr int kIdRestoreSettings = 1234;
inline constexpr int kIdModifiersSource = 2719;
inline constexpr int kIdOverridesSource = 2720;
inline constexpr int kIdOutputNumeric = 1200;
inline constexpr int kIdOutputNumericHotList = 1201;
inline constexpr int kIdOutputForecastReport = 1139;
inline constexpr int kIdOutputForecastReportHotList = 1143;
inline constexpr int kIdOutputWaterfall = 1300;
inline constexpr int kIdOutputWaterfallHotList = 1302;
inline constexpr int kIdOutputQueryReport = 2657;
inline constexpr int kIdOutputItemReport = 1175;
inline constexpr int kIdOutputOutlierReport = 1207;
inline constexpr int kIdOutputOverrideReport = 1210;
inline constexpr int kIdOutputExceptions = 3097;
inline constexpr int kIdOutputArchive = 1279;
inline constexpr int kIdSaveProject = 1734;

using BatchField = std::int32_t BatchJobChoices::*;

// The check boxes of the page and the batch choices they switch.
const std::vector<std::pair<int, BatchField>>& CommandLineChecks();
// The exception reports the check combo offers, in its order: the text's string and the
// choice it switches.
const std::vector<std::pair<int, BatchField>>& CommandLineExceptionReports();

class CTabCmdLine final : public OptionsPage {
 public:
  CTabCmdLine(PropertyPageBase& base, OptionCombos& combos);

  // Nothing the page shows can be refused.
  std::optional<PageRefusal> RefusedInput() const override { return std::nullopt; }
  std::optional<PageRefusal> RefusedOnLeave() const override { return std::nullopt; }
  // The page wrote the document's options as they changed.
  void ApplyToDocument() override {}
  void SetAsDefault() override;
  bool SetAsDefaultEnabled() const override;
  std::vector<PageTooltip> Tooltips() const override;

 protected:
  void Load() override;
  void Save() override;
  void UpdateControls() override;

 private:
  OptionCombos& combos_;
};

} // namespace vantrel::ui
