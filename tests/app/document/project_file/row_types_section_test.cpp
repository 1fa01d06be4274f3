// Row types (ExtType elements): the record's kind rules, the full and display-only forms,
// the formula window of calculated rows, separator conversion and the older colour switch.
#include <gtest/gtest.h>

#include "app/core/utilities/date_helpers.h"
#include "app/document/project_file/ext_type_section.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/project_file_fixture.h"

namespace vantrel::testing {
namespace {

using project_file::ExtTypeForm;
using project_file::FileSeparators;
using project_file::LoadExtTypesFromProjectFile;
using project_file::ReadExtType;
using project_file::WriteExtType;

// Decimal separator first, list separator second. The pair equals the fixture document's current
// separators, so reading with it converts nothing.
constexpr FileSeparators kPointComma{u'.', u','};

class RowTypesTest : public ProjectFileTest {
 protected:
  // The current separators are the target of the formula conversion. The document starts without
  // data, which leaves the formula window off until GiveData is called.
  RowTypesTest() : doc_(MakeDocument()) {
    doc_->ProjectSettings().currentDecimalSep = u'.';
    doc_->ProjectSettings().currentListSep = u',';
  }

  // A project with data: origin 2024/12 monthly, six override-history periods, horizon 12.
  // Its window runs from 24295 (24300 - 6 + 1) to 24336 (24300 + 12 + 2 * 12).
  void GiveData() {
    doc_->AssignProjectState(kStateDataRead);
    items_->count = 3;
    // With 12 periods a year the last period gets the number 2024 * 12 + 12 = 24300, from which
    // the window is measured.
    doc_->Calendar().periodsPerYear = 12;
    doc_->Calendar().lastYear = 2024;
    doc_->Calendar().lastPeriod = 12;
    doc_->Options().OverrideHistPeriods = 6;
    doc_->Options().Horizon = 12;
  }

  // Starts from a row of kind 0, so a test sees both what the attributes set and what the reader
  // does where one is missing. The document goes away on return, so the row has to own its text.
  ExtType ReadFrom(const std::string& text, FileSeparators separators = kPointComma, int level = -1) {
    pugi::xml_document xml;
    EXPECT_TRUE(platform::xml::ParseText(xml, text));
    ExtType row = MakeRowType(0);
    EXPECT_TRUE(ReadExtType(*doc_, xml.first_child(), row, level, separators));
    return row;
  }

  // Reads the element straight from the tree it was written to, with no text in between, into a
  // new row of kind 0, so a field that isn't stored can't come back from the original.
  ExtType RoundTrip(const ExtType& row, ExtTypeForm form) {
    pugi::xml_document xml;
    pugi::xml_node list = xml.append_child("ExtTypes");
    WriteExtType(*doc_, list, row, form);
    ExtType back = MakeRowType(0);
    EXPECT_TRUE(ReadExtType(*doc_, list.first_child(), back, -1, kPointComma));
    return back;
  }

