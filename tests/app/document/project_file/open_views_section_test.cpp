// Window placements and the OpenViews section.
#include "app/document/project_file/open_views_section.h"

#include <gtest/gtest.h>

#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/parsed_xml.h"

namespace vantrel::project_file {
namespace {

using testing::ParsedElement;

// Coordinates may lie left of or above the origin, so they must stay signed on the way out and
// back.
TEST(WindowPlacement, RoundTripKeepsAllTenNumbersAndNegativeCoordinates) {
  WindowPlacement placement;
  placement.flags = 2;
  placement.showCmd = 3;
  placement.minX = -32000;
  placement.minY = -32000;
  placement.maxX = -1;
  placement.maxY = -8;
  placement.left = -1920;
  placement.top = 10;
  placement.right = -300;
  placement.bottom = 700;
  pugi::xml_document xml;
  pugi::xml_node view = xml.append_child("View");
  WriteWindowPlacement(view, placement);
  // Joins the names in the order they were written, each followed by a space, which is why the
  // expected text ends with one. The length is not among them.
  std::string names;
  for (pugi::xml_attribute attribute : view.attributes()) names += std::string(attribute.name()) + " ";
  EXPECT_EQ(names, "Flags ShowCmd PtMinX PtMinY PtMaxX PtMaxY RcnpL RcnpT RcnpR RcnpB ");
  EXPECT_STREQ(view.attribute("RcnpL").value(), "-1920");

  WindowPlacement read; // its length is 44 from the start, as callers set it
  ASSERT_TRUE(ReadWindowPlacement(view, read));
  // The comparison includes the length, which the file does not carry, so it holds only because
  // both objects start with the same one.
  EXPECT_EQ(read, placement);
  EXPECT_EQ(read.length, 44u);
}

TEST(WindowPlacement, MissingAttributeStopsAndKeepsTheRest) {
  pugi::xml_document xml;
  const pugi::xml_node view = ParsedElement(
      xml, R"(<View View="5" flags="1" SHOWCMD="2" PtMinX="3" PtMinY="4" PtMaxX="5" PtMaxY="6" RcnpL="7" )"
           R"(RcnpT="" RcnpR="x9"/>)");
  WindowPlacement placement;
  // Seeds two fields with values the XML does not contain. 99 must survive because RcnpB is
  // missing, while 55 must become 0 because RcnpR is present but not numeric.
  placement.bottom = 99;
  placement.right = 55;
  // A false result does not mean an untouched placement: the fields read before the missing
  // attribute already have their new values.
  EXPECT_FALSE(ReadWindowPlacement(view, placement)); // RcnpB missing
  EXPECT_EQ(placement.flags, 1);                      // names match without regard to case
  EXPECT_EQ(placement.showCmd, 2);
  EXPECT_EQ(placement.left, 7);
  EXPECT_EQ(placement.top, 0);   // an empty value is present and gives 0
  EXPECT_EQ(placement.right, 0); // text that does not start with a number gives 0
  EXPECT_EQ(placement.bottom, 99);
}

TEST(OpenViews, ViewsWithAndWithoutPlacement) {
  pugi::xml_document xml;
  WindowPlacement placement;
  placement.right = 640;
  placement.bottom = 480;
  pugi::xml_node project = xml.append_child("Project");
  // Passed as 8, 4, 0 but written by ascending kind. A view without placement still gets its
  // element, only without the placement attributes.
  WriteOpenViews(project, {{8, std::nullopt}, {4, placement}, {0, placement}});
  std::vector<int> order;
  for (pugi::xml_node view : project.child("OpenViews").children("View"))
    order.push_back(view.attribute("View").as_int());
  EXPECT_EQ(order, (std::vector<int>{0, 4, 8}));
  EXPECT_FALSE(project.child("OpenViews").last_child().attribute("Flags"));

  project.child("OpenViews").append_child("View"); // without a kind: skipped
  EXPECT_EQ(ReadOpenViews(project, false),
            (std::vector<OpenViewEntry>{{0, placement}, {4, placement}, {8, std::nullopt}}));
  // With true, the view of kind 4 is dropped although it has a placement, while 0 and 8 stay.
  EXPECT_EQ(ReadOpenViews(project, true), (std::vector<OpenViewEntry>{{0, placement}, {8, std::nullopt}}));
}

} // namespace
} // namespace vantrel::project_file
