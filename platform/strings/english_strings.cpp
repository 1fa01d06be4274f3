// Emptied: the English texts live in app/resources/EnU/strings.txt, from which the build
// makes both the English language module and the built-in table. Texts written here in the
// form below are moved there by scripts/move-english-strings.py; the build stops while any
// are left, and this file is not compiled.
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/collab_string_ids.h"
#include "platform/strings/row_catalogue_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::platform {

const StringTable& EnglishStringTable() {
  static const StringTable table = {};
  return table;
}

} // namespace vantrel::platform
