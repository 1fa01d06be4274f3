/*
 * Checks how a batch command line is cut into tokens and how those tokens become a project path,
 * result flags and a filled job record. Splitting, the early batch decision and the reading of one
 * switch value are tested on plain strings, without files. The parser itself runs through a
 * fixture that puts two project files in a temporary folder. It is given ready-made token lists,
 * so the splitter plays no part in those tests.
 */
#include "app/commands/batch/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

using Tokens = std::vector<std::string>;

TEST(BatchCommandLine, TokensSplitAtBlanksAndBeforeEverySlash) {
  EXPECT_EQ(SplitCommandLineTokens("Sales/B/NOSAVE"), (Tokens{"Sales", "/B", "/NOSAVE"}));
  EXPECT_EQ(SplitCommandLineTokens("Sales  /B   /NOSAVE "), (Tokens{"Sales", "/B", "/NOSAVE"}));
  // An unquoted slash inside a value also starts a token, so the folder is cut after "C:" and
  // "/out" is left as a switch of its own.
  EXPECT_EQ(SplitCommandLineTokens("/OUTPUTDIR=C:/out"), (Tokens{"/OUTPUTDIR=C:", "/out"}));
  // Without the C++ escapes the input is "My Sales" /TITLE="a ""b""": the outer quotes vanish, and
  // a doubled quote inside them gives one literal quote.
  EXPECT_EQ(SplitCommandLineTokens("\"My Sales\" /TITLE=\"a \"\"b\"\"\""),
            (Tokens{"My Sales", "/TITLE=a \"b\""}));
  EXPECT_EQ(SplitCommandLineTokens("\"a/b\""), (Tokens{"a /b"})) << "the inserted blank stays inside quotes";
  EXPECT_TRUE(SplitCommandLineTokens("   ").empty());
}

// The program decides on a window before it reads settings or finds the project: the
// switches alone tell, with the last batch switch standing as the parse takes it.
TEST(BatchCommandLine, TheSwitchesAloneTellABatchRunWhereverTheProjectIs) {
  // The first token holds the project's place, so a lone /B gives false. /BOOKMARK=x shows that
  // starting with /B is not enough.
  const struct {
    std::vector<std::string> tokens;
    bool batch;
  } cases[] = {
      {{"Demand", "/INPUTDIR=/srv/in", "/B"}, true},
      {{"Missing", "/b"}, true},
      {{"Demand", "/BT3"}, true},
      {{"Demand", "/B", "/BT0"}, false},
      {{"Demand", "/BOOKMARK=x"}, false},
      {{"/B"}, false},
      {{"Demand.VTZip"}, false},
      {{}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HasBatchSwitch(c.tokens), c.batch) << ::testing::PrintToString(c.tokens);
}

TEST(BatchCommandLine, SwitchValuesKeepTheirCaseAndAnEmptyValueIsNoSwitch) {
  std::string value;
  EXPECT_TRUE(GetSwitchValue("/ovra=Over.CSV", "OVRA", value));
  EXPECT_EQ(value, "Over.CSV");
  EXPECT_FALSE(GetSwitchValue("/MODA=", "MODA", value));
  // The names differ only in their last letter, so a match on a shared beginning would wrongly
  // pass here.
  EXPECT_FALSE(GetSwitchValue("/MODE=csv", "MODA", value));
}

class ParseTest : public ::testing::Test {
 protected:
  ParseTest() {
    folder_ = dir_.path().string() + "/";
    // One byte will do: the tests need a name with each extension to exist, not a readable
    // project.
    std::ofstream(dir_.path() / "Sales.VTProj") << "x";
    std::ofstream(dir_.path() / "Zipped.VTZip") << "x";
  }
  // Clears the record and the reported path first, so a test can parse several times without
  // seeing values left by an earlier call. missing_ stays empty unless the parser calls back with
  // a path.
  BatchParseResult Parse(const Tokens& tokens) {
    job_ = BatchJobOptions{};
    missing_.clear();
    return ParseBatchCommandLine(tokens, folder_, job_, [this](const std::string& path) { missing_ = path; });
  }

  platform::TempDir dir_;
  std::string folder_;
  BatchJobOptions job_;
  std::string missing_;
};

TEST_F(ParseTest, ProjectPathTakesTheExtensionThatExistsAndTheProjectsFolder) {
  EXPECT_EQ(Parse({folder_ + "Sales", "/B"}).projectPath, folder_ + "Sales.VTProj");
  EXPECT_EQ(Parse({"Zipped", "/B"}).projectPath, folder_ + "Zipped.VTZip")
      << "no folder: the projects folder";
  // No file named New exists: with /NEWPROJ the path gets .VTZip instead of being reported as
  // missing.
  EXPECT_EQ(Parse({"New", "/NEWPROJ", "/B"}).projectPath, folder_ + "New.VTZip");
  const BatchParseResult missing = Parse({"Nowhere", "/B"});
  EXPECT_TRUE(missing.projectPath.empty());
  EXPECT_TRUE(missing.failed);
  EXPECT_FALSE(missing.batchMode) << "the switches of a line without project are not read";
  EXPECT_EQ(missing_, folder_ + "Nowhere.");
}

TEST_F(ParseTest, BatchSwitchForms) {
  struct Row {
    const char* token;
    bool batch;
    bool syntaxError;
  };
  // Sales exists, so a failure can only come from the row's switch. /B=0 is well formed and merely
  // leaves batch mode off, while an unknown switch, an out-of-range scope, an unknown mode or an
  // empty value is a syntax error.
  const Row table[] = {{"/B", true, false},        {"/b", true, false},     {"/B=0", false, false},
                       {"/B:1", true, false},      {"/BX", false, true},    {"/SCOPE=4", false, true},
                       {"/MODE=pdf", false, true}, {"/MODA=", false, true}, {"/out", false, true}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.token);
    const BatchParseResult result = Parse({"Sales", row.token});
    EXPECT_EQ(result.batchMode, row.batch);
    EXPECT_EQ(result.syntaxError, row.syntaxError);
    EXPECT_EQ(result.failed, row.syntaxError);
  }
}

