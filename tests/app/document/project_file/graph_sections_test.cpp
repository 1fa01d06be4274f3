// Graph settings elements (Graph0 .. Graph4) and their component maps: defaults of a bare
// element, the inverted zoom switch, real values under any locale, the series that stay
// available, and which components a read keeps.
#include <gtest/gtest.h>

#include "app/core/settings/app_settings.h"
#include "app/document/project_file/graph_components_section.h"
#include "app/document/project_file/graph_settings_section.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/parsed_xml.h"
#include "tests/app/document/project_file/project_file_fixture.h"

namespace vantrel::testing {
namespace {

using project_file::LoadGraphComponentsFromProjectFile;
using project_file::ReadGraphComps;
using project_file::ReadGraphSettings;
using project_file::ReadProjectGraphs;
using project_file::WriteGraphComps;
using project_file::WriteGraphSettings;
using project_file::WriteProjectGraphs;

// Callers pass the same type and order that they use for the map key, so the key {type, Order} and
// the element it holds agree.
CSeriesStyle Style(int type, int order, std::string name) {
  CSeriesStyle style;
  style.type = type;
  style.Order = order;
  style.Name = std::move(name);
  return style;
}

// Shows which settings a read resets when the element carries no attributes and which it leaves
// alone. The result depends on what the options held before, so some fields are seeded first.
TEST(GraphSettingsTest, BareElementGivesTheElementDefaults) {
  pugi::xml_document xml;
  GraphOptions options;
  // These three seeds differ from the values expected below. 500 and 1 must turn into 0, which
  // proves the read assigns a default, while 77 must survive, which proves the global scale is not
  // touched without its attribute.
  options.GraphGlobalScale = 77;
  options.GraphYAxisMax = 500;
  options.TrueScale = 1;
  GraphComponentMap components;
  ReadGraphSettings(ParsedElement(xml, "<Graph0/>"), options, components);
  EXPECT_EQ(options.GraphType, 0);
  EXPECT_EQ(options.GraphNoZoom, 1);
  // Four switches at 1 each add up to 4, so a single one read as 0 gives 3 and fails. The sum of
  // the four display switches below works the same way.
  EXPECT_EQ(options.InclHistory + options.InclFitted + options.InclFCHist + options.InclForecasts, 4);
  EXPECT_EQ(options.ShowGrid, 1);
  EXPECT_EQ(options.ShowLegend + options.ShowEvents + options.ShowOutliers + options.ShowYOYMonochrome, 4);
  EXPECT_EQ(options.GraphDefaultTitle, 1);
  EXPECT_EQ(options.PeriodsToDisplay, 24);
  EXPECT_EQ(options.YearsToDisplay, 3);
  EXPECT_EQ(options.TrueScale, 0);
  EXPECT_EQ(options.GraphYAxisMin, 0.0);
  EXPECT_EQ(options.GraphYAxisMax, 0.0);
  EXPECT_TRUE(options.GraphTitle.empty() && options.MIGraphTitle.empty() && options.GraphXAxisLabel.empty());
  EXPECT_EQ(options.GraphGlobalScale, 77); // no default of its own
  EXPECT_TRUE(components.empty());
}

// The file stores "zoom allowed" while the options store "no zoom", so reader and writer must both
// flip the value. If only one of them did, a saved graph would come back with the opposite
// setting.
TEST(GraphSettingsTest, ZoomSwitchIsInverted) {
  struct Case {
    std::string attribute;
    int noZoom;
  };
  // Without the attribute zoom is off, the same as for "0". The last case covers two rules at
  // once: the attribute name matches without regard to case, and a number other than 1, here 5,
  // also counts as on and gives 0.
  for (const Case& c :
       {Case{R"(GraphZoom="1")", 0}, Case{R"(GraphZoom="0")", 1}, Case{"", 1}, Case{R"(graphzoom="5")", 0}}) {
    pugi::xml_document xml;
    GraphOptions options;
    GraphComponentMap components;
    ReadGraphSettings(ParsedElement(xml, "<Graph1 " + c.attribute + "/>"), options, components);
    EXPECT_EQ(options.GraphNoZoom, c.noZoom) << c.attribute;
  }
  pugi::xml_document xml;
  GraphOptions zoomed;
  zoomed.GraphNoZoom = 0;
  // The other direction: GraphNoZoom 0 must come out as GraphZoom "1". The element is appended to
  // the document in the call itself, so first_child() below is the one just written.
  WriteGraphSettings(xml.append_child("Graph0"), zoomed, {});
  EXPECT_STREQ(xml.first_child().attribute("GraphZoom").value(), "1");
}

// Writes one element and reads it into fresh options and a fresh map, so a value found at the end
// can only have come through the XML. The component map travels inside the same element as the
// settings.
TEST(GraphSettingsTest, RoundTripKeepsValuesWholeNumbersAsIntegers) {
  GraphOptions options = GraphOptionsDefaults();
  options.GraphYAxisMin = 2.5;
  options.GraphYAxisMax = 100;
  options.GraphTitle = "Sales <all>";
  options.GraphType = 3;
  options.UseGraphGlobalScale = 1;
  options.GraphGlobalScale = 9;
  // The key repeats the style's type and Order. Code 4 has a standard name, and the style uses
  // exactly that name, so the name compares equal after reading.
  GraphComponentMap components{{{4, 0}, Style(4, 0, "Final Forecast")}};
  pugi::xml_document xml;
  pugi::xml_node element = xml.append_child("Graph2");
  WriteGraphSettings(element, options, components);
  // A real value without a fraction is written like an integer, 100 as "100", and one with a
  // fraction gets ten decimals, 2.5 as "2.5000000000". The decimal point must be a period whatever
  // the locale.
  EXPECT_STREQ(element.attribute("GraphYAxisMax").value(), "100");
  EXPECT_STREQ(element.attribute("GraphYAxisMin").value(), "2.5000000000");
  // Pins both ends of the attribute order. A new attribute placed before GraphType or after
  // GraphGlobalScale makes this test fail.
  EXPECT_STREQ(element.first_attribute().name(), "GraphType");
  EXPECT_STREQ(element.last_attribute().name(), "GraphGlobalScale");
  GraphOptions back;
  GraphComponentMap backComponents;
  ReadGraphSettings(element, back, backComponents);
  EXPECT_EQ(back.GraphYAxisMin, 2.5);
  EXPECT_EQ(back.GraphYAxisMax, 100.0);
  EXPECT_EQ(back.GraphTitle, "Sales <all>");
  EXPECT_EQ(back.GraphType, 3);
  EXPECT_EQ(back.GraphGlobalScale, 9);
  ASSERT_EQ(backComponents.size(), 1u);
  EXPECT_EQ(backComponents.begin()->second.Name, "Final Forecast");
}

TEST(GraphComponentsTest, EmptyMapWritesNothing) {
  pugi::xml_document xml;
  pugi::xml_node element = xml.append_child("Graph0");
  WriteGraphComps(element, {});
  // An absent child is a null node, which tests as false. An empty map therefore leaves out even
  // the enclosing GraphComps element.
  EXPECT_FALSE(element.first_child());
}

// One section holds all the cases, because the rules depend on how components meet in the map: the
// key is {type, Order}, and codes with a standard name follow other rules than codes without one.
TEST(GraphComponentsTest, DefaultsAvailabilityAndDuplicateNames) {
  pugi::xml_document xml;
  // The second code 4 component says "Mine", but the standard name replaces it, so it counts as a
  // duplicate of the first. The two components with key {30, 2} share a key instead, and there the
  // later one, "Cost", wins over "Price".
  const pugi::xml_node element = ParsedElement(xml, R"(<Graph0><GraphComps>)"
                                                    R"(<GraphComp type="4" Order="0" Avail="0"/>)"
                                                    R"(<GraphComp type="4" Order="1" Name="Mine"/>)"
                                                    R"(<GraphComp type="1" Order="0" Avail="0"/>)"
                                                    R"(<GraphComp type="47" Order="0" Name="FH" Avail="0"/>)"
                                                    R"(<GraphComp type="0" Order="0" Avail="0"/>)"
                                                    R"(<GraphComp type="30" Order="0"/>)"
                                                    R"(<GraphComp type="30" Order="2" Name="Price"/>)"
                                                    R"(<GraphComp type="30" Order="2" Name="Cost"/>)"
                                                    R"(<GraphComp type="31" Order="0" Name="Old" Avail=""/>)"
                                                    R"(</GraphComps></Graph0>)");
  GraphOptions options;
  GraphComponentMap components;
  ReadGraphSettings(element, options, components);
  // Code 4 has a standard name: its second component has the same name and is skipped.
  EXPECT_FALSE(components.contains({4, 1}));
  EXPECT_EQ(components.at({4, 0}).Name, "Final Forecast");
  // Forecast, fitted values and forecast history stay available; history does not.
  EXPECT_TRUE(components.at({4, 0}).Avail);
  EXPECT_TRUE(components.at({1, 0}).Avail);
  EXPECT_TRUE(components.at({47, 0}).Avail);
  // The standard text is used as description although the file names the component "FH".
  EXPECT_EQ(components.at({47, 0}).Description, "Forecast History");
  EXPECT_FALSE(components.at({0, 0}).Avail);
  // A code without a standard name keeps its name, which is also the description.
  EXPECT_EQ(components.at({30, 2}).Name, "Cost");
  EXPECT_EQ(components.at({30, 2}).Description, "Cost");
  // This component states only its key, so the values checked here are the defaults for missing
  // attributes. Availability is off by default, while legend and automatic scale are on.
  const CSeriesStyle& plain = components.at({30, 0});
  EXPECT_FALSE(plain.Avail);
  EXPECT_EQ(plain.CustomColor, 12632256u);
  EXPECT_EQ(plain.GraphPenWidth, 5);
  EXPECT_EQ(plain.Style, 2);
  EXPECT_TRUE(plain.ShowLegend && plain.AutoScale);
  // An empty Avail is present but reads as false, the same as a missing one.
  EXPECT_FALSE(components.at({31, 0}).Avail);
}

TEST(GraphComponentsTest, ReadAddsToTheMapAndRoundTripsStyles) {
  CSeriesStyle style = Style(30, 1, "Price");
  style.Description = "Price"; // a code without standard texts reads its name as description
  // The values from here on differ from the reader's defaults where the test above shows them,
  // such as pen width 2 against 5 and legend off against on. An attribute that was not written or
  // not read would fall back to its default and break the comparison of whole styles.
  style.Avail = style.Display = style.Use3D = style.ShowPts = style.Label = style.Shared = true;
  style.ShowLegend = style.AutoScale = false;
  style.GraphPenWidth = 2;
  style.Style = 7;
  style.ColorType = 1;
  style.CustomColor = 0xABCDEF;
  style.Precision = 3;
  style.Format = 1;
  style.CurrencySymbol = "$";
  style.CurrencyDesc = "dollar";
  // 0.25 and -3 have exact binary forms, so the styles can be compared with plain equality after
  // the trip through text.
  style.ScaleA = 0.25;
  style.ScaleB = -3;
  pugi::xml_document xml;
  pugi::xml_node element = xml.append_child("Graph0");
  WriteGraphComps(element, {{{30, 1}, style}});
  // The map starts with a component that the element does not contain. The read must add to it
  // rather than clear it, which gives two entries.
  GraphComponentMap components{{{99, 0}, Style(99, 0, "Kept")}};
  ReadGraphComps(element, components);
  ASSERT_EQ(components.size(), 2u);
  EXPECT_EQ(components.at({30, 1}), style);
}

class GraphFileTest : public ProjectFileTest {};

TEST_F(GraphFileTest, ComponentMapsOfAnotherProjectAndTheProjectGraphs) {
  auto doc = MakeDocument();
  doc->Views().GraphComponents()[0][{4, 0}] = Style(4, 0, "Final Forecast");
  doc->Views().GraphComponents()[3][{30, 0}] = Style(30, 0, "Price");
  doc->Options().GraphPanes[4].GraphTitle = "Third";
  pugi::xml_document xml;
  pugi::xml_node project = xml.append_child("Project");
  WriteProjectGraphs(project, *doc);
  EXPECT_EQ(platform::xml::CountChildren(project, "Graph4"), 1);
  const auto path = projects_ / "Graphs.VTProj";
  // The elements are taken out of the tree before it is saved, so the file keeps Graph0 and
  // Graph3, and the loaded maps have exactly the keys 0 and 3.
  project.remove_child("Graph1");
  project.remove_child("Graph2");
  project.remove_child("Graph4");
  ASSERT_TRUE(platform::xml::SaveFile(xml, path, platform::xml::FileEncoding::Utf16Le));
  // Entry 7 belongs to no graph in the file. A size of 2 after loading shows that the load
  // replaces the caller's maps instead of merging into them.
  std::map<int, GraphComponentMap> maps{{7, {}}};
  ASSERT_TRUE(LoadGraphComponentsFromProjectFile(path.string(), CAppSettings(), maps));
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_TRUE(maps.at(0).contains({4, 0}));
  EXPECT_TRUE(maps.at(3).contains({30, 0}));
  // A failed load returns false and also empties the maps filled by the load before, so a caller
  // cannot go on using the previous project's components.
  EXPECT_FALSE(
      LoadGraphComponentsFromProjectFile((projects_ / "none.VTProj").string(), CAppSettings(), maps));
  EXPECT_TRUE(maps.empty());

  // Reading the project's graphs leaves a graph without element as it was.
  auto other = MakeDocument();
  other->Options().GraphPanes[2].GraphTitle = "untouched";
  // Reads from the tree in memory, which lacks the removed elements just as the saved file does.
  ReadProjectGraphs(project, *other);
  EXPECT_EQ(other->Options().GraphPanes[4].GraphTitle, "Third");
  EXPECT_EQ(other->Options().GraphPanes[2].GraphTitle, "untouched");
  EXPECT_TRUE(other->Views().GraphComponents()[3].contains({30, 0}));
}

} // namespace
} // namespace vantrel::testing
