// Modifier texts of the smoothing and Box-Jenkins models: what each state writes, and that
// what is written reads back to the same model (with "," as list separator unless a test
// sets ";").

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/formulas/formula_tables.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/parsed_line.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Sets the evaluator's decimal and list characters for one test and restores them.
class ScopedCharacters {
 public:
  // The initialiser copies the current characters before the body changes them, so saved_ holds
  // the state from before the test. Instances that nest unwind in reverse order, each putting back
  // what it found.
  ScopedCharacters(char decimal, char list) : saved_(CurrentFormulaTables()->characters) {
    UpdateFormulaTables([&](FormulaTables& t) {
      t.characters.decimal = decimal;
      t.characters.listSeparator = list;
      // The thousands character is moved away from the decimal one: a decimal ',' gives '.',
      // anything else gives ','. Were both the same, a text such as "2,5" would be ambiguous.
      t.characters.thousands = decimal == ',' ? '.' : ',';
    });
  }
  // Restoring in the destructor also covers a test that leaves early through a failed ASSERT; the
  // tables are shared, so later tests would otherwise read numbers with the wrong characters.
  ~ScopedCharacters() {
    UpdateFormulaTables([this](FormulaTables& t) { t.characters = saved_; });
  }

 private:
  FormulaCharacters saved_;
};

// Uses EXPECT because ASSERT cannot return from a function with a result. A refused token
// therefore still yields a non-null model, and the caller's own checks go on and may fail as well.
std::unique_ptr<CModelExSm> Parsed(const std::string& token) {
  auto model = std::make_unique<CModelExSm>();
  EXPECT_TRUE(model->ParseModifier(token, true)) << token;
  return model;
}

TEST(TrimmedNumberTest, KeepsThePoint) {
  EXPECT_EQ(FormatTrimmedNumber(0.5, 8), "0.5");
  // Trailing zeros go but the point stays, so 1.0 becomes "1."; only a request for 0 decimals
  // drops the point.
  EXPECT_EQ(FormatTrimmedNumber(1.0, 8), "1.");
  EXPECT_EQ(FormatTrimmedNumber(0.0, 8), "0.");
  EXPECT_EQ(FormatTrimmedNumber(0.0, 0), "0");
  EXPECT_EQ(FormatTrimmedNumber(0.123456789, 9), "0.123456789");
  EXPECT_EQ(FormatTrimmedNumber(-0.25, 8), "-0.25");
}

TEST(SmoothingTextTest, NamedAndAutomaticForms) {
  CModelExSm automatic;
  EXPECT_EQ(automatic.FormatModifier(true), ""); // unset: no text
  automatic.bUnset = 0;
  EXPECT_EQ(automatic.FormatModifier(true), "\\EXSM");
  EXPECT_EQ(automatic.FormatModifier(false), "\\EXSM"); // eSeasSimp 9
  struct Case {
    int subType;
    const char* text;
  };
  for (const Case c : {Case{1, "\\SIMPLE"}, Case{2, "\\HOLT"}, Case{3, "\\WINTERS"}, Case{4, "\\NA-CL"}}) {
    CModelExSm model;
    model.bUnset = 0;
    model.SetSubType(c.subType);
    model.eSeasSimp = 5; // a named form never writes "SS"
    EXPECT_EQ(model.FormatModifier(true), c.text);
    EXPECT_EQ(Parsed(c.text)->GetSubType(), c.subType) << c.text;
  }
  // Sub-type 7 with fixed weights would normally write a weights list, but the constant level
  // takes precedence and gives the short name. Reading that name gives sub-type 4, as the loop
  // above checks, so the sub-type itself does not survive here.
  CModelExSm constLevel;
  constLevel.bUnset = 0;
  constLevel.SetSubType(7);
  constLevel.bFreeWeights = 0;
  constLevel.bConstLevel = 1;
  EXPECT_EQ(constLevel.FormatModifier(true), "\\NA-CL");
}

