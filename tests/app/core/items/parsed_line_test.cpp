// The script-line parser against the modifier table: one row per case, in the order the
// table tests modifiers, with the message ids and the model each line must end with.

#include "app/core/items/parsed_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/items/model_exsm.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

constexpr int kNone = -1; // no model object

// A project record with the program's defaults (horizon 12, limits 2.5/97.5).
_inivalex ProjectSettings() {
  _inivalex settings;
  settings.Horizon = 12;
  settings.Lower = 2.5;
  settings.Upper = 97.5;
  settings.UseSeasSimp = 1;
  settings.NegativeForecasts = 0;
  return settings;
}

// A line parsed as an item does it: constructed, calendar set, parsed again.
CParsedLine ParseLine(const _inivalex& settings, const std::string& text, int ppy = 12, int ppc = 12) {
  CParsedLine line(&settings, text);
  line.nPpy = ppy;
  line.nPpc = ppc;
  line.Parse();
  return line;
}

int ModelType(const CParsedLine& line) { return line.pModel ? line.pModel->GetType() : kNone; }

struct ParseCase {
  const char* text;
  int result;
  int modelType; // type of pModel, kNone for no model
  std::function<void(const CParsedLine&)> check = nullptr;
  int ppy = 12;
};

class ParsedLineTest : public ::testing::Test {
 protected:
  _inivalex settings_ = ProjectSettings();
};

