// The row types of the Ancillary section go back into the project's row lists when a
// project is loaded: each list takes exactly the rows of its kind, the fixed rows stay.
#include "app/document/project_file/load_sections.h"

#include <gtest/gtest.h>

#include "app/document/project_file/project_definition_writer.h"
#include "tests/app/document/project_file/project_file_fixture.h"

namespace vantrel::testing {
namespace {

using LoadSectionsTest = ProjectFileTest;

// Keeps the order of the list, so comparing the result with a vector checks the number of rows and
// their order as well as the names.
std::vector<std::string> NamesOf(const RowList& list) {
  std::vector<std::string> names;
  for (const ExtType& row : list.rows) names.push_back(row.name);
  return names;
}

// Two documents take part: one is written, the other is read into. Its own calculated row "Old"
// must be replaced, not joined by "Margin".
TEST_F(LoadSectionsTest, RowTypesReturnToTheirListsAndStaleRowsGo) {
  auto written = MakeDocument();
  ExtType calculated = MakeRowType(kRowCalculated);
  calculated.name = "Margin";
  ExtType external = MakeRowType(kRowExternal);
  external.name = "Price";
  written->ProjectSettings().Rows(kRowCalculated).rows = {calculated};
  written->ProjectSettings().Rows(kRowExternal).rows = {external};
  pugi::xml_document xml;
  // The tree comes from the writer of the whole project, so the reader gets the layout that the
  // writer really produces.
  project_file::BuildProjectDefinition(*written, definition_, xml);

  auto loaded = MakeDocument();
  ExtType stale = MakeRowType(kRowCalculated);
  stale.name = "Old";
  loaded->ProjectSettings().Rows(kRowCalculated).rows = {stale};
  // Taken before the read, so that the comparison at the end shows whether the read changed the
  // fixed rows.
  const auto fixedBefore = loaded->ProjectSettings().FixedRows();
  project_file::ReadRowTypesSection(*loaded, xml.child("Project"));

  EXPECT_EQ(NamesOf(loaded->ProjectSettings().Rows(kRowCalculated)), std::vector<std::string>{"Margin"});
  EXPECT_EQ(NamesOf(loaded->ProjectSettings().Rows(kRowExternal)), std::vector<std::string>{"Price"});
  EXPECT_EQ(loaded->ProjectSettings().FixedRows(), fixedBefore);
}

TEST_F(LoadSectionsTest, AFileWithoutRowTypesLeavesTheListsAlone) {
  auto loaded = MakeDocument();
  ExtType kept = MakeRowType(kRowCalculated);
  kept.name = "Kept";
  loaded->ProjectSettings().Rows(kRowCalculated).rows = {kept};
  pugi::xml_document xml;
  // The Project element exists but is empty. Missing row types mean "no change" and not "no rows",
  // so the list keeps "Kept".
  xml.append_child("Project");
  project_file::ReadRowTypesSection(*loaded, xml.child("Project"));
  EXPECT_EQ(NamesOf(loaded->ProjectSettings().Rows(kRowCalculated)), std::vector<std::string>{"Kept"});
}

} // namespace
} // namespace vantrel::testing