TEST(SmoothingTextTest, FullFormWritesWeightsInTheOrderABDC) {
  CModelExSm model;
  model.bUnset = 0;
  model.cTrend = 'L';
  model.cSeasonal = 'A';
  model.SetSubType(7);
  model.bFreeWeights = 0;
  model.trend = 1;
  model.seasonal = 1;
  model.a = 0.2;
  model.b = 0.1;
  model.c = 0.3;
  // The third place belongs to the damping weight d and the fourth to the seasonal weight c. With
  // trend 1 there is no damping, hence "NA" before 0.3.
  EXPECT_EQ(model.FormatModifier(true), "\\LA(0.2,0.1,NA,0.3)");
  model.a = 1.0;
  model.c = 0.0;
  const std::string text = model.FormatModifier(true);
  // A weight of zero is written as "0." and not as "NA", because the form does have a seasonal
  // part.
  EXPECT_EQ(text, "\\LA(1.,0.1,NA,0.)");
  const auto back = Parsed(text);
  EXPECT_EQ(back->a, 1.0);
  EXPECT_EQ(back->b, 0.1);
  EXPECT_EQ(back->c, 0.0);
  EXPECT_EQ(back->d, 1.0); // "NA" as third value: no damping
  EXPECT_EQ(back->GetSubType(), 7);
  EXPECT_FALSE(back->bFreeWeights);
  EXPECT_EQ(back->trend, 1);
  EXPECT_EQ(back->seasonal, 1);
  EXPECT_EQ(back->FormatModifier(true), text);
}

TEST(SmoothingTextTest, DampedAndNAValues) {
  const auto damped = Parsed("\\EXSM=DA(0.5,0.2,NA,0.1)");
  EXPECT_EQ(damped->d, 1.0);
  EXPECT_EQ(damped->c, 0.1);
  EXPECT_EQ(damped->GetSubType(), 7);
  EXPECT_FALSE(damped->bFreeWeights);
  // The trend code comes from the letter D, not from the weight: it stays 2 although "NA" left d
  // at 1.0.
  EXPECT_EQ(damped->trend, 2);
  const auto none = Parsed("\\EXSM=NA(0.5,NA,NA,NA)");
  // Each "NA" reads as the value that switches its term off: 0 for b and c, 1 for d.
  EXPECT_EQ(none->b, 0.0);
  EXPECT_EQ(none->d, 1.0);
  EXPECT_EQ(none->c, 0.0);
  // A damped form writes its damping weight.
  const auto written = Parsed("DN(0.3,0.05,0.9,NA)");
  EXPECT_EQ(written->FormatModifier(true), "\\DN(0.3,0.05,0.9,NA)");
}

TEST(SmoothingTextTest, ThirdLetterNeedsFiveValuesAndSurvives) {
  CModelExSm model;
  // The number of values must match the letters: two letters take four values, three take five.
  // Both mismatches are refused.
  EXPECT_FALSE(model.ParseModifier("LAM(0.2,0.1,NA,0.3)", true));
  EXPECT_FALSE(model.ParseModifier("LA(0.2,0.1,NA,0.3,0.4)", true));
  const auto five = Parsed("LAM(0.2,0.1,NA,0.3,0.4)");
  EXPECT_EQ(five->cx, 0.4);
  EXPECT_EQ(five->cExtraSeasonal, 'M'); // kept through the sub-type 7 setting
  EXPECT_EQ(five->xseasonal, 2);
  EXPECT_EQ(five->GetFormLetters(), "LAM");
  EXPECT_EQ(five->FormatModifier(true), "\\LAM(0.2,0.1,NA,0.3,0.4)");
  const auto additive = Parsed("LAA(0.2,0.1,NA,0.3,0.4)");
  EXPECT_EQ(additive->xseasonal, 1);
  EXPECT_EQ(Parsed(additive->FormatModifier(true))->cExtraSeasonal, 'A');
}

