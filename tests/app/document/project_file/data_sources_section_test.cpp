// The DataSources section: where a source's file is looked for, which entries are dropped
// or merged, and what a write and a read give back.
#include "app/document/project_file/data_sources_section.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/utilities/date_helpers.h"
#include "platform/xml/xml_document.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using project_file::DataSourceFolders;
using project_file::ReadDataSources;
using project_file::StoredDataSource;
using project_file::WriteDataSources;

// The folders are real ones in a temporary directory, because the reader picks a source's path by
// looking at which files exist.
class DataSourcesTest : public ::testing::Test {
 protected:
  DataSourcesTest() {
    for (const char* folder : {"Primary", "Secondary", "Data"}) fs::create_directories(dir_.path() / folder);
    // The three locations have different forms: this one ends in a slash and is joined to file
    // names directly, the secondary one is the path of a project file whose folder is searched,
    // and the data folder has no closing slash.
    folders_.primaryBase = (dir_.path() / "Primary").string() + "/";
    folders_.secondaryBase = (dir_.path() / "Secondary" / "Demo.VTProj").string();
    folders_.dataDirectory = (dir_.path() / "Data").string();
    // At 108 the reader leaves a missing LastAccessed invalid. At 106 it takes the time from the
    // reference file instead, so tests of old files lower this number.
    folders_.snapshotVersion = 108;
  }
  std::string Touch(const char* folder, const char* file) const {
    const fs::path path = dir_.path() / folder / file;
    std::ofstream(path) << "x";
    return path.string();
  }
  std::vector<StoredDataSource> Read(const std::string& sources) const {
    pugi::xml_document xml;
    EXPECT_TRUE(
        platform::xml::ParseText(xml, "<Project><DataSources>" + sources + "</DataSources></Project>"));
    // The three blank entries would show up in the counts if ReadDataSources appended to the list.
    std::vector<StoredDataSource> list(3); // emptied by the reader
    ReadDataSources(xml.child("Project"), folders_, list);
    return list;
  }

  platform::TempDir dir_;
  DataSourceFolders folders_;
};

TEST_F(DataSourcesTest, FileIsLookedForInPrimaryThenDataFolderThenSecondary) {
  const std::string inPrimary = Touch("Primary", "a.csv");
  const std::string inSecondary = Touch("Secondary", "b.csv");
  const std::string inData = Touch("Data", "c.csv");
  const auto list =
      Read(R"(<DataSource type="1" RelativePath="a.csv"/>)"
           R"(<DataSource type="1" RelativePath="b.csv"/>)"
           R"(<DataSource type="1" RelativePath="missing.csv"/>)"
           R"(<DataSource type="2" RelativePath="../../../../../../../../../../../../c.csv"/>)");
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].name, inPrimary);
  EXPECT_EQ(list[1].name, inSecondary); // the project folder moved together with its data
  EXPECT_EQ(list[2].name, folders_.primaryBase + "missing.csv"); // found nowhere: the primary form
  EXPECT_EQ(list[3].name, inData); // climbs above the root: the data folder's file of that name
  // The stored text is kept as written in the file, next to the full path it was resolved to.
  EXPECT_EQ(list[0].storedPath, "a.csv");
}

TEST_F(DataSourcesTest, EntriesWithoutTypeOrPathAreDroppedAndDuplicatesMerge) {
  const std::string file = Touch("Primary", "Sales.csv");
  // With no data folder set, the names can't be resolved there, and the primary form is what
  // remains for a file that isn't found.
  folders_.dataDirectory.clear();
  const auto list =
      Read(R"(<DataSource RelativePath="Sales.csv"/>)"          // no type
           R"(<DataSource Type="1" RelativePath="Sales.csv"/>)" // type is exact-case
           R"(<DataSource type="1"/>)"                          // no path
           R"(<DataSource type="1" RelativePath="Sales.csv" RefreshOnRead="0"/>)"
           R"(<DataSource type="2" RelativePath="Sales.csv"/>)"            // other slot: kept
           R"(<DataSource type="1" RelativePath="SALES.CSV" active="0"/>)" // same file: replaces
           R"(<DataSource type="4" ODBC="1"/>)");                          // ODBC without path
  // Seven entries: two have no usable type and two have no path, one of these being ODBC. Of the
  // three left, SALES.CSV in slot 1 replaces Sales.csv in the same slot, which gives two.
  ASSERT_EQ(list.size(), 2u);
  // A replacing entry takes its place at the end and not that of the entry it replaces, so slot 2
  // now comes first.
  EXPECT_EQ(list[0].slot, 2);
  EXPECT_TRUE(list[0].active);        // missing: active
  EXPECT_TRUE(list[0].refreshOnRead); // missing: on
  EXPECT_EQ(list[1].slot, 1);
  EXPECT_FALSE(list[1].active); // the later entry won
  // The earlier entry had RefreshOnRead="0". Nothing of it is merged in: the later entry stands
  // alone, with its own defaults.
  EXPECT_TRUE(list[1].refreshOnRead);
  EXPECT_EQ(list[1].name, folders_.primaryBase + "SALES.CSV");
  (void)file;
}

