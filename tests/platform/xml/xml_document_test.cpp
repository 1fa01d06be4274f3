#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace xml = vantrel::platform::xml;

namespace {

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class XmlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("xml_document_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST(XmlDocument, LookupsIgnoreCaseAndTakeTheFirstMatch) {
  pugi::xml_document doc;
  ASSERT_TRUE(
      xml::ParseText(doc, "<Root A='1' a='2'><Item n='x'/> <ITEM n='y'/><other/><item n='z'/></Root>"));
  const pugi::xml_node root = xml::FindChild(doc, "root");
  ASSERT_TRUE(root);
  EXPECT_STREQ(xml::FindAttribute(root, "a").value(), "1");
  EXPECT_FALSE(xml::FindAttribute(root, "ab"));
  EXPECT_STREQ(xml::FindChild(root, "item").attribute("n").value(), "x");
  EXPECT_EQ(xml::CountChildren(root, "Item"), 3);
  EXPECT_STREQ(xml::NthChild(root, "item", 2).attribute("n").value(), "z");
  EXPECT_FALSE(xml::NthChild(root, "item", 3));
  EXPECT_FALSE(xml::FindChild(root, "missing"));
  EXPECT_FALSE(xml::ParseText(doc, "<a><b></a>"));
}

TEST(XmlDocument, ReplaceChildKeepsOneElementOfTheName) {
  pugi::xml_document doc;
  ASSERT_TRUE(xml::ParseText(doc, "<r><s v='1'/><S v='2'/><t/></r>"));
  pugi::xml_node root = doc.first_child();
  xml::ReplaceChild(root, "s").append_attribute("v") = "3";
  EXPECT_EQ(xml::ToText(doc), "<r><t/><s v=\"3\"/></r>");
}

TEST_F(XmlFileTest, FilesRoundTripInBothEncodings) {
  pugi::xml_document doc;
  doc.append_child("r").append_attribute("name") =
      "Gr\xC3\xBC\xC3\x9F"
      "e";
  for (const auto encoding : {xml::FileEncoding::Utf8, xml::FileEncoding::Utf16Le}) {
    const auto file = dir_ / "doc.xml";
    ASSERT_TRUE(xml::SaveFile(doc, file, encoding));
    const std::string bytes = ReadBytes(file);
    if (encoding == xml::FileEncoding::Utf8) {
      EXPECT_EQ(bytes,
                "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><r name=\"Gr\xC3\xBC\xC3\x9F"
                "e\"/>");
    } else {
      ASSERT_GE(bytes.size(), 4u);
      EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    }
    pugi::xml_document back;
    ASSERT_TRUE(xml::LoadFile(back, file));
    EXPECT_STREQ(xml::FindChild(back, "R").attribute("name").value(),
                 "Gr\xC3\xBC\xC3\x9F"
                 "e");
  }
  pugi::xml_document none;
  EXPECT_FALSE(xml::LoadFile(none, dir_ / "missing.xml"));
  EXPECT_FALSE(xml::SaveFile(doc, dir_ / "no" / "such" / "dir.xml", xml::FileEncoding::Utf8));
}

} // namespace
