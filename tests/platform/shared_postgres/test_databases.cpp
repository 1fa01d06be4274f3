// In the test programs whose parts share one PostgreSQL server (POSTGRES in
// vantrel_add_test_executable), the databases a test made are dropped when it ends, so the
// shared cluster holds those of the running tests only (tests/platform/postgres_server.h).
#include <gtest/gtest.h>

#include "tests/platform/postgres_server.h"

namespace vantrel::platform {
namespace {

class DropTestDatabases final : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (PrivatePostgresServer* server = PrivatePostgresServer::IfStarted()) server->DropDatabasesMade();
  }
};

// GoogleTest owns the listener from here on.
const bool kTestDatabasesDropped = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new DropTestDatabases);
  return true;
}();

} // namespace
} // namespace vantrel::platform