const std::vector<ParseCase>& ModifierTable() {
  static const std::vector<ParseCase> cases = {
      // 1 EXPERT
      {"A \\EXPERT", 0, kNone, [](const CParsedLine& l) { EXPECT_EQ(l.options.GetModelType(), 0); }},
      // 2 SMA with and without a length; a negative length is no moving average
      {"A \\SMA=4", 0, kModelSimple, [](const CParsedLine& l) { EXPECT_EQ(l.options.nSma, 4); }},
      {"A \\SMA", 0, kModelSimple, [](const CParsedLine& l) { EXPECT_EQ(l.options.nSma, 0); }},
      {"A \\sma=3", 0, kModelSimple,
       [](const CParsedLine& l) { EXPECT_EQ(l.options.nSma, 3); }}, // prefix: any case
      {"A \\SMA=-2", 2398, kNone},
      // 3 RW
      {"A \\RW", 0, kModelSimple, [](const CParsedLine& l) { EXPECT_EQ(l.options.nSma, 1); }},
      // 4 SS: periodicity, then a smoothing model with a bucket
      {"A \\SS=4", 2420, kNone},
      {"A \\SS=4", 0, kModelExSm,
       [](const CParsedLine& l) {
         EXPECT_EQ(l.options.eSeasSimp, 5);
         EXPECT_EQ(l.options.nSeasSimpBucketSize, 4);
         EXPECT_EQ(l.pModel->eSeasSimp, 5);
         EXPECT_TRUE(static_cast<const CModelExSm&>(*l.pModel).bCustomForm);
       },
       52},
      {"A \\SS", 0, kModelExSm, [](const CParsedLine& l) { EXPECT_EQ(l.options.eSeasSimp, 0); }, 52},
      {"A \\BJ \\SS=2", 0, kModelExSm, [](const CParsedLine& l) { EXPECT_FALSE(l.options.bBoxJ); }, 52},
      // 5 POW
      {"A \\POW=LOG", 0, kNone,
       [](const CParsedLine& l) {
         EXPECT_EQ(l.options.dPow, 0.0);
         EXPECT_TRUE(l.options.bManualTransform);
       }},
      {"A \\POW=", 0, kNone, [](const CParsedLine& l) { EXPECT_EQ(l.options.dPow, 0.0); }},
      {"A \\POW=0.25", 0, kNone, [](const CParsedLine& l) { EXPECT_EQ(l.options.dPow, 0.25); }},
      {"A \\POW=abc", 0, kNone, [](const CParsedLine& l) { EXPECT_EQ(l.options.dPow, 1.0); }},
      {"A \\EXSM \\POW=SQR", 0, kModelExSm, [](const CParsedLine& l) { EXPECT_TRUE(l.pModel->bPowGiven); }},
      // 6, 7 ZEROAFT and FIXEDAFT: 2024 x 12 + 3 = 24291
      {"A \\ZEROAFT(2024,3)", 0, kNone,
       [](const CParsedLine& l) {
         EXPECT_EQ(l.options.nFixedAfter, 24291);
         EXPECT_EQ(l.options.dFixedValue, 0.0);
       }},
      {"A \\ZEROAFT(2024,3", 2408, kNone},
      {"A \\FIXEDAFT(2024,3,12.5)", 0, kNone,
       [](const CParsedLine& l) {
         EXPECT_EQ(l.options.nFixedAfter, 24291);
         EXPECT_EQ(l.options.dFixedValue, 12.5);
       }},
      {"A \\FIXEDAFT(2024,3)", 2408, kNone},
      // 8 WGT (names upper-cased while names are not case-sensitive)
      {"A \\WGT=promo", 0, kNone, [](const CParsedLine& l) { EXPECT_EQ(l.options.szWeights, "PROMO"); }},
      // 9 EVENT
      {"A \\EVENT=Fairs", 0, kModelExSm,
       [](const CParsedLine& l) {
         EXPECT_EQ(l.options.szEvents, "FAIRS");
         EXPECT_TRUE(static_cast<const CModelExSm&>(*l.pModel).bExtraSeasonal);
       }},
      {"A \\EVENT=X \\EVENT=Y \\FOO", 2415, kModelExSm}, // stops before the unknown modifier
      {"A \\BJ \\EVENT=X", 0, kModelBoxJ,
       [](const CParsedLine& l) { EXPECT_TRUE(l.options.szEvents.empty()); }},
      // 10-13 analogy, Bass, component, dynamic regression
      {"A \\ANALOG", 0, kModelByAnalogy, [](const CParsedLine& l) { EXPECT_TRUE(l.options.bAnalog); }},
      {"A \\BASS", 0, kModelBass},
      {"A \\BASS(0.01,0.3,1000)", 0, kModelBass},
      {"A \\BASS(0.01,0.3)", 2398, kNone},
      {"A \\COMP=Launch", 0, kModelComponent,
       [](const CParsedLine& l) { EXPECT_EQ(l.options.szComponent, "Launch"); }},
      {"A \\COMP=Launch \\POW=LOG", 0, kModelComponent,
       [](const CParsedLine& l) { EXPECT_TRUE(l.options.szComponent.empty()); }},
      {"A \\POW=LOG \\COMP=Launch", 0, kModelComponent,
       [](const CParsedLine& l) { EXPECT_EQ(l.options.szComponent, "Launch"); }},
      {"A \\DR=Price", 0, kModelDynRegr,
       [](const CParsedLine& l) { EXPECT_EQ(l.options.szDynRegr, "Price"); }},
      // 14, 15 MLES and ML
      {"A \\MLES", 0, kNone, [](const CParsedLine& l) { EXPECT_TRUE(l.options.bMachLearnExpert); }},
      {"A \\BJ \\MLES", 0, kModelBoxJ,
       [](const CParsedLine& l) { EXPECT_FALSE(l.options.bMachLearnExpert); }},
      {"A \\ML=Trees", 0, kModelMachLearn,
       [](const CParsedLine& l) { EXPECT_EQ(l.options.szMachLearn, "Trees"); }},
      // 16-18 SET_FH_TO_ZERO, NEG, POS
      {"A \\SET_FH_TO_ZERO \\NEG", 0, kNone,
       [](const CParsedLine& l) {
         EXPECT_TRUE(l.options.bSetFhToZero);
         EXPECT_TRUE(l.options.bNegative);
       }},
      {"A \\NEG \\POS", 0, kNone, [](const CParsedLine& l) { EXPECT_FALSE(l.options.bNegative); }},
      {"A \\neg", 2398, kNone}, // keywords are upper case only
      // 19-22 INTER, BJ, ARIMA, CONST
      {"A \\INTER", 0, kModelCroston},
      {"A \\BJ", 0, kModelBoxJ,
       [](const CParsedLine& l) { EXPECT_EQ(static_cast<const CModelBoxJ&>(*l.pModel).nSeasonLength, 12); }},
      {"A \\ARIMA(1,1,1)*(0,1,1)", 0, kModelBoxJ,
       [](const CParsedLine& l) {
         const auto& m = static_cast<const CModelBoxJ&>(*l.pModel);
         EXPECT_TRUE(m.IsCustom());
         EXPECT_EQ(m.sd, 1);
         EXPECT_EQ(l.options.nExSmType, 5);
       }},
      {"A \\BJ \\CONST", 0, kModelBoxJ,
       [](const CParsedLine& l) { EXPECT_EQ(static_cast<const CModelBoxJ&>(*l.pModel).bConst, 1); }},
      {"A \\ARIMA(0,1,1) \\CONST", 0, kModelBoxJ},
      {"A \\CONST", 0, kModelBoxJ, [](const CParsedLine& l) { EXPECT_EQ(l.options.GetModelType(), 2); }},
      {"A \\SIMPLE \\CONST", 2405, kModelBoxJ},
      // 23-29 the smoothing forms
      {"A \\EXSM", 0, kModelExSm,
       [](const CParsedLine& l) {
         EXPECT_EQ(l.pModel->eSeasSimp, 0);
         EXPECT_EQ(l.pModel->nSeasSimpBucketSize, 0);
       }},
      {"A \\EXSM=DA", 0, kModelExSm,
       [](const CParsedLine& l) {
         EXPECT_EQ(std::string(l.options.szExsm), "DA");
         EXPECT_TRUE(l.options.bSeasSimpGiven);
         EXPECT_EQ(l.options.eSeasSimp, 9);
       }},
      {"A \\EXSM=NA-CL", 0, kModelExSm, [](const CParsedLine& l) { EXPECT_EQ(l.options.nExSmType, 4); }},
      {"A \\EXSM=QQ", 2398, kNone},
      {"A \\SIMPLE", 0, kModelExSm,
       [](const CParsedLine& l) {
         EXPECT_EQ(l.pModel->GetSubType(), 1);
         EXPECT_EQ(std::string(l.options.szExsm), "NN");
       }},
      {"A \\simple", 2398, kNone},
      {"A \\SIMPLEX", 2398, kNone},
      {"A \\SIMPLE \\HOLT", 2405, kModelExSm},
      {"A \\WINTERS", 0, kModelExSm, [](const CParsedLine& l) { EXPECT_EQ(l.pModel->GetSubType(), 3); }},
      {"A \\SALT", 0, kModelExSm, [](const CParsedLine& l) { EXPECT_EQ(l.pModel->GetSubType(), 4); }},
      {"A \\LA(0.2,0.1,NA,0.3)", 0, kModelExSm,
       [](const CParsedLine& l) {
         const auto& m = static_cast<const CModelExSm&>(*l.pModel);
         EXPECT_EQ(m.GetSubType(), 7);
         EXPECT_EQ(m.c, 0.3);
         EXPECT_EQ(std::string(l.options.szExsm), "LA");
       }},
      // 30-32 curve fit, discrete, same as last year
      {"A \\CFIT=Q", 0, kModelCurveFit,
       [](const CParsedLine& l) {
         EXPECT_EQ(l.options.nCurveFit, 2);
         EXPECT_EQ(static_cast<const CModelCurveFit&>(*l.pModel).iCurve, 2);
       }},
      {"A \\CFIT", 0, kModelCurveFit, [](const CParsedLine& l) { EXPECT_EQ(l.options.nCurveFit, 0); }},
      {"A \\DISCRETE", 0, kModelDiscrete},
      {"A \\SALYP=5", 0, kModelVerySimple},
      {"A \\saly", 0, kModelVerySimple}, // the whole token, any case
      // 33 limits
      {"A \\CONF(10,95)", 0, kNone,
       [](const CParsedLine& l) {
         EXPECT_EQ(l.options.dLower, 10.0);
         EXPECT_EQ(l.options.dUpper, 95.0);
       }},
      {"A \\LOWER=60", 2398, kNone},
      {"A \\UPPER=99.9", 0, kNone, [](const CParsedLine& l) { EXPECT_TRUE(l.options.bUpper); }},
      // 34, 35 lead time and time fence against the horizon (12)
      {"A \\LEADTIME=3.5", 0, kNone, [](const CParsedLine& l) { EXPECT_EQ(l.options.dLeadTime, 3.5); }},
      {"A \\LEADTIME=0", 32884, kNone, [](const CParsedLine& l) { EXPECT_FALSE(l.options.bLeadTime); }},
      {"A \\LEADTIME=13", 32884, kNone},
      {"A \\LEADTIME=-1", 2398, kNone},
      {"A \\TIMEFENCE=0", 0, kNone, [](const CParsedLine& l) { EXPECT_TRUE(l.options.bTimeFence); }},
      {"A \\TIMEFENCE=13", 32882, kNone, [](const CParsedLine& l) { EXPECT_FALSE(l.options.bTimeFence); }},
      // 36, 37 OUTLIER, NONE
      {"A \\OUTLIER=correct \\NONE", 0, kNone,
       [](const CParsedLine& l) { EXPECT_EQ(l.options.Outliers.Logic, 2); }},
      // 38-41 START, LAUNCH, DISCONTAFT, DISCONT
      {"A \\START(2021,4) \\LAUNCH(2022,1)", 0, kNone,
       [](const CParsedLine& l) {
         EXPECT_EQ(l.options.nStart, 2021 * 12 + 4);
         EXPECT_EQ(l.options.nLaunch, 2022 * 12 + 1);
       }},
      {"A \\START(0,4)", 2408, kNone},
      {"A \\DISCONTAFT(2023,6)", 0, kNone,
       [](const CParsedLine& l) { EXPECT_EQ(l.options.nDiscontAfter, 2023 * 12 + 6); }},
      {"A \\DISCONT \\SIMPLE", 0, kNone,
       [](const CParsedLine& l) {
         EXPECT_TRUE(l.options.bDiscont);
         EXPECT_EQ(l.options.GetModelType(), 0);
       }},
      // 43 anything else; error precedence: last remembered wins, 2405 over all
      {"A \\BOGUS \\SIMPLE \\HOLT", 2398, kNone},
      {"A \\LEADTIME=0 \\TIMEFENCE=20", 32882, kNone},
      {"A \\TIMEFENCE=20 \\LEADTIME=0", 32884, kNone},
      {"A \\TIMEFENCE=20 \\SIMPLE \\HOLT", 2405, kModelExSm},
      // the shape of a line
      {"A \\SIMPLE\\", 0, kModelExSm},
      {"A \\SIMPLE\\\\LOWER=5", 2398, kModelExSm},
      {"A \\", 0, kNone},
  };
  return cases;
}

