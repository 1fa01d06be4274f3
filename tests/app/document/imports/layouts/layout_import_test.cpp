// Layouts from another project: same-name layouts replaced (names compare with case), grid
// columns re-keyed by the difference in attribute columns, the selected-item switch off,
// and no unpacked files left behind.
#include "app/document/imports/layouts/layout_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/project_file/project_definition_writer.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

// Checks how layouts come over from another project's definition file. A test writes a second
// project with WriteOtherProject, reads it into a separate map with ReadOtherProjectLayouts, and
// passes that map to MergeImportedLayouts, which works on the document's own bookmarks.
// RekeyLayoutColumns is tried alone on maps built by hand. Layout fills the entries; its name
// argument repeats the map key, so the two stay equal.
CBookmark Layout(const std::string& name, const std::string& description) {
  CBookmark layout;
  layout.name = name;
  layout.description = description;
  return layout;
}

class LayoutImportTest : public ReadDataTest {
 protected:
  // Another project's definition file with the layouts and its raw attribute count.
  std::string WriteOtherProject(const std::string& name, const BookmarkMap& layouts, int rawAttributes) {
    auto other = MakeRealDocument();
    other->Views().Bookmarks() = layouts;
    other->ProjectSettings().RawAttributes = rawAttributes;
    const std::string path = (projects_ / name).string();
    // An ASSERT_ macro needs a void function, so a failed write is only recorded here and the
    // caller still gets the path.
    EXPECT_TRUE(WriteProjectDefinition(*other, path, true));
    return path;
  }
};

TEST_F(LayoutImportTest, ColumnsBeyondTheOtherAttributesMoveByTheDifference) {
  BookmarkMap layouts = {{"Main", Layout("Main", "")}};
  std::map<int, ViewColumnSettings>& columns = layouts["Main"].views[3].columns;
  for (int column : {0, 1, 2, 3, 4, 5}) columns[column] = ViewColumnSettings{};
  // 3 raw attribute columns in the other project, 4 levels here.
  RekeyLayoutColumns(layouts, 3, 4);
  // A std::map iterates in ascending key order, so the collected keys need no sorting before the
  // comparison.
  std::vector<int> keys;
  for (const auto& [column, settings] : layouts["Main"].views[3].columns) keys.push_back(column);
  // The lower bound is inclusive: with 3 attributes there, key 3 goes as well, and 4 is the first
  // key kept, moved by 4 - 3 = 1.
  EXPECT_EQ(keys, (std::vector<int>{5, 6})); // 4 -> 5, 5 -> 6; 0..3 dropped

  BookmarkMap same = {{"Main", Layout("Main", "")}};
  // Column 1 lies in the range that was dropped above, so it shows that a difference of 0 drops
  // nothing.
  same["Main"].views[3].columns[1] = ViewColumnSettings{};
  RekeyLayoutColumns(same, 4, 4);
  EXPECT_EQ(same["Main"].views[3].columns.count(1), 1u) << "equal counts keep every column";
}

TEST_F(LayoutImportTest, ImportedLayoutsReplaceSameNamesOnlyAndArriveWithoutTheSelectedItem) {
  BookmarkMap theirs = {{"Main", Layout("Main", "theirs")}, {"Extra", Layout("Extra", "extra")}};
  // Set to 1 so that the 0 checked after reading must come from the import and not from the file.
  theirs["Main"].UseSelItem = 1;
  theirs["Main"].UseHotList = 0;
  std::string path = WriteOtherProject("Other.VTProj", theirs, 0);

  auto doc = MakeRealDocument();
  doc->Views().Bookmarks() = {{"Main", Layout("Main", "ours")}, {"main", Layout("main", "lower case")}};
  BookmarkMap imported;
  ASSERT_TRUE(ReadOtherProjectLayouts(*doc, path, imported));
  ASSERT_EQ(imported.size(), 2u);
  for (const auto& [name, layout] : imported) EXPECT_EQ(layout.UseSelItem, 0) << name;

  MergeImportedLayouts(doc->Views().Bookmarks(), imported);
  // Two layouts of ours plus one new: Main is replaced, main stays beside it, Extra is added.
  ASSERT_EQ(doc->Views().Bookmarks().size(), 3u);
  EXPECT_EQ(doc->Views().Bookmarks().at("Main").description, "theirs");
  EXPECT_EQ(doc->Views().Bookmarks().at("Main").UseHotList, 0) << "replaced as a whole";
  EXPECT_EQ(doc->Views().Bookmarks().at("main").description, "lower case");
  EXPECT_EQ(doc->Views().Bookmarks().at("Extra").description, "extra");
}

TEST_F(LayoutImportTest, AFileThatIsNoProjectImportsNothing) {
  auto doc = MakeRealDocument();
  const std::string path = WriteCsv("layouts.csv", "a\n");
  std::string chosen = path;
  BookmarkMap imported;
  EXPECT_FALSE(ReadOtherProjectLayouts(*doc, chosen, imported));
  std::string broken = (projects_ / "Broken.VTProj").string();
  // The temporary stream is closed at the end of this statement, so the cut-off text is on disk
  // before the reader opens the file.
  std::ofstream(broken) << "<Project><System";
  EXPECT_FALSE(ReadOtherProjectLayouts(*doc, broken, imported));
  // The same map went through both failed reads, so neither left a partial result in it.
  EXPECT_TRUE(imported.empty());
}

TEST_F(LayoutImportTest, AnotherHierarchyDepthIsReported) {
  std::string path = WriteOtherProject("Other.VTProj", {{"Main", Layout("Main", "")}}, 0);
  auto doc = MakeRealDocument();
  // One group with one item, closed by its end marker, gives this document levels that the other
  // project was not given. Parents and depth are worked out after the last line is in.
  doc->MainHierarchy().AppendGroup("G");
  doc->MainHierarchy().AppendLine("Item");
  doc->MainHierarchy().AppendEndMarker();
  doc->MainHierarchy().LinkGroupParents();
  doc->MainHierarchy().ResetMaxDepth();
  BookmarkMap imported;
  ASSERT_TRUE(ReadOtherProjectLayouts(*doc, path, imported));
  EXPECT_EQ(imported.size(), 1u) << "the layouts stay, without item lists";
  // A differing depth is a message and not a failure: the read above still returned true.
  EXPECT_TRUE(HasMessage(*doc, "do not match the number of the project"))
      << ::testing::PrintToString(MessageTexts(*doc));
}

} // namespace
} // namespace vantrel::testing
