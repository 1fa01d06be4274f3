// The ProjectViews section: a registry written and read back, and the reader's rules for
// records and columns the file leaves out or states oddly.
#include "app/document/project_file/project_views_section.h"

#include <gtest/gtest.h>

#include "app/document/document/view_registry.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/project_file_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kNumericOutput = 8;
constexpr int kOutlierReport = 5;

class ProjectViewsTest : public ProjectFileTest {
 protected:
  ProjectViewsTest() : doc_(MakeDocument()) {}

  // The section of `views` as a parsed document (the Project element holds ProjectViews).
  pugi::xml_node Write(const ViewRegistry& views) {
    xml_.reset();
    project_file::WriteProjectViews(*doc_, xml_.append_child("Project"), views);
    return xml_.child("Project");
  }

  // The text of a hand-written ProjectViews section under a Project element.
  pugi::xml_node Parse(const std::string& projectViews) {
    EXPECT_TRUE(platform::xml::ParseText(
        xml_, "<Project><ProjectViews>" + projectViews + "</ProjectViews></Project>"));
    return xml_.child("Project");
  }

  std::unique_ptr<CScriptDoc> doc_;
  pugi::xml_document xml_;
};

ViewColumnSettings ChangedColumn() {
  ViewColumnSettings column;
  column.sorted = true;
  column.ascending = true;
  column.sortTime = 5'000'000'000; // beyond 32 bits
  column.showAll = false;
  column.selectedValues = {"North", "South"};
  column.thousandsSeparator = true;
  column.precision = 3;
  column.nulls = false;
  column.paretoFilter = true;
  column.paretoUseTop = false;
  column.paretoType = 2;
  column.paretoQuantity = 12.5;
  column.heatMapType = 4;
  column.coldest = -7;
  column.fulcrum = 3;
  column.hottest = 90;
  column.customTarget1 = "10";
  column.customComparison1 = 2;
  column.customOr = true;
  return column;
}

TEST_F(ProjectViewsTest, RegistryRoundTripsAndOnlyTheForecastReportComesUpOpen) {
  ViewRegistry views = doc_->ProjectSettings().views;
  CViewSlot& output = views.at(kNumericOutput);
  output.open = true;
  output.title = "Weekly output";
  output.applyFilter = 1;
  output.decimals = 4;
  output.contentVariant = 9;
  output.discontinuedItems = 0;
  output.hideRedundancies = true;
  output.inclPareto = 1;
  output.inclCommentsYN = 1;
  output.columns[3] = ChangedColumn();
  output.attrFilterTypes = {"Region", ""};
  output.rowNames = {"Orders", "Promotions"};
  output.columnWidths = {{"Item", 120}, {"Total", 80}};
  views.at(kViewKindForecastReport).open = false;
  views.at(kOutlierReport).open = true;

  const pugi::xml_node project = Write(views);
  ViewRegistry target = doc_->ProjectSettings().views;
  std::vector<int> openKinds;
  project_file::ReadProjectViews(*doc_, project, target, openKinds);

  EXPECT_EQ(openKinds, (std::vector<int>{kOutlierReport, kNumericOutput}));
  CViewSlot expected = output;
  expected.open = false; // the caller opens it from the list
  // The numeric output keeps its status columns in the report options: written as shown
  // (position 0 or more), read back into the record.
  expected.inclStatus = expected.itemStatusUser = expected.itemStatusDate = 1;
  expected.itemStatusViewer = expected.itemStatusViewDate = expected.inclComments = 1;
  const CViewSlot& read = target.at(kNumericOutput);
  EXPECT_EQ(read.title, expected.title);
  EXPECT_EQ(read.applyFilter, 1);
  EXPECT_EQ(read.decimals, 4);
  EXPECT_EQ(read.contentVariant, 9);
  EXPECT_EQ(read.discontinuedItems, 0);
  EXPECT_TRUE(read.hideRedundancies);
  EXPECT_EQ(read.inclPareto, 1);
  EXPECT_EQ(read.inclCommentsYN, 1);
  EXPECT_EQ(read.inclStatus, 1);
  EXPECT_EQ(read.columns, expected.columns);
  EXPECT_EQ(read.attrFilterTypes, expected.attrFilterTypes);
  EXPECT_EQ(read.rowNames, expected.rowNames);
  EXPECT_EQ(read.columnWidths, expected.columnWidths);
  EXPECT_FALSE(read.open);
  EXPECT_TRUE(target.at(kViewKindForecastReport).open); // saved closed, open after reading
  EXPECT_FALSE(target.at(kOutlierReport).open);
}