TEST_F(ParsedLineTest, ModifierTableInOrder) {
  for (const ParseCase& c : ModifierTable()) {
    SCOPED_TRACE(c.text);
    const CParsedLine line = ParseLine(settings_, c.text, c.ppy);
    EXPECT_EQ(line.nResult, c.result);
    EXPECT_EQ(ModelType(line), c.modelType);
    if (c.check && line.nResult == c.result) c.check(line);
  }
}

TEST_F(ParsedLineTest, LineKinds) {
  struct KindCase {
    const char* text;
    int kind;
    const char* name;
    int result;
  };
  const KindCase cases[] = {
      {"   Widget A  \\EXSM", kLineItem, "WIDGET A", 0},
      {"_GROUP=North", kLineGroup, "NORTH", 0},
      {"_group = South ", kLineGroup, "SOUTH", 0},
      {"_GROUP", kLineUnclassified, "", 2397},
      {"_end \\SIMPLE", kLineEnd, "", 0},
      {" \\SIMPLE", kLineBlank, "", 0},
      {"", kLineBlank, "", 0},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.text);
    const CParsedLine line = ParseLine(settings_, c.text);
    EXPECT_EQ(line.nKind, c.kind);
    EXPECT_EQ(line.szName, c.name);
    EXPECT_EQ(line.nResult, c.result);
  }
  // Modifiers after "_END" are dropped from the text; the indent stays.
  EXPECT_EQ(ParseLine(settings_, "  _END \\SIMPLE").szText, "  _END");
  // A blank line with modifiers still parses them.
  EXPECT_EQ(ModelType(ParseLine(settings_, " \\SIMPLE")), kModelExSm);
  EXPECT_EQ(ParseLine(settings_, "   Widget").szIndent, "   ");
}

