// The exceptions, forecast-value-added, override-report, tracking, product-mapping, ERP,
// item-comment and model-definition sections: what a missing element, attribute or value
// reads as, and what a write and a read give back.
#include <gtest/gtest.h>

#include "app/document/project_file/exceptions_section.h"
#include "app/document/project_file/model_definition_sections.h"
#include "app/document/project_file/small_report_sections.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/parsed_xml.h"

namespace vantrel::testing {
namespace {

using project_file::ReadComponentModelDefs;
using project_file::ReadDynRegrModelDefs;
using project_file::ReadEpicorSection;
using project_file::ReadExceptionsSection;
using project_file::ReadFVASet;
using project_file::ReadItemCommentsSection;
using project_file::ReadMachLearnModelDefs;
using project_file::ReadOverrideReportSection;
using project_file::ReadProdMapSet;
using project_file::ReadTrackingLeadTimes;
using project_file::WriteComponentModelDefs;
using project_file::WriteDynRegrModelDefs;
using project_file::WriteEpicorSection;
using project_file::WriteExceptionsSection;
using project_file::WriteMachLearnModelDefs;
using project_file::WriteTrackingLeadTimes;

// --- Exceptions ---------------------------------------------------------------------------

class ExceptionsTest : public ::testing::Test {
 protected:
  // The application's record is the fallback for missing attributes. Version 8.3.1 lets the
  // forecast-value-added group be read, as it needs 7 or later, and the stored external row Promo
  // is what the custom rows are matched against.
  ExceptionsTest() {
    application_.MinMaxGlobalMax = 250.5;
    application_.VsHistPriorPeriods = 6;
    application_.TrackingPeriods = 12;
    application_.FVALeadTime = 3;
    application_.ExceptionsSortBy = 2;
    settings_.information.Version = "8.3.1";
    ExtType promo;
    promo.kind = kRowExternal;
    promo.name = "Promo";
    // A value that the XML texts below don't hold: it tells a copy of the stored row from one
    // built out of the element.
    promo.Display = 4;
    settings_.Rows(kRowExternal).rows.push_back(promo);
  }
  // Gives back the options alone; the custom rows go into settings_, which the read changes.
  ExceptionsReportOptions Read(const std::string& text) {
    pugi::xml_document xml;
    ExceptionsReportOptions out;
    ReadExceptionsSection(ParsedElement(xml, text), application_, settings_, out);
    return out;
  }
  ExceptionsReportOptions application_;
  ProjectSettingsRecord settings_;
};

TEST_F(ExceptionsTest, RoundTripWithoutSortFields) {
  ExceptionsReportOptions source;
  source.ExceptionsType = 3;
  source.MinMaxGlobalMin = -12.25;
  source.WaterfallMAPEMax = 0.1;
  source.CustomForecastVar = 11;
  source.ExceptVsHist = {"A", "B"};
  source.ExceptPOFC = {{-2, 4}, {-1, 11}};
  source.FVAAttrFilt = {"Region"};
  source.ExceptionsSortBy = 7; // never written
  RowList custom;
  custom.rows.push_back(settings_.Rows(kRowExternal).rows[0]);
  ExtType blank;
  blank.kind = kRowBlank;
  blank.name = "gap";
  custom.rows.push_back(blank);

  pugi::xml_document xml;
  pugi::xml_node system = xml.append_child("System");
  WriteExceptionsSection(system, "Exceptions", source, custom);
  const pugi::xml_node element = system.child("Exceptions");
  EXPECT_FALSE(element.attribute("ExceptionsSortBy"));
  EXPECT_FALSE(element.child("ExceptCustom")); // empty sets are not written
  EXPECT_STREQ(element.attribute("MinMaxGlobalMin").value(), "-12.2500000000");
  EXPECT_EQ(platform::xml::CountChildren(element, "ExtTypeCustomY"), 1); // blank rows are not kept

  ExceptionsReportOptions read;
  read.ExceptCustom = {"stale"};
  ReadExceptionsSection(element, application_, settings_, read);
  // Two fields are never stored, ExceptionsSortBy and TrackingPeriods, so the record expected is
  // the source with the application's 2 and 12 in their place.
  ExceptionsReportOptions expected = source;
  expected.ExceptionsSortBy = application_.ExceptionsSortBy;
  expected.TrackingPeriods = application_.TrackingPeriods;
  EXPECT_TRUE(read.ExceptCustom.empty()); // the absent list empties the set
  // The cast compares the base part; members that ExceptionsReportOptions adds to it are outside
  // this check.
  EXPECT_EQ(static_cast<const ExceptionsReportFields&>(read),
            static_cast<const ExceptionsReportFields&>(expected));
}

TEST_F(ExceptionsTest, MissingAttributesTakeTheApplicationsValues) {
  const ExceptionsReportOptions read = Read(R"(<Exceptions MinMaxVar="2" ExceptionsSortBy="5"/>)");
  EXPECT_EQ(read.MinMaxVar, 2);
  EXPECT_EQ(read.MinMaxGlobalMax, 250.5);
  EXPECT_EQ(read.VsHistPriorPeriods, 6);
  EXPECT_EQ(read.FVALeadTime, 3);
  EXPECT_EQ(read.ExceptionsSortBy, 5); // read when present
  EXPECT_EQ(read.TrackingPeriods, 12); // never stored: the application's
}

TEST_F(ExceptionsTest, ArchiveComparisonPairsNeedANegativeOffsetAndASeries) {
  const ExceptionsReportOptions read =
      Read(R"(<Exceptions><ExceptPOFC Offset="2" VarArray="4"/><ExceptPOFC Offset="-1"/>)"
           R"(<ExceptPOFC Offset="-3" VarArray="3"/><ExceptPOFC Offset="-3" VarArray="4"/></Exceptions>)");
  // Offset 2 isn't negative and the second element names no series, so both are dropped. The last
  // two share the offset -3, and the first one wins: 3 stays, 4 is ignored.
  EXPECT_EQ(read.ExceptPOFC, (std::map<int, int>{{-3, 3}}));
}

TEST_F(ExceptionsTest, FvaGroupOnlyFromProgramsOfVersionSevenOn) {
  const std::string text =
      R"(<Exceptions FVALeadTime="9" UseDefault="0"><FVAIncl><v>Final</v></FVAIncl></Exceptions>)";
  for (const auto& [version, read] : {std::pair{"6.2", false}, {"7", true}, {"", false}}) {
    SCOPED_TRACE(version);
    settings_.information.Version = version;
    pugi::xml_document xml;
    ExceptionsReportOptions out;
    // The preset 4 differs from the 9 in the text and from the application's 3. It stays for
    // version 6.2 and for an empty version, so a skipped group is left as it was and not filled
    // from the application.
    out.FVALeadTime = 4;
    out.FVAIncl = {"Kept"};
    ReadExceptionsSection(ParsedElement(xml, text), application_, settings_, out);
    EXPECT_EQ(out.FVALeadTime, read ? 9 : 4);
    EXPECT_EQ(out.FVAIncl, read ? std::set<std::string>{"Final"} : std::set<std::string>{"Kept"});
  }
}

TEST_F(ExceptionsTest, CustomRowsNeedAStoredDefinitionAndAreNotDoubled) {
  // The returned options aren't needed, since the rows land in settings_. One of five is kept, the
  // first Promo: PROMO is the same name in another case, Unknown has no stored row, type 0 finds
  // no Promo among its rows, and the last name is empty.
  Read(R"(<Exceptions><ExtTypeCustomY Name="Promo" type="3"/><ExtTypeCustomY Name="PROMO" type="3"/>)"
       R"(<ExtTypeCustomY Name="Unknown" type="3"/><ExtTypeCustomY Name="Promo" type="0"/>)"
       R"(<ExtTypeCustomY Name="" type="3"/></Exceptions>)");
  ASSERT_EQ(settings_.customYRows.rows.size(), 1u);
  EXPECT_EQ(settings_.customYRows.rows[0], settings_.Rows(kRowExternal).rows[0]); // a copy of the stored row
}

// --- Small sections -----------------------------------------------------------------------

TEST(SmallSections, MissingElementsLeaveTheRecordsAlone) {
  pugi::xml_document xml;
  const pugi::xml_node system = ParsedElement(xml, "<System/>");
  OverrideReportFilterOptions override;
  // Each record is given a value before the reads, and each call has to return false and leave it
  // there. A reader that reset its record first and looked for the element after would break this.
  override.OvrRepoLayout = 5;
  std::set<int> leadTimes = {4};
  FVAReportSettings fva;
  fva.FVALeadTime = 7;
  ProductMappingReportSettings mapping;
  mapping.InclVol = 1;
  EpicorOutputSettings erp;
  erp.outputFolder = "/out";
  ItemCommentsReportSettings comments;
  comments.InclCreate = 1;
  EXPECT_FALSE(ReadOverrideReportSection(system, override));
  EXPECT_FALSE(ReadTrackingLeadTimes(system, leadTimes));
  EXPECT_FALSE(ReadFVASet(system, fva));
  EXPECT_FALSE(ReadProdMapSet(system, mapping));
  EXPECT_FALSE(ReadEpicorSection(system, erp));
  EXPECT_FALSE(ReadItemCommentsSection(system, comments));
  EXPECT_EQ(override.OvrRepoLayout, 5);
  EXPECT_EQ(leadTimes, std::set<int>{4});
  EXPECT_EQ(fva.FVALeadTime, 7);
  EXPECT_EQ(mapping.InclVol, 1);
  EXPECT_EQ(erp.outputFolder, "/out");
  EXPECT_EQ(comments.InclCreate, 1);
}

TEST(SmallSections, PresentElementsWithoutAttributesTakeTheSectionDefaults) {
  pugi::xml_document xml;
  const pugi::xml_node system =
      ParsedElement(xml, R"(<System><OverrideReport OvrInclHeaderRows="" ovrrepolayout="2"/><FVASet/>)"
                         R"(<ProdMapSet/><ItemComments/></System>)");
  OverrideReportFilterOptions override;
  // Preset to 1 so that the 0 further down shows a missing attribute being overwritten with the
  // section's default, not kept.
  override.OvrFiltByProj = 1;
  ASSERT_TRUE(ReadOverrideReportSection(system, override));
  EXPECT_EQ(override.OvrFiltOrigMin, -1);
  EXPECT_EQ(override.OvrFiltOrigMax, -1);
  EXPECT_EQ(override.OvrInclHeaderRows, 1); // present without a value counts as missing
  EXPECT_EQ(override.OvrRepoLayout, 2);     // names match without regard to case
  EXPECT_EQ(override.OvrFiltByProj, 0);

  FVAReportSettings fva;
  // Both presets have to go: an FVASet without attributes resets the record to its section
  // defaults, with FVAShowPerc on, and empties the set of names.
  fva.FVAShowDev = 1;
  fva.FVAIncl = {"x"};
  ASSERT_TRUE(ReadFVASet(system, fva));
  EXPECT_EQ(fva.FVAShowPerc, 1);
  EXPECT_EQ(fva.FVAShowDev, 0);
  EXPECT_EQ(fva.FVAShowVal, 0);
  EXPECT_EQ(fva.FVALeadTime, 1);
  EXPECT_TRUE(fva.FVAIncl.empty());

  ProductMappingReportSettings mapping;
  mapping.InclDesc = 1;
  ASSERT_TRUE(ReadProdMapSet(system, mapping));
  // The braces fill the fields in declaration order, so adding or moving a field in the record
  // changes what this line expects.
  EXPECT_EQ(mapping, (ProductMappingReportSettings{0, 0, 0, 0, 0, 1, 0, 1}));

  ItemCommentsReportSettings comments;
  comments.InclOrigin = 1;
  ASSERT_TRUE(ReadItemCommentsSection(system, comments));
  EXPECT_EQ(comments, (ItemCommentsReportSettings{0, 0, 1, 1}));
}

TEST(SmallSections, TrackingLeadTimes) {
  pugi::xml_document xml;
  pugi::xml_node system = xml.append_child("System");
  WriteTrackingLeadTimes(system, {});
  EXPECT_FALSE(system.first_child()); // an empty set writes nothing
  // A set sorts its entries, so they're written as 1, 3, 6. Index counts from 0, and the last
  // entry has 2.
  WriteTrackingLeadTimes(system, {6, 1, 3});
  EXPECT_STREQ(system.child("TrackingLeadTimes").attribute("NumEntries").value(), "3");
  EXPECT_STREQ(system.child("TrackingLeadTimes").last_child().attribute("Index").value(), "2");
  std::set<int> read;
  ASSERT_TRUE(ReadTrackingLeadTimes(system, read));
  EXPECT_EQ(read, (std::set<int>{1, 3, 6}));

  pugi::xml_document odd;
  // NumEntries="9" isn't relied on: the reader goes by the children. Two entries with 3 become
  // one, the entry without Periods is dropped, and the 1, 3, 6 from the read before are replaced.
  ASSERT_TRUE(ReadTrackingLeadTimes(
      ParsedElement(
          odd,
          R"(<System><TrackingLeadTimes NumEntries="9"><TrackingLeadTime Periods="3"/>)"
          R"(<TrackingLeadTime Periods="3"/><TrackingLeadTime Index="2"/></TrackingLeadTimes></System>)"),
      read));
  EXPECT_EQ(read, std::set<int>{3});
  pugi::xml_document none;
  // An element that's there but has no entries empties the set and returns true; a missing element
  // returns false and leaves it alone.
  ASSERT_TRUE(ReadTrackingLeadTimes(ParsedElement(none, "<System><TrackingLeadTimes/></System>"), read));
  EXPECT_TRUE(read.empty());
}

TEST(SmallSections, ErpOutput) {
  EpicorOutputSettings source;
  EXPECT_FALSE(source.IsMappingComplete());
  source.templateNumber = 2;
  source.roles = {{"Customer", "CUST"}, {"Part", "SKU"}};
  source.outputFolder = "/srv/erp";
  EXPECT_TRUE(source.IsMappingComplete());
  pugi::xml_document xml;
  pugi::xml_node system = xml.append_child("System");
  WriteEpicorSection(system, source);
  EpicorOutputSettings read;
  // Reading merges the roles: Site isn't in the file and stays, while Customer and Part are added.
  read.roles = {{"Site", "PLANT"}};
  ASSERT_TRUE(ReadEpicorSection(system, read));
  EXPECT_EQ(read.templateNumber, 2);
  EXPECT_EQ(read.roles,
            (std::map<std::string, std::string>{{"Customer", "CUST"}, {"Part", "SKU"}, {"Site", "PLANT"}}));
  EXPECT_EQ(read.outputFolder, "/srv/erp");

  pugi::xml_document odd;
  // The headings are a flat list taken in pairs, role then column: Part goes with ITEM, and
  // Lonely, left without a partner, is dropped.
  const pugi::xml_node oddSystem = ParsedElement(
      odd, R"(<System><Epicor><Headings><v>Part</v><v>ITEM</v><v>Lonely</v></Headings></Epicor></System>)");
  ASSERT_TRUE(ReadEpicorSection(oddSystem, read));
  EXPECT_EQ(read.templateNumber, 2);        // no Template: kept
  EXPECT_EQ(read.roles.at("Part"), "ITEM"); // replaced
  EXPECT_EQ(read.roles.count("Lonely"), 0u);
  EXPECT_EQ(read.outputFolder, ""); // no OutputDirectory: emptied
}

// --- Model definitions --------------------------------------------------------------------

TEST(ModelDefinitions, ComponentModelsReadTheirOwnDefaults) {
  pugi::xml_document xml;
  // Element names match without regard to case, so compmodeldef is read, while the Name values
  // Flat and flat stay apart.
  const pugi::xml_node system = ParsedElement(
      xml, R"(<System><CompModelDefs><CompModelDef Name="Flat" SeasIndices="2">)"
           R"(<SeasonalIndices><SeasonalIndex Date="1" Value="0.9"/><SeasonalIndex Date="2" Value="-9999"/>)"
           R"(<x Date="3" Value="1.1"/><SeasonalIndex Date="1" Value="0.8"/></SeasonalIndices>)"
           R"(</CompModelDef><compmodeldef Name="flat"/></CompModelDefs></System>)");
  std::map<std::string, CompModelDef> map;
  map["Kept"] = CompModelDef{};
  ReadComponentModelDefs(system, map);
  ASSERT_EQ(map.size(), 3u); // names differing in case are two entries; Kept stays
  const CompModelDef& flat = map.at("Flat");
  EXPECT_EQ(flat.TrendType, 0); // missing: 0, not the constructed 1
  EXPECT_EQ(flat.TrendPercent, 0.0);
  // Date 2 is dropped because of its -9999, the child named x is read like the others, and Date 1
  // comes twice, with the later 0.8 replacing 0.9.
  EXPECT_EQ(flat.seasonalIndices, (std::map<int, double>{{1, 0.8}, {3, 1.1}}));
  // Kept wasn't in the file: the reader adds to the map, and this entry still has the TrendType 1
  // of a constructed record.
  EXPECT_EQ(map.at("Kept").TrendType, 1);
}

TEST(ModelDefinitions, ComponentModelRoundTripAndTablesOnlyForTheirModes) {
  CompModelDef def;
  def.name = "Seasonal";
  def.description = "with table";
  def.TrendValue = 12.5;
  // Mode 2 for the seasonal and mode 3 for the event indices have their tables written. The copy
  // below keeps the tables but sets both modes to 1, so they must not be written.
  def.SeasIndices = 2;
  def.seasonalIndices = {{1, 0.95}, {12, 1.05}};
  def.EventIndices = 3;
  def.EventName = "Promo";
  def.eventIndices = {{2.0, 1.2}};
  CompModelDef tableless = def;
  tableless.name = "NoTable";
  tableless.SeasIndices = 1;
  tableless.EventIndices = 1;
  tableless.EventName.clear();
  pugi::xml_document xml;
  pugi::xml_node system = xml.append_child("System");
  WriteComponentModelDefs(system, {{def.name, def}, {tableless.name, tableless}});
  // The map is sorted by name, so NoTable comes before Seasonal although it's listed second.
  const pugi::xml_node written = system.child("CompModelDefs").first_child();
  EXPECT_STREQ(written.attribute("Name").value(), "NoTable");
  EXPECT_FALSE(written.child("SeasonalIndices")); // mode 1: no table even with entries
  EXPECT_FALSE(written.attribute("EventName"));

  std::map<std::string, CompModelDef> read;
  ReadComponentModelDefs(system, read);
  EXPECT_EQ(read.at("Seasonal"), def);
  EXPECT_TRUE(read.at("NoTable").seasonalIndices.empty());
  // The tables were in memory but not in the file, so they're removed from the expected record
  // before the comparison.
  tableless.seasonalIndices.clear();
  tableless.eventIndices.clear();
  EXPECT_EQ(read.at("NoTable"), tableless);
  pugi::xml_document none;
  WriteComponentModelDefs(none.append_child("System"), {});
  EXPECT_FALSE(none.first_child().first_child());
}

TEST(ModelDefinitions, RegressionTermsAsText) {
  DynRegrModelDef def;
  def.name = "Price";
  def.Optimize = 0;
  def.AutoExtend = true;
  DynRegrTermSpec price;
  price.szName = "PRICE";
  price.nLag = 2;
  price.dPower = 0.5;
  DynRegrTermSpec plain;
  plain.szName = "ADS";
  plain.bActive = 0;
  def.terms = {price, plain};
  pugi::xml_document xml;
  pugi::xml_node system = xml.append_child("System");
  WriteDynRegrModelDefs(system, {{def.name, def}});
  const pugi::xml_node script = system.child("DynRegrModelDefs").first_child().child("Script");
  // The lag 2 is written as [-2] and the power 0.5 as SQR; the doubled backslash in the literal is
  // a single one in the attribute. The plain term sets neither lag nor power, so just its name is
  // written.
  EXPECT_STREQ(script.first_child().attribute("Value").value(), "PRICE[-2]\\POW=SQR");
  EXPECT_STREQ(script.last_child().attribute("Value").value(), "ADS");
  // The active switch isn't part of the term's text; it has its own attribute on the line.
  EXPECT_STREQ(script.last_child().attribute("active").value(), "0");

  ProjectSettingsRecord settings;
  // The reader needs the separators the file was saved with to make sense of the numbers in the
  // terms, so they must be set before the call.
  settings.LastDecimalSep = u'.';
  settings.LastListSep = u',';
  ReadDynRegrModelDefs(system, settings);
  const DynRegrModelDef& back = settings.dynRegrModels.at("Price");
  EXPECT_EQ(back.name, def.name);
  EXPECT_EQ(back.description, def.description);
  EXPECT_EQ(back.Optimize, 0);
  EXPECT_TRUE(back.AutoExtend);
  ASSERT_EQ(back.terms.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back.terms[i].szName, def.terms[i].szName);
    EXPECT_EQ(back.terms[i].nLag, def.terms[i].nLag);
    EXPECT_EQ(back.terms[i].dPower, def.terms[i].dPower);
    EXPECT_EQ(back.terms[i].bActive, def.terms[i].bActive);
  }