// A graph window's chosen items come back with the project; a report's item set is the
// report's own business and stays out of the section, and a graph without items writes none.
TEST_F(ProjectViewsTest, AGraphWindowsChosenItemsComeBackAndOtherViewsKeepNone) {
  constexpr int kGraphWindow2 = 13;
  ViewRegistry views = doc_->ProjectSettings().views;
  views[kGraphWindow2].itemSet = {2, 10};
  views.at(kNumericOutput).itemSet = {4};
  const pugi::xml_node project = Write(views);
  EXPECT_EQ(project.select_nodes("//GraphItems").size(), 1u);

  ViewRegistry target = doc_->ProjectSettings().views;
  target[kGraphWindow2].itemSet = {7};
  target.at(kNumericOutput).itemSet.clear();
  std::vector<int> openKinds;
  project_file::ReadProjectViews(*doc_, project, target, openKinds);
  EXPECT_EQ(target.at(kGraphWindow2).itemSet, (std::set<int>{2, 10}));
  EXPECT_TRUE(target.at(kNumericOutput).itemSet.empty());

  // Saved without items: the window reads back showing the active item alone.
  views[kGraphWindow2].itemSet.clear();
  project_file::ReadProjectViews(*doc_, Write(views), target, openKinds);
  EXPECT_TRUE(target.at(kGraphWindow2).itemSet.empty());
}

TEST_F(ProjectViewsTest, WriterLeavesDefaultColumnsOutAndWritesCustomFilterOnlyWhenSet) {
  ViewRegistry views = doc_->ProjectSettings().views;
  ViewColumnSettings separatorOnly;
  separatorOnly.thousandsSeparator = true; // not part of the defaults test
  separatorOnly.precision = 2;
  ViewColumnSettings testWithoutTarget;
  testWithoutTarget.hidden = true;
  testWithoutTarget.customComparison1 = 14;
  ViewColumnSettings noFilter;
  noFilter.sorted = true;
  noFilter.customTarget2 = "x"; // a target without a comparison is no filter
  views.at(kNumericOutput).columns = {{0, separatorOnly}, {1, testWithoutTarget}, {2, noFilter}};
  views.at(kOutlierReport).columns = {{0, separatorOnly}};

  const pugi::xml_node project = Write(views);
  pugi::xml_node output;
  pugi::xml_node outlier;
  for (pugi::xml_node view : project.child("ProjectViews").children("ProjectView")) {
    if (view.attribute("ViewType").as_int() == kNumericOutput) output = view;
    if (view.attribute("ViewType").as_int() == kOutlierReport) outlier = view;
  }
  EXPECT_FALSE(outlier.child("Cols")); // no column differs from the defaults
  std::vector<int> written;
  for (pugi::xml_node col : output.child("Cols").children("Col"))
    written.push_back(col.attribute("Col").as_int());
  EXPECT_EQ(written, (std::vector<int>{1, 2}));
  const pugi::xml_node first = output.child("Cols").first_child();
  EXPECT_TRUE(first.attribute("CustComp1"));
  EXPECT_STREQ(first.attribute("CustTarg1").value(), "");
  EXPECT_FALSE(first.next_sibling().attribute("CustComp1"));
  EXPECT_STREQ(first.next_sibling().attribute("ParetoQuantity").value(), "0");
  EXPECT_TRUE(output.child("ExtTypes")); // always there, empty here
  EXPECT_FALSE(output.child("ExtTypes").first_child());

  // After reading back, the separator-only column keeps what it had in memory.
  ViewRegistry target = views;
  std::vector<int> openKinds;
  project_file::ReadProjectViews(*doc_, project, target, openKinds);
  EXPECT_TRUE(target.at(kOutlierReport).columns.at(0).thousandsSeparator);
  EXPECT_EQ(target.at(kOutlierReport).columns.at(0).precision, 0); // reset value
}