TEST_F(ParsedLineTest, CaseSensitiveNamesKeepTheirCase) {
  settings_.CaseSensitive = 1;
  const CParsedLine line = ParseLine(settings_, "Widget \\WGT=promo \\EVENT=Fairs");
  EXPECT_EQ(line.szName, "Widget");
  EXPECT_EQ(line.options.szWeights, "promo");
  EXPECT_EQ(line.options.szEvents, "Fairs");
}

TEST_F(ParsedLineTest, GroupDirectives) {
  // INDEXES forces a multiplicative automatic smoothing model on a group.
  CParsedLine indexes = ParseLine(settings_, "_GROUP=G \\INDEXES");
  ASSERT_EQ(indexes.nResult, 0);
  EXPECT_TRUE(indexes.bIndexes);
  ASSERT_EQ(ModelType(indexes), kModelExSm);
  const auto& implied = static_cast<const CModelExSm&>(*indexes.pModel);
  EXPECT_EQ(implied.cSeasonal, 'M');
  EXPECT_TRUE(implied.bImpliedByIndexes);
  EXPECT_EQ(indexes.options.szExsm[1], 'M');
  // The implied model writes no modifier text of its own.
  EXPECT_EQ(implied.FormatModifier(true), "");

  EXPECT_EQ(ParseLine(settings_, "_GROUP=G \\EXSM \\INDEXES").nResult, 0);
  const CParsedLine incompatible = ParseLine(settings_, "_GROUP=G \\BJ \\INDEXES");
  EXPECT_EQ(incompatible.nResult, 2419);
  EXPECT_FALSE(incompatible.bIndexes);
  EXPECT_EQ(ParseLine(settings_, "_GROUP=G \\EXSM=NA \\INDEXES").nResult, 2419); // second letter A

  const CParsedLine onItem = ParseLine(settings_, "ITEM \\INDEXES");
  EXPECT_EQ(onItem.nResult, 2410);
  EXPECT_FALSE(onItem.bIndexes);

  // TOPDOWN and CALL exclude each other; the later wins.
  const CParsedLine call = ParseLine(settings_, "_GROUP=G \\TOPDOWN \\CALL");
  EXPECT_TRUE(call.bCall);
  EXPECT_FALSE(call.bTopDown);
  const CParsedLine topDown = ParseLine(settings_, "_GROUP=G \\CALL \\TOPDOWN");
  EXPECT_TRUE(topDown.bTopDown);
  EXPECT_FALSE(topDown.bCall);

  // DISCONT leaves the line on expert selection.
  const CParsedLine discontinued = ParseLine(settings_, "A \\EXSM=LA \\DISCONT");
  EXPECT_EQ(discontinued.pModel, nullptr);
  EXPECT_EQ(discontinued.options.GetModelType(), 0);
}

