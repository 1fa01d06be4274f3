#include "platform/system/user_account.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace vantrel::platform {
namespace {

TEST(UserAccountTest, NamesComeFromTheAccountDatabase) {
  EXPECT_EQ(UserNameOfId(0), "root");
  EXPECT_EQ(GetCurrentUserName(), UserNameOfId(geteuid()).value_or(""));
  EXPECT_FALSE(GetCurrentUserName().empty());
  // An id far outside any account range has no name.
  EXPECT_FALSE(UserNameOfId(3999999999u).has_value());
  EXPECT_EQ(GetShortHostName().find('.'), std::string::npos);
}

} // namespace
} // namespace vantrel::platform
