// Lines from outside (files, imports, planners) that are long, unbalanced, huge or not ASCII:
// each parse ends with a message id or success, never a crash or an overflow (the suite runs
// under the address and undefined-behaviour sanitizers).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/model_exsm.h"
#include "app/core/items/modifier_recognisers.h"
#include "app/core/items/parsed_line.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Each call builds its own settings and line, so no case sees what an earlier one changed. The
// result is whatever Parse returns: 0 for success, otherwise the id of the message.
int ParseResult(const std::string& text, int ppy = 12) {
  _inivalex settings;
  settings.Horizon = 12;
  settings.Lower = 2.5;
  settings.Upper = 97.5;
  CParsedLine line(&settings, text);
  line.nPpy = ppy;
  line.nPpc = ppy;
  return line.Parse();
}

TEST(HostileLinesTest, EndWithAMessageNotACrash) {
  // Four hundred nines exceed every built-in integer type and the largest double, about 1.8e308,
  // so each modifier that reads a number meets an overflow.
  const std::string huge(400, '9');
  struct Case {
    std::string text;
    int result;
  };
  // A 0 says only that Parse succeeded. Surplus closing parentheses pass while missing ones give
  // 2398, and the same huge number ends in a different id by modifier: 2420 for SS, 32884 for
  // LEADTIME, success for SMA. In the NUL case the length 13 is needed, because without it the
  // string would end after the seven characters before the NUL.
  const std::vector<Case> cases = {
      {"A \\" + std::string(200000, 'X'), 2398},
      {"A " + std::string(5000, '\\'), 2398},
      {std::string(100000, ' ') + "A \\EXSM", 0},
      {"A \\LA(((((0.2,0.1,NA,0.3", 2398},
      {"A \\LA(0.2,0.1,NA,0.3)))))", 0},
      {"A \\ARIMA(((1,1,1", 2398},
      {"A \\ARIMA(1,1,1)))", 0},
      {"A \\ARIMA(" + huge + ",1,1)", 2398},
      {"A \\SMA=" + huge, 0},
      {"A \\SS=" + huge, 2420},
      {"A \\POW=" + huge, 0},
      {"A \\LEADTIME=" + huge, 32884},
      {"A \\TIMEFENCE=" + huge, 32882},
      {"A \\TIMEFENCE=1e308", 32882},
      {"A \\LOWER=1e-400", 2398},
      {"A \\START(" + huge + "," + huge + ")", 2408},
      {"A \\ZEROAFT(-" + huge + ",1)", 2408},
      {"A \\FIXEDAFT(2024,1," + huge + ")", 0},
      {"A \\LA(" + huge + "," + huge + ",NA," + huge + ")", 2398}, // weights beyond a double
      {"A \\EXSM=" + std::string(5000, 'L'), 2398},
      {"A \\EXSM=LA(" + std::string(5000, '1') + ",1,1,1)", 2398},
      {"A \\BASS(" + std::string(3000, ',') + ")", 2398},
      {"A \\CONF(" + std::string(3000, '-') + ")", 2398},
      {"Ürün Ölçüsü \\EXSM \\WGT=Ağırlık \\EVENT=Événement", 0},
      {"商品 \\EXSM=ЛА", 2398},
      {"A \\\xff\xfe\x80 \\EXSM", 2398},
      {std::string("A \\EXSM\0\\HOLT", 13), 2398}, // a NUL is no modifier character
      {"_GROUP=\xc3", 0},
      {"\t\r\n\\", 0},
  };
  for (const Case& c : cases) {
    // The trace is cut to 60 bytes because some texts run to 200000.
    SCOPED_TRACE(c.text.substr(0, 60));
    EXPECT_EQ(ParseResult(c.text), c.result);
  }
}

TEST(HostileLinesTest, RecognisersOnEdgeTokens) {
  const auto tables = CurrentFormulaTables();
  std::vector<double> numbers;
  std::vector<std::string> items;
  double value = 0.0;
  // The results of the direct calls are ignored; they only have to return. The output variables
  // are not reset, so each token meets what the one before left in them.
  for (const std::string token : {"", "(", ")", "=", "START", "START(", "START)", "CONF(,,,)", "POW", "POW=",
                                  "EVENT=", "WGT=", "ML", "ML=", "COMP=", "DR=", "CFIT=", "SS=", "SMA="}) {
    SCOPED_TRACE(token);
    ParseParenNumbers(token, "START", numbers, *tables);
    ParseParenList(token, "BASS", items, *tables);
    ParseKeywordValue(token, "POW", value, *tables);
    ParsePowerModifier(token);
    ParseCurveFitModel(token);
    std::string name;
    ParseComponentModel(token, name);
    ParseDynRegrModel(token, name);
    EXPECT_GE(ParseResult("A \\" + token), 0);
  }
  // The limit counts characters, so a name with more bytes than the limit can pass. The group
  // prefix needs a name after it and is accepted in lower case.
  EXPECT_FALSE(IsValidLineName("", 150));
  EXPECT_FALSE(IsValidLineName("_GROUP=", 150));
  EXPECT_FALSE(IsValidLineName("A|B", 150));
  EXPECT_FALSE(IsValidLineName("A\tB", 150));
  EXPECT_TRUE(IsValidLineName("_group=North", 150));
  EXPECT_TRUE(IsValidLineName("Ölçü", 4)); // four characters, eight bytes
  EXPECT_FALSE(IsValidLineName("Ölçüm", 4));
  EXPECT_EQ(FormatGroupLine("North"), "_GROUP=North");
  EXPECT_TRUE(ContainsReservedChar("A\\B"));
  EXPECT_FALSE(ContainsReservedChar(""));
}

} // namespace
} // namespace vantrel
