#include "platform/odbc/odbc_diagnostics.h"

#include <sqlext.h>

#include <string>

#include "platform/text/utf.h"

namespace vantrel::platform {

OdbcError MakeOdbcError(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc, std::string_view call) {
  std::string message;
  std::string firstState;
  int firstNative = 0;
  for (SQLSMALLINT record = 1; handle != SQL_NULL_HANDLE && record <= 8; ++record) {
    SQLWCHAR state[6] = {};
    SQLWCHAR text[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    const SQLRETURN diag = SQLGetDiagRecW(handleType, handle, record, state, &native, text, 1024, &length);
    if (!SQL_SUCCEEDED(diag)) break;
    const std::string stateText =
        Utf16ToUtf8Lenient(std::u16string_view(reinterpret_cast<char16_t*>(state), 5));
    const auto chars = static_cast<std::size_t>(length < 0 ? 0 : (length > 1023 ? 1023 : length));
    const std::string recordText =
        Utf16ToUtf8Lenient(std::u16string_view(reinterpret_cast<char16_t*>(text), chars));
    if (record == 1) {
      firstState = stateText;
      firstNative = static_cast<int>(native);
    }
    if (!message.empty()) message += "\n";
    message += recordText.empty() ? stateText : recordText;
  }
  if (message.empty()) message = std::string(call) + " failed (return code " + std::to_string(rc) + ")";
  return OdbcError(message, firstState, firstNative, rc);
}

} // namespace vantrel::platform