TEST(SmoothingTextTest, LettersOnlyAndSeasonalSimplification) {
  auto model = Parsed("\\EXSM=LA");
  EXPECT_TRUE(model->bCustomForm);
  EXPECT_EQ(model->GetSubType(), 0);
  EXPECT_EQ(model->trend, 4); // codes are left to the forecast driver
  EXPECT_EQ(model->FormatModifier(true), "\\EXSM=LA");
  model->eSeasSimp = 5;
  model->nSeasSimpBucketSize = 4;
  EXPECT_EQ(model->FormatModifier(true), "\\EXSM=LA \\SS=4");
  // Mode 0 writes a bare "\\SS" even though the bucket size is still 4; the size is written in
  // mode 5.
  model->eSeasSimp = 0;
  EXPECT_EQ(model->FormatModifier(true), "\\EXSM=LA \\SS");
  // Letters that are no form are refused; a "(" too far in is no weights list.
  EXPECT_FALSE(CModelExSm().ParseModifier("\\EXSM=XA", true));
  EXPECT_FALSE(CModelExSm().ParseModifier("LAAA(1,2,3,4)", true));
  EXPECT_FALSE(CModelExSm().ParseModifier("LA((0.2,0.1,NA,0.3)", true));
  EXPECT_FALSE(CModelExSm().ParseModifier("LA(0.2,0.1,NA,0.3", true));
}

TEST(SmoothingTextTest, AnEventLetterOfLettersOnlyFixesTheFormOfTheEvents) {
  struct Case {
    const char* text;
    int xseasonal;
  };
  // 3: the search tries both forms.
  for (const Case& c : {Case{"\\EXSM=*NA", 1}, Case{"\\EXSM=LNM", 2}, Case{"\\EXSM=DAA", 1},
                        Case{"\\EXSM=NN*", 3}, Case{"\\EXSM=NN", 3}}) {
    const auto model = Parsed(c.text);
    EXPECT_EQ(model->xseasonal, c.xseasonal) << c.text;
    // "NN*" and "NN" both give code 3 yet keep their own spelling, so the text cannot be rebuilt
    // from xseasonal alone.
    EXPECT_EQ(model->FormatModifier(true), c.text);
  }
}

TEST(SmoothingTextTest, SpecificationAndDescription) {
  auto model = Parsed("LA(0.2,0.1,NA,0.3)");
  EXPECT_EQ(model->GetSpecText(), "LA(0.200, 0.100, 0.300)");
  model->trend = 2;
  model->d = 0.95;
  // The description text orders the weights a, b, c, d, unlike the modifier's a, b, d, c. Its
  // first letter follows the trend code, so setting trend to 2 turns L into D.
  EXPECT_EQ(model->GetSpecText(), "DA(0.200, 0.100, 0.300, 0.950)");
  EXPECT_EQ(model->GetDescription(), "Damped trend, additive seasonality");
  model->bConstLevel = 1;
  // The constant level overrides the trend wording although trend is still 2.
  EXPECT_EQ(model->GetDescription(), "No trend, additive seasonality, constant level");
  EXPECT_EQ(model->GetFamilyName(), "Exponential smoothing");
}

TEST(SmoothingTextTest, ModelTextsUseAPointInEveryLocale) {
  const ScopedCharacters comma(',', ';');
  auto model = Parsed("LA(0.2;0.1;NA;0.3)");
  EXPECT_EQ(model->a, 0.2);
  EXPECT_EQ(model->c, 0.3);
  EXPECT_EQ(model->FormatModifier(true), "\\LA(0.2;0.1;NA;0.3)");
  _inivalex settings;
  settings.Horizon = 12;
  settings.Lower = 2.5;
  settings.Upper = 97.5;
  // Two conventions meet in one line: model weights keep the point, while LOWER and FIXEDAFT use
  // the locale's decimal comma. The ';' separator is what lets "1,5" stay one value.
  CParsedLine line(&settings, "A \\LA(0.2;0.1;NA;0.3) \\LOWER=2,5 \\FIXEDAFT(2024;3;1,5)");
  line.nPpy = 12;
  ASSERT_EQ(line.Parse(), 0);
  EXPECT_EQ(static_cast<const CModelExSm&>(*line.pModel).a, 0.2);
  EXPECT_EQ(line.options.dLower, 2.5);
  EXPECT_EQ(line.options.dFixedValue, 1.5);
}

