// Sets the user's decimal character for one test and restores the locale's afterwards.
#pragma once

#include <string>

#include "platform/locale/locale_info.h"

namespace vantrel::testing_support {

class ScopedDecimal {
 public:
  explicit ScopedDecimal(const std::string& decimal) {
    platform::LocaleOverrides overrides;
    overrides.decimal = decimal;
    platform::LocaleInfo::Instance().SetOverrides(overrides);
  }
  ~ScopedDecimal() { platform::LocaleInfo::Instance().SetOverrides({}); }
  ScopedDecimal(const ScopedDecimal&) = delete;
  ScopedDecimal& operator=(const ScopedDecimal&) = delete;
};

} // namespace vantrel::testing_support
