// Collaboration sets in the definition file: child-project sets (paths against the
// document's project folder) and workbook sets (paths against the application's project
// folder), 64-bit time stamps, default units and the older or hand-written forms.
#include <gtest/gtest.h>

#include "app/core/settings/app_settings.h"
#include "app/document/project_file/project_collab_sets_section.h"
#include "app/document/project_file/workbook_collab_sets_section.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/project_file_fixture.h"

namespace vantrel::testing {
namespace {

using project_file::BuildProjectDefinition;
using project_file::ReadCollabSets;
using project_file::ReadItemKeyAttributes;
using project_file::ReadProjCollabSets;
using project_file::WriteCollabSets;
using project_file::WriteProjCollabSets;

// Above 2^32 (4294967296): a stamp cut to 32 bits would come back as 705032704, so the round trips
// fail if a narrower type slips in.
constexpr std::int64_t kBeyond32Bits = 5000000000;

// The document's folder lies two levels below projects_, which is also the application's project
// folder. The same target file therefore gets a different relative path depending on the base, and
// a set resolved against the wrong one shows up.
class CollaborationSetsTest : public ProjectFileTest {
 protected:
  CollaborationSetsTest() : doc_(MakeDocument()) {
    folder_ = (projects_ / "Parent" / "Deep").string() + "/";
    doc_->Location().MoveToFolder(folder_);
  }
  // The returned node points into xml_, so use it before the next Parse puts another tree there.
  pugi::xml_node Parse(const std::string& text) {
    EXPECT_TRUE(platform::xml::ParseText(xml_, text));
    return xml_.first_child();
  }
  std::unique_ptr<CScriptDoc> doc_;
  std::string folder_;
  pugi::xml_document xml_;
};

TEST_F(CollaborationSetsTest, ChildProjectSetRoundTrip) {
  ProjCollabSet set;
  set.path = projects_.string() + "/Child/Child.VTProj"; // two folders up from the project folder
  set.templatePath = folder_ + "Template.VTProj";
  set.UseCase = 3;
  set.HierLevel = 2;
  set.SetID = 17;
  // One key path of two levels and one of a single level, so that items of different depth go
  // through the same ItemId attributes.
  set.items = {{"East", "Widgets"}, {"West"}};
  set.Items = 2;
  set.FilterName = "Region";
  set.FilterValues = {"East", "West"};
  set.FilterNameMult = "Brand";
  set.FilterValuesMult = {"A"};
  set.HotList = "Hot";
  set.Added = true;
  set.Created = kBeyond32Bits;
  set.TimeStamp = 1700000000;
  // A negative stamp checks that the sign survives as well as the width.
  set.ApplTimeStamp = -5;
  set.TemplTimeStamp = 42;
  set.Hierarchy = "2-1";
  set.Units = "Cases";
  // Must be false for "Cases" to come back: with the flag on, the reader gives "Default" whatever
  // Units says, as the hand-written forms show.
  set.IsInDefaultUnits = false;
  set.ExtTypes = {"Promo"};
  pugi::xml_node project = xml_.append_child("Project");
  WriteProjCollabSets(*doc_, project, {set});
  const pugi::xml_node element = project.child("ProjCollabSets").child("ProjCollabSet");
  // From Parent/Deep/ two steps up reach projects_, and Child/Child.VTProj follows from there.
  EXPECT_STREQ(element.attribute("RelativePath").value(), "../../Child/Child.VTProj");
  EXPECT_STREQ(element.attribute("Created").value(), "5000000000");
  std::vector<ProjCollabSet> back;
  ReadProjCollabSets(*doc_, project, back);
  ASSERT_EQ(back.size(), 1u);
  // Comparing whole sets covers the fields filled above in one check, so give a new field a value
  // other than its default up there.
  EXPECT_EQ(back[0], set);

  // Empty lists write nothing, and a file without the element adds nothing.
  pugi::xml_node empty = xml_.append_child("Other");
  WriteProjCollabSets(*doc_, empty, {});
  EXPECT_FALSE(empty.first_child());
  ReadProjCollabSets(*doc_, empty, back);
  // The set from the first read is still in the list: the reader adds to what the caller holds and
  // doesn't clear it.
  EXPECT_EQ(back.size(), 1u);
}

TEST_F(CollaborationSetsTest, ChildProjectSetHandWrittenForms) {
  const pugi::xml_node project = Parse(
      R"(<Project><ProjCollabSets>)"
      R"(<ProjCollabSet RelativePath="./Kid.VTProj" Units="Cases" IsInDefaultUnits="1">)"
      R"(<Item ItemId0="A" ItemId1="B" ItemId3="D"/><Item ItemId0="A" ItemId1="B"/><Item Other="x"/></ProjCollabSet>)"
      R"(<ProjCollabSet Units="Cases" IsInDefaultUnits="0" UseCase="4"/>)"
      R"(</ProjCollabSets></Project>)");
  std::vector<ProjCollabSet> sets;
  ReadProjCollabSets(*doc_, project, sets);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].path, folder_ + "Kid.VTProj");
  // A missing UseCase reads as 1, and the second set's explicit 4 shows that the attribute wins
  // when present.
  EXPECT_EQ(sets[0].UseCase, 1);
  // The default-units flag overrides the stored "Cases".
  EXPECT_EQ(sets[0].Units, "Default");
  // The gap after ItemId1 ends the key path; equal paths count once; no ItemId0 gives an
  // empty path.
  EXPECT_EQ(sets[0].items, (std::set<std::vector<std::string>>{{}, {"A", "B"}}));
  // A child-project set without a path is kept with an empty one, whereas a workbook set without a
  // path is dropped.
  EXPECT_TRUE(sets[1].path.empty());
  EXPECT_EQ(sets[1].UseCase, 4);
  EXPECT_EQ(sets[1].Units, "Cases");
  EXPECT_FALSE(sets[1].IsInDefaultUnits);
}

