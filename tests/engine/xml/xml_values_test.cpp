/*
 * Checks the helpers that carry numbers, arrays, settings and series sizes between records and
 * XML. The writing test builds a document and compares its text; the reading tests parse short
 * texts and pass the first element to a reader. Together they fix the text format, the defaults
 * for absent attributes and the bounds on series sizes.
 */
#include "engine/xml/xml_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/xml/record_xml.h"
#include "platform/xml/xml_document.h"

namespace vantrel::xml {
namespace {

// Attributes get twenty decimals and array elements six, so an array keeps less precision. NaN and
// infinity are written as zero and cannot be told from a real zero when read back.
TEST(XmlValues, NumbersAreWrittenWithAPoint) {
  pugi::xml_document doc;
  pugi::xml_node e = doc.append_child("e");
  AddDouble(e, "x", 1.5);
  AddDouble(e, "nan", std::nan(""));
  AddDouble(e, "inf", std::numeric_limits<double>::infinity());
  AddInt(e, "i", -42);
  const double values[] = {1.5, -0.25};
  AddArray(e, "arr", values, 2, nullptr);
  EXPECT_STREQ(e.attribute("x").value(), "1.50000000000000000000");
  EXPECT_STREQ(e.attribute("nan").value(), "0.00000000000000000000");
  EXPECT_STREQ(e.attribute("inf").value(), "0.00000000000000000000");
  EXPECT_STREQ(e.attribute("i").value(), "-42");
  EXPECT_EQ(platform::xml::ToText(doc),
            "<e x=\"1.50000000000000000000\" nan=\"0.00000000000000000000\" inf=\"0.00000000000000000000\" "
            "i=\"-42\"><arr><v>1.500000</v><v>-0.250000</v></arr></e>");
}

// Leading blanks are skipped and the text after the number is ignored. A text without a number and
// one too large for an int both give 0, so the result alone does not show a failure.
TEST(XmlValues, ParsingTakesTheLeadingNumber) {
  struct IntCase {
    const char* text;
    int value;
  };
  // The first element names its type so that the list's type can be deduced; the others follow it.
  for (const IntCase& c : {IntCase{"42", 42},
                           {"  -7xyz", -7},
                           {"+3", 3},
                           {"abc", 0},
                           {"", 0},
                           {"99999999999999", 0},
                           {"12.9", 12}}) {
    EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
  }
  EXPECT_EQ(ParseDouble("0.5"), 0.5);
  EXPECT_EQ(ParseDouble(" 1,5"), 1.0); // a comma is no decimal point
  EXPECT_EQ(ParseDouble("-2.5e3"), -2500.0);
  EXPECT_EQ(ParseDouble("junk"), 0.0);
}

// Child elements count whatever their name, and an empty one reads as 0.0, so later values keep
// their positions. A null node gives an empty array.
TEST(XmlValues, ArraysAreReadInOrderUpToTheCapacity) {
  pugi::xml_document doc;
  ASSERT_TRUE(platform::xml::ParseText(doc, "<a><v>1.25</v><x>2</x><v/><v>4</v></a>"));
  EXPECT_EQ(ReadArray(doc.first_child(), 10), (std::vector<double>{1.25, 2.0, 0.0, 4.0}));
  EXPECT_EQ(ReadArray(doc.first_child(), 2), (std::vector<double>{1.25, 2.0}));
  EXPECT_TRUE(ReadArray(pugi::xml_node(), 5).empty());
}

TEST(XmlValues, SettingsReaderDefaultsAndCaseInsensitiveNames) {
  pugi::xml_document doc;
  ASSERT_TRUE(platform::xml::ParseText(doc, "<settingsEx/>"));
  // Both start at values other than the expected defaults, which proves that the reader sets them
  // even when the attributes are absent.
  int holdout = -1;
  bool comments = true;
  settingsex s = ReadSettings(doc.first_child(), holdout, comments);
  EXPECT_EQ(s.dUpperPercentile, 97.5);
  EXPECT_EQ(s.dLowerPercentile, 2.5);
  EXPECT_STREQ(s.szExsm, "**");
  EXPECT_EQ(s.nSeasSimpPpc, 1);
  EXPECT_EQ(s.dPow, 1.0);
  EXPECT_EQ(s.nFixedAfter, -1);
  EXPECT_EQ(holdout, 0);
  EXPECT_FALSE(comments);

  ASSERT_TRUE(platform::xml::ParseText(
      doc, "<SETTINGSEX DPOW='0.5' imodelfamily='4' szExsm='LMXYZ' nHoldout='3' bComments='1'/>"));
  s = ReadSettings(doc.first_child(), holdout, comments);
  EXPECT_EQ(s.dPow, 0.5);
  EXPECT_EQ(s.iModelFamily, 4);
  // Only the first three characters of the five given are kept.
  EXPECT_STREQ(s.szExsm, "LMX");
  EXPECT_EQ(holdout, 3);
  EXPECT_TRUE(comments);
}

TEST(XmlValues, SeriesScalarsDefaultsAndBounds) {
  pugi::xml_document doc;
  ASSERT_TRUE(platform::xml::ParseText(doc, "<series nLen='24' nHorizon='6' nPpc='12'/>"));
  tseries s;
  // An empty text means success; a refusal returns a message instead.
  ASSERT_EQ(ReadSeriesScalars(doc.first_child(), s), "");
  // nPpy is absent from the element and comes out equal to nPpc.
  EXPECT_EQ(s.nPpy, 12);
  EXPECT_EQ(s.nY1, 1);
  EXPECT_EQ(s.nP1, 1);
  // The last case shows that nHorizon has no default: leaving it out is refused.
  for (const char* bad :
       {"<series nLen='0' nHorizon='6' nPpc='12'/>", "<series nLen='5' nHorizon='-1' nPpc='1'/>",
        "<series nLen='5' nHorizon='1' nPpc='0'/>", "<series nLen='2000000000' nHorizon='1' nPpc='1'/>",
        "<series nLen='5' nHorizon='10001' nPpc='1'/>", "<series nLen='5' nPpc='1'/>"}) {
    ASSERT_TRUE(platform::xml::ParseText(doc, bad));
    tseries t;
    EXPECT_NE(ReadSeriesScalars(doc.first_child(), t), "") << bad;
  }
}

} // namespace
} // namespace vantrel::xml
