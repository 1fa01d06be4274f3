/*
 * Runs one small regression through the XML entry points and checks the answers. The fixture
 * builds a series, a model and a data block from the formulas X and Y. One test saves them as a
 * request file, runs it and compares the answer with a direct call on the same data. Another
 * writes requests as text and runs them in memory, a good one first and then a list that must be
 * refused. The last test covers how regdata sizes and lays out its block.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/records/series_arrays.h"
#include "engine/xml/xml_values.h"
#include "platform/xml/xml_document.h"
#include "vantrel/regression_api.h"
#include "vantrel/regression_xml_api.h"

namespace {

namespace px = vantrel::platform::xml;

constexpr int kLen = 20;
constexpr int kHorizon = 4;
constexpr int kStride = kLen + kHorizon;

// y = 5 + 2 x + a small wobble, with values of at most six decimals.
double X(int t) { return (t * 37 % 11) * 0.5; }
// For t = 1, 37 % 11 is 4, so X is 2.0 and Y is 5 + 4 + 0.25 = 9.25.
double Y(int t) { return 5.0 + 2.0 * X(t) + ((t * 7) % 3) * 0.25; }

class RegressionXml : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("regression_xml_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    series_.nLen = kLen;
    series_.nHorizon = kHorizon;
    series_.nPpc = 1;
    series_.nPpy = 1;
    series_.nY1 = 2000;
    series_.nP1 = 1;
    vantrel::AllocSeriesArrays(series_, 0);
    for (int t = 0; t < kLen; ++t) series_.pfY[t] = Y(t);
    model_.nBeta = 2;
    model_.nRho = 0;
    for (int t = 0; t < kStride; ++t) {
      // Row 0 holds the dependent values, with zeros over the horizon. Rows 1 and 2, the constant
      // and X, are the two regressors that nBeta counts and are filled for all 20 + 4 periods.
      data_.ppdRows[0][t] = t < kLen ? Y(t) : 0.0;
      data_.ppdRows[1][t] = 1.0;
      data_.ppdRows[2][t] = X(t);
    }
  }
  // GoogleTest also runs this when an ASSERT ends a test early, so the arrays and the directory
  // are still released.
  void TearDown() override {
    series_.FreeArrays();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  tseries series_;
  settingsex settings_;
  dreg model_;
  regdata data_{3, kStride, kLen};
};

TEST_F(RegressionXml, SavedRequestReproducesTheDirectRegression) {
  const auto request = dir_ / "request.xml";
  ASSERT_EQ(DlkSaveVTXMLDReg(request.c_str(), &series_, &settings_, 0, &model_, &data_), 1);

  stdstat stats;
  dreg direct = model_;
  // The rows lie end to end, so one range of nTotal = 3 * 24 = 72 values copies them all. The
  // direct call works on this copy and on a copy of the model, which leaves data_ and model_ as
  // they were saved.
  std::vector<double> block(data_.ppdRows[0], data_.ppdRows[0] + data_.nTotal);
  ASSERT_EQ(DlkRegressionEx(&series_, &stats, &settings_, &direct, block.data(), nullptr, nullptr), 2048);
  EXPECT_NEAR(direct.dBeta[1], 2.0, 0.1); // the slope of the made-up data

  const auto answer = dir_ / "answer.xml";
  ASSERT_EQ(DlkRegressionXMLFile(request.c_str(), answer.c_str()), 2048);
  pugi::xml_document doc;
  ASSERT_TRUE(px::LoadFile(doc, answer));
  const pugi::xml_node root = doc.child("regression");
  // The cap of 100 is above the expected 24, so an answer that is too long fails the size check
  // instead of being cut to fit.
  const std::vector<double> point = vantrel::xml::ReadArray(root.child("series").child("pfPoint"), 100);
  ASSERT_EQ(static_cast<int>(point.size()), kStride);
  for (int t = 0; t < kStride; ++t) EXPECT_NEAR(point[t], series_.pfPoint[t], 1e-6) << t;
  const pugi::xml_node regressor =
      root.child("dynamic").child("regressors").child("regressor").next_sibling();
  EXPECT_NEAR(vantrel::xml::ParseDouble(regressor.attribute("dBeta").value()), direct.dBeta[1], 1e-12);
  // A successful answer has no nResult attribute; pugixml returns an empty handle for a missing
  // one, which tests as false.
  EXPECT_FALSE(root.attribute("nResult"));
  EXPECT_TRUE(root.child("stdStat").child("eacf"));
}

TEST_F(RegressionXml, EchoedAttributesAndHostileRequests) {
  std::string values;
  for (int t = 0; t < kLen; ++t) values += "<v>" + std::to_string(Y(t)) + "</v>";
  std::string xs;
  for (int t = 0; t < kStride; ++t) xs += "<v>" + std::to_string(X(t)) + "</v>";
  std::string ones;
  for (int t = 0; t < kStride; ++t) ones += "<v>1</v>";
  auto request = [&](const std::string& dynamic, const std::string& variables, const std::string& pfY) {
    return "<regression><settingsEx/><series nLen='20' nHorizon='4' nPpc='1'><pfY>" + pfY +
           "</pfY></series>" + dynamic + variables + "</regression>";
  };
  const std::string dynamic =
      "<dynamic nBeta='2' nRho='0'><regressors><regressor bEndo='0' name='const'/><regressor label='x'/>"
      "</regressors></dynamic>";
  const std::string variables = "<variables><variable>" + values + "</variable><variable>" + ones +
                                "</variable><variable>" + xs + "</variable></variables>";
  std::vector<char> buffer(1 << 20);
  const std::string good = request(dynamic, variables, values);
  ASSERT_EQ(DlkRegressionXMLMem(good.c_str(), buffer.data(), static_cast<int>(buffer.size())), 2048);
  pugi::xml_document doc;
  ASSERT_TRUE(px::ParseText(doc, buffer.data()));
  const pugi::xml_node first =
      doc.child("regression").child("dynamic").child("regressors").child("regressor");
  EXPECT_STREQ(first.attribute("name").value(), "const");
  EXPECT_STREQ(first.next_sibling().attribute("label").value(), "x");

  // After the wrong root, each case replaces one argument of the good request and keeps the other
  // two. A pfY with one value, for example, contradicts nLen='20'.
  const std::vector<std::string> hostile = {
      "<other/>",
      request("<dynamic nBeta='201' nRho='0'/>", variables, values),
      request("<dynamic nBeta='-1' nRho='0'/>", variables, values),
      request("<dynamic nBeta='2' nRho='41'/>", variables, values),
      request("<dynamic nRho='0'/>", variables, values),
      request("<dynamic nBeta='1' nRho='1'><coterms><coterm/></coterms></dynamic>", variables, values),
      request("", variables, values),
      request(dynamic, "", values),
      request(dynamic, "<variables><variable/></variables>", values),
      request(dynamic, variables, "<v>1</v>"),
      request("<dynamic nBeta='2' nRho='0'><regressors><regressor bEndo='1' iEndoLag='2000000'/><regressor/>"
              "</regressors></dynamic>",
              variables, values),
      request("<dynamic nBeta='2' nRho='1'><coterms><coterm iLagRho='-1'/></coterms></dynamic>", variables,
              values),
      request("<dynamic nBeta='2' nRho='0' t1='-5' t2='20' t3='24'/>", variables, values),
  };
  for (const std::string& text : hostile) {
    EXPECT_EQ(DlkRegressionXMLMem(text.c_str(), buffer.data(), static_cast<int>(buffer.size())), 2085)
        << text;
  }
  // A refused element says why.
  const std::string lag = hostile[hostile.size() - 3];
  ASSERT_EQ(DlkRegressionXMLMem(lag.c_str(), buffer.data(), static_cast<int>(buffer.size())), 2085);
  // A refusal still leaves well-formed XML in the buffer, with the reason in szMessage.
  ASSERT_TRUE(px::ParseText(doc, buffer.data()));
  EXPECT_STREQ(doc.child("regression").attribute("szMessage").value(),
               "dynamic: iEndoLag 2000000 is outside 0 to 1000000");
}

} // namespace

namespace {

// Sizes whose product overflows an int are refused before anything is allocated (the
// product used to wrap, giving a negative nTotal and a block of the wrong size).
TEST(RegressionData, SizesBeyondAnIntAreRefused) {
  // 65536 * 65536 is 2^32, whose low 32 bits are all zero, so a wrapped product would pass for an
  // empty block. In the next case 2 * 2147483647 is 4294967294, which would read as -2.
  EXPECT_THROW(regdata(65536, 65536, 1), std::bad_alloc);
  EXPECT_THROW(regdata(2, 2147483647, 1), std::bad_alloc);
  const regdata empty(0, 10, 0);
  EXPECT_EQ(empty.ppdRows, nullptr);
  EXPECT_EQ(empty.nTotal, 0);
  const regdata small(3, 4, 2);
  EXPECT_EQ(small.nTotal, 12);
  // Rows are 4 values apart in one block, so row 2 starts at offset 8, and its last value is the
  // twelfth and final one, zeroed on construction.
  EXPECT_EQ(small.ppdRows[2] - small.ppdRows[0], 8);
  EXPECT_EQ(small.ppdRows[2][3], 0.0);
}

} // namespace
