// Modifier and specification texts of the model families beyond smoothing and Box-Jenkins:
// what each modifier reads into the model, what the model writes back, and the rejections.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/model.h"
#include "app/core/items/parsed_line.h"
#include "app/core/settings/app_settings.h"
#include "line_test_support.h"

namespace vantrel {
namespace {

using testing_support::ParseItemLine;
using testing_support::ScopedLineCharacters;

// One row drives both directions: token goes behind "ITEM \" into the parser, type names the model
// that must come out, and written is compared after the first parse and again after that text has
// been parsed once more. token and written differ where the writer normalises, for example SMA=0
// is written as \SMA.
struct RoundTrip {
  const char* token;   // the modifier as typed (without its backslash)
  int type;            // the model the line ends with
  const char* written; // the modifier text the model writes
};

// ParseItemLine hands each line the address of the settings, so they are a fixture member that
// outlives the lines of a test body. The characters are set before the body runs and put back when
// the fixture is destroyed.
class FamilyTextTest : public ::testing::Test {
 protected:
  _inivalex settings_ = testing_support::DefaultProjectSettings();
  ScopedLineCharacters characters_{'.', ','};
};

TEST_F(FamilyTextTest, EveryFamilyWritesWhatItReadsAndReadsItBack) {
  // Number forms differ by position: the first analogy value 2 and the Bass value 1000 are written
  // "2." and "1000.", while SALYP=5 and the analogy's second value 6 stay whole numbers. Analogy
  // names are raised to upper case (abc becomes ABC), but COMP, DR and ML names keep their case.
  const std::vector<RoundTrip> cases = {
      {"SMA=3", kModelSimple, "\\SMA=3"},
      {"SMA", kModelSimple, "\\SMA"},
      {"RW", kModelSimple, "\\RW"},
      {"SMA=0", kModelSimple, "\\SMA"},
      {"SALYP=5", kModelVerySimple, "\\SALYP=5"},
      {"SALYP=0", kModelVerySimple, "\\SALYP=0"},
      {"SALY", kModelVerySimple, "\\SALY"},
      {"salydp", kModelVerySimple, "\\SALYDP"},
      {"SALYDI", kModelVerySimple, "\\SALYDI"},
      {"SALYI=2.25", kModelVerySimple, "\\SALYI=2.25"},
      {"FIXED=120.5", kModelVerySimple, "\\FIXED=120.5"},
      {"CFIT=QUAD", kModelCurveFit, "\\CFIT=QUAD"},
      {"CFIT=LINE", kModelCurveFit, "\\CFIT=LINE"},
      {"CFIT", kModelCurveFit, "\\CFIT"},
      {"DISCRETE", kModelDiscrete, "\\DISCRETE"},
      {"INTER", kModelCroston, "\\INTER"},
      {"ANALOGEX=ABC(0.5,*,2019,4)", kModelByAnalogy, "\\ANALOGEX=ABC(0.5,*,2019,4)"},
      {"ANALOG=ABC(*,*,2019,4)", kModelByAnalogy, "\\ANALOG=ABC(*,*,2019,4)"},
      {"ANALOG=abc", kModelByAnalogy, "\\ANALOG=ABC"},
      {"ANALOGALD=XY(*,6,1,2)", kModelByAnalogy, "\\ANALOGALD=XY(*,6,1,2)"},
      {"ANALOGEXALD=XY(2,6,2020,3,1,2)", kModelByAnalogy, "\\ANALOGEXALD=XY(2.,6,2020,3,1,2)"},
      {"BASS(0.03,0.38,1000)", kModelBass, "\\BASS(0.03,0.38,1000.)"},
      {"BASS", kModelBass, "\\BASS"},
      {"COMP=Seasonal", kModelComponent, "\\COMP=Seasonal"},
      {"DR=Promo", kModelDynRegr, "\\DR=Promo"},
      {"ML=Weekly", kModelMachLearn, "\\ML=Weekly"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.token);
    CParsedLine line = ParseItemLine(settings_, std::string("ITEM \\") + c.token);
    // A failed ASSERT leaves the whole test, so the rows after it do not run. The null check has
    // to come before the model is dereferenced.
    ASSERT_EQ(line.nResult, 0);
    ASSERT_NE(line.pModel, nullptr);
    EXPECT_EQ(line.pModel->GetType(), c.type);
    const std::string text = line.FormatModelPart(false);
    EXPECT_EQ(text, c.written);
    // The model part comes back without a leading blank, so the blank after ITEM is supplied here.
    CParsedLine again = ParseItemLine(settings_, "ITEM " + text);
    ASSERT_EQ(again.nResult, 0);
    ASSERT_NE(again.pModel, nullptr);
    EXPECT_EQ(again.FormatModelPart(false), c.written);
    EXPECT_TRUE(again.options == line.options);
  }
}

TEST_F(FamilyTextTest, RejectedModifiersStopTheParse) {
  // A wrong suffix (SALYQ, ANALOGXX), a D form without its values and a Bass list of two or four
  // values are refused alike; Bass takes three values or none.
  for (const char* token : {"SALYQ", "ANALOGD=ABC", "BASS(1,2)", "BASS(1,2,3,4)", "ANALOGXX=ABC"}) {
    SCOPED_TRACE(token);
    const CParsedLine line = ParseItemLine(settings_, std::string("ITEM \\") + token);
    EXPECT_EQ(line.nResult, kMsgUnknownModifier);
    EXPECT_EQ(line.pModel, nullptr);
  }
}

TEST_F(FamilyTextTest, SemicolonListsUnderCommaDecimal) {
  // This nests inside the fixture's characters: it saves "." and "," and restores them at the end
  // of the body, before the fixture member restores its own saved set.
  ScopedLineCharacters comma(',', ';');
  CParsedLine bass = ParseItemLine(settings_, "ITEM \\BASS(0.03;0.38;1000)");
  ASSERT_EQ(bass.nResult, 0);
  // The cast is unchecked and relies on BASS producing kModelBass, which the round-trip table
  // verifies. Inside the list the numbers keep their point under a decimal comma; just the
  // separator becomes ";".
  const auto& model = static_cast<const CModelBassDiffusion&>(*bass.pModel);
  EXPECT_DOUBLE_EQ(model.dPInput, 0.03);
  EXPECT_DOUBLE_EQ(model.dQInput, 0.38);
  EXPECT_DOUBLE_EQ(model.dMInput, 1000.0);
  EXPECT_EQ(bass.FormatModelPart(false), "\\BASS(0.03;0.38;1000.)");
  // Values after "=" use the user's decimal character.
  CParsedLine fixed = ParseItemLine(settings_, "ITEM \\FIXED=120,5");
  ASSERT_EQ(fixed.nResult, 0);
  EXPECT_DOUBLE_EQ(static_cast<const CModelVerySimple&>(*fixed.pModel).dValue, 120.5);
  EXPECT_EQ(fixed.FormatModelPart(false), "\\FIXED=120,5");
}

TEST_F(FamilyTextTest, AnalogyFields) {
  CModelByAnalogy model;
  // Called on the model directly, ParseModifier takes the token without its backslash. The "*" in
  // second place leaves bHorizonGiven at 0, while 2019 and 4 fill the start and set bStartGiven.
  ASSERT_TRUE(model.ParseModifier("ANALOGEX=ABC(0.5,*,2019,4)", false));
  EXPECT_EQ(model.bExtendAnalog, 1);
  EXPECT_EQ(model.szAnalog, "ABC");
  EXPECT_DOUBLE_EQ(model.dTotal, 0.5);
  EXPECT_EQ(model.bHorizonGiven, 0);
  EXPECT_EQ(model.bStartGiven, 1);
  EXPECT_EQ(model.nStartYear, 2019);
  EXPECT_EQ(model.nStartPeriod, 4);
  EXPECT_EQ(model.GetSpecText(), "ANALOGEX=ABC(0.5,*,2019,4)");
  CModelByAnalogy dForm;
  EXPECT_FALSE(dForm.ParseModifier("ANALOGD=ABC(1,2,3)", false)); // one D value short
  EXPECT_TRUE(CModelByAnalogy().ParseModifier("ANALOG", false));
  // A fresh analogy model already writes its bare modifier, unlike the ML and DR models, which
  // write an empty text until they have a name.
  EXPECT_EQ(CModelByAnalogy().GetModifierText(), "\\ANALOG");
}

TEST_F(FamilyTextTest, SpecificationTexts) {
  CModelVerySimple saly;
  ASSERT_TRUE(saly.ParseModifier("SALYP=5", false));
  EXPECT_EQ(saly.GetSpecText(), "SALYP(5)");
  // The same object is parsed again, so each parse has to replace the previous result. The
  // specification drops a zero percentage, although the modifier text keeps it as \SALYP=0.
  ASSERT_TRUE(saly.ParseModifier("SALYP=0", false));
  EXPECT_EQ(saly.GetSpecText(), "SALYP");
  ASSERT_TRUE(saly.ParseModifier("FIXED=120.5", false));
  EXPECT_EQ(saly.GetSpecText(), "FIXED(120.5)");
  EXPECT_EQ(saly.GetDescription(), "User-defined adjusted forecast 120.5");

  CModelCurveFit curve;
  curve.iCurve = 2;
  curve.nParms = 3;
  curve.dTheta[0] = 1.0;
  curve.dTheta[1] = 2.345;
  curve.dTheta[2] = -0.5;
  // Parameters are shown with two fixed decimals, so 2.345 appears as 2.35, and nParms decides how
  // many are listed. With nParms at 0 the parentheses go too.
  EXPECT_EQ(curve.GetSpecText(), "QUAD(1.00,2.35,-0.50)");
  curve.nParms = 0;
  EXPECT_EQ(curve.GetSpecText(), "QUAD");
  // A custom S-curve writes a kind the modifier cannot choose: it reads back automatic.
  curve.bUnset = 0;
  curve.nSubType = kSubTypeCustom;
  curve.iCurve = 5;
  EXPECT_EQ(curve.GetModifierText(), "\\CFIT=SCURVE");
  CModelCurveFit back;
  ASSERT_TRUE(back.ParseModifier("CFIT=SCURVE", false));
  EXPECT_TRUE(back.IsAutomatic());
  EXPECT_EQ(back.GetDescription(), "Curve fitting - automatic");

  CModelCroston croston;
  croston.dMeanT = 3.456;
  croston.dMeanX = 10.0;
  EXPECT_EQ(croston.GetSpecText(), "INTER(3.46,10.00)");

  CModelBassDiffusion bass;
  bass.bFitted = 1;
  bass.dP = 0.03126;
  bass.dQ = 0.4;
  bass.dM = 1000.0;
  // Unlike the curve and INTER texts, this one does not pad: 0.03126 is shortened to 0.0313, but
  // 0.4 and 1000 stay as they are.
  EXPECT_EQ(bass.GetSpecText(), "BASS(0.0313, 0.4, 1000)");

  CModelMachLearn ml;
  ml.nSpec1 = 6;
  ml.nSpec2 = 200;
  EXPECT_EQ(ml.GetSpecText(), "ML(6,200)");
  EXPECT_EQ(ml.GetModifierText(), ""); // unset
  ASSERT_TRUE(ml.ParseModifier("ML=Weekly", false));
  ASSERT_TRUE(ml.ParseModifier("ML", false)); // keeps the name
  EXPECT_EQ(ml.GetModifierText(), "\\ML=Weekly");
  CModelDynRegr dr;
  EXPECT_EQ(dr.GetModifierText(), "");
  dr.szDefinition = "PROMO";
  EXPECT_EQ(dr.GetSpecText(), "DR(PROMO)");
}

TEST_F(FamilyTextTest, BassDefinedness) {
  CModelBassDiffusion bass;
  EXPECT_TRUE(bass.IsDefined()); // estimated
  ASSERT_TRUE(bass.ParseModifier("BASS(0.03,0,1000)", false));
  // Parsing and definedness are separate checks: a list with Q = 0 is accepted by the parser, yet
  // the model is not defined. Callers cannot take a true result from ParseModifier as proof of a
  // usable model.
  EXPECT_FALSE(bass.IsDefined());
  ASSERT_TRUE(bass.ParseModifier("BASS(0.03,0.38,1000)", false));
  EXPECT_TRUE(bass.IsDefined());
}

} // namespace
} // namespace vantrel
