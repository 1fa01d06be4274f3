#include "engine/driver/forecast_families.h"

namespace vantrel {

const ForecastFamilies& DefaultForecastFamilies() {
  // Families join this table as they are built into the library.
  static const ForecastFamilies families{};
  return families;
}

} // namespace vantrel