TEST_F(ProjectViewsTest, ReaderRules) {
  ViewRegistry target = doc_->ProjectSettings().views;
  target.at(kOutlierReport).title = "untouched";
  target.at(kOutlierReport).columnWidths = {{"Keep", 50}};
  target.at(kNumericOutput).columns[7].sorted = true;
  ViewColumnSettings kept;
  kept.heatMapType = 3;
  target.at(kViewKindForecastReport).columns[0] = kept;
  const pugi::xml_node project = Parse(
      R"(<ProjectView Decimals="1"/>)"               // no ViewType
      R"(<ProjectView ViewType="" Decimals="1"/>)"   // empty ViewType
      R"(<ProjectView ViewType="12" Decimals="1"/>)" // a kind the registry does not hold
      R"(<ProjectView ViewType="0" ViewOpen="0" HideRedundancies="1"><Cols><Col Col="0" HeatMapType="5"/></Cols></ProjectView>)"
      R"(<ProjectView ViewType="1" ViewOpen="1" HideRedundancies="1"><Cols><Col Col="0" Hidden="1"/></Cols></ProjectView>)"
      R"(<ProjectView ViewType="8" ViewOpen="1"><Cols>)"
      R"(<Col Col="1" HeatMapType="9"/><Col Col="2" HeatMapType="-3"/><Col Col="-1" Hidden="1"/>)"
      R"(<Col Col="3" ShowAll="0" CustComp2=""><Values><v>A</v><v></v></Values></Col></Cols>)"
      R"(<ColWidths Cols="9"><ColWidth Label="a" Width="0"/><ColWidth Label="b" Width="1000"/>)"
      R"(<ColWidth Width="50"/><ColWidth Label="c" Width="999"/><ColWidth Label="c" Width="1"/></ColWidths>)"
      R"(<AttrFilterTypes><AttrFilterType>Region</AttrFilterType><AttrFilterType/></AttrFilterTypes></ProjectView>)");
  std::vector<int> openKinds;
  project_file::ReadProjectViews(*doc_, project, target, openKinds);

  EXPECT_EQ(openKinds, (std::vector<int>{1, kNumericOutput}));
  EXPECT_FALSE(target.contains(12));
  EXPECT_EQ(target.at(kOutlierReport).title, "untouched"); // not in the file: kept
  EXPECT_EQ(target.at(kOutlierReport).columnWidths.size(), 1u);
  // Columns and HideRedundancies apply to report kinds only; the named record's columns
  // were reset all the same.
  EXPECT_FALSE(target.at(kViewKindForecastReport).hideRedundancies);
  EXPECT_EQ(target.at(kViewKindForecastReport).columns.at(0).heatMapType, 0);
  EXPECT_FALSE(target.at(kViewKindGraph1).hideRedundancies);
  EXPECT_FALSE(target.at(kViewKindGraph1).columns.contains(0));
  const CViewSlot& output = target.at(kNumericOutput);
  EXPECT_FALSE(output.columns.at(7).sorted); // reset: the file names the record
  EXPECT_EQ(output.columns.at(1).heatMapType, 6);
  EXPECT_EQ(output.columns.at(2).heatMapType, 0);
  EXPECT_FALSE(output.columns.contains(-1));
  EXPECT_EQ(output.columns.at(3).selectedValues, (std::set<std::string>{"A", ""}));
  EXPECT_EQ(output.columns.at(3).customComparison2, 0);
  EXPECT_EQ(output.columnWidths, (std::map<std::string, int>{{"c", 1}}));
  EXPECT_EQ(output.attrFilterTypes, (std::set<std::string>{"Region", ""}));
  EXPECT_EQ(output.decimals, 2); // missing: the project's Decimals option
  EXPECT_EQ(output.contentVariant, 2);
}

TEST_F(ProjectViewsTest, MissingSectionLeavesTheRegistryAlone) {
  ViewRegistry target = doc_->ProjectSettings().views;
  target.at(kNumericOutput).title = "mine";
  pugi::xml_document empty;
  std::vector<int> openKinds;
  project_file::ReadProjectViews(*doc_, empty.append_child("Project"), target, openKinds);
  EXPECT_EQ(target.at(kNumericOutput).title, "mine");
  EXPECT_TRUE(openKinds.empty());
}

} // namespace
} // namespace vantrel::testing