TEST_F(DataSourcesTest, OdbcSourcesKeepTheirTableAndFileSourcesIgnoreConnectStrings) {
  Touch("Primary", "a.csv");
  const auto list = Read(
      R"(<DataSource type="1" odbc="1" RelativePath="dbo.Sales" ODBCConnect="ODBC;DSN=x;" TimeStamp="5"/>)"
      R"(<DataSource type="3" RelativePath="a.csv" ODBCConnect="ODBC;DSN=y;" TimeStamp="86400"/>)");
  ASSERT_EQ(list.size(), 2u);
  // The attribute was written as odbc in lower case and is still recognised, unlike type, which
  // must match exactly.
  EXPECT_TRUE(list[0].odbc);
  // The table text goes through the same name handling as a file: "dbo.Sales" loses ".Sales" as if
  // it were an extension. The full text survives in storedPath.
  EXPECT_EQ(list[0].name, "dbo"); // the base name of the stored text
  EXPECT_EQ(list[0].storedPath, "dbo.Sales");
  EXPECT_EQ(list[0].connect, "ODBC;DSN=x;");
  EXPECT_FALSE(list[0].recorded.IsValid()); // TimeStamp is read for file sources only
  // A connect string on an entry without the ODBC flag is ignored.
  EXPECT_TRUE(list[1].connect.empty());
  EXPECT_EQ(list[1].recorded, app::TimeToOleDate(86400));
  EXPECT_FALSE(list[1].lastAccessed.IsValid());
}

TEST_F(DataSourcesTest, OldFilesTakeLastAccessedFromTheReferenceFile) {
  Touch("Primary", "a.csv");
  folders_.referencePath = Touch("Secondary", "Demo.VTProj");
  folders_.snapshotVersion = 106;
  const auto list = Read(R"(<DataSource type="1" RelativePath="a.csv" LastAccessed="99"/>)");
  ASSERT_EQ(list.size(), 1u);
  // The entry's own LastAccessed of 99 is passed over for the write time of the reference file.
  EXPECT_EQ(list[0].lastAccessed, app::TimeToOleDate(app::GetFileWriteTime(folders_.referencePath)));
}

TEST_F(DataSourcesTest, WriteThenReadGivesTheListBack) {
  // Three different cases: a file source whose reference project exists, an inactive ODBC source,
  // and a file source whose reference project is gone.
  std::vector<StoredDataSource> list(3);
  list[0].slot = 1;
  list[0].name = Touch("Primary", "a.csv");
  list[0].storedPath = "a.csv";
  list[0].recorded = app::TimeToOleDate(1700000000);
  list[0].lastAccessed = app::TimeToOleDate(1700000500);
  list[0].refreshOnRead = false;
  list[0].refProject = Touch("Primary", "Other.VTProj");
  // The date matches the write time of the project file on disk, so the list compares equal
  // whether the date is stored or looked up again.
  list[0].refProjectDate = app::TimeToOleDate(app::GetFileWriteTime(list[0].refProject));
  list[1].slot = 4;
  list[1].active = false;
  list[1].odbc = true;
  list[1].name = "Sales";
  list[1].storedPath = "Sales";
  list[1].connect = "ODBC;Driver=SQLite3;Database=/srv/x.db;Password=hidden;";
  // No recorded time is set for this ODBC source, because TimeStamp isn't read for such entries
  // and the value would be lost.
  list[1].lastAccessed = app::TimeToOleDate(1700000900);
  list[2].slot = 16;
  list[2].name = Touch("Primary", "b.csv");
  list[2].storedPath = "b.csv";
  list[2].recorded = app::TimeToOleDate(1600000000);
  // No such project exists, so the entry holds the stored path and date without a resolved
  // refProject, and both must survive the round trip.
  list[2].refProjectStoredPath = "../Gone/Child.VTProj";
  list[2].refProjectDate = app::TimeToOleDate(1500000000);

  pugi::xml_document xml;
  pugi::xml_node project = xml.append_child("Project");
  // Writer and reader must be given the same primary base, or the relative paths would resolve to
  // other files.
  WriteDataSources(project, list, folders_.primaryBase);
  const pugi::xml_node first = project.child("DataSources").child("DataSource");
  std::vector<std::string> names;
  for (const pugi::xml_attribute attribute : first.attributes()) names.emplace_back(attribute.name());
  // The comparison is exact, so a new, renamed or moved attribute fails here.
  EXPECT_EQ(names, (std::vector<std::string>{"active", "RefreshOnRead", "type", "ODBC", "LastUpdated",
                                             "LastAccessed", "RelativePath", "TimeStamp", "TimeStampLong"}));
  const std::string text = platform::xml::ToText(xml);
  EXPECT_EQ(text.find("hidden"), std::string::npos); // the password stays in memory
  const pugi::xml_node third = first.next_sibling().next_sibling();
  EXPECT_FALSE(third.attribute("LastAccessed")); // invalid last access: neither time written
  EXPECT_FALSE(third.attribute("LastUpdated"));

  std::vector<StoredDataSource> read;
  ReadDataSources(project, folders_, read);
  // The password is the one intended loss. The expected list is trimmed by that part, and
  // everything else must come back equal.
  list[1].connect = "ODBC;Driver=SQLite3;Database=/srv/x.db;";
  EXPECT_EQ(read, list);
}

TEST_F(DataSourcesTest, ConversionToTheDocumentList) {
  StoredDataSource source;
  source.slot = 2;
  source.active = false;
  source.name = "/d/h.csv";
  source.recorded = app::TimeToOleDate(1700000000);
  const DataSourceList list = project_file::ToDataSourceList({source});
  ASSERT_EQ(list.sources.size(), 1u);
  EXPECT_EQ(list.sources[0].Path, "/d/h.csv");
  EXPECT_FALSE(list.sources[0].Active);
  // The way back is checked for the name and the recorded time. Other fields, such as the slot,
  // aren't compared here.
  const auto back = project_file::FromDataSourceList(list);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].name, source.name);
  EXPECT_EQ(back[0].recorded, source.recorded);
}

} // namespace
} // namespace vantrel
