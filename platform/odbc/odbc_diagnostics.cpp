#include "platform/odbc/odbc_diagnostics.h"

#include <sqlext.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/text/utf.h"

namespace vantrel::platform {

namespace {

struct DiagRecord {
  std::string state;
  std::string text;
  int native = 0;
};

// One diagnostic record; nullopt when there is none left.
std::optional<DiagRecord> ReadDiagRecord(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record,
                                         bool wideText) {
  constexpr SQLSMALLINT kRoom = 1024;
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  DiagRecord out;
  if (wideText) {
    SQLWCHAR state[6] = {};
    SQLWCHAR text[kRoom] = {};
    if (!SQL_SUCCEEDED(SQLGetDiagRecW(handleType, handle, record, state, &native, text, kRoom, &length)))
      return std::nullopt;
    const auto chars = static_cast<std::size_t>(std::clamp<SQLSMALLINT>(length, 0, kRoom - 1));
    out.state = Utf16ToUtf8Lenient(std::u16string_view(reinterpret_cast<char16_t*>(state), 5));
    out.text = Utf16ToUtf8Lenient(std::u16string_view(reinterpret_cast<char16_t*>(text), chars));
  } else {
    SQLCHAR state[6] = {};
    SQLCHAR text[kRoom] = {};
    if (!SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, record, state, &native, text, kRoom, &length)))
      return std::nullopt;
    const auto bytes = static_cast<std::size_t>(std::clamp<SQLSMALLINT>(length, 0, kRoom - 1));
    out.state.assign(reinterpret_cast<char*>(state), 5);
    out.text.assign(reinterpret_cast<char*>(text), bytes);
  }
  out.native = static_cast<int>(native);
  return out;
}

} // namespace

OdbcError MakeOdbcError(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc, std::string_view call,
                        bool wideText) {
  std::string message;
  std::string firstState;
  int firstNative = 0;
  for (SQLSMALLINT record = 1; handle != SQL_NULL_HANDLE && record <= 8; ++record) {
    const std::optional<DiagRecord> diag = ReadDiagRecord(handleType, handle, record, wideText);
    if (!diag) break;
    if (record == 1) {
      firstState = diag->state;
      firstNative = diag->native;
    }
    if (!message.empty()) message += "\n";
    message += diag->text.empty() ? diag->state : diag->text;
  }
  if (message.empty()) message = std::string(call) + " failed (return code " + std::to_string(rc) + ")";
  return OdbcError(message, firstState, firstNative, rc);
}

} // namespace vantrel::platform
