// The frame of the project definition file: encoding, declaration, comments, outline order
// and the elements written only under conditions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/data/odbc/connect_strings.h"
#include "app/document/project_file/file_reference.h"
#include "app/document/project_file/project_definition_writer.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/golden_minimal_project.h"
#include "tests/app/document/project_file/project_file_fixture.h"

namespace vantrel::testing {
namespace {

// The names of the element's children (elements as their name, comments as "#comment").
std::vector<std::string> ChildNames(pugi::xml_node parent) {
  std::vector<std::string> names;
  for (const pugi::xml_node child : parent.children()) {
    names.emplace_back(child.type() == pugi::node_comment ? "#" + std::string(child.value()) : child.name());
  }
  return names;
}

class ProjectFrameTest : public ProjectFileTest {
 protected:
  std::unique_ptr<CScriptDoc> MinimalProject() {
    auto doc = MakeDocument();
    doc->Options().OutputDirectory = "Out/"; // a text setting: kept as it stands
    // The golden text was taken from a document without series styles; how the styles are
    // written is the graph sections' tests' concern.
    for (GraphComponentMap& styles : doc->Views().GraphComponents()) styles.clear();
    return doc;
  }
};

// The golden file was produced by this writer and checked by hand against the outline:
// declaration with its three attributes, the comment ahead of System, System's program
// facts then its settings attributes, the always-written children in order, no SnapShot
// below state 2, ZELTArchive and ProjMgmt empty. Set VANTREL_PRINT_GOLDEN=1 to print the
// current text when the outline changes on purpose.
TEST_F(ProjectFrameTest, MinimalProjectIsByteExact) {
  auto doc = MinimalProject();
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, false));
  const std::string bytes = ReadBytes(definition_);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4)); // BOM, then UTF-16LE text
  const std::string text = ReadUtf16File(definition_);
  if (std::getenv("VANTREL_PRINT_GOLDEN")) std::cout << text << "\n";
  EXPECT_EQ(text, kGoldenMinimalProject);
  // Exactly the UTF-16LE form of the golden text: two bytes per ASCII character.
  EXPECT_EQ(bytes.size(), 2 + 2 * std::string(kGoldenMinimalProject).size());
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(doc->Location().DefinitionPath(), definition_);
}

TEST_F(ProjectFrameTest, OutlineOrder) {
  auto doc = MinimalProject();
  pugi::xml_document xml;
  project_file::BuildProjectDefinition(*doc, definition_, xml);
  const pugi::xml_node project = xml.child("Project");
  EXPECT_EQ(ChildNames(project),
            (std::vector<std::string>{
                "#System, tech support information, and document-level information", "System",
                "OverrideReport", "ProjectViews", "OpenViews", "Graph0", "Graph1", "Graph2", "Graph3",
                "Graph4", "Bookmarks", "#Data source for ancillary item-level data, e.g. conversion factors",
                "Ancillary", "ProjCollab", "#ZELT archive file", "ZELTArchive", "ProjMgmt"}));
  EXPECT_EQ(ChildNames(project.child("System")),
            (std::vector<std::string>{"Exceptions", "ItemComments", "StatusTypes", "Users",
                                      "QueryReportTables", "#Forecast report settings", "Report",
                                      "#Numeric output settings", "NumericOutput", "ItemReport",
                                      "OutlierReport", "AttrLabels", "FVASet", "ProdMapSet"}));
  EXPECT_FALSE(project.child("ZELTArchive").first_attribute());
  EXPECT_FALSE(project.child("ProjMgmt").first_child());
}