TEST_F(ParsedLineTest, SetIndexesRewritesTheLineAndNeverShowsABox) {
  CParsedLine group = ParseLine(settings_, "  _GROUP=G \\OUTLIER=DETECT");
  EXPECT_EQ(group.SetIndexes(true), 0);
  // The line is rewritten in canonical order (directives before the outlier mode).
  EXPECT_EQ(group.szText, "  _GROUP=G  \\INDEXES  \\OUTLIER=DETECT ");
  EXPECT_TRUE(group.bIndexes);
  EXPECT_EQ(group.options.Outliers.Logic, 1);
  EXPECT_EQ(group.SetIndexes(false), 0);
  EXPECT_EQ(group.szText, "  _GROUP=G  \\OUTLIER=DETECT ");
  EXPECT_FALSE(group.bIndexes);
  EXPECT_EQ(group.pModel, nullptr);

  CParsedLine arima = ParseLine(settings_, "_GROUP=G \\BJ");
  EXPECT_EQ(arima.SetIndexes(true), 2419); // returned, not shown
  EXPECT_EQ(arima.szText, "_GROUP=G \\BJ");
  EXPECT_EQ(ModelType(arima), kModelBoxJ);
}

TEST_F(ParsedLineTest, LimitsUseTheProjectDefaultsForTheCheck) {
  settings_.Lower = 40.0;
  // UPPER=45 alone is no limit; LOWER=45 is checked against the project's upper 97.5.
  EXPECT_EQ(ParseLine(settings_, "A \\UPPER=45").nResult, 2398);
  EXPECT_EQ(ParseLine(settings_, "A \\LOWER=45").nResult, 0);
  // A limit that is not taken is checked at the default: 10 with the default upper 97.5.
  settings_.Lower = 2.5;
  const CParsedLine lowerOnly = ParseLine(settings_, "A \\CONF(10,45)");
  EXPECT_EQ(lowerOnly.nResult, 0);
  EXPECT_TRUE(lowerOnly.options.bLower);
  EXPECT_FALSE(lowerOnly.options.bUpper);
  // An accepted limit stays set even when the modifier as a whole is refused.
  settings_.Upper = 8.0;
  const CParsedLine refused = ParseLine(settings_, "A \\CONF(10,45)");
  EXPECT_EQ(refused.nResult, 2398);
  EXPECT_TRUE(refused.options.bLower);
}