  std::unique_ptr<CScriptDoc> doc_;
};

TEST(ExtTypeRecordTest, KindsGiveTheirColoursFlagsAndCode) {
  struct Case {
    int kind;
    Colour colour;
    int display, forecastEquivalent, aggregable, exported;
  };
  // The columns follow the struct: kind 1, for example, is grey, not displayed,
  // forecast-equivalent, aggregable and exported. Kinds 4 and 5 differ here in the aggregable flag
  // alone.
  for (const Case& c :
       {Case{0, 0xE0E0E0, 1, 1, 1, 0}, Case{1, 0xE0E0E0, 0, 1, 1, 1}, Case{2, 0xE0E0E0, 0, 0, 1, 0},
        Case{4, 0xFFFFFF, 1, 0, 1, 0}, Case{5, 0xFFFFFF, 1, 0, 0, 0}, Case{9, 0xE0E0E0, 1, 1, 1, 0},
        Case{15, 0x678ADA, 1, 1, 1, 0}}) {
    const ExtType row = MakeRowType(c.kind);
    EXPECT_EQ(row.backgroundColour, c.colour) << c.kind;
    EXPECT_EQ(row.Display, c.display) << c.kind;
    EXPECT_EQ(row.ForecastEquivalent, c.forecastEquivalent) << c.kind;
    EXPECT_EQ(row.Aggregable, c.aggregable) << c.kind;
    EXPECT_EQ(row.Export, c.exported) << c.kind;
    EXPECT_EQ(row.ArrIndex, 4);
    EXPECT_EQ(row.Order, -1);
  }
  ExtType overrideRow = MakeRowType(9);
  overrideRow.OverrideRow = 2;
  overrideRow.ResetBackColor();
  EXPECT_EQ(overrideRow.backgroundColour, 0xFFFFFFu);
  overrideRow.ColorType = 1;
  // The stored colour counts while ColorType is 1. Back at 0, GetBackColor gives the override
  // row's white again and 0x123456 is passed over.
  overrideRow.backgroundColour = 0x123456;
  EXPECT_EQ(overrideRow.GetBackColor(), 0x123456u);
  overrideRow.ColorType = 0;
  EXPECT_EQ(overrideRow.GetBackColor(), 0xFFFFFFu);

  ExtType named;
  named.SetName("abc");
  EXPECT_EQ(named.BracedCode, "{ABC}");
  named.SetName("Price");
  EXPECT_EQ(named.BracedCode, "{PRICE}");
}

TEST(ExtTypeRecordTest, LevelDecidesShownAndForecastEquivalent) {
  ExtType external = MakeRowType(3);
  external.SetHierLevel(2, 1);
  EXPECT_EQ(external.shownAtThisLevel, 0);
  EXPECT_EQ(external.ForecastEquivalent, 0);
  ExtType calculated = MakeRowType(4);
  // Kind 4 starts with this flag at 0, so it's set by hand to see whether SetHierLevel leaves it.
  calculated.ForecastEquivalent = 1;
  calculated.SetHierLevel(-1, 1); // item-specific row at every level stays forecast-equivalent
  EXPECT_EQ(calculated.ForecastEquivalent, 1);
  calculated.SetHierLevel(1, 1);
  EXPECT_EQ(calculated.shownAtThisLevel, 1);
  ExtType converted = MakeRowType(2);
  converted.ForecastEquivalent = 1;
  // Levels 5 and 1 differ, as 2 and 1 did for the external row, yet a kind 2 row stays shown and
  // just loses the flag.
  converted.SetHierLevel(5, 1);
  EXPECT_EQ(converted.shownAtThisLevel, 1);
  EXPECT_EQ(converted.ForecastEquivalent, 0);
}

// Several values are chosen away from what a read gives by itself: PinToDate false against true,
// ShowRowTotal 0 against 1, ArrIndex 11 against 4. If the writer or the reader missed one of
// these, its check would fail.
TEST_F(RowTypesTest, FullFormRoundTripsEveryFieldAndFormula) {
  ExtType row = MakeRowType(kRowCalculated);
  row.SetName("Margin");
  row.Order = 3;
  row.Converts = true;
  row.Disaggregate = true;
  row.PinToDate = false;
  row.ShowRowTotal = 0;
  row.Export = 1;
  row.Reserved = true;
  row.OriginOffset = -2;
  row.ArrIndex = 11;
  row.HierLevel = -1;
  row.OrigHierLevel = -1;
  row.Precision = 2;
  row.ColorType = 1;
  row.backgroundColour = 0x00FF00;
  row.Format = 4;
  row.Shared = true;
  row.CurrencySymbol = "EUR";
  row.CurrencyDesc = "Euro & co";
  row.Bold = row.Italic = row.RedNegative = true;
  ExtTypeCell cell;
  cell.text = "={FORECAST}*1.2";
  cell.comment = "uplift";
  cell.lastUser = "ann";
  cell.lastUpdated = app::TimeToOleDate(1700000000);
  row.formulas[24301] = cell;
  cell.text = "=0";
  row.formulas[24302] = cell;

  const ExtType back = RoundTrip(row, ExtTypeForm::Full);
  EXPECT_EQ(back.name, "Margin");
  EXPECT_EQ(back.BracedCode, "{MARGIN}");
  EXPECT_EQ(back.kind, kRowCalculated);
  EXPECT_EQ(back.Order, 3);
  EXPECT_TRUE(back.Converts);
  EXPECT_TRUE(back.Disaggregate);
  EXPECT_FALSE(back.PinToDate);
  EXPECT_EQ(back.ShowRowTotal, 0);
  EXPECT_EQ(back.Export, 1);
  EXPECT_TRUE(back.Reserved);
  EXPECT_EQ(back.OriginOffset, -2);
  EXPECT_EQ(back.ArrIndex, 11);
  EXPECT_EQ(back.Precision, 2);
  EXPECT_EQ(back.ColorType, 1);
  EXPECT_EQ(back.backgroundColour, 0x00FF00u);
  EXPECT_EQ(back.Format, 4);
  EXPECT_TRUE(back.Shared);
  EXPECT_EQ(back.CurrencySymbol, "EUR");
  EXPECT_EQ(back.CurrencyDesc, "Euro & co");
  EXPECT_TRUE(back.Bold && back.Italic && back.RedNegative);
  ASSERT_EQ(back.formulas.size(), 2u);
  EXPECT_EQ(back.formulas.at(24301).text, "={FORECAST}*1.2");
  EXPECT_EQ(back.formulas.at(24301).comment, "uplift");
  EXPECT_EQ(back.formulas.at(24301).lastUser, "ann");
  // Compared as whole seconds: the stored date is a fractional count of days, which may differ in
  // its last bits after a trip through text.
  EXPECT_EQ(app::OleDateToTime(back.formulas.at(24301).lastUpdated), 1700000000);
  EXPECT_EQ(back.formulas.at(24301).value, -9999.0);
}

TEST_F(RowTypesTest, DisplayOnlyFormLeavesOutDefinitionAndFormulas) {
  ExtType row = MakeRowType(kRowCalculated);
  row.SetName("Margin");
  row.ArrIndex = 11;
  row.formulas[5].text = "=1";
  pugi::xml_document xml;
  pugi::xml_node list = xml.append_child("ExtTypes");
  // Three writes into one list, in this order: display only, full with a formula, full without.
  // The checks below reach them through first_child and next_sibling, so the order matters.
  WriteExtType(*doc_, list, row, ExtTypeForm::DisplayOnly);
  WriteExtType(*doc_, list, row, ExtTypeForm::Full);
  WriteExtType(*doc_, list, MakeRowType(kRowCalculated), ExtTypeForm::Full);
  const pugi::xml_node first = list.first_child();
  EXPECT_TRUE(first.attribute("Name"));
  EXPECT_TRUE(first.attribute("Precision"));
  for (const char* name : {"ForecastEquivalent", "ArrIndex", "HierLevel", "PinToDate", "OverrideRow"})
    EXPECT_FALSE(first.attribute(name)) << name;
  EXPECT_FALSE(first.child("Formula"));
  EXPECT_TRUE(first.next_sibling().child("Formula"));
  // A calculated row without formulas writes no Formula child; Index counts within the list.
  EXPECT_FALSE(first.next_sibling().next_sibling().child("Formula"));
  std::vector<int> indexes;
  for (pugi::xml_node element : list.children()) indexes.push_back(element.attribute("Index").as_int());
  EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3}));
}

