// Source lines of another project read from its definition file: the legacy Script element
// into script lines (positions, flags, reference project, data-file facts) and the data
// sources of a file written today.
#include "app/document/project_file/child_project_sources.h"

#include <gtest/gtest.h>

#include "app/core/utilities/date_helpers.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/project_file_fixture.h"

namespace vantrel::testing {
namespace {

using project_file::ChildProjectRecord;
using project_file::MakeSourceLine;
using project_file::ReadChildProjectSources;

// The document comes from MakeDocument, and each definition file is written into projects_, while
// data paths are resolved against the base folder handed to the reader, here under input_. Keeping
// the two folders apart shows which one a path was joined to.
class ChildProjectSourcesTest : public ProjectFileTest {
 protected:
  ChildProjectSourcesTest() : doc_(MakeDocument()) {}
  // Saves the text as UTF-16LE. The EXPECT checks don't stop the test, so a malformed literal is
  // reported here and the path is still returned.
  std::string Write(const std::string& name, const std::string& text) {
    pugi::xml_document xml;
    EXPECT_TRUE(platform::xml::ParseText(xml, text));
    const auto path = projects_ / name;
    EXPECT_TRUE(platform::xml::SaveFile(xml, path, platform::xml::FileEncoding::Utf16Le));
    return path.string();
  }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(ChildProjectSourcesTest, LegacyScriptLinesBecomeScriptLines) {
  const std::string base = input_.string() + "/";
  const std::string path =
      Write("Old.VTProj",
            R"(<Project><script>)"
            R"(<Line Source="SALES" AllHelpers="1" RelativePath="sub/sales.csv" TimeStamp="1700000000"/>)"
            R"(<Line AllHelpers="1"/>)"
            R"(<Line Source=""/>)"
            R"(<Line Source="REF" RefProject="Ref/Ref.VTProj" LastUpdated="45000.5"/>)"
            R"(<Line Source="TABLE" RelativePath="orders.ODBC" TimeStamp="1700000000"/>)"
            R"(</script></Project>)");
  ChildProjectRecord record;
  // 4 differs from the 17 and 13 that the data files' extensions give, so a line that falls back
  // to the record's type can be told apart.
  record.sourceType = 4;
  // A leftover line from an earlier read. If the reader appended instead of starting afresh, the
  // count below would be 4.
  record.lines.push_back({MakeSourceLine(*doc_), {}, {}});
  ASSERT_TRUE(ReadChildProjectSources(*doc_, path, base, record));
  // Of five Line elements, the one without Source and the one with an empty Source give no line.
  // The three kept ones carry positions 0, 3 and 4.
  ASSERT_EQ(record.lines.size(), 3u);

  const CLine& sales = *record.lines[0].line;
  EXPECT_EQ(sales.line.szText, "SALES");
  EXPECT_EQ(sales.line.nKind, kLineItem);
  EXPECT_EQ(sales.nSourceIndex, 0);
  EXPECT_EQ(sales.bFlag, 1);
  EXPECT_EQ(sales.nSourceType, 17); // csv, from the data file's extension
  EXPECT_EQ(sales.szSourcePath, base + "sub/");
  EXPECT_FALSE(sales.szExtra.empty());
  EXPECT_EQ(app::OleDateToTime(record.lines[0].fileTime), 1700000000);
  EXPECT_TRUE(record.lines[0].fileTime.IsValid());

  // Skipped elements still count for the positions.
  const CLine& reference = *record.lines[1].line;
  EXPECT_EQ(reference.nSourceIndex, 3);
  EXPECT_EQ(reference.bFlag, 0);
  EXPECT_EQ(reference.szRefProject, projects_.string() + "/Ref/Ref.VTProj");
  // LastUpdated is taken as the date value itself, 45000.5, while TimeStamp above is in Unix
  // seconds and needs converting.
  EXPECT_EQ(record.lines[1].refProjectDate.Value(), 45000.5);
  EXPECT_EQ(reference.nSourceType, 4); // the record's type: no data file
  EXPECT_TRUE(reference.szExtra.empty());

  // An ODBC source keeps no file time.
  const CLine& table = *record.lines[2].line;
  EXPECT_EQ(table.nSourceIndex, 4);
  EXPECT_EQ(table.nSourceType, 13);
  EXPECT_TRUE(table.szExtra.empty());
  EXPECT_FALSE(record.lines[2].fileTime.IsValid());
}

TEST_F(ChildProjectSourcesTest, CurrentFilesGiveOnlyDataSourcesAndMissingFilesNothing) {
  const std::string path =
      Write("New.VTProj", R"(<Project><DataSources><DataSource type="0" RelativePath="a.csv"/>)"
                          R"(</DataSources></Project>)");
  ChildProjectRecord record;
  record.lines.push_back({MakeSourceLine(*doc_), {}, {}});
  ASSERT_TRUE(ReadChildProjectSources(*doc_, path, input_.string() + "/", record));
  EXPECT_TRUE(record.lines.empty());
  EXPECT_EQ(record.sources.size(), 1u);

  // The leftover line goes back in before each failing call. Without it the list would be empty
  // already and the check would prove nothing.
  record.lines.push_back({MakeSourceLine(*doc_), {}, {}});
  EXPECT_FALSE(ReadChildProjectSources(*doc_, (projects_ / "none.VTProj").string(), {}, record));
  EXPECT_TRUE(record.lines.empty());
  record.lines.push_back({MakeSourceLine(*doc_), {}, {}});
  // Well-formed XML with another root element fails like a missing file, and the lines are cleared
  // in both cases.
  EXPECT_FALSE(ReadChildProjectSources(*doc_, Write("Bare.VTProj", "<Other/>"), {}, record));
  EXPECT_TRUE(record.lines.empty());
}

} // namespace
} // namespace vantrel::testing
