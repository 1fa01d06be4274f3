// Turning failed ODBC calls into OdbcError. Internal to platform/odbc: it includes the
// driver manager's headers.
#pragma once

#include <sql.h>

#include <string_view>

#include "platform/odbc/odbc_types.h"

namespace vantrel::platform {

// The diagnostic records of the handle joined into one message (the call's name when there
// are none). `wideText`: read through the wide entry point; false for a connection to a
// driver without one, whose UTF-8 messages the driver manager would widen byte by byte.
OdbcError MakeOdbcError(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc, std::string_view call,
                        bool wideText = true);

// Throws MakeOdbcError(...) unless rc is SQL_SUCCESS or SQL_SUCCESS_WITH_INFO.
inline void CheckOdbc(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, std::string_view call,
                      bool wideText = true) {
  if (!SQL_SUCCEEDED(rc)) throw MakeOdbcError(handleType, handle, rc, call, wideText);
}

} // namespace vantrel::platform
