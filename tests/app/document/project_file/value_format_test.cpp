// Value formats of the project definition file, the two attribute lookup styles, string
// lists and the connect-string operations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/data/odbc/connect_strings.h"
#include "app/document/project_file/attribute_map.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/string_lists.h"
#include "platform/locale/locale_info.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/parsed_xml.h"

namespace vantrel::project_file {
namespace {

// Switches the user's decimal character for one test.
class ScopedDecimal {
 public:
  // The override is set on the one shared LocaleInfo instance, so it reaches the code under test
  // without being passed in. Two of these must not overlap, because the destructor sets empty
  // overrides instead of those in force before.
  explicit ScopedDecimal(const char* decimal, const char* thousands) {
    platform::LocaleInfo::Instance().SetOverrides({decimal, thousands, std::nullopt});
  }
  ~ScopedDecimal() { platform::LocaleInfo::Instance().SetOverrides({}); }
};

using testing::ParsedElement;

// The value read back differs from the value written for NaN and infinity, which reach the file as
// zero and cannot be recovered.
struct RealCase {
  double value;
  const char* written;
  double readBack;
};

// Expected texts worked by hand from the format rule: a whole value strictly inside the int
// range prints as an integer, anything else finite with exactly ten decimals, NaN and
// infinities as zero with ten decimals.
const RealCase kRealCases[] = {
    {95.0, "95", 95.0},
    {97.5, "97.5000000000", 97.5},
    {3000000000.0, "3000000000.0000000000", 3e9},
    {-2147483648.0, "-2147483648.0000000000", -2147483648.0}, // the bound itself is not inside
    {-12.0, "-12", -12.0},
    {0.1, "0.1000000000", 0.1},
    {std::nan(""), "0.0000000000", 0.0},
    {std::numeric_limits<double>::infinity(), "0.0000000000", 0.0},
};

// The expected texts carry a point under both decimal characters, so a file written on a comma
// machine reads the same elsewhere.
TEST(ValueFormat, RealsAreWrittenAndReadLocaleIndependently) {
  for (const char* decimal : {".", ","}) {
    // The thousands character is swapped along with the decimal one, so the two never coincide.
    ScopedDecimal locale(decimal, decimal[0] == ',' ? "." : ",");
    for (const RealCase& c : kRealCases) {
      SCOPED_TRACE(std::string("locale decimal ") + decimal + ", value " + c.written);
      EXPECT_EQ(FormatRealValue(c.value), c.written);
      EXPECT_DOUBLE_EQ(ParseRealValue(c.written), c.readBack);
    }
  }
}

// Reading skips leading blanks, takes a sign and stops at the first character that does not fit.
// Text without a number gives 0 and not an error. "3e9" shows the difference between the readers:
// the integer one stops at the e and returns 3, the real one takes the exponent. Integers beyond
// 32 bits are held at the nearest limit.
TEST(ValueFormat, LenientNumberReading) {
  const struct {
    const char* text;
    std::int32_t integer;
    double real;
  } cases[] = {
      {"12abc", 12, 12.0},
      {"  -7x", -7, -7.0},
      {"+3", 3, 3.0},
      {"abc", 0, 0.0},
      {"", 0, 0.0},
      {"2.9", 2, 2.9},
      {"3e9", 3, 3e9},
      {"99999999999", INT32_MAX, 99999999999.0},
      {"-99999999999", INT32_MIN, -99999999999.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseIntValue(c.text), c.integer);
    EXPECT_DOUBLE_EQ(ParseRealValue(c.text), c.real);
  }
  // The 64-bit reader keeps the same rule at its own limits: twenty nines do not fit and become
  // INT64_MAX, with no wrap to a negative number.
  EXPECT_EQ(ParseInt64Value("1734480000"), 1734480000LL);
  EXPECT_EQ(ParseInt64Value("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(ParseInt64Value("99999999999999999999"), INT64_MAX);
}

// The attributes appear in the text in the order of the calls, so reordering the calls in a writer
// changes the file.
TEST(ValueFormat, WritersAppendInOrder) {
  pugi::xml_document xml;
  pugi::xml_node element = xml.append_child("E");
  AddAttrInt(element, "I", -5);
  AddAttrFlag(element, "F", true);
  // A character is stored as its decimal code, here 46 for the point, so separators need no
  // escaping in the file.
  AddAttrChar(element, "C", u'.');
  AddAttrReal(element, "R", 97.5);
  // The value is handed over raw; the escaping seen in the expected text happens when the document
  // is turned into text, so callers must not escape it first.
  AddAttr(element, "S", "a<b&\"c\"");
  EXPECT_EQ(platform::xml::ToText(xml),
            "<E I=\"-5\" F=\"1\" C=\"46\" R=\"97.5000000000\" S=\"a&lt;b&amp;&quot;c&quot;\"/>");
}

// One element seen by both lookup styles: names differing in case, an empty value, a
// missing name.
TEST(AttributeLookup, DirectAndMapRulesDiffer) {
  // The node is a handle into this document, which therefore has to outlive the element.
  pugi::xml_document xml;
  const pugi::xml_node element =
      ParsedElement(xml, "<S Alpha=\"5\" alpha=\"6\" Empty=\"\" Text=\"x\" Real=\"2.5\"/>");
  const AttributeMap map(element, "/p/Project.VTProj");

  int value = 0;
  EXPECT_TRUE(GetAttrInt(element, "ALPHA", 9, value)); // case ignored, first match wins
  EXPECT_EQ(value, 5);
  EXPECT_EQ(map.GetInt("ALPHA", 9), 9); // exact names only
  EXPECT_EQ(map.GetInt("alpha", 9), 6);

  // A false result still fills the output with the default, so value goes from 5 to 9 and callers
  // may use it without checking the result.
  EXPECT_FALSE(GetAttrInt(element, "Empty", 9, value)); // direct: empty counts as missing
  EXPECT_EQ(value, 9);
  EXPECT_TRUE(map.Has("Empty")); // map: empty is a value
  // An empty text is parsed like any other and gives 0, where the direct lookup above gave the
  // default 9.
  EXPECT_EQ(map.GetInt("Empty", 9), 0);
  EXPECT_EQ(map.GetString("Empty", "d"), "");

  std::string text;
  EXPECT_FALSE(GetAttrString(element, "Missing", "d", text));
  EXPECT_EQ(text, "d");
  EXPECT_EQ(map.GetString("Missing", "d"), "d");
  EXPECT_FALSE(map.Has("Missing"));

  double real = 0.0;
  // The direct lookup finds "Real" under "real"; the map below has no such exact name and gives
  // -1.
  EXPECT_TRUE(GetAttrDouble(element, "real", -1.0, real));
  EXPECT_DOUBLE_EQ(real, 2.5);
  EXPECT_DOUBLE_EQ(map.GetDouble("real", -1.0), -1.0);

  bool flag = false;
  // Any match here is a number other than zero (5 or 6), which reads as true.
  EXPECT_TRUE(GetAttrBool(element, "alpha", false, flag));
  EXPECT_TRUE(flag);
  std::int16_t small = 0;
  EXPECT_TRUE(GetAttrShort(element, "Alpha", 1, small));
  EXPECT_EQ(small, 5);
}

// Relative values are joined to the folder of the definition file, /home/u/Projects, and then
// normalised: "../Data/" becomes /home/u/Data/ with its closing slash kept. Backslashes are read
// as separators, and absolute paths stay as they are.
TEST(AttributeLookup, PathsResolveAgainstTheDefinitionFolder) {
  pugi::xml_document xml;
  const pugi::xml_node element =
      ParsedElement(xml, R"(<S Up="../Data/" Here="./" Win="..\In\x.csv" Abs="/srv/a" None=""/>)");
  const AttributeMap map(element, "/home/u/Projects/P.VTProj");
  EXPECT_EQ(map.GetPath("Up", "d"), "/home/u/Data/");
  EXPECT_EQ(map.GetPath("Win", "d"), "/home/u/In/x.csv");
  EXPECT_EQ(map.GetPath("Abs", "d"), "/srv/a");
  // An empty path stays empty and does not turn into the definition's folder; a default is
  // returned as given, without being resolved.
  EXPECT_EQ(map.GetPath("None", "d"), "");
  EXPECT_EQ(map.GetPath("Missing", "d"), "d");
}

TEST(StringLists, WriteAndReadBack) {
  pugi::xml_document xml;
  pugi::xml_node parent = xml.append_child("P");
  // Order, the repeated "b" and the empty entry must all survive, since the list is compared entry
  // by entry below.
  WriteStringList(parent, "Helpers", {"b", "a", "b", ""});
  WriteStringList(parent, "Empty", {});
  WriteGraphItems(parent, {2, 10});
  EXPECT_EQ(
      platform::xml::ToText(xml),
      "<P><Helpers><v>b</v><v>a</v><v>b</v><v></v></Helpers><GraphItems><v>10</v><v>2</v></GraphItems></P>");

  // The old entry shows that reading replaces the list and does not append to it.
  std::vector<std::string> list{"stale"};
  ReadStringList(parent, "helpers", list);
  EXPECT_EQ(list, (std::vector<std::string>{"b", "a", "b", ""}));
  // A list element without entries empties the list, which still holds four entries from the read
  // before.
  ReadStringList(parent, "Empty", list);
  EXPECT_TRUE(list.empty());
  std::set<std::string> set;
  // Read into a set, the same element loses its repeated "b" and its order.
  ReadStringSet(parent, "Helpers", set);
  EXPECT_EQ(set, (std::set<std::string>{"", "a", "b"}));
  std::set<int> items;
  ReadGraphItems(parent, items);
  EXPECT_EQ(items, (std::set<int>{2, 10}));
}

TEST(StringLists, OtherChildrenAreIgnoredAndCaseOfVIsNot) {
  pugi::xml_document xml;
  // Of two lists with the same name the first is read. Inside it "x" is skipped, "V" counts as
  // "v", and an element without text gives an empty entry.
  const pugi::xml_node parent =
      ParsedElement(xml, "<P><L><v>1</v><x>no</x><V>2</V><v/></L><L><v>second</v></L></P>");
  std::vector<std::string> list;
  ReadStringList(parent, "L", list);
  EXPECT_EQ(list, (std::vector<std::string>{"1", "2", ""}));
}

// The definition file writes connect strings through the data layer's secret removal.
TEST(ConnectStrings, PasswordsAreLeftOut) {
  EXPECT_EQ(data::RemoveConnectStringSecrets("ODBC;Driver=SQLite3;Database=/p/a.db;Password=s3cret;"),
            "ODBC;Driver=SQLite3;Database=/p/a.db;");
  // The key is matched in any letter case, and a braced value is removed as a whole: the semicolon
  // inside it does not end it, nor does the doubled brace, which stands for one brace. The last
  // part gains a closing semicolon.
  EXPECT_EQ(data::RemoveConnectStringSecrets("ODBC;DSN=x;pwd={a;b}};c};UID=me"), "ODBC;DSN=x;UID=me;");
  EXPECT_EQ(data::RemoveConnectStringSecrets("ODBC;"), "ODBC;");
  EXPECT_EQ(data::RemoveConnectStringSecrets(""), "");
  // The removal does not depend on the ODBC prefix, which is absent here and is not added.
  EXPECT_EQ(data::RemoveConnectStringSecrets("DSN=x;PWD=y"), "DSN=x;");
}

} // namespace
} // namespace vantrel::project_file
