// Saved layouts (Bookmarks): what each layout keeps per view kind, the active layout,
// older files (one Exceptions element, graph settings on the Bookmark element) and what a
// read drops because the project no longer has it.
#include "app/document/project_file/bookmarks_section.h"

#include <gtest/gtest.h>

#include "platform/strings/string_ids.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/project_file_fixture.h"

namespace vantrel::testing {
namespace {

using project_file::ReadBookmarks;
using project_file::WriteBookmarks;

// Order stays 0 to agree with the component keys in these tests, which pair the same type with 0,
// such as {30, 0} for Price.
CSeriesStyle Style(int type, std::string name) {
  CSeriesStyle style;
  style.type = type;
  style.Order = 0;
  style.Name = std::move(name);
  return style;
}

ExtType BookmarkedRowType(int kind, std::string name) {
  ExtType row = MakeRowType(kind);
  row.SetName(std::move(name));
  return row;
}

// Holds a document in a known state and the XML that layouts are written to or parsed from.
// Reading resolves a layout's graph components and rows against this document, so what the
// constructor puts in decides what survives a read.
class BookmarksTest : public ProjectFileTest {
 protected:
  BookmarksTest() : doc_(MakeDocument()) {
    // Only graphs 0 and 2 get components, and only graph 2 has Price. A layout that names {30, 0}
    // therefore keeps it in graph 2 and loses it in graph 0.
    doc_->Views().GraphComponents()[2] = {{{4, 0}, Style(4, "Final Forecast")},
                                          {{30, 0}, Style(30, "Price")}};
    doc_->Views().GraphComponents()[0] = {{{4, 0}, Style(4, "Final Forecast")}};
    ExtType promo = BookmarkedRowType(kRowExternal, "Promo");
    // The files parsed below give only a name and type for Promo, so a precision of 3 after a read
    // shows that the definition came from the project.
    promo.Precision = 3;
    doc_->ProjectSettings().Rows(kRowExternal).rows.push_back(promo);
    doc_->ProjectSettings().customYRows.rows.push_back(promo);
    // Differs from the 1 used in the layouts, which tells a stored value from the project's own.
    doc_->Options().Decimals = 4;
    doc_->Options().AdvDiagsPrecision = 6;
  }

  // The written Project element stays in xml_, so a test can inspect the raw XML after the call.
  // Those checks take the first Project child, so they expect one round trip per test.
  BookmarkMap RoundTrip(const BookmarkMap& layouts, std::string* active = nullptr) {
    pugi::xml_node project = xml_.append_child("Project");
    WriteBookmarks(*doc_, project, layouts);
    return Read(project, active);
  }
  BookmarkMap Read(pugi::xml_node project, std::string* active = nullptr) {
    // The map and the name start with stale content, so a reader that merged into its outputs
    // instead of replacing them would fail the size and emptiness checks.
    BookmarkMap back{{"stale", CBookmark{}}};
    std::string name = "stale";
    ReadBookmarks(*doc_, project, back, name, doc_->ProjectSettings());
    if (active) *active = name;
    return back;
  }
  pugi::xml_node Parse(const std::string& text) {
    // ASSERT_TRUE cannot be used in a function that returns a value, so a parse failure is
    // recorded and the test carries on. The returned node is a handle into xml_ and must not
    // outlive it.
    EXPECT_TRUE(platform::xml::ParseText(xml_, text));
    return xml_.first_child();
  }