TEST_F(RowTypesTest, FormulaWindowKeepsOverrideHistoryToTwoYearsPastHorizon) {
  const std::string text =
      R"(<ExtType Name="C" type="4"><Formula Periods="24294" Value="=1"/><Formula Periods="24295" Value="=2"/>)"
      R"(<Formula Periods="24336" Value="=3"/><Formula Periods="24337" Value="=4"/><Formula/></ExtType>)";
  // Without data there's no window: the four formulas that name a period stay, while the bare
  // Formula element is dropped.
  const ExtType withoutData = ReadFrom(text);
  EXPECT_EQ(withoutData.formulas.size(), 4u);
  // From here on the document has data, so the read without a window has to come first. Both ends
  // belong to the window: 24295 and 24336 stay, 24294 and 24337 go.
  GiveData();
  const ExtType withData = ReadFrom(text);
  ASSERT_EQ(withData.formulas.size(), 2u);
  EXPECT_EQ(withData.formulas.begin()->first, 24295);
  EXPECT_EQ(withData.formulas.rbegin()->first, 24336);
}

TEST_F(RowTypesTest, FormulasOfOtherSeparatorsAreConvertedAndCleaned) {
  const std::string text =
      "<ExtType Name=\"C\" type=\"4\"><Formula Periods=\"7\" Value=\"=MAX(1,5;2)&#10;\"/></ExtType>";
  // The comma becomes a point, the semicolon a comma, and the trailing line break is dropped.
  // Converting semicolons first and commas after would turn "1,5;2" into "1.5.2".
  EXPECT_EQ(ReadFrom(text, FileSeparators{u',', u';'}).formulas.at(7).text, "=MAX(1.5,2)");
  EXPECT_EQ(ReadFrom(text, kPointComma).formulas.at(7).text, "=MAX(1,5;2)");
  // A formula of a row that is not calculated is not read.
  EXPECT_TRUE(ReadFrom(R"(<ExtType type="3"><Formula Periods="7" Value="=1"/></ExtType>)").formulas.empty());
}

