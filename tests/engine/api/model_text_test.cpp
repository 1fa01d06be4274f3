/*
 * Checks the short model descriptions that the GetModelSpec functions write into a caller's
 * buffer. Each test fills a record, passes it with a buffer and its length, and compares the
 * returned text exactly, so decimals and punctuation count. The last test turns to very large
 * numbers, a length too short for the text, a null buffer and a zero length.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "vantrel/ml_records.h"
#include "vantrel/model_text_api.h"

namespace {

// Gives each weight a different value, so the expected text shows which ones were picked: a third
// number of 0.400 can only be cx, while 0.300 is c.
exsm Smoothing(int trend, int seasonal, int xseasonal, bool constLevel) {
  exsm m;
  m.a = 0.2;
  m.b = 0.1;
  m.c = 0.3;
  m.cx = 0.4;
  m.d = 0.95;
  m.trend = trend;
  m.seasonal = seasonal;
  m.xseasonal = xseasonal;
  m.bConstLevel = constLevel ? 1 : 0;
  return m;
}

struct SmoothingCase {
  exsm model;
  bool addExtended;
  bool extendedAsMain;
  const char* expected;
};

TEST(ModelText, SmoothingTextsFollowTheForm) {
  exsm plain = Smoothing(0, 0, 0, false);
  plain.a = 0.25;
  // The last three rows separate the two flags. addExtended appends cx after c (0.300,0.400), but
  // with xseasonal 0 nothing is appended. extendedAsMain prints cx in place of c, giving 0.400
  // alone.
  const SmoothingCase cases[] = {
      {Smoothing(2, 2, 0, true), false, false, "DM-CL(0.200,0.100,0.300,0.950)"},
      {plain, false, false, "NN(0.250)"},
      {Smoothing(1, 1, 2, false), true, false, "LAM(0.200,0.100,0.300,0.400)"},
      {Smoothing(3, 1, 2, false), false, true, "EM(0.200,0.100,0.400,0.950)"},
      {Smoothing(0, 1, 0, false), true, false, "NAN(0.200,0.300)"},
  };
  for (const auto& c : cases) {
    char buffer[64];
    EXPECT_STREQ(GetModelSpecExSm(buffer, sizeof buffer, &c.model, c.addExtended, c.extendedAsMain),
                 c.expected);
  }
}

TEST(ModelText, RecordTextsForEveryExport) {
  char buffer[256];
  boxj arima;
  arima.p = 1;
  arima.d = 1;
  arima.q = 1;
  EXPECT_STREQ(GetModelSpecBoxJ(buffer, sizeof buffer, &arima), "ARIMA(1,1,1)");
  // One nonzero seasonal order brings in the whole seasonal group, zeros included.
  arima.sd = 1;
  EXPECT_STREQ(GetModelSpecBoxJ(buffer, sizeof buffer, &arima), "ARIMA(1,1,1)*(0,1,0)");

  _sma average;
  average.nTerms = 3;
  EXPECT_STREQ(GetModelSpecSMAv(buffer, sizeof buffer, &average), "SMA(3)");

  _dscr discrete;
  discrete.exsmModel = Smoothing(0, 0, 0, false);
  discrete.dist = 1;
  EXPECT_STREQ(GetModelSpecDisc(buffer, sizeof buffer, &discrete), "Poisson NN(0.200)");
  discrete.dist = 0;
  EXPECT_STREQ(GetModelSpecDisc(buffer, sizeof buffer, &discrete), "NegBin NN(0.200)");

  crostonstats croston;
  // Two decimals are printed with rounding, so 3.456 becomes 3.46.
  croston.dMeanT = 3.456;
  croston.dMeanX = 12.0;
  EXPECT_STREQ(GetModelSpecCrost(buffer, sizeof buffer, &croston), "INTER(3.46,12.00)");

  BASSDIFF bass;
  // Without a fit the text is the bare name; dP, dQ and dM are not set until the next case.
  bass.bFitted = 0;
  EXPECT_STREQ(GetModelSpecBass(buffer, sizeof buffer, &bass), "BASS");
  bass.bFitted = 1;
  bass.dP = 0.03;
  bass.dQ = 0.38;
  bass.dM = 1000.0;
  EXPECT_STREQ(GetModelSpecBass(buffer, sizeof buffer, &bass), "BASS(0.03,0.38,1000.00)");

  BYANLG analog;
  analog.dScaleTotal = 1200.0;
  // -9999 marks a total that is not available and prints as NA, not as a number.
  analog.dTotal = -9999.0;
  analog.nPeriods = 12;
  EXPECT_STREQ(GetModelSpecByAnalogy(buffer, sizeof buffer, &analog), "ANALOG(1200.00,NA,12)");
  analog.dTotal = 900.5;
  EXPECT_STREQ(GetModelSpecByAnalogy(buffer, sizeof buffer, &analog), "ANALOG(1200.00,900.50,12)");

  curvefitting curve;
  // The index is the curve code. Codes 0 and 5 lie just outside the named range 1 to 4 and give an
  // empty text.
  const char* const curves[] = {"", "LINE", "QUAD", "EXPO", "GROW", ""};
  for (int code = 0; code <= 5; ++code) {
    curve.iCurve = code;
    EXPECT_STREQ(GetModelSpecCFit(buffer, sizeof buffer, &curve), curves[code]) << code;
  }

  MACHLEARNSET set;
  set.nDepthUsed = 3;
  set.nRoundsUsed = 40;
  // The text and its terminator take only 9 bytes, so the last byte can become zero only if the
  // call clears the rest of the buffer too.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_STREQ(GetModelSpecML(buffer, sizeof buffer, &set), "ML(3,40)");
  EXPECT_EQ(buffer[sizeof buffer - 1], '\0'); // the whole buffer was cleared
}

TEST(ModelText, SimpleMethodTexts) {
  struct Case {
    int delta, percent, increment;
    const char* expected;
  };
  // The flags act in combination: percent or increment alone prints the value, both together give
  // plain SALY, and delta with one of them gives a SALYD form without a value. Delta alone reads
  // the same as no flag at all.
  const Case cases[] = {
      {1, 1, 0, "SALYDP"},      {1, 0, 1, "SALYDI"},      {1, 0, 0, "FIXED(2.50)"}, {0, 1, 1, "SALY"},
      {0, 1, 0, "SALYP(2.50)"}, {0, 0, 1, "SALYI(2.50)"}, {0, 0, 0, "FIXED(2.50)"},
  };
  for (const auto& c : cases) {
    settingsex settings;
    settings.bVSDelta = c.delta;
    settings.bVSPercent = c.percent;
    settings.bVSIncrement = c.increment;
    settings.dVSValue = 2.5;
    char buffer[64];
    EXPECT_STREQ(GetModelSpecVSim(buffer, sizeof buffer, &settings), c.expected);
  }
}

TEST(ModelText, HugeValuesAndSmallBuffersStayBounded) {
  BYANLG analog;
  analog.dScaleTotal = std::numeric_limits<double>::max();
  analog.dTotal = -std::numeric_limits<double>::max();
  analog.nPeriods = 12;
  char buffer[64];
  std::memset(buffer, 'x', sizeof buffer);
  GetModelSpecByAnalogy(buffer, 16, &analog);
  // A length of 16 leaves 15 characters and the terminator: 7 for "ANALOG(" and the first 8 digits
  // of the number.
  EXPECT_EQ(std::strlen(buffer), 15u);
  EXPECT_EQ(std::string(buffer), "ANALOG(17976931");
  EXPECT_EQ(buffer[16], 'x'); // nothing written past the length given

  char wide[1024];
  const std::string full = GetModelSpecByAnalogy(wide, sizeof wide, &analog);
  // The largest double has 309 digits before the point, so with the point and two decimals it
  // takes 312 characters. The final 1 is the minus sign of dTotal, for 637 in all.
  EXPECT_EQ(full.size(), std::string("ANALOG(").size() + 2 * 312 + std::string(",,12)").size() + 1);

  EXPECT_EQ(GetModelSpecSMAv(nullptr, 64, nullptr), nullptr);
  buffer[0] = 'x';
  GetModelSpecSMAv(buffer, 0, nullptr); // no room: untouched
  EXPECT_EQ(buffer[0], 'x');
}

} // namespace
