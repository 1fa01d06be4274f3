#pragma once

// An item's path: its ancestors' names and its own, from the top level down.

#include <string>
#include <vector>

namespace vantrel {

using ItemPath = std::vector<std::string>;

// The texts joined with the separator between them; empty for no texts (hierarchy_tree.cpp).
std::string JoinStrings(const std::vector<std::string>& texts, const std::string& separator);

} // namespace vantrel