  pugi::xml_document defaults;
  // What model D leaves out gets this section's defaults: Optimize 1, AutoExtend off, and a term
  // without the active attribute counts as active.
  ReadDynRegrModelDefs(
      ParsedElement(defaults, R"(<System><DynRegrModelDefs><DynRegrModelDef Name="D"><Script>)"
                              R"(<ScriptLine active="1"/><ScriptLine Value="TEMP\POW=1.5000"/></Script>)"
                              R"(</DynRegrModelDef></DynRegrModelDefs></System>)"),
      settings);
  const DynRegrModelDef& read = settings.dynRegrModels.at("D");
  EXPECT_EQ(read.Optimize, 1);
  EXPECT_FALSE(read.AutoExtend);
  ASSERT_EQ(read.terms.size(), 1u); // a line without Value is skipped
  EXPECT_EQ(read.terms[0].dPower, 1.5);
  EXPECT_EQ(read.terms[0].bActive, 1);
}

TEST(ModelDefinitions, TermsSavedUnderACommaDecimalReadUnderAPoint) {
  ProjectSettingsRecord settings;
  // The separators of the saved file make the difference: with them 1,2500 reads as 1.25, whereas
  // a reader expecting a point would stop at the comma and get 1.
  settings.LastDecimalSep = u',';
  settings.LastListSep = u';';
  pugi::xml_document xml;
  ReadDynRegrModelDefs(ParsedElement(xml, R"(<System><DynRegrModelDefs><DynRegrModelDef Name="C"><Script>)"
                                          R"(<ScriptLine Value="TEMP[-1]\POW=1,2500"/></Script>)"
                                          R"(</DynRegrModelDef></DynRegrModelDefs></System>)"),
                       settings);
  const DynRegrTermSpec& term = settings.dynRegrModels.at("C").terms.at(0);
  EXPECT_EQ(term.szName, "TEMP");
  EXPECT_EQ(term.nLag, 1);
  EXPECT_EQ(term.dPower, 1.25);
}

TEST(ModelDefinitions, MachineLearningModels) {
  MLModelDef def;
  def.name = "Boost";
  def.eventNames = {"Promo"};
  def.explanatoryNames = {"Price", "Temp"};
  def.Iterations = 300;
  def.MaxDepth = 6;
  def.Optimize = 0;
  pugi::xml_document xml;
  pugi::xml_node system = xml.append_child("System");
  WriteMachLearnModelDefs(system, {{def.name, def}});
  _inivalex application;
  // The application's 50 and 4 differ from the model's 300 and 6, so the comparison below shows
  // that stored attributes win over them.
  application.MachLearnIter = 50;
  application.MachLearnMaxDepth = 4;
  std::map<std::string, MLModelDef> read;
  read["Boost"].cachedNames = {"stale"};
  ReadMachLearnModelDefs(system, application, read);
  EXPECT_EQ(read.at("Boost"), def);

  pugi::xml_document bare;
  ReadMachLearnModelDefs(
      ParsedElement(bare, R"(<System><MLModelDefs><MLModelDef Name="New"/></MLModelDefs></System>)"),
      application, read);
  EXPECT_EQ(read.at("New").Iterations, 50); // the application's setting at loading time
  EXPECT_EQ(read.at("New").MaxDepth, 4);
  EXPECT_EQ(read.at("New").Optimize, 1);
  // A missing AutoExtend means 1 here, while for a regression model it means off.
  EXPECT_EQ(read.at("New").AutoExtend, 1);
}

} // namespace
} // namespace vantrel::testing