TEST_F(ProjectFrameTest, ConditionalElements) {
  auto doc = MinimalProject();
  items_->count = 3;
  doc->SetProjectState(kStateDataRead);
  doc->Location().TakeSnapshotAt((projects_ / "Demo.Vsn").string());
  std::ofstream(doc->Location().SnapshotPath()) << "snapshot";
  const std::string database = (projects_ / "Demo.db").string();
  std::ofstream(database) << "db";
  doc->Options().UseSQLite = 2;
  doc->ProjectSettings().ZELTODBCConnect = data::BuildSqliteConnectString(database, "pw", 0);
  doc->ProjectSettings().ListedProjs = {(projects_ / "Other" / "Child.VTProj").string()};
  doc->ProjectSettings().eventCodes = {{2.0, "Promo"}, {-1.5, "Dip"}};
  doc->Collaboration().BecomeSuperProject();
  doc->ProjectSettings().AttributeMaps = {2, 0, 1};
  doc->Definition().KeepSeriesNames({"H1"}, {});

  pugi::xml_document xml;
  project_file::BuildProjectDefinition(*doc, definition_, xml);
  const pugi::xml_node project = xml.child("Project");
  const std::vector<std::string> names = ChildNames(project);
  const auto at = std::find(names.begin(), names.end(), "SnapShot");
  ASSERT_NE(at, names.end());
  EXPECT_EQ(*(at - 1), "#Project snapshot file");
  EXPECT_STREQ(project.child("SnapShot").attribute("RelativePath").value(), "Demo.Vsn");
  EXPECT_EQ(project.child("SnapShot").attribute("TimeStamp").as_llong(),
            *project_file::FileWriteTimeUtc(doc->Location().SnapshotPath()));
  EXPECT_STREQ(project.child("ZELTArchive").attribute("RelativePath").value(), "Demo.db");
  EXPECT_STREQ(
      project.child("ProjMgmt").child("ListedProjs").child("ListedProj").attribute("RelativePath").value(),
      "Other/Child.VTProj");
  EXPECT_EQ(
      project.child("ProjMgmt").child("ListedProjs").child("ListedProj").attribute("TimeStamp").as_llong(),
      0);

  const pugi::xml_node system = project.child("System");
  EXPECT_EQ(ChildNames(system.child("EventCodes")), (std::vector<std::string>{"ec", "ec"}));
  EXPECT_STREQ(system.child("EventCodes").first_child().attribute("Value").value(), "-1.5000000000");
  EXPECT_STREQ(system.child("SuperProject").first_attribute().name(), "bImportSet");
  EXPECT_EQ(std::distance(system.child("SuperProject").attributes_begin(),
                          system.child("SuperProject").attributes_end()),
            18);
  EXPECT_EQ(platform::xml::ToText(xml).find("Password"), std::string::npos); // not even the key
  // Without its password, and the database beside the definition named by its file name.
  const std::string stored = system.attribute("ZELTODBCConnect").value();
  EXPECT_EQ(data::GetSqliteDbFile(stored), "Demo.db");
  EXPECT_EQ(data::GetSqliteDbFile(data::RemoveConnectStringSecrets(doc->ProjectSettings().ZELTODBCConnect)),
            database);
  EXPECT_EQ(stored.find("pw"), std::string::npos);
  const std::string collaboration = [&] {
    pugi::xml_document copy;
    copy.append_copy(project.child("ProjCollab"));
    return platform::xml::ToText(copy);
  }();
  EXPECT_EQ(collaboration, "<ProjCollab><Helpers><v>H1</v></Helpers></ProjCollab>");
  EXPECT_EQ(ChildNames(system.child("AttributeMaps")), (std::vector<std::string>(3, "AttributeMap")));
}

TEST_F(ProjectFrameTest, BatchFailureStopsLaterWrites) {
  auto doc = MinimalProject();
  RunAsBatch(true);
  EXPECT_FALSE(WriteProjectDefinition(*doc, (projects_ / "missing" / "x.VTProj").string(), false));
  EXPECT_TRUE(session_->DefinitionWriteFailed());
  EXPECT_FALSE(WriteProjectDefinition(*doc, definition_, false));
  EXPECT_FALSE(std::filesystem::exists(definition_));
}

TEST_F(ProjectFrameTest, AFailedWriteStopsTheWritesOfItsOwnRunOnly) {
  auto doc = MinimalProject();
  RunAsBatch(true);
  EXPECT_FALSE(WriteProjectDefinition(*doc, (projects_ / "missing" / "x.VTProj").string(), false));
  // Another run (the next document's session) has written nothing that failed.
  auto next = MinimalProject();
  EXPECT_FALSE(session_->DefinitionWriteFailed());
  EXPECT_TRUE(WriteProjectDefinition(*next, definition_, false));
  EXPECT_TRUE(std::filesystem::exists(definition_));
}

TEST_F(ProjectFrameTest, PeriodicCompaction) {
  auto doc = MinimalProject();
  items_->count = 1;
  doc->SetProjectState(kStateDataRead);
  doc->Options().VacuumFreq = 5;
  for (const int count : {0, 3, 5, 10}) {
    doc->RunState().RestoreForecastCount(count);
    ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, false));
  }
  EXPECT_EQ(database_->compactions, 3); // 0, 5 and 10
  doc->RunState().RestoreForecastCount(5);
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, true));
  EXPECT_EQ(database_->compactions, 3);
  RunAsBatch(true);
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, false));
  EXPECT_EQ(database_->compactions, 3);
}

} // namespace
} // namespace vantrel::testing
