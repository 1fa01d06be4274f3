// Turning failed ODBC calls into OdbcError. Internal to platform/odbc: it includes the
// driver manager's headers.
#pragma once

#include <sql.h>

#include <string_view>

#include "platform/odbc/odbc_types.h"

namespace vantrel::platform {

// The diagnostic records of the handle joined into one message, prefixed by the call name.
OdbcError MakeOdbcError(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc, std::string_view call);

// Throws MakeOdbcError(...) unless rc is SQL_SUCCESS or SQL_SUCCESS_WITH_INFO.
inline void CheckOdbc(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, std::string_view call) {
  if (!SQL_SUCCEEDED(rc)) throw MakeOdbcError(handleType, handle, rc, call);
}

} // namespace vantrel::platform
