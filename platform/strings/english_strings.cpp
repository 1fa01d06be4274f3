// The built-in English texts by string id. Keep the rows in ascending id order.
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::platform {

const StringTable& EnglishStringTable() {
  static const StringTable table = {
      {kIdsPasswordIncorrect, "The password is incorrect."},
      {kIdsEnterProjectPassword, "Enter the password of this project:"},
      {kIdsPathTooLong,
       "The file path you entered is too long. Enter a shorter file name or select a shorter file path, "
       "and then try saving the file again."},
  };
  return table;
}

} // namespace vantrel::platform