TEST_F(CollaborationSetsTest, ItemKeyAttributes) {
  std::vector<std::string> path{"kept"};
  // An empty ItemId0 counts as no key at all, even though ItemId1 has a value. The call then
  // returns false and leaves the path untouched.
  EXPECT_FALSE(ReadItemKeyAttributes(Parse(R"(<Item ItemId0="" ItemId1="x"/>)"), path));
  EXPECT_EQ(path.size(), 1u);
  // Attribute names match in either case, and the keys are appended behind what the path already
  // holds.
  EXPECT_TRUE(ReadItemKeyAttributes(Parse(R"(<Item itemid0="a" ItemId1="b"/>)"), path));
  EXPECT_EQ(path, (std::vector<std::string>{"kept", "a", "b"}));
}

TEST_F(CollaborationSetsTest, WorkbookSetRoundTripAgainstTheApplicationProjectFolder) {
  CollabSet set;
  set.path = projects_.string() + "/Books/Plan.xlsx";
  set.templatePath = projects_.string() + "/Template.xlsx";
  set.HierLevel = 1;
  set.OverrideRow = 3;
  set.OffsetBegin = -2;
  set.OffsetEnd = 6;
  set.ItemsType = 4;
  set.FilterName = "Region";
  set.FilterValues = {"North"};
  set.FilterValuesMult = {"x", "y"};
  set.HotList = "Hot";
  set.Created = kBeyond32Bits;
  // One more than Created, so that two swapped stamps don't compare equal.
  set.TimeStamp = kBeyond32Bits + 1;
  set.ApplTimeStamp = 3;
  set.TemplTimeStamp = 4;
  set.Items = 12;
  set.Hierarchy = "1-2";
  set.Units = "Default";
  set.RowLabel = "Sales plan";
  set.ExtTypes = {"Promo", "Price"};
  pugi::xml_node project = xml_.append_child("Project");
  // The base is the application's ProjectDirectory and not the document's folder. Against
  // Parent/Deep/ the stored path would be ../../Books/Plan.xlsx instead of Books/Plan.xlsx.
  WriteCollabSets(doc_->Settings()->Paths.ProjectDirectory, project, {set});
  const pugi::xml_node element = project.child("CollabSets").child("CollabSet");
  EXPECT_STREQ(element.attribute("RelativePath").value(), "Books/Plan.xlsx");
  std::vector<CollabSet> back;
  ReadCollabSets(doc_->Settings()->Paths.ProjectDirectory, project, back);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], set);
}

TEST_F(CollaborationSetsTest, WorkbookSetWithoutPathIsDropped) {
  const pugi::xml_node project =
      Parse(R"(<Project><CollabSets><CollabSet ItemsType="3"/>)"
            R"(<CollabSet RelativePath="" /><Note/>)"
            R"(<CollabSet RelativePath="Plan.xlsx" Units="Cases" IsInDefaultUnits="0"/>)"
            R"(</CollabSets></Project>)");
  std::vector<CollabSet> sets;
  ReadCollabSets(doc_->Settings()->Paths.ProjectDirectory, project, sets);
  // The entry without a path, the one with an empty path and the Note element are all passed over,
  // which leaves the last entry.
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].path, projects_.string() + "/Plan.xlsx");
  // The value for a missing ItemsType. The 3 in the dropped first entry doesn't carry over.
  EXPECT_EQ(sets[0].ItemsType, 2);
  EXPECT_EQ(sets[0].Units, "Cases");
  EXPECT_TRUE(sets[0].templatePath.empty());
}

} // namespace
} // namespace vantrel::testing

namespace vantrel::testing {
namespace {

// The document's sets go into its definition file after the layouts.
TEST_F(CollaborationSetsTest, ProjectDefinitionCarriesTheDocumentSets) {
  doc_->Collaboration().ChildSets().push_back({});
  doc_->Collaboration().ChildSets().back().path = folder_ + "Kid.VTProj";
  doc_->Collaboration().WorkbookSets().push_back({});
  doc_->Collaboration().WorkbookSets().back().path = projects_.string() + "/Plan.xlsx";
  doc_->Collaboration().WorkbookSets().back().Units = "Default"; // what a set in the default units reads back
  pugi::xml_document xml;
  BuildProjectDefinition(*doc_, definition_, xml);
  const pugi::xml_node bookmarks = xml.child("Project").child("Bookmarks");
  // Bookmarks is the anchor for the order: the child-project sets must be its next sibling and the
  // workbook sets the one after. Both lists need an entry here, since an empty list writes no
  // element and the siblings would shift.
  ASSERT_TRUE(bookmarks);
  EXPECT_STREQ(bookmarks.next_sibling().name(), "ProjCollabSets");
  EXPECT_STREQ(bookmarks.next_sibling().next_sibling().name(), "CollabSets");
  std::vector<CollabSet> sets;
  ReadCollabSets(doc_->Settings()->Paths.ProjectDirectory, xml.child("Project"), sets);
  EXPECT_EQ(sets, doc_->Collaboration().WorkbookSets());
}

} // namespace
} // namespace vantrel::testing
