// The canonical line writer: the order and blanks of the pieces, number and period texts,
// normalising, replacing the model or all modifiers, and that every written line reads back
// to the same line under every separator setting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/model.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/script_characters.h"
#include "app/core/settings/app_settings.h"
#include "line_test_support.h"

namespace vantrel {
namespace {

using testing_support::ParseItemLine;
using testing_support::ScopedLineCharacters;

class LineWriterTest : public ::testing::Test {
 protected:
  _inivalex settings_ = testing_support::DefaultProjectSettings();
  ScopedLineCharacters characters_{'.', ','};
};

TEST_F(LineWriterTest, CanonicalOrderAndBlanks) {
  CParsedLine line =
      ParseItemLine(settings_,
                    "  A \\DISCONTAFT(2024,6) \\MLES \\OUTLIER=CORRECT \\START(2020,1) \\TIMEFENCE=2 "
                    "\\LEADTIME=3 \\UPPER=90 \\POW=SQR \\WGT=W \\EVENT=E \\ZEROAFT(2023,12) "
                    "\\SET_FH_TO_ZERO \\LAUNCH(2021,2)");
  ASSERT_EQ(line.nResult, 0);
  EXPECT_EQ(line.FormatLine(),
            "  A  \\SET_FH_TO_ZERO  \\ZEROAFT(2023,12)  \\EVENT=E  \\WGT=W  \\POW=SQR  \\UPPER=90. "
            "\\LEADTIME=3. \\TIMEFENCE=2  \\OUTLIER=CORRECT \\START(2020,1) \\LAUNCH(2021,2) "
            "\\DISCONTAFT(2024,6) ");
  // Without limits: CONF/LOWER/UPPER/LEADTIME go, TIMEFENCE and OUTLIER stay.
  EXPECT_EQ(line.FormatLineText(true),
            "A  \\SET_FH_TO_ZERO  \\ZEROAFT(2023,12)  \\EVENT=E  \\WGT=W  \\POW=SQR \\TIMEFENCE=2  "
            "\\OUTLIER=CORRECT \\START(2020,1) \\LAUNCH(2021,2) \\DISCONTAFT(2024,6) ");
  CParsedLine group = ParseItemLine(settings_, "_GROUP=G \\CALL \\CONF(5,95) \\EXPERT");
  EXPECT_EQ(group.FormatLine(), "_GROUP=G  \\CALL  \\CONF(5.,95.) ");
  EXPECT_EQ(group.GetModifierText(true, false), "\\EXPERT  \\CALL  \\CONF(5.,95.) ");
  EXPECT_EQ(group.FormatNamePart(false), "G ");
  CParsedLine end = ParseItemLine(settings_, "  _END");
  EXPECT_EQ(end.FormatNamePart(true), "  _END");
}

// Options without the locale's decimal character (0) still write numbers with a point: the
// lead time and a fixed value end in "." rather than in a NUL byte.
TEST_F(LineWriterTest, NumbersNeverEndInANulWithoutADecimalCharacter) {
  CParsedLine line = ParseItemLine(settings_, "A \\LEADTIME=2");
  ASSERT_EQ(line.nResult, 0);
  ScopedLineCharacters restored{'.', ','};
  CFormulaEngine::SetNumberCharacters('\0', '.', ',');
  EXPECT_EQ(GetLineDecimalChar(), '.');
  const std::string text = line.FormatLine();
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_NE(text.find("\\LEADTIME=2. "), std::string::npos) << text;
  EXPECT_EQ(FormatDatedModifier(2024, 3, 10.0), "\\FIXEDAFT(2024,3,10.)");
}

TEST_F(LineWriterTest, NumbersAndPeriods) {
  EXPECT_EQ(FormatDatedModifier(2024, 3, 2.5), "\\FIXEDAFT(2024,3,2.5)");
  EXPECT_EQ(FormatDatedModifier(2024, 3, 10.0), "\\FIXEDAFT(2024,3,10.)");
  EXPECT_EQ(FormatDatedModifier(2024, 3, 0.0), "\\ZEROAFT(2024,3)");
  EXPECT_EQ(SplitAbsolutePeriod(24291, 12), std::make_pair(2024, 3));
  EXPECT_EQ(SplitAbsolutePeriod(2025, 1), std::make_pair(2024, 1));
  EXPECT_EQ(SplitAbsolutePeriod(7, 0), std::make_pair(1, 7)); // no calendar: no division by zero
  EXPECT_EQ(FormatPowerModifier(-99.0), "\\POW=-99");
  EXPECT_EQ(FormatPowerModifier(0.5), "\\POW=SQR");
  EXPECT_EQ(FormatPowerModifier(0.0), "\\POW=LOG");
  EXPECT_EQ(FormatPowerModifier(-1.0), "\\POW=INV");
  EXPECT_EQ(FormatPowerModifier(0.33333), "\\POW=0.3333");
  ScopedLineCharacters comma(',', ';');
  EXPECT_EQ(FormatDatedModifier(2024, 3, 2.5), "\\FIXEDAFT(2024;3;2,5)");
  EXPECT_EQ(FormatPowerModifier(0.25), "\\POW=0.25"); // read with a point in every locale
}

TEST_F(LineWriterTest, NormalizeIgnoresACaseOnlyDifference) {
  CParsedLine line = ParseItemLine(settings_, "A \\exsm ");
  ASSERT_EQ(line.nResult, 0);
  EXPECT_FALSE(line.Normalize());
  EXPECT_EQ(line.szText, "A \\EXSM ");
  CParsedLine messy = ParseItemLine(settings_, "A \\LOWER=5 \\EXSM");
  EXPECT_TRUE(messy.Normalize());
  EXPECT_EQ(messy.szText, "A \\EXSM  \\LOWER=5. ");
}

TEST_F(LineWriterTest, ReplacingTheModelOrTheModifiers) {
  CParsedLine line = ParseItemLine(settings_, "  A \\SMA=3 \\LOWER=5");
  EXPECT_EQ(line.ReplaceModifiers("\\BJ", false), 0);
  EXPECT_EQ(line.szText, "  A \\SMA=3 \\LOWER=5");
  EXPECT_EQ(line.ReplaceModel("\\CFIT=LINE"), 0);
  EXPECT_EQ(line.szText, "  A \\CFIT=LINE  \\LOWER=5. ");
  EXPECT_EQ(line.pModel->GetType(), kModelCurveFit);
  EXPECT_EQ(line.szIndent, "  ");
  EXPECT_EQ(line.ReplaceModifiers("\\BJ \\UPPER=90", true), 0);
  EXPECT_EQ(line.szText, "  A \\BJ \\UPPER=90");
  EXPECT_FALSE(line.options.bLower);
  EXPECT_TRUE(line.options.bUpper);
  EXPECT_EQ(line.ReplaceModel("\\NOSUCH"), kMsgUnknownModifier);
}

// Every line of the table, written under each separator setting, parses back to the same
// options and model and writes the same text again.
TEST_F(LineWriterTest, WrittenLinesReadBackUnderEverySeparatorSetting) {
  const std::vector<std::string> lines = {
      "A \\EXSM=LA \\CONF(2.5,97.5) \\LEADTIME=1.5 \\FIXEDAFT(2024,3,2.5)",
      "A \\LA(0.2,0.1,NA,0.3) \\POW=0.25 \\START(2020,4)",
      "A \\ARIMA(1,1,1)*(0,1,1) \\CONST \\ZEROAFT(2025,1)",
      "A \\SMA=4 \\LOWER=10 \\DISCONTAFT(2026,12)",
      "A \\RW \\UPPER=80.25",
      "A \\SALYP=7.5 \\OUTLIER=DETECT",
      "A \\FIXED=99.75",
      "A \\CFIT=EXPO \\TIMEFENCE=3",
      "A \\DISCRETE",
      "A \\INTER \\SET_FH_TO_ZERO",
      "A \\ANALOGEX=B(0.5,*,2019,4) \\LAUNCH(2026,1)",
      "A \\BASS(0.03,0.38,1000)",
      "A \\COMP=Base",
      "A \\DR=Promo \\EVENT=E",
      "A \\ML=Weekly",
      "A \\MLES",
      "A \\EVENT=HOLIDAYS \\WGT=W",
      "A \\DISCONT",
      "_GROUP=G \\INDEXES \\TOPDOWN",
  };
  struct Characters {
    char decimal;
    char list;
  };
  for (const Characters c :
       {Characters{'.', ','}, Characters{'.', ';'}, Characters{',', ';'}, Characters{',', ','}}) {
    ScopedLineCharacters scoped(c.decimal, c.list);
    for (std::string text : lines) {
      // The table is written for "." and ","; bring it to the setting under test first.
      ConvertModifierSeparators('.', ',', text);
      SCOPED_TRACE(std::string(1, c.decimal) + std::string(1, c.list) + " " + text);
      CParsedLine first = ParseItemLine(settings_, text);
      ASSERT_EQ(first.nResult, 0);
      const std::string written = first.FormatLine();
      CParsedLine second = ParseItemLine(settings_, written);
      ASSERT_EQ(second.nResult, 0);
      EXPECT_TRUE(second.options == first.options);
      EXPECT_EQ(second.pModel == nullptr, first.pModel == nullptr);
      if (first.pModel && second.pModel) {
        EXPECT_EQ(second.pModel->GetType(), first.pModel->GetType());
      }
      EXPECT_EQ(second.FormatLine(), written);
    }
  }
}

struct Conversion {
  char savedDecimal, savedList, currentDecimal, currentList;
  const char* before;
  const char* after;
  int changed;
};

TEST(ConvertModifierSeparatorsTest, FourSeparatorCombinations) {
  const std::vector<Conversion> cases = {
      // Both unchanged: nothing to do.
      {'.', ',', '.', ',', "A \\CONF(2.5,97.5) \\LOWER=2.5", "A \\CONF(2.5,97.5) \\LOWER=2.5 ", 0},
      // Only the list separator changed.
      {'.', ',', '.', ';', "A \\CONF(2.5,97.5) \\START(2020,1)", "A \\CONF(2.5;97.5) \\START(2020;1) ", 2},
      // Only the decimal character changed (list ";" both times).
      {',', ';', '.', ';', "A \\LOWER=2,5 \\CONF(2,5;97,5)", "A \\LOWER=2.5 \\CONF(2.5;97.5) ", 3},
      // Both changed: "," and ";" swap to "." and ",".
      {',', ';', '.', ',', "A \\LOWER=2,5 \\CONF(2,5;97,5) \\FIXEDAFT(2024;3;1,5)",
       "A \\LOWER=2.5 \\CONF(2.5,97.5) \\FIXEDAFT(2024,3,1.5) ", 7},
      // And back.
      {'.', ',', ',', ';', "A \\UPPER=97.5 \\CONF(2.5,97.5)", "A \\UPPER=97,5 \\CONF(2,5;97,5) ", 4},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.before);
    std::string text = c.before;
    EXPECT_EQ(ConvertModifierSeparators(c.savedDecimal, c.savedList, c.currentDecimal, c.currentList, text),
              c.changed);
    EXPECT_EQ(text, c.after);
  }
}

TEST(ConvertModifierSeparatorsTest, OnlyInsideParenthesesAndNeverTheModelPoint) {
  std::string text =
      "  WIDGET (1,5) \\LA(0.2,0.1,NA,0.3) \\EVENT=X,Y \\ANALOG=B(0.5,*) \\POW=0.25 \\CONF(2.5,97.5)";
  // To decimal "," and list ";": model lists change their separator only, the power keeps
  // its point, the name and the event name keep their commas.
  EXPECT_EQ(ConvertModifierSeparators('.', ',', ',', ';', text), 3 + 1 + 3);
  EXPECT_EQ(text,
            "WIDGET (1,5) \\LA(0.2;0.1;NA;0.3) \\EVENT=X,Y \\ANALOG=B(0.5;*) \\POW=0.25 \\CONF(2,5;97,5) ");
  // A power saved with a decimal comma is repaired on the way to a point.
  std::string power = "\\POW=0,25";
  EXPECT_EQ(ConvertModifierSeparators(',', ';', '.', ',', power), 1);
  EXPECT_EQ(power, "\\POW=0.25 ");
}

} // namespace
} // namespace vantrel
