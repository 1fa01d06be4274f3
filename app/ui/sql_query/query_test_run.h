// The test of a query text run on a worker thread, so that the window stays responsive while
// the statement runs and the planner can stop one that does not return: Cancel reaches the
// driver (SQLCancel) and the stopped statement ends the run. The run borrows the connection:
// nothing else may use it until the run has ended (Wait).
//
// StatementWait: how a window waits for a run. The desktop shows that the query runs and
// offers Cancel until it has ended; the tests' doubles wait or cancel at once.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "platform/odbc/odbc_cancel_point.h"

namespace vantrel::platform {
class OdbcConnection;
}

namespace vantrel {

class QueryTestRun {
 public:
  // Starts the run at once.
  QueryTestRun(platform::OdbcConnection& connection, bool sqlite, std::string sql);
  // Cancels what still runs and waits for the worker.
  ~QueryTestRun();
  QueryTestRun(const QueryTestRun&) = delete;
  QueryTestRun& operator=(const QueryTestRun&) = delete;

  bool Finished() const { return finished_.load(); }
  // Asks the driver to stop the statement; asked again until the run has ended, since a
  // request that reaches the driver before the statement does is lost.
  void Cancel() { cancel_.Cancel(); }
  bool Cancelled() const { return cancel_.Cancelled(); }
  // Whether the statement has reached the driver and not yet returned.
  bool Running() const { return cancel_.Running(); }
  // Blocks until the worker has ended; a cancelled run goes on asking the driver to stop.
  void Wait();
  // After Wait: empty when the query ran, else why not (the cancel's text when cancelled).
  const std::string& Reason() const { return reason_; }

 private:
  platform::OdbcCancelPoint cancel_;
  std::atomic<bool> finished_{false};
  std::string reason_;
  std::jthread worker_;
};

class StatementWait {
 public:
  virtual ~StatementWait() = default;
  // Returns once the run has ended (Finished), cancelled or not.
  virtual void WaitFor(QueryTestRun& run) = 0;
};

} // namespace vantrel