TEST_F(ParseTest, SwitchesFillTheJobRecord) {
  // Passed as separate tokens, the paths keep slashes at which the splitter would have cut them.
  const BatchParseResult result = Parse({"Sales", "/B", "/NOSAVE", "/OUTPUT", "/OVRR=o.csv", "/SCOPE=3",
                                         "/MODE=XLSX", "/OUTPUTDIR=/tmp/out", "/EXCEPT4", "/LAYOUT=Weekly",
                                         "/NOFORECAST", "/SAVEAS=/tmp/a.VTProj", "/IPOVERRIDES", "/EPICOR"});
  EXPECT_FALSE(result.failed);
  EXPECT_TRUE(result.batchMode);
  EXPECT_EQ(job_.NoSave, 1);
  EXPECT_EQ(job_.SwitchOutput, 1);
  EXPECT_EQ(job_.OverrideFile, "o.csv");
  EXPECT_EQ(job_.OverrideFileReplace, 1);
  EXPECT_EQ(job_.Scope, 1) << "/SCOPE=3 stores 1";
  EXPECT_EQ(job_.BatchDataMode, 12);
  EXPECT_EQ(job_.OutputDir, "/tmp/out/") << "a separator is appended";
  EXPECT_EQ(job_.SwitchExcept4, 1);
  EXPECT_EQ(job_.Bookmark, "Weekly");
  EXPECT_EQ(job_.NoForecast, 1);
  EXPECT_EQ(job_.SaveAs, "/tmp/a.VTProj");
  EXPECT_EQ(job_.IpOverrides, 1);
  EXPECT_EQ(job_.SwitchEpicor, 1);
}

TEST_F(ParseTest, NewProjectKeepsTheFirstTokenAndTheInputSource) {
  Parse({"Demo", "/NEWPROJ", "/INPUTDS=series.csv", "/INPUTDIR=/data", "/B"});
  // The record keeps the name as typed, without the folder and extension that the result's
  // projectPath carries.
  EXPECT_EQ(job_.ProjectPath, "Demo");
  EXPECT_EQ(job_.InputDataSource, "series.csv");
  EXPECT_EQ(job_.InputDir, "/data/");
}

// A project keeps the paths built on these folders, and a later run starts elsewhere: a
// relative folder is taken from the folder the job starts in.
TEST_F(ParseTest, RelativeInputAndOutputFoldersBecomeAbsolute) {
  const std::string here = std::filesystem::current_path().string() + "/";
  // The dot segments are resolved too: ./out/../res ends as res under the current folder.
  Parse({"Sales", "/INPUTDIR=in", "/OUTPUTDIR=./out/../res", "/B"});
  EXPECT_EQ(job_.InputDir, here + "in/");
  EXPECT_EQ(job_.OutputDir, here + "res/");
  Parse({"Sales", "/INPUTDIR=C:\\data", "/OUTPUTDIR=/abs/out", "/B"});
  EXPECT_EQ(job_.InputDir, "C:\\data/") << "a Windows path is kept as written";
  EXPECT_EQ(job_.OutputDir, "/abs/out/");
}

} // namespace
} // namespace vantrel