TEST_F(ParsedLineTest, DatedModifiersAgainstTheCalendar) {
  // The same (year; period) means a different absolute period per calendar.
  EXPECT_EQ(ParseLine(settings_, "A \\START(2021,2)", 4).options.nStart, 2021 * 4 + 2);
  EXPECT_EQ(ParseLine(settings_, "A \\START(2021,2)", 52).options.nStart, 2021 * 52 + 2);
  // Periods in year 0 (or before) cannot be written back as a START; they are refused.
  EXPECT_EQ(ParseLine(settings_, "A \\START(1,-5)").nResult, 2408);
  EXPECT_EQ(ParseLine(settings_, "A \\LAUNCH(2021,0)").nResult, 2408);
  // Numbers far too large for a period.
  EXPECT_EQ(ParseLine(settings_, "A \\START(99999999999999999999,1)").nResult, 2408);
  EXPECT_EQ(ParseLine(settings_, "A \\ZEROAFT(1e300,1)").nResult, 2408); // "1e300" reads as 1 and 300
  // Without START the start stays at the one "none" value.
  EXPECT_EQ(ParseLine(settings_, "A \\EXSM").options.nStart, kNoPeriod);
  // The horizon of the project bounds lead time and time fence.
  settings_.Horizon = 24;
  EXPECT_EQ(ParseLine(settings_, "A \\LEADTIME=13").nResult, 0);
  EXPECT_EQ(ParseLine(settings_, "A \\TIMEFENCE=24").options.nTimeFence, 24);
  // Thousands characters only group digits.
  settings_.Horizon = 2000;
  EXPECT_EQ(ParseLine(settings_, "A \\LEADTIME=1,000").options.dLeadTime, 1000.0);
}

TEST_F(ParsedLineTest, ReparsingDropsAModelTheTextNoLongerNames) {
  CParsedLine line = ParseLine(settings_, "A \\EXSM=LA");
  ASSERT_NE(line.pModel, nullptr);
  line.szText = "A \\LOWER=5";
  EXPECT_EQ(line.Parse(), 0);
  EXPECT_EQ(line.pModel, nullptr);
}

TEST_F(ParsedLineTest, CopiesLeaveTheModelBehind) {
  const CParsedLine original = ParseLine(settings_, "A \\HOLT \\LOWER=5");
  CParsedLine copy = ParseLine(settings_, "B");
  _inivalex other = ProjectSettings();
  copy.pSettings = &other;
  copy = original;
  EXPECT_EQ(copy.szName, "A");
  EXPECT_TRUE(copy.options.bLower);
  EXPECT_EQ(copy.pModel, nullptr);
  EXPECT_EQ(copy.pSettings, &other); // kept
  EXPECT_TRUE(copy.options == original.options);
}

TEST_F(ParsedLineTest, ModelPrefixRequiredForArima) {
  // A full smoothing form without prefix stays smoothing although its digits would make
  // three orders.
  EXPECT_EQ(ModelType(ParseLine(settings_, "A \\LA(0.2,0.1,NA,0.3)")), kModelExSm);
  EXPECT_EQ(ModelType(ParseLine(settings_, "A \\ARIMA(0,1,1)")), kModelBoxJ);
  EXPECT_EQ(ParseLine(settings_, "A \\ARIMA(0,1)").nResult, 2398);
}

// Every id the parse returns has a text that takes the line, so no caller shows a number.
TEST(LineMessageTest, EveryParseIdIsWordedWithTheLine) {
  for (const int id : {kMsgGroupWithoutName, kMsgUnknownModifier, kMsgReservedCharacter, kMsgSeveralModels,
                       kMsgUnreadableLine, kMsgDirectiveNotOnGroup, kMsgSeveralEvents, kMsgIndexesModel,
                       kMsgSeasSimpPeriodicity, kMsgTimeFenceHorizon, kMsgLeadTimeHorizon}) {
    const std::string message = FormatLineMessage(id, "P1 \\X");
    EXPECT_NE(message.find("line P1 \\X"), std::string::npos) << id << ": " << message;
    EXPECT_EQ(message.find(std::to_string(id)), std::string::npos) << message;
    EXPECT_EQ(message.find('%'), std::string::npos) << message;
  }
  EXPECT_EQ(FormatLineMessage(kMsgSeveralModels, "P1 \\SIMPLE \\HOLT"),
            "Error - line P1 \\SIMPLE \\HOLT defines more than one model.");
  // An id without a text still names the line.
  EXPECT_EQ(FormatLineMessage(-7, "P1 \\X"), "Error -7 - line P1 \\X cannot be used.");
}

} // namespace
} // namespace vantrel
