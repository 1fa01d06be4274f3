/*
 * Runs a query's test on its worker, which stores the reason and then flags the end; Wait polls
 * while the run is cancelled, then joins before it settles the reason.
 */
#include "app/ui/sql_query/query_test_run.h"

#include <chrono>
#include <utility>

#include "app/document/database/query_report.h"
#include "platform/strings/query_window_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// How often a cancelled run asks the driver again while the statement has not stopped.
constexpr auto kCancelRepeat = std::chrono::milliseconds(50);

} // namespace

// worker_ is the last member, so everything the thread writes exists before it starts.
QueryTestRun::QueryTestRun(platform::OdbcConnection& connection, bool sqlite, std::string sql)
    : worker_([this, &connection, sqlite, text = std::move(sql)] {
        reason_ = TryQueryReport(connection, sqlite, text, cancel_);
        finished_.store(true);
        finished_.notify_all();
      }) {}

QueryTestRun::~QueryTestRun() {
  if (!Finished()) Cancel();
  Wait();
}

void QueryTestRun::Wait() {
  while (Cancelled() && !Finished()) {
    Cancel();
    std::this_thread::sleep_for(kCancelRepeat);
  }
  finished_.wait(false);
  if (worker_.joinable()) worker_.join();
  // Only after the join may reason_ be replaced without racing the worker.
  if (Cancelled()) reason_ = platform::GetResourceString(platform::kIdsQueryCancelled);
}

} // namespace vantrel