  std::unique_ptr<CScriptDoc> doc_;
  pugi::xml_document xml_;
};

TEST_F(BookmarksTest, LayoutKeepsTheSettingsOfItsViewKinds) {
  CBookmark layout;
  layout.name = "Review";
  layout.description = "monthly";
  // With state 1 the hierarchy 2-1 comes back. The last test stores state 0 with hierarchy 1-2 and
  // reads an empty one.
  layout.ProjState = 1;
  layout.Hierarchy = "2-1";
  layout.Units = "Cases";
  layout.Decimals = 1;
  layout.MainFrmWidth = 1200;
  // The active item comes back along with this flag; the older file below has UseSelItem 0 and its
  // ActiveItem is ignored.
  layout.UseSelItem = 1;
  layout.activeItem = {"East", "Widgets"};
  // These view kinds decide which settings are stored. None of them brings in graph 1 or the query
  // report name, so both are filled in below to show that they get lost.
  layout.settingsViews = {0, 3, 11, 14, 17, 21};
  // View 23 is open but not among the settings views, so the two sets must be stored separately to
  // come back equal.
  layout.openViews = {3, 23};
  layout.exceptions[4].MinMaxGlobalMax = 99.5;
  layout.graphs[2].options.GraphTitle = "Third window";
  // Price must also be in the project's graph 2, as it is from the constructor, or the read would
  // drop it.
  layout.graphs[2].components = {{{30, 0}, Style(30, "Price")}};
  layout.graphs[2].items = {3, 12};
  layout.graphs[1].options.GraphTitle = "not kept";
  layout.options.ReportSettings = doc_->Options().ReportSettings;
  layout.options.AdvDiagsPrecision = 2;
  layout.options.DispOverrideHistory = 1;
  layout.options.QueryReportName = "not kept";
  ExtType promo = BookmarkedRowType(kRowExternal, "Promo");
  promo.Bold = true;
  promo.ArrIndex = 11; // a definition field: not in the display-only form
  layout.overrideRows.rows.push_back(promo);
  layout.FVASettings.FVAShowDev = 1;
  layout.ProductMappingSettings.InclVol = 1;

  const BookmarkMap back = RoundTrip({{layout.name, layout}});
  ASSERT_EQ(back.size(), 1u);
  const CBookmark& read = back.at("Review");
  EXPECT_EQ(read.description, "monthly");
  EXPECT_EQ(read.Hierarchy, "2-1");
  EXPECT_EQ(read.Units, "Cases");
  EXPECT_EQ(read.Decimals, 1);
  EXPECT_EQ(read.MainFrmWidth, 1200);
  // The height was never set on the layout, and -1 is how an unset frame size reads back.
  EXPECT_EQ(read.MainFrmHeight, -1);
  EXPECT_EQ(read.activeItem, layout.activeItem);
  EXPECT_EQ(read.settingsViews, layout.settingsViews);
  EXPECT_EQ(read.openViews, layout.openViews);
  EXPECT_EQ(read.exceptions.at(4).MinMaxGlobalMax, 99.5);
  EXPECT_EQ(read.graphs[2].options.GraphTitle, "Third window");
  EXPECT_EQ(read.graphs[2].items, layout.graphs[2].items);
  EXPECT_TRUE(read.graphs[2].components.contains({30, 0}));
  EXPECT_TRUE(read.graphs[1].options.GraphTitle.empty());
  EXPECT_EQ(read.options.AdvDiagsPrecision, 2);
  EXPECT_EQ(read.options.DispOverrideHistory, 1);
  EXPECT_TRUE(read.options.QueryReportName.empty());
  ASSERT_EQ(read.overrideRows.rows.size(), 1u);
  EXPECT_TRUE(read.overrideRows.rows[0].Bold);
  // Bold returns as a display setting, while the 11 given to the layout's copy does not.
  EXPECT_EQ(read.overrideRows.rows[0].ArrIndex, 4);
  EXPECT_EQ(read.FVASettings.FVAShowDev, 1);
  // Product mapping follows the open views, not the settings views.
  EXPECT_EQ(read.ProductMappingSettings.InclVol, 1);

  // The raw elements are checked as well, because a value missing after the read could also mean
  // that the reader skipped something the writer had stored.
  const pugi::xml_node element = xml_.child("Project").child("Bookmarks").child("Bookmark");
  EXPECT_TRUE(element.child("Exceptions_4"));
  EXPECT_TRUE(element.child("Graph2"));
  EXPECT_FALSE(element.child("Graph1"));
  EXPECT_TRUE(element.child("Report"));
  EXPECT_FALSE(element.child("ItemReport"));
  EXPECT_FALSE(element.attribute("QueryReportName"));
}

// A layout that keeps the numeric output and the item report keeps their output columns:
// the date window and the extra columns; the collaboration columns are not stored.
TEST_F(BookmarksTest, LayoutKeepsTheOutputColumnsOfItsReports) {
  CBookmark layout;
  layout.name = "Columns";
  layout.settingsViews = {8, 9};
  layout.options.NumericOutputSettings = doc_->Options().NumericOutputSettings;
  layout.options.ItemReportSettings = doc_->Options().ItemReportSettings;
  layout.options.NumericOutputColumns.DateOffsetBegin = -2;
  layout.options.NumericOutputColumns.DateOffsetEnd = 12;
  layout.options.NumericOutputColumns.IRQ = 4;
  // Set only to show that it gets lost: the read leaves the document's own value in its place.
  layout.options.NumericOutputColumns.ColsProjectCollab = 20;
  layout.options.ItemReportColumns.ColsOOSCritML = 6;
  const BookmarkMap back = RoundTrip({{layout.name, layout}});
  const CBookmark& read = back.at("Columns");
  const OutputColumnOptions& numeric = read.options.NumericOutputColumns;
  EXPECT_EQ(numeric.DateOffsetBegin, -2);
  EXPECT_EQ(numeric.DateOffsetEnd, 12);
  EXPECT_EQ(numeric.IRQ, 4);
  EXPECT_EQ(numeric.ColsProjectCollab, doc_->Options().NumericOutputColumns.ColsProjectCollab);
  EXPECT_EQ(read.options.ItemReportColumns.ColsOOSCritML, 6);
  const pugi::xml_node element = xml_.child("Project").child("Bookmarks").child("Bookmark");
  EXPECT_EQ(element.child("NumericOutput").attribute("DateOffsetEnd").as_int(), 12);
  EXPECT_FALSE(element.child("NumericOutput").attribute("ColsProjectCollab"));
}

TEST_F(BookmarksTest, EmptyLayoutsAndTheActiveName) {
  const BookmarkMap none = RoundTrip({});
  EXPECT_TRUE(none.empty());
  // An empty map still writes the Bookmarks element, which differs from the case below where the
  // element is absent.
  EXPECT_TRUE(xml_.child("Project").child("Bookmarks"));
  // No Bookmarks element at all: the map and the active name are emptied.
  std::string active;
  EXPECT_TRUE(Read(Parse("<Other/>"), &active).empty());
  EXPECT_TRUE(active.empty());

  struct Case {
    int state;
    bool matches;
    bool written;
  };
  // The active name is written only when the forecast is made and the layout still matches the
  // view. The second case fails on the state alone and the third on the match alone.
  for (const Case& c : {Case{kStateForecastMade, true, true}, Case{kStateDataRead, true, false},
                        Case{kStateForecastMade, false, false}}) {
    doc_->AssignProjectState(c.state);
    doc_->Views().SetActiveBookmark("Review");
    doc_->Views().SetActiveBookmarkMatches(c.matches);
    // A new document for each case keeps first_child on the Project element just written.
    pugi::xml_document xml;
    WriteBookmarks(*doc_, xml.append_child("Project"), {{"Review", CBookmark{}}});
    EXPECT_EQ(static_cast<bool>(xml.first_child().child("Bookmarks").attribute("active")), c.written)
        << c.state;
  }
}

TEST_F(BookmarksTest, OlderFilesKeepOneExceptionsElementAndGraphSettingsOnTheLayout) {
  const pugi::xml_node project = Parse(
      R"(<Project><Bookmarks active="Old"><Bookmark Name="Old" GraphTitle="On the layout" UseSelItem="0">)"
      R"(<ActiveItem><v>ignored</v></ActiveItem>)"
      R"(<Settings><View>7</View><View>17</View><View>19</View><View>13</View></Settings>)"
      R"(<Exceptions MinMaxGlobalMax="12.5"><ExtTypeCustomY Name="Promo" type="3"/></Exceptions>)"
      R"(<GraphComps><GraphComp type="4" Order="0"/><GraphComp type="30" Order="0" Name="Gone"/></GraphComps>)"
      R"(<GraphItems><v>5</v></GraphItems>)"
      R"(<Graph1 GraphTitle="second window"/>)"
      R"(</Bookmark></Bookmarks></Project>)");
  std::string active;
  const BookmarkMap layouts = Read(project, &active);
  EXPECT_EQ(active, "Old");
  const CBookmark& layout = layouts.at("Old");
  // The single Exceptions element is copied to each exception view the layout keeps, so 12.5
  // appears at 0, 4 and 7.
  EXPECT_EQ(layout.exceptions.at(0).MinMaxGlobalMax, 12.5);
  EXPECT_EQ(layout.exceptions.at(4).MinMaxGlobalMax, 12.5);
  EXPECT_EQ(layout.exceptions.at(7).MinMaxGlobalMax, 12.5); // the custom exception (view 19) takes the rows
  EXPECT_TRUE(layout.activeItem.empty());
  // Graph 0's settings come from the Bookmark element; its other graphs are not read.
  EXPECT_EQ(layout.graphs[0].options.GraphTitle, "On the layout");
  EXPECT_EQ(layout.graphs[0].items, (std::set<int>{5}));
  EXPECT_TRUE(layout.graphs[1].options.GraphTitle.empty());
  // The project's graph 0 has no "Gone" component any more.
  EXPECT_TRUE(layout.graphs[0].components.contains({4, 0}));
  EXPECT_FALSE(layout.graphs[0].components.contains({30, 0}));
  // The row element carries just a name and type; the precision of 3 is taken from the project's
  // Promo.
  ASSERT_EQ(layout.customYRows.rows.size(), 1u);
  EXPECT_EQ(layout.customYRows.rows[0].Precision, 3);
}

TEST_F(BookmarksTest, ReadDropsWhatTheProjectNoLongerHas) {
  // Dropped rows are reported only in debug mode, and the message check at the end depends on it.
  SetDebugKeys(true);
  // With this list empty, the layout's custom row has to resolve through the project's external
  // rows, which still hold Promo. It also lets the later check show that the read adds nothing to
  // the project.
  doc_->ProjectSettings().customYRows.rows.clear();
  const pugi::xml_node project = Parse(
      R"(<Project><Bookmarks><Bookmark Name="Same" Decimals="1"/>)"
      R"(<Bookmark Name="Same" ProjState="0" Hierarchy="1-2"><Settings><View>3</View><View>14</View>)"
      R"(<View>18</View></Settings>)"
      R"(<Graph2><GraphComps><GraphComp type="30" Order="0" Name="Price"/>)"
      R"(<GraphComp type="31" Order="0" Name="Removed"/></GraphComps></Graph2>)"
      R"(<Exceptions_3><ExtTypeCustomY Name="Promo" type="3"/></Exceptions_3>)"
      R"(<ExtTypes><ExtType Name="Promo" type="3"/><ExtType Name="Lost" type="3"/><ExtType Name="" type="5"/>)"
      R"(</ExtTypes></Bookmark></Bookmarks></Project>)");
  const BookmarkMap layouts = Read(project);
  // Two elements share the name and the later one replaces the earlier outright: its missing
  // Decimals gives the project's 4, not the 1 of the first.
  ASSERT_EQ(layouts.size(), 1u);
  const CBookmark& layout = layouts.at("Same");
  EXPECT_EQ(layout.Decimals, 4); // the later layout of the name, with the project's decimals
  EXPECT_TRUE(layout.Hierarchy.empty());
  EXPECT_EQ(layout.MainFrmWidth, -1);
  EXPECT_TRUE(layout.graphs[2].components.contains({30, 0}));
  EXPECT_FALSE(layout.graphs[2].components.contains({31, 0}));
  // Of the three rows in the file, Promo resolves, Lost is unknown to the project and the last has
  // no name.
  ASSERT_EQ(layout.overrideRows.rows.size(), 1u);
  EXPECT_EQ(layout.overrideRows.rows[0].name, "Promo");
  ASSERT_EQ(layout.customYRows.rows.size(), 1u);
  // The project's own custom-Y rows are as before the read.
  EXPECT_TRUE(doc_->ProjectSettings().customYRows.rows.empty());
  // Debug mode names the dropped row but not the blank one.
  const std::vector<MessageEntry> messages = doc_->Messages().Entries();
  // Exactly one message also means that the removed graph component and the hierarchy are dropped
  // silently.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("Lost"), std::string::npos);
  EXPECT_NE(messages[0].text.find("Same"), std::string::npos);
}

} // namespace
} // namespace vantrel::testing
