#include "tools/common/editions.h"

#include <gtest/gtest.h>

#include "tests/platform/scoped_env.h"
#include "tests/platform/temp_dir.h"
#include "tests/tools/tool_test_support.h"
#include "tools/common/update_log.h"

namespace vantrel::update {
namespace {

TEST(Editions, NamesFollowTheEditionTable) {
  struct Case {
    int type;
    const char* display; // major 8
    const char* product;
    const char* program;
  };
  const Case cases[] = {
      {0, "Vantrel V8", "Vantrel v8", "Vantrel"},
      {1, "Vantrel Alder V8", "Vantrel Alder v8", "Vantrel"},
      {4, "Vantrel Elm Collaborator V8", "Vantrel Elm Collaborator v8", "VantrelElmCollaborator"},
      {5, "Vantrel Zelt V8", "Vantrel Zelt v8", "VantrelZelt"},
      {6, "Vantrel Zelt Collaborator V8", "Vantrel Zelt Collaborator v8", "VantrelZeltCollaborator"},
      {11, "Vantrel Dogwood V8", "Vantrel Dogwood v8", "VantrelDogwood"},
      {12, "Vantrel Excel Add-in V8", "Vantrel Excel Add-in v8", "Vantrel"},
      {13, "Vantrel V8", "Vantrel v8", "Vantrel"},
      {-1, "Vantrel V8", "Vantrel v8", "Vantrel"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayName(c.type, 8), c.display) << c.type;
    EXPECT_EQ(ProductName(c.type, 8), c.product) << c.type;
    EXPECT_EQ(ProgramFileName(c.type), c.program) << c.type;
  }
  for (int type = -1; type <= 13; ++type) EXPECT_EQ(IsZeltEdition(type), type == 5 || type == 6) << type;
}

TEST(Editions, NumberArgumentsAreDigitsWithinTheirBound) {
  struct Case {
    const char* text;
    int bound;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {"5", 12, 5},
      {"05", 12, 5},
      {"0", 99, 0},
      {"12", 12, 12},
      {"13", 12, std::nullopt},
      {"+5", 12, {}},
      {" 5", 12, {}},
      {"5 ", 12, {}},
      {"05a", 12, {}},
      {"-1", 12, {}},
      {"", 12, {}},
      {"99", 99, 99},
      {"100", 99, {}},
      {"0000000000000000000007", 99, 7},
      {"99999999999999999999", 99, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseNumberArgument(c.text, c.bound), c.expected) << '"' << c.text << '"';
}

TEST(Editions, CandidatesStartWithTheProgramAndEndWithTheAgreement) {
  std::vector<std::string> names = PayloadCandidates(5);
  ASSERT_EQ(names.size(), 19u);
  EXPECT_EQ(names[0], "VantrelZelt");
  EXPECT_EQ(names[1], "libVantrel.so");
  EXPECT_EQ(names[3], "libVantrelEnU.so");
  EXPECT_EQ(names[17], "VTOpener");
  EXPECT_EQ(names[18], "Vantrel License Agreement.pdf");
}

TEST(UpdateLogFile, LinesCarryTheTimeThenMessageAndDetail) {
  platform::TempDir dir;
  platform::ScopedEnv docs("VANTREL_COMMON_DOCS", dir.path().string());
  EXPECT_EQ(UpdateLogPath("VTOpener.log"), dir.path() / "Vantrel" / "VTOpener.log");
  {
    UpdateLog missingFolder(UpdateLogPath("VTOpener.log"), UpdateLog::Mode::kAppend);
    EXPECT_FALSE(missingFolder.is_open());
    missingFolder.WriteLogLine("nothing happens");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Vantrel")) << "the folder is never created";

  std::filesystem::create_directory(dir.path() / "Vantrel");
  testing::WriteText(UpdateLogPath("x.log"), "old run\n");
  {
    UpdateLog log(UpdateLogPath("x.log"), UpdateLog::Mode::kAppend);
    log.WriteLogLine("Program name is: ", "VantrelZelt");
    log.WriteLogLine("", "detail only");
    log.WriteLogLine("message only");
  }
  std::string text = testing::ReadText(UpdateLogPath("x.log"));
  std::regex expected(
      "old run\n\\[\\d\\d:\\d\\d:\\d\\d\\] Program name is: VantrelZelt\n\\[\\d\\d:\\d\\d:\\d\\d\\] detail "
      "only\n\\[\\d\\d:\\d\\d:\\d\\d\\] message only\n");
  EXPECT_TRUE(std::regex_match(text, expected)) << text;

  UpdateLog recreated(UpdateLogPath("x.log"), UpdateLog::Mode::kRecreate);
  recreated.WriteLogLine("fresh");
  recreated.Close();
  EXPECT_EQ(testing::LogMessages(UpdateLogPath("x.log")), std::vector<std::string>{"fresh"});
}

} // namespace
} // namespace vantrel::update