TEST(BoxJenkinsTextTest, WritesAndReadsOrders) {
  CModelBoxJ model;
  EXPECT_EQ(model.GetModifierText(), ""); // unset
  ASSERT_TRUE(model.ParseModifier("ARIMA(1,1,1)*(0,1,1)", false));
  EXPECT_EQ(model.GetSubType(), 5);
  EXPECT_EQ(model.GetModifierText(), "\\ARIMA(1,1,1)*(0,1,1)");
  EXPECT_EQ(model.GetSpecText(), "ARIMA(1, 1, 1)*(0, 1, 1)");
  model.bConst = 1;
  EXPECT_EQ(model.GetModifierText(), "\\ARIMA(1,1,1)*(0,1,1) \\CONST");

  // Three orders keep the seasonal ones the model had.
  ASSERT_TRUE(model.ParseModifier("ARIMA(1,0,2)", false));
  // Only p, d and q are replaced: q goes from 1 to 2, while sd keeps the 1 from the earlier
  // "(0,1,1)".
  EXPECT_EQ(model.q, 2);
  EXPECT_EQ(model.sd, 1);

  CModelBoxJ automatic;
  // Reading accepts lower case and no backslash; writing always gives the canonical "\\BJ".
  ASSERT_TRUE(automatic.ParseModifier("bj", false));
  EXPECT_EQ(automatic.GetModifierText(), "\\BJ");
  EXPECT_EQ(automatic.GetFamilyName(), "Box-Jenkins");

  for (const char* bad :
       {"ARIMA(1,1,1,1)", "ARIMA(1,1,1,1,1)", "ARIMA((1,1,1)", "ARIMA(1,1,1", "ARIMA(1,99999,1)"}) {
    // A fresh model per text keeps one refused parse from influencing the next.
    EXPECT_FALSE(CModelBoxJ().ParseModifier(bad, false)) << bad;
  }
}

// Written lines read back to the same state (the writer's promise).
TEST(ModelTextRoundTripTest, ThroughTheLineParser) {
  // The line holds a pointer to this record, so it must outlive every line built in the loop.
  _inivalex settings;
  settings.Horizon = 12;
  settings.Lower = 2.5;
  settings.Upper = 97.5;
  settings.UseSeasSimp = 1;
  for (const char* modifier : {"\\EXSM", "\\SIMPLE", "\\HOLT", "\\WINTERS", "\\NA-CL", "\\EXSM=LA",
                               "\\LA(0.2,0.1,NA,0.3)", "\\DM(0.3,0.05,0.9,0.2)", "\\LAM(0.2,0.1,NA,0.3,0.4)",
                               "\\BJ", "\\ARIMA(2,1,0)", "\\ARIMA(1,1,1)*(0,1,1) \\CONST", "\\BJ \\CONST"}) {
    SCOPED_TRACE(modifier);
    CParsedLine line(&settings, std::string("ITEM ") + modifier);
    // The calendar is set after construction, so the text has to be parsed again for it to count.
    line.nPpy = 12;
    line.nPpc = 12;
    ASSERT_EQ(line.Parse(), 0);
    // Must stop the test here, since the else branch below dereferences pModel without a check.
    ASSERT_NE(line.pModel, nullptr);
    std::string written;
    if (auto* es = dynamic_cast<CModelExSm*>(line.pModel.get())) {
      written = es->FormatModifier(true);
    } else {
      written = line.pModel->GetModifierText();
    }
    // Compares exact text, so each modifier in the list has to be in the writer's own form; an
    // accepted variant such as "bj" would fail.
    EXPECT_EQ(written, modifier);
  }
}

} // namespace
} // namespace vantrel
