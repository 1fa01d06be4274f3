// An item's key path: its level keys from the top level down.
#pragma once

#include <string>
#include <vector>

namespace vantrel {

using KeyPath = std::vector<std::string>;

} // namespace vantrel
