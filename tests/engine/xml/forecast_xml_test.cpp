/*
 * Sends forecast requests through the exported XML functions, as text in memory and as files, and
 * checks the status and the parsed answer. The helpers build a request from attribute strings and
 * a synthetic history, run it and count the values of an answer array. Status 2048 means the
 * forecast ran, 2085 a refused request, 2086 an answer file that could not be written and 2087 an
 * answer buffer that is too small. The last test runs the same records directly and through a
 * saved request file, and expects equal forecasts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/records/series_arrays.h"
#include "platform/xml/xml_document.h"
#include "vantrel/forecast_api.h"
#include "vantrel/xml_api.h"

namespace {

namespace px = vantrel::platform::xml;

// Values with at most six decimals, so that they survive the array format unchanged.
std::vector<double> History(int n) {
  std::vector<double> y;
  // A rising line plus a bump that repeats every five values: 100, 108, 116, 111.5, 119.5, then
  // 115 and so on.
  for (int t = 0; t < n; ++t) y.push_back(100.0 + 3.0 * t + ((t * 7) % 5) * 2.5);
  return y;
}

// std::to_string writes six decimals, so 111.5 becomes 111.500000 and nothing of the history is
// lost.
std::string Values(const std::vector<double>& values) {
  std::string text;
  for (double v : values) text += "<v>" + std::to_string(v) + "</v>";
  return text;
}

// The parameter nLen sets how many values pfY really holds, while the nLen the library reads is an
// attribute inside the series string. Keeping them apart lets a test claim 30 periods and deliver
// 24. The default of 24 agrees with kSeries.
std::string ForecastElement(const std::string& attributes, const std::string& settings,
                            const std::string& series, int nLen = 24) {
  return "<forecast " + attributes + "><settingsEx " + settings + "/><series " + series + "><pfY>" +
         Values(History(nLen)) + "</pfY></series></forecast>";
}

const std::string kSeries = "nLen='24' nHorizon='6' nPpc='1'";
const std::string kSma = "iModelFamily='4' nSma='3'";

// The buffer is filled with a non-zero byte so that a terminator found in it was written by the
// call. If there is none, as when a request is refused without an answer, the result is an empty
// string.
std::string RunMem(const std::string& request, int& status, int capacity = 1 << 20) {
  std::vector<char> buffer(static_cast<std::size_t>(capacity), '\x7f');
  status = DlkForecastXMLMem(request.c_str(), buffer.data(), capacity, 0);
  const auto end = std::find(buffer.begin(), buffer.end(), '\0');
  return end == buffer.end() ? std::string() : std::string(buffer.begin(), end);
}

// A parse failure is recorded but does not stop the test. The caller then goes on with whatever
// was parsed, and the checks that follow may fail as well.
pugi::xml_document Parse(const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(px::ParseText(doc, text)) << text;
  return doc;
}

// An absent array gives -1 and an empty one 0, so tests can tell an omitted array from one without
// values.
int CountValues(pugi::xml_node series, const char* name) {
  const pugi::xml_node array = px::FindChild(series, name);
  return array ? static_cast<int>(std::distance(array.children().begin(), array.children().end())) : -1;
}

class ForecastXmlFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory. Tests within one process can reuse the name because TearDown removes the
    // directory after each of them.
    dir_ = std::filesystem::temp_directory_path() / ("forecast_xml_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST(ForecastXml, SingleRootAnswersWithResultsAndSwitches) {
  int status = 0;
  const std::string answer =
      RunMem(ForecastElement("id='A7' showModelSpec='1' OMITSETTINGS='1'", kSma, kSeries), status);
  EXPECT_EQ(status, 2048);
  pugi::xml_document doc = Parse(answer);
  const pugi::xml_node root = doc.child("forecast");
  ASSERT_TRUE(root);
  EXPECT_FALSE(root.attribute("fdt"));
  EXPECT_STREQ(root.attribute("id").value(), "A7");
  EXPECT_STREQ(root.attribute("szModelSpec").value(), "SMA(3)");
  EXPECT_STREQ(root.attribute("nResult").value(), "2048");
  EXPECT_FALSE(root.child("settingsEx")); // switched off in capitals
  EXPECT_TRUE(root.child("stdStat").child("eacf"));
  EXPECT_STREQ(root.child("simple").attribute("nTerms").value(), "3");
  EXPECT_FALSE(root.child("expert")); // family 4 was asked for
  const pugi::xml_node series = root.child("series");
  EXPECT_EQ(CountValues(series, "pfY"), 24);
  // Point forecasts and limits cover the history and the horizon, 24 + 6 = 30 periods, while the
  // safety stocks below cover the 6 periods of the horizon only.
  EXPECT_EQ(CountValues(series, "pfPoint"), 30);
  EXPECT_EQ(CountValues(series, "pfUpper"), 30);
  EXPECT_EQ(CountValues(series, "pfStock"), 6);
}

TEST(ForecastXml, CommentsCarryTheVersionAndNameTheArrays) {
  int status = 0;
  const std::string answer =
      RunMem(ForecastElement("", "iModelFamily='4' nSma='3' bComments='1'", kSeries), status);
  EXPECT_EQ(status, 2048);
  // rfind with position 0 matches only at the very start, so this is a prefix check. It also fixes
  // the order: the result attribute comes first, then the version comment, before any other child.
  EXPECT_EQ(answer.rfind("<forecast nResult=\"2048\"><!--Vantrel Library ver 7.0.0.8 ", 0), 0u)
      << answer.substr(0, 80);
  EXPECT_NE(answer.find("<!--Historical data--><pfY>"), std::string::npos);
  EXPECT_NE(answer.find("<!--Safety stocks--><pfStock>"), std::string::npos);
}

TEST(ForecastXml, ForecastsOnlyAndOmitSwitches) {
  int status = 0;
  const std::string request = ForecastElement(
      "showForecastsOnly='1' omitStdStat='1' omitModel='1' omitSmState='1' omitExpert='1'", "", kSeries);
  pugi::xml_document doc = Parse(RunMem(request, status));
  EXPECT_EQ(status, 2048);
  const pugi::xml_node root = doc.child("forecast");
  const pugi::xml_node series = root.child("series");
  // With showForecastsOnly the history part is dropped, which leaves 6 of the usual 30 points. The
  // limits are left out altogether, as the -1 counts below show.
  EXPECT_EQ(CountValues(series, "pfPoint"), 6);
  EXPECT_EQ(CountValues(series, "pfStock"), 6);
  for (const char* absent : {"pfY", "pfUpper", "pfLower", "pfLevel"})
    EXPECT_EQ(CountValues(series, absent), -1) << absent;
  for (const char* absent : {"stdStat", "exSm", "boxJ", "simple", "smState", "expert"}) {
    EXPECT_FALSE(root.child(absent)) << absent;
  }
  // The settings have a switch of their own, omitSettings, which this request does not give, so
  // they stay in the answer.
  EXPECT_TRUE(root.child("settingsEx"));
}

TEST(ForecastXml, ExpertElementOnlyForExpertSelectionWithoutEvents) {
  int status = 0;
  pugi::xml_document doc = Parse(RunMem(ForecastElement("", "iModelFamily='0'", kSeries), status));
  EXPECT_EQ(status, 2048);
  EXPECT_TRUE(doc.child("forecast").child("expert").child("boxJ"));

  std::string withEvents = ForecastElement("", "iModelFamily='0'", kSeries);
  // Events need a value for the horizon too, hence 24 + 6 = 30. They are all zero, so it is the
  // presence of the array that removes the expert element, not its content.
  const std::string events = "<pfEvents>" + Values(std::vector<double>(30, 0.0)) + "</pfEvents>";
  // The array has to land inside the series element. If the closing tag were not found, insert
  // would throw instead of building a wrong request.
  withEvents.insert(withEvents.find("</series>"), events);
  doc = Parse(RunMem(withEvents, status));
  EXPECT_FALSE(doc.child("forecast").child("expert"));
}

TEST(ForecastXml, MultiRootRunsEveryElementAndReturnsTheLastStatus) {
  // The second element has no settingsEx and is refused, while the first one runs. The call
  // returns 2085 although one forecast succeeded, so a caller has to read nResult of each element
  // to know which results it can use.
  const std::string request = "<forecasts omitStdStat='1'>" + ForecastElement("n='1'", kSma, kSeries) +
                              "<forecast n='2'><series " + kSeries + "/></forecast></forecasts>";
  int status = 0;
  pugi::xml_document doc = Parse(RunMem(request, status));
  EXPECT_EQ(status, 2085);
  const pugi::xml_node root = doc.child("forecasts");
  ASSERT_TRUE(root);
  EXPECT_EQ(std::string(root.attribute("fdt").value()).size(), 19u);
  const pugi::xml_node first = root.child("forecast");
  EXPECT_STREQ(first.attribute("nResult").value(), "2048");
  EXPECT_FALSE(first.child("stdStat")); // the root's switches apply to every element
  const pugi::xml_node second = first.next_sibling("forecast");
  EXPECT_STREQ(second.attribute("n").value(), "2");
  EXPECT_FALSE(second.first_child()); // only attributes: the copied ones and why it was refused
  EXPECT_STREQ(second.attribute("nResult").value(), "2085");
  EXPECT_STREQ(second.attribute("szMessage").value(), "the settingsEx element is missing");

  // Assigning a new document frees the old tree, so root, first and second must not be used from
  // here on. A list without elements is refused too, but still gets an answer that parses.
  doc = Parse(RunMem("<forecasts/>", status));
  EXPECT_EQ(status, 2085);
  EXPECT_FALSE(doc.child("forecasts").first_child());
}

TEST(ForecastXml, BadRequestsReturn2085WithoutTouchingTheBuffer) {
  // The requests fail for different reasons: a wrong root, text that is not XML, a missing length,
  // counts out of range and too few values. 2147483647 is the largest int, so adding the 24
  // periods of history to it would overflow. Such a count has to be refused before any sum is
  // formed.
  const std::vector<std::string> requests = {
      "<other/>",
      "not xml",
      ForecastElement("", "", "nHorizon='6' nPpc='1'"),
      ForecastElement("", "", "nLen='-5' nHorizon='6' nPpc='1'"),
      ForecastElement("", "", "nLen='2000000000' nHorizon='6' nPpc='1'"),
      ForecastElement("", "", "nLen='24' nHorizon='2147483647' nPpc='1'"),
      ForecastElement("", "", "nLen='24' nHorizon='6' nPpc='0'"),
      ForecastElement("", "nHoldout='-1'", kSeries),
      ForecastElement("", "nHoldout='1073741824'", kSeries),
      ForecastElement("", "eLogic='1' nMaxIterations='-3'", kSeries),
      ForecastElement("", "", "nLen='30' nHorizon='6' nPpc='1'", 24), // pfY shorter than nLen
  };
  for (const std::string& request : requests) {
    int status = 0;
    const std::string answer = RunMem(request, status);
    EXPECT_EQ(status, 2085) << request;
  }
  // The untouched buffer is checked with a root that holds no forecast element. A refused forecast
  // element does get an answer with nResult and szMessage, as the next test shows.
  char buffer[8] = "keep";
  EXPECT_EQ(DlkForecastXMLMem("<other/>", buffer, sizeof buffer, 0), 2085);
  EXPECT_STREQ(buffer, "keep");
  EXPECT_EQ(DlkForecastXMLMem(nullptr, buffer, sizeof buffer, 0), 2085);
}

// Every count of a request lies in a range; one outside it refuses the element, before
// anything is allocated or fitted, with 2085 and a message naming the count and its range.
TEST(ForecastXml, CountsOutsideTheirRangesAreRefusedWithAMessage) {
  // The message is compared word for word, so a changed limit or wording in the library has to be
  // changed in these rows as well.
  struct Row {
    std::string settings;
    std::string series;
    const char* message;
  };
  // The cycle of 12 is itself valid, so in the rows that append nPpy or nP1 the appended count is
  // the only reason for the refusal.
  const std::string cycle = "nLen='24' nHorizon='6' nPpc='12'";
  // Many rows sit just past a limit, such as 10001, 101 or -2, and so pin the exact bound. The row
  // with holdout 999990 passes its own limit of 1000000 and fails only on the total, in which the
  // holdout counts twice: 24 + 2 * 999990 = 2000004.
  const std::vector<Row> rows = {
      {"", "nLen='24' nHorizon='6' nPpc='1000000'", "series: nPpc 1000000 is outside 1 to 10000"},
      {"", "nLen='24' nHorizon='6' nPpc='10001'", "series: nPpc 10001 is outside 1 to 10000"},
      {"", cycle + " nPpy='20000'", "series: nPpy 20000 is outside 1 to 10000"},
      {"", cycle + " nPpy='0'", "series: nPpy 0 is outside 1 to 10000"},
      {"", cycle + " nP1='0'", "series: nP1 0 is outside 1 to 10000"},
      {"", cycle + " nP1='2147483647'", "series: nP1 2147483647 is outside 1 to 10000"},
      {"", "nLen='0' nHorizon='6' nPpc='1'", "series: nLen 0 is outside 1 to 1000000"},
      {"", "nLen='24' nHorizon='10001' nPpc='1'", "series: nHorizon 10001 is outside 0 to 10000"},
      {"", "nHorizon='6' nPpc='1'", "series: nLen is missing"},
      {"nHoldout='999990'", kSeries,
       "series: nLen with the horizon or the holdout spans 2000004 periods, more than 1000000"},
      {"nHoldout='-1'", kSeries, "settingsEx: nHoldout -1 is outside 0 to 1000000"},
      {"nSma='2000000'", kSeries, "settingsEx: nSma 2000000 is outside -1 to 1000000"},
      {"nSeasSimpBucketSize='-5'", kSeries, "settingsEx: nSeasSimpBucketSize -5 is outside -1 to 10000"},
      {"nSeasSimpPpc='10001'", kSeries, "settingsEx: nSeasSimpPpc 10001 is outside -1 to 10000"},
      {"nFixedAfter='-2'", kSeries, "settingsEx: nFixedAfter -2 is outside -1 to 1000000"},
      {"eLogic='1' nMaxIterations='101'", kSeries, "settingsEx: nMaxIterations 101 is outside 0 to 100"},
      {"nDisableCorrForInitial='1000001'", kSeries,
       "settingsEx: nDisableCorrForInitial 1000001 is outside -1 to 1000000"},
      {"nDisableCorrForFinal='-2'", kSeries, "settingsEx: nDisableCorrForFinal -2 is outside -1 to 1000000"},
      {"nSetHistZeroFiniteThresh='-2'", kSeries,
       "settingsEx: nSetHistZeroFiniteThresh -2 is outside -1 to 1000000"},
      {"nSetHistZeroTotalThresh='2000000'", kSeries,
       "settingsEx: nSetHistZeroTotalThresh 2000000 is outside -1 to 1000000"},
      {"nZeroDemandThreshold='-2'", kSeries, "settingsEx: nZeroDemandThreshold -2 is outside -1 to 1000000"},
      {"", "nLen='30' nHorizon='6' nPpc='1'", "series: pfY holds 24 values, fewer than nLen 30"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    int status = 0;
    pugi::xml_document doc = Parse(RunMem(ForecastElement("id='x'", row.settings, row.series), status));
    EXPECT_EQ(status, 2085);
    const pugi::xml_node root = doc.child("forecast");
    // The attributes of the request are copied even when it is refused, so a caller can match the
    // refusal to its request by id.
    EXPECT_STREQ(root.attribute("id").value(), "x");
    EXPECT_STREQ(root.attribute("nResult").value(), "2085");
    EXPECT_STREQ(root.attribute("szMessage").value(), row.message);
    EXPECT_FALSE(root.child("series")) << "nothing was run";
  }
}

// A cycle at the request's cap, far longer than the history, is taken: the forecast has no
// seasonal form, and the smoothing state holds no more indices than the periods it covers.
TEST(ForecastXml, CycleAtTheCapIsForecastWithoutSeasonality) {
  int status = 0;
  pugi::xml_document doc =
      Parse(RunMem(ForecastElement("", "iModelFamily='1'", "nLen='24' nHorizon='6' nPpc='10000'"), status));
  EXPECT_EQ(status, 2048);
  const pugi::xml_node state = doc.child("forecast").child("smState");
  ASSERT_TRUE(state);
  // The bound is the history, the horizon and one more, 31 in all, where the request asked for a
  // cycle of 10000.
  EXPECT_LE(state.attribute("ppc").as_int(), 24 + 6 + 1);
  EXPECT_STREQ(doc.child("forecast").child("exSm").attribute("seasonal").value(), "0");
}

TEST(ForecastXml, AnswerBufferMustHoldTheTextAndOneMore) {
  const std::string request = ForecastElement("", kSma, kSeries);
  int status = 0;
  const std::string answer = RunMem(request, status);
  ASSERT_EQ(status, 2048);
  const int n = static_cast<int>(answer.size());
  std::vector<char> buffer(static_cast<std::size_t>(n) + 2, 'x');
  // The text and its terminator would just fit into n + 1 bytes, but the call wants one byte more
  // and refuses without writing. With n + 2 it succeeds, and a second run of the same request must
  // give the same text.
  EXPECT_EQ(DlkForecastXMLMem(request.c_str(), buffer.data(), n + 1, 0), 2087);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(DlkForecastXMLMem(request.c_str(), buffer.data(), n + 2, 0), 2048);
  EXPECT_EQ(std::string(buffer.data()), answer);
  // The ByRef form takes the addresses of the two pointers, so each needs a variable of its own,
  // and the cast removes the const that c_str adds.
  char* requestText = const_cast<char*>(request.c_str());
  char* answerText = buffer.data();
  EXPECT_EQ(DlkForecastXMLMemByRef(&requestText, &answerText, n + 2), 2048);
}

TEST_F(ForecastXmlFiles, FileRequestsAndTheirFailures) {
  const auto request = dir_ / "request.xml";
  const auto answer = dir_ / "answer.xml";
  EXPECT_EQ(DlkForecastXMLFile(request.c_str(), answer.c_str(), 0), 2085); // no request file
  EXPECT_FALSE(std::filesystem::exists(answer));
  // The temporary stream is closed at the end of this statement, so the request is completely on
  // disk before the next call opens it.
  std::ofstream(request) << ForecastElement("", kSma, kSeries);
  // The directory of the answer is not created on demand: a valid request whose answer has nowhere
  // to go gives 2086.
  EXPECT_EQ(DlkForecastXMLFile(request.c_str(), (dir_ / "missing" / "answer.xml").c_str(), 0), 2086);
  EXPECT_EQ(DlkForecastXMLFile(request.c_str(), answer.c_str(), 0), 2048);
  std::ifstream in(answer, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // An answer file starts with a UTF-8 byte order mark and an XML declaration, whereas the answer
  // in memory starts directly with the root element.
  EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><forecast", 0), 0u);
  char* requestPath = const_cast<char*>(request.c_str());
  char* answerPath = const_cast<char*>(answer.c_str());
  EXPECT_EQ(DlkForecastXMLFileByRef(&requestPath, &answerPath), 2048);
}

TEST_F(ForecastXmlFiles, SavedRequestReproducesTheDirectForecastAndReadsBack) {
  tseries series;
  series.nLen = 24;
  series.nHorizon = 6;
  series.nPpc = 4;
  series.nPpy = 4;
  series.nY1 = 2019;
  series.nP1 = 2;
  const int holdout = 2;
  // The lengths must be set before this call, because the arrays are sized from them. The holdout
  // is passed separately since nLen does not include it: pfY receives 24 + 2 = 26 values below.
  vantrel::AllocSeriesArrays(series, holdout);
  const std::vector<double> y = History(26);
  std::copy(y.begin(), y.end(), series.pfY);
  settingsex settings;
  settings.iModelFamily = 1;
  settings.dUpperPercentile = 90.0;
  settings.dLowerPercentile = 10.0;
  std::strcpy(settings.szExsm, "LA");
  settings.eSeasSimp = 9;
  const auto request = dir_ / "saved.xml";
  // The request is saved before the direct forecast fills the series, so the file run has to work
  // out its results for itself. The save returns 1 or 0, not one of the 2048 family of codes.
  ASSERT_EQ(DlkSaveVTXML(request.c_str(), &series, &settings, holdout), 1);
  EXPECT_EQ(DlkSaveVTXML((dir_ / "no" / "x.xml").c_str(), &series, &settings, holdout), 0);

  stdstat stats;
  std::vector<rollstat> rolling(holdout);
  int rollCount = holdout;
  settingsex direct = settings;
  ASSERT_EQ(DlkForecastEx(&series, &stats, &direct, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          rolling.data(), &rollCount, nullptr, nullptr, nullptr),
            2048);

  const auto answer = dir_ / "answer.xml";
  ASSERT_EQ(DlkForecastXMLFile(request.c_str(), answer.c_str(), 0), 2048);
  tseries back;
  back.nLen = 24;
  back.nHorizon = 6;
  // The record gets the same lengths and arrays as the original before the read, so that there is
  // room for the 30 points and 6 stocks compared below.
  vantrel::AllocSeriesArrays(back, holdout);
  settingsex backSettings;
  EXPECT_EQ(DlkReadVTXML(answer.c_str(), &back, &backSettings), 1);
  EXPECT_EQ(backSettings.iModelFamily, 1);
  for (int t = 0; t < 30; ++t) {
    // Rounding to six decimals shifts a value by at most 5e-7, which a tolerance of 1e-6 allows.
    EXPECT_NEAR(back.pfPoint[t], series.pfPoint[t], 1e-6) << t;
    EXPECT_NEAR(back.pfUpper[t], series.pfUpper[t], 1e-6) << t;
  }
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(back.pfStock[k], series.pfStock[k], 1e-6) << k;
  pugi::xml_document doc;
  ASSERT_TRUE(px::LoadFile(doc, answer));
  // The answer holds one rolling entry for each period of the holdout, here 2.
  EXPECT_EQ(static_cast<int>(std::distance(doc.child("forecast").child("rollStats").children().begin(),
                                           doc.child("forecast").child("rollStats").children().end())),
            holdout);

  // A missing file leaves the records as they are.
  backSettings.iModelFamily = 77;
  // The result is 1 even without a file, so it does not tell whether anything was read. The marker
  // 77 shows that the settings were not overwritten.
  EXPECT_EQ(DlkReadVTXML((dir_ / "none.xml").c_str(), &back, &backSettings), 1);
  EXPECT_EQ(backSettings.iModelFamily, 77);
  series.FreeArrays();
  back.FreeArrays();
}

} // namespace
