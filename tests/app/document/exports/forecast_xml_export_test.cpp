// The forecast XML document, written from a real document whose history was read into its
// SQLite project database and forecast: the number formats worked by hand, the texts XML
// cannot hold, the frozen document of two flat items (byte-order mark, declaration, element
// and attribute order), Python's XML module reading it back, and an empty item list.
//
// The project: North holds P1 (10 every month), South holds P3 (4 every month); 24 months from
// July 2020 to June 2022, six forecast months to December 2022. Flat series forecast their
// own level.
#include "app/document/exports/forecast_xml_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/items/item.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/row_kinds.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/exports/report_export.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "platform/text/utf.h"
#include "tests/app/core/items/item_test_support.h"
#include "tests/app/document/exports/flat_forecast_project.h"

namespace vantrel::testing {
namespace {

// The file as UTF-8 text; empty unless it starts with the UTF-16 LE byte-order mark.
std::string Utf16FileText(const std::filesystem::path& file) {
  const std::string bytes = ReadBytes(file);
  if (bytes.size() < 2 || bytes.substr(0, 2) != "\xFF\xFE" || bytes.size() % 2 != 0) return {};
  std::u16string units;
  for (std::size_t i = 2; i < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  return platform::Utf16ToUtf8Lenient(units);
}

class ForecastXmlExportTest : public FlatForecastProjectTest {
 protected:
  std::filesystem::path Write(const std::vector<int>& items) {
    EXPECT_EQ(WriteReportOutput(*doc_, items, "forecast", 10, true), 0);
    return output_ / "forecast.xml";
  }
};

// Rounded values cut after the point and the decimals; whole values in the int range and the
// missing mark stay as they are, larger ones keep the point and their decimals.
TEST(ForecastXmlNumbers, RoundedValuesAreCutAfterTheirDecimals) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {123.456, 2, "123.46"}, {123.456, 0, "123"},  {100.0, 2, "100"},
      {-9999.0, 3, "-9999"},  {0.5, 1, "0.5"},      {2.25, 1, "2.3"},
      {-1.25, 1, "-1.3"},     {1234.5, -2, "1200"}, {3.0e10, 2, "30000000000.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatRoundedXmlNumber(c.value, c.decimals), c.text);
  }
}

TEST(ForecastXmlNumbers, TypeIdFollowsLineKindParentAndActivity) {
  const struct {
    int kind;
    int parent;
    bool inactive;
    const char* type;
  } cases[] = {
      {1, 0, false, "Item"},   {3, 0, false, "Group"},   {3, -1, false, "Total"},  {3, 0, true, "Item"},
      {2, 0, false, "Helper"}, {9, -1, false, "Helper"}, {12, 0, false, "Helper"}, {5, 0, false, "Item"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.parent));
    testing_support::FakeDocument context;
    CItem item(&context);
    item.line.nKind = c.kind;
    item.nParent = c.parent;
    item.bInactive = c.inactive;
    EXPECT_STREQ(ForecastXmlTypeId(item), c.type);
  }
}

// Control characters, encoded surrogates and ill-formed bytes become U+FFFD and are counted;
// markup characters and ordinary text pass unchanged (the writer escapes them).
TEST(ForecastXmlNumbers, TextsXmlCannotHoldAreReplacedAndCounted) {
  const std::string replacement = "\xEF\xBF\xBD";
  const struct {
    std::string text;
    std::string safe;
    int replaced;
  } cases[] = {
      {"North & \"South\" ]]> <x>", "North & \"South\" ]]> <x>", 0},
      {"a\x01"
       "b",
       "a" + replacement + "b", 1},
      {"tab\tline\nend", "tab\tline\nend", 0},
      {"lone \xED\xA0\x80 surrogate", "lone " + replacement + replacement + replacement + " surrogate", 3},
      {"bad \xC3", "bad " + replacement, 1},
      {"Prévision \xEF\xBF\xBE", "Prévision " + replacement, 1},
      {"kept " + replacement, "kept " + replacement, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int replaced = 0;
    EXPECT_EQ(MakeXmlSafeText(c.text, replaced), c.safe);
    EXPECT_EQ(replaced, c.replaced);
  }
}

// The frozen document of the two flat items with the item columns, the history from 2020
// period 7 for 24 periods, six forecasts from 2022 period 7 at the level, and the sample size.
TEST_F(ForecastXmlExportTest, TheDocumentOfTwoFlatItemsIsFrozen) {
  if (IsSkipped()) return;
  ReportOptions& o = Options();
  o.ColsName = 8;
  o.ColsAttributes = 0;
  o.ColsFirstHistDate = 1;
  o.ColsFirstFcastDate = 1;
  o.ColsForecast = 1;
  o.PrecisionForecast = 2;
  o.ColsN = 1;
  const std::filesystem::path file = Write({index_["P1"], index_["P3"]});
  const std::string bytes = ReadBytes(file);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
  const std::string text = Utf16FileText(file);
  std::string forecasts[2];
  for (int item = 0; item < 2; ++item) {
    const char* value = item == 0 ? "10" : "4";
    forecasts[item] = "<ForecastValues>";
    for (int i = 0; i < 6; ++i)
      forecasts[item] += "<ForecastValue Index=\"" + std::to_string(i) + "\" Date=\"2022-" +
                         (i < 3 ? "0" : "1") + std::to_string(i < 3 ? 7 + i : i - 3) +
                         "-01\" Year=\"2022\" " + "Period=\"" + std::to_string(7 + i) + "\" Value=\"" +
                         value + "\"/>";
    forecasts[item] += "</ForecastValues>";
  }
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?><Forecast>"
      "<Item Name=\"P1\" ItemId0=\"NORTH\" ItemId1=\"P1\" ItemId=\"P1\" LineId=\"\" TypeId=\"Item\" "
      "PeriodsPerYear=\"12\" PeriodsPerSeasonalCycle=\"12\" StartingYearOfHistoricData=\"2020\" "
      "StartingPeriodOfHistoricData=\"7\" LengthOfHistoricData=\"24\" StartingYearOfForecasts=\"2022\" "
      "StartingPeriodOfForecasts=\"7\" LengthOfForecasts=\"6\"><Series>" +
      forecasts[0] +
      "</Series><WithinSampleStatistics SampleSize=\"24\"/></Item>"
      "<Item Name=\"P3\" ItemId0=\"SOUTH\" ItemId1=\"P3\" ItemId=\"P3\" LineId=\"\" TypeId=\"Item\" "
      "PeriodsPerYear=\"12\" PeriodsPerSeasonalCycle=\"12\" StartingYearOfHistoricData=\"2020\" "
      "StartingPeriodOfHistoricData=\"7\" LengthOfHistoricData=\"24\" StartingYearOfForecasts=\"2022\" "
      "StartingPeriodOfForecasts=\"7\" LengthOfForecasts=\"6\"><Series>" +
      forecasts[1] + "</Series><WithinSampleStatistics SampleSize=\"24\"/></Item></Forecast>";
  EXPECT_EQ(text, expected);
}

// The top groups (no parent) are totals; Python's XML module reads the UTF-16 file and finds
// every item, the description with the markup characters it holds and its control character
// replaced (told in one warning), and the reorder point under its name with the trailing
// underscore.
TEST_F(ForecastXmlExportTest, PythonsXmlModuleReadsTheDocumentBack) {
  if (IsSkipped()) return;
  ReportOptions& o = Options();
  o.ColsDescription = 1;
  o.ColsN = 1;
  o.ColsReorderPoint = 1;
  o.PrecisionReorderPoint = 1;
  doc_->GetItem(index_["P1"])->strDescription = "flat & \"steady\" ]]> <10>\x01";
  std::vector<int> items;
  for (int i = 0; i < doc_->GetMainItemCount(); ++i) items.push_back(i);
  const std::filesystem::path file = Write(items);
  const std::string read = RunPython(
      "import sys, xml.etree.ElementTree as E\n"
      "root = E.parse(sys.argv[1]).getroot()\n"
      "for item in root.iter('Item'):\n"
      "  stats = item.find('WithinSampleStatistics')\n"
      "  print(item.get('ItemId'), item.get('TypeId'), repr(item.get('Description')),\n"
      "        'SS_REORD_' in stats.attrib if stats is not None else None)\n",
      file);
  EXPECT_NE(read.find("P1 Item 'flat & \"steady\" ]]> <10>\xEF\xBF\xBD' True"), std::string::npos) << read;
  EXPECT_NE(read.find("NORTH Total 'Region' True"), std::string::npos) << read;
  EXPECT_NE(read.find("P3 Item 'four' True"), std::string::npos) << read;
  ASSERT_FALSE(doc_->Messages().Empty());
  EXPECT_NE(doc_->Messages().Entries().back().text.find("1 characters"), std::string::npos);
}

// The view's row type with its own decimals and the events of a smoothing model with
// extended seasonality, frozen: the row runs from its first value to its last period with
// -9999 between, "type" is the row's kind, index 0 ("no event") is left out, a described code
// carries its description and a missing final index is "NA". Python's XML module reads the
// same values back.
TEST_F(ForecastXmlExportTest, RowTypesAndEventsAreFrozen) {
  if (IsSkipped()) return;
  ExtType promo = MakeRowType(kRowKindCalculated);
  promo.SetName("Promo");
  promo.Precision = 1;
  doc_->ProjectSettings().Rows(kRowKindCalculated).rows.push_back(promo);
  doc_->ProjectSettings().views[kViewKindNumericOutput].rowNames = {"Promo"};
  const int july = 2022 * 12 + 7;
  CItem& p1 = *doc_->GetItem(index_["P1"]);
  p1.calculatedRows.Write()[0] = {{july, 5.25}, {july + 1, -9999.0}, {july + 3, 7.0}};
  auto model = std::make_unique<CModelExSm>();
  model->xseasonal = 1;
  p1.line.pModel = std::move(model);
  p1.smState.Alloc(12, 3);
  p1.smState.nXsi = 3;
  const double codes[] = {0.0, 1.0, 2.5};
  const double indices[] = {1.0, 1.25, -9999.0};
  std::copy(std::begin(codes), std::end(codes), p1.smState.pfEventCodes);
  std::copy(std::begin(indices), std::end(indices), p1.smState.xseas);
  doc_->ProjectSettings().eventCodes = {{1.0, "Promo & sale"}, {2.5, ""}};
  ReportOptions& o = Options();
  o.ColsEventCode = 1;
  o.PrecisionEventCode = 1;
  o.ColsEventFinalVal = 1;
  o.PrecisionEventFinalVal = 2;
  const std::filesystem::path file = Write({index_["P1"]});
  const std::string text = Utf16FileText(file);
  const std::string expected =
      "<ExtRows><ExtRow Name=\"Promo\" type=\"4\">"
      "<ExtTypeValue Date=\"2022-Jul\" Year=\"2022\" Period=\"7\" Value=\"5.3\"/>"
      "<ExtTypeValue Date=\"2022-Aug\" Year=\"2022\" Period=\"8\" Value=\"-9999\"/>"
      "<ExtTypeValue Date=\"2022-Sep\" Year=\"2022\" Period=\"9\" Value=\"-9999\"/>"
      "<ExtTypeValue Date=\"2022-Oct\" Year=\"2022\" Period=\"10\" Value=\"7\"/>"
      "</ExtRow></ExtRows><ModelDescription><Event ec=\"1\" desc=\"Promo &amp; sale\" fv=\"1.25\"/>"
      "<Event ec=\"2.5\" fv=\"NA\"/></ModelDescription></Item></Forecast>";
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << text;
  EXPECT_EQ(RunPython("import sys, xml.etree.ElementTree as E\n"
                      "item = E.parse(sys.argv[1]).getroot().find('Item')\n"
                      "row = item.find('ExtRows/ExtRow')\n"
                      "print(row.get('Name'), row.get('type'), [v.get('Value') for v in row])\n"
                      "print([(e.get('ec'), e.get('desc'), e.get('fv')) for e in item.iter('Event')])\n",
                      file),
            "Promo 4 ['5.3', '-9999', '-9999', '7']\n"
            "[('1', 'Promo & sale', '1.25'), ('2.5', None, 'NA')]\n");
}

// Events are written only for a smoothing model with extended seasonality that keeps its
// events as indices and has more than the "no event" index.
TEST_F(ForecastXmlExportTest, EventsNeedExtendedIndicesOfASmoothingModel) {
  if (IsSkipped()) return;
  const struct {
    const char* name;
    int xseasonal;
    int stateSpaceEvents;
    int indices;
    bool written;
  } cases[] = {
      {"extended indices", 2, 0, 2, true},
      {"no extended seasonality", 0, 0, 2, false},
      {"state-space events", 1, 1, 2, false},
      {"only the no-event index", 1, 0, 1, false},
  };
  Options().ColsEventFinalVal = 1;
  Options().PrecisionEventFinalVal = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CItem& p3 = *doc_->GetItem(index_["P3"]);
    auto model = std::make_unique<CModelExSm>();
    model->xseasonal = c.xseasonal;
    p3.line.pModel = std::move(model);
    p3.smState.Alloc(12, 2);
    p3.smState.nXsi = c.indices;
    p3.smState.bSSEvents = c.stateSpaceEvents;
    p3.smState.pfEventCodes[1] = 3.0;
    p3.smState.xseas[1] = 0.5;
    const std::string text = Utf16FileText(Write({index_["P3"]}));
    EXPECT_EQ(text.find("<Event fv=\"0.5\"/>") != std::string::npos, c.written) << text;
  }
}

// An empty list writes the declaration and an empty Forecast element.
TEST_F(ForecastXmlExportTest, AnEmptyListWritesAnEmptyForecastElement) {
  if (IsSkipped()) return;
  const std::filesystem::path file = Write({});
  EXPECT_EQ(Utf16FileText(file), "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?><Forecast/>");
  EXPECT_EQ(RunPython("import sys, xml.etree.ElementTree as E\n"
                      "print(len(E.parse(sys.argv[1]).getroot()))\n",
                      file),
            "0\n");
}

} // namespace
} // namespace vantrel::testing
