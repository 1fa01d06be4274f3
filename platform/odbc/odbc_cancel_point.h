// Where a statement that runs on one thread is stopped from another. The running thread arms
// the point with its statement for as long as the statement runs; Cancel, from any thread,
// asks the driver to stop the armed statement and is remembered, so a statement armed after
// the request is not started at all. A request that reaches the driver before the statement
// has entered it is lost there: the canceller repeats Cancel until the run has ended.
#pragma once

#include <mutex>

namespace vantrel::platform {

class OdbcStatement;

class OdbcCancelPoint {
 public:
  // False when a cancel was asked already: the caller then does not run the statement.
  [[nodiscard]] bool Arm(OdbcStatement& statement);
  void Disarm();
  void Cancel();
  bool Cancelled() const;
  // Whether a statement is armed, that is, runs.
  bool Running() const;

 private:
  mutable std::mutex mutex_;
  OdbcStatement* statement_ = nullptr;
  bool cancelled_ = false;
};

// Arms the point for the lifetime of the guard.
class ArmedStatement {
 public:
  ArmedStatement(OdbcCancelPoint& point, OdbcStatement& statement)
      : point_(point), armed_(point.Arm(statement)) {}
  ~ArmedStatement() { point_.Disarm(); }
  ArmedStatement(const ArmedStatement&) = delete;
  ArmedStatement& operator=(const ArmedStatement&) = delete;
  // False when the run was cancelled before the statement started.
  bool Armed() const { return armed_; }

 private:
  OdbcCancelPoint& point_;
  bool armed_;
};

} // namespace vantrel::platform
