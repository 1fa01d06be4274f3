// The C library's time zone for the life of the object: TZ is set and the library told
// (tzset), then the zone the process had is put back and the library told again. The time
// zone belongs to the process, not to any object of ours, so a test that needs one holds
// this guard; it is the only place the tests touch TZ.
#pragma once

#include <time.h>

#include <optional>
#include <string>
#include <utility>

#include "tests/platform/scoped_env.h"

namespace vantrel::platform {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& zone) : tz_(std::in_place, "TZ", zone) { tzset(); }
  ~ScopedTimeZone() {
    tz_.reset();
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<ScopedEnv> tz_;
};

} // namespace vantrel::platform