TEST_F(RowTypesTest, ReadingRulesOfOlderAndHandWrittenFiles) {
  struct Case {
    std::string attributes;
    int colorType;
  };
  // UseDefaultBkgColor is the older switch and works the other way round: "0" gives ColorType 1,
  // "1" gives 0. A ColorType of 3 wins over it, even with its name in capitals, and an empty
  // ColorType reads as 0.
  for (const Case& c :
       {Case{R"(UseDefaultBkgColor="0")", 1}, Case{"", 0}, Case{R"(UseDefaultBkgColor="1")", 0},
        Case{R"(UseDefaultBkgColor="0" COLORTYPE="3")", 3}, Case{R"(ColorType="")", 0}}) {
    EXPECT_EQ(ReadFrom("<ExtType Name=\"R\" " + c.attributes + "/>").ColorType, c.colorType) << c.attributes;
  }
  // Both switches are on in the text, but CalcRowScope rules out Disaggregate, which reads as
  // false.
  const ExtType scoped =
      ReadFrom(R"(<ExtType Name="G" type="4" CalcRowScope="1" Disaggregate="1" ShowRowTotal="0"/>)");
  EXPECT_TRUE(scoped.CalcRowScope);
  EXPECT_FALSE(scoped.Disaggregate);
  EXPECT_EQ(scoped.ShowRowTotal, 0);
  // Without a level in the element, the argument 2 goes into HierLevel and OrigHierLevel. Display
  // reads as 0, although the row that ReadFrom starts with has 1, so a missing Display is set and
  // not kept.
  const ExtType defaults = ReadFrom(R"(<ExtType Name="x"/>)", kPointComma, 2);
  EXPECT_EQ(defaults.HierLevel, 2);
  EXPECT_EQ(defaults.OrigHierLevel, 2);
  EXPECT_TRUE(defaults.PinToDate);
  EXPECT_EQ(defaults.ShowRowTotal, 1);
  EXPECT_EQ(defaults.ArrIndex, 4);
  EXPECT_EQ(defaults.Display, 0);
  EXPECT_EQ(defaults.BracedCode, "{X}");
  // An element without attributes keeps the row as it was.
  pugi::xml_document xml;
  platform::xml::ParseText(xml, "<ExtType/>");
  ExtType kept = MakeRowType(3);
  // Assigned directly, without SetName, so the {KEEP} below must come from ReadExtType, which
  // builds the code even for an element without attributes.
  kept.name = "Keep";
  EXPECT_TRUE(ReadExtType(*doc_, xml.first_child(), kept, -1, kPointComma));
  EXPECT_EQ(kept.kind, 3);
  EXPECT_EQ(kept.BracedCode, "{KEEP}");
  EXPECT_FALSE(ReadExtType(*doc_, pugi::xml_node(), kept, -1, kPointComma));
}

TEST_F(RowTypesTest, RowTypesOfAnotherProjectFile) {
  std::vector<ExtType> rows{MakeRowType(3)};
  EXPECT_FALSE(
      LoadExtTypesFromProjectFile(*doc_, (projects_ / "missing.VTProj").string(), rows, 0, kPointComma));
  EXPECT_TRUE(rows.empty());
  const auto other = projects_ / "Other.VTProj";
  pugi::xml_document xml;
  platform::xml::ParseText(xml, R"(<Project><Ancillary><ExtTypes><ExtType Name="A" type="3"/><Junk/>)"
                                R"(<ExtType Name="B" type="4"/></ExtTypes></Ancillary></Project>)");
  ASSERT_TRUE(platform::xml::SaveFile(xml, other, platform::xml::FileEncoding::Utf16Le));
  ASSERT_TRUE(LoadExtTypesFromProjectFile(*doc_, other.string(), rows, 1, kPointComma));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "A");
  EXPECT_EQ(rows[1].kind, kRowCalculated);
  EXPECT_EQ(rows[1].HierLevel, 1);
  platform::xml::ParseText(xml, "<Project/>");
  ASSERT_TRUE(platform::xml::SaveFile(xml, other, platform::xml::FileEncoding::Utf16Le));
  // A readable file with no list of row types is a success with no rows, unlike a missing file,
  // which returns false.
  EXPECT_TRUE(LoadExtTypesFromProjectFile(*doc_, other.string(), rows, 1, kPointComma));
  EXPECT_TRUE(rows.empty());
}

} // namespace
} // namespace vantrel::testing
