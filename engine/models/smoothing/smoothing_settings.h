// Reading the smoothing switches of the run's settings record; a run without one uses the
// record's defaults.
#pragma once

#include "engine/run_context.h"
#include "vantrel/series_records.h"

namespace vantrel {

inline const settingsex& SmoothingSettings(const RunContext& context) {
  static const settingsex defaults;
  return context.pSettings != nullptr ? *context.pSettings : defaults;
}

inline bool SmoothingSettingOn(const RunContext& context, int settingsex::*member) {
  return SmoothingSettings(context).*member != 0;
}

} // namespace vantrel
