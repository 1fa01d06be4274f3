// The messages of the items' data-error codes, which the item reports show in place of their
// sections.
#pragma once

#include <string>

namespace vantrel {

// The message of an item's data-error code, formatted with the item's name; an unknown code
// gives the general data-error text with its number.
std::string ItemDataErrorMessage(int errorCode, const std::string& itemName);
// The string id of the code's message; 0 for a code without one of its own.
int ItemDataErrorMessageId(int errorCode);

} // namespace vantrel
