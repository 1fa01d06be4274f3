// Small text helpers of the sheet table's operations.
#pragma once

#include <string_view>

namespace vantrel::app {

// The text without the white space (blank, tab, line breaks, vertical tab, form feed) at
// both ends.
std::string_view TrimBlanks(std::string_view text);

} // namespace vantrel::app
