// How a family transformed the history before fitting: the Box-Cox power and the
// differencing orders. The driver makes one per run with the settings' power and no
// differencing; families may change it, and the forecast-output routine reads it to
// integrate and back-transform.
#pragma once

#include <cstdint>

namespace vantrel {

struct TransformSpec {
  double dPower = 1.0;   // in: the power asked for; out: the power used
  int32_t nDiff = 0;     // regular differencing order used
  int32_t nSeasDiff = 0; // seasonal differencing order used
};

} // namespace vantrel
