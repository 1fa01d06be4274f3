// One export record of a project as the start page reads it: who wrote it and when.
#pragma once

#include <string>

#include "platform/time/ole_date.h"

namespace vantrel::data {

struct ProjectUpdateRecord {
  std::string user;
  platform::OleDate updated = platform::OleDate::Invalid();
};

} // namespace vantrel::data
