#include "platform/odbc/odbc_cancel_point.h"

#include <sql.h>

#include "platform/odbc/odbc_connection.h"

namespace vantrel::platform {

bool OdbcCancelPoint::Arm(OdbcStatement& statement) {
  const std::lock_guard lock(mutex_);
  statement_ = &statement;
  return !cancelled_;
}

void OdbcCancelPoint::Disarm() {
  const std::lock_guard lock(mutex_);
  statement_ = nullptr;
}

void OdbcCancelPoint::Cancel() {
  const std::lock_guard lock(mutex_);
  cancelled_ = true;
  // The driver's cancel of what runs on the statement, the one call ODBC lets another thread
  // make meanwhile. A refused request leaves the statement running; the canceller asks again.
  if (statement_ != nullptr) (void)SQLCancel(statement_->Handle());
}

bool OdbcCancelPoint::Cancelled() const {
  const std::lock_guard lock(mutex_);
  return cancelled_;
}

bool OdbcCancelPoint::Running() const {
  const std::lock_guard lock(mutex_);
  return statement_ != nullptr;
}

} // namespace vantrel::platform
