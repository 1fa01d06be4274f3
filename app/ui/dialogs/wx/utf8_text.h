// A text of the program's own (UTF-8, as the logic and the language tables hold it) as the
// toolkit's string.
#pragma once

#include <wx/string.h>

#include <string>

namespace vantrel::ui {

inline wxString Wx(const std::string& text) { return wxString::FromUTF8(text); }

} // namespace vantrel::ui
