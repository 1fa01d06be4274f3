// The texts a window shows, looked up by id in the language's tables (the English ones are
// built in): a dialog's caption and control texts by dialog and control, any other text by
// its string id. A view writes no text of its own.
#pragma once

#include <wx/string.h>

#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

// The dialog's caption (key 0) or its control's text.
inline wxString DialogLabel(int dialog, int control) {
  return wxString::FromUTF8(platform::DialogText(dialog, control));
}
inline wxString DialogCaption(int dialog) { return DialogLabel(dialog, 0); }
// A text of the string table.
inline wxString StringLabel(int stringId) {
  return wxString::FromUTF8(platform::GetResourceString(stringId));
}

} // namespace vantrel::ui
