// The references of override formulas to the numbered override rows ("OVR" and the row's
// number), kept true when a numbered row is inserted or deleted.
#pragma once

#include <string>

namespace vantrel {

// After a row was inserted as number n: every reference to row n or higher names the next
// row. After row n was deleted: its references become "ERR" and every higher reference names
// the row before. A reference matches only its whole number ("OVR1" is not the start of
// "OVR12") and only as a name of its own (not inside a longer name such as "XOVR1" nor a label in
// braces).
std::string RenumberOverrideRowReferences(const std::string& formula, int number, bool inserted);

} // namespace vantrel
